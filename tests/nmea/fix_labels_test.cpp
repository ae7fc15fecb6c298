#include "nmea/fix_labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "nav/number_text.h"
#include "nmea/clock.h"
#include "nmea/text_assign.h"

namespace {

std::string OneDecimal(double value) {
    char digits[24];
    return std::string(digits, nmea::FormatOneDecimal(digits, value));
}

TEST(FormatOneDecimal, WritesWhatAppendFixedWrites) {
    const std::vector<double> cases{0.0,   -0.0,        0.04,  -0.04,  0.05,     -0.05,
                                    0.25,  22.4f,       84.4f, 359.96, 18.52f,   9.95,
                                    99.95, 1e13 + 0.05, -3.1f, 1e-9,   123456.75};
    for (double value : cases) {
        EXPECT_EQ(OneDecimal(value), nav::FormatFixed(value, 1, 1)) << value;
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<double> wide(-1e6, 1e6);
    for (int i = 0; i < 100000; ++i) {
        double value = wide(random);
        float single = static_cast<float>(value / 1000);
        ASSERT_EQ(OneDecimal(value), nav::FormatFixed(value, 1, 1)) << value;
        ASSERT_EQ(OneDecimal(single), nav::FormatFixed(single, 1, 1)) << single;
    }
}

TEST(FormatOneDecimal, LeavesHugeAndNonFiniteValuesToAppendFixed) {
    char digits[24];
    EXPECT_EQ(nmea::FormatOneDecimal(digits, 1e14), 0u);
    EXPECT_EQ(nmea::FormatOneDecimal(digits, INFINITY), 0u);
    EXPECT_EQ(nmea::FormatOneDecimal(digits, NAN), 0u);
    std::string label;
    nmea::SetCourseLabel(label, 3e30f);
    EXPECT_EQ(label, nav::FormatFixed(3e30f, 1, 1) + "\u00B0 T");
}

TEST(AssignJoined, ReplacesTheWholeText) {
    std::string out = "a much longer old text";
    nmea::AssignJoined(out, {"ab", "", "c", "defgh"});
    EXPECT_EQ(out, "abcdefgh");
    nmea::AssignJoined(out, {});
    EXPECT_EQ(out, "");
    nmea::AssignText(out, "x");
    EXPECT_EQ(out, "x");
    nmea::AssignText(out, std::string_view());
    EXPECT_EQ(out, "");
}

TEST(Rewrites, TimeAndDateFromFieldsAndClock) {
    std::string out;
    nmea::RewriteTime(out, "123519.50");
    EXPECT_EQ(out, "12:35:19");
    nmea::RewriteTime(out, "1235");
    EXPECT_EQ(out, "12:35:");
    nmea::RewriteDate(out, "");
    EXPECT_EQ(out, "--");
    nmea::SetTimeText(out, {2026, 1, 2, 3, 4, 5});
    EXPECT_EQ(out, "03:04:05");
    nmea::SetDateText(out, {2009, 1, 2, 3, 4, 5});
    EXPECT_EQ(out, "02-01-09");
}

}  // namespace
