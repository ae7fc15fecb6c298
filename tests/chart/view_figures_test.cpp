/*
 * Checks the figures planned around the vessel: the course line, the centring of the window, the
 * range circles and the scrolling that follows the vessel. The planners take a view or a visible
 * area and return positions, scroll values or nothing, and the tests compare these with
 * hand-worked twips. On the sample chart a minute is 600 twips and the picture is 18000 by 13500,
 * which is the basis of most of the numbers. A position of exactly 0, 0 counts as not set.
 */
#include "chart/view_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "nav/calc.h"
#include "tests/chart/chart_view_fixture.h"

namespace {

using chart_test::At;
using chart_test::kSamplePicture;
using chart_test::LoadedView;
using chart_test::SampleTwips;

// GotoLeg holds the destination first and the start second; this helper takes them in sailing
// order and swaps them.
nav::GotoLeg Leg(nav::Position from, nav::Position to) {
    return {to.lat, to.lon, from.lat, from.lon};
}

// Unlike the redraw, planning the course line only reads the anchor, so a track drawn from it
// afterwards is not displaced.
TEST(CourseLine, JoinsLegStartAndDestinationRelativeToTheAnchor) {
    chart::ChartView view = LoadedView();
    auto line = chart::PlanCourseLine(view, Leg(At(28, 30), At(37, 33)), kSamplePicture);
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->from.x, SampleTwips(28, 30).x, 0.2);
    EXPECT_NEAR(line->to.y, SampleTwips(37, 33).y, 0.2);
    EXPECT_EQ(view.anchor.refPoint, (chart::PicturePoint{2400.0f, 2250.0f}));  // not moved
}

TEST(CourseLine, NothingWhenAnEndIsFarOffOrTheLegIsIncomplete) {
    chart::ChartView view = LoadedView();
    // |x| up to the width is still drawn (the painter clips); beyond it nothing.
    EXPECT_TRUE(chart::PlanCourseLine(view, Leg(At(28, 30), At(28, 0)), kSamplePicture));
    // At -30 minutes x = 2400 - 50 * 600 = -27600, beyond the width of 18000, while the line above
    // reaches only -9600. In the next case y = 2250 - 30 * 600 = -15750, beyond the height of
    // 13500.
    EXPECT_FALSE(chart::PlanCourseLine(view, Leg(At(28, 30), At(28, -30)), kSamplePicture));
    EXPECT_FALSE(chart::PlanCourseLine(view, Leg(At(28, 30), At(70, 30)), kSamplePicture));
    EXPECT_FALSE(chart::PlanCourseLine(view, Leg({0.0f, 0.0f}, At(37, 33)), kSamplePicture));
    EXPECT_FALSE(chart::PlanCourseLine(view, Leg(At(28, 30), {0.0f, 0.0f}), kSamplePicture));
}

TEST(CentreOnVessel, ScrollsTheVesselToTheMiddleAsFarAsThePictureAllows) {
    chart::ChartView view = LoadedView();
    chart::CentreInput input;
    input.picture = kSamplePicture;  // 18000 x 13500 twips
    input.inner = {6000.0f, 4000.0f};
    input.verticalBar = true;
    input.horizontalBar = true;
    struct Case {
        double lat, lon;
        int h, v;
    };
    // Scroll values are whole pixels and negative, since the picture moves against the window. The
    // second vessel, at (2400, 450), would need a scroll below zero and stops at 0. The third, at
    // (15000, 12450), wants 10450 twips down but stops at 13500 - 4000 = 9500.
    const std::vector<Case> cases{
        {28, 30, -360, -497},  // (8400 - 3000) / 15 and (9450 - 2000) / 15 = 496.7, rounded
        {43, 20, 0, 0},        // near the top-left corner
        {23, 41, -(18000 - 6000) / 15, -(13500 - 4000) / 15},  // near the bottom-right corner
    };
    for (const Case& c : cases) {
        input.fix = At(c.lat, c.lon);
        chart::Centring centring = chart::CentreOnVessel(view, input);
        EXPECT_EQ(centring.marker, chart::MarkerChange::Show);
        EXPECT_EQ(centring.horizontalValue, c.h) << c.lat << " " << c.lon;
        EXPECT_EQ(centring.verticalValue, c.v) << c.lat << " " << c.lon;
    }
}

