/*
 * Exports waypoints and routes as Garmin text files, reads such files and track files back, and
 * checks the bytes, the stores and the messages told on the way. Stores are filled from one set of
 * three sample records, and the files live in a TempDir. A fixed clock makes the time stamps
 * repeatable, so that an export can be compared byte for byte with a golden file; the waypoint
 * golden file also serves as input for the importer. Messages are gathered through a sink, while a
 * test that passes {} as the sink looks at the result alone.
 */
#include "waypoints/garmin_exchange.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "tests/nav/comma_locale.h"
#include "tests/waypoints/temp_dir.h"

namespace {

using waypoints::ExistingFile;
using waypoints::MakeWaypoint;
using waypoints::WaypointRecord;

// The golden files carry this time in their lines, so a change here needs new golden files as
// well.
const nmea::LocalDateTime kNow{2026, 12, 21, 2, 3, 4};
const nmea::Clock kClock = [] { return kNow; };

// Keeps the texts in the order they were told; comparing the whole list also catches a message too
// many.
struct Messages {
    std::vector<std::string> texts;
    // The sink holds a pointer to this object, which must therefore outlive it and stay where it
    // is. Each text is copied into a string, since a string_view owns no characters.
    nav::MessageSink Sink() {
        return [this](std::string_view text) { texts.emplace_back(text); };
    }
};

// The content is compared as raw bytes, so line endings and the encoding of the degree sign count
// too.
std::string Golden(const std::string& name) {
    return ReadBytes(std::string(VOYAGO_TEST_DATA) + "/waypoints/" + name);
}

std::vector<WaypointRecord> SampleRecords() {
    return {MakeWaypoint("Buoy #3, west", {-5.5f, 4.25f}),
            MakeWaypoint("IJmuiden Haven", {52.46875f, 4.5625f}),
            MakeWaypoint("mark-1_ok", {52.999996f, -0.0000001f})};
}

// Filling the store must leave WaypointsUnsaved down: UnreadableFileChangesNothing expects it so
// without having reset it.
waypoints::WaypointStore SampleStore() {
    waypoints::WaypointStore store;
    for (const WaypointRecord& record : SampleRecords()) {
        store.Append(record);
    }
    return store;
}

// Fills the route list alone; a test that needs a route being followed has to call Activate
// itself.
waypoints::RouteStore SampleRoute() {
    waypoints::RouteStore routes;
    for (const WaypointRecord& record : SampleRecords()) {
        routes.AddEntry(record);
    }
    return routes;
}

// Gives the names without their padding and in list order, so that one comparison checks number,
// order and spelling.
std::vector<std::string> Names(const std::vector<WaypointRecord>& records) {
    std::vector<std::string> names;
    for (const WaypointRecord& record : records) {
        names.push_back(record.TrimmedName());
    }
    return names;
}

// A route file of routes 3 and 12 among lines that are no route lines.
const std::string kRouteFile =
    "Garmin route file\r\n"
    "\r\n"
    "3 WP1    052\xB0"
    "30.000'N 004\xB0"
    "15.000'E 26-12-21 02:04 WP1\r\n"
    "12 WP2    053\xB0"
    "00.000'N 005\xB0"
    "00.000'W 26-12-21 02:04 WP2\r\n"
    "3 WP3    001\xB0"
    "00.000'S 002\xB0"
    "00.000'E 26-12-21 02:04 WP3\r\n"
    "12 WP4    054\xB0"
    "30.000'N 006\xB0"
    "00.000'W 26-12-21 02:04 WP4\n";

// The export changes the store it is given: the names stay upper-cased in it afterwards. The
// listing of the folder shows that no second file is left beside the result.
TEST(GarminExport, WaypointFileIsByteExactAndNamesAreUpperCasedInTheStore) {
    TempDir dir;
    waypoints::WaypointStore store = SampleStore();
    Messages messages;
    ASSERT_TRUE(waypoints::ExportSwp(dir / "out.SWP", store, ExistingFile::Overwrite, kClock,
                                     messages.Sink()));
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(ReadBytes(dir / "out.SWP"), Golden("garmin_export.SWP"));
    EXPECT_EQ(Names(store.Waypoints()),
              (std::vector<std::string>{"BUOY #3, WEST", "IJMUIDEN HAVEN", "MARK-1_OK"}));
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"out.SWP"});
}

