/*
 * Moves the settings between an AppSettings and an INI store, and that store to and from the disk.
 * Tables pair a section and key with a pointer to a member of AppSettings, and std::visit picks
 * the conversion by the type of that member. Loading runs from file to store to Reader to
 * settings. Saving loads the file into a fresh store first, lays the texts from Writer over it and
 * saves the result. Reading and writing have tables of their own, so a new setting needs a row in
 * both to survive a restart.
 */
#include "settings/settings_file.h"

#include "nav/number_text.h"
#include "nav/replace_file.h"
#include "settings/port_devices.h"
#include "settings/setting_values.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>
#include <variant>

namespace settings {
namespace {

namespace fs = std::filesystem;

using Field = std::variant<bool AppSettings::*, int16_t AppSettings::*, float AppSettings::*,
                           std::string AppSettings::*>;

// One row ties a key to a setting. The alternative that `field` holds decides how the text is
// converted, so a row needs no separate type.
struct Entry {
    std::string_view section;
    std::string_view key;
    Field field;
    bool writtenWhenChanged = false;  // our own additions: absent from a file nobody changed
};

// The sections and keys keep the letter cases that files of earlier versions carry; reading and
// writing differ in a few of them, which the case-blind store reconciles.
const Entry kReadOrder[] = {
    {"VOYAGO", "FirstTime", &AppSettings::FirstTime},
    {"Comm", "Baudrate", &AppSettings::Baudrate},
    {"Comm", "Bits", &AppSettings::Bits},
    {"Comm", "Parity", &AppSettings::Parity},
    {"Comm", "ParityBits", &AppSettings::StopBits},
    {"Comm", "Port", &AppSettings::Port},
    {"Comm", "Handshake", &AppSettings::Handshake},
    {"Comm", "Buffer", &AppSettings::Buffer},
    {"Comm", "RThresHold", &AppSettings::RThreshold},
    {"Comm", "Interval", &AppSettings::PollInterval},
    {"Comm", "Source", &AppSettings::CommSource},
    {"Comm", "Host", &AppSettings::NetHost},
    {"Comm", "NetPort", &AppSettings::NetPort},
    {"Comm", "Nmea23", &AppSettings::AcceptNmea23},
    {"Comm", "Checksum", &AppSettings::VerifyChecksum},
    {"Comm", "SkipVoid", &AppSettings::SkipVoidFixes},
    {"Position", "CurLat", &AppSettings::CurLat},
    {"Position", "CurLon", &AppSettings::CurLon},
    {"Units", "Conv", &AppSettings::DistanceFactor},
    {"Units", "Type", &AppSettings::DistanceUnit},
    {"Track", "Interval", &AppSettings::TrackInterval},
    {"Test", "Interval", &AppSettings::TestRate},
    {"Vessel", "Speed", &AppSettings::VesselSpeed},
    {"Navigation", "Variation", &AppSettings::UserVariation},
    {"Anchor", "Watch", &AppSettings::AnchorWatch},
    {"Tracksheet", "Scale", &AppSettings::SheetScale},
    {"Tracksheet", "Track", &AppSettings::ShowSheetTrack},
    {"Tracksheet", "Grid", &AppSettings::ShowSheetGrid},
    {"Tracksheet", "Circles", &AppSettings::ShowSheetCircles},
    {"Tracksheet", "GridDist", &AppSettings::GridDist},
    {"Chart", "Track", &AppSettings::ShowChartTrack},
    {"Chart", "Circles", &AppSettings::ShowChartCircles},
    {"Chart", "FollowVessel", &AppSettings::FollowVessel},
    {"Tracksheet", "FollowVessel", &AppSettings::FollowSheetVessel},
    {"AIS", "CpaAlarm", &AppSettings::AisCpaLimit},
    {"AIS", "TcpaAlarm", &AppSettings::AisTcpaLimit},
    {"AIS", "Alarm", &AppSettings::AisAlarm},
    {"AIS", "NoAlarmBelow", &AppSettings::AisQuietBelow},
    {"AIS", "Chart", &AppSettings::ShowChartAis},
    {"AIS", "Sheet", &AppSettings::ShowSheetAis},
    {"Output", "To", &AppSettings::OutputTo},
    {"Output", "Device", &AppSettings::OutputDevice},
    {"Output", "Baudrate", &AppSettings::OutputBaudrate},
    {"Output", "Host", &AppSettings::OutputHost},
    {"Output", "Port", &AppSettings::OutputPort},
    {"Output", "Autopilot", &AppSettings::OutputAutopilot},
    {"Output", "Repeat", &AppSettings::OutputRepeat},
};

// The port devices go between "RThreshold" and the decoder options (see SaveSettings).
const Entry kWriteOrder[] = {
    {"VOYAGO", "FirstTime", &AppSettings::FirstTime},
    {"COMM", "Baudrate", &AppSettings::Baudrate},
    {"COMM", "Bits", &AppSettings::Bits},
    {"COMM", "Parity", &AppSettings::Parity},
    {"COMM", "Paritybits", &AppSettings::StopBits},
    {"COMM", "Port", &AppSettings::Port},
    {"COMM", "Handshake", &AppSettings::Handshake},
    {"COMM", "Buffer", &AppSettings::Buffer},
    {"COMM", "RThreshold", &AppSettings::RThreshold},
};
// Kept apart from kWriteOrder because the port devices are written between the two. The store adds
// a missing key after the last key of its section, so the order of rows here becomes the order of
// lines in a new file.
const Entry kWriteOrderAfterDevices[] = {
    {"COMM", "Source", &AppSettings::CommSource, true},
    {"COMM", "Host", &AppSettings::NetHost, true},
    {"COMM", "NetPort", &AppSettings::NetPort, true},
    {"COMM", "Nmea23", &AppSettings::AcceptNmea23, true},
    {"COMM", "Checksum", &AppSettings::VerifyChecksum, true},
    {"COMM", "SkipVoid", &AppSettings::SkipVoidFixes, true},
    {"Position", "CurLat", &AppSettings::CurLat},
    {"Position", "CurLon", &AppSettings::CurLon},
    {"Units", "Type", &AppSettings::DistanceUnit},
    {"Units", "Conv", &AppSettings::DistanceFactor},
    {"Track", "Interval", &AppSettings::TrackInterval},
    {"Test", "Interval", &AppSettings::TestRate},
    {"Vessel", "Speed", &AppSettings::VesselSpeed},
    {"Navigation", "Variation", &AppSettings::UserVariation},
    {"Anchor", "Watch", &AppSettings::AnchorWatch},
    {"Tracksheet", "Scale", &AppSettings::SheetScale},
    {"Tracksheet", "Grid", &AppSettings::ShowSheetGrid},
    {"Tracksheet", "Circles", &AppSettings::ShowSheetCircles},
    {"Tracksheet", "Track", &AppSettings::ShowSheetTrack},
    {"Tracksheet", "Griddist", &AppSettings::GridDist},
    {"Tracksheet", "FollowVessel", &AppSettings::FollowSheetVessel, true},
    {"Chart", "Circles", &AppSettings::ShowChartCircles},
    {"Chart", "Track", &AppSettings::ShowChartTrack},
    {"Chart", "FollowVessel", &AppSettings::FollowVessel, true},
    {"AIS", "CpaAlarm", &AppSettings::AisCpaLimit, true},
    {"AIS", "TcpaAlarm", &AppSettings::AisTcpaLimit, true},
    {"AIS", "Alarm", &AppSettings::AisAlarm, true},
    {"AIS", "NoAlarmBelow", &AppSettings::AisQuietBelow, true},
    {"AIS", "Chart", &AppSettings::ShowChartAis, true},
    {"AIS", "Sheet", &AppSettings::ShowSheetAis, true},
    {"Output", "To", &AppSettings::OutputTo, true},
    {"Output", "Device", &AppSettings::OutputDevice, true},
    {"Output", "Baudrate", &AppSettings::OutputBaudrate, true},
    {"Output", "Host", &AppSettings::OutputHost, true},
    {"Output", "Port", &AppSettings::OutputPort, true},
    {"Output", "Autopilot", &AppSettings::OutputAutopilot, true},
    {"Output", "Repeat", &AppSettings::OutputRepeat, true},
};

// Index 0 to 3 runs parallel to kDeviceSettings: port 3 uses index 2 in both arrays, so their
// orders must stay the same.
constexpr std::string_view kDeviceKeys[] = {"Device1", "Device2", "Device3", "Device4"};

// A whole-text number rounded to the nearest integer, when it fits 16 bits.
std::optional<int16_t> IntegerOf(const std::string& text) {
    if (!nav::IsNumeric(text)) {
        return std::nullopt;
    }
    // Rounding comes before the range test, so 32767.4 is taken as 32767, while 32767.5 becomes
    // 32768 and is refused.
    double value = std::round(nav::ValueOf(text));
    // The range test is negated as a whole so that a NaN, which fails both comparisons, is refused
    // too. Converting a double outside the range to int16_t would be undefined behaviour.
    if (!(value >= std::numeric_limits<int16_t>::min() &&
          value <= std::numeric_limits<int16_t>::max())) {
        return std::nullopt;
    }
    return static_cast<int16_t>(value);
}

// Visitor that assigns one setting from its text. `text` is empty when the key is absent, and that
// case ends at the default in the overloads below. It holds references only, so it must not
// outlive the call to std::visit.
struct Reader {
    const std::optional<std::string>& text;
    AppSettings& settings;
    const AppSettings& defaults;

