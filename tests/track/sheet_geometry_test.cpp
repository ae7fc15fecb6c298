/*
 * Pins down how a window's size, scale and fix become a drawing plan for the track sheet, and how
 * the scale dialog reads typed text. ComputeSheetGeometry gives the sheet's size, place and twips
 * per minute; SheetPlacement uses that scale to turn positions into points around an anchor;
 * PlanSheet combines both into lines, waypoints, circles and grid. The anchor is moving state: it
 * advances along the points of a track, and later segments start from it. Sheet coordinates are
 * twips with y growing downwards, so north is a smaller y. Expected numbers are mostly worked out
 * by hand from a visible width of 6000 twips.
 */
#include "track/sheet_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "nav/calc.h"

namespace {

using track::SheetInput;
using track::SheetLine;
using track::SheetPoint;
using waypoints::WaypointRecord;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A window whose visible width (inner width less the scroll bar) is 6000 twips.
constexpr double kInnerWidth = 6264.0;
constexpr double kInnerHeight = 5000.0;

// Collects reported messages so that a test can count them. The sink holds a pointer to this
// object, which must therefore outlive it, and copies each text because a string_view does not own
// its characters.
struct Messages {
    std::vector<std::string> texts;
    nav::MessageSink Sink() {
        return [this](std::string_view text) { texts.emplace_back(text); };
    }
};

// Parameterised cases are named by their index: their values print as raw bytes.
constexpr auto CaseName = [](const auto& info) { return "Case" + std::to_string(info.index); };

WaypointRecord Point(float lat, float lon) {
    return waypoints::MakeWaypoint("P", {lat, lon});
}

// The default fix stands for no fix. The default scale of 10 gives 6000 / 10 = 600 twips per mile,
// the number many expectations below start from.
SheetInput Window(nav::Position fix = {}, float scale = 10.0f) {
    SheetInput input;
    input.innerWidth = kInnerWidth;
    input.innerHeight = kInnerHeight;
    input.fix = fix;
    input.sheetScale = scale;
    return input;
}

// ---- Geometry ----

struct GeometryCase {
    // Printed with each failed check, since the generated test name holds just the row's index.
    const char* what;
    double innerWidth;
    double innerHeight;
    float scale;
    float gridDist;
    // Distance units per nautical mile: 1 for nautical miles, 1.852 for kilometres, 1.15078 for
    // statute miles.
    float distanceFactor;
    // Expected, without a fix.
    double width;
    double height;
    // The sheet's place relative to the window. It is negative when the sheet starts to the left
    // of the window's edge, as a sheet larger than its window does.
    double left;
    double top;
    double twipsPerMinute;
    // Whole twips between grid lines; 0 means no grid.
    double gridSpacing;
};

class SheetGeometryTest : public testing::TestWithParam<GeometryCase> {};

// Sizes, places and the rounded grid spacing are compared exactly, while the scale, a quotient, is
// allowed the few last-place units of EXPECT_DOUBLE_EQ.
TEST_P(SheetGeometryTest, SizePlaceScaleAndGrid) {
    const GeometryCase& c = GetParam();
    SheetInput input;
    input.innerWidth = c.innerWidth;
    input.innerHeight = c.innerHeight;
    input.sheetScale = c.scale;
    input.gridDist = c.gridDist;
    input.distanceFactor = c.distanceFactor;
    Messages messages;
    track::SheetGeometry g = track::ComputeSheetGeometry(input, messages.Sink());
    EXPECT_EQ(g.width, c.width) << c.what;
    EXPECT_EQ(g.height, c.height) << c.what;
    EXPECT_EQ(g.left, c.left) << c.what;
    EXPECT_EQ(g.top, c.top) << c.what;
    EXPECT_DOUBLE_EQ(g.twipsPerMinute, c.twipsPerMinute) << c.what;
    EXPECT_EQ(g.gridSpacing, c.gridSpacing) << c.what;
    // The end of the scroll range is where the sheet's far edge meets the window's: 6264 - 18792 =
    // -12528 for the first row.
    EXPECT_EQ(g.horizontalEnd, c.innerWidth - c.width) << c.what;
    EXPECT_EQ(g.verticalEnd, c.innerHeight - c.height) << c.what;
    EXPECT_TRUE(messages.texts.empty()) << c.what;
}

const std::vector<GeometryCase> kGeometryCases{
    {"three windows, the middle third shown", kInnerWidth, kInnerHeight, 10, 1, 1, 18792, 15000,
     -6264, -5000, 600, 600},
    {"a capped width is centred, not placed at a third", 20000, kInnerHeight, 10, 1, 1, 32700,
     15000, -6350, -5000, 1973.6, 1974},
    {"both axes capped", 12000, 11000, 10, 1, 1, 32700, 32700, -10350, -10850, 1173.6, 1174},
    {"grid distance in kilometres", kInnerWidth, kInnerHeight, 10, 1, 1.852f, 18792, 15000, -6264,
     -5000, 600, 324},
    {"grid distance of two statute miles", kInnerWidth, kInnerHeight, 10, 2, 1.15078f, 18792, 15000,
     -6264, -5000, 600, 1043},
    {"a negative grid distance draws no grid", kInnerWidth, kInnerHeight, 10, -1, 1, 18792, 15000,
     -6264, -5000, 600, 0},
    {"a grid below half a twip draws no grid", kInnerWidth, kInnerHeight, 1e6f, 0.05f, 1, 18792,
     15000, -6264, -5000, 0.006, 0},
    {"a grid of no number draws no grid", kInnerWidth, kInnerHeight, 10, kNaN, 1, 18792, 15000,
     -6264, -5000, 600, 0},
    {"a stored scale of 0 falls back to 10", kInnerWidth, kInnerHeight, 0, 1, 1, 18792, 15000,
     -6264, -5000, 600, 600},
    {"a negative stored scale falls back to 10", kInnerWidth, kInnerHeight, -20, 1, 1, 18792, 15000,
     -6264, -5000, 600, 600},
    {"a stored scale of no number falls back to 10", kInnerWidth, kInnerHeight, kNaN, 1, 1, 18792,
     15000, -6264, -5000, 600, 600},
    {"an infinite stored scale falls back to 10", kInnerWidth, kInnerHeight, kInf, 1, 1, 18792,
     15000, -6264, -5000, 600, 600},
    {"no visible width: nothing to scale", 200, kInnerHeight, 10, 1, 1, 600, 15000, -200, -5000, 0,
     0},
    {"no height: nothing to scale", kInnerWidth, 0, 10, 1, 1, 18792, 0, -6264, 0, 0, 0},
};

// Tests are named after the row's index, so a row inserted in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(Cases, SheetGeometryTest, testing::ValuesIn(kGeometryCases), CaseName);

// A window exactly as wide as the scroll bar has no visible width left and is not drawable. A
// negative height is treated as 0 and does not give a negative sheet.
TEST(SheetGeometry, OnlyAWindowWithRoomIsDrawable) {
    EXPECT_TRUE(track::ComputeSheetGeometry(Window()).drawable);
    SheetInput narrow = Window();
    narrow.innerWidth = track::kScrollBarThickness;
    EXPECT_FALSE(track::ComputeSheetGeometry(narrow).drawable);
    SheetInput negative = Window();
    negative.innerHeight = -30;
    track::SheetGeometry g = track::ComputeSheetGeometry(negative);
    EXPECT_FALSE(g.drawable);
    EXPECT_EQ(g.height, 0.0);
}

// SheetScale 10 on a visible width of 6000 twips: 600 twips per nautical mile north-south at the
// vessel, and a degree north of the vessel is 60 of them up the sheet.
TEST(SheetGeometry, ScaleAtTheFixSpansTheScaleInMilesOfLatitude) {
    // The list covers both hemispheres and both sides of 89 degrees, where the reference degree
    // changes.
    for (float lat : {52.0f, -33.5f, 0.5f, 70.0f, 88.75f, 89.0f, 89.5f, -89.5f}) {
        Messages messages;
        track::SheetGeometry g = track::ComputeSheetGeometry(Window({lat, 4}), messages.Sink());
        EXPECT_TRUE(g.scaledAtFix) << lat;
        EXPECT_EQ(g.gridSpacing, 600) << lat;
        // Follows the rule for the reference degree: 88.75 + 1 stays below 90 and uses the degree
        // above, while 89 + 1 reaches the pole and uses 88 to 89.
        double lower = lat + 1.0 >= 90.0 ? lat - 1.0 : lat;
        // With the anchor at point 0,0 the y of the result is the displacement itself: 60 minutes
        // x 600 twips, negative because north is up.
        track::SheetPlacement placement({static_cast<float>(lower), 4}, {0, 0}, g.twipsPerMinute);
        bool failed = false;
        auto north = placement.PointOf({static_cast<float>(lower + 1.0), 4}, failed);
        ASSERT_TRUE(north) << lat;
        EXPECT_NEAR(north->y, -36000.0, 0.05) << lat;
        EXPECT_FALSE(failed);
        EXPECT_TRUE(messages.texts.empty()) << lat;
    }
}

// Latitude 0 alone means no fix, even with a longitude of 4. The scale is then the plain 6000 / 10
// per meridional minute, with no correction for latitude.
TEST(SheetGeometry, LatitudeZeroIsNoFixAndScalesWithoutTheDegree) {
    track::SheetGeometry g = track::ComputeSheetGeometry(Window({0, 4}));
    EXPECT_FALSE(g.scaledAtFix);
    EXPECT_EQ(g.twipsPerMinute, 600.0);
}

// North of 89 degrees the degree above the vessel passes the pole; the degree below serves.
TEST(SheetGeometry, MeridionalDegreeTakesTheDegreeBelowNearThePole) {
    struct Case {
        double lat;
        double lower;
    };
    // The change comes exactly at 89: 88.99 still uses its own degree, 89 the one from 88. Near
    // the south pole the degree above leads away from the pole, so -89.9 needs no change.
    for (Case c : {Case{52, 52}, Case{88.99, 88.99}, Case{89, 88}, Case{89.2, 88.2},
                   Case{89.9, 88.9}, Case{-89.9, -89.9}}) {
        Messages messages;
        double expected = nav::MeridionalParts(c.lower + 1) - nav::MeridionalParts(c.lower);
        EXPECT_DOUBLE_EQ(track::MeridionalDegree(c.lat, messages.Sink()), expected) << c.lat;
        EXPECT_TRUE(messages.texts.empty()) << c.lat;
    }
}

// Latitudes at or beyond a pole, and one that is not a number, have no usable degree. The scale
// then falls back to the value without a fix. Comparing the whole list proves that there was
// exactly one message.
TEST(SheetGeometry, AFixAtThePoleIsReportedOnceAndLeavesTheScaleUnscaled) {
    for (float lat : {90.0f, -90.0f, 95.0f, kNaN}) {
        Messages messages;
        track::SheetGeometry g = track::ComputeSheetGeometry(Window({lat, 4}), messages.Sink());
        EXPECT_FALSE(g.scaledAtFix);
        EXPECT_EQ(g.twipsPerMinute, 600.0);
        EXPECT_EQ(messages.texts, std::vector<std::string>{"Wrong value in latitude detected"});
    }
}

// Any positive finite scale is kept, even one as small as 1e-6. Zero of either sign, negative,
// infinite and not-a-number values become 10.
TEST(SheetGeometry, UsableScale) {
    EXPECT_EQ(track::UsableSheetScale(25.5f), 25.5f);
    EXPECT_EQ(track::UsableSheetScale(1e-6f), 1e-6f);
    for (float bad : {0.0f, -0.0f, -3.0f, kNaN, kInf, -kInf}) {
        EXPECT_EQ(track::UsableSheetScale(bad), 10.0f) << bad;
    }
}

// ---- Placement ----

TEST(SheetPlacement, PositionAtInvertsPointOfAcrossTheDateLine) {
    // The anchor lies half a degree west of the date line, so three of the four positions test the
    // wrap or its neighbourhood. -179.75 is 45 minutes east of the anchor and belongs at x = 16000
    // + 45 x 437 = 35665. The tolerance of 1e-4 degrees leaves room for float coordinates.
    track::SheetPlacement placement({60.0f, 179.5f}, {16000, 12000}, 437.0);
    for (nav::Position p : {nav::Position{60.0f, 179.5f}, nav::Position{60.25f, -179.75f},
                            nav::Position{59.5f, 178.0f}, nav::Position{61.0f, -179.0f}}) {
        bool failed = false;
        auto point = placement.PointOf(p, failed);
        ASSERT_TRUE(point);
        std::optional<nav::Position> back = placement.PositionAt(*point);
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->lat, p.lat, 1e-4);
        EXPECT_NEAR(back->lon, p.lon, 1e-4);
    }
    bool failed = false;
    // Half a degree east across the date line is 30 minutes to the right, not round the world.
    EXPECT_NEAR(placement.PointOf({60.0f, -180.0f}, failed)->x, 16000 + 30 * 437.0, 1e-6);
}

