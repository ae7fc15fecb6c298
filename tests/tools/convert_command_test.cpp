/*
 * Runs the tool's convert command as a user would and holds its exit status, its JSON report, its
 * error text and the files it writes against exact expectations. Inputs are built in memory as
 * waypoint records or raw text, put in the temporary directory and named on the command line,
 * where the extensions choose the conversion. Outputs are read back with ReadRecordFile or
 * compared byte for byte. The tests expect status 0 even when nothing was left to write, 1 when a
 * file cannot be read or written, and 2 for arguments that make no sense. File names are not
 * shared between tests, and a new test should keep to that.
 */
#include <gtest/gtest.h>
#include <filesystem>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "tests/tools/tool_runner.h"
#include "waypoints/garmin_name.h"
#include "waypoints/record_file.h"
#include "waypoints/waypoint_record.h"

namespace {

using tools_test::RunTool;
using tools_test::TempDirectory;
using tools_test::WriteTempFile;
using waypoints::MakeWaypoint;
using waypoints::WaypointRecord;

// Given only to the runs whose output is compared with golden bytes, so that nothing in those
// files can depend on the time of the test run.
const std::string kClock = "2026-12-21T02:03:04";

// Must give the same path for the same name throughout a test: one call names the file for the
// tool, a later one opens it for checking.
std::string Path(const std::string& name) {
    return (TempDirectory() / name).string();
}

// Binary mode keeps carriage returns and line feeds as they are on disk. A file that cannot be
// opened reads as an empty string, so the comparison at the caller fails, not this helper.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Golden(const std::string& name) {
    return Bytes(std::string(VOYAGO_TEST_DATA) + "/waypoints/" + name);
}

// Works on its own copy, so the caller's list keeps its original flags. MakeRecordFile writes
// records in this flagged form, which is why a test comparing whole records must pass its expected
// list through here too.
std::vector<WaypointRecord> Flagged(std::vector<WaypointRecord> records) {
    for (WaypointRecord& record : records) {
        record.Flag = waypoints::kValidFlag;
    }
    return records;
}

// The extension in the name matters: convert takes the kind of the input from it.
std::string MakeRecordFile(const std::string& name, const std::vector<WaypointRecord>& records) {
    const std::string path = Path(name);
    // WriteRecordFile gives a value that tests true on failure. The check does not stop the test,
    // so the path is returned even if the write failed.
    EXPECT_FALSE(waypoints::WriteRecordFile(path, Flagged(records)));
    return path;
}

// Latitude comes first in each pair. The last entry holds the rounding edges: 0.999996 of a degree
// is 59.99976 minutes, which becomes 60.000 at three decimals, and the tiny negative longitude
// rounds to zero while its sign still says west.
std::vector<WaypointRecord> Sample() {
    return {MakeWaypoint("Buoy #3, west", {-5.5f, 4.25f}),
            MakeWaypoint("IJmuiden Haven", {52.46875f, 4.5625f}),
            MakeWaypoint("mark-1_ok", {52.999996f, -0.0000001f})};
}

// The factor i % 3 moves the latitude between three bands, two north and one south of the equator,
// while the longitude runs west from -4 to about -165.7. The accented letter in each name gives
// the cleaning of names something to do.
std::vector<WaypointRecord> Voyage() {
    std::vector<WaypointRecord> records;
    for (int i = 0; i < 50; ++i) {
        float t = static_cast<float>(i);
        // For i = 2 this gives latitude 52 + 0.0274 - 80 = -27.9726 and longitude -4 - 6.6 =
        // -10.6.
        records.push_back(MakeWaypoint(
            "Wp " + std::to_string(i) + " café",
            {52.0f + t * 0.0137f - 40.0f * static_cast<float>(i % 3), -4.0f - t * 3.3f}));
    }
    return records;
}

// The report is compared as a whole line, newline included. Messages are pasted in as they come,
// so a caller must pass them already quoted as JSON strings; the default leaves an empty array.
std::string Ok(int items, int skipped = 0, const std::string& messages = "") {
    return "{\"items\":" + std::to_string(items) + ",\"skipped\":" + std::to_string(skipped) +
           ",\"messages\":[" + messages + "]}\n";
}

