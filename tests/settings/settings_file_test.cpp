/*
 * Checks that the application's settings survive the trip to the ini file and back, with defaults
 * for absent or unreadable entries. LoadSettings and SaveSettings work on an IniFile in memory,
 * while LoadSettingsFile and SaveSettingsFile add the disk, including making folders, clearing old
 * temporary files and reporting failures. A stored sample file fixes the exact bytes of a first
 * save. Saving into the same IniFile that was loaded matters in many tests, because entries
 * already there are updated and optional ones are added only once they differ from their default.
 * The last test replaces environment variables of the whole process and puts them back at the end.
 */
#include "settings/settings_file.h"

#include "settings/port_devices.h"
#include "tests/settings/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using settings::AppSettings;
using settings::IniFile;
using settings_test::ReadBytes;
using settings_test::TempFolder;
using settings_test::WriteBytes;

// The build must define VOYAGO_TEST_DATA as a string literal naming the test data folder.
const std::filesystem::path kFirstExit =
    std::filesystem::path(VOYAGO_TEST_DATA) / "settings" / "first_exit.ini";

AppSettings Loaded(const std::string& text) {
    AppSettings settings;
    settings.CurLat = 12.0f;  // whatever came before, an absent key gives the default
    settings.Buffer = 7;
    LoadSettings(settings, IniFile(text));
    return settings;
}

// How many lines of the text hold the key, whatever its letter case.
int KeyLines(const std::string& text, std::string key) {
    std::transform(key.begin(), key.end(), key.begin(), ::tolower);
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        std::transform(line.begin(), line.end(), line.begin(), ::tolower);
        // The key must start the line and be followed directly by the equals sign, so "Port" does
        // not count "NetPort=2000", a commented-out line or an indented one. Sections are ignored:
        // a key present in three of them gives 3.
        count += line.starts_with(key + "=");
    }
    return count;
}

TEST(LoadSettings, MissingFileGivesEveryDefault) {
    TempFolder folder;
    AppSettings s;
    // These two start away from their defaults, so the checks below show that loading resets
    // settings and does not merely leave them alone.
    s.Baudrate = "9600";
    s.CurLon = 4.5f;
    auto result = LoadSettingsFile(s, folder.Path() / "GPS.ini");
    // A file that does not exist yet is the normal first start, so it counts as success.
    EXPECT_TRUE(result.ok) << result.error;

    EXPECT_TRUE(s.FirstTime);
    EXPECT_EQ(s.Baudrate, "4800");
    EXPECT_EQ(s.Bits, "8");
    EXPECT_EQ(s.Parity, "N");
    EXPECT_EQ(s.StopBits, "1");
    EXPECT_EQ(s.Port, "1");
    EXPECT_EQ(s.Handshake, 0);
    EXPECT_EQ(s.Buffer, 1024);
    EXPECT_EQ(s.RThreshold, 100);
    EXPECT_EQ(s.PollInterval, 100);
    EXPECT_EQ(s.CurLat, 0.0f);
    EXPECT_EQ(s.CurLon, 0.0f);
    EXPECT_EQ(s.DistanceUnit, "Nm");
    EXPECT_EQ(s.DistanceFactor, 1.0f);
    EXPECT_EQ(s.TrackInterval, 60);
    EXPECT_EQ(s.TestRate, 1);
    EXPECT_EQ(s.VesselSpeed, 5.0f);
    EXPECT_EQ(s.UserVariation, 0.0f);
    EXPECT_EQ(s.AnchorWatch, 0.0f);
    EXPECT_EQ(s.SheetScale, 10.0f);
    EXPECT_EQ(s.GridDist, 1.0f);
    EXPECT_FALSE(s.ShowSheetGrid || s.ShowSheetCircles || s.ShowSheetTrack || s.ShowChartCircles ||
                 s.ShowChartTrack);
    EXPECT_FALSE(s.AcceptNmea23 || s.VerifyChecksum || s.SkipVoidFixes);
    EXPECT_EQ(s.Device1, settings::DefaultDevice(1));
    EXPECT_EQ(s.Device4, settings::DefaultDevice(4));
}

TEST(SaveSettings, FirstExitGivesTheClassicFile) {
    AppSettings settings;
    // FirstTime is true by default. It is the one setting changed here, so everything else in the
    // stored file is what the defaults produce.
    settings.FirstTime = false;
    IniFile ini;
    SaveSettings(settings, ini);
    // Comparing all the bytes fixes the order of sections and keys, their spelling and the line
    // ends, so a new setting that is written even at its default breaks this test.
    EXPECT_EQ(ini.Text(), ReadBytes(kFirstExit));
}