// An anchor at 0,0 counts as no position, and a scale of 0 cannot be inverted. Latitude 0 with
// another longitude is a valid anchor here, unlike the fix given to ComputeSheetGeometry, where
// latitude 0 alone means none.
TEST(SheetPlacement, NoReadOutWithoutAnAnchorPositionOrAScale) {
    EXPECT_FALSE(track::SheetPlacement({0, 0}, {100, 100}, 600).PositionAt({50, 50}));
    EXPECT_FALSE(track::SheetPlacement({52, 4}, {100, 100}, 0).PositionAt({50, 50}));
    EXPECT_TRUE(track::SheetPlacement({0, 4}, {100, 100}, 600).PositionAt({50, 50}));
}

// Coordinates that are out of range or not finite are refused without raising `failed`. Latitude
// 90 is in range, but Mercator puts the pole at infinity, so it is refused and flagged. PlanSheet
// turns such failures into its message.
TEST(SheetPlacement, UnplottablePositionsAreRefusedAndOnlyThePoleCountsAsFailed) {
    track::SheetPlacement placement({52, 4}, {100, 100}, 600);
    for (nav::Position p :
         {nav::Position{kNaN, 4}, nav::Position{52, kInf}, nav::Position{1e30f, 4},
          nav::Position{95, 4}, nav::Position{52, 200}}) {
        bool failed = false;
        EXPECT_FALSE(placement.PointOf(p, failed));
        EXPECT_FALSE(failed);
    }
    bool failed = false;
    EXPECT_FALSE(placement.PointOf({90, 4}, failed));
    EXPECT_TRUE(failed);
}

