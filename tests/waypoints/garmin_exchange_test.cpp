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

const nmea::LocalDateTime kNow{2026, 12, 21, 2, 3, 4};
const nmea::Clock kClock = [] { return kNow; };

struct Messages {
    std::vector<std::string> texts;
    nav::MessageSink Sink() {
        return [this](std::string_view text) { texts.emplace_back(text); };
    }
};

std::string Golden(const std::string& name) {
    return ReadBytes(std::string(VOYAGO_TEST_DATA) + "/waypoints/" + name);
}

std::vector<WaypointRecord> SampleRecords() {
    return {MakeWaypoint("Buoy #3, west", {-5.5f, 4.25f}),
            MakeWaypoint("IJmuiden Haven", {52.46875f, 4.5625f}),
            MakeWaypoint("mark-1_ok", {52.999996f, -0.0000001f})};
}

waypoints::WaypointStore SampleStore() {
    waypoints::WaypointStore store;
    for (const WaypointRecord& record : SampleRecords()) {
        store.Append(record);
    }
    return store;
}

waypoints::RouteStore SampleRoute() {
    waypoints::RouteStore routes;
    for (const WaypointRecord& record : SampleRecords()) {
        routes.AddEntry(record);
    }
    return routes;
}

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

TEST(GarminExport, RouteFileIsByteExactAndEntriesAreUpperCased) {
    TempDir dir;
    waypoints::RouteStore routes = SampleRoute();
    ASSERT_TRUE(
        waypoints::ExportRwp(dir / "out.RWP", 7, routes, ExistingFile::Overwrite, kClock, {}));
    EXPECT_EQ(ReadBytes(dir / "out.RWP"), Golden("garmin_route7.RWP"));
    EXPECT_EQ(Names(routes.RouteList()),
              (std::vector<std::string>{"BUOY #3, WEST", "IJMUIDEN HAVEN", "MARK-1_OK"}));
}

TEST(GarminExport, TheClockIsReadForEachLine) {
    TempDir dir;
    waypoints::WaypointStore store = SampleStore();
    int second = 0;
    nmea::Clock ticking = [&second] { return nmea::LocalDateTime{2026, 1, 2, 3, 4, second++}; };
    ASSERT_TRUE(waypoints::ExportSwp(dir / "t.SWP", store, ExistingFile::Overwrite, ticking, {}));
    std::string bytes = ReadBytes(dir / "t.SWP");
    EXPECT_EQ(bytes.substr(42, 5), "03:00");
    EXPECT_EQ(bytes.substr(70 + 42, 5), "03:01");
    EXPECT_EQ(bytes.substr(140 + 42, 5), "03:02");
}

TEST(GarminExport, CommaLocaleStillWritesPoints) {
    TempDir dir;
    waypoints::WaypointStore store = SampleStore();
    bool exported = false;
    {
        CommaLocale comma;
        std::ostringstream cpp;
        cpp << 1.5;
        ASSERT_EQ(cpp.str(), "1,5");
        if (!comma.CLibrary()) {
            std::cout << "the C library's numbers keep their point: no locale sources\n";
        }
        exported = waypoints::ExportSwp(dir / "c.SWP", store, ExistingFile::Overwrite, kClock, {});
    }
    ASSERT_TRUE(exported);
    EXPECT_EQ(ReadBytes(dir / "c.SWP"), Golden("garmin_export.SWP"));
}

TEST(GarminExport, AppendKeepsTheEarlierLinesAndAddsAnotherRoute) {
    TempDir dir;
    waypoints::RouteStore routes = SampleRoute();
    ASSERT_TRUE(
        waypoints::ExportRwp(dir / "r.RWP", 7, routes, ExistingFile::Overwrite, kClock, {}));
    ASSERT_TRUE(waypoints::ExportRwp(dir / "r.RWP", 12, routes, ExistingFile::Append, kClock, {}));
    std::string bytes = ReadBytes(dir / "r.RWP");
    ASSERT_EQ(bytes.size(), 3u * 72 + 3u * 73);
    EXPECT_EQ(bytes.substr(0, 3u * 72), Golden("garmin_route7.RWP"));
    EXPECT_EQ(bytes.substr(3u * 72, 3), "12 ");

    waypoints::RouteStore twelve;
    ASSERT_TRUE(waypoints::ImportRwp(dir / "r.RWP", 12, twelve, {}));
    EXPECT_EQ(Names(twelve.RouteList()), (std::vector<std::string>{"BUOY 3", "IJMUID", "MARK-1"}));
}