TEST(SaveSettings, ClassicFileRoundTripsByteForByte) {
    const std::string bytes = ReadBytes(kFirstExit);
    // Stops early if the sample could not be read or is empty, before the later checks fail for a
    // less obvious reason.
    ASSERT_FALSE(bytes.empty());
    IniFile ini(bytes);
    AppSettings settings;
    LoadSettings(settings, ini);
    EXPECT_FALSE(settings.FirstTime);
    // Saving goes into the IniFile that was loaded, so every entry is found and rewritten with the
    // text it already had.
    SaveSettings(settings, ini);
    EXPECT_EQ(ini.Text(), bytes);
}

TEST(SaveSettings, SettingsFileRoundTripsThroughTheDisk) {
    TempFolder folder;
    auto path = folder.Path() / "config" / "GPS" / "GPS.ini";  // folders made on save
    AppSettings settings;
    settings.FirstTime = false;
    ASSERT_TRUE(SaveSettingsFile(settings, path));
    EXPECT_EQ(ReadBytes(path), ReadBytes(kFirstExit));

    AppSettings loaded;
    ASSERT_TRUE(LoadSettingsFile(loaded, path));
    EXPECT_FALSE(loaded.FirstTime);
    // The first save created the folders and the file; this one goes over an existing file and
    // must give the same bytes.
    ASSERT_TRUE(SaveSettingsFile(loaded, path));
    EXPECT_EQ(ReadBytes(path), ReadBytes(kFirstExit));
}

TEST(LoadSettings, EitherLetterCaseReachesTheSameEntry) {
    for (const char* text :
         {"[Comm]\nParityBits=2\nRThresHold=50\n", "[COMM]\nParitybits=2\nRThreshold=50\n"}) {
        IniFile ini(text);
        AppSettings settings;
        LoadSettings(settings, ini);
        // The ParityBits entry holds the StopBits setting, despite its name.
        EXPECT_EQ(settings.StopBits, "2") << text;
        EXPECT_EQ(settings.RThreshold, 50) << text;

        SaveSettings(settings, ini);
        // If the save looked for its own spelling only, one of the two texts would end up with a
        // second line for the same key.
        EXPECT_EQ(KeyLines(ini.Text(), "ParityBits"), 1) << ini.Text();
        EXPECT_EQ(KeyLines(ini.Text(), "RThreshold"), 1) << ini.Text();
        // Port is in neither text, so its one line comes from the save. An [Output] section with
        // its own Port would raise the count to 2.
        EXPECT_EQ(KeyLines(ini.Text(), "Port"), 1) << ini.Text();
        EXPECT_EQ(ini.Read("comm", "paritybits"), "2");
        EXPECT_EQ(ini.Read("comm", "rthreshold"), "50");
    }
}

TEST(SaveSettings, HandAddedPollIntervalIsReadAndSurvives) {
    IniFile ini("[Comm]\nBaudrate=9600\nInterval=200\n");
    AppSettings settings;
    LoadSettings(settings, ini);
    EXPECT_EQ(settings.PollInterval, 200);
    EXPECT_EQ(settings.TrackInterval, 60);  // the other "Interval" keys are other sections'

    settings.PollInterval = 300;  // never written
    SaveSettings(settings, ini);
    // A second save would show up any entry that is added again each time instead of being found.
    SaveSettings(settings, ini);
    EXPECT_EQ(ini.Read("Comm", "Interval"), "200");
    EXPECT_EQ(KeyLines(ini.Text(), "Interval"), 3) << ini.Text();  // Comm, Track, Test
    // Baudrate keeps its place and the loaded value, and the missing Bits goes after Interval, the
    // last key the section had.
    EXPECT_TRUE(ini.Text().starts_with("[Comm]\nBaudrate=9600\nInterval=200\nBits=8\n"))
        << ini.Text();
}