// ---- Circles and grid ----

TEST(SheetCircles, RingsBelowBothSidesAroundACentreInside) {
    // Half of 18792 x 15000 gives the centre. Course 0 points up the sheet, which is pi/2 counted
    // from east.
    track::SheetGeometry g = track::ComputeSheetGeometry(Window());
    track::CircleFigure figure = track::SheetCircles(g, g.Centre(), 0.0f);
    EXPECT_EQ(figure.centre, (SheetPoint{9396, 7500}));
    EXPECT_EQ(figure.spacing, 600);
    EXPECT_EQ(figure.count, 24);  // 24 x 600 = 14400 is below 15000, 25 x 600 is not
    EXPECT_NEAR(figure.courseAngle, nav::kPi / 2, 1e-12);

    // A centre on the edge already counts as outside: x = 0 on the left and y = 15000 at the
    // bottom.
    for (SheetPoint outside : {SheetPoint{0, 7500}, SheetPoint{9396, 15000}, SheetPoint{-5, -5}}) {
        EXPECT_TRUE(track::SheetCircles(g, outside, 0.0f).Empty());
    }
    g.gridSpacing = 0;
    EXPECT_TRUE(track::SheetCircles(g, g.Centre(), 0.0f).Empty());
}

// The angle is 90 minus the course, brought into 0 to 360: course 180 gives -90 and so 270, and
// course 359 gives -269 and so 91.
TEST(SheetCircles, CourseAngleCountsCounterClockwiseFromEast) {
    struct Case {
        float course;
        double degrees;
    };
    for (Case c :
         {Case{0, 90}, Case{90, 0}, Case{180, 270}, Case{270, 180}, Case{45, 45}, Case{359, 91}}) {
        EXPECT_NEAR(track::CourseAngle(c.course), c.degrees * nav::kPi / 180, 1e-12) << c.course;
    }
}

