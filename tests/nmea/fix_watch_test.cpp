/*
 * Drives the fix watch with made-up times and counter totals instead of a real clock or input.
 * Observe compares the totals with those seen before and the time with the last news, and Stale
 * reports the outcome, but only between Started and Stopped. The message texts are built from the
 * same watch, with the clock time passed in ready formatted.
 */
#include "nmea/fix_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;
using nmea::FixWatch;
using nmea::WallClock;

// Lies well away from the clock's zero, so a time left unset cannot pass for the start.
const WallClock::time_point kStart = WallClock::time_point{} + 1000h;

// The numbers are running totals, not additions, and received includes discarded.
nmea::SentenceCounters Decoded(int received, int discarded = 0) {
    nmea::SentenceCounters counters;
    counters.GGA.Received = received;
    counters.GGA.Discarded = discarded;
    return counters;
}

TEST(FixWatch, StaleFiveSecondsAfterTheLastDecodedSentence) {
    struct Step {
        std::chrono::seconds at;
        int received;
        int discarded;
        bool stale;
    };
    // Discarded sentences are no news; a start without any sentence goes stale too.
    const std::vector<Step> steps{
        {0s, 0, 0, false},  {4s, 0, 0, false}, {5s, 0, 0, true},  {6s, 1, 0, false},
        {10s, 1, 0, false}, {11s, 1, 0, true}, {12s, 2, 1, true}, {13s, 3, 1, false},
        {17s, 3, 1, false}, {18s, 3, 1, true},
    };
    FixWatch watch;
    watch.Started(kStart);
    for (const Step& step : steps) {
        // At 12s the totals 2 and 1 still mean one decoded sentence, so the watch stays stale; 3
        // and 1 at 13s make two, which is news.
        watch.Observe(Decoded(step.received, step.discarded), kStart + step.at);
        EXPECT_EQ(watch.Stale(), step.stale) << step.at.count();
    }
    EXPECT_EQ(watch.LastNews(), kStart + 13s);
}

TEST(FixWatch, NeverStaleWhileStopped) {
    FixWatch watch;
    watch.Observe(Decoded(0), kStart + 60s);
    EXPECT_FALSE(watch.Stale());
    watch.Started(kStart);
    watch.Observe(Decoded(0), kStart + 60s);
    EXPECT_TRUE(watch.Stale());
    watch.Waiting("TCP gw:10110", kStart + 61s);
    // Stopping has to end the wait for a connection too, not just the staleness.
    watch.Stopped();
    watch.Observe(Decoded(0), kStart + 120s);
    EXPECT_FALSE(watch.Stale());
    EXPECT_FALSE(watch.IsWaiting());
}

TEST(FixWatch, TextsSaySinceWhenAndWhatIsAwaited) {
    FixWatch watch;
    watch.Started(kStart);
    EXPECT_EQ(nmea::StaleText(watch, "10:00:00"),
              "No fix: no sentence decoded since the start at 10:00:00");
    watch.Observe(Decoded(1), kStart + 1s);
    EXPECT_EQ(nmea::StaleText(watch, "10:00:01"),
              "Fix is stale: no sentence decoded since 10:00:01");
    watch.Waiting("TCP gw:10110", kStart + 5s);
    EXPECT_TRUE(watch.IsWaiting());
    EXPECT_EQ(nmea::WaitingText(watch, "10:00:05"),
              "Waiting for TCP gw:10110: next attempt at 10:00:05");
    watch.Connected();
    EXPECT_FALSE(watch.IsWaiting());
    EXPECT_EQ(nmea::DroppedText(0), "");
    EXPECT_EQ(nmea::DroppedText(1), "1 byte of input dropped");
    EXPECT_EQ(nmea::DroppedText(245760), "245760 bytes of input dropped");
}

}  // namespace
