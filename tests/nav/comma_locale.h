#pragma once

#include <stdlib.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <locale>
#include <random>
#include <string>
#include <system_error>

// A decimal comma in every locale a number could be written or read through, for as long as
// the object lives: the C++ global locale (a numpunct facet, which needs nothing installed) and
// the C library's LC_NUMERIC (an installed de_DE or nl_NL, else one that localedef makes in a
// folder of its own from the system's locale sources). Everything is put back afterwards.
class CommaLocale {
  public:
    CommaLocale() : savedCpp_(std::locale()) {
        const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
        savedC_ = numeric != nullptr ? numeric : "C";
        const char* path = std::getenv("LOCPATH");
        savedLocPath_ = path != nullptr ? path : "";
        hadLocPath_ = path != nullptr;
        std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
        cLibrary_ = SetCComma();
    }

    ~CommaLocale() {
        std::locale::global(savedCpp_);
        if (hadLocPath_) {
            setenv("LOCPATH", savedLocPath_.c_str(), 1);
        } else {
            unsetenv("LOCPATH");
        }
        std::setlocale(LC_NUMERIC, savedC_.c_str());
        if (!made_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(made_, ignored);
        }
    }

    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // Whether the C library writes a comma too (no locale sources and none installed: only
    // the C++ locale has it).
    bool CLibrary() const { return cLibrary_; }

  private:
    struct CommaPoint : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };

    static bool WritesComma() {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        return std::string(text) == "1,5";
    }

    bool SetCComma() {
        for (const char* name : {"de_DE.UTF-8", "nl_NL.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr && WritesComma()) {
                return true;
            }
        }
        std::random_device random;
        made_ =
            std::filesystem::temp_directory_path() / ("voyago-locale-" + std::to_string(random()));
        std::filesystem::create_directories(made_);
        const std::string command = "localedef -i de_DE -f UTF-8 '" +
                                    (made_ / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0 &&
            !std::filesystem::exists(made_ / "de_DE.UTF-8" / "LC_NUMERIC")) {
            return false;
        }
        setenv("LOCPATH", made_.c_str(), 1);
        return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr && WritesComma();
    }

    std::locale savedCpp_;
    std::string savedC_;
    std::string savedLocPath_;
    bool hadLocPath_ = false;
    bool cLibrary_ = false;
    std::filesystem::path made_;
};