// A line that would fall on the sheet's far edge is left out. With a height of 15000 the third
// horizontal line is missing, while the width of 18792 still has room for a vertical one at 15000.
TEST(SheetGrid, LinesBelowTheSheetsSides) {
    track::SheetGeometry g;
    g.width = 18792;
    g.height = 15000;
    g.gridSpacing = 5000;
    track::GridLines grid = track::SheetGrid(g);
    EXPECT_EQ(grid.xs, (std::vector<double>{5000, 10000, 15000}));
    EXPECT_EQ(grid.ys, (std::vector<double>{5000, 10000}));
    g.gridSpacing = 0;
    grid = track::SheetGrid(g);
    EXPECT_TRUE(grid.xs.empty() && grid.ys.empty());
}

// ---- Redraw plan ----

TEST(PlanSheet, WithoutAFixATraceStartsAtTheSheetsCentre) {
    // Three points make two lines. With no fix to anchor on, the first point goes to the centre,
    // and the anchor ends on the last one. `anchoredOnTrack` stays false because this is the trace
    // and not the track.
    std::vector<WaypointRecord> trace{Point(52, 4), Point(52, 4.125f), Point(52.0625f, 4.125f)};
    track::SheetContent content;
    content.trace = trace;
    content.showTrack = true;
    track::SheetPlan plan = track::PlanSheet(Window(), content);
    ASSERT_EQ(plan.trace.size(), 2u);
    SheetPoint centre = plan.geometry.Centre();
    EXPECT_EQ(plan.trace[0].from, centre);
    // 7.5 minutes of longitude east at 600 twips per meridional minute.
    EXPECT_NEAR(plan.trace[0].to.x, centre.x + 7.5 * 600, 1e-6);
    EXPECT_NEAR(plan.trace[0].to.y, centre.y, 1e-6);
    // The second leg runs north, so its end has the smaller y.
    EXPECT_LT(plan.trace[1].to.y, centre.y);
    EXPECT_FALSE(plan.anchoredOnTrack);
    EXPECT_EQ(plan.placement.Anchor(), trace.back().Pos());
    EXPECT_EQ(plan.message, "");
}