TEST(LoadSettings, FlagsReadBack) {
    struct Case {
        const char* text;
        bool value;
    };
    // Any number that is not zero after rounding counts as true, so 1 works as well as -1. The
    // value -0.4 rounds to 0 and is false, and blanks around the number are ignored.
    const std::vector<Case> cases{
        {"-1", true}, {"0", false}, {"1", true}, {" -1 ", true}, {"-0.4", false}};
    for (const auto& c : cases) {
        auto s = Loaded(std::string("[Chart]\nTrack=") + c.text + "\n");
        EXPECT_EQ(s.ShowChartTrack, c.value) << c.text;
    }
    AppSettings on;
    on.ShowChartTrack = true;
    on.ShowSheetGrid = true;
    IniFile ini;
    SaveSettings(on, ini);
    // Whatever form was read, a save writes -1 for true and 0 for false.
    EXPECT_EQ(ini.Read("Chart", "Track"), "-1");
    EXPECT_EQ(ini.Read("Tracksheet", "Grid"), "-1");
    EXPECT_EQ(ini.Read("Tracksheet", "Circles"), "0");
}

TEST(LoadSettings, BadValuesFallBackToTheDefault) {
    // Defaults are 1024, 0 and true, so a row showing all three means its text was refused.
    // Numbers out of range are refused and not clamped: 32767 is kept, but 32768 gives 1024. Text
    // after a number also spoils it, so 12abc does not become 12.
    struct Case {
        const char* section;
        const char* key;
        const char* text;
        int16_t buffer;
        float curLat;
        bool firstTime;
    };
    // Each row sets one key; the three watched settings show where it landed.
    const std::vector<Case> cases{
        {"Comm", "Buffer", "abc", 1024, 0, true},
        {"Comm", "Buffer", "12abc", 1024, 0, true},
        {"Comm", "Buffer", "", 1024, 0, true},
        {"Comm", "Buffer", "32768", 1024, 0, true},
        {"Comm", "Buffer", "-32769", 1024, 0, true},
        {"Comm", "Buffer", "1e9", 1024, 0, true},
        {"Comm", "Buffer", "32767", 32767, 0, true},
        {"Comm", "Buffer", "-32768", -32768, 0, true},
        {"Comm", "Buffer", "2047.5", 2048, 0, true},  // rounded to the nearest
        {"Comm", "Buffer", "511.4", 511, 0, true},
        {"Position", "CurLat", "N52", 1024, 0, true},
        {"Position", "CurLat", "1e39", 1024, 0, true},  // beyond a 32-bit float
        {"Position", "CurLat", "52.37346", 1024, 52.37346f, true},
        {"VOYAGO", "FirstTime", "yes", 1024, 0, true},
        {"VOYAGO", "FirstTime", "99999", 1024, 0, true},
    };
    for (const auto& c : cases) {
        // Loaded starts with Buffer at 7 and CurLat at 12, so a setting that was skipped instead
        // of reset would show one of those numbers.
        auto s = Loaded(std::string("[") + c.section + "]\n" + c.key + "=" + c.text + "\n");
        EXPECT_EQ(s.Buffer, c.buffer) << c.key << "=" << c.text;
        EXPECT_EQ(s.CurLat, c.curLat) << c.key << "=" << c.text;
        EXPECT_EQ(s.FirstTime, c.firstTime) << c.key << "=" << c.text;
    }
    // The factor falls back to 1 although the unit is Km, so it is not worked out from the unit.
    EXPECT_EQ(Loaded("[Units]\nConv=x\nType=Km\n").DistanceFactor, 1.0f);
    EXPECT_EQ(Loaded("[Comm]\nBaudrate=fast\n").Baudrate, "fast");  // texts stay as written
}

TEST(SaveSettings, RealsRoundTrip) {
    IniFile ini("[Units]\nType=M\nConv=1.15078\n[Position]\nCurLat=-33.8568\nCurLon=151.2153\n");
    AppSettings settings;
    LoadSettings(settings, ini);
    EXPECT_EQ(settings.DistanceFactor, 1.15078f);
    SaveSettings(settings, ini);
    // A 32-bit float cannot hold 1.15078 exactly. The text must come back with the digits it had,
    // without the extra ones that printing at higher precision would show.
    EXPECT_EQ(ini.Read("Units", "Conv"), "1.15078");
    EXPECT_EQ(ini.Read("Position", "CurLat"), "-33.8568");
    EXPECT_EQ(ini.Read("Position", "CurLon"), "151.2153");

    AppSettings again;
    LoadSettings(again, ini);
    // Exact equality is meant here: the written digits must be enough to give the same float
    // again, or positions would drift with each save.
    EXPECT_EQ(again.DistanceFactor, settings.DistanceFactor);
    EXPECT_EQ(again.CurLat, settings.CurLat);
    EXPECT_EQ(again.CurLon, settings.CurLon);
}