TEST(Convert, WaypointsIntoSwpAreTheMenusByteExactLines) {
    const std::string in = MakeRecordFile("sample.WP", Sample());
    auto run = RunTool({"convert", "--clock", kClock, in, Path("sample.swp")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Ok(3));
    EXPECT_EQ(Bytes(Path("sample.swp")), Golden("garmin_export.SWP"));

    // The route number given with --id has to match the one in the golden file. The mixed-case
    // extension, like the lower-case one above, shows that case does not matter when the kind is
    // chosen.
    auto route = RunTool({"convert", "--id", "7", "--clock", kClock,
                          MakeRecordFile("sample.RT", Sample()), Path("sample.Rwp")});
    EXPECT_EQ(route.status, 0) << route.err;
    EXPECT_EQ(Bytes(Path("sample.Rwp")), Golden("garmin_route7.RWP"));
}

TEST(Convert, RoundTripThroughSwpKeepsEveryPositionAndTheCleanedIdentifiers) {
    const std::vector<WaypointRecord> voyage = Voyage();
    const std::string in = MakeRecordFile("voyage.WP", voyage);
    // Fatal checks here and on the way back, since each later step reads the file the one before
    // it wrote.
    ASSERT_EQ(RunTool({"convert", in, Path("voyage.SWP")}).status, 0);
    auto back = RunTool({"convert", Path("voyage.SWP"), Path("back.wp")});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.out, Ok(50));
    waypoints::RecordFileContents contents = waypoints::ReadRecordFile(Path("back.wp"));
    // A shorter list would make the loop index past its end, so the size must be settled first.
    ASSERT_EQ(contents.Records.size(), voyage.size());
    // The lines hold minutes to a thousandth; the identifier is the cleaned name's first six.
    constexpr double kHalfThousandth = 0.0005 / 60 + 1e-5;
    // Rounding to 0.001 minute moves a coordinate by at most 0.0005 / 60, about 8.3e-6 degrees.
    // The extra 1e-5 in the tolerance covers single precision, whose neighbouring values lie about
    // 1.5e-5 apart beyond 128 degrees.
    for (std::size_t i = 0; i < voyage.size(); ++i) {
        const WaypointRecord& read = contents.Records[i];
        EXPECT_NEAR(read.Lat, voyage[i].Lat, kHalfThousandth) << i;
        EXPECT_NEAR(read.Lon, voyage[i].Lon, kHalfThousandth) << i;
        std::string cleaned = waypoints::CleanedName(voyage[i].Name);
        // Six characters and 19 spaces fill a 25-character name. The expected value relies on each
        // cleaned name having at least six characters.
        EXPECT_EQ(read.NameText(), cleaned.substr(0, 6) + std::string(19, ' ')) << i;
        EXPECT_EQ(read.Flag, 'A');
    }
}

// Unlike the .SWP trip, this one allows no tolerance: records are compared for equality, so the
// decimal text in the GPX must bring back the same single-precision value, and the name must
// return uncleaned.
TEST(Convert, RoundTripThroughGpxKeepsEverythingExactly) {
    const std::vector<WaypointRecord> voyage = Voyage();
    ASSERT_EQ(RunTool({"convert", MakeRecordFile("exact.WP", voyage), Path("exact.GPX")}).status,
              0);
    auto back = RunTool({"convert", Path("exact.GPX"), Path("exact-back.WP")});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.out, Ok(50));
    EXPECT_EQ(waypoints::ReadRecordFile(Path("exact-back.WP")).Records, Flagged(voyage));

    // A track point carries its time in its name as day, month and two-digit year. The year 96
    // must become 1996 in the GPX time element, and the way back must rebuild the same label,
    // including its two spaces.
    std::vector<WaypointRecord> track{MakeWaypoint("19-12-96  14:03:27", {52.1f, 4.2f}),
                                      MakeWaypoint("19-12-96  14:03:37", {52.2f, 4.3f})};
    ASSERT_EQ(RunTool({"convert", MakeRecordFile("t.TRC", track), Path("t.gpx")}).status, 0);
    EXPECT_NE(Bytes(Path("t.gpx")).find("<time>1996-12-19T14:03:37Z</time>"), std::string::npos);
    ASSERT_EQ(RunTool({"convert", Path("t.gpx"), Path("t-back.trc")}).status, 0);
    EXPECT_EQ(waypoints::ReadRecordFile(Path("t-back.trc")).Records, Flagged(track));
}

