#include "track/track_store.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TrackRecorder, CompletesOnTheTickThatReachesTheInterval) {
    struct Case {
        int interval;
        std::vector<bool> ticks;
    };
    const std::vector<Case> cases{
        {5, {false, false, false, false, true, false, false, false, false, true}},
        {1, {true, true, true}},
        {0, {true, true}},
        {-3, {true, true}},
        {2, {false, true, false, true}},
    };
    for (const Case& c : cases) {
        track::TrackRecorder recorder;
        std::vector<bool> got;
        for (std::size_t i = 0; i < c.ticks.size(); ++i) {
            got.push_back(recorder.Tick(c.interval));
        }
        EXPECT_EQ(got, c.ticks) << c.interval;
    }
}

TEST(TrackRecorder, SixtySecondsRecordNothingIn59Ticks) {
    track::TrackRecorder recorder;
    for (int i = 0; i < 59; ++i) {
        ASSERT_FALSE(recorder.Tick(60));
    }
    EXPECT_TRUE(recorder.Tick(60));
    // Completing the interval sets the count back to zero, so the next interval is full length
    // again.
    EXPECT_EQ(recorder.Ticks(), 0);
}

TEST(TrackStore, RecordsOnlyWithAFixWhileInputRuns) {
    track::Track track;
    EXPECT_FALSE(track::RecordFix(track, {{0.0f, 0.0f}, true, "19-12-96", "14:03:27"}));
    EXPECT_FALSE(track::RecordFix(track, {{52.5f, 4.5f}, false, "19-12-96", "14:03:27"}));
    // Only latitude and longitude both zero mean "no fix"; a zero longitude alone is a real
    // position on the Greenwich meridian.
    EXPECT_TRUE(track::RecordFix(track, {{52.5f, 0.0f}, true, "19-12-96", "14:03:27"}));
    ASSERT_EQ(track.Count(), 1u);
    EXPECT_EQ(track[0].NameText(), "19-12-96  14:03:27       ");
    EXPECT_EQ(track[0].Pos(), (nav::Position{52.5f, 0.0f}));
}

// The map windows draw a trace again when it changes: a load or an import of thousands of points
// tells them once.
TEST(TrackStore, EveryChangeIsToldAndAReplacementOnce) {
    track::Track trace;
    int told = 0;
    nav::ChangeSubscription followed = trace.Changes().Subscribe([&] { ++told; });
    trace.Append("", {52.0f, 4.0f});
    EXPECT_EQ(told, 1);
    trace.Replace(std::vector<track::TrackPoint>(
        1000, waypoints::MakeWaypoint("", nav::Position{52.5f, 4.5f})));
    EXPECT_EQ(told, 2);
    EXPECT_EQ(trace.Count(), 1000u);
    trace.Clear();
    EXPECT_EQ(told, 3);
}

TEST(TrackStore, LabelsAreCutToTwentyFiveCharacters) {
    track::Track track;
    track.Append(track::TrackLabel("2026-06-13-long", "09:30:15.250"), {1.0f, 2.0f});
    // 15 characters of date, 2 spaces and 8 of time fill the 25, so ".250" falls off.
    EXPECT_EQ(track[0].NameText(), "2026-06-13-long  09:30:15");
    track.Clear();
    EXPECT_TRUE(track.Empty());
}

TEST(TrackStore, EachPointKeepsTheLegThatLedToIt) {
    track::Track track;
    track.Append("", {52.0f, 4.0f});
    track.Append("", {52.5f, 4.0f});  // 30 miles north
    track.Append("", {52.5f, 4.0f});  // standing still
    track.Append("", {52.0f, 4.0f});  // 30 miles south
    ASSERT_EQ(track.LegMiles().size(), 4u);
    EXPECT_EQ(track.LegMiles()[0], 0.0f);
    EXPECT_NEAR(track.LegMiles()[1], 30.0f, 1e-3);
    EXPECT_EQ(track.LegMiles()[2], 0.0f);
    // The legs 0 + 30 + 0 + 30 make 60 miles, and the factor turns them into 111.12 km.
    EXPECT_NEAR(track.DistanceRun(1.852f), 60.0f * 1.852f, 1e-2);
    track::Track loaded;
    // Replace gets only points, so the legs must be worked out again from neighbouring positions.
    loaded.Replace({track.Points().begin(), track.Points().end()});
    EXPECT_EQ(std::vector<float>(loaded.LegMiles().begin(), loaded.LegMiles().end()),
              std::vector<float>(track.LegMiles().begin(), track.LegMiles().end()));
    track.Clear();
    EXPECT_TRUE(track.LegMiles().empty());
}

}  // namespace