TEST(SaveSettings, DevicesAndDecoderOptionsFollowTheClassicEntries) {
    AppSettings settings;
    settings.FirstTime = false;
    settings.Device2 = "/dev/rfcomm0";
    settings.AcceptNmea23 = true;
    IniFile ini;
    SaveSettings(settings, ini);
    const std::string text = ini.Text();
    // Device2 and Nmea23 stand between RThreshold and [Position] with nothing else around them, so
    // the other devices and the checksum option, still at their defaults, were not written.
    EXPECT_NE(text.find("RThreshold=100\nDevice2=/dev/rfcomm0\nNmea23=-1\n[Position]"),
              std::string::npos)
        << text;

    AppSettings loaded;
    LoadSettings(loaded, ini);
    EXPECT_EQ(loaded.Device1, settings::DefaultDevice(1));
    EXPECT_EQ(loaded.Device2, "/dev/rfcomm0");
    EXPECT_TRUE(loaded.AcceptNmea23);
    EXPECT_FALSE(loaded.VerifyChecksum);

    // Once in the file, an entry follows the setting back to its default.
    loaded.AcceptNmea23 = false;
    loaded.Device2 = settings::DefaultDevice(2);
    SaveSettings(loaded, ini);
    EXPECT_EQ(ini.Read("Comm", "Nmea23"), "0");
    EXPECT_EQ(ini.Read("Comm", "Device2"), settings::DefaultDevice(2));
    // Nmea23 and Device2 are written at their defaults because the file already has them. Checksum
    // was never in the file, so it stays out.
    EXPECT_FALSE(ini.Contains("Comm", "Checksum"));
}

TEST(SaveSettings, CommSourceIsWrittenOnlyOnceChosen) {
    AppSettings settings;
    settings.FirstTime = false;
    IniFile untouched;
    SaveSettings(settings, untouched);
    // A user who never picks a source keeps a file without these three keys.
    for (const char* key : {"Source", "Host", "NetPort"}) {
        EXPECT_EQ(KeyLines(untouched.Text(), key), 0) << key;
    }

    settings.CommSource = "gpsd";
    settings.NetHost = "boat.local";
    IniFile ini;
    SaveSettings(settings, ini);
    EXPECT_NE(ini.Text().find("RThreshold=100\nSource=gpsd\nHost=boat.local\n[Position]"),
              std::string::npos)
        << ini.Text();
    AppSettings loaded;
    LoadSettings(loaded, ini);
    EXPECT_EQ(loaded.CommSource, "gpsd");
    EXPECT_EQ(loaded.NetHost, "boat.local");
    // The port was left empty and got no line, so loading gives the empty default back.
    EXPECT_EQ(loaded.NetPort, "");
}

TEST(SaveSettings, OutputIsWrittenOnlyOnceSet) {
    AppSettings settings;
    settings.FirstTime = false;
    IniFile untouched;
    SaveSettings(settings, untouched);
    EXPECT_EQ(untouched.Text().find("[Output]"), std::string::npos) << untouched.Text();

    settings.OutputTo = "TCP";
    settings.OutputPort = "2000";
    settings.OutputRepeat = true;
    IniFile ini;
    SaveSettings(settings, ini);
    // The new section comes after [Chart] and holds just the three changed entries.
    EXPECT_NE(
        ini.Text().find("[Chart]\nCircles=0\nTrack=0\n[Output]\nTo=TCP\nPort=2000\nRepeat=-1\n"),
        std::string::npos)
        << ini.Text();
    AppSettings loaded;
    LoadSettings(loaded, ini);
    EXPECT_EQ(loaded.OutputTo, "TCP");
    EXPECT_EQ(loaded.OutputPort, "2000");
    EXPECT_TRUE(loaded.OutputRepeat);
    // From here on the values come from defaults, since the file has no entries for them.
    EXPECT_TRUE(loaded.OutputAutopilot);
    EXPECT_EQ(loaded.OutputDevice, "2");
    EXPECT_EQ(loaded.OutputBaudrate, "4800");
    EXPECT_EQ(loaded.OutputHost, "255.255.255.255");

    // Back to none: the entries in the file follow, the others stay away.
    loaded.OutputTo = "None";
    SaveSettings(loaded, ini);
    EXPECT_EQ(ini.Read("Output", "To"), "None");
    // Only entries already in the file follow a change back, so Host, which never left its
    // default, is still not added.
    EXPECT_FALSE(ini.Contains("Output", "Host"));
}