// Route 7 has a number of one digit, which makes its lines two bytes longer than waypoint lines:
// the digit and a blank.
TEST(GarminExport, RouteFileIsByteExactAndEntriesAreUpperCased) {
    TempDir dir;
    waypoints::RouteStore routes = SampleRoute();
    ASSERT_TRUE(
        waypoints::ExportRwp(dir / "out.RWP", 7, routes, ExistingFile::Overwrite, kClock, {}));
    EXPECT_EQ(ReadBytes(dir / "out.RWP"), Golden("garmin_route7.RWP"));
    EXPECT_EQ(Names(routes.RouteList()),
              (std::vector<std::string>{"BUOY #3, WEST", "IJMUIDEN HAVEN", "MARK-1_OK"}));
}

// The clock moves on by one at each reading. The stamps end in 00, 01 and 02, so there is one
// reading for each line and none before the first; a second reading for a line would shift the
// numbers after it.
TEST(GarminExport, TheClockIsReadForEachLine) {
    TempDir dir;
    waypoints::WaypointStore store = SampleStore();
    int second = 0;
    nmea::Clock ticking = [&second] { return nmea::LocalDateTime{2026, 1, 2, 3, 4, second++}; };
    ASSERT_TRUE(waypoints::ExportSwp(dir / "t.SWP", store, ExistingFile::Overwrite, ticking, {}));
    std::string bytes = ReadBytes(dir / "t.SWP");
    // Offset 42 is where the time starts: 7 bytes of short name and blank, 12 of latitude, a
    // blank, 12 of longitude, a blank, 8 of date and a blank. A whole line is 70 bytes with its
    // \r\n, hence the steps of 70 below.
    EXPECT_EQ(bytes.substr(42, 5), "03:00");
    EXPECT_EQ(bytes.substr(70 + 42, 5), "03:01");
    EXPECT_EQ(bytes.substr(140 + 42, 5), "03:02");
}

// Numbers in the file need a decimal point whatever the locale, so the result has to equal the
// same golden file as under the default locale.
TEST(GarminExport, CommaLocaleStillWritesPoints) {
    TempDir dir;
    waypoints::WaypointStore store = SampleStore();
    // Declared outside the block so that the result can be checked once the comma locale's scope
    // has ended.
    bool exported = false;
    {
        CommaLocale comma;
        std::ostringstream cpp;
        // Proves that the comma is in force for C++ streams; without this the test could pass with
        // nothing tested.
        cpp << 1.5;
        ASSERT_EQ(cpp.str(), "1,5");
        // Where the C library has no such locale, the test goes on with the C++ streams alone and
        // says so in its output.
        if (!comma.CLibrary()) {
            std::cout << "the C library's numbers keep their point: no locale sources\n";
        }
        exported = waypoints::ExportSwp(dir / "c.SWP", store, ExistingFile::Overwrite, kClock, {});
    }
    ASSERT_TRUE(exported);
    EXPECT_EQ(ReadBytes(dir / "c.SWP"), Golden("garmin_export.SWP"));
}

// The second export has to leave the first one's bytes untouched and start right behind them.
TEST(GarminExport, AppendKeepsTheEarlierLinesAndAddsAnotherRoute) {
    TempDir dir;
    waypoints::RouteStore routes = SampleRoute();
    ASSERT_TRUE(
        waypoints::ExportRwp(dir / "r.RWP", 7, routes, ExistingFile::Overwrite, kClock, {}));
    ASSERT_TRUE(waypoints::ExportRwp(dir / "r.RWP", 12, routes, ExistingFile::Append, kClock, {}));
    std::string bytes = ReadBytes(dir / "r.RWP");
    // Three lines of route 7 take 72 bytes each and three of route 12 take 73, for the extra
    // digit: 216 + 219 = 435.
    ASSERT_EQ(bytes.size(), 3u * 72 + 3u * 73);
    EXPECT_EQ(bytes.substr(0, 3u * 72), Golden("garmin_route7.RWP"));
    EXPECT_EQ(bytes.substr(3u * 72, 3), "12 ");

    // Reading route 12 back gives three entries and not six, so the lines of route 7 in the same
    // file are left out.
    waypoints::RouteStore twelve;
    ASSERT_TRUE(waypoints::ImportRwp(dir / "r.RWP", 12, twelve, {}));
    EXPECT_EQ(Names(twelve.RouteList()), (std::vector<std::string>{"BUOY 3", "IJMUID", "MARK-1"}));
}

