/*
 * Covers the path from typed text through a navigation calculation and back to text. Boxes are
 * input and output at once: they are read as numbers, distances are converted between the shown
 * unit and nautical miles, and results are written into the same structure. The outcome carries
 * success or a failure text, the record that was calculated, and messages that stay held until
 * they are released. The tests therefore check what remains in the boxes after a failure too.
 */
#include "nav/calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nav/units.h"
#include "tests/nav/position_boxes.h"

namespace {

using nav_test::Boxes;

TEST(NumericEntry, NotANumberBecomes0) {
    struct Case {
        const char* typed;
        const char* after;
        double value;
    };
    const std::vector<Case> cases{
        {"12.5", "12.5", 12.5}, {"12,5", "12,5", 12.5}, {"east", "0", 0},
        {"", "0", 0},           {"1e999", "0", 0},      {"1,2,3", "0", 0},
    };
    for (const Case& c : cases) {
        // A fresh string, because NumericEntry rewrites a box it can't read. Accepted text stays
        // as typed, so "12,5" keeps its comma, while "1e999" overflows and counts as no number.
        // EntryValueOr0 must give the same value without a box to correct.
        std::string box = c.typed;
        EXPECT_DOUBLE_EQ(nav::NumericEntry(box), c.value) << c.typed;
        EXPECT_EQ(box, c.after) << c.typed;
        EXPECT_DOUBLE_EQ(nav::EntryValueOr0(c.typed), c.value) << c.typed;
    }
}

// True to magnetic subtracts the variation, magnetic to true adds it, and both wrap into the
// circle: 2 - 5 = -3 becomes 357, 358 + 5 = 363 becomes 3. Unreadable text counts as 0, so a
// variation of -2 gives 358.
TEST(CarriedCourse, FollowsTheVariation) {
    EXPECT_EQ(nav::CarriedMagneticCourse("2", 5.0f), "357");
    EXPECT_EQ(nav::CarriedMagneticCourse("118,3", 5.0f), "113.3");
    EXPECT_EQ(nav::CarriedTrueCourse("358", 5.0f), "3");
    EXPECT_EQ(nav::CarriedTrueCourse("x", -2.0f), "358");
}

TEST(CalculateCourseDistance, WritesTheBoxesInTheShownUnit) {
    nav::CalculatorBoxes boxes{Boxes("52", "0", "N", "4", "0", "E"),
                               Boxes("51", "0", "N", "3", "0", "E"), "", ""};
    nav::CalculatorOutcome outcome = nav::CalculateCourseDistance(boxes, nav::kMetricFactor);
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(boxes.course, "211.9");
    EXPECT_EQ(boxes.dist, "130.9");  // 70.7 nautical miles
    // The record keeps signed degrees whatever unit the boxes show.
    EXPECT_EQ(outcome.record.Lat1, 52.0f);
    EXPECT_EQ(outcome.record.Lon2, 3.0f);
    EXPECT_TRUE(outcome.messages.Messages().empty());
}

TEST(CalculateCourseDistance, EntryErrorsNameThePosition) {
    nav::CalculatorBoxes boxes{Boxes("52", "x", "N", "4", "0", "E"),
                               Boxes("51", "0", "N", "-3", "0", "E"), "7", "8"};
    nav::CalculatorOutcome outcome = nav::CalculateCourseDistance(boxes, 1.0f);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.failure, "Longitude 2 must not be negative, use W or E");
    // Position 1 was read completely before position 2 failed, so its "x" has already become "0".
    // The course box keeps its old "7", as no result was written.
    EXPECT_EQ(boxes.position1.latm, "0");
    EXPECT_EQ(boxes.course, "7");
}

TEST(CalculateEndPosition, ReadsCourseAndDistanceInTheShownUnit) {
    struct Case {
        const char* course;
        const char* dist;
        float factor;
        bool ok;
        const char* failure;
        nav::PositionBoxes end;
        const char* courseAfter;
    };
    // 111,12 km divided by 1.852 is 60 miles. Exactly 360 is accepted and stays in the box, while
    // 360.1 is refused and leaves position 2 empty. Unreadable "north" becomes course 0, and an
    // empty distance counts as 0, so the end equals the start.
    const std::vector<Case> cases{
        // Along the parallel of 10 degrees: 60 / cos 10° minutes of longitude.
        {"90", "111,12", nav::kMetricFactor, true, "", Boxes("10", "0.00", "N", "21", "0.93", "E"),
         "90"},
        {"360", "6", 1.0f, true, "", Boxes("10", "6.00", "N", "20", "0.00", "E"), "360"},
        {"north", "6", 1.0f, true, "", Boxes("10", "6.00", "N", "20", "0.00", "E"), "0"},
        {"360.1", "6", 1.0f, false, "Course must be less 360", Boxes("", "", "", "", "", ""),
         "360.1"},
        {"180", "", 1.0f, true, "", Boxes("10", "0.00", "N", "20", "0.00", "E"), "180"},
    };
    for (const Case& c : cases) {
        // Built anew for each case since the calculation writes into it. Position 2 starts empty,
        // which makes an untouched end position recognisable.
        nav::CalculatorBoxes boxes{Boxes("10", "0", "N", "20", "0", "E"), {}, c.course, c.dist};
        nav::CalculatorOutcome outcome = nav::CalculateEndPosition(boxes, c.factor);
        EXPECT_EQ(outcome.ok, c.ok) << c.course;
        EXPECT_EQ(outcome.failure, c.failure) << c.course;
        EXPECT_EQ(boxes.position2.latd, c.end.latd) << c.course;
        EXPECT_EQ(boxes.position2.latm, c.end.latm) << c.course;
        EXPECT_EQ(boxes.position2.lond, c.end.lond) << c.course;
        EXPECT_EQ(boxes.position2.lonm, c.end.lonm) << c.course;
        EXPECT_EQ(boxes.position2.lonwe, c.end.lonwe) << c.course;
        EXPECT_EQ(boxes.course, c.courseAfter) << c.course;
    }
}

TEST(CalculateEndPosition, HoldsItsMessagesUntilReleased) {
    // Past the pole: the end latitude has no meridional parts.
    nav::CalculatorBoxes boxes{Boxes("89", "30", "N", "0", "0", "E"), {}, "0", "60"};
    nav::CalculatorOutcome outcome = nav::CalculateEndPosition(boxes, 1.0f);
    // An end beyond the pole is still a success: 89° 30' plus 60 miles gives 90.5, the boxes are
    // filled, and the message travels in the outcome.
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.record.Lat2, 90.5f);
    EXPECT_EQ(boxes.position2.latd, "90");
    EXPECT_EQ(boxes.position2.latm, "30.00");
    EXPECT_EQ(outcome.messages.Messages(),
              std::vector<std::string>{"Wrong value in latitude detected"});
    std::vector<std::string> shown;
    // Releasing passes the held messages to the sink and empties the list, so they can't be shown
    // twice.
    outcome.messages.Release([&](std::string_view m) { shown.emplace_back(m); });
    EXPECT_EQ(shown, std::vector<std::string>{"Wrong value in latitude detected"});
    EXPECT_TRUE(outcome.messages.Messages().empty());
}

}  // namespace
