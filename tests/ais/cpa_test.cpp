/*
 * Checks the closest-approach geometry against answers worked out by hand. A table of encounters
 * covers range and CPA in nautical miles and TCPA in minutes; the other tests cover bearing,
 * reports of different times and CarriedForward alone. Near places a target in miles around a
 * point, which keeps the sums simple.
 */
#include "ais/cpa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using ais::Motion;

constexpr double kNm = 1.0 / 60.0;  // a nautical mile of latitude, in degrees

// A target `north` and `east` nautical miles from (lat, lon), east measured at that latitude.
Motion Near(double lat, double lon, double north, double east, double sog, double cog,
            double time = 0.0) {
    const double pi = 3.14159265358979323846;
    // Meridians draw together away from the equator, so miles east are divided by the cosine: at
    // 60 north, 1 nm east is 2 minutes of longitude.
    return {lat + north * kNm, lon + east * kNm / std::cos(lat * pi / 180.0), sog, cog, time};
}

// Worked example, "crossing astern": the target, 1 nm north and 2 nm east, moves 10 knots west and
// 10 knots south relative to the own vessel. After 0.15 h, 9 minutes, it is 0.5 nm east and 0.5 nm
// south, hence sqrt(0.5). A negative TCPA means the nearest point has passed. In "parallel" the
// distance stays the same, so TCPA is 0 and CPA equals the range.
TEST(ClosestApproach, Table) {
    struct Case {
        const char* name;
        Motion own;
        Motion target;
        double range, cpa, tcpa;
    };
    const Motion north10{0.0, 10.0, 10.0, 0.0, 0.0};
    const std::vector<Case> cases{
        {"head-on", north10, Near(0, 10, 2, 0, 10, 180), 2.0, 0.0, 6.0},
        {"crossing from starboard", north10, Near(0, 10, 1, 1, 10, 270), std::sqrt(2.0), 0.0, 6.0},
        {"crossing from port", north10, Near(0, 10, 1, -1, 10, 90), std::sqrt(2.0), 0.0, 6.0},
        {"crossing astern", north10, Near(0, 10, 1, 2, 10, 270), std::sqrt(5.0), std::sqrt(0.5),
         9.0},
        {"overtaking", north10, Near(0, 10, 1, 0, 5, 0), 1.0, 0.0, 12.0},
        {"parallel", north10, Near(0, 10, 0, 1, 10, 0), 1.0, 1.0, 0.0},
        {"diverging", north10, Near(0, 10, 1, 0.5, 15, 0), std::sqrt(1.25), 0.5, -12.0},
        {"stationary target", north10, Near(0, 10, 2, 0.3, 0, 0), std::sqrt(4.09), 0.3, 12.0},
        {"own vessel stopped",
         {0.0, 10.0, 0.0, 0.0, 0.0},
         Near(0, 10, 2, 0.3, 10, 180),
         std::sqrt(4.09),
         0.3,
         12.0},
        {"across the date line",
         {0.0, 179.99, 10.0, 90.0, 0.0},
         {0.0, -179.99, 10.0, 270.0, 0.0},
         1.2,
         0.0,
         3.6},
        {"across the date line westwards",
         {0.0, -179.99, 10.0, 270.0, 0.0},
         {0.0, 179.99, 10.0, 90.0, 0.0},
         1.2,
         0.0,
         3.6},
        {"at 60 north",
         {60.0, 5.0, 10.0, 0.0, 0.0},
         Near(60, 5, 0, 1, 10, 270),
         1.0,
         std::sqrt(0.5),
         3.0},
    };
    for (const Case& c : cases) {
        const ais::Approach a = ais::ClosestApproach(c.own, c.target);
        EXPECT_NEAR(a.range, c.range, 1e-3) << c.name;
        EXPECT_NEAR(a.cpa, c.cpa, 1e-3) << c.name;
        EXPECT_NEAR(a.tcpa, c.tcpa, 0.01) << c.name;
    }
}

TEST(ClosestApproach, BearingIsTrueFromTheOwnVessel) {
    const Motion own{0.0, 10.0, 0.0, 0.0, 0.0};
    EXPECT_NEAR(ais::ClosestApproach(own, Near(0, 10, 1, 0, 0, 0)).bearing, 0.0, 1e-6);
    EXPECT_NEAR(ais::ClosestApproach(own, Near(0, 10, 0, 1, 0, 0)).bearing, 90.0, 1e-6);
    EXPECT_NEAR(ais::ClosestApproach(own, Near(0, 10, -1, -1, 0, 0)).bearing, 225.0, 1e-6);
    // The short way is 0.02 degrees east; a plain difference of longitudes, -359.98, would point
    // west.
    EXPECT_NEAR(ais::ClosestApproach({0.0, 179.99, 0, 0, 0}, {0.0, -179.99, 0, 0, 0}).bearing, 90.0,
                1e-6);
}

// A target heard 30 s before the own fix at 20 knots is 0.17 nm further on by then.
TEST(ClosestApproach, TheTargetIsCarriedToTheOwnFixsTime) {
    const Motion own{52.0, 4.0, 0.0, 0.0, 1030.0};
    const Motion target = Near(52.0, 4.0, 1.0, 0.0, 20.0, 0.0, 1000.0);
    const ais::Approach a = ais::ClosestApproach(own, target);
    EXPECT_NEAR(a.range, 1.0 + 20.0 * 30.0 / 3600.0, 1e-4);

    // Closing: the TCPA counts from the own fix, not from the target's report.
    const Motion closing = Near(52.0, 4.0, 1.0, 0.1, 20.0, 180.0, 1000.0);
    const ais::Approach c = ais::ClosestApproach(own, closing);
    // 1 nm at 20 knots takes 3 minutes from the report, and half a minute of that is gone by the
    // own fix.
    EXPECT_NEAR(c.tcpa, 3.0 - 0.5, 0.01);
    EXPECT_NEAR(c.cpa, 0.1, 1e-3);
}

TEST(CarriedForward, MovesAlongCourseAndSpeed) {
    const Motion start{0.0, 179.95, 6.0, 90.0, 0.0};
    // 0.1 degree further on is 180.05, which has to come back as -179.95.
    const Motion moved = ais::CarriedForward(start, 3600.0);  // 6 nm east: across 180
    EXPECT_NEAR(moved.lon, -179.95, 1e-6);
    EXPECT_NEAR(moved.lat, 0.0, 1e-9);
    EXPECT_EQ(moved.time, 3600.0);
}

}  // namespace
