/*
 * Checks how the waypoint list loads, keeps and writes its records by running it against real
 * files, some of them golden files from the test data and others written into a directory that is
 * removed with the test. The store reports through a message sink, and the tests collect those
 * texts to compare them word for word. LoadFile returns false when it took nothing and also when
 * it took only a part, so the tests look at the names held and the messages as well as the result.
 * The unsaved flag is set by hand before a call wherever the test must see whether the call clears
 * it.
 */
#include "waypoints/waypoint_store.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "waypoints/record_file.h"

namespace {

using waypoints::MakeWaypoint;
using waypoints::WaypointRecord;
using waypoints::WaypointStore;

// The build must define VOYAGO_TEST_DATA as the root of the test data; no test here writes below
// it.
const std::filesystem::path kData = std::filesystem::path(VOYAGO_TEST_DATA) / "waypoints";

// The sink captures this object by its address, so the object must stay in place and outlive any
// call that uses the sink. Each text is copied into a string, since the view handed in need not
// last beyond the call.
struct Messages {
    std::vector<std::string> texts;
    nav::MessageSink Sink() {
        return [this](std::string_view text) { texts.emplace_back(text); };
    }
};

// Gives the names in store order without their padding, so one comparison checks the count, the
// order and the content of the list.
std::vector<std::string> Names(const WaypointStore& store) {
    std::vector<std::string> names;
    for (const WaypointRecord& record : store.Waypoints()) {
        names.push_back(record.TrimmedName());
    }
    return names;
}

TEST(WaypointStore, LoadTakesOnlyValidRecordsAndSaveWritesThemAllAsValid) {
    TempDir dir;
    WaypointStore store;
    Messages messages;
    // Starts as true so that the check after the load shows the load clearing it.
    store.WaypointsUnsaved = true;
    ASSERT_TRUE(store.LoadFile(kData / "mixed_flags.WP", messages.Sink()));
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_FALSE(store.WaypointsUnsaved);
    EXPECT_EQ(Names(store),
              (std::vector<std::string>{"Harbour entrance", "Kr\u00E6mmer \u20AC buoy",
                                        "Exactly twenty-five chars"}));
    EXPECT_FLOAT_EQ(store.At(1).Lat, -33.9f);

    // A waypoint added in the program has no flag until it is saved.
    ASSERT_TRUE(store.Append(MakeWaypoint("Added", {1.0f, 2.0f})));
    // The file gave three waypoints at 0 to 2, so the added one stands at 3.
    EXPECT_NE(store.At(3).Flag, 'A');
    store.WaypointsUnsaved = true;
    ASSERT_TRUE(store.SaveFile(dir / "out.WP", messages.Sink()));
    EXPECT_FALSE(store.WaypointsUnsaved);
    EXPECT_EQ(store.At(3).Flag, 'A');
    // The golden file holds the three loaded records as a save writes them. The fourth is encoded
    // only now, after the save has set its flag to 'A'; encoded earlier it would carry the old
    // flag and the bytes would differ.
    std::string expected = ReadBytes(kData / "mixed_flags_saved.WP");
    waypoints::RecordBytes added = waypoints::EncodeRecord(store.At(3));
    expected.append(added.begin(), added.end());
    EXPECT_EQ(ReadBytes(dir / "out.WP"), expected);
}

// Appending looks for no duplicates: one waypoint and two times three from the file make seven, in
// the order they came.
TEST(WaypointStore, AppendingTheSameFileTwiceDoublesEveryWaypoint) {
    WaypointStore store;
    ASSERT_TRUE(store.Append(MakeWaypoint("Kept", {})));
    ASSERT_TRUE(store.AppendFile(kData / "mixed_flags.WP", {}));
    ASSERT_TRUE(store.AppendFile(kData / "mixed_flags.WP", {}));
    EXPECT_EQ(Names(store),
              (std::vector<std::string>{"Kept", "Harbour entrance", "Kr\u00E6mmer \u20AC buoy",
                                        "Exactly twenty-five chars", "Harbour entrance",
                                        "Kr\u00E6mmer \u20AC buoy", "Exactly twenty-five chars"}));
}

TEST(WaypointStore, MissingFileReportsTheSystemTextAndKeepsTheStore) {
    TempDir dir;
    WaypointStore store;
    ASSERT_TRUE(store.Append(MakeWaypoint("Unsaved", {})));
    store.WaypointsUnsaved = true;
    Messages messages;
    // The path must not exist, so the open itself fails. The message is then the full path and the
    // system's text, and both the list and its unsaved flag stay as they were.
    EXPECT_FALSE(store.LoadFile(dir / "missing.WP", messages.Sink()));
    EXPECT_EQ(messages.texts, std::vector<std::string>{(dir / "missing.WP").string() +
                                                       ": No such file or directory"});
    EXPECT_EQ(Names(store), std::vector<std::string>{"Unsaved"});
    EXPECT_TRUE(store.WaypointsUnsaved);
}

TEST(WaypointStore, TruncatedFileLoadsItsWholeRecordsAndReportsTheRest) {
    TempDir dir;
    // A record takes 34 bytes, so 3 * 34 + 5 = 107 bytes are three whole records and 5 bytes of a
    // fourth. Only two names come out because one of the three is not flagged as valid.
    WriteBytes(dir / "cut.WP", ReadBytes(kData / "mixed_flags.WP").substr(0, 3 * 34 + 5));
    WaypointStore store;
    Messages messages;
    // False here does not mean that nothing was loaded: the whole records are in the store, and
    // the result tells of the lost rest.
    EXPECT_FALSE(store.LoadFile(dir / "cut.WP", messages.Sink()));
    EXPECT_EQ(Names(store),
              (std::vector<std::string>{"Harbour entrance", "Kr\u00E6mmer \u20AC buoy"}));
    EXPECT_EQ(messages.texts,
              std::vector<std::string>{
                  "The last 5 bytes of cut.WP do not make a whole record; they were not loaded"});
}

TEST(WaypointStore, SavingAnEmptyStoreSaysNoWaypointsAndWritesNothing) {
    TempDir dir;
    WaypointStore store;
    store.WaypointsUnsaved = true;
    Messages messages;
    EXPECT_FALSE(store.SaveFile(dir / "x.WP", messages.Sink()));
    EXPECT_EQ(messages.texts, std::vector<std::string>{"No waypoints"});
    // The check for an empty list has to come before the file is opened, or an empty file would be
    // left behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.WP"));
}

TEST(WaypointStore, FailedSaveKeepsTheUnsavedFlag) {
    TempDir dir;
    WaypointStore store;
    ASSERT_TRUE(store.Append(MakeWaypoint("A", {})));
    store.WaypointsUnsaved = true;
    Messages messages;
    // The folder "no" is never made, so the file cannot be created. The flag must survive this,
    // since the waypoints are still nowhere on disk.
    EXPECT_FALSE(store.SaveFile(dir / "no" / "x.WP", messages.Sink()));
    EXPECT_EQ(messages.texts, std::vector<std::string>{(dir / "no" / "x.WP").string() +
                                                       ": No such file or directory"});
    EXPECT_TRUE(store.WaypointsUnsaved);
}

TEST(WaypointStore, EditAndDeleteWorkByStoreIndex) {
    WaypointStore store;
    for (const char* name : {"One", "Two", "Three"}) {
        ASSERT_TRUE(store.Append(MakeWaypoint(name, {})));
    }
    WaypointRecord edited = MakeWaypoint("Deux", {5.0f, 6.0f});
    // A flag that comes with an edited record must not reach the store; only the other fields are
    // taken over.
    edited.Flag = 'Z';
    store.Replace(1, edited);
    EXPECT_EQ(store.At(1).TrimmedName(), "Deux");
    EXPECT_EQ(store.At(1).Pos(), (nav::Position{5.0f, 6.0f}));
    EXPECT_NE(store.At(1).Flag, 'Z');
    // Removing index 0 moves the later waypoints down by one, so an index held from before a
    // removal names another waypoint afterwards.
    store.Remove(0);
    EXPECT_EQ(Names(store), (std::vector<std::string>{"Deux", "Three"}));
}

TEST(WaypointStore, HoldsNoMoreThanTheListsCanShow) {
    TempDir dir;
    // Three more than the limit of 32767, so 32770 records are written and the message has to
    // count 3.
    std::vector<WaypointRecord> records(waypoints::kMaxWaypoints + 3,
                                        MakeWaypoint("Many", {1.0f, 1.0f}));
    // Without the valid flag the load would skip these records and the limit would never be
    // reached.
    for (WaypointRecord& record : records) {
        record.Flag = 'A';
    }
    // WriteRecordFile gives a value that tests as false when it succeeds, hence the inverted
    // assertion.
    ASSERT_FALSE(waypoints::WriteRecordFile(dir / "many.WP", records));
    WaypointStore store;
    Messages messages;
    EXPECT_FALSE(store.LoadFile(dir / "many.WP", messages.Sink()));
    EXPECT_EQ(store.WaypointCount(), waypoints::kMaxWaypoints);
    EXPECT_EQ(messages.texts,
              std::vector<std::string>{"Only 32767 waypoints can be kept; 3 were not loaded"});
    EXPECT_TRUE(store.Full());
    EXPECT_FALSE(store.Append(MakeWaypoint("One more", {})));
}

// A file that opens but holds no record flagged "A" (only deleted ones, or nothing at all) is a
// valid empty list: loading it empties the store. A file that cannot be opened keeps it.
TEST(WaypointStore, AFileWithoutValidRecordsSaysSoAndKeepsTheStore) {
    TempDir dir;
    WaypointRecord deleted = MakeWaypoint("Gone", {52.0f, 4.0f});
    // Any flag but 'A' keeps a record from being loaded; the blank stands for a deleted one.
    deleted.Flag = ' ';
    const std::filesystem::path noValid = dir.Path() / "deleted.WP";
    const std::filesystem::path empty = dir.Path() / "empty.WP";
    ASSERT_FALSE(
        waypoints::WriteRecordFile(noValid, std::vector<WaypointRecord>{deleted, deleted}));
    ASSERT_FALSE(waypoints::WriteRecordFile(empty, std::vector<WaypointRecord>{}));
    // Covers a file with two deleted records and one with no bytes, each by loading and by
    // appending. All four cases return false, name the file without its folder, and leave the
    // waypoint and the unsaved flag alone. The store is made anew for each case so that none sees
    // the result of another.
    for (const auto& path : {noValid, empty}) {
        for (bool replace : {true, false}) {
            WaypointStore store;
            store.Append(MakeWaypoint("Kept", {1.0f, 2.0f}));
            store.WaypointsUnsaved = true;
            Messages messages;
            EXPECT_FALSE(replace ? store.LoadFile(path, messages.Sink())
                                 : store.AppendFile(path, messages.Sink()))
                << path;
            EXPECT_EQ(messages.texts,
                      std::vector<std::string>{path.filename().string() + " holds no waypoints"});
            EXPECT_EQ(Names(store), std::vector<std::string>{"Kept"}) << path;
            EXPECT_TRUE(store.WaypointsUnsaved) << path;
        }
    }
    WaypointStore store;
    store.Append(MakeWaypoint("Kept", {1.0f, 2.0f}));
    Messages messages;
    EXPECT_FALSE(store.LoadFile(dir.Path() / "missing.WP", messages.Sink()));
    EXPECT_EQ(Names(store), std::vector<std::string>{"Kept"});
}

TEST(WaypointStore, EveryChangeOfTheWaypointsIsTold) {
    WaypointStore store;
    int told = 0;
    // Counts calls, not changed records: the four calls below give one notification each. The
    // counter is declared before the subscription and so outlives it.
    nav::ChangeSubscription followed = store.Changes().Subscribe([&] { ++told; });
    store.Append(MakeWaypoint("A", {1.0f, 2.0f}));
    store.Replace(0, MakeWaypoint("B", {1.0f, 2.0f}));
    store.Remove(0);
    store.Clear();
    EXPECT_EQ(told, 4);
    store.WaypointsUnsaved = true;
    store.SetMark({1.0f, 1.0f});
    EXPECT_EQ(told, 4);  // flags and the mark are no change of the list
}

TEST(WaypointStore, RecordsWithoutAPossiblePositionAreSkippedAndCounted) {
    TempDir dir;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The limits themselves are allowed, so 90 S 180 E stays. The value 1.7e38 is finite and NaN
    // fails every comparison with a limit, so neither a test for infinity nor a plain "greater
    // than the limit" test would catch them all. Of seven records five are skipped and two kept.
    std::vector<WaypointRecord> records;
    for (const nav::Position& p : std::vector<nav::Position>{{52.0f, 4.0f},
                                                             {1.7e38f, 4.0f},
                                                             {52.0f, inf},
                                                             {nan, 0.0f},
                                                             {-90.0f, 180.0f},
                                                             {90.5f, 0.0f},
                                                             {0.0f, -180.5f}}) {
        WaypointRecord record = MakeWaypoint("P", p);
        // Flagged as valid so that the position is the only reason to skip a record.
        record.Flag = waypoints::kValidFlag;
        records.push_back(record);
    }
    const std::filesystem::path path = dir.Path() / "random.WP";
    ASSERT_FALSE(waypoints::WriteRecordFile(path, records));
    WaypointStore store;
    Messages messages;
    EXPECT_FALSE(store.LoadFile(path, messages.Sink()));
    EXPECT_EQ(store.WaypointCount(), 2u);  // 52 N 4 E and the corner at 90 S 180 E
    EXPECT_EQ(messages.texts,
              std::vector<std::string>{
                  "5 waypoints of random.WP have no possible position; they were not loaded"});
}

}  // namespace