TEST(GarminExport, OverwriteReplacesTheFileWhole) {
    TempDir dir;
    // The old content is longer than the 210 bytes of the export, so a file written over without
    // being cut would show its tail.
    WriteBytes(dir / "w.SWP", std::string(1000, 'x'));
    waypoints::WaypointStore store = SampleStore();
    ASSERT_TRUE(waypoints::ExportSwp(dir / "w.SWP", store, ExistingFile::Overwrite, kClock, {}));
    EXPECT_EQ(ReadBytes(dir / "w.SWP"), Golden("garmin_export.SWP"));
}

// The export needs 210 bytes and the limit allows 100, so both ways of writing fail partway. An
// overwrite must not have touched the old content by then.
TEST(GarminExport, FailedWriteSaysSoAndKeepsTheOldFile) {
    TempDir dir;
    WriteBytes(dir / "keep.SWP", "old\r\n");
    waypoints::WaypointStore store = SampleStore();
    // One list for each call, so that each is shown to give exactly one message.
    Messages overwrite;
    Messages append;
    bool overwritten = false;
    bool appended = false;
    {
        FileSizeLimit limit(100);
        overwritten = waypoints::ExportSwp(dir / "keep.SWP", store, ExistingFile::Overwrite, kClock,
                                           overwrite.Sink());
        appended = waypoints::ExportSwp(dir / "keep.SWP", store, ExistingFile::Append, kClock,
                                        append.Sink());
    }

    EXPECT_FALSE(overwritten);
    EXPECT_EQ(overwrite.texts, std::vector<std::string>{"File too large"});
    EXPECT_FALSE(appended);
    EXPECT_EQ(append.texts, std::vector<std::string>{"File too large"});
    // Both calls have run by now. Just the first five bytes are compared; what a broken-off append
    // leaves behind them is not laid down here.
    EXPECT_EQ(ReadBytes(dir / "keep.SWP").substr(0, 5), "old\r\n");
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"keep.SWP"});

    // The path leads through keep.SWP, which is a plain file, so opening fails before anything is
    // written. The message is the system's own text for the error.
    Messages noFolder;
    EXPECT_FALSE(waypoints::ExportSwp(dir / "keep.SWP" / "x.SWP", store, ExistingFile::Append,
                                      kClock, noFolder.Sink()));
    EXPECT_EQ(noFolder.texts, std::vector<std::string>{"Not a directory"});
}

TEST(GarminExport, PositionOffTheGlobeIsRefusedByNameAndNothingIsWritten) {
    // NaN needs a case of its own: it compares false with every limit, so a check that asks
    // whether the value is too large lets it pass.
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 91.0f}) {
        TempDir dir;
        waypoints::WaypointStore store = SampleStore();
        // The bad record is the last of four, behind three good ones, so all positions have to be
        // checked before the first line is written.
        store.Append(MakeWaypoint("Lost one", {bad, 4.0f}));
        Messages messages;
        EXPECT_FALSE(waypoints::ExportSwp(dir / "bad.SWP", store, ExistingFile::Overwrite, kClock,
                                          messages.Sink()));
        EXPECT_EQ(messages.texts,
                  std::vector<std::string>{"The position of Lost one is no latitude and "
                                           "longitude on the globe; nothing was exported"});
        EXPECT_TRUE(FileNames(dir.Path()).empty());
        // A refused export leaves the names as they were: the upper-casing must not start before
        // the check is through.
        EXPECT_EQ(store.At(0).TrimmedName(), "Buoy #3, west");
    }
}

