/*
 * Checks how a track sheet follows the vessel: ticks that record fixes and move the plot, the
 * course line, the centring and the distance circles. ViewAt plans a sheet and hands the plan to a
 * view, and Tick makes the input for one tick. Ticks within a test share one view and one track,
 * so the interval count, the distance run and the anchor carry over between calls. The anchor
 * pairs a position with a sheet point, and the next segment starts there. Several tests therefore
 * spend a first tick on kFix before the one they check.
 */
#include "track/sheet_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "nav/calc.h"

namespace {

using track::SheetPoint;

constexpr double kInnerWidth = 6264.0;  // 6000 twips visible
constexpr double kInnerHeight = 5000.0;
constexpr nav::Position kFix{52.0f, 4.0f};

// A view as a redraw at `fix` leaves it, with nothing drawn.
track::SheetView ViewAt(nav::Position fix, float scale = 10.0f) {
    track::SheetInput input;
    input.innerWidth = kInnerWidth;
    input.innerHeight = kInnerHeight;
    input.fix = fix;
    input.sheetScale = scale;
    track::SheetView view;
    // A set fix ends up at the sheet centre, which later tests rely on when they compare with
    // geometry.Centre(); an empty fix leaves the view without an anchor position.
    track::TakePlan(view, track::PlanSheet(input, {}), track::Track{});
    return view;
}

// The defaults meet the conditions for recording, so a test changes just the field it is about.
// Factor and unit stay at their own defaults, which give captions in Nm.
track::SheetTickInput Tick(nav::Position fix, int interval = 1) {
    track::SheetTickInput input;
    input.fix = fix;
    input.inputRuns = true;
    input.datum = "19-12-96";
    input.tijd = "14:03:27";
    input.trackInterval = interval;
    input.showTrack = true;
    return input;
}

TEST(SheetTick, RecordsOnlyAtTheEndOfEachInterval) {
    track::SheetView view = ViewAt(kFix);
    track::Track recorded;
    std::vector<int> recordedOn;
    // With interval 5, ticks 1 to 4 only count, tick 5 records and the count starts again, so the
    // next record falls on tick 10.
    for (int tick = 1; tick <= 10; ++tick) {
        if (track::SheetTrackingTick(view, Tick(kFix, 5), recorded).recorded) {
            recordedOn.push_back(tick);
        }
    }
    EXPECT_EQ(recordedOn, (std::vector<int>{5, 10}));
    EXPECT_EQ(recorded.Count(), 2u);
    // Date and time are joined by two spaces, 8 + 2 + 8 = 18 characters, then filled with spaces
    // to 25.
    EXPECT_EQ(recorded[0].NameText(), "19-12-96  14:03:27       ");
}

TEST(SheetTick, RecordsNothingWithoutInputOrFix) {
    track::SheetView view = ViewAt(kFix);
    track::Track recorded;
    track::SheetTickInput noInput = Tick(kFix);
    noInput.inputRuns = false;
    EXPECT_FALSE(track::SheetTrackingTick(view, noInput, recorded).recorded);
    EXPECT_FALSE(track::SheetTrackingTick(view, Tick({}), recorded).recorded);
    track::SheetTickInput stale = Tick(kFix);
    stale.fixStale = true;
    const track::SheetTickResult staleTick = track::SheetTrackingTick(view, stale, recorded);
    EXPECT_FALSE(staleTick.recorded);
    EXPECT_FALSE(staleTick.segment);
    EXPECT_TRUE(recorded.Empty());
}

TEST(SheetTick, WithoutAnAnchorTheFirstFixTakesTheSheetCentre) {
    track::SheetView view = ViewAt({});  // no fix at the redraw: no anchor position
    ASSERT_FALSE(view.placement.Anchor().IsSet());
    track::Track recorded;
    // With no position to measure from, the tick pairs this fix with the sheet centre and has no
    // distance to add.
    const track::SheetTickResult first = track::SheetTrackingTick(view, Tick(kFix), recorded);
    ASSERT_TRUE(first.recorded);
    EXPECT_EQ(first.caption, "GPS-track : 0.00Nm");
    EXPECT_EQ(first.marker, view.geometry.Centre());
    EXPECT_TRUE(first.markerVisible);
    ASSERT_TRUE(first.segment);  // from the anchor to itself
    EXPECT_EQ(first.segment->from, first.segment->to);
    EXPECT_EQ(view.placement.Anchor(), kFix);
}

// As on the chart: the first point of a new piece is not joined and its jump is no distance.
TEST(SheetTick, APointStartingANewPieceIsNotJoinedNorCounted) {
    track::SheetView view = ViewAt(kFix);
    track::Track recorded;
    // Uses up the first tick, which shows 0.00Nm in any case; without it the jump's caption would
    // prove nothing about the break.
    track::SheetTrackingTick(view, Tick(kFix), recorded);
    recorded.Break();
    // 0.1 degree of latitude is 6 nautical miles; if the jump counted, the captions would read
    // 6.00Nm here and 7.00Nm after the next tick.
    const nav::Position away{kFix.lat + 0.1f, kFix.lon};
    const track::SheetTickResult jump = track::SheetTrackingTick(view, Tick(away), recorded);
    ASSERT_TRUE(jump.recorded);
    EXPECT_FALSE(jump.segment);
    EXPECT_EQ(jump.caption, "GPS-track : 0.00Nm");
    const track::SheetTickResult next =
        track::SheetTrackingTick(view, Tick({away.lat + 1.0f / 60.0f, away.lon}), recorded);
    ASSERT_TRUE(next.segment);
    EXPECT_EQ(next.segment->from, jump.marker);
    EXPECT_EQ(next.caption, "GPS-track : 1.00Nm");
}

TEST(SheetTick, DrawsTheSegmentRunAndAddsTheDistance) {
    track::SheetView view = ViewAt(kFix);
    track::Track recorded;
    track::SheetTrackingTick(view, Tick(kFix), recorded);
    const SheetPoint start = view.placement.AnchorPoint();
    // One minute of latitude north: one nautical mile.
    const nav::Position north{kFix.lat + 1.0f / 60.0f, kFix.lon};
    track::SheetTickInput second = Tick(north);
    // The factor turns nautical miles into the caption's unit: 1 x 1.852, shown with two decimals
    // as 1.85Km.
    second.distanceFactor = 1.852f;
    second.distanceUnit = "Km";
    const track::SheetTickResult result = track::SheetTrackingTick(view, second, recorded);
    ASSERT_TRUE(result.segment);
    EXPECT_EQ(result.segment->from, start);
    EXPECT_NEAR(result.segment->to.x, start.x, 1e-6);
    // Mercator stretches latitude, so one minute north at latitude 52 takes about 1.62 times
    // twipsPerMinute. Sheet y grows downwards, hence start.y minus the end.
    const double up = (nav::MeridionalParts(north.lat) - nav::MeridionalParts(kFix.lat)) *
                      view.geometry.twipsPerMinute;
    EXPECT_NEAR(start.y - result.segment->to.y, up, 1e-3);
    EXPECT_EQ(result.caption, "GPS-track : 1.85Km");
    EXPECT_EQ(result.marker, result.segment->to);
}

TEST(SheetTick, HiddenTrackStillMovesTheAnchor) {
    track::SheetView view = ViewAt(kFix);
    track::Track recorded;
    track::SheetTrackingTick(view, Tick(kFix), recorded);
    track::SheetTickInput hidden = Tick({kFix.lat + 0.01f, kFix.lon});
    // Hiding stops only the drawing. If the anchor stayed behind, the first segment after showing
    // the track again would cut across everything sailed meanwhile.
    hidden.showTrack = false;
    const SheetPoint before = view.placement.AnchorPoint();
    EXPECT_FALSE(track::SheetTrackingTick(view, hidden, recorded).segment);
    EXPECT_LT(view.placement.AnchorPoint().y, before.y);
}

TEST(SheetTick, ReanchorMovesTheAnchorPointToTheVesselAndRestartsTheRun) {
    track::SheetView view = ViewAt(kFix);
    // A run left from earlier; without the restart the caption would begin at 7 miles. No tick
    // precedes this one, so the request to re-anchor still stands.
    view.distanceRun = 7.0f;
    track::Track recorded;
    const nav::Position moved{kFix.lat, kFix.lon + 0.05f};
    const track::SheetTickResult result = track::SheetTrackingTick(view, Tick(moved), recorded);
    EXPECT_EQ(result.caption, "GPS-track : 0.00Nm");
    EXPECT_GT(result.marker.x, view.geometry.Centre().x);
    EXPECT_FALSE(view.reanchor);
}

// Mercator puts the pole infinitely far up, so latitude 90 has no sheet point. The anchor has to
// keep its last usable point for later segments to start from.
TEST(SheetTick, AFixBeyondThePoleIsRecordedButMovesNothing) {
    track::SheetView view = ViewAt(kFix);
    track::Track recorded;
    track::SheetTrackingTick(view, Tick(kFix), recorded);
    const SheetPoint before = view.placement.AnchorPoint();
    const track::SheetTickResult result =
        track::SheetTrackingTick(view, Tick({90.0f, 4.0f}), recorded);
    EXPECT_TRUE(result.recorded);
    EXPECT_FALSE(result.segment);
    EXPECT_EQ(view.placement.AnchorPoint(), before);
}

TEST(SheetCourseLine, NeedsALegAndBothEndsNearTheSheet) {
    const track::SheetView view = ViewAt(kFix);
    nav::GotoLeg leg;
    EXPECT_FALSE(track::SheetCourseLine(view, leg));  // no leg start yet
    leg.LegStartLat = kFix.lat;
    leg.LegStartLon = kFix.lon;
    leg.DestLat = kFix.lat + 0.05f;
    leg.DestLon = kFix.lon;
    const std::optional<track::SheetLine> line = track::SheetCourseLine(view, leg);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->from, view.geometry.Centre());
    EXPECT_LT(line->to.y, line->from.y);
    // The leg's start is still on the sheet, so one end too far away is enough to drop the line.
    leg.DestLat = kFix.lat + 5.0f;  // far above the sheet
    EXPECT_FALSE(track::SheetCourseLine(view, leg));
}

