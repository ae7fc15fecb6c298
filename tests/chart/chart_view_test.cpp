/*
 * Feeds chart::TrackingTick one fix per call and checks what it records in the track, what it
 * gives back to draw and which caption it makes. The view and the track carry over from tick to
 * tick: the view holds the anchor where the next segment starts and the distance run so far, so
 * the order of calls within a test matters. Expected points come from the fixture's own
 * arithmetic, not from the chart code. The last tests cover opening and loading a view, and the
 * two forms of caption.
 */
#include "chart/chart_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/chart/chart_view_fixture.h"

namespace {

using chart_test::At;
using chart_test::kSamplePicture;
using chart_test::LoadedView;
using chart_test::SampleTwips;

// The date and time are the same on every call, so successive ticks never run back in time and
// stay in one piece unless a test changes tijd or breaks the track itself.
chart::TickInput Fix(nav::Position fix, int interval = 1) {
    chart::TickInput input;
    input.fix = fix;
    input.inputRuns = true;
    input.datum = "13-06-26";
    input.tijd = "09:30:15";
    input.trackInterval = interval;
    input.showTrack = true;
    input.picture = kSamplePicture;
    return input;
}

// The tolerance of 0.2 twips is under a seventieth of a pixel at 15 twips a pixel.
void ExpectNear(chart::PicturePoint got, chart::PicturePoint expected, const char* what) {
    // The reference latitude is a single: 40 minutes less 0.004 twips.
    EXPECT_NEAR(got.x, expected.x, 0.2) << what;
    EXPECT_NEAR(got.y, expected.y, 0.2) << what;
}

TEST(TrackingTick, RecordsOnEveryFifthTickWithInterval5) {
    chart::ChartView view = LoadedView();
    track::Track recorded;
    std::vector<bool> recordedOn;
    for (int tick = 1; tick <= 10; ++tick) {
        // The same position is given ten times and still recorded twice: the interval decides, not
        // whether the vessel moved.
        chart::TickResult result = chart::TrackingTick(view, Fix(At(28, 30), 5), recorded);
        recordedOn.push_back(result.recorded);
        EXPECT_EQ(result.intervalDone, result.recorded) << tick;
    }
    EXPECT_EQ(recordedOn, (std::vector<bool>{false, false, false, false, true, false, false, false,
                                             false, true}));
    EXPECT_EQ(recorded.Count(), 2u);
}

TEST(TrackingTick, NothingIsRecordedWithoutAFixOrWithoutInput) {
    chart::ChartView view = LoadedView();
    track::Track recorded;
    // A fix at exactly 0, 0 counts as having no fix.
    chart::TickInput noFix = Fix({0.0f, 0.0f});
    chart::TickInput noInput = Fix(At(28, 30));
    noInput.inputRuns = false;
    chart::TickInput stale = Fix(At(28, 30));
    stale.fixStale = true;
    for (const chart::TickInput& input : {noFix, noInput, stale}) {
        chart::TickResult result = chart::TrackingTick(view, input, recorded);
        // The interval of 1 runs out on each tick even when there is nothing to record, so
        // intervalDone and recorded part ways here.
        EXPECT_TRUE(result.intervalDone);
        EXPECT_FALSE(result.recorded);
        EXPECT_FALSE(result.segment);
        EXPECT_TRUE(result.caption.empty());
    }
    EXPECT_TRUE(recorded.Empty());
    // The view still waits for its first usable fix; had one of these ticks cleared the flag, the
    // first real fix would be joined to the chart's reference point.
    EXPECT_TRUE(view.reanchor);
}

TEST(TrackingTick, TheFirstFixReanchorsThenEachDrawsTheSegmentRun) {
    chart::ChartView view = LoadedView();
    track::Track recorded;
    chart::TickResult first = chart::TrackingTick(view, Fix(At(28, 30)), recorded);
    ASSERT_TRUE(first.recorded);
    EXPECT_FALSE(view.reanchor);
    ExpectNear(first.marker, SampleTwips(28, 30), "marker at the first fix");
    EXPECT_TRUE(first.markerVisible);
    EXPECT_EQ(first.caption, "IJmuiden to Egmond sample (100%)  0.00Nm");

    chart::TickResult second = chart::TrackingTick(view, Fix(At(29, 30)), recorded);
    ASSERT_TRUE(second.segment);
    ExpectNear(second.segment->from, SampleTwips(28, 30), "segment start");
    ExpectNear(second.segment->to, SampleTwips(29, 30), "segment end");
    // One minute of latitude is one nautical mile, so 28' to 29' on the same meridian adds 1.00.
    EXPECT_EQ(second.caption, "IJmuiden to Egmond sample (100%)  1.00Nm");
    ASSERT_EQ(recorded.Count(), 2u);
    EXPECT_EQ(recorded[1].NameText(), "13-06-26  09:30:15       ");
    EXPECT_EQ(recorded[1].Pos(), At(29, 30));
}

// The input restarted between two ticks (or the time labels ran back): the new fix is not
// joined to the last one and the jump adds nothing to the distance run; the next tick joins in
// the new piece again.
TEST(TrackingTick, APointStartingANewPieceIsNotJoinedNorCounted) {
    chart::ChartView view = LoadedView();
    track::Track recorded;
    chart::TrackingTick(view, Fix(At(28, 30)), recorded);
    chart::TrackingTick(view, Fix(At(29, 30)), recorded);
    recorded.Break();
    chart::TickResult jump = chart::TrackingTick(view, Fix(At(35, 30)), recorded);
    ASSERT_TRUE(jump.recorded);
    EXPECT_FALSE(jump.segment);
    ExpectNear(jump.marker, SampleTwips(35, 30), "the marker at the new start");
    // Counting the jump from 29' to 35' would have given 7.00Nm.
    EXPECT_EQ(jump.caption, "IJmuiden to Egmond sample (100%)  1.00Nm");
    chart::TickResult next = chart::TrackingTick(view, Fix(At(36, 30)), recorded);
    ASSERT_TRUE(next.segment);
    ExpectNear(next.segment->from, SampleTwips(35, 30), "joined within the new piece");
    EXPECT_EQ(next.caption, "IJmuiden to Egmond sample (100%)  2.00Nm");

    chart::TickInput back = Fix(At(40, 30));
    back.tijd = "09:00:00";  // the replay started again
    EXPECT_FALSE(chart::TrackingTick(view, back, recorded).segment);
    // The first piece starts at 28', the second after Break, and the third where the time fell
    // from 09:30:15 to 09:00:00.
    EXPECT_EQ(recorded.PieceCount(), 3u);
}

TEST(TrackingTick, TheCaptionShowsZoomAndTheDistanceInTheUnit) {
    chart::ChartView view = LoadedView();
    view.zoom = 0.5f;
    track::Track recorded;
    chart::TickInput input = Fix(At(28, 30));
    // The distance run is multiplied by the factor for the caption: 2 minutes of latitude are 2
    // miles, and 2 x 1.852 = 3.704, shown as 3.70.
    input.distanceFactor = 1.852f;
    input.distanceUnit = "Km";
    chart::TrackingTick(view, input, recorded);
    input.fix = At(30, 30);
    EXPECT_EQ(chart::TrackingTick(view, input, recorded).caption,
              "IJmuiden to Egmond sample (50%)  3.70Km");
}

TEST(TrackingTick, ATrackLeavingThePictureIsNotDrawnButTheAnchorFollows) {
    chart::ChartView view = LoadedView();
    track::Track recorded;
    chart::TrackingTick(view, Fix(At(40, 24)), recorded);
    // 4°14'E lies at 2400 - 6 x 600 = -1200 twips, left of the picture, while 1200 is still less
    // than its width of 18000.
    chart::TickResult out = chart::TrackingTick(view, Fix(At(40, 14)), recorded);  // left edge
    EXPECT_FALSE(out.segment);
    EXPECT_TRUE(out.markerVisible);  // |x| within the width: the marker's own rule
    chart::TickResult back = chart::TrackingTick(view, Fix(At(40, 22)), recorded);
    // The fix is inside again at 3600 twips, but the segment would start at the anchor outside, so
    // it is left out and just the anchor moves.
    EXPECT_FALSE(back.segment);
    chart::TickResult in = chart::TrackingTick(view, Fix(At(40, 23)), recorded);
    ASSERT_TRUE(in.segment);
    ExpectNear(in.segment->from, SampleTwips(40, 22), "resumes from the anchor");
    ExpectNear(in.segment->to, SampleTwips(40, 23), "to the new fix");
}

TEST(TrackingTick, HiddenTrackOrMinimisedWindowDrawsNothingButRecords) {
    for (bool minimised : {false, true}) {
        chart::ChartView view = LoadedView();
        track::Track recorded;
        chart::TickInput input = Fix(At(28, 30));
        // The first round hides the track in a normal window, the second shows it in a minimised
        // one, so each reason is tested without the other.
        input.showTrack = minimised;
        input.minimised = minimised;
        chart::TrackingTick(view, input, recorded);
        input.fix = At(29, 30);
        chart::TickResult result = chart::TrackingTick(view, input, recorded);
        EXPECT_FALSE(result.segment) << minimised;
        EXPECT_TRUE(result.recorded) << minimised;
        ExpectNear(view.anchor.refPoint, SampleTwips(29, 30), "anchor follows");
    }
}

TEST(TrackingTick, AChartWhoseReferenceIsAtZeroNorthZeroEastStillPlacesTheVessel) {
    chart::CurrentChart gulf;
    gulf.Record.SetDescription("Gulf of Guinea");
    gulf.Record.RefLat = 0.0f;
    gulf.Record.RefLon = 0.0f;
    gulf.Record.RefX = 100.0f;
    gulf.Record.RefY = 100.0f;
    gulf.Record.Scale = -10.0f;
    chart::ChartView view = LoadedView(gulf);
    track::Track recorded;
    // The fix itself must not be 0, 0, which would count as none; here just the chart's reference
    // is zero. The expected marker, at y = -3000, lies above the picture, so its place is checked
    // and not its visibility.
    chart::TickInput input = Fix({0.5f, 0.25f});
    input.picture = {1000.0f * 15, 1000.0f * 15};
    chart::TickResult result = chart::TrackingTick(view, input, recorded);
    // 30 minutes north and 15 east at 150 twips a minute from (1500, 1500).
    ExpectNear(result.marker, {1500.0f + 15 * 150, 1500.0f - 30 * 150}, "vessel placed");
}

TEST(TrackingTick, OpeningEmptiesTheTrackAndLoadingKeepsItsOwnChart) {
    chart::ChartView view;
    track::Track recorded;
    recorded.Append("old", At(1, 1));
    view.distanceRun = 3.0f;
    chart::OpenChartView(view, recorded);
    EXPECT_TRUE(recorded.Empty());
    EXPECT_EQ(view.distanceRun, 0.0f);
    chart::CurrentChart current = chart_test::LinearSample();
    chart::AnchorAtReference(view, current, 1.0f);
    current.Record.RefX = 999.0f;  // the program's chart changes: the window's copy does not
    EXPECT_EQ(view.chart.Record.RefX, 160.0f);
    // Pixel 160, 150 at 15 twips a pixel.
    EXPECT_EQ(view.anchor.refPoint, (chart::PicturePoint{2400.0f, 2250.0f}));
}

// The redraw caption trims the blanks around the description and puts one before the unit; the
// tracking caption keeps the description's blanks and joins the unit to the number. The single
// nearest to 12.345 lies just above it, so it rounds up to 12.35.
TEST(Captions, RedrawTrimsTheDescriptionAndSpacesTheUnit) {
    chart::ChartRecord record = chart_test::LinearSample().Record;
    record.SetDescription("  Bay  ");
    EXPECT_EQ(chart::RedrawCaption(record, 1.25f, 12.345f, "Nm"), "Bay (125%)   12.35 Nm");
    EXPECT_EQ(chart::TrackingCaption(record, 1.0f, 0.0f, "M"),
              "  Bay                     (100%)  0.00M");
}

}  // namespace