TEST(GarminExport, OverwriteReplacesTheFileWhole) {
    TempDir dir;
    WriteBytes(dir / "w.SWP", std::string(1000, 'x'));
    waypoints::WaypointStore store = SampleStore();
    ASSERT_TRUE(waypoints::ExportSwp(dir / "w.SWP", store, ExistingFile::Overwrite, kClock, {}));
    EXPECT_EQ(ReadBytes(dir / "w.SWP"), Golden("garmin_export.SWP"));
}

TEST(GarminExport, FailedWriteSaysSoAndKeepsTheOldFile) {
    TempDir dir;
    WriteBytes(dir / "keep.SWP", "old\r\n");
    waypoints::WaypointStore store = SampleStore();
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
    EXPECT_EQ(ReadBytes(dir / "keep.SWP").substr(0, 5), "old\r\n");
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"keep.SWP"});

    Messages noFolder;
    EXPECT_FALSE(waypoints::ExportSwp(dir / "keep.SWP" / "x.SWP", store, ExistingFile::Append,
                                      kClock, noFolder.Sink()));
    EXPECT_EQ(noFolder.texts, std::vector<std::string>{"Not a directory"});
}

TEST(GarminExport, PositionOffTheGlobeIsRefusedByNameAndNothingIsWritten) {
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 91.0f}) {
        TempDir dir;
        waypoints::WaypointStore store = SampleStore();
        store.Append(MakeWaypoint("Lost one", {bad, 4.0f}));
        Messages messages;
        EXPECT_FALSE(waypoints::ExportSwp(dir / "bad.SWP", store, ExistingFile::Overwrite, kClock,
                                          messages.Sink()));
        EXPECT_EQ(messages.texts,
                  std::vector<std::string>{"The position of Lost one is no latitude and "
                                           "longitude on the globe; nothing was exported"});
        EXPECT_TRUE(FileNames(dir.Path()).empty());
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
    EXPECT_FALSE(waypoints::ExportRwp(dir / "e.RWP", 0, routes, ExistingFile::Overwrite, kClock,
                                      messages.Sink()));
    EXPECT_EQ(messages.texts,
              (std::vector<std::string>{"No waypoints loaded", "No routes loaded"}));
    EXPECT_TRUE(FileNames(dir.Path()).empty());
}

TEST(GarminExport, RouteNumberOutsideTheRangeWritesNothing) {
    TempDir dir;
    for (int id : {-1, 100}) {
        waypoints::RouteStore routes = SampleRoute();
        Messages messages;
        EXPECT_FALSE(waypoints::ExportRwp(dir / "r.RWP", id, routes, ExistingFile::Overwrite,
                                          kClock, messages.Sink()));
        EXPECT_EQ(messages.texts, std::vector<std::string>{"Routenr must be from 0 - 99"});
        EXPECT_EQ(routes.RouteList(), SampleRecords());
    }
    EXPECT_TRUE(FileNames(dir.Path()).empty());
}