// What a save killed in an earlier run left beside the settings goes at start-up; a fresh one,
// perhaps another running program's save, and files of other names stay.
TEST(LoadSettingsFile, RemovesWhatAKilledSaveLeft) {
    namespace fs = std::filesystem;
    TempFolder folder;
    const auto path = folder.Path() / "GPS.ini";
    WriteBytes(path, "[VOYAGO]\nFirstTime=0\n");
    // The two names with 16 hexadecimal digits after ".tmp." have the form a save leaves behind;
    // "mine" does not.
    const auto stale = folder.Path() / "GPS.ini.tmp.0123456789abcdef";
    const auto fresh = folder.Path() / "GPS.ini.tmp.fedcba9876543210";
    const auto other = folder.Path() / "GPS.ini.tmp.mine";
    for (const auto& file : {stale, fresh, other}) {
        WriteBytes(file, "[VOYAGO]\n");
        // The fresh file is set back by one second and the other two by five minutes. The file
        // ending in "mine" is therefore as old as the stale one, and only its name can keep it
        // from being removed.
        fs::last_write_time(
            file, fs::last_write_time(file) -
                      (file == fresh ? std::chrono::seconds(1) : std::chrono::minutes(5)));
    }
    AppSettings settings;
    EXPECT_TRUE(LoadSettingsFile(settings, path));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(other));
}

TEST(SaveSettingsFile, FailedSaveReportsAndKeepsTheOldFile) {
    TempFolder folder;
    // A name so long that the new file's cannot be made.
    auto path = folder.Path() / (std::string(245, 'g') + ".ini");
    // The comment line at the end would be lost if the old file were rewritten from the settings
    // alone.
    const std::string old = "[VOYAGO]\nFirstTime=0\n; mine\n";
    WriteBytes(path, old);

    auto result = SaveSettingsFile(AppSettings{}, path);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(ReadBytes(path), old);

    // A folder that cannot be made is reported too.
    WriteBytes(folder.Path() / "plain", "");
    // The path needs a folder where a plain file already stands, so making the folders fails
    // before any settings are written.
    EXPECT_FALSE(SaveSettingsFile(AppSettings{}, folder.Path() / "plain" / "GPS" / "GPS.ini"));
}

#ifndef _WIN32
TEST(SettingsFilePath, FollowsTheEnvironment) {
    // A null pointer means the variable is not set at all, while an empty string means it is set
    // to nothing.
    struct Case {
        const char* voyagoIni;
        const char* configHome;
        const char* home;
        const char* path;
    };
    // VOYAGO_INI names the file itself and wins over the others. Next comes XDG_CONFIG_HOME with
    // GPS/GPS.ini added, but an empty or relative value is passed over, and the path is then built
    // from .config under HOME.
    const std::vector<Case> cases{
        {"/tmp/mine.ini", "/cfg", "/home/skipper", "/tmp/mine.ini"},
        {nullptr, "/cfg", "/home/skipper", "/cfg/GPS/GPS.ini"},
        {"", "", "/home/skipper", "/home/skipper/.config/GPS/GPS.ini"},
        {nullptr, "relative", "/home/skipper", "/home/skipper/.config/GPS/GPS.ini"},
    };
    // The 1 makes setenv replace a value that is already there; without it the earlier case's
    // value would stay in force.
    auto set = [](const char* name, const char* value) {
        value ? setenv(name, value, 1) : unsetenv(name);
    };
    const char* names[] = {"VOYAGO_INI", "XDG_CONFIG_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        // The value is copied into a string because the pointer from getenv may no longer hold it
        // once the variable is changed.
        saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    for (const auto& c : cases) {
        set("VOYAGO_INI", c.voyagoIni);
        set("XDG_CONFIG_HOME", c.configHome);
        set("HOME", c.home);
        // EXPECT rather than ASSERT lets the test carry on after a mismatch, so the loop that
        // restores the variables still runs.
        EXPECT_EQ(settings::SettingsFilePath(), std::filesystem::path(c.path)) << c.path;
    }
    // The environment belongs to the whole process, so tests that run later would otherwise see
    // the last case's values. Variables that were not set before are removed again.
    for (size_t i = 0; i < saved.size(); ++i) {
        set(names[i], saved[i] ? saved[i]->c_str() : nullptr);
    }
}
#endif

}  // namespace
