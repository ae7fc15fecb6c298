/*
 * Checks the text written to the live labels and the small copy routines beneath it. The number
 * labels are compared with nav::FormatFixed instead of with fixed strings, so that function sets
 * the rounding, and the label code must follow it for ordinary, huge and non-finite values alike.
 */
#include "nmea/fix_labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "nav/number_text.h"
#include "nmea/clock.h"
#include "nmea/text_assign.h"
#include "settings/app_settings.h"

namespace {

std::string CourseLabel(float course) {
    nmea::LiveText label;
    // Old text goes in first, so a setter that wrote nothing or only appended would be noticed.
    label = "old";
    nmea::SetCourseLabel(label, course);
    return label.Text();
}

std::string SpeedLabel(float knots) {
    settings::AppSettings settings;
    settings.DistanceUnit = "Nm";
    settings.DistanceFactor = 1.0f;
    nmea::LiveText label;
    label = "old";
    nmea::SetSpeedLabel(label, knots, settings);
    return label.Text();
}

TEST(FixLabels, WriteOneDecimalAsAppendFixedDoes) {
    // 0.25 is held exactly by a float and is a true tie between 0.2 and 0.3; -0.0 and -0.04 test
    // the sign of a value that rounds to zero.
    const std::vector<float> cases{0.0f,   -0.0f, 0.04f, -0.04f,  0.05f,     -0.05f,
                                   0.25f,  22.4f, 84.4f, 359.96f, 18.52f,    9.95f,
                                   99.95f, 1e13f, -3.1f, 1e-9f,   123456.75f};
    for (float value : cases) {
        EXPECT_EQ(CourseLabel(value), nav::FormatFixed(value, 1, 1) + "\u00B0 T") << value;
        EXPECT_EQ(SpeedLabel(value), nav::FormatFixed(value, 1, 1) + " Kts") << value;
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<double> wide(-1e6, 1e6);
    for (int i = 0; i < 100000; ++i) {
        auto value = static_cast<float>(wide(random));
        // Dividing by 1000 brings the samples down to between -1000 and 1000, where real courses
        // and speeds lie.
        float small = value / 1000;
        ASSERT_EQ(CourseLabel(value), nav::FormatFixed(value, 1, 1) + "\u00B0 T") << value;
        ASSERT_EQ(CourseLabel(small), nav::FormatFixed(small, 1, 1) + "\u00B0 T") << small;
    }
}

TEST(FixLabels, HugeAndNonFiniteValuesAsAppendFixedDoes) {
    for (float value : {3e30f, 1e14f, INFINITY, -INFINITY, NAN}) {
        EXPECT_EQ(CourseLabel(value), nav::FormatFixed(value, 1, 1) + "\u00B0 T") << value;
    }
}

TEST(AssignJoined, ReplacesTheWholeText) {
    std::string out = "a much longer old text";
    nmea::AssignJoined(out, {"ab", "", "c", "defgh"});
    EXPECT_EQ(out, "abcdefgh");
    nmea::AssignJoined(out, {});
    EXPECT_EQ(out, "");
    nmea::AssignText(out, "x");
    EXPECT_EQ(out, "x");
    // A default string_view has a null data pointer and length 0, and must still empty the text.
    nmea::AssignText(out, std::string_view());
    EXPECT_EQ(out, "");
}

// The separators are written even when digits are missing, so "1235" gives "12:35:" and an empty
// date gives "--". The clock values run from year to second, and 2009 keeps its zero as 09.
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

TEST(TextAssign, SmallCopiesOfEveryLengthCopyExactlyTheirBytes) {
    const std::string source = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGH";
    for (std::size_t n = 0; n <= 40; ++n) {
        // The dots around the copy act as guards: two in front and 46 - n behind, still six at n =
        // 40. A routine that copies in blocks and writes one byte too far would change one of
        // them.
        std::string target(48, '.');
        nmea::CopySmall(target.data() + 2, source.data() + 1, n);
        EXPECT_EQ(target, std::string(2, '.') + source.substr(1, n) + std::string(46 - n, '.'))
            << n;
    }
}