TEST(CentreOnVessel, OnlyVisibleBarsMoveAndAFixOutsideHidesTheMarker) {
    chart::ChartView view = LoadedView();
    chart::CentreInput input;
    input.picture = kSamplePicture;
    // The window is wider than the picture and the horizontal bar is not switched on, so only the
    // vertical value is produced.
    input.inner = {20000.0f, 4000.0f};
    input.verticalBar = true;
    input.fix = At(28, 30);
    chart::Centring centring = chart::CentreOnVessel(view, input);
    EXPECT_FALSE(centring.horizontalValue);
    EXPECT_TRUE(centring.verticalValue);
    // This fix lies at x = -3600, off the picture, so the marker is hidden. With no fix at all,
    // below, it is left as it was.
    input.fix = At(28, 10);
    EXPECT_EQ(chart::CentreOnVessel(view, input).marker, chart::MarkerChange::Hide);
    input.fix = {0.0f, 0.0f};
    EXPECT_EQ(chart::CentreOnVessel(view, input).marker, chart::MarkerChange::Keep);
}

// The distance factor is left at its default, so gridDist counts in nautical miles unless a test
// sets the factor.
chart::CircleInput Circles(nav::Position fix, float gridDist) {
    chart::CircleInput input;
    input.fix = fix;
    input.show = true;
    input.gridDist = gridDist;
    input.picture = kSamplePicture;
    return input;
}

TEST(RangeCircles, RingsAtTheGridDistanceWhileTheyFitThePicture) {
    chart::ChartView view = LoadedView();
    auto circles = chart::PlanRangeCircles(view, Circles(At(28, 30), 2.0f));
    ASSERT_TRUE(circles);
    EXPECT_EQ(circles->spacing, 1200.0f);  // 600 twips a minute, 2 miles
    // Radii below 13500, the picture's height.
    std::vector<float> expected;
    // The limit is strict: the last of the eleven rings has radius 13200, and a ring of exactly
    // 13500 would not be drawn.
    for (float r = 1200.0f; r < 13500.0f; r += 1200.0f) {
        expected.push_back(r);
    }
    EXPECT_EQ(circles->radii, expected);
    EXPECT_NEAR(circles->centre.x, SampleTwips(28, 30).x, 0.2);
}

TEST(RangeCircles, TheSpacingIsInTheUsersUnitAndOnMercatorAtTheFix) {
    chart::ChartView view = LoadedView();
    // The distance is divided by the user's factor: 1.852 km at 1.852 km a mile is one mile, or
    // 600 twips.
    EXPECT_EQ(chart::RingSpacing(view, At(28, 30), 1.852f, 1.852f), 600.0f);
    chart::CurrentChart mercator = chart_test::LinearSample();
    mercator.Record.Scale = 13.1f;
    chart::ChartView mercatorView = LoadedView(mercator);
    // One minute of latitude at 52.5 degrees is about sec(52.5) minutes of meridional parts.
    double expected = 13.1 * 15 / std::cos(52.96 * nav::kPi / 180);
    // The cosine is taken half a degree north of the fix, which gives about 326.2 twips. At the
    // fix itself it would give about 322.5, outside the tolerance.
    EXPECT_NEAR(chart::RingSpacing(mercatorView, {52.46f, 4.5f}, 1.0f, 1.0f), expected, 1.0);
}

TEST(RangeCircles, NoRingsBelowOneTwipOrForNonsense) {
    chart::ChartView view = LoadedView();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Spacing is rounded to whole twips: 0.0008 miles is 0.48 twips and becomes 0, which would
    // never step outwards, so no circles are planned.
    for (float gridDist : {-1.0f, 0.0f, 0.0008f, nan}) {
        EXPECT_FALSE(chart::PlanRangeCircles(view, Circles(At(28, 30), gridDist))) << gridDist;
    }
    // 0.6 twips rounds to a whole twip: rings are drawn.
    EXPECT_EQ(chart::RingSpacing(view, At(28, 30), 0.001f, 1.0f), 1.0f);
    chart::CircleInput zeroFactor = Circles(At(28, 30), 1.0f);
    zeroFactor.distanceFactor = 0.0f;
    EXPECT_FALSE(chart::PlanRangeCircles(view, zeroFactor));
    // When not even the first ring fits, the result is empty as a whole, not a plan without radii.
    chart::CircleInput tooWide = Circles(At(28, 30), 30.0f);  // 18000 twips: no ring fits
    EXPECT_FALSE(chart::PlanRangeCircles(view, tooWide));
}