TEST(GarminExport, EmptyStoreOrRouteWritesNothing) {
    TempDir dir;
    waypoints::WaypointStore store;
    waypoints::RouteStore routes;
    Messages messages;
    EXPECT_FALSE(waypoints::ExportSwp(dir / "e.SWP", store, ExistingFile::Overwrite, kClock,
                                      messages.Sink()));
    // 0 is a valid route number, so it is the empty list that is refused here.
    EXPECT_FALSE(waypoints::ExportRwp(dir / "e.RWP", 0, routes, ExistingFile::Overwrite, kClock,
                                      messages.Sink()));
    EXPECT_EQ(messages.texts,
              (std::vector<std::string>{"No waypoints loaded", "No routes loaded"}));
    EXPECT_TRUE(FileNames(dir.Path()).empty());
}

TEST(GarminExport, RouteNumberOutsideTheRangeWritesNothing) {
    TempDir dir;
    // The nearest numbers on either side of the range 0 to 99.
    for (int id : {-1, 100}) {
        waypoints::RouteStore routes = SampleRoute();
        Messages messages;
        EXPECT_FALSE(waypoints::ExportRwp(dir / "r.RWP", id, routes, ExistingFile::Overwrite,
                                          kClock, messages.Sink()));
        EXPECT_EQ(messages.texts, std::vector<std::string>{"Routenr must be from 0 - 99"});
        // Compares whole records, so names upper-cased before the number was checked would show.
        EXPECT_EQ(routes.RouteList(), SampleRecords());
    }
    EXPECT_TRUE(FileNames(dir.Path()).empty());
}

// Blank lines and headings are passed over without a word; they make no waypoint at 0°N 0°E.
TEST(GarminImport, WaypointsReplaceTheStoreAndBlankLinesAndHeadingsAreNone) {
    TempDir dir;
    WriteBytes(dir / "in.SWP", "Waypoints of the Dutch coast\r\n\r\n" +
                                   Golden("garmin_export.SWP") + "\r\n   \r\n");
    waypoints::WaypointStore store = SampleStore();
    // Lowered first, so that the flag found up below can come from the import alone.
    store.WaypointsUnsaved = false;
    Messages messages;
    // True and without a message: lines passed over as blank or heading do not count as skipped.
    ASSERT_TRUE(waypoints::ImportSwp(dir / "in.SWP", store, messages.Sink()));
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_TRUE(store.WaypointsUnsaved);
    ASSERT_EQ(store.WaypointCount(), 3u);
    // The names come from the short column at the start of the line, not from the full name at its
    // end. It has six characters and lacks the #: BUOY #3, WEST becomes BUOY 3.
    EXPECT_EQ(Names(store.Waypoints()), (std::vector<std::string>{"BUOY 3", "IJMUID", "MARK-1"}));
    EXPECT_FLOAT_EQ(store.At(0).Lat, -5.5f);
    EXPECT_FLOAT_EQ(store.At(0).Lon, 4.25f);
    EXPECT_FLOAT_EQ(store.At(2).Lat, 53.0f);
}