// With a fix, the vessel's position is the sheet's centre, and waypoints, track and circles are
// placed around it. The track ends at the fix, so its one line must end at the centre.
TEST(PlanSheet, AFixAnchorsEverythingAtTheCentre) {
    nav::Position fix{52, 4};
    std::vector<WaypointRecord> waypoints{Point(52, 4.0625f), Point(52, 5), Point(52, 4)};
    std::vector<WaypointRecord> track{Point(51.99f, 3.99f), Point(52, 4)};
    track::SheetContent content;
    content.waypoints = waypoints;
    content.track = track;
    content.showTrack = true;
    content.showCircles = true;
    track::SheetPlan plan = track::PlanSheet(Window(fix), content);
    SheetPoint centre = plan.geometry.Centre();
    // A degree east lies off the sheet; the waypoint at the fix has room for its name.
    ASSERT_EQ(plan.waypoints.size(), 2u);
    EXPECT_EQ(plan.waypoints[0].index, 0u);
    // 0.0625 degrees of longitude is 3.75 minutes. The factor comes from the geometry because at
    // 52 degrees north it is well below 600: meridional minutes are longer there.
    EXPECT_NEAR(plan.waypoints[0].centre.x, centre.x + 3.75 * plan.geometry.twipsPerMinute, 1e-6);
    // The index refers to the list passed in, not to the waypoints drawn, so it jumps from 0 to 2
    // over the one off the sheet.
    EXPECT_EQ(plan.waypoints[1].index, 2u);
    EXPECT_EQ(plan.waypoints[1].centre, centre);
    ASSERT_EQ(plan.track.size(), 1u);
    EXPECT_NEAR(plan.track[0].to.x, centre.x, 1e-6);
    EXPECT_NEAR(plan.track[0].to.y, centre.y, 1e-6);
    EXPECT_TRUE(plan.anchoredOnTrack);
    EXPECT_EQ(plan.circles.centre, centre);
    EXPECT_EQ(plan.circles.count, 24);
    // Circles and grid have separate switches, and showGrid was left off.
    EXPECT_TRUE(plan.grid.xs.empty());
}

// A waypoint is drawn only where its name, 60 twips to its right, still starts on the sheet.
TEST(PlanSheet, AWaypointNeedsRoomForItsNameAtTheRightEdge) {
    const SheetInput window = Window({52, 4});
    // An empty plan supplies the geometry and a placement anchored at the fix. PositionAt then
    // turns chosen sheet points back into positions.
    const track::SheetPlan empty = track::PlanSheet(window, {});
    const double y = empty.geometry.Centre().y;
    const double edge = empty.geometry.width - track::kWaypointNameOffset;
    std::vector<WaypointRecord> waypoints;
    // Half a twip on either side of the limit, 18792 - 60 = 18732. The first waypoint must be
    // drawn and the second dropped.
    for (double x : {edge - 0.5, edge + 0.5}) {
        waypoints.push_back(waypoints::MakeWaypoint("", *empty.placement.PositionAt({x, y})));
    }
    track::SheetContent content;
    content.waypoints = waypoints;
    const track::SheetPlan plan = track::PlanSheet(window, content);
    ASSERT_EQ(plan.waypoints.size(), 1u);
    EXPECT_EQ(plan.waypoints[0].index, 0u);
    // Waypoints store float degrees, so the point comes back slightly moved; 0.1 twip still tells
    // the two sides apart.
    EXPECT_NEAR(plan.waypoints[0].centre.x, edge - 0.5, 0.1);
}

