/*
 * Checks that the wait before a reconnect doubles from 1 second, is held at 30 where doubling
 * would give 32, and restarts at 1 after Connected, which also zeroes the failure count.
 */
#include "nmea/reconnect_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ReconnectSchedule, GrowsFromOneToThirtySecondsAndStartsOverOnceConnected) {
    nmea::ReconnectSchedule schedule;
    const std::vector<long> expected{1, 2, 4, 8, 16, 30, 30, 30};
    for (long seconds : expected) {
        EXPECT_EQ(schedule.NextDelay().count(), seconds);
    }
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(schedule.NextDelay().count(), 30);  // no overflow however long it waits
    }
    schedule.Connected();
    EXPECT_EQ(schedule.Failures(), 0);
    EXPECT_EQ(schedule.NextDelay().count(), 1);
    EXPECT_EQ(schedule.NextDelay().count(), 2);
}

}  // namespace
