/*
 * Checks the table of distance units and the course arithmetic. Distances are held in nautical
 * miles: ShownDistance multiplies by the unit's factor and InternalDistance divides by it, so the
 * two undo each other. MagneticFromTrue subtracts the variation, TrueFromMagnetic adds it, and
 * both bring the result back into the circle.
 */
#include "nav/units.h"

#include <gtest/gtest.h>

#include <vector>

#include "nav/number_text.h"

namespace {

TEST(Units, LookUpByExactName) {
    ASSERT_NE(nav::FindUnit("Km"), nullptr);
    EXPECT_EQ(nav::FindUnit("Km")->factor, 1.852f);
    EXPECT_EQ(nav::UnitFactor("M"), 1.15078f);
    EXPECT_EQ(nav::UnitFactor("Nm"), 1.0f);
    EXPECT_EQ(nav::SpeedSuffix("Nm"), " Kts");
    EXPECT_EQ(nav::SpeedSuffix("M"), " M/h");
    EXPECT_EQ(nav::SpeedSuffix("Km"), " Km/h");

    // Case and blanks count in a unit name. An unknown name gets factor 1, the same as "Nm", so
    // only FindUnit or the empty suffix shows that the lookup failed.
    for (const char* other : {"km", "NM", "", "Km "}) {
        EXPECT_EQ(nav::FindUnit(other), nullptr) << other;
        EXPECT_EQ(nav::UnitFactor(other), 1.0f) << other;
        EXPECT_EQ(nav::SpeedSuffix(other), "") << other;
    }
}

TEST(Units, ShowAndReadDistances) {
    struct Case {
        const char* unit;
        const char* shown;  // 10 nautical miles with "#0.0"
    };
    const std::vector<Case> cases{{"Nm", "10.0"}, {"M", "11.5"}, {"Km", "18.5"}};
    for (const auto& c : cases) {
        float factor = nav::UnitFactor(c.unit);
        EXPECT_EQ(nav::FormatPattern(nav::ShownDistance(10, factor), "#0.0"), c.shown) << c.unit;
        EXPECT_FLOAT_EQ(nav::InternalDistance(nav::ShownDistance(10, factor), factor), 10.0f)
            << c.unit;
    }
    EXPECT_FLOAT_EQ(nav::InternalDistance(1.852, nav::kMetricFactor), 1.0f);
    // 10 Km/h noted while the unit was "Km", now shown in statute miles.
    EXPECT_NEAR(nav::ChangeUnit(10, "Km", nav::kStatuteFactor), 10 / 1.852 * 1.15078, 1e-6);
    // ChangeUnit divides by the old unit's factor before multiplying by the new one: 10 / 1.15078
    // * 1 is about 8.69.
    EXPECT_NEAR(nav::ChangeUnit(10, "M", nav::kNauticalFactor), 10 / 1.15078, 1e-6);
}

// A user value of 0 counts as not set, so it cannot override a second value that is not zero.
TEST(Variation, UserValueWinsUnlessZero) {
    EXPECT_EQ(nav::EffectiveVariation(-3.5f, 2.0f), -3.5f);
    EXPECT_EQ(nav::EffectiveVariation(0.0f, 2.0f), 2.0f);
    EXPECT_EQ(nav::EffectiveVariation(0.0f, 0.0f), 0.0f);
}

// At most one turn is added or taken off, so a course from -360 up to but not including 720 ends
// within the circle, and one further out does not.
TEST(Courses, NormaliseOnceEachWay) {
    struct Case {
        double course;
        float normalised;
    };
    // Once each way only: 720 stays 360 and -400 stays negative. Just below 0 rounds to 360 as
    // a single, which is kept in range.
    const std::vector<Case> cases{
        {0, 0},     {359.5, 359.5}, {360, 0},   {361, 1},       {-1, 359},
        {720, 360}, {-400, -40},    {-1e-9, 0}, {540.5, 180.5},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(nav::NormaliseCourse(c.course), c.normalised) << c.course;
    }
}

TEST(Courses, MagneticAndTrue) {
    struct Case {
        float course, variation, magnetic;
    };
    // 2 - 5 is -3 and wraps to 357; 358 + 3 is 361 and wraps to 1.
    const std::vector<Case> cases{
        {2, 5, 357}, {100, 5, 95}, {100, -5, 105}, {358, -3, 1}, {360, 0, 0}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(nav::MagneticFromTrue(c.course, c.variation), c.magnetic)
            << c.course << " " << c.variation;
        // The way back is compared with the normalised course because 360 returns as 0.
        EXPECT_FLOAT_EQ(nav::TrueFromMagnetic(c.magnetic, c.variation),
                        nav::NormaliseCourse(c.course))
            << c.course << " " << c.variation;
    }
    EXPECT_FLOAT_EQ(nav::TrueFromMagnetic(358, 3), 1);
}

TEST(Courses, ReadOutTexts) {
    EXPECT_EQ(nav::TrueCourseText(123.44f), "123.4\u00B0 T");
    EXPECT_EQ(nav::MagneticCourseText(5.0f), "5.0\u00B0 M");
    EXPECT_EQ(nav::TrueCourseText(0.04f), "0.0\u00B0 T");
}

}  // namespace
