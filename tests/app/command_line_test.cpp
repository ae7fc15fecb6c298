/*
 * Runs ParseCommandLine over a table of command lines and compares eight fields of the resulting
 * StartOptions with expected values. Small builder functions make the expected options: each
 * starts from a default StartOptions and sets only what its cases are about, so a row also checks
 * that the other compared fields keep their defaults. The table feeds a value-parameterized gtest
 * suite, which turns each row into a test of its own, named after the row.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

struct Case {
    // Becomes the last part of the gtest name, so it has to be unique in the table and hold only
    // letters, digits and underscores.
    std::string name;
    std::string commandLine;
    StartOptions expected;
};

StartOptions Waypoints(std::string file) {
    StartOptions options;
    options.StartWaypointFile = std::move(file);
    return options;
}

StartOptions Chart(std::string file) {
    StartOptions options;
    options.StartChartFile = std::move(file);
    // The chart opens by itself only when a file is named: "/c" expects an empty name and
    // AutoChart off, and in "/c a.cht /c" the second option clears both again.
    options.AutoChart = !options.StartChartFile.empty();
    return options;
}

StartOptions Route(std::string file) {
    StartOptions options;
    options.StartRouteFile = std::move(file);
    return options;
}

// The arguments stand for /g, /t and /s in that order, so a lone "/t" is Flags(false, true).
StartOptions Flags(bool comm, bool track, bool simulator = false) {
    StartOptions options;
    options.AutoComm = comm;
    options.AutoTrack = track;
    options.AutoSimulator = simulator;
    return options;
}

StartOptions Example() {
    StartOptions options = Chart("chart1.cht");
    options.StartWaypointFile = "home.wp";
    options.AutoComm = true;
    return options;
}

StartOptions TestFile(std::string file) {
    StartOptions options;
    options.StartTestFile = std::move(file);
    return options;
}

// The slash rows pin where a value ends. "/g/t" is two flags, "/w /home.wp" is a path that begins
// with a slash, and "/w /data/my /trips/a.wp" is one path with a blank in it, yet "/w
// /home/ann/home.wp /g" still ends before "/g". One colon after the letter is dropped, so
// "/w::home.wp" leaves ":home.wp".
const std::vector<Case> cases{
    {"Empty", "", {}},
    {"OnlyBlanks", "   \t ", {}},
    {"NoSlash", "home.wp chart1.cht g", {}},
    {"Example", "/w:home.wp /c chart1.cht /g", Example()},
    {"ExampleUpperCase", "/W:home.wp /C chart1.cht /G", Example()},
    {"BlanksAroundLine", "   /g   ", Flags(true, false)},
    {"TextBeforeFirstSlashIgnored", "voyago.exe junk/t", Flags(false, true)},
    {"ChartEmpty", "/c", Chart("")},
    {"ChartEmptyWithColon", "/c:", Chart("")},
    {"ChartColonAndBlanks", "/c :  ", Chart("")},
    {"ChartEmptyLaterCancelsEarlier", "/c a.cht /c", Chart("")},
    {"WaypointColonBlankName", "/w: home.wp", Waypoints("home.wp")},
    {"WaypointBlankColonBlankName", "/w  :  home.wp  ", Waypoints("home.wp")},
    {"WaypointValueDirectlyAfterLetter", "/whome.wp", Waypoints("home.wp")},
    {"WaypointOnlyOneColonRemoved", "/w::home.wp", Waypoints(":home.wp")},
    {"RouteColonBlanks", "/r:   trip.rt", Route("trip.rt")},
    {"RouteUpperCase", "/R trip.rt", Route("trip.rt")},
    {"UnknownLetterIgnored", "/x:foo /q", {}},
    {"EmptyOptionIgnored", "/ /g", Flags(true, false)},
    {"LaterReplacesEarlier", "/w a.wp /w b.wp", Waypoints("b.wp")},
    {"NoBlankBeforeSlashKeepsIt", "/w:maps/home.wp", Waypoints("maps/home.wp")},
    {"AbsolutePathAfterColon", "/w:/home/ann/home.wp", Waypoints("/home/ann/home.wp")},
    {"AbsolutePathAfterBlank", "/w /home/ann/home.wp /g",
     [] {
         StartOptions options = Waypoints("/home/ann/home.wp");
         options.AutoComm = true;
         return options;
     }()},
    {"RootPathAfterBlank", "/w /home.wp", Waypoints("/home.wp")},
    {"RootPathAfterBlankThenOption", "/w /home.wp /g",
     [] {
         StartOptions options = Waypoints("/home.wp");
         options.AutoComm = true;
         return options;
     }()},
    {"RootPathAfterColonAndBlank", "/r: /trip.rt", Route("/trip.rt")},
    {"RootPathOfChart", "/c /a.cht /t",
     [] {
         // Chart() has already set AutoChart, so this row expects three fields to differ from the
         // defaults.
         StartOptions options = Chart("/a.cht");
         options.AutoTrack = true;
         return options;
     }()},
    {"RootPathOfTestFile", "/f /run.tst", TestFile("/run.tst")},
    {"AbsolutePathAfterColonBlank", "/c: /tmp/charts/a.cht", Chart("/tmp/charts/a.cht")},
    {"BlankInsideValueKept", "/w my trip.wp", Waypoints("my trip.wp")},
    {"BlankThenSlashInsidePathKept", "/w /data/my /trips/a.wp", Waypoints("/data/my /trips/a.wp")},
    {"TrackAndComm", "/t /g", Flags(true, true)},
    {"FlagsWithoutBlanks", "/g/t", Flags(true, true)},
    {"UnknownLetterEndsAtNextSlash", "/x/g", Flags(true, false)},
    {"FlagThenFileWithoutBlank", "/t/w:/home/ann/home.wp",
     [] {
         // The slash directly after "t" starts a new option, while those after "/w:" belong to the
         // path.
         StartOptions options = Waypoints("/home/ann/home.wp");
         options.AutoTrack = true;
         return options;
     }()},
    {"TestFile", "/f:/home/ann/run.tst", TestFile("/home/ann/run.tst")},
    {"TestFileUpperCase", "/F run.tst", TestFile("run.tst")},
    {"Simulator", "/s", Flags(false, false, true)},
    {"SimulatorUpperCaseWithValueIgnored", "/S anything", Flags(false, false, true)},
};

class ParseCommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(ParseCommandLineTest, SetsOptions) {
    const Case& c = GetParam();
    const StartOptions got = ParseCommandLine(c.commandLine);
    // Comparing field by field makes a failure name the option that differs. A field added to
    // StartOptions goes untested until it gets a line here.
    EXPECT_EQ(got.StartWaypointFile, c.expected.StartWaypointFile);
    EXPECT_EQ(got.StartRouteFile, c.expected.StartRouteFile);
    EXPECT_EQ(got.StartChartFile, c.expected.StartChartFile);
    EXPECT_EQ(got.StartTestFile, c.expected.StartTestFile);
    EXPECT_EQ(got.AutoChart, c.expected.AutoChart);
    EXPECT_EQ(got.AutoComm, c.expected.AutoComm);
    EXPECT_EQ(got.AutoTrack, c.expected.AutoTrack);
    EXPECT_EQ(got.AutoSimulator, c.expected.AutoSimulator);
}

// Without the naming function gtest would number the cases, and a failure would not show which row
// it came from.
INSTANTIATE_TEST_SUITE_P(Cases, ParseCommandLineTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace app
