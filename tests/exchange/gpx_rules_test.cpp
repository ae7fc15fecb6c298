/*
 * Checks the rules that turn GPX text into coordinates, names and times and back again. Several
 * tests are tables of inputs and expected results, where an empty optional means the input must be
 * refused. Others run a value both ways: a number is written and then parsed, and a track label
 * becomes a GPX time and then a label again, so reader and writer must change together. The tests
 * share no state.
 */
#include "exchange/gpx_rules.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using exchange::GpxCoordinate;

TEST(GpxRules, CoordinatesAreDecimalsWithinTheGlobe) {
    struct Case {
        std::string text;
        double limit;
        std::optional<float> value;
    };
    // The limit itself is allowed: "90" passes with a limit of 90 while "90.0001" does not.
    // Surrounding spaces, a plus sign and a missing leading zero are accepted. Exponents are
    // refused even when in range, as "1e1" would be 10.
    const std::vector<Case> cases{
        {"52.5", 90, 52.5f},
        {" -4.25 ", 180, -4.25f},
        {"+1", 90, 1.0f},
        {"90", 90, 90.0f},
        {"-180", 180, -180.0f},
        {".5", 90, 0.5f},
        {"90.0001", 90, std::nullopt},
        {"-180.5", 180, std::nullopt},
        {"1e1", 90, std::nullopt},
        {"nan", 90, std::nullopt},
        {"inf", 180, std::nullopt},
        {"", 90, std::nullopt},
        {"52,5", 90, std::nullopt},
        {"52.5x", 90, std::nullopt},
        {"--1", 90, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GpxCoordinate(c.text, c.limit), c.value) << c.text;
    }
}

TEST(GpxRules, NumbersArePlainDecimalsThatReadBackToTheSameSingle) {
    EXPECT_EQ(exchange::GpxNumber(52.37346f), "52.37346");
    EXPECT_EQ(exchange::GpxNumber(-4.25f), "-4.25");
    EXPECT_EQ(exchange::GpxNumber(0.0f), "0");
    EXPECT_EQ(exchange::GpxNumber(-0.0f), "0");
    std::mt19937 random(12);
    std::uniform_real_distribution<float> angle(-180.0f, 180.0f);
    // These need care: the first two are tiny enough that a default float format would use an
    // exponent, and the next two lie just inside 180 and 90, where rounding up would change the
    // value.
    std::vector<float> values{1e-45f, -1e-30f, 179.99998f, 89.999992f, 0.1f};
    for (int i = 0; i < 20000; ++i) {
        values.push_back(angle(random));
    }
    for (float value : values) {
        std::string text = exchange::GpxNumber(value);
        ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        std::optional<float> back = GpxCoordinate(text, 180);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, value == 0.0f ? 0.0f : value) << text;
    }
}

TEST(GpxRules, LongitudeOf180EastIsWrittenAsMinus180) {
    struct Case {
        float lon;
        std::string text;
    };
    const std::vector<Case> cases{
        {180.0f, "-180"}, {-180.0f, "-180"}, {179.99998f, "179.99998"}, {4.25f, "4.25"}};
    for (const Case& c : cases) {
        EXPECT_EQ(exchange::GpxLongitude(c.lon), c.text) << c.lon;
    }
}

TEST(GpxRules, PointNamesBecomeWindows1252CutTo25) {
    // The en dash and the euro sign exist in Windows-1252 and survive; the emoji does not and
    // becomes one question mark.
    auto point = exchange::GpxPoint("1", "2", "  Ærø – 😀 €  ");
    ASSERT_TRUE(point);
    EXPECT_EQ(point->TrimmedName(), "Ærø – ? €");
    auto longName = exchange::GpxPoint("1", "2", "A very long waypoint name beyond 25");
    ASSERT_TRUE(longName);
    EXPECT_EQ(longName->TrimmedName(), "A very long waypoint name");
    // Each control character becomes one space, so the "\r\n" pair leaves two between "Two" and
    // "lines"; those at the ends are trimmed away.
    auto lines = exchange::GpxPoint("1", "2", "\n  Two\r\nlines\tand a tab\n");
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->TrimmedName(), "Two  lines and a tab");
    EXPECT_FALSE(exchange::GpxPoint("91", "2", "off"));
    EXPECT_FALSE(exchange::GpxPoint("1", "", "none"));
}

TEST(GpxRules, WritableOnlyOnTheGlobe) {
    waypoints::WaypointRecord record;
    EXPECT_TRUE(exchange::GpxWritable(record));
    record.Lat = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(exchange::GpxWritable(record));
    // Latitude is made valid again so that only the longitude can cause the refusal.
    record.Lat = 0;
    record.Lon = 180.5f;
    EXPECT_FALSE(exchange::GpxWritable(record));
}

TEST(GpxRules, TrackLabelsAndTimes) {
    struct Case {
        std::string label;
        std::optional<std::string> time;
    };
    // The two-digit year is widened to 19xx for 80 and 96 and to 20xx for 24 and 26. The label
    // needs exactly two spaces between date and time, and the date must exist: 29 February passes
    // in 2024 but not in 2023.
    const std::vector<Case> cases{
        {"19-12-96  14:03:27", "1996-12-19T14:03:27Z"},
        {"21-12-26  02:03:04", "2026-12-21T02:03:04Z"},
        {"29-02-24  00:00:00", "2024-02-29T00:00:00Z"},
        {"01-01-80  23:59:59", "1980-01-01T23:59:59Z"},
        {"29-02-23  00:00:00", std::nullopt},
        {"19-12-96 14:03:27", std::nullopt},
        {"19-12-96  24:00:00", std::nullopt},
        {"", std::nullopt},
        {"BUOY 3", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(exchange::GpxTimeFromLabel(c.label), c.time) << c.label;
        if (c.time) {
            EXPECT_EQ(exchange::LabelFromGpxTime(*c.time), c.label);
        }
    }
}

TEST(GpxRules, GpxTimesBecomeUtcLabels) {
    struct Case {
        std::string time;
        std::optional<std::string> label;
    };
    // An offset is subtracted to reach UTC, which can move the date: 01:30:15+02:00 is 23:30:15
    // the day before, and 23:30-01:00 on 31 December falls in the next year. A time without a zone
    // is read as UTC, and fractions are dropped, not rounded, so 15.697 stays 15.
    const std::vector<Case> cases{
        {"2026-06-13T09:30:15Z", "13-06-26  09:30:15"},
        {"2026-06-13T09:30:15.697Z", "13-06-26  09:30:15"},
        {"2026-06-13T09:30:15", "13-06-26  09:30:15"},
        {"2026-06-13T01:30:15+02:00", "12-06-26  23:30:15"},
        {"2026-12-31T23:30:00-01:00", "01-01-27  00:30:00"},
        {"2026-06-13T09:30:15+0530", "13-06-26  04:00:15"},
        {"2026-02-30T09:30:15Z", std::nullopt},
        {"2026-06-13 09:30:15", std::nullopt},
        {"2026-06-13T09:30:15+25:00", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(exchange::LabelFromGpxTime(c.time), c.label) << c.time;
    }
}

}  // namespace