// A track file keeps no breaks; written as GPX, the pieces its time labels show (a replay run
// again, a leap of half an hour) are segments of their own.
TEST(Convert, ATrackIntoGpxHasASegmentForEachPiece) {
    // The first two points form one piece. The third goes ten seconds back in time and starts the
    // second; the fourth comes exactly thirty minutes later and starts the third, so the leap
    // counts from half an hour itself.
    std::vector<WaypointRecord> track{MakeWaypoint("13-06-26  09:30:00", {52.46f, 4.57f}),
                                      MakeWaypoint("13-06-26  09:30:10", {52.47f, 4.57f}),
                                      MakeWaypoint("13-06-26  09:30:00", {52.46f, 4.57f}),
                                      MakeWaypoint("13-06-26  10:00:00", {52.6f, 4.6f})};
    ASSERT_EQ(RunTool({"convert", MakeRecordFile("p.TRC", track), Path("p.GPX")}).status, 0);
    const std::string gpx = Bytes(Path("p.GPX"));
    std::size_t segments = 0;
    // Searching on from one past the last hit keeps the loop from finding the same tag forever.
    for (std::size_t at = gpx.find("<trkseg>"); at != std::string::npos;
         at = gpx.find("<trkseg>", at + 1)) {
        ++segments;
    }
    EXPECT_EQ(segments, 3u) << gpx;
}

TEST(Convert, FromGpxTakesTheKindTheOutputHolds) {
    const std::string gpx =
        WriteTempFile("all.GPX",
                      "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\">"
                      "<wpt lat=\"1\" lon=\"2\"><name>W</name></wpt>"
                      "<rte><rtept lat=\"3\" lon=\"4\"><name>R1</name></rtept>"
                      "<rtept lat=\"5\" lon=\"6\"><name>R2</name></rtept></rte>"
                      "<trk><trkseg><trkpt lat=\"7\" lon=\"8\"/><trkpt lat=\"95\" lon=\"8\"/>"
                      "<trkpt lat=\"9\" lon=\"10\"/></trkseg></trk></gpx>");
    auto route = RunTool({"convert", gpx, Path("from-gpx.RT")});
    // Two route points are converted, yet one is reported as skipped: the point at latitude 95
    // belongs to the track, so the skip count covers the whole GPX file and not just the kind
    // written.
    EXPECT_EQ(route.out, Ok(2, 1, "\"1 point has no position on the globe; it was skipped\""));
    EXPECT_EQ(waypoints::ReadRecordFile(Path("from-gpx.RT")).Records,
              Flagged({MakeWaypoint("R1", {3, 4}), MakeWaypoint("R2", {5, 6})}));
    auto track = RunTool({"convert", gpx, Path("from-gpx.TRC")});
    EXPECT_EQ(track.status, 0);
    // Three track points less the one at latitude 95.
    EXPECT_EQ(waypoints::ReadRecordFile(Path("from-gpx.TRC")).Records.size(), 2u);
    auto all = RunTool({"convert", gpx, Path("copy.gpx")});
    EXPECT_EQ(all.status, 0);
    // GPX output holds all the kinds at once: one waypoint, two route points and two track points
    // make five.
    EXPECT_EQ(all.out, Ok(5, 1, "\"1 point has no position on the globe; it was skipped\""));
}

TEST(Convert, RwpReadsOnlyTheChosenRoute) {
    // The literals are split after each \xB0 because a hex escape takes in all hex digits that
    // follow it; joined to "30", the degree sign would swallow the minutes.
    const std::string in = WriteTempFile("routes.RWP",
                                         "header\r\n3 WP1    052\xB0"
                                         "30.000'N 004\xB0"
                                         "15.000'E\r\n"
                                         "12 WP2    053\xB0"
                                         "00.000'N 005\xB0"
                                         "00.000'W\r\n");
    auto twelve = RunTool({"convert", "--id", "12", in, Path("twelve.rt")});
    EXPECT_EQ(twelve.out, Ok(1));
    auto records = waypoints::ReadRecordFile(Path("twelve.rt")).Records;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].TrimmedName(), "WP2");
    EXPECT_EQ(records[0].Lon, -5.0f);
    // Route 12 begins with the digit 1, so an empty result also shows that the number is compared
    // as a whole. Finding no point is a message with status 0, not a failure, and no output file
    // is made.
    auto none = RunTool({"convert", "--id", "1", in, Path("none.rt")});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out,
              Ok(0, 0, "\"Nothing to convert; " + Path("none.rt") + " was not written\""));
}

