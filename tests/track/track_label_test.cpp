/*
 * Checks how a point's label is read as a moment and when two successive labels split a track. The
 * first test parses full and time-only labels; the second runs pairs of labels through LabelsBreak
 * together with the recording interval in seconds. Both work on plain strings and share no state.
 */
#include "track/track_label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TrackLabel, ReadsTheDateAndTimeOfARecordedPoint) {
    // The seven trailing spaces fill the label to 25 characters and must not disturb the reading.
    const auto t = track::ReadLabelDateTime("19-12-96  14:03:27       ");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->year, 1996);
    EXPECT_EQ(t->month, 12);
    EXPECT_EQ(t->day, 19);
    EXPECT_EQ(t->hour, 14);
    EXPECT_EQ(t->minute, 3);
    EXPECT_EQ(t->second, 27);
    // Two-digit years fall in two centuries: 96 is read as 1996, 27 as 2027.
    EXPECT_EQ(track::ReadLabelDateTime("01-01-27  00:00:00")->year, 2027);
    // None of these gives a date with a time: empty and free text, 30 February, hour 24, one space
    // where two belong, a time without a date, and month 13.
    for (const char* label : {"", "own label", "30-02-26  10:00:00", "13-06-26  24:00:00",
                              "13-06-26 10:00:00", "  10:00:00", "13-13-26  10:00:00"}) {
        EXPECT_FALSE(track::ReadLabelDateTime(label)) << label;
    }
    const auto timeOnly = track::ReadLabelMoment("  10:00:05");
    ASSERT_TRUE(timeOnly);
    EXPECT_FALSE(timeOnly->day);
    // 10 hours of 3600 seconds plus 5.
    EXPECT_EQ(timeOnly->secondOfDay, 36005);
}

TEST(TrackLabel, TimeRunningBackOrLeapingMoreThanTenMinutesBreaksTheTrack) {
    struct Case {
        const char* before;
        const char* after;
        int interval;
        bool breaks;
    };
    // The limit grows with the interval: at 1 s it is 600 s, at 900 s it is 1800 s, and a step of
    // just that length still joins.
    const std::vector<Case> cases{
        {"13-06-26  09:30:15", "13-06-26  09:30:16", 1, false},
        {"13-06-26  09:30:15", "13-06-26  09:30:15", 1, false},  // both windows record
        {"13-06-26  09:30:15", "13-06-26  09:30:14", 1, true},   // a replay started again
        {"13-06-26  09:30:15", "13-06-26  09:40:15", 1, false},  // ten minutes exactly
        {"13-06-26  09:30:15", "13-06-26  09:40:16", 1, true},
        {"13-06-26  23:59:50", "14-06-26  00:00:10", 1, false},  // midnight
        {"31-12-26  23:59:50", "01-01-27  00:00:10", 1, false},  // new year
        {"14-06-26  00:00:10", "13-06-26  23:59:50", 1, true},
        {"13-06-26  09:30:15", "14-06-26  09:30:15", 1, true},     // a day later
        {"13-06-26  09:30:15", "13-06-26  10:00:15", 900, false},  // two intervals of 15 min
        {"13-06-26  09:30:15", "13-06-26  10:00:16", 900, true},
        {"  23:59:50", "  00:00:10", 1, false},  // no date yet: times of day across midnight
        {"  09:30:15", "  09:30:10", 1, true},
        {"  09:30:15", "13-06-26  09:45:15", 1, true},
        {"", "", 1, false},  // imported points
        {"13-06-26  09:30:15", "", 1, false},
        {"own label", "13-06-26  09:30:15", 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(track::LabelsBreak(c.before, c.after, c.interval), c.breaks)
            << c.before << " -> " << c.after << " every " << c.interval << " s";
    }
}

}  // namespace
