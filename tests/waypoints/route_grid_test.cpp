/*
 * Builds small routes, passes them with a speed and a variation to RouteGridRows and compares the
 * finished text rows. Each entry's row describes the leg that leads to it, and a last row gives
 * the totals. The shared route runs one degree north, stays put and returns, so each leg is 60 or
 * 0 miles and the expected cells can be worked out by hand.
 */
#include "waypoints/route_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace waypoints;

const std::string kPad(24, ' ');  // the names below are one character long

// Entries are named A, B, C and so on in route order, which ties each expected row to its entry.
std::vector<WaypointRecord> Route(const std::vector<nav::Position>& entries) {
    std::vector<WaypointRecord> route;
    char name = 'A';
    for (nav::Position p : entries) {
        route.push_back(MakeWaypoint(std::string(1, name++), p));
    }
    return route;
}

GridInputs Inputs(float speed) {
    GridInputs inputs;
    inputs.Speed = speed;
    inputs.Variation = -3.0f;
    return inputs;
}

// There and back with the turning point entered twice.
const std::vector<nav::Position> kThereAndBack{
    {50.0f, 0.0f}, {51.0f, 0.0f}, {51.0f, 0.0f}, {50.0f, 0.0f}};

TEST(RouteGrid, LegRowsAndTotalWithoutSpeed) {
    GridRows rows = RouteGridRows(Route(kThereAndBack), Inputs(0.0f));
    const std::string lat50 = "50\u00B0 0.00' N";
    const std::string lat51 = "51\u00B0 0.00' N";
    const std::string lon0 = "0\u00B0 0.00' E";
    // Magnetic is true minus variation: 0 - (-3) = 3 and 180 + 3 = 183. Rows without a leg, the
    // first and the repeated point, show 0.0 in both columns with no variation applied. Without
    // speed the leg times are empty, yet the total reads 0:00.
    const GridRows expected{
        GridHeader("Nm"),
        {"A" + kPad, lat50, lon0, "0.0\u00B0", "0.0\u00B0", "0.0", ""},
        {"B" + kPad, lat51, lon0, "3.0\u00B0", "0.0\u00B0", "60.0", ""},
        {"C" + kPad, lat51, lon0, "0.0\u00B0", "0.0\u00B0", "0.0", ""},
        {"D" + kPad, lat50, lon0, "183.0\u00B0", "180.0\u00B0", "60.0", ""},
        {"Total distance", "", "", "", "", "120.0", "0:00"},
    };
    EXPECT_EQ(rows, expected);
}

TEST(RouteGrid, TimesAtSpeed) {
    GridRows rows = RouteGridRows(Route(kThereAndBack), Inputs(6.0f));
    std::vector<std::string> times;
    for (const GridRow& row : rows) {
        times.push_back(row[6]);
    }
    // 60 miles at 6 knots take 10 hours. With a speed set, rows without a leg read 0:00 instead of
    // staying empty.
    EXPECT_EQ(times, (std::vector<std::string>{"Time", "0:00", "10:00", "0:00", "10:00", "20:00"}));
}

TEST(RouteGrid, AtMostOneEntryFillsNothing) {
    for (std::size_t count : {0u, 1u}) {
        std::vector<nav::Position> entries(count, nav::Position{50.0f, 0.0f});
        GridRows rows = RouteGridRows(Route(entries), Inputs(5.0f));
        // The header, one row per entry and the total row are still there, but all below the
        // header are blank.
        ASSERT_EQ(rows.size(), count + 2);
        EXPECT_EQ(rows[0], GridHeader("Nm"));
        for (std::size_t i = 1; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i], GridRow{});
        }
    }
}

}  // namespace