TEST(SheetCentring, CentresTheVesselAsFarAsTheSheetAllows) {
    const track::SheetView view = ViewAt(kFix);
    const double w = view.geometry.width;
    // left is the sheet's offset in the window. The vessel at w / 2 has to come to kInnerWidth /
    // 2, so a sheet 10000 wide would get -(5000 - 3132) = -1868.
    const track::SheetCentring centred =
        track::CentreSheetOnVessel(view, kFix, kInnerWidth, kInnerHeight);
    ASSERT_TRUE(centred.change);
    EXPECT_TRUE(centred.markerVisible);
    EXPECT_DOUBLE_EQ(centred.left, -(w / 2.0 - kInnerWidth / 2.0));
    // Near the west edge the sheet cannot scroll further than its edge.
    const track::SheetCentring west = track::CentreSheetOnVessel(
        view, *view.placement.PositionAt({10.0, view.geometry.height / 2.0}), kInnerWidth,
        kInnerHeight);
    // Centring x = 10 would ask for 3132 - 10 = 3122 and bare a strip beside the sheet, so the
    // offset stops at 0.
    EXPECT_DOUBLE_EQ(west.left, 0.0);
    // Off the sheet: the marker hides and nothing scrolls.
    const track::SheetCentring off =
        track::CentreSheetOnVessel(view, {kFix.lat + 2.0f, kFix.lon}, kInnerWidth, kInnerHeight);
    // Hiding the marker is itself a change; with no position at all, as in the last check, there
    // is nothing to do.
    EXPECT_TRUE(off.change);
    EXPECT_FALSE(off.markerVisible);
    EXPECT_FALSE(track::CentreSheetOnVessel(view, {}, kInnerWidth, kInnerHeight).change);
}

TEST(SheetCircles, FollowTheAnchorPointAndTheirOption) {
    track::SheetView view = ViewAt(kFix);
    EXPECT_TRUE(track::SheetCirclesNow(view, false, 0.0f).Empty());
    const track::CircleFigure circles = track::SheetCirclesNow(view, true, 0.0f);
    EXPECT_EQ(circles.centre, view.geometry.Centre());
    // With 0.0f as the last argument the circles lie one grid step apart.
    EXPECT_EQ(circles.spacing, view.geometry.gridSpacing);
    EXPECT_GT(circles.count, 0);
}

}  // namespace