// A line with no position where the layout puts one is skipped and counted, and the message
// gives the first one's number and why; the good lines are still read. (UTF-8 degree signs,
// which the reader takes as the byte 0xB0.)
TEST(GarminImport, LinesWithoutAPositionAreSkippedAndCounted) {
    const std::string good = "GOOD   052°22.500'N 004°54.000'E 26-12-21 02:04 GOOD";
    struct Case {
        std::string bad;
        std::string why;
    };
    // 999 degrees with 99 minutes is reported for its minutes, so these are checked before the
    // degrees. The third case has the largest latitude the format can hold, and is refused for its
    // longitude. Degrees of two digits move the rest of the line one column to the left, so the
    // latitude no longer fits its columns. The last case needs the explicit length 8, as the
    // string would otherwise end at its first zero byte.
    const std::vector<Case> cases{
        {"BAD    999°99.999'N 999°99.999'E", "latitude minutes 60 or more"},
        {"BAD    090°00.000'N 004°00.000'E", "latitude 90\u00B0 or more"},
        {"BAD    089°59.999'N 180°00.000'W", "longitude 180\u00B0 or more"},
        {"BAD    052°22.500'N 004°60.000'E", "longitude minutes 60 or more"},
        {"BAD    052°22.500'X 004°54.000'E", "columns 8 to 19 are no latitude"},
        {"BAD    052 22.500'N 004°54.000'E", "columns 8 to 19 are no latitude"},
        {"BAD    52°22.500'N 004°54.000'E", "columns 8 to 19 are no latitude"},
        {"BAD    052°22,500'N 004°54.000'E", "columns 8 to 19 are no latitude"},
        {"BAD    052°22.500'N 004°54.000'", "columns 21 to 32 are no longitude"},
        {std::string("BAD\0\0\x01\x9F\x02", 8), "columns 8 to 19 are no latitude"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteBytes(dir / "in.SWP", "\r\n" + good + "\r\n" + c.bad + "\r\n" + c.bad + "\r\n");
        waypoints::WaypointStore store = SampleStore();
        Messages messages;
        // False although a waypoint was read: the result tells that something was left out, not
        // that the store is unchanged.
        EXPECT_FALSE(waypoints::ImportSwp(dir / "in.SWP", store, messages.Sink())) << c.bad;
        EXPECT_EQ(Names(store.Waypoints()), std::vector<std::string>{"GOOD"}) << c.bad;
        EXPECT_EQ(
            messages.texts,
            std::vector<std::string>{
                "2 lines of in.SWP hold no position and were skipped; the first, line 3: " + c.why})
            << c.bad;
    }
}

// 100 kB of random bytes make no waypoints: the store stays as it was and the message says
// why. The same for a route and a track file.
TEST(GarminImport, AFileWithoutAnyPositionChangesNothing) {
    TempDir dir;
    std::string noise;
    // The fixed seed gives the same bytes on each run, so a failure can be repeated. The bytes are
    // taken from bit 16 upwards because the low bits of such a generator repeat after few steps.
    std::uint32_t seed = 17;
    while (noise.size() < 100000) {
        seed = seed * 1103515245u + 12345u;
        noise += static_cast<char>(seed >> 16);
    }
    WriteBytes(dir / "noise.SWP", noise);
    waypoints::WaypointStore store = SampleStore();
    store.WaypointsUnsaved = false;
    Messages messages;
    EXPECT_FALSE(waypoints::ImportSwp(dir / "noise.SWP", store, messages.Sink()));
    EXPECT_EQ(store.Waypoints(), SampleStore().Waypoints());
    EXPECT_FALSE(store.WaypointsUnsaved);
    ASSERT_EQ(messages.texts.size(), 1u);
    // The number of lines depends on the line ends that happen to be in the noise, so the text is
    // compared from behind that number.
    EXPECT_NE(messages.texts[0].find(" lines of noise.SWP hold no position and were skipped; the "
                                     "first, line 1: "),
              std::string::npos)
        << messages.texts[0];

    // The leading 3 makes this a line of the route asked for, so the noise behind it is judged as
    // a position.
    WriteBytes(dir / "noise.RWP", "3 " + noise.substr(0, 60) + "\r\n");
    waypoints::RouteStore routes = SampleRoute();
    EXPECT_FALSE(waypoints::ImportRwp(dir / "noise.RWP", 3, routes, messages.Sink()));
    EXPECT_EQ(routes.RouteList(), SampleRoute().RouteList());
    // Track lines have no name: the latitude fills columns 1 to 12 and the longitude 14 to 25. The
    // X in column 25 is no E or W.
    WriteBytes(dir / "noise.TWP", "052 22.500 N 004 54.000 X\r\n");
    std::vector<WaypointRecord> trace = SampleRecords();
    EXPECT_FALSE(waypoints::ImportTwp(dir / "noise.TWP", trace, messages.Sink()));
    EXPECT_EQ(trace, SampleRecords());
    // The list also holds the messages of the two imports before, so the last one is taken.
    EXPECT_EQ(messages.texts.back(),
              "1 line of noise.TWP holds no position and was skipped; line "
              "1: columns 14 to 25 are no longitude");
}

// Two paths do not exist and the third is a folder, which fails with another error. Here the
// message gives the whole path, whereas the messages on skipped lines give the bare file name.
TEST(GarminImport, UnreadableFileChangesNothing) {
    TempDir dir;
    waypoints::WaypointStore store = SampleStore();
    waypoints::RouteStore routes = SampleRoute();
    std::vector<WaypointRecord> trace = SampleRecords();
    Messages messages;
    EXPECT_FALSE(waypoints::ImportSwp(dir / "none.SWP", store, messages.Sink()));
    EXPECT_FALSE(waypoints::ImportRwp(dir / "none.RWP", 3, routes, messages.Sink()));
    EXPECT_FALSE(waypoints::ImportTwp(dir.Path(), trace, messages.Sink()));
    ASSERT_EQ(messages.texts.size(), 3u);
    EXPECT_EQ(messages.texts[0], (dir / "none.SWP").string() + ": No such file or directory");
    EXPECT_EQ(messages.texts[2], dir.Path().string() + ": Is a directory");
    EXPECT_EQ(store.Waypoints(), SampleStore().Waypoints());
    EXPECT_FALSE(store.WaypointsUnsaved);
    EXPECT_EQ(routes.RouteList(), SampleRecords());
    EXPECT_EQ(trace, SampleRecords());
}

TEST(GarminImport, RouteTakesOnlyLinesOfItsNumber) {
    TempDir dir;
    WriteBytes(dir / "routes.RWP", kRouteFile);
    waypoints::RouteStore routes = SampleRoute();
    ASSERT_TRUE(routes.Activate({}));  // the route being followed
    // A copy, to compare with after the import has changed the route list.
    const std::vector<WaypointRecord> followed = routes.ActiveRoute();
    ASSERT_TRUE(waypoints::ImportRwp(dir / "routes.RWP", 12, routes, {}));
    EXPECT_EQ(Names(routes.RouteList()), (std::vector<std::string>{"WP2", "WP4"}));
    // The import fills the route list; the route being followed stays until activated anew.
    EXPECT_EQ(routes.ActiveRoute(), followed);
    EXPECT_FLOAT_EQ(routes.RouteList()[0].Lat, 53.0f);
    EXPECT_FLOAT_EQ(routes.RouteList()[0].Lon, -5.0f);
    EXPECT_TRUE(routes.RouteUnsaved);

    // The list now holds WP1 and WP3 alone: an import replaces the entries of the one before.
    ASSERT_TRUE(waypoints::ImportRwp(dir / "routes.RWP", 3, routes, {}));
    EXPECT_EQ(Names(routes.RouteList()), (std::vector<std::string>{"WP1", "WP3"}));

    // Neither the header nor the blank line adds a leg to 0°N 0°E.
    waypoints::RouteStore none = SampleRoute();
    // A conversion that yields 0 for text without a number would take the heading and the blank
    // line as lines of route 0. A number that does not occur is no failure: the import returns
    // true, the list is emptied and RouteUnsaved is down.
    ASSERT_TRUE(waypoints::ImportRwp(dir / "routes.RWP", 0, none, {}));
    EXPECT_EQ(none.RouteCount(), 0u);
    EXPECT_FALSE(none.RouteUnsaved);
    // The lines of route 12 also begin with a 1, so the whole number has to be compared and not
    // its first digit.
    ASSERT_TRUE(waypoints::ImportRwp(dir / "routes.RWP", 1, none, {}));
    EXPECT_EQ(none.RouteCount(), 0u);
}

TEST(GarminImport, TrackReplacesTheTraceWithPositionsOnly) {
    TempDir dir;
    // The last line has no line end and must be read all the same.
    WriteBytes(dir / "t.TWP", "052 22.500 N 004 54.000 E\r\n001 30.000 S 002 15.000 W");
    std::vector<WaypointRecord> trace = SampleRecords();
    ASSERT_TRUE(waypoints::ImportTwp(dir / "t.TWP", trace, {}));
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0].TrimmedName(), "");
    EXPECT_EQ(trace[0].Flag, ' ');
    // 22.5 minutes are 0.375 degrees. In the second line S and W make the values negative: 1
    // degree 30 is -1.5 and 2 degrees 15 is -2.25.
    EXPECT_FLOAT_EQ(trace[0].Lat, 52.375f);
    EXPECT_FLOAT_EQ(trace[1].Lat, -1.5f);
    EXPECT_FLOAT_EQ(trace[1].Lon, -2.25f);
}

