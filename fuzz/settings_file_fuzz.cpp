// Settings files: any text, as a user may edit it by hand. Whatever loads must save, and the
// saved file must load to the same settings: saving twice gives the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/app_settings.h"
#include "settings/ini_file.h"
#include "settings/settings_file.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

std::string SavedText(const settings::AppSettings& values) {
    settings::IniFile ini;
    settings::SaveSettings(values, ini);
    return ini.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    settings::IniFile ini(text);
    settings::AppSettings loaded;
    settings::LoadSettings(loaded, ini);

    const std::string saved = SavedText(loaded);
    settings::AppSettings again;
    settings::LoadSettings(again, settings::IniFile(saved));
    Check(SavedText(again) == saved, "saved settings load to the same settings");
    return 0;
}
