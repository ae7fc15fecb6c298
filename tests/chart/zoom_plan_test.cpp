/*
 * These tests pin down the arithmetic of zooming without any window: a requested percentage, the
 * picture's size and the window's inner size go in, and an action with the resulting size comes
 * out. Typed text and wheel steps are turned into such percentages by separate functions, tested
 * here on their own. The limit that recurs is 32767 pixels by which a picture may exceed the
 * window in either direction.
 */
#include "chart/zoom_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Action = chart::ZoomPlan::Action;

TEST(ZoomPlan, HundredIsActualSizeAndZeroIsNothing) {
    EXPECT_EQ(chart::PlanZoom(100, {1200, 900}, {800, 600}).action, Action::ActualSize);
    EXPECT_EQ(chart::PlanZoom(0, {1200, 900}, {800, 600}).action, Action::None);
}

// A request of -1 means fit to width. The width has to equal the window's even where the factor is
// no exact float, as with 1777 / 1200; cutting the product down to an integer could lose a pixel.
TEST(ZoomPlan, FitMakesThePictureExactlyAsWideAsTheWindow) {
    for (int inner : {800, 1000, 1777, 2400}) {
        chart::ZoomPlan plan = chart::PlanZoom(-1, {1200, 900}, {inner, 600});
        ASSERT_EQ(plan.action, Action::Zoom) << inner;
        EXPECT_TRUE(plan.fit);
        EXPECT_EQ(plan.chart.width, inner);
        EXPECT_FLOAT_EQ(plan.factor, inner / 1200.0f);
    }
}

TEST(ZoomPlan, TheFitFactorIsWorkedOutBeforeTheSizeCheck) {
    // Far beyond 32767 pixels at 100 %, small when fitted.
    chart::ZoomPlan plan = chart::PlanZoom(-1, {60000, 50000}, {800, 600});
    // The factor is 800 / 60000, so the height is 50000 / 75 = 666.67, rounded to 667. Checked at
    // full size, 60000 - 800 would exceed the limit and be refused.
    ASSERT_EQ(plan.action, Action::Zoom);
    EXPECT_EQ(plan.chart, (chart::PixelSize{800, 667}));
}

TEST(ZoomPlan, RefusesWhatReachesTooFarBeyondTheWindow) {
    struct Case {
        int request;
        chart::PixelSize original;
        Action action;
    };
    // The third case gives a width of 1200 * 327.67 = 393204, which kept in 16 signed bits would
    // be -12 and pass. The fourth is 33750 high, 33150 more than the window, though its width is
    // harmless.
    const std::vector<Case> cases{
        {200, {17000, 900}, Action::Refuse},   // 34000 - 800 > 32767
        {200, {16783, 900}, Action::Zoom},     // 33566 - 800 = 32766
        {32767, {1200, 900}, Action::Refuse},  // no 16-bit sum overflows into a small one
        {150, {900, 22500}, Action::Refuse},   // by its height
        {1, {1200, 900}, Action::Zoom},
    };
    for (const Case& c : cases) {
        chart::ZoomPlan plan = chart::PlanZoom(c.request, c.original, {800, 600});
        EXPECT_EQ(plan.action, c.action) << c.request << " " << c.original.width;
        if (c.action == Action::Refuse) {
            EXPECT_EQ(plan.message, "Zoomfactor to large");
        }
    }
    // One percent of 50 is half a pixel, which becomes one, so the picture does not vanish.
    chart::ZoomPlan tiny = chart::PlanZoom(1, {50, 50}, {800, 600});
    EXPECT_EQ(tiny.chart, (chart::PixelSize{1, 1}));
}

// The limit itself is allowed: 33567 - 800 = 32767 loads, one pixel more does not. For the height
// the window's 600 is subtracted, so 33368 is the first refused.
TEST(ZoomPlan, APictureReachingTooFarBeyondTheWindowIsNotLoaded) {
    EXPECT_FALSE(chart::PictureTooLarge({32767, 32767}, {800, 600}));
    EXPECT_FALSE(chart::PictureTooLarge({33567, 900}, {800, 600}));
    EXPECT_TRUE(chart::PictureTooLarge({33568, 900}, {800, 600}));
    EXPECT_TRUE(chart::PictureTooLarge({900, 33368}, {800, 600}));
}

TEST(ZoomDialog, TakesPercentagesThatRoundIntoOneTo32767) {
    struct Case {
        const char* text;
        const char* shown;
        int request;  // 0: "No factor"
    };
    const std::vector<Case> cases{
        {"150", "150", 150},       {"12.5%", "12.5", 13},     {"0.5", "0.5", 1},
        {"0.4", "0.4", 0},         {"abc", "0", 0},           {"", "0", 0},
        {"-5", "-5", 0},           {"32767", "32767", 32767}, {"32767.4", "32767.4", 32767},
        {"32767.5", "32767.5", 0}, {"40000", "40000", 0},     {"1e999", "inf", 0},
    };
    for (const Case& c : cases) {
        chart::ZoomEntry entry = chart::ReadZoomFactor(c.text);
        EXPECT_EQ(entry.shown, c.shown) << c.text;
        EXPECT_EQ(entry.request.value_or(0), c.request) << c.text;
    }
}

// Between two rungs a step goes to the neighbour in its direction: 120 % climbs to 150 or drops to
// 100. A zoom of 0.667 counts as standing on the 67 rung, so one step up gives 100. The ladder
// ends at 5 and 1600.
TEST(ZoomSteps, TheWheelClimbsTheLadderFromWhereverTheZoomIs) {
    struct Case {
        float zoom;
        int steps;
        int percent;
    };
    const std::vector<Case> cases{
        {1.0f, 1, 150},   {1.0f, -1, 67}, {1.2f, 1, 150}, {1.2f, -1, 100},  {1.0f, 3, 300},
        {16.0f, 1, 1600}, {0.05f, -1, 5}, {0.03f, 1, 5},  {0.667f, -1, 50}, {0.667f, 1, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chart::ZoomStepPercent(c.zoom, c.steps), c.percent) << c.zoom << " " << c.steps;
    }
}

TEST(ZoomSteps, ThePointUnderThePointerStaysPut) {
    // The pointer is over 100 + 200 = 300 across and 50 + 100 = 150 down. At double size that spot
    // is at (600, 300), and taking the pointer's offset away again gives (400, 200).
    chart::PixelPoint topLeft = chart::ZoomAboutPoint({100, 50}, {200, 100}, 1.0f, 2.0f);
    EXPECT_DOUBLE_EQ(topLeft.x, 400.0);
    EXPECT_DOUBLE_EQ(topLeft.y, 200.0);
    chart::PixelPoint back = chart::ZoomAboutPoint(topLeft, {200, 100}, 2.0f, 1.0f);
    EXPECT_DOUBLE_EQ(back.x, 100.0);
    EXPECT_DOUBLE_EQ(back.y, 50.0);
}

}  // namespace
