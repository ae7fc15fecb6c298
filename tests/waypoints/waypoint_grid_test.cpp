#include "waypoints/waypoint_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "nav/number_text.h"

namespace {

using namespace waypoints;

std::vector<WaypointRecord> Store(const std::vector<std::pair<std::string, nav::Position>>& list) {
    std::vector<WaypointRecord> store;
    for (const auto& [name, position] : list) {
        store.push_back(MakeWaypoint(name, position));
    }
    return store;
}

std::vector<std::string> FirstColumn(const GridRows& rows) {
    std::vector<std::string> names;
    for (const GridRow& row : rows) {
        std::string name = row[0];
        name.erase(name.find_last_not_of(' ') + 1);
        names.push_back(name);
    }
    return names;
}

GridInputs At(nav::Position current, float speed = 0.0f) {
    GridInputs inputs;
    inputs.Current = current;
    inputs.Speed = speed;
    return inputs;
}

TEST(WaypointGrid, EachWaypointGoesAboveTheFirstCellThatReadsMoreThanItsDistance) {
    // South and North are exactly 60 away, "Just over" 60.04 and "Just under" 59.96: all four
    // cells read 60.0. The scan compares a cell with the unrounded distance, so "Just under"
    // goes above South's 60.0 and "Just over" below North's; South and North, at the very same
    // distance, keep their store order.
    auto store = Store({{"Far", {52.0f, 0.0f}},
                        {"South", {49.0f, 0.0f}},
                        {"North", {51.0f, 0.0f}},
                        {"Here", {50.0f, 0.0f}},
                        {"Just over", {50.0f + 60.04f / 60.0f, 0.0f}},
                        {"Just under", {50.0f - 59.96f / 60.0f, 0.0f}}});
    GridRows rows = WaypointGridRows(store, At({50.0f, 0.0f}));
    EXPECT_EQ(FirstColumn(rows),
              (std::vector<std::string>{"", "Current position", "Here", "Just under", "South",
                                        "North", "Just over", "Far"}));
    for (std::size_t i = 3; i < 7; ++i) {
        EXPECT_EQ(rows[i][kDistanceColumn], "60.0") << i;
    }
}

TEST(WaypointGrid, ADistanceThatIsNoNumberStopsEveryLaterScan) {
    // A position read from a damaged file as NaN gives a distance cell that is no number: every
    // later waypoint, numeric or not, goes above it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto store = Store({{"Lost one", {nan, 0.0f}},
                        {"Far", {52.0f, 0.0f}},
                        {"Lost two", {nan, 0.0f}},
                        {"Near", {50.5f, 0.0f}}});
    GridRows rows = WaypointGridRows(store, At({50.0f, 0.0f}));
    EXPECT_EQ(FirstColumn(rows), (std::vector<std::string>{"", "Current position", "Near", "Far",
                                                           "Lost two", "Lost one"}));
    EXPECT_FALSE(nav::IsNumeric(rows[5][kDistanceColumn]));
}

TEST(WaypointGrid, RowTexts) {
    auto store = Store({{"Dover", {51.0f, 3.0f}}});
    GridInputs inputs = At({52.0f, 4.0f}, 5.0f);
    inputs.Variation = -3.0f;  // west: the magnetic bearing is larger
    GridRows rows = WaypointGridRows(store, inputs);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], GridHeader("Nm"));
    EXPECT_EQ(rows[1],
              (GridRow{"Current position", "52\u00B0 0.00' N", "4\u00B0 0.00' E", "", "", "", ""}));
    // 70.7 miles at 211.9 degrees; 70.66 miles at 5 knots take 14 h 8 min.
    EXPECT_EQ(rows[2], (GridRow{"Dover" + std::string(20, ' '), "51\u00B0 0.00' N",
                                "3\u00B0 0.00' E", "214.9\u00B0", "211.9\u00B0", "70.7", "14:08"}));
}

TEST(WaypointGrid, ShownUnitAndNoTimeWithoutSpeed) {
    auto store = Store({{"North", {51.0f, 0.0f}}});
    GridInputs inputs = At({50.0f, 0.0f});
    inputs.DistanceFactor = 1.852f;
    inputs.DistanceUnit = "Km";
    GridRows rows = WaypointGridRows(store, inputs);
    EXPECT_EQ(rows[0][kDistanceColumn], "Km");
    EXPECT_EQ(rows[2][kDistanceColumn], "111.1");
    EXPECT_EQ(rows[2][6], "");
}

TEST(WaypointGrid, NoWaypointsGiveTheHeaderAndAnEmptyRow) {
    GridRows rows = WaypointGridRows({}, At({50.0f, 0.0f}));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], GridRow{});
}

TEST(WaypointGrid, ImpossibleLatitudesAreReportedOnceAndGoLast) {
    auto store =
        Store({{"Pole", {90.0f, 0.0f}}, {"Near", {50.5f, 0.0f}}, {"Pole again", {90.0f, 10.0f}}});
    std::vector<std::string> messages;
    GridRows rows = WaypointGridRows(store, At({50.0f, 0.0f}),
                                     [&](std::string_view m) { messages.emplace_back(m); });
    EXPECT_EQ(messages, std::vector<std::string>{"Wrong value in latitude detected"});
    EXPECT_EQ(FirstColumn(rows)[2], "Near");
    EXPECT_EQ(rows.size(), 5u);
}

}  // namespace

namespace {

// The grid's placement done as the rows are filled: each waypoint in turn is inserted above the
// first row whose cell is no number or reads more than its distance.
std::vector<std::size_t> ScanOrder(const std::vector<double>& shown,
                                   const std::vector<double>& cells) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        auto at = order.begin();
        while (at != order.end() && !std::isnan(cells[*at]) && !(cells[*at] > shown[i])) {
            ++at;
        }
        order.insert(at, i);
    }
    return order;
}

TEST(WaypointGrid, PlacementOrderIsTheScansOrder) {
    std::mt19937 random(20261220);
    std::uniform_int_distribution<int> tenths(0, 40);
    std::uniform_int_distribution<int> offset(-5, 5);  // hundredths, within half a tenth
    std::uniform_int_distribution<int> kind(0, 19);
    for (int round = 0; round < 200; ++round) {
        std::vector<double> shown;
        std::vector<double> cells;
        for (int i = 0; i < 60; ++i) {
            const int k = kind(random);
            if (k == 0) {
                shown.push_back(std::numeric_limits<double>::quiet_NaN());
                cells.push_back(std::numeric_limits<double>::quiet_NaN());
                continue;
            }
            const double distance = tenths(random) / 10.0 + (k < 5 ? 0.0 : offset(random) / 100.0);
            const std::string cell = nav::FormatPattern(distance, "#0.0");
            shown.push_back(distance);
            cells.push_back(nav::ValueOf(cell));
        }
        ASSERT_EQ(GridPlacementOrder(shown, cells), ScanOrder(shown, cells)) << "round " << round;
    }
}

}  // namespace
