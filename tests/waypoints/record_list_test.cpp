/*
 * Checks how a file of waypoint records gets into a list of limited size: the wording of the
 * message for what did not fit, the loading itself, and the reading beneath it that passes records
 * to a callback one by one. The tests write their record files with WriteRecordFile and read them
 * back, so both directions have to agree on the format.
 */
#include "waypoints/record_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "waypoints/record_file.h"

namespace {

TEST(NotLoadedText, CountsInTheSingularAndThePlural) {
    struct Case {
        std::size_t notLoaded;
        std::string text;
    };
    // 1 and 2 lie on either side of the change from "was" to "were". 32768 is one more than a
    // signed 16-bit number can hold.
    const std::vector<Case> cases{
        {1, "Only 32767 waypoints can be kept; 1 was not loaded"},
        {2, "Only 32767 waypoints can be kept; 2 were not loaded"},
        {32768, "Only 32767 waypoints can be kept; 32768 were not loaded"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(waypoints::NotLoadedText(32767, "waypoints", c.notLoaded), c.text);
    }
}

// Only what the list can keep is stored while the file is read; the rest is counted, and the
// records that are no entry (another flag, no possible position) are neither.
TEST(LoadRecordList, StoresUpToTheCapacityAndCountsTheRest) {
    TempDir dir;
    std::vector<waypoints::WaypointRecord> records;
    for (int i = 0; i < 10; ++i) {
        records.push_back(waypoints::MakeWaypoint("WP" + std::to_string(i), {50.0f + i, 4.0f}));
        // Set here for each record, so that the two changed below are the sole ones the loader has
        // a reason to pass over.
        records.back().Flag = 'A';
    }
    records[1].Flag = 'x';
    records[4].Lat = NAN;
    // The result is an error, which tests as false when the writing went well.
    ASSERT_FALSE(waypoints::WriteRecordFile(dir / "ten.WP", records));
    // A capacity of 3 is enough to overflow with ten records; the word "waypoints" goes into the
    // messages.
    const waypoints::RecordListKind kind{3, "waypoints", "", "No waypoints"};
    struct Case {
        bool replace;
        std::size_t before;  // entries in the list before loading
        std::vector<std::string> names;
        std::string notLoaded;
    };
    // Without WP1 and WP4 eight records can be loaded. Replacing two entries leaves room for 3, so
    // 5 are left over; adding to two leaves room for 1, so 7 are; a full list takes none and all 8
    // are counted.
    const std::vector<Case> cases{
        {true, 2, {"WP0", "WP2", "WP3"}, "Only 3 waypoints can be kept; 5 were not loaded"},
        {false, 2, {"OLD0", "OLD1", "WP0"}, "Only 3 waypoints can be kept; 7 were not loaded"},
        {false, 3, {"OLD0", "OLD1", "OLD2"}, "Only 3 waypoints can be kept; 8 were not loaded"},
    };
    for (const Case& c : cases) {
        std::vector<waypoints::WaypointRecord> list;
        for (std::size_t i = 0; i < c.before; ++i) {
            list.push_back(waypoints::MakeWaypoint("OLD" + std::to_string(i), {1.0f, 1.0f}));
        }
        // Starts as true, so that the false expected below is the loader's doing, even where the
        // full list took nothing.
        bool unsaved = true;
        std::vector<std::string> messages;
        EXPECT_FALSE(
            waypoints::LoadRecordList(dir / "ten.WP", kind, c.replace, list, unsaved,
                                      [&](std::string_view m) { messages.emplace_back(m); }));
        std::vector<std::string> names;
        for (const auto& record : list) {
            const std::string name(record.Name.begin(), record.Name.end());
            // Name is padded with blanks, so it is cut at the first one; the names used here have
            // none inside.
            names.push_back(name.substr(0, name.find(' ')));
        }
        EXPECT_EQ(names, c.names) << c.before;
        // The position message comes before the one on capacity. WP1 with its other flag is passed
        // over without a word.
        EXPECT_EQ(messages, (std::vector<std::string>{
                                "1 waypoints of ten.WP have no possible position; they were not "
                                "loaded",
                                c.notLoaded}))
            << c.before;
        EXPECT_FALSE(unsaved) << c.before;
    }
}

// Every whole record is handed over as it is read, in file order, and none is kept.
TEST(ReadRecords, HandsEachRecordOverAsItIsRead) {
    TempDir dir;
    std::vector<waypoints::WaypointRecord> records;
    for (int i = 0; i < 2500; ++i) {
        // The remainder keeps the latitude between 0 and 79 degrees however many records are made.
        records.push_back(
            waypoints::MakeWaypoint("WP" + std::to_string(i), {1.0f * (i % 80), 4.0f}));
    }
    ASSERT_FALSE(waypoints::WriteRecordFile(dir / "many.TRC", records));
    std::vector<waypoints::WaypointRecord> taken;
    // The callback gets a reference and copies the record; comparing the two vectors then checks
    // content, number and order together.
    const waypoints::RecordFileRead read = waypoints::ReadRecords(
        dir / "many.TRC", [&](const waypoints::WaypointRecord& r) { taken.push_back(r); });
    EXPECT_FALSE(read.Error);
    EXPECT_EQ(read.Records, records.size());
    EXPECT_EQ(taken, records);
}

}  // namespace
