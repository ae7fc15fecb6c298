// Settings files: any text, as a user may edit it by hand. Whatever loads must save, and the
// saved file must load to the same settings: saving twice gives the same text. The NMEA output
// the settings choose is read from them too: a target, when there is one, has a port.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "nmea/output_target.h"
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

    if (const auto target = nmea::OutputTargetOf(loaded)) {
        const bool network =
            target->kind == nmea::OutputKind::Tcp || target->kind == nmea::OutputKind::Udp;
        Check(!network || target->port != 0, "a network output has a port");
        Check(target->kind != nmea::OutputKind::Serial ||
                  (target->baudRate > 0 && !target->device.empty()),
              "a serial output has a device and a speed");
        Check(!nmea::DescribeOutput(*target).empty(), "an output is described");
    }
    return 0;
}
