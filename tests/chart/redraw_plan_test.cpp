/*
 * Checks chart::PlanRedraw, which turns a view and a RedrawInput into strokes, waypoints and a
 * caption, and on its way moves the view's anchor and sums the distance run. On the sample chart,
 * positions are given as minutes, and the strokes are compared with the twips SampleTwips gives
 * for the same minutes. Results come back in two places, the returned plan and the changed view,
 * so a second reckoning needs a fresh view. The track goes in by address and must outlive the
 * call.
 */
#include "chart/redraw_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/chart/chart_view_fixture.h"

namespace {

using chart::Figure;
using chart_test::At;
using chart_test::kSamplePicture;
using chart_test::LoadedView;
using chart_test::SampleTwips;

// Records are appended in their order, names included. A name can hold the point's time, so names
// must be set before this call if the track is to break into pieces.
track::Track TrackOf(const std::vector<waypoints::WaypointRecord>& points) {
    track::Track track;
    for (const waypoints::WaypointRecord& point : points) {
        track.Append(point);
    }
    return track;
}

// The pairs are latitude and longitude, in the order At takes them. Names stay empty, so no time
// runs back between the points and a track built from them stays in one piece.
std::vector<waypoints::WaypointRecord> Points(std::vector<std::pair<double, double>> minutes) {
    std::vector<waypoints::WaypointRecord> points;
    for (auto [lat, lon] : minutes) {
        points.push_back(waypoints::MakeWaypoint("", At(lat, lon)));
    }
    return points;
}

// Holds no route, trace, track or waypoints; a test adds just what it is about, so an unexpected
// stroke cannot come from here.
chart::RedrawInput Input() {
    chart::RedrawInput input;
    input.showTrack = true;
    input.picture = kSamplePicture;
    return input;
}

// Callers compare twips, 15 to a pixel, so 0.2 is about a seventy-fifth of a pixel. The exception
// is namePixel, which is in pixels already: there 0.2 is a fifth of one.
void ExpectNear(chart::PicturePoint got, chart::PicturePoint expected, const std::string& what) {
    // The reference latitude is a single: 40 minutes less 0.004 twips.
    EXPECT_NEAR(got.x, expected.x, 0.2) << what;
    EXPECT_NEAR(got.y, expected.y, 0.2) << what;
}

TEST(Redraw, DrawsRouteTraceAndTrackInOrderWithTheirWidths) {
    chart::ChartView view = LoadedView();
    auto route = Points({{30, 28}, {34, 30}});
    auto trace = Points({{28, 30}, {29, 30}, {30, 31}});
    track::Track track = TrackOf(Points({{27, 30}, {28, 31}}));
    chart::RedrawInput input = Input();
    input.route = route;
    input.trace = trace;
    input.track = &track;
    chart::RedrawPlan plan = chart::PlanRedraw(view, input);
    ASSERT_EQ(plan.strokes.size(), 3u);
    EXPECT_EQ(plan.strokes[0].figure, Figure::Route);
    EXPECT_EQ(plan.strokes[1].figure, Figure::Trace);
    EXPECT_EQ(plan.strokes[2].figure, Figure::Track);
    EXPECT_EQ(chart::FigureWidth(Figure::Route), 1);
    EXPECT_EQ(chart::FigureWidth(Figure::Trace), 1);
    EXPECT_EQ(chart::FigureWidth(Figure::Track), 2);
    ASSERT_EQ(plan.strokes[1].points.size(), 3u);
    ExpectNear(plan.strokes[1].points[0], SampleTwips(28, 30), "trace start");
    ExpectNear(plan.strokes[1].points[2], SampleTwips(30, 31), "trace end");
    // Route, trace and track end at different points, (34, 30), (30, 31) and (28, 31), so the
    // anchor's place shows that the track decides where it comes to rest.
    ExpectNear(view.anchor.refPoint, SampleTwips(28, 31), "anchor at the last track point");
    EXPECT_EQ(view.anchor.refPos, At(28, 31));
    EXPECT_FALSE(view.reanchor);
}

TEST(Redraw, EmptyRouteAndTraceLeaveTheAnchorAtTheChartsReference) {
    chart::ChartView view = LoadedView();
    chart::RedrawPlan plan = chart::PlanRedraw(view, Input());
    EXPECT_TRUE(plan.strokes.empty());
    // 2400 and 2250 twips are pixel 160, 150 at 15 twips to the pixel, and the position is 52°40'N
    // 4°20'E.
    EXPECT_EQ(view.anchor.refPoint, (chart::PicturePoint{2400.0f, 2250.0f}));
    EXPECT_EQ(view.anchor.refPos, (nav::Position{52.6666679f, 4.33333349f}));
    EXPECT_TRUE(view.reanchor);  // no track: the next tick brings the anchor to the vessel
    EXPECT_EQ(plan.caption, "IJmuiden to Egmond sample (100%)   0.00 Nm");
}

TEST(Redraw, SegmentsWithAnEndOutsideArePartedAndTheAnchorFollows) {
    chart::ChartView view = LoadedView();
    // The third point lies west of the picture.
    track::Track track =
        TrackOf(Points({{30, 30}, {31, 30}, {31, 10}, {32, 30}, {33, 30}, {34, 30}}));
    chart::RedrawInput input = Input();
    input.track = &track;
    chart::RedrawPlan plan = chart::PlanRedraw(view, input);
    // Segments 2-3 and 3-4 both touch the outside point and go undrawn, which leaves points 1-2 as
    // one stroke and 4-5-6 as the next. The second stroke starts at the first point back inside,
    // not where the line crosses the picture's edge.
    ASSERT_EQ(plan.strokes.size(), 2u);
    EXPECT_EQ(plan.strokes[0].points.size(), 2u);
    ASSERT_EQ(plan.strokes[1].points.size(), 3u);
    ExpectNear(plan.strokes[1].points[0], SampleTwips(32, 30), "resumes");
}

// A replay run twice: the second voyage starts again where the first did, its time running
// back. The track and a trace loaded from it are drawn as two strokes each, and the jump between
// them is no distance run.
TEST(Redraw, PiecesOfTheTrackAndTraceAreDrawnUnjoinedAndTheJumpIsNoDistance) {
    chart::ChartView view = LoadedView();
    std::vector<waypoints::WaypointRecord> points =
        Points({{30, 30}, {31, 30}, {29, 32}, {30, 32}});
    points[0].SetName("13-06-26  09:30:00");
    points[1].SetName("13-06-26  09:31:00");
    points[2].SetName("13-06-26  09:30:00");
    points[3].SetName("13-06-26  09:31:00");
    track::Track track = TrackOf(points);
    ASSERT_EQ(track.PieceCount(), 2u);
    chart::RedrawInput input = Input();
    input.trace = points;
    // The trace is a bare list of points and gets its breaks separately. The track's breaks fit it
    // because both hold the same records, index for index.
    input.traceBreaks = track.Breaks();
    input.track = &track;
    chart::RedrawPlan plan = chart::PlanRedraw(view, input);
    ASSERT_EQ(plan.strokes.size(), 4u);
    // With no route, strokes 0 and 1 belong to the trace and 2 and 3 to the track.
    for (const chart::Stroke& stroke : plan.strokes) {
        EXPECT_EQ(stroke.points.size(), 2u);
    }
    ExpectNear(plan.strokes[1].points[0], SampleTwips(29, 32), "the trace's second piece");
    ExpectNear(plan.strokes[3].points[0], SampleTwips(29, 32), "the track's second piece");
    // Each piece covers one minute of latitude, one nautical mile: 1 + 1 = 2. The jump from (31,
    // 30) to (29, 32) would add more than 2 again, and the trace, though it holds the same points,
    // adds nothing.
    EXPECT_NEAR(view.distanceRun, 2.0f, 1e-3);
    EXPECT_EQ(plan.caption, "IJmuiden to Egmond sample (100%)   2.00 Nm");
}

// "&Show track" hides the trace and the track, never the route.
TEST(Redraw, AHiddenTrackStillMovesTheAnchorAndCountsTheDistance) {
    chart::ChartView view = LoadedView();
    auto points = Points({{30, 30}, {31, 30}, {33, 30}});
    auto route = Points({{30, 28}, {34, 30}});
    track::Track track = TrackOf(points);
    chart::RedrawInput input = Input();
    input.track = &track;
    input.trace = points;
    input.route = route;
    input.showTrack = false;
    input.distanceFactor = 1.852f;
    input.distanceUnit = "Km";
    chart::RedrawPlan plan = chart::PlanRedraw(view, input);
    ASSERT_EQ(plan.strokes.size(), 1u);
    EXPECT_EQ(plan.strokes[0].figure, Figure::Route);
    EXPECT_EQ(plan.strokes[0].points.size(), 2u);
    // One and two minutes of latitude make 3 Nm; times 1.852 that is 5.556, which the caption
    // rounds to 5.56. The view keeps the converted figure, not the miles.
    EXPECT_NEAR(view.distanceRun, 3 * 1.852f, 1e-3);
    EXPECT_EQ(plan.caption, "IJmuiden to Egmond sample (100%)   5.56 Km");
    ExpectNear(view.anchor.refPoint, SampleTwips(33, 30), "anchor at the last point");
}

TEST(Redraw, WaypointsNeedRoomForTheirCircle) {
    chart::ChartView view = LoadedView();
    std::vector<waypoints::WaypointRecord> stored{
        waypoints::MakeWaypoint("EGMOND", At(37, 33)),
        waypoints::MakeWaypoint("OFF WEST", At(37, -30)),
    };
    chart::RedrawInput input = Input();
    input.waypoints = stored;
    chart::RedrawPlan plan = chart::PlanRedraw(view, input);
    ASSERT_EQ(plan.waypoints.size(), 1u);
    EXPECT_EQ(plan.waypoints[0].name, "EGMOND                   ");
    ExpectNear(plan.waypoints[0].centre, SampleTwips(37, 33), "EGMOND");
    // The name starts 60 twips, or 4 pixels, right of the centre and at its height. The centre is
    // in twips but the name's place in pixels, hence the division by 15.
    ExpectNear(plan.waypoints[0].namePixel,
               {(SampleTwips(37, 33).x + 60) / 15, SampleTwips(37, 33).y / 15}, "name");
}

TEST(Redraw, TheWaypointMarginIsSixtyTwips) {
    chart::ChartView view = LoadedView();
    // Picture points x = picture width - 60 and one twip beyond it.
    chart::PictureSize picture = kSamplePicture;
    // Turns a picture point back into a position, so that PlanRedraw's own projection brings it to
    // the wanted x again. Positions are singles and the way there and back rounds, so the two
    // points lie 60.5 and 59 twips from the right edge rather than on the limit itself.
    auto at = [&](float x) {
        return waypoints::MakeWaypoint("W", chart::ChartToGeo(view.anchor, {x, 3000.0f}));
    };
    std::vector<waypoints::WaypointRecord> stored{at(picture.width - 60.5f),
                                                  at(picture.width - 59.0f)};
    chart::RedrawInput input = Input();
    input.waypoints = stored;
    EXPECT_EQ(chart::PlanRedraw(view, input).waypoints.size(), 1u);
}

TEST(Redraw, AMercatorTrackIsPlacedAsStepByStepPlacementDoes) {
    // The redraw keeps the meridional parts of the previous point; the oracle is the plain
    // DrawSegment, one GeoToChart at a time.
    chart::CurrentChart mercator;
    mercator.Record.RefLat = 53.0f;
    mercator.Record.RefLon = 3.83333325f;
    mercator.Record.RefX = 210.0f;
    mercator.Record.RefY = 271.022827f;
    mercator.Record.Scale = 13.1000013f;
    chart::PictureSize picture{1600.0f * 15, 1400.0f * 15};
    std::mt19937 random(7);
    // The steps average 0.0001 degrees, so 2000 of them drift about 0.2 degrees north and east.
    // The walk has to stay inside the picture, or the track would be parted into several strokes.
    std::uniform_real_distribution<float> step(-0.0008f, 0.001f);
    track::Track track;
    nav::Position p{52.46f, 4.55f};
    for (int i = 0; i < 2000; ++i) {
        track.Append("", p);
        p.lat += step(random);
        p.lon += step(random);
    }
    chart::ChartView planned = LoadedView(mercator);
    chart::RedrawInput input = Input();
    input.picture = picture;
    input.track = &track;
    chart::RedrawPlan plan = chart::PlanRedraw(planned, input);

    // A second view, since planning has already moved the first one's anchor. The opening call
    // puts the anchor on the starting point; each later one goes on from where the call before
    // left it, so the points must be taken in order.
    chart::ChartView stepped = LoadedView(mercator);
    chart::StepAnchor(stepped, track[0].Pos(), picture, false);
    std::vector<chart::PicturePoint> expected{stepped.anchor.refPoint};
    for (std::size_t i = 1; i < track.Count(); ++i) {
        ASSERT_TRUE(chart::StepAnchor(stepped, track[i].Pos(), picture, true));
        expected.push_back(stepped.anchor.refPoint);
    }
    ASSERT_EQ(plan.strokes.size(), 1u);
    ASSERT_EQ(plan.strokes[0].points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The limit is the same for the last point as for the first, so an error that builds up
        // along the track would show.
        ASSERT_NEAR(plan.strokes[0].points[i].x, expected[i].x, 1e-3) << i;
        ASSERT_NEAR(plan.strokes[0].points[i].y, expected[i].y, 1e-3) << i;
    }
}

TEST(Redraw, APoleIsReportedOnce) {
    chart::CurrentChart mercator;
    mercator.Record.RefLat = 53.0f;
    mercator.Record.Scale = 13.0f;
    chart::ChartView view = LoadedView(mercator);
    auto trace = Points({{30, 30}, {31, 30}});
    // At 90 degrees the Mercator projection has no finite value. Two such points in a row show
    // that the message comes once for the redraw, not once for each point.
    trace.push_back(waypoints::MakeWaypoint("", {90.0f, 4.0f}));
    trace.push_back(waypoints::MakeWaypoint("", {90.0f, 4.0f}));
    chart::RedrawInput input = Input();
    input.trace = trace;
    std::vector<std::string> messages;
    chart::PlanRedraw(view, input, [&](std::string_view m) { messages.emplace_back(m); });
    EXPECT_EQ(messages, std::vector<std::string>{"Wrong value in latitude detected"});
}

}  // namespace