TEST(RangeCircles, NoneWhenOffNoFixOrOutside) {
    chart::ChartView view = LoadedView();
    chart::CircleInput off = Circles(At(28, 30), 1.0f);
    off.show = false;
    EXPECT_FALSE(chart::PlanRangeCircles(view, off));
    EXPECT_FALSE(chart::PlanRangeCircles(view, Circles({0.0f, 0.0f}, 1.0f)));
    // This fix lies at x = 2400 - 35 * 600 = -18600, off the picture.
    EXPECT_FALSE(chart::PlanRangeCircles(view, Circles(At(28, -15), 1.0f)));
}

TEST(RangeCircles, TheRadiusLinePointsAlongTheCourse) {
    chart::ChartView view = LoadedView();
    struct Case {
        float course;
        float dx, dy;  // the end relative to the centre, in outermost radii
    };
    // Course runs clockwise from north while y grows downwards, so the end lies at (sin, -cos)
    // times the radius: course 0 points to dy = -1 and course 90 to dx = 1.
    const std::vector<Case> cases{
        {0, 0, -1}, {90, 1, 0}, {180, 0, 1}, {270, -1, 0}, {45, 0.7071f, -0.7071f}};
    for (const Case& c : cases) {
        chart::CircleInput input = Circles(At(28, 30), 2.0f);
        input.courseTrue = c.course;
        auto circles = chart::PlanRangeCircles(view, input);
        ASSERT_TRUE(circles);
        // Radii are in ascending order, so the last one is the outermost ring, where the line
        // ends.
        float r = circles->radii.back();
        chart::PicturePoint end = circles->RadiusLineEnd();
        EXPECT_NEAR(end.x - circles->centre.x, c.dx * r, 1.0) << c.course;
        EXPECT_NEAR(end.y - circles->centre.y, c.dy * r, 1.0) << c.course;
    }
}

// The edge zone is a tenth of the visible size, here 600 twips across and 400 down, and a vessel
// exactly on its border does not scroll.
TEST(FollowVessel, ScrollsOnlyWhenTheVesselNearsAnEdge) {
    chart::VisibleArea visible{3000.0f, 2000.0f, 6000.0f, 4000.0f};
    chart::PictureSize picture = kSamplePicture;
    EXPECT_FALSE(chart::FollowVessel({6000.0f, 4000.0f}, visible, picture));
    EXPECT_FALSE(chart::FollowVessel({3600.0f, 2400.0f}, visible, picture));  // exactly a tenth
    auto right = chart::FollowVessel({8500.0f, 4000.0f}, visible, picture);
    ASSERT_TRUE(right);
    // The vessel is 500 twips from the right edge at 9000, so the window is centred on it across:
    // 8500 - 3000 = 5500. The top stays, as only the axis that is too close moves.
    EXPECT_EQ(*right, (chart::PicturePoint{5500.0f, 2000.0f}));
    auto top = chart::FollowVessel({6000.0f, 2300.0f}, visible, picture);
    ASSERT_TRUE(top);
    EXPECT_EQ(*top, (chart::PicturePoint{3000.0f, 300.0f}));
}

TEST(FollowVessel, StopsAtThePicturesEdgesAndIgnoresAVesselOffIt) {
    chart::PictureSize picture = kSamplePicture;
    // The window already ends at the picture's right edge, 12000 + 6000 = 18000. The vessel is
    // near that edge, but there is nothing left to scroll, so no move is returned.
    chart::VisibleArea atRight{12000.0f, 0.0f, 6000.0f, 4000.0f};
    EXPECT_FALSE(chart::FollowVessel({17900.0f, 2000.0f}, atRight, picture));
    chart::VisibleArea nearRight{11000.0f, 0.0f, 6000.0f, 4000.0f};
    auto moved = chart::FollowVessel({17000.0f, 2000.0f}, nearRight, picture);
    ASSERT_TRUE(moved);
    // Centring would ask for 17000 - 3000 = 14000; the limit is 18000 - 6000 = 12000.
    EXPECT_EQ(moved->x, 12000.0f);
    EXPECT_FALSE(chart::FollowVessel({-5.0f, 2000.0f}, nearRight, picture));
}

}  // namespace
