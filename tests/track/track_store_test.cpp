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
    EXPECT_EQ(recorder.Ticks(), 0);
}

TEST(TrackStore, RecordsOnlyWithAFixWhileInputRuns) {
    track::Track track;
    EXPECT_FALSE(track::RecordFix(track, {{0.0f, 0.0f}, true, "19-12-96", "14:03:27"}));
    EXPECT_FALSE(track::RecordFix(track, {{52.5f, 4.5f}, false, "19-12-96", "14:03:27"}));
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
    EXPECT_NEAR(track.DistanceRun(1.852f), 60.0f * 1.852f, 1e-2);
    track::Track loaded;
    loaded.Replace({track.Points().begin(), track.Points().end()});
    EXPECT_EQ(std::vector<float>(loaded.LegMiles().begin(), loaded.LegMiles().end()),
              std::vector<float>(track.LegMiles().begin(), track.LegMiles().end()));
    track.Clear();
    EXPECT_TRUE(track.LegMiles().empty());
}

}  // namespace