TEST(GarminImport, EntriesBeyondTheStoresCapacitySayHowManyWereNotLoaded) {
    TempDir dir;
    // The literal is broken after \xB0 because a hex escape takes in all hex digits that follow,
    // here the 30 of the minutes. The line stops after the longitude; date and full name are not
    // needed for reading it.
    std::string line =
        "WP     052\xB0"
        "30.000'N 004\xB0"
        "15.000'E\r\n";
    std::string bytes;
    for (std::size_t i = 0; i < waypoints::kMaxWaypoints + 3; ++i) {
        bytes += line;
    }
    WriteBytes(dir / "big.SWP", bytes);
    waypoints::WaypointStore store;
    Messages messages;
    // False because entries were left out, though the store has been filled to its limit.
    EXPECT_FALSE(waypoints::ImportSwp(dir / "big.SWP", store, messages.Sink()));
    EXPECT_EQ(store.WaypointCount(), waypoints::kMaxWaypoints);
    EXPECT_EQ(messages.texts,
              std::vector<std::string>{"Only 32767 waypoints can be kept; 3 were not loaded"});

    std::string routeBytes;
    for (std::size_t i = 0; i < waypoints::kMaxRouteEntries + 2; ++i) {
        // The route number put in front turns the waypoint line into a line of route 5.
        routeBytes += "5 " + line;
    }
    WriteBytes(dir / "big.RWP", routeBytes);
    waypoints::RouteStore routes;
    Messages routeMessages;
    EXPECT_FALSE(waypoints::ImportRwp(dir / "big.RWP", 5, routes, routeMessages.Sink()));
    EXPECT_EQ(routes.RouteCount(), waypoints::kMaxRouteEntries);
    EXPECT_EQ(routeMessages.texts,
              std::vector<std::string>{"Only 32767 route entries can be kept; 2 were not loaded"});
}

