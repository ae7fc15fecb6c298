/*
 * Checks the two routes a RouteStore holds, the list being edited and the active route that is
 * followed, and how they part: Activate copies the first to the second, and later edits leave the
 * copy alone. Loading and saving work on the edited list and lower RouteUnsaved when they have
 * done their work, while a failed load leaves both as they were. Listeners are told about the
 * active route. The length of a route is tested at the end, apart from the store.
 */
#include "waypoints/route_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_dir.h"
#include "waypoints/record_file.h"

namespace {

using waypoints::MakeWaypoint;
using waypoints::RouteStore;
using waypoints::WaypointRecord;

const std::filesystem::path kData = std::filesystem::path(VOYAGO_TEST_DATA) / "waypoints";

// The sink points back to this object, so the object must outlive each sink taken from it.
struct Messages {
    std::vector<std::string> texts;
    nav::MessageSink Sink() {
        return [this](std::string_view text) { texts.emplace_back(text); };
    }
};

TEST(RouteStore, LoadTakesValidRecordsAndSaveRewritesThem) {
    TempDir dir;
    RouteStore routes;
    // Raised before the load and again before the save, so that each is shown to lower the flag by
    // itself.
    routes.RouteUnsaved = true;
    ASSERT_TRUE(routes.LoadFile(kData / "mixed_flags.WP", {}));
    EXPECT_EQ(routes.RouteCount(), 3u);
    EXPECT_FALSE(routes.RouteUnsaved);
    routes.RouteUnsaved = true;
    ASSERT_TRUE(routes.SaveFile(dir / "r.RT", {}));
    EXPECT_FALSE(routes.RouteUnsaved);
    // The saved file is compared with one of its own and not with the input, since the input also
    // holds records that the load does not take.
    EXPECT_EQ(ReadBytes(dir / "r.RT"), ReadBytes(kData / "mixed_flags_saved.WP"));
}

TEST(RouteStore, MissingFileSaysFileNotFoundAndKeepsTheRoute) {
    TempDir dir;
    RouteStore routes;
    ASSERT_TRUE(routes.AddEntry(MakeWaypoint("Kept", {})));
    routes.RouteUnsaved = true;
    Messages messages;
    EXPECT_FALSE(routes.LoadFile(dir / "none.RT", messages.Sink()));
    EXPECT_EQ(messages.texts, std::vector<std::string>{"File not found"});
    EXPECT_EQ(routes.RouteCount(), 1u);
    EXPECT_TRUE(routes.RouteUnsaved);
}

// Two faults in one file, to show that each gets its message, the broken end first and the
// capacity second. The result is false, yet the list is filled and the flag is lowered.
TEST(RouteStore, DamagedOrOverlongFileLoadsWhatFitsAndSaysWhatWasLeft) {
    TempDir dir;
    std::vector<WaypointRecord> records(waypoints::kMaxRouteEntries + 2,
                                        MakeWaypoint("Leg", {1.0f, 1.0f}));
    for (WaypointRecord& record : records) {
        record.Flag = 'A';
    }
    ASSERT_FALSE(waypoints::WriteRecordFile(dir / "long.RT", records));
    // Five bytes behind the last record, too few for another one.
    WriteBytes(dir / "long.RT", ReadBytes(dir / "long.RT") + "12345");
    RouteStore routes;
    routes.RouteUnsaved = true;
    Messages messages;
    EXPECT_FALSE(routes.LoadFile(dir / "long.RT", messages.Sink()));
    EXPECT_EQ(routes.RouteCount(), waypoints::kMaxRouteEntries);
    EXPECT_FALSE(routes.RouteUnsaved);
    EXPECT_EQ(messages.texts,
              (std::vector<std::string>{
                  "The last 5 bytes of long.RT do not make a whole record; they were not loaded",
                  "Only 32767 route entries can be kept; 2 were not loaded"}));
}

TEST(RouteStore, UnreadableFileSaysFileNotFoundToo) {
    TempDir dir;
    RouteStore routes;
    Messages messages;
    EXPECT_FALSE(routes.LoadFile(dir.Path(), messages.Sink()));  // opens, but reading fails
    EXPECT_EQ(messages.texts, std::vector<std::string>{"File not found"});
}

TEST(RouteStore, EmptyRouteCannotBeSavedOrActivated) {
    TempDir dir;
    RouteStore routes;
    // Declared before the subscription, so it is destroyed after it and outlives the callback that
    // writes to it.
    int told = 0;
    nav::ChangeSubscription followed = routes.ActiveRouteChanges().Subscribe([&] { ++told; });
    Messages messages;
    EXPECT_FALSE(routes.SaveFile(dir / "r.RT", messages.Sink()));
    EXPECT_FALSE(routes.Activate(messages.Sink()));
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"No route", "No route"}));
    EXPECT_EQ(told, 0);
    // The refused save must not leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "r.RT"));
}