// showTrack is off, which hides trace and track but not the route. The hidden track is still
// walked, so the anchor ends on its last point and the next tracking tick continues from there.
TEST(PlanSheet, HiddenTracksMoveTheAnchorButDrawNothingWhileTheRouteAlwaysShows) {
    std::vector<WaypointRecord> route{Point(52, 4), Point(52.01f, 4)};
    std::vector<WaypointRecord> track{Point(52.01f, 4), Point(52.02f, 4.01f)};
    track::SheetContent content;
    content.route = route;
    content.trace = route;
    content.track = track;
    content.showGrid = true;
    track::SheetPlan plan = track::PlanSheet(Window({52, 4}), content);
    EXPECT_EQ(plan.route.size(), 1u);
    EXPECT_TRUE(plan.trace.empty());
    EXPECT_TRUE(plan.track.empty());
    EXPECT_TRUE(plan.anchoredOnTrack);
    EXPECT_EQ(plan.placement.Anchor(), track.back().Pos());
    EXPECT_FALSE(plan.grid.xs.empty());
    EXPECT_TRUE(plan.circles.Empty());
}

TEST(PlanSheet, SegmentsLeavingTheSheetAreSkippedButTheAnchorFollows) {
    // Out 2 degrees east (72000 twips, off the sheet) and back.
    std::vector<WaypointRecord> track{Point(52, 4), Point(52, 4.01f), Point(52, 6),
                                      Point(52, 4.02f), Point(52, 4.03f)};
    track::SheetContent content;
    content.track = track;
    content.showTrack = true;
    track::SheetPlan plan = track::PlanSheet(Window({52, 4}), content);
    // Of the four segments, 4.01 to 6 ends off the sheet and 6 to 4.02 starts off it, so both are
    // dropped. The second line drawn starts at 4.02, which is 0.02 x 60 = 1.2 minutes east of the
    // centre. That holds only if the anchor followed the track out and back.
    ASSERT_EQ(plan.track.size(), 2u);
    EXPECT_NEAR(plan.track[1].from.x, plan.geometry.Centre().x + 1.2 * plan.geometry.twipsPerMinute,
                1e-3);
}

// Each piece of the trace and the track starts without a line from the last piece's end; a
// piece whose first point cannot be placed starts at its first point that can.
TEST(PlanSheet, PiecesOfTheTraceAndTheTrackAreDrawnUnjoined) {
    std::vector<WaypointRecord> points{Point(52, 4),        Point(52.01f, 4), Point(52.05f, 4),
                                       Point(52.06f, 4),    Point(kNaN, 4),   Point(52.02f, 4.01f),
                                       Point(52.03f, 4.01f)};
    // Each break is the index of the first point of a new piece: points 0-1, 2-3 and 4-6. Point 4
    // has no latitude, so the last piece begins at point 5.
    const std::vector<std::size_t> breaks{2, 4};
    track::SheetContent content;
    content.showTrack = true;
    content.trace = points;
    content.traceBreaks = breaks;
    content.track = points;
    content.trackBreaks = breaks;
    track::SheetPlan plan = track::PlanSheet(Window({52, 4}), content);
    // Joined, the points would give five lines; in pieces p0-p1, p2-p3 and p5-p6.
    const SheetPoint centre = plan.geometry.Centre();
    const double minute = plan.geometry.twipsPerMinute;
    // Trace and track get the same points and breaks and must give the same three lines.
    for (const std::vector<SheetLine>* lines : {&plan.trace, &plan.track}) {
        ASSERT_EQ(lines->size(), 3u);
        const SheetLine& first = (*lines)[0];
        const SheetLine& second = (*lines)[1];
        const SheetLine& third = (*lines)[2];
        EXPECT_NEAR(first.from.x, centre.x, 1e-6);
        EXPECT_NEAR(first.from.y, centre.y, 1e-6);
        EXPECT_NEAR(second.from.x, centre.x, 1e-6);  // 52°03'N 4°E, well north of the first
        // Point 2 lies 0.04 degrees north of point 1. The margin of two minutes shows that the
        // second line starts at its own point and not where the first one ended.
        EXPECT_LT(second.from.y, first.to.y - 2.0 * minute);
        EXPECT_NEAR(third.from.x, centre.x + 0.6 * minute, 0.05);  // 52°01.2'N 4°00.6'E
        EXPECT_GT(third.from.y, second.to.y + 2.0 * minute);
    }
    EXPECT_TRUE(plan.anchoredOnTrack);
    EXPECT_EQ(plan.placement.Anchor(), points.back().Pos());
}