    // Any whole number but zero means true, so both "-1" and "1" switch a setting on. Text that is
    // no number gives the default, not false.
    void operator()(bool AppSettings::*field) const {
        auto value = text ? IntegerOf(*text) : std::nullopt;
        settings.*field = value ? *value != 0 : defaults.*field;
    }
    void operator()(int16_t AppSettings::*field) const {
        auto value = text ? IntegerOf(*text) : std::nullopt;
        settings.*field = value.value_or(defaults.*field);
    }
    void operator()(float AppSettings::*field) const {
        auto value = text ? FloatValue(*text) : std::nullopt;
        settings.*field = value.value_or(defaults.*field);
    }
    // A string is taken as it stands: a key that is present with an empty value gives an empty
    // setting, and only an absent key gives the default.
    void operator()(std::string AppSettings::*field) const {
        settings.*field = text.value_or(defaults.*field);
    }
};

// Visitor that gives the text stored for one setting, the counterpart of Reader. A change to the
// form of a type here must stay readable by the Reader overload for the same type.
struct Writer {
    const AppSettings& settings;

    // True is written as "-1"; Reader needs only a value other than zero.
    std::string operator()(bool AppSettings::*field) const { return settings.*field ? "-1" : "0"; }
    std::string operator()(int16_t AppSettings::*field) const {
        return std::to_string(settings.*field);
    }
    std::string operator()(float AppSettings::*field) const {
        return nav::PlainFloatText(settings.*field);
    }
    std::string operator()(std::string AppSettings::*field) const { return settings.*field; }
};

// Writes the rows in table order. The `auto` parameter takes the tables as arrays of different
// lengths.
void WriteEntries(const AppSettings& settings, IniFile& ini, const auto& entries) {
    static const AppSettings kDefaults;
    for (const auto& entry : entries) {
        std::string text = std::visit(Writer{settings}, entry.field);
        // A flagged row is skipped only when its text equals the default's text and the file lacks
        // the key. A key already present is written even with the default, or a setting put back
        // to its default would leave the old value in the file and return at the next load.
        if (entry.writtenWhenChanged && text == std::visit(Writer{kDefaults}, entry.field) &&
            !ini.Contains(entry.section, entry.key)) {
            continue;
        }
        ini.Write(entry.section, entry.key, text);
    }
}

}  // namespace

void LoadSettings(AppSettings& settings, const IniFile& ini) {
    // The defaults come from a fresh object, not from the incoming `settings`, so values from
    // before the load do not stand in for absent keys.
    const AppSettings defaults;
    for (const auto& entry : kReadOrder) {
        std::optional<std::string> text = ini.Read(entry.section, entry.key);
        std::visit(Reader{text, settings, defaults}, entry.field);
    }
    // The devices are not in kReadOrder because their default depends on the port number and the
    // platform. An empty value in the file stays empty here; PortDevice turns it into the default
    // when the device is asked for.
    for (int port = 1; port <= 4; ++port) {
        auto index = static_cast<size_t>(port - 1);
        settings.*kDeviceSettings[index] =
            ini.Read("Comm", kDeviceKeys[index]).value_or(DefaultDevice(port));
    }
}

// The three steps fix the order of keys in a new file: the classic keys, the devices, then the
// rest.
void SaveSettings(const AppSettings& settings, IniFile& ini) {
    WriteEntries(settings, ini, kWriteOrder);
    for (int port = 1; port <= 4; ++port) {
        auto key = kDeviceKeys[static_cast<size_t>(port - 1)];
        std::string device = PortDevice(settings, port);
        // PortDevice has already replaced an empty setting by the default, so on Linux an empty
        // Device1 compares as /dev/ttyUSB0 and adds no line to a new file. If the key exists, that
        // text is written over it. "COMM" finds a "Comm" section because names match without
        // regard to case.
        if (device != DefaultDevice(port) || ini.Contains("COMM", key)) {
            ini.Write("COMM", key, device);
        }
    }
    WriteEntries(settings, ini, kWriteOrderAfterDevices);
}

fs::path SettingsFilePath() {
    // std::getenv gives null for an unset variable, which must not reach a std::string. Unset and
    // empty variables therefore look the same below.
    auto variable = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    // The named path is used as it is; neither "GPS" nor "GPS.ini" is added to it.
    if (std::string named = variable("VOYAGO_INI"); !named.empty()) {
        return fs::path(named);
    }
#ifdef _WIN32
    fs::path base = variable("APPDATA");
#else
    fs::path base = variable("XDG_CONFIG_HOME");
    // The XDG convention has relative paths in this variable ignored, so they fall back to the
    // home folder just as an empty one does.
    if (base.empty() || base.is_relative()) {
        std::string home = variable("HOME");
        base = home.empty() ? fs::path() : fs::path(home) / ".config";
    }
#endif
    // With HOME=/home/user and no XDG_CONFIG_HOME this gives /home/user/.config/GPS/GPS.ini. When
    // no base was found the path is relative, GPS/GPS.ini under the working directory.
    return base / "GPS" / "GPS.ini";
}

FileResult LoadSettingsFile(AppSettings& settings, const fs::path& path) {
    // What a save killed in an earlier run left behind goes at start-up.
    nav::RemoveStaleTemporaries(path, kIniNewSuffix);
    IniFile ini;
    FileResult result = ini.Load(path);
    // Runs even when the load failed, so the caller gets assigned settings together with the error
    // in `result`.
    LoadSettings(settings, ini);
    return result;
}

FileResult SaveSettingsFile(const AppSettings& settings, const fs::path& path) {
    IniFile ini;
    // Stopping here protects the file: going on with a store that was not read would replace the
    // user's file and lose its comments and unknown sections. A missing file counts as a success
    // and goes on with an empty store.
    if (FileResult read = ini.Load(path); !read) {
        return read;
    }
    SaveSettings(settings, ini);
    // A bare file name such as "GPS.ini" has no parent folder, so there is nothing to create.
    if (path.has_parent_path()) {
        std::error_code error;
        // The overload with an error code reports a failure through `error` instead of throwing. A
        // folder that already exists is no error.
        fs::create_directories(path.parent_path(), error);
        if (error) {
            return {false, "Cannot create " + path.parent_path().string() + ": " + error.message(),
                    error.value()};
        }
    }
    return ini.Save(path);
}

}  // namespace settings
