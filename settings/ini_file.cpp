/*
 * Holds a settings file as its list of text lines and edits those lines in place, so comments,
 * blank lines, order and unknown keys survive a load and save. Reading, testing and writing a key
 * share one search, Find, which returns the key's line and the place where a new key would go.
 * Nothing is cached beside the lines, so each lookup scans them again and sees earlier writes at
 * once. Changes stay in memory until Save hands the joined text to the file replacement.
 */
#include "settings/ini_file.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <system_error>

#include "nav/number_text.h"
#include "nav/replace_file.h"

namespace settings {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Folds A to Z alone, whatever the locale; other bytes, such as those of UTF-8 letters, must match
// exactly.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

// The name of a "[name]" header line.
std::optional<std::string_view> HeaderName(std::string_view line) {
    line = nav::TrimBlanks(line);
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    size_t close = line.find(']');
    // An unclosed "[Comm" is no header, and EqualsSign refuses it too, so it neither changes the
    // section nor counts as a key. Text after the bracket is ignored: "[Comm] x" names "Comm".
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return nav::TrimBlanks(line.substr(1, close - 1));
}

// Where the "=" of a "key=value" line is; comments and headers are no key lines.
std::optional<size_t> EqualsSign(std::string_view line) {
    std::string_view trimmed = nav::TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#' ||
        trimmed.front() == '[') {
        return std::nullopt;
    }
    // The search runs on the untrimmed line because callers cut that line at the index: "  Port =
    // 1" gives 7. The first sign counts, so a value may itself contain "=".
    size_t equals = line.find('=');
    if (equals == std::string_view::npos || nav::TrimBlanks(line.substr(0, equals)).empty()) {
        return std::nullopt;
    }
    return equals;
}

std::string_view KeyName(std::string_view line, size_t equals) {
    return nav::TrimBlanks(line.substr(0, equals));
}

// A UTF-8 mark written by some editors must not hide the first header.
std::string_view Content(const std::vector<std::string>& lines, size_t index) {
    std::string_view line = lines[index];
    if (index == 0 && line.starts_with(kBom)) {
        line.remove_prefix(kBom.size());
    }
    return line;
}

// A line break inside a value would become a separate line at the next load, so each CR or LF
// turns into a space.
std::string OneLine(std::string_view value) {
    std::string text(value);
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FileResult Failure(std::string_view action, const fs::path& path, const std::error_code& error) {
    // The number is kept for errno-style errors; a code from another category would mean something
    // else, so it becomes 0.
    int number = error.category() == std::generic_category() ? error.value() : 0;
    return {false, std::string(action) + " " + path.string() + ": " + error.message(), number};
}

std::string_view ActionOf(nav::ReplaceFailure::Step step) {
    switch (step) {
        case nav::ReplaceFailure::Step::Create:
            return "Cannot create";
        case nav::ReplaceFailure::Step::Write:
            return "Cannot write";
        case nav::ReplaceFailure::Step::Replace:
            break;
    }
    return "Cannot replace";
}

}  // namespace

IniFile::IniFile(std::string_view text) {
    size_t firstEnd = text.find('\n');
    if (firstEnd != std::string_view::npos) {
        // The first line break decides for the whole file: Text() ends every line this way, even
        // if the file mixed both kinds.
        lineEnd_ = firstEnd > 0 && text[firstEnd - 1] == '\r' ? "\r\n" : "\n";
    }
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines_.emplace_back(line);
        // Skips the break as well, so "a\nb\n" yields two lines and no empty third. A last line
        // without a break is kept, and gains one in Text().
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

FileResult IniFile::Load(const fs::path& path) {
    // Cleared so that a value left by an earlier call cannot pass for this open's error, above all
    // ENOENT, which counts as an empty file and not as a failure.
    errno = 0;
    FilePtr file(nav::OpenFile(path, "rb"));
    if (!file) {
        if (errno == ENOENT) {
            *this = IniFile();
            return {};
        }
        return Failure("Cannot open", path, std::error_code(errno, std::generic_category()));
    }
    std::string text;
    char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        text.append(buffer, count);
    }
    // fread returns 0 at the end and on an error alike. The object is replaced after this check,
    // so a failed load leaves the former lines in place.
    if (std::ferror(file.get())) {
        return Failure("Cannot read", path, std::error_code(errno, std::generic_category()));
    }
    *this = IniFile(text);
    return {};
}

IniFile::KeyPlace IniFile::Find(std::string_view section, std::string_view key) const {
    KeyPlace place;
    bool inSection = false;
    bool inFirstSection = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        std::string_view line = Content(lines_, i);
        if (auto name = HeaderName(line)) {
            inSection = SameName(*name, section);
            // A section may occur more than once. Keys are looked for in every occurrence, the
            // first match winning, but the insertion place follows the first occurrence alone.
            inFirstSection = inSection && !place.sectionLast;
            if (inFirstSection) {
                place.sectionLast = i;
            }
            continue;
        }
        auto equals = EqualsSign(line);
        if (!inSection || !equals) {
            continue;
        }
        if (inFirstSection) {
            // Moves from the header to the latest key line, passing over blanks and comments, so a
            // new key lands directly below the existing ones.
            place.sectionLast = i;
        }
        if (SameName(KeyName(line, *equals), key)) {
            place.keyLine = i;
            return place;
        }
    }
    return place;
}

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const {
    auto place = Find(section, key);
    if (!place.keyLine) {
        return std::nullopt;
    }
    std::string_view line = Content(lines_, *place.keyLine);
    // The dereference holds because Find returns lines in which EqualsSign found a sign. The rest
    // of the line is the value: "Port=1 ; x" reads as "1 ; x".
    return std::string(nav::TrimBlanks(line.substr(*EqualsSign(line) + 1)));
}

bool IniFile::Contains(std::string_view section, std::string_view key) const {
    // A key with an empty value, "Port=", counts as present.
    return Find(section, key).keyLine.has_value();
}

void IniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
    std::string text = OneLine(value);
    auto place = Find(section, key);
    if (place.keyLine) {
        std::string& line = lines_[*place.keyLine];
        size_t start = line.find('=') + 1;
        // Keeps the key's spelling and the blanks after the sign: writing 2 over "Port = 1" gives
        // "Port = 2".
        while (start < line.size() && nav::IsBlank(line[start])) {
            ++start;
        }
        line.replace(start, std::string::npos, text);
        return;
    }
    std::string entry = std::string(key) + "=" + text;
    if (place.sectionLast) {
        // With "[Comm]" at 0, "Port=1" at 1 and a blank line at 2, sectionLast is 1 and the entry
        // goes in at 2, ahead of the blank line.
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*place.sectionLast + 1), entry);
        return;
    }
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(entry);
}

std::string IniFile::Text() const {
    std::string text;
    for (const auto& line : lines_) {
        text += line;
        text += lineEnd_;
    }
    return text;
}

FileResult IniFile::Save(const fs::path& path) const {
    const std::string text = Text();
    auto failed = nav::ReplaceFile(path, kIniNewSuffix, [&text](std::FILE* file) {
        // A short count, as on a full disk, is reported to ReplaceFile as a failed write.
        return std::fwrite(text.data(), 1, text.size(), file) == text.size();
    });
    if (failed) {
        return Failure(ActionOf(failed->step), failed->path, failed->error);
    }
    return {};
}

}  // namespace settings