TEST(RouteStore, ActivateCopiesAndClearEmptiesBoth) {
    RouteStore routes;
    // The map windows draw the active route: they hear of its changes only, once each.
    int told = 0;
    nav::ChangeSubscription followed = routes.ActiveRouteChanges().Subscribe([&] { ++told; });
    WaypointRecord entry = MakeWaypoint("Start", {52.0f, 4.0f});
    // The same entry goes in twice: a route may pass a point more than once, so duplicates are
    // kept.
    ASSERT_TRUE(routes.AddEntry(entry));
    ASSERT_TRUE(routes.AddEntry(entry));
    EXPECT_EQ(told, 0);
    ASSERT_TRUE(routes.Activate({}));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(routes.ActiveRoute(), routes.RouteList());
    // Changing the edited route afterwards leaves the active one alone.
    routes.RemoveEntry(0);
    routes.ClearRouteList();
    // Both entries are still active though the edited list is empty by now, and no listener was
    // told of the edits.
    EXPECT_EQ(routes.ActiveRouteCount(), 2u);
    EXPECT_EQ(told, 1);
    // Raised to show that Clear, unlike a load or a save, leaves the flag as it is.
    routes.RouteUnsaved = true;
    routes.Clear();
    EXPECT_EQ(routes.RouteCount(), 0u);
    EXPECT_EQ(routes.ActiveRouteCount(), 0u);
    EXPECT_TRUE(routes.RouteUnsaved);
    EXPECT_EQ(told, 2);
    routes.Clear();  // nothing active any more: nothing to tell
    EXPECT_EQ(told, 2);
}

// The length is in nautical miles; factor converts it to the unit that is written behind the
// number.
struct LengthCase {
    std::vector<nav::Position> entries;
    float factor;
    std::string unit;
    std::string text;
};

TEST(RouteLength, SumsTheLegs) {
    // One degree of latitude is 60 nautical miles. There and back with a leg of no length between
    // gives 60 + 0 + 60 = 120, and 60 * 1.852 = 111.12 is shown as 111.1. In the last case the
    // degree of longitude shrinks to about 37.4 at that latitude, and the root of 60² + 37.4² is
    // about 70.7. No entry or a single one makes no leg and gives 0.0.
    const std::vector<LengthCase> cases{
        {{}, 1.0f, "Nm", "0.0Nm"},
        {{{52.0f, 4.0f}}, 1.0f, "Nm", "0.0Nm"},
        {{{52.0f, 4.0f}, {52.0f, 4.0f}}, 1.0f, "Nm", "0.0Nm"},
        {{{50.0f, 0.0f}, {51.0f, 0.0f}}, 1.0f, "Nm", "60.0Nm"},
        {{{50.0f, 0.0f}, {51.0f, 0.0f}, {51.0f, 0.0f}, {50.0f, 0.0f}}, 1.0f, "Nm", "120.0Nm"},
        {{{50.0f, 0.0f}, {51.0f, 0.0f}}, 1.852f, "Km", "111.1Km"},
        {{{52.0f, 4.0f}, {51.0f, 3.0f}}, 1.0f, "Nm", "70.7Nm"},
    };
    for (const LengthCase& c : cases) {
        std::vector<WaypointRecord> route;
        for (nav::Position p : c.entries) {
            route.push_back(MakeWaypoint("E", p));
        }
        EXPECT_EQ(waypoints::RouteLengthText(waypoints::RouteLength(route), c.factor, c.unit),
                  c.text)
            << c.entries.size() << " entries";
    }
}

}  // namespace