TEST(GarminImport, RealFilesWithOtherLineEndingsAndUtf8Degrees) {
    TempDir dir;
    // Each of these would shift the columns if it were not allowed for: the three bytes of the
    // byte order mark and the second byte of a UTF-8 degree sign. The second line mixes both forms
    // of the sign. One line ends in \n alone and the other in \r alone.
    WriteBytes(dir / "utf8.SWP",
               "\xEF\xBB\xBFWP1    052\xC2\xB0"
               "30.000'N 004\xC2\xB0"
               "15.000'W 26-12-21 02:04 WP1\n"
               "WP2    001\xC2\xB0"
               "00.000'S 002\xB0"
               "30.000'E\r");
    waypoints::WaypointStore store;
    ASSERT_TRUE(waypoints::ImportSwp(dir / "utf8.SWP", store, {}));
    ASSERT_EQ(store.WaypointCount(), 2u);
    EXPECT_EQ(store.At(0).TrimmedName(), "WP1");
    EXPECT_FLOAT_EQ(store.At(0).Lat, 52.5f);
    EXPECT_FLOAT_EQ(store.At(0).Lon, -4.25f);
    EXPECT_FLOAT_EQ(store.At(1).Lat, -1.0f);
    EXPECT_FLOAT_EQ(store.At(1).Lon, 2.5f);
}

// The extension is replaced whatever its case, and added where there is none. The dot in a
// folder's name is no start of an extension: dir.v2 stays whole.
TEST(GarminExchange, WaypointFileNameTakesTheWpExtension) {
    EXPECT_EQ(waypoints::WaypointFileNameFor("/data/trip.SWP"), "/data/trip.WP");
    EXPECT_EQ(waypoints::WaypointFileNameFor("routes.rwp"), "routes.WP");
    EXPECT_EQ(waypoints::WaypointFileNameFor("track"), "track.WP");
    EXPECT_EQ(waypoints::WaypointFileNameFor("dir.v2/track.TWP"), "dir.v2/track.WP");
}

}  // namespace
