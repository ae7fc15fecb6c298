/*
 * Runs the tool's sheet geometry and track figure commands as separate processes and compares what
 * they print, character for character, with fixed results. The track tests first write a record
 * file into the temporary directory and pass its path to the tool, so their results depend on
 * reading the file as well as on the drawing arithmetic. A successful run gives one JSON line and
 * status 0, with drawing complaints carried inside that line as messages. Complaints about
 * arguments or the file go to standard error with status 2 or 1, or with 0 where only a cut last
 * record was left out.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "tests/tools/tool_runner.h"
#include "waypoints/record_file.h"
#include "waypoints/waypoint_record.h"

namespace {

using tools_test::CaseIndexName;
using tools_test::RunTool;
using tools_test::TempDirectory;
using tools_test::WriteTempFile;

// Goes through the core writer, so a damaged position such as NaN reaches the tool as stored
// bytes. WriteRecordFile's result tests false on success; the check is not fatal, and the path is
// returned even after a failed write.
std::string TrackFile(const std::string& name, const std::vector<nav::Position>& positions) {
    std::vector<waypoints::WaypointRecord> records;
    for (nav::Position p : positions) {
        waypoints::WaypointRecord record = waypoints::MakeWaypoint("21-12-26  10:00:00", p);
        record.Flag = waypoints::kValidFlag;
        records.push_back(record);
    }
    const std::string path = (TempDirectory() / name).string();
    EXPECT_FALSE(waypoints::WriteRecordFile(path, records));
    return path;
}

struct ToolCase {
    std::vector<std::string> args;
    std::string expected;  // the one output line, without its line feed
};

class SheetGeometryCommandTest : public testing::TestWithParam<ToolCase> {};

// Drawing messages belong in the JSON line, so standard error must stay empty even for the row at
// the pole.
TEST_P(SheetGeometryCommandTest, PrintsTheRedrawGeometry) {
    const ToolCase& c = GetParam();
    auto run = RunTool(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.expected + "\n");
    EXPECT_EQ(run.err, "");
}

// The sheet is three windows a side, up to 32700 twips: 3 x 6264 = 18792, 3 x 5000 = 15000. The
// scroll bar takes 264 twips of the width, so 20264 leaves 20000, at 20 miles 1000 a mile; a 2 km
// grid is then 1000 x 2 / 1.852, rounded to 1080. The capped sheet starts at (20264 - 32700) / 2 =
// -6218. With a fix, the 60 x 600 twips of a degree are shared among its meridional minutes: at 52
// N, 36000 / 98.57 = 365.24.
const std::vector<ToolCase> kSheetCases{
    // No fix: 6000 visible twips for 10 miles.
    {{"sheet", "geometry", "--lat", "0", "--width", "6264", "--height", "5000", "--scale", "10"},
     R"({"SheetWidth":18792,"SheetHeight":15000,"Left":-6264,"Top":-5000,"TwipsPerMinute":600,)"
     R"("GridSpacing":600,"messages":[]})"},
    // At 52 N a meridional minute is shorter than a mile of latitude; the grid stays 600 a mile.
    {{"sheet", "geometry", "--lat", "52", "--width", "6264", "--height", "5000", "--scale", "10"},
     R"({"SheetWidth":18792,"SheetHeight":15000,"Left":-6264,"Top":-5000,)"
     R"("TwipsPerMinute":365.2365,"GridSpacing":600,"messages":[]})"},
    // A wide window: the capped sheet is centred.
    {{"sheet", "geometry", "--lat", "0", "--width", "20264", "--height", "5000", "--scale", "20",
      "--grid", "2", "--unit", "Km"},
     R"({"SheetWidth":32700,"SheetHeight":15000,"Left":-6218,"Top":-5000,"TwipsPerMinute":1000,)"
     R"("GridSpacing":1080,"messages":[]})"},
    // A stored scale of 0 falls back to 10; a grid distance of -1 draws no grid.
    {{"sheet", "geometry", "--lat", "0", "--width", "6264", "--height", "5000", "--scale", "0",
      "--grid", "-1"},
     R"({"SheetWidth":18792,"SheetHeight":15000,"Left":-6264,"Top":-5000,"TwipsPerMinute":600,)"
     R"("GridSpacing":0,"messages":[]})"},
    // North of 89 degrees the degree below the vessel scales the sheet, without a message.
    {{"sheet", "geometry", "--lat", "89.5", "--width", "6264", "--height", "5000", "--scale", "10"},
     R"({"SheetWidth":18792,"SheetHeight":15000,"Left":-6264,"Top":-5000,)"
     R"("TwipsPerMinute":9.531338,"GridSpacing":600,"messages":[]})"},
    // At the pole itself: one message, and the sheet scaled as without a fix.
    {{"sheet", "geometry", "--lat", "90", "--width", "6264", "--height", "5000", "--scale", "10"},
     R"({"SheetWidth":18792,"SheetHeight":15000,"Left":-6264,"Top":-5000,"TwipsPerMinute":600,)"
     R"("GridSpacing":600,"messages":["Wrong value in latitude detected"]})"},
    // A window without visible width draws nothing.
    {{"sheet", "geometry", "--lat", "52", "--width", "264", "--height", "5000", "--scale", "10"},
     R"({"SheetWidth":792,"SheetHeight":15000,"Left":-264,"Top":-5000,"TwipsPerMinute":0,)"
     R"("GridSpacing":0,"messages":[]})"},
};

// Names count the rows from zero, so a row inserted in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(Cases, SheetGeometryCommandTest, testing::ValuesIn(kSheetCases),
                         CaseIndexName);

// At one twip per pixel the margin takes 50 pixels, leaving 1000 x 700. The width would allow 1000
// / 60 = 16.67 pixels a minute, so the smaller 11.471156 from the height is K, and 60 minutes east
// end at x = 688.2694. Y counts downwards, so the northernmost point has y = 0.
TEST(TrackFigure, FitsTheTrackToThePicture) {
    // Across the date line, 60 minutes east, then 60 minutes north at 10 N.
    const std::string path = TrackFile("square.TRC", {{10, 179.5f}, {10, -179.5f}, {11, -179.5f}});
    auto run = RunTool({"track", "figure", "--tpp", "1", path, "1050", "750"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The height limits: 700 pixels for the 61.02 meridional minutes from 10 to 11 N.
    EXPECT_EQ(run.out, R"({"K":11.471156,"Lines":[[0,700,688.2694,700],[688.2694,700,688.2694,0]],)"
                       R"("messages":[]})"
                       "\n");
}

// With no --tpp the tool takes 15 twips per pixel: the margin is 50 / 15 = 3.33333 pixels, which
// leaves 600 for 60 minutes, so K is 10. Both points share a latitude, so the height sets no
// limit.
TEST(TrackFigure, MarginOfFiftyTwipsAtFifteenTwipsPerPixel) {
    const std::string path = TrackFile("east.TRC", {{-10, 4}, {-10, 5}});
    auto run = RunTool({"track", "figure", path, "603.33333", "400"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, R"({"K":10,"Lines":[[0,0,600,0]],"messages":[]})"
                       "\n");
}

// An empty file and a single point have no extent to fit, so K is 0 and the run still succeeds.
TEST(TrackFigure, FewerThanTwoPointsGiveNoLines) {
    for (const std::vector<nav::Position>& points :
         {std::vector<nav::Position>{}, std::vector<nav::Position>{{52, 4}}}) {
        const std::string path = TrackFile("short.TRC", points);
        auto run = RunTool({"track", "figure", path, "640", "480"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, R"({"K":0,"Lines":[],"messages":[]})"
                           "\n");
    }
}

// Only {10, 4} and {10, 5} can be plotted; they are joined across the points dropped between them,
// and (650 - 50) / 60 gives K = 10. The two points at 90 N share one message, while NaN, 1e30 and
// longitude 400 are dropped without any.
TEST(TrackFigure, SkipsBadPointsAndReportsThePoleOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::string path = TrackFile(
        "damaged.TRC", {{nan, 4}, {10, 4}, {90, 4}, {1e30f, 4}, {90, 5}, {10, 5}, {10, 400}});
    auto run = RunTool({"track", "figure", "--tpp", "1", path, "650", "100"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              R"({"K":10,"Lines":[[0,0,600,0]],"messages":["Wrong value in latitude detected"]})"
              "\n");
}

// The first 12 bytes of the file are added again as a torn third record. The two whole records
// must still give their line, with the notice on standard error and the status left at 0.
TEST(TrackFigure, AShortLastRecordIsReportedAndLeftOut) {
    const std::string whole = TrackFile("whole.TRC", {{10, 4}, {10, 5}});
    std::ifstream in(whole, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string path = WriteTempFile("cut.TRC", bytes + bytes.substr(0, 12));
    auto run = RunTool({"track", "figure", "--tpp", "1", path, "650", "100"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, R"({"K":10,"Lines":[[0,0,600,0]],"messages":[]})"
                       "\n");
    EXPECT_NE(run.err.find("do not make a whole record"), std::string::npos) << run.err;
}

struct FailureCase {
    std::vector<std::string> args;
    int status;
    // Compared as a prefix, so a row need not spell out the usage text that may follow the reason.
    std::string errorStart;
};

class MapCommandFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(MapCommandFailureTest, ExitStatusAndReason) {
    const FailureCase& c = GetParam();
    auto run = RunTool(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    // An error shorter than errorStart makes substr return all of it, so the comparison fails
    // without throwing.
    EXPECT_EQ(run.err.substr(0, c.errorStart.size()), c.errorStart) << run.err;
}

// Status 2 means the arguments were refused, 1 that the file could not be opened. The number and
// --tpp rows name a file that these tests never create, so they also show that arguments are
// checked before the file is opened. Likewise --zoom and the bare --lat are reported ahead of the
// required options missing from the same command. 1e999 is beyond the range of a double and is
// refused like text.
const std::vector<FailureCase> kFailureCases{
    {{"track"}, 2, "voyagotool: track takes figure\nusage: voyagotool track figure"},
    {{"track", "show", "a.TRC", "1", "2"}, 2, "voyagotool: track takes figure"},
    {{"track", "figure", "a.TRC", "1"}, 2, "voyagotool: track figure takes a file, a width"},
    {{"track", "figure", "a.TRC", "wide", "2"},
     2,
     "voyagotool: the width and the height must be numbers"},
    {{"track", "figure", "--tpp", "0", "a.TRC", "1", "2"}, 2, "voyagotool: --tpp takes"},
    {{"track", "figure", "/nonexistent/none.TRC", "640", "480"},
     1,
     "voyagotool: /nonexistent/none.TRC: No such file or directory"},
    {{"sheet"}, 2, "voyagotool: sheet takes geometry\nusage: voyagotool sheet geometry"},
    {{"sheet", "geometry", "--lat", "52", "--width", "6000", "--height", "5000"},
     2,
     "voyagotool: sheet geometry needs --lat, --width, --height and --scale"},
    {{"sheet", "geometry", "--lat", "x", "--width", "6000", "--height", "5000", "--scale", "10"},
     2,
     "voyagotool: --lat takes a number"},
    {{"sheet", "geometry", "--lat", "1e999", "--width", "6000", "--height", "5000", "--scale",
      "10"},
     2,
     "voyagotool: --lat takes a number"},
    {{"sheet", "geometry", "--unit", "yd", "--lat", "0", "--width", "6000", "--height", "5000",
      "--scale", "10"},
     2,
     "voyagotool: --unit takes Nm, M or Km"},
    {{"sheet", "geometry", "--lat"}, 2, "voyagotool: --lat takes a value"},
    {{"sheet", "geometry", "--zoom", "2"}, 2, "voyagotool: unknown option --zoom"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MapCommandFailureTest, testing::ValuesIn(kFailureCases),
                         CaseIndexName);

}  // namespace