// The damaged list is the clean one with unusable points before, between and after its own. The
// first entry is bad, so the centre must go to the first usable point. Equal traces show that the
// bad points neither break the line nor move the anchor, and the empty message that they are
// skipped quietly.
TEST(PlanSheet, BadPointsAreSkippedAndTheirNeighboursJoined) {
    std::vector<WaypointRecord> clean{Point(52, 4), Point(52.01f, 4.01f), Point(52.02f, 4)};
    std::vector<WaypointRecord> damaged{
        Point(kNaN, 3),         clean[0],          Point(1e30f, 4),
        Point(52, kInf),        Point(52, -1e20f), clean[1],
        Point(-200.0f, 700.0f), clean[2],          Point(kNaN, kNaN)};
    track::SheetContent content;
    content.showTrack = true;
    content.trace = clean;
    track::SheetPlan expected = track::PlanSheet(Window(), content);
    content.trace = damaged;
    track::SheetPlan plan = track::PlanSheet(Window(), content);
    EXPECT_EQ(plan.trace, expected.trace);
    EXPECT_EQ(plan.trace.size(), 2u);
    EXPECT_EQ(plan.message, "");
}

TEST(PlanSheet, PositionsAtThePoleAreReportedOncePerRedraw) {
    std::vector<WaypointRecord> track{Point(52, 4), Point(52.01f, 4)};
    std::vector<WaypointRecord> poles(1000, Point(90, 4));
    // The poles go between the two good points, which must still be joined by a single line.
    track.insert(track.begin() + 1, poles.begin(), poles.end());
    track::SheetContent content;
    content.track = track;
    content.waypoints = poles;
    content.showTrack = true;
    track::SheetPlan plan = track::PlanSheet(Window({52, 4}), content);
    // A thousand track points and a thousand waypoints at the pole give one message, not one for
    // each failure.
    EXPECT_EQ(plan.message, "Wrong value in latitude detected");
    EXPECT_EQ(plan.track.size(), 1u);
    EXPECT_TRUE(plan.waypoints.empty());

    // A fix at the pole is the same one message, although the geometry reports it too.
    plan = track::PlanSheet(Window({90, 4}), content);
    EXPECT_EQ(plan.message, "Wrong value in latitude detected");
}

// A width of 100 is less than the scroll bar, so the geometry is not drawable and nothing is
// planned, although every switch is on and there are points to draw.
TEST(PlanSheet, AWindowWithoutRoomPlansNothing) {
    std::vector<WaypointRecord> track{Point(52, 4), Point(52.01f, 4)};
    track::SheetContent content;
    content.track = track;
    content.waypoints = track;
    content.showTrack = content.showGrid = content.showCircles = true;
    SheetInput input = Window({52, 4});
    input.innerWidth = 100;
    track::SheetPlan plan = track::PlanSheet(input, content);
    EXPECT_TRUE(plan.track.empty() && plan.waypoints.empty() && plan.grid.xs.empty());
    EXPECT_TRUE(plan.circles.Empty());
}

// SegmentTo changes the placement it is given: a successful tick moves the anchor to the line's
// end. A refused position returns no line and leaves the anchor alone, so the next good tick draws
// from the last good point.
TEST(SegmentTo, ATrackingTickDrawsFromTheAnchorAndMovesIt) {
    track::SheetGeometry g = track::ComputeSheetGeometry(Window({52, 4}));
    track::SheetPlacement placement({52, 4}, g.Centre(), g.twipsPerMinute);
    bool failed = false;
    auto line = track::SegmentTo(g, placement, {52, 4.01f}, failed);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->from, g.Centre());
    EXPECT_EQ(placement.AnchorPoint(), line->to);
    EXPECT_FALSE(track::SegmentTo(g, placement, {52, kNaN}, failed));
    EXPECT_EQ(placement.AnchorPoint(), line->to);
}