TEST(Convert, TwpTrackIntoATrackFile) {
    const std::string in =
        WriteTempFile("t.twp", "052 22.500 N 004 54.000 W\n001 30.000 S 002 15.000 E\n");
    auto run = RunTool({"convert", in, Path("from-twp.TRC")});
    EXPECT_EQ(run.out, Ok(2));
    auto records = waypoints::ReadRecordFile(Path("from-twp.TRC")).Records;
    ASSERT_EQ(records.size(), 2u);
    // Minutes over 60 with south and west negative: 22.5 / 60 = 0.375 gives 52.375, and 54 / 60 =
    // 0.9 gives -4.9.
    EXPECT_EQ(records[0].Pos(), (nav::Position{52.375f, -4.9f}));
    EXPECT_EQ(records[1].Pos(), (nav::Position{-1.5f, 2.25f}));
}

TEST(Convert, UnreadableOrUnwritableFilesFailWithTheReason) {
    auto missing = RunTool({"convert", Path("missing.WP"), Path("x.GPX")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "voyagotool: " + Path("missing.WP") + ": No such file or directory\n");

    const std::string in = MakeRecordFile("w.WP", Sample());
    // The folder is never created, so the input loads and only opening the output fails. The error
    // must name the output, not the input.
    const std::string out = Path("no-such-folder") + "/x.SWP";
    auto unwritable = RunTool({"convert", in, out});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.err, "voyagotool: " + out + ": No such file or directory\n");

    // The wpt element is still open when the closing gpx tag comes on the third line, which is the
    // line the message has to name.
    const std::string bad = WriteTempFile("bad.gpx", "<gpx>\n<wpt lat=\"1\" lon=\"2\">\n</gpx>");
    auto broken = RunTool({"convert", bad, Path("bad.WP")});
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.err,
              "voyagotool: " + bad + ": bad.gpx, line 3: Opening and ending tag mismatch.\n");

    auto offGlobe =
        RunTool({"convert",
                 MakeRecordFile(
                     "off.WP", {MakeWaypoint("Lost", {std::numeric_limits<float>::infinity(), 1})}),
                 Path("off.SWP")});
    // The record loader leaves such a record out and says so; nothing is left to write.
    EXPECT_EQ(offGlobe.status, 0);
    EXPECT_NE(offGlobe.out.find("have no possible position"), std::string::npos);
    // An empty output file would be wrong too: with no record left, the path must stay untouched.
    EXPECT_FALSE(std::filesystem::exists(Path("off.SWP")));
}

// None of these input files is created here. Getting status 2 and not the 1 of a missing file
// shows that the arguments are judged before a file is opened.
TEST(Convert, KindsThatCannotBeConvertedAreUsageErrors) {
    // The arguments exclude the command name, which the loop puts in front. The reason is the text
    // between the program's name and the usage message.
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    const std::vector<Case> cases{
        {{"a.TRC", "b.SWP"}, "a .SWP file cannot hold what a .TRC file holds"},
        {{"a.WP", "b.RT"}, "a .RT file cannot hold what a .WP file holds"},
        {{"a.GPX", "b.TWP"}, ".TWP files can only be read"},
        {{"a.txt", "b.WP"}, "convert knows the extensions .WP .RT .TRC .SWP .RWP .TWP .GPX"},
        {{"a.WP"}, "convert takes an input and an output file"},
        {{"--id", "100", "a.RWP", "b.RT"}, "--id takes a route number from 0 to 99"},
        {{"--id", "x", "a.RWP", "b.RT"}, "--id takes a route number from 0 to 99"},
        {{"--clock", "2026-02-30T00:00:00", "a.WP", "b.SWP"},
         "--clock takes a date and time YYYY-MM-DDTHH:MM:SS"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"convert"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto run = RunTool(args);
        EXPECT_EQ(run.status, 2) << c.reason;
        EXPECT_EQ(run.out, "");
        // Only the start is compared, so the usage text itself can change without touching these
        // cases. The newline after the reason makes sure that the reason is complete.
        EXPECT_TRUE(run.err.starts_with("voyagotool: " + c.reason + "\nusage:")) << run.err;
    }
}

}  // namespace
