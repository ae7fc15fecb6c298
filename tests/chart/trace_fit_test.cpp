/*
 * Checks how FitTrace scales a track to a drawing area. Longitude minutes and meridional parts
 * share one factor k, the smaller of what the width and the height allow after the margin is taken
 * off, and the lines are laid out from the track's west and north edges at x = 0 and y = 0.
 * Unusable points are dropped before the extent is measured, and poles among them also leave a
 * message.
 */
#include "chart/trace_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "nav/calc.h"

namespace {

using chart::TraceLine;
using waypoints::WaypointRecord;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr double kMargin = 50.0;

// All points carry the same name, so the results turn on position alone.
WaypointRecord Point(float lat, float lon) {
    return waypoints::MakeWaypoint("20-12-26  10:00:00", {lat, lon});
}

void ExpectLine(const TraceLine& line, TraceLine expected) {
    EXPECT_NEAR(line.x1, expected.x1, 1e-6);
    EXPECT_NEAR(line.y1, expected.y1, 1e-6);
    EXPECT_NEAR(line.x2, expected.x2, 1e-6);
    EXPECT_NEAR(line.y2, expected.y2, 1e-6);
}

TEST(TraceFit, FewerThanTwoPointsDrawNothing) {
    std::vector<WaypointRecord> none;
    EXPECT_TRUE(chart::FitTrace(none, 1000, 800, kMargin).lines.empty());
    std::vector<WaypointRecord> one{Point(52, 4)};
    chart::TraceFigure figure = chart::FitTrace(one, 1000, 800, kMargin);
    EXPECT_TRUE(figure.lines.empty());
    EXPECT_EQ(figure.k, 0.0);
    // A NaN latitude and a huge longitude are dropped first, which leaves one usable point and so
    // no line.
    std::vector<WaypointRecord> oneGood{Point(52, 4), Point(kNaN, 4), Point(52, 1e30f)};
    EXPECT_TRUE(chart::FitTrace(oneGood, 1000, 800, kMargin).lines.empty());
}

// However short, a track due north fills the height less the margin at the left edge.
TEST(TraceFit, DueNorthFillsTheHeight) {
    std::vector<WaypointRecord> track{Point(52, 4), Point(52.001f, 4)};
    chart::TraceFigure figure = chart::FitTrace(track, 1000, 800, kMargin);
    ASSERT_EQ(figure.lines.size(), 1u);
    ExpectLine(figure.lines[0], {0, 750, 0, 0});
    double parts = nav::MeridionalParts(52.001f) - nav::MeridionalParts(52);
    // The tolerance is relative because k is large here: 0.001 degrees is only about 0.1
    // meridional parts, so k is near 7700.
    EXPECT_NEAR(figure.k, 750 / parts, 1e-6 * figure.k);
    EXPECT_EQ(figure.message, "");
}

TEST(TraceFit, DueEastFillsTheWidth) {
    std::vector<WaypointRecord> track{Point(-10, 4), Point(-10, 4.5f), Point(-10, 5)};
    chart::TraceFigure figure = chart::FitTrace(track, 1000, 800, kMargin);
    ASSERT_EQ(figure.lines.size(), 2u);
    // The track spans 60 minutes of longitude and no latitude, so only the width counts: (1000 -
    // 50) / 60. The middle point, 30 minutes along, falls at 475.
    EXPECT_DOUBLE_EQ(figure.k, 950.0 / 60.0);
    ExpectLine(figure.lines[0], {0, 0, 475, 0});
    ExpectLine(figure.lines[1], {475, 0, 950, 0});
}

TEST(TraceFit, AcrossTheDateLineWithoutAJump) {
    std::vector<WaypointRecord> track{Point(10, 179.5f), Point(10, -179.5f)};
    chart::TraceFigure figure = chart::FitTrace(track, 1000, 800, kMargin);
    ASSERT_EQ(figure.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(figure.k, 950.0 / 60.0);
    ExpectLine(figure.lines[0], {0, 0, 950, 0});
    std::vector<WaypointRecord> west{Point(10, -179.5f), Point(10, 179.5f)};
    // Sailing west starts at the right edge. The origin is the westernmost point, not the first
    // one.
    ExpectLine(chart::FitTrace(west, 1000, 800, kMargin).lines[0], {950, 0, 0, 0});
}

TEST(TraceFit, TheSmallerFactorKeepsTheProportions) {
    // 60 minutes east, then about 98 meridional minutes north at 52 degrees.
    std::vector<WaypointRecord> track{Point(52, 4), Point(52, 5), Point(53, 5)};
    double parts = nav::MeridionalParts(53) - nav::MeridionalParts(52);
    // The width would allow 1950 / 60 = 32.5, but the height only 500 / 98.6, about 5.07, so the
    // height decides. In the tall area below it is the width, with 300 / 60 = 5.
    chart::TraceFigure wide = chart::FitTrace(track, 2000, 550, kMargin);
    EXPECT_NEAR(wide.k, 500 / parts, 1e-9);
    ASSERT_EQ(wide.lines.size(), 2u);
    ExpectLine(wide.lines[0], {0, 500, 60 * wide.k, 500});
    ExpectLine(wide.lines[1], {60 * wide.k, 500, 60 * wide.k, 0});
    chart::TraceFigure tall = chart::FitTrace(track, 350, 2000, kMargin);
    EXPECT_DOUBLE_EQ(tall.k, 5.0);
}

// With no extent either way there is nothing to divide by, so k falls back to 1. The lines are
// still made, each of zero length, unlike the case of too few points, where k is 0.
TEST(TraceFit, CoincidentPointsUseAFactorOfOne) {
    std::vector<WaypointRecord> track{Point(52, 4), Point(52, 4), Point(52, 4)};
    chart::TraceFigure figure = chart::FitTrace(track, 1000, 800, kMargin);
    EXPECT_EQ(figure.k, 1.0);
    ASSERT_EQ(figure.lines.size(), 2u);
    ExpectLine(figure.lines[1], {0, 0, 0, 0});
}

// Covers NaN, huge values and degrees out of range, such as longitude 400 and latitude -95. Exact
// equality is fair because the same three points must go through the same arithmetic. Such points
// leave no message; only poles do.
TEST(TraceFit, BadPointsAreSkippedBeforeAnythingIsComputed) {
    std::vector<WaypointRecord> clean{Point(52, 4), Point(52.1f, 4.2f), Point(51.9f, 4.3f)};
    std::vector<WaypointRecord> damaged{
        Point(kNaN, 0), clean[0],      Point(52, kNaN),      Point(1e30f, 1), Point(52, 400),
        clean[1],       Point(-95, 4), Point(1e38f, -1e38f), clean[2]};
    chart::TraceFigure expected = chart::FitTrace(clean, 640, 480, kMargin);
    chart::TraceFigure figure = chart::FitTrace(damaged, 640, 480, kMargin);
    EXPECT_EQ(figure.lines, expected.lines);
    EXPECT_EQ(figure.k, expected.k);
    EXPECT_EQ(figure.message, "");
}

// Three pole points give one message, and the two points around them are joined directly by one
// line.
TEST(TraceFit, PolesAreSkippedAndReportedOnce) {
    std::vector<WaypointRecord> track{Point(52, 4), Point(90, 4), Point(-90, 4), Point(90, 5),
                                      Point(52.1f, 4)};
    chart::TraceFigure figure = chart::FitTrace(track, 640, 480, kMargin);
    EXPECT_EQ(figure.lines.size(), 1u);
    EXPECT_EQ(figure.message, "Wrong value in latitude detected");
}

// Room is the size less the margin: 50 - 50 = 0 is already too little, and negative sizes must not
// turn into a negative factor.
TEST(TraceFit, NoRoomBeyondTheMarginDrawsNothing) {
    std::vector<WaypointRecord> track{Point(52, 4), Point(52.1f, 4.2f)};
    for (auto [width, height] :
         {std::pair{50.0, 800.0}, std::pair{800.0, 20.0}, std::pair{-5.0, -5.0}}) {
        chart::TraceFigure figure = chart::FitTrace(track, width, height, kMargin);
        EXPECT_TRUE(figure.lines.empty());
        EXPECT_EQ(figure.k, 0.0);
    }
}

}  // namespace