// ---- Scale dialog ----

struct ScaleCase {
    const char* text;
    // The scale in force before Ok, in nautical miles; `factor` converts it to the unit shown in
    // the box.
    float scale;
    float factor;
    bool accepted;
    // What the box holds after Ok. Accepted text stays as typed.
    std::string boxAfter;
    bool changed;
    // Expected scale in nautical miles, compared only when the text is accepted; refused rows
    // carry a 0 that is not checked.
    float newScale;
};

class ScaleDialogTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleDialogTest, OkKeepsChangesOrRefuses) {
    const ScaleCase& c = GetParam();
    track::ScaleResult r = track::AcceptScale(c.text, c.scale, c.factor);
    EXPECT_EQ(r.accepted, c.accepted) << c.text;
    EXPECT_EQ(r.message, c.accepted ? "" : "Invalid scale") << c.text;
    EXPECT_EQ(r.text, c.boxAfter) << c.text;
    EXPECT_EQ(r.changed, c.changed) << c.text;
    if (c.accepted) {
        EXPECT_FLOAT_EQ(r.sheetScale, c.newScale) << c.text;
    }
}

// Typed text is divided by the factor: 18.52 / 1.852 = 10. The row with 11.51 would give 10.002,
// yet it counts as unchanged because 10 shown with two decimals is the same 11.51; otherwise
// opening the dialog and pressing Ok would shift the scale. Refused text that reads as zero or as
// no number is replaced by "0". Negative, overflowing and vanishingly small entries are refused
// too, but stay in the box.
const std::vector<ScaleCase> kScaleCases{
    {"20", 10, 1, true, "20", true, 20},
    {"10", 10, 1, true, "10", false, 10},
    {"10.00", 10, 1, true, "10.00", false, 10},
    // The box opened with 10 Nm shown in statute miles, "11.51": Ok keeps 10.
    {"11.51", 10, 1.15078f, true, "11.51", false, 10},
    {"23.02", 10, 1.15078f, true, "23.02", true, 23.02f / 1.15078f},
    {"18.52", 5, 1.852f, true, "18.52", true, 10},
    {"0.5", 10, 1, true, "0.5", true, 0.5f},
    // A decimal comma, as every typed box takes one.
    {"12,5", 10, 1, true, "12,5", true, 12.5f},
    {"10,00", 10, 1, true, "10,00", false, 10},
    {"1,2,5", 10, 1, false, "0", false, 0},
    {"0", 10, 1, false, "0", false, 0},
    {"abc", 10, 1, false, "0", false, 0},
    {"", 10, 1, false, "0", false, 0},
    {"-5", 10, 1, false, "-5", false, 0},
    {"1e999", 10, 1, false, "1e999", false, 0},
    {"1e-50", 10, 1, false, "1e-50", false, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScaleDialogTest, testing::ValuesIn(kScaleCases), CaseName);

TEST(ScaleDialog, OpeningTextAndTheStepButtons) {
    EXPECT_EQ(track::ScaleText(10, 1), "10.00");
    EXPECT_EQ(track::ScaleText(10, 1.15078f), "11.51");
    EXPECT_EQ(track::ScaleText(2.5f, 1.852f), "4.63");
    EXPECT_EQ(track::ScalePlus("10.00"), "15");
    EXPECT_EQ(track::ScalePlus("abc"), "5");
    EXPECT_EQ(track::ScalePlus("11.51"), "16.51");
    EXPECT_EQ(track::ScalePlus("12,5"), "17.5");
    EXPECT_EQ(track::ScaleMinus("12,5"), "7.5");
    EXPECT_EQ(track::ScaleMinus("5"), "5");
    EXPECT_EQ(track::ScaleMinus("5.00"), "5.00");
    EXPECT_EQ(track::ScaleMinus("7"), "2");
    EXPECT_EQ(track::ScaleMinus("5.5"), "0.5");
    EXPECT_EQ(track::ScaleMinus("abc"), "abc");
}

}  // namespace