TEST(GarminImport, WaypointsReplaceTheStoreAndABlankLineIsAWaypointAtZero) {
    TempDir dir;
    WriteBytes(dir / "in.SWP", Golden("garmin_export.SWP") + "\r\n");
    waypoints::WaypointStore store = SampleStore();
    store.WaypointsUnsaved = false;
    ASSERT_TRUE(waypoints::ImportSwp(dir / "in.SWP", store, {}));
    EXPECT_TRUE(store.WaypointsUnsaved);
    ASSERT_EQ(store.WaypointCount(), 4u);
    EXPECT_EQ(Names(store.Waypoints()),
              (std::vector<std::string>{"BUOY 3", "IJMUID", "MARK-1", ""}));
    EXPECT_FLOAT_EQ(store.At(0).Lat, -5.5f);
    EXPECT_FLOAT_EQ(store.At(0).Lon, 4.25f);
    EXPECT_FLOAT_EQ(store.At(2).Lat, 53.0f);
    EXPECT_EQ(store.At(3).Pos(), (nav::Position{0.0f, 0.0f}));
}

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
    const std::vector<WaypointRecord> followed = routes.ActiveRoute();
    ASSERT_TRUE(waypoints::ImportRwp(dir / "routes.RWP", 12, routes, {}));
    EXPECT_EQ(Names(routes.RouteList()), (std::vector<std::string>{"WP2", "WP4"}));
    // The import fills the route list; the route being followed stays until activated anew.
    EXPECT_EQ(routes.ActiveRoute(), followed);
    EXPECT_FLOAT_EQ(routes.RouteList()[0].Lat, 53.0f);
    EXPECT_FLOAT_EQ(routes.RouteList()[0].Lon, -5.0f);
    EXPECT_TRUE(routes.RouteUnsaved);

    ASSERT_TRUE(waypoints::ImportRwp(dir / "routes.RWP", 3, routes, {}));
    EXPECT_EQ(Names(routes.RouteList()), (std::vector<std::string>{"WP1", "WP3"}));

    // Neither the header nor the blank line adds a leg to 0°N 0°E.
    waypoints::RouteStore none = SampleRoute();
    ASSERT_TRUE(waypoints::ImportRwp(dir / "routes.RWP", 0, none, {}));
    EXPECT_EQ(none.RouteCount(), 0u);
    EXPECT_FALSE(none.RouteUnsaved);
    ASSERT_TRUE(waypoints::ImportRwp(dir / "routes.RWP", 1, none, {}));
    EXPECT_EQ(none.RouteCount(), 0u);
}

TEST(GarminImport, TrackReplacesTheTraceWithPositionsOnly) {
    TempDir dir;
    WriteBytes(dir / "t.TWP", "052 22.500 N 004 54.000 E\r\n001 30.000 S 002 15.000 W");
    std::vector<WaypointRecord> trace = SampleRecords();
    ASSERT_TRUE(waypoints::ImportTwp(dir / "t.TWP", trace, {}));
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0].TrimmedName(), "");
    EXPECT_EQ(trace[0].Flag, ' ');
    EXPECT_FLOAT_EQ(trace[0].Lat, 52.375f);
    EXPECT_FLOAT_EQ(trace[1].Lat, -1.5f);
    EXPECT_FLOAT_EQ(trace[1].Lon, -2.25f);
}

TEST(GarminImport, EntriesBeyondTheStoresCapacitySayHowManyWereNotLoaded) {
    TempDir dir;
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
    EXPECT_FALSE(waypoints::ImportSwp(dir / "big.SWP", store, messages.Sink()));
    EXPECT_EQ(store.WaypointCount(), waypoints::kMaxWaypoints);
    EXPECT_EQ(messages.texts,
              std::vector<std::string>{"Only 32767 waypoints can be kept; 3 were not loaded"});

    std::string routeBytes;
    for (std::size_t i = 0; i < waypoints::kMaxRouteEntries + 2; ++i) {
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

TEST(GarminExchange, WaypointFileNameTakesTheWpExtension) {
    EXPECT_EQ(waypoints::WaypointFileNameFor("/data/trip.SWP"), "/data/trip.WP");
    EXPECT_EQ(waypoints::WaypointFileNameFor("routes.rwp"), "routes.WP");
    EXPECT_EQ(waypoints::WaypointFileNameFor("track"), "track.WP");
    EXPECT_EQ(waypoints::WaypointFileNameFor("dir.v2/track.TWP"), "dir.v2/track.WP");
}

}  // namespace