namespace {

// Three points a nautical mile apart, northwards, each labelled a second after the last.
track::Track ThreeMiles(const char* firstTime = "09:30:00") {
    track::Track track;
    track.Append(track::TrackLabel("13-06-26", firstTime), {52.0f, 4.0f});
    track.Append("13-06-26  09:30:01", {52.0f + 1.0f / 60.0f, 4.0f});
    track.Append("13-06-26  09:30:02", {52.0f + 2.0f / 60.0f, 4.0f});
    return track;
}

TEST(TrackPieces, AnInputRestartBreaksTheTrackAndTheJumpIsNoDistance) {
    track::Track track = ThreeMiles();
    EXPECT_EQ(track.PieceCount(), 1u);
    track.Break();
    track.Append("13-06-26  09:30:03", {52.5f, 4.0f});  // 28 miles north: a new voyage
    track.Append("13-06-26  09:30:04", {52.5f + 1.0f / 60.0f, 4.0f});
    EXPECT_EQ(track.PieceCount(), 2u);
    EXPECT_EQ(std::vector<std::size_t>(track.Breaks().begin(), track.Breaks().end()),
              std::vector<std::size_t>{3});
    EXPECT_EQ(track.LegMiles()[3], 0.0f);
    EXPECT_NEAR(track.DistanceRun(1.0f), 3.0f, 1e-3);
}

TEST(TrackPieces, TimeLabelsBreakTheTrackAndALoadFindsTheBreaksAgain) {
    track::Track track = ThreeMiles();
    track.Append("13-06-26  09:00:00", {52.5f, 4.0f});  // the replay again: time back
    track.Append("13-06-26  09:00:01", {52.5f + 1.0f / 60.0f, 4.0f});
    track.Append("13-06-26  09:30:00", {52.6f, 4.0f});  // a leap of half an hour
    const std::vector<std::size_t> breaks{3, 5};
    EXPECT_EQ(std::vector<std::size_t>(track.Breaks().begin(), track.Breaks().end()), breaks);
    EXPECT_NEAR(track.DistanceRun(1.0f), 3.0f, 1e-3);

    track::Track loaded;
    loaded.Replace({track.Points().begin(), track.Points().end()});
    EXPECT_EQ(std::vector<std::size_t>(loaded.Breaks().begin(), loaded.Breaks().end()), breaks);
    EXPECT_EQ(std::vector<float>(loaded.LegMiles().begin(), loaded.LegMiles().end()),
              std::vector<float>(track.LegMiles().begin(), track.LegMiles().end()));
}

// A replay run again: its stop cleared the live labels but not the last fix, so the first ticks
// after the restart record the old position without a time. Those points stay with the old
// piece (where they lie); the new piece starts at the first point with a time, and the time
// running back is seen across the points without one.
TEST(TrackPieces, PointsWithoutATimeAfterARestartStayWithTheOldPiece) {
    track::Track restarted = ThreeMiles();
    restarted.Break();
    restarted.Append("  ", {52.0f + 2.0f / 60.0f, 4.0f});
    restarted.Append("  ", {52.0f + 2.0f / 60.0f, 4.0f});
    restarted.Append("13-06-26  09:30:05", {52.5f, 4.0f});
    EXPECT_EQ(std::vector<std::size_t>(restarted.Breaks().begin(), restarted.Breaks().end()),
              std::vector<std::size_t>{5});
    EXPECT_NEAR(restarted.DistanceRun(1.0f), 2.0f, 1e-3);

    track::Track loaded = ThreeMiles();  // the same voyage saved and loaded: no restart known
    loaded.Append("  ", {52.0f + 2.0f / 60.0f, 4.0f});
    loaded.Append("13-06-26  09:00:00", {52.5f, 4.0f});
    EXPECT_EQ(std::vector<std::size_t>(loaded.Breaks().begin(), loaded.Breaks().end()),
              std::vector<std::size_t>{4});

    track::Track imported;  // no times at all: a break starts the piece at once
    imported.Append("", {52.0f, 4.0f});
    imported.Break();
    imported.Append("", {53.0f, 4.0f});
    EXPECT_EQ(imported.PieceCount(), 2u);
}

TEST(TrackPieces, ABreakOnAnEmptyTrackOrBeforeAClearChangesNothing) {
    track::Track track;
    track.Break();
    track.Append("", {52.0f, 4.0f});
    EXPECT_EQ(track.PieceCount(), 1u);
    track.Break();
    track.Clear();
    EXPECT_EQ(track.PieceCount(), 0u);
    track = ThreeMiles();
    EXPECT_TRUE(track.Breaks().empty());
    // A slow recording keeps its line: two intervals of 15 minutes are no leap.
    track.Append("13-06-26  09:45:00", {52.1f, 4.0f}, 900);
    EXPECT_EQ(track.PieceCount(), 1u);
}

TEST(TrackPieces, EachWindowJoinsOnlyWithinThePieceItDrewLast) {
    track::Track track = ThreeMiles();
    track::PieceFollower chart;
    track::PieceFollower sheet;
    chart.Sync(track);
    sheet.Sync(track);
    track.Break();
    track.Append("13-06-26  09:30:03", {52.5f, 4.0f});  // the sheet records first
    EXPECT_FALSE(sheet.Continues(track));
    track.Append("13-06-26  09:30:03", {52.5f, 4.0f});  // then the chart, in the same piece
    EXPECT_FALSE(chart.Continues(track));
    track.Append("13-06-26  09:30:04", {52.51f, 4.0f});
    EXPECT_TRUE(sheet.Continues(track));
    track::PieceFollower fresh;  // a window that has drawn nothing joins in the first piece
    track::Track first;
    first.Append("", {52.0f, 4.0f});
    EXPECT_TRUE(fresh.Continues(first));
}

TEST(TrackPieces, PieceStartsWalkTheBreaksInOrder) {
    const std::vector<std::size_t> breaks{2, 3, 7};
    track::PieceStarts starts(breaks);
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < 9; ++i) {
        if (starts.At(i)) {
            found.push_back(i);
        }
    }
    EXPECT_EQ(found, (std::vector<std::size_t>{0, 2, 3, 7}));
}

}  // namespace
