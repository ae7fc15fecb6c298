#include "nav/anchor_watch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "nav/number_text.h"
#include "nav/units.h"

namespace {

using namespace std::chrono_literals;

TEST(AnchorRange, TypedInKilometresKeptInNauticalMiles) {
    nav::AnchorRange range = nav::ReadAnchorRange("0.1", nav::kMetricFactor);
    ASSERT_TRUE(range.ok);
    EXPECT_EQ(range.text, "0.100");
    EXPECT_EQ(nav::FormatPattern(range.anchorWatchNm, "0.000"), "0.054");
    EXPECT_EQ(nav::AnchorRangeText(range.anchorWatchNm, nav::kMetricFactor), "0.100");
    EXPECT_EQ(nav::AnchorRangeText(0.0f, 1.0f), "0.000");
}

TEST(AnchorRange, RangesThatAreNoDistance) {
    struct Case {
        const char* typed;
        const char* text;  // the box afterwards
        bool ok;
    };
    const std::vector<Case> cases{
        {"2", "2.000", true},      {".5", "0.500", true}, {"", "0.000", false},
        {"abc", "0.000", false},   {"0", "0.000", false}, {"0.0004", "0.000", false},
        {"-1", "-1.000", false},    // would alarm whatever the vessel does
        {"1e999", "0.000", false},  // would never alarm
        {"0,25", "0.250", true},    // a decimal comma
        {"0,2,5", "0.000", false},
    };
    for (const auto& c : cases) {
        nav::AnchorRange range = nav::ReadAnchorRange(c.typed, 1.0f);
        EXPECT_EQ(range.text, c.text) << c.typed;
        EXPECT_EQ(range.ok, c.ok) << c.typed;
    }
    std::string box = "x";
    EXPECT_EQ(nav::AnchorRangeValue(box), 0.0);
    EXPECT_EQ(box, "0");
}

TEST(AnchorRange, EqualIsInsideLargerIsOutside) {
    EXPECT_FALSE(nav::OutsideRange(3.75f, 1.0f, 3.75));
    EXPECT_TRUE(nav::OutsideRange(3.75f, 1.0f, 3.749));
    EXPECT_FALSE(nav::OutsideRange(0.0f, 1.0f, 0.0));
    // A distance that is the typed range as a single lies above the double 0.1.
    EXPECT_FALSE(nav::OutsideRange(0.1f, 1.0f, 0.1));
    EXPECT_TRUE(nav::OutsideRange(std::nextafter(0.1f, 1.0f), 1.0f, 0.1));
    std::string box = "0,1";
    EXPECT_DOUBLE_EQ(nav::AnchorRangeValue(box), 0.1);
}

class AnchorMeasureTest : public ::testing::Test {
  protected:
    nav::AnchorMeasurement Measure(std::chrono::seconds at, nav::Position current, double range) {
        nav::AnchorFix fix;
        fix.current = current;
        fix.inputRunning = inputRunning;
        fix.positionUpdates = updates;
        fix.now = t0 + at;
        fix.variation = -3.0f;
        return watch.Measure(fix, range, calc);
    }

    nav::SteadyTime t0{};
    std::uint64_t updates = 7;
    bool inputRunning = true;
    nav::Position anchor{52.0f, 4.0f};
    nav::AnchorWatchState watch{anchor, updates, t0};
    nav::CalcRecord calc;
};

TEST_F(AnchorMeasureTest, BearingAndDistanceFromTheAnchor) {
    watch.Start(++updates, t0 + 5s);
    ++updates;
    // 0.0625 degrees north: exactly 3.75 nautical miles.
    nav::AnchorMeasurement m = Measure(15s, {52.0625f, 4.0f}, 3.75);
    EXPECT_FALSE(m.noFix);
    EXPECT_FALSE(m.alarm);
    EXPECT_EQ(m.bearingT, "0.0\u00B0 T");
    EXPECT_EQ(m.bearingM, "3.0\u00B0 M");
    EXPECT_EQ(m.distanceText, "3.75 Nm");

    ++updates;
    EXPECT_TRUE(Measure(25s, {52.0625f, 4.0f}, 3.7).alarm);
}

TEST_F(AnchorMeasureTest, NoInputSourceIsNoFix) {
    inputRunning = false;
    ++updates;
    nav::AnchorMeasurement m = Measure(10s, anchor, 1.0);
    EXPECT_TRUE(m.noFix);
    EXPECT_TRUE(m.alarm);
    EXPECT_EQ(m.distanceText, "No fix");
    EXPECT_EQ(m.bearingT, "");
}

TEST_F(AnchorMeasureTest, PositionNotRenewedForThirtySecondsIsNoFix) {
    struct Look {
        std::chrono::seconds at;
        int newFixes;
        bool noFix;
    };
    // Opened at 0 and started at 4; the receiver goes quiet after the look at 24.
    const std::vector<Look> looks{
        {14s, 10, false}, {24s, 10, false},
        {34s, 0, false},  // the last fix came after the look at 14: 20 s ago at most
        {44s, 0, true},   // 30 s since that look
        {54s, 0, true},   {64s, 1, false},  // fixes are back: the alarm follows the range again
    };
    watch.Start(updates, t0 + 4s);
    for (const auto& look : looks) {
        updates += static_cast<std::uint64_t>(look.newFixes);
        nav::AnchorMeasurement m = Measure(look.at, anchor, 1.0);
        EXPECT_EQ(m.noFix, look.noFix) << look.at.count();
        EXPECT_EQ(m.alarm, look.noFix) << look.at.count();
    }
}

TEST_F(AnchorMeasureTest, NoFixSinceOpeningCountsFromTheOpening) {
    // The held position was taken at the opening; nothing new came since.
    watch.Start(updates, t0 + 15s);
    EXPECT_FALSE(Measure(25s, anchor, 1.0).noFix);
    EXPECT_TRUE(Measure(35s, anchor, 1.0).noFix);
}

}  // namespace
