/*
 * Checks the calculations behind steering to a waypoint, without any window: approach bands and
 * their alarm, the steering picture, the formatted texts, walking through a route, and the full
 * update that combines them. Most tests run a table of inputs through one function and print the
 * input when a case fails. The update tests call GotoUpdate repeatedly with the same leg and leg
 * start course, which the first call fills in and later calls reuse. Distances are nautical miles
 * inside, and a unit factor is applied for the texts.
 */
#include "nav/goto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "nav/units.h"

namespace {

using nav::SteerPicture;

// Each band includes its upper limit: 0.1 still gives 200 ms, while 0.1001 already gives 400 ms.
// Beyond 0.5 there is no band and the result is null.
TEST(ApproachBands, BoundariesBelongToTheNearerBand) {
    struct Case {
        float distance;
        int intervalMs;  // 0: no band
        const char* caption;
    };
    const std::vector<Case> cases{
        {0.0f, 200, "Approaching < 0.1M"},
        {0.1f, 200, "Approaching < 0.1M"},
        {0.1001f, 400, "Approaching < 0.2M"},
        {0.3f, 600, "Approaching < 0.3M"},
        {0.4f, 800, "Approaching < 0.4M"},
        {0.5f, 1000, "Approaching < 0.5M"},
        {0.5001f, 0, ""},
        {12.0f, 0, ""},
    };
    for (const auto& c : cases) {
        const nav::ApproachBand* band = nav::FindApproachBand(c.distance);
        if (c.intervalMs == 0) {
            EXPECT_EQ(band, nullptr) << c.distance;
            continue;
        }
        // An assertion that ends the test, because the lines below dereference the pointer.
        ASSERT_NE(band, nullptr) << c.distance;
        EXPECT_EQ(band->intervalMs, c.intervalMs) << c.distance;
        EXPECT_EQ(band->caption, c.caption) << c.distance;
    }
}

// Update returns a band only when it differs from the one that is running. Null therefore means
// either no change or outside all bands, and the running interval is checked separately to tell
// what the alarm does.
TEST(ApproachAlarm, ChangesOnlyWhenTheBandChanges) {
    struct Step {
        float distance;
        int changedTo;  // 0: Update reports no change
        int running;    // the interval afterwards
    };
    const std::vector<Step> steps{
        {0.9f, 0, 0},                         // far away: silent
        {0.29f, 600, 600},                    // enters the 0.3 band
        {0.21f, 0, 600},                      // stays: nothing repeated
        {0.19f, 400, 400},                    // on into the 0.2 band, once
        {0.11f, 0, 400},     {0.7f, 0, 400},  // sailed away again: the alarm keeps its rate
        {0.45f, 1000, 1000},
    };
    nav::ApproachAlarm alarm;
    // One alarm goes through all the steps, so their order matters. At 0.7 it keeps the 400 ms of
    // the 0.2 band, and 0.45 then counts as a change to 1000 ms.
    for (const auto& s : steps) {
        const nav::ApproachBand* band = alarm.Update(s.distance);
        EXPECT_EQ(band == nullptr ? 0 : band->intervalMs, s.changedTo) << s.distance;
        EXPECT_EQ(alarm.IntervalMs(), s.running) << s.distance;
    }
    // Stopping forgets the band. Without it the second 0.45 would be no change, since 1000 ms was
    // already running.
    alarm.Stop();
    EXPECT_FALSE(alarm.Running());
    EXPECT_EQ(alarm.Update(0.7f), nullptr);
    ASSERT_NE(alarm.Update(0.45f), nullptr);  // after a stop the same band starts it again
}

TEST(Steering, PicturesForTheCourseDifference) {
    struct Case {
        float course;
        float overGround;
        SteerPicture picture;
    };
    // The picture follows from the wanted course minus the course over ground, raised by 360 when
    // negative: 0 or 360 is on course, below 180 is starboard, exactly 180 is both, above is port.
    // Rounding to tenths comes first, so -359.96 becomes on course while -359.9 leaves 0.1 to
    // starboard.
    const std::vector<Case> cases{
        {10, 350, SteerPicture::Starboard},  // -340 + 360 = 20
        {350, 10, SteerPicture::Port},       // 340
        {100, 280, SteerPicture::Both},      // -180 + 360 = 180
        {280, 100, SteerPicture::Both},
        {90, 90, SteerPicture::None},
        {0, 359.96f, SteerPicture::None},  // rounds to -360 tenths of a degree: on course
        {0, 359.9f, SteerPicture::Starboard},
        {360, 0, SteerPicture::None},   // CourseDistance may give 360 itself
        {40, 400, SteerPicture::None},  // a receiver's course beyond 360
        {45, 0, SteerPicture::Starboard},
        {315, 0, SteerPicture::Port},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nav::Steering(c.course, c.overGround), c.picture)
            << c.course << " / " << c.overGround;
    }
}

TEST(GotoTexts, DistanceVmgAndTimeToGo) {
    EXPECT_EQ(nav::GotoDistanceText(3.4f, 1.0f, "Nm"), "3.4 Nm");
    // The factor is applied inside: 0.5 times 1.852 is 0.926, shown as 0.9.
    EXPECT_EQ(nav::GotoDistanceText(0.5f, nav::kMetricFactor, "Km"), "0.9 Km");

    // The unit of distance selects the name of the speed unit, so "Nm" is shown as "Kts".
    EXPECT_EQ(nav::VmgText(5.0f, 1.0f, "Nm"), "5.0 Kts");
    EXPECT_EQ(nav::VmgText(5.0f, nav::kMetricFactor, "Km"), "9.3 Km/h");
    EXPECT_EQ(nav::VmgText(5.0f, nav::kStatuteFactor, "M"), "5.8 M/h");

    struct Case {
        float distance;
        float vmg;
        const char* text;
    };
    // 10 miles at 4.8 is 2.083 hours, or 2:05. A speed of 0.1 towards the goal still gives a time;
    // anything below it, zero and negative included, gives dashes and so avoids a division by
    // zero.
    const std::vector<Case> cases{
        {10.0f, 4.8f, "2:05"},    {1.0f, 0.1f, "10:00"},
        {0.9958f, 1.0f, "1:00"},  // 59.75 minutes: the next hour, not 0:60
        {1.0f, 0.0999f, "--:--"}, {1.0f, 0.0f, "--:--"},
        {1.0f, -3.0f, "--:--"},  // sailing away
        {0.0f, 5.0f, "0:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nav::TimeToGoText(c.distance, c.vmg), c.text) << c.distance << " at " << c.vmg;
    }
    // Takes no factor, unlike the texts above, so the value must already be in the unit that is
    // named. There is no space before the unit.
    EXPECT_EQ(nav::XteText(0.3f, "Nm"), "0.3Nm");
}

TEST(GotoRemark, UsesTheBoxesAsTyped) {
    // The minutes "12.5" are taken over as text and not brought to two decimals.
    nav::PositionBoxes boxes{"52", "12.5", "N", "4", "56.78", "E"};
    EXPECT_EQ(nav::GotoRemark(boxes), "Goto : 52\u00B012.5'N/ 4\u00B056.78'E");
}

class GotoUpdateTest : public ::testing::Test {
  protected:
    // Changes leg, legStartCourse and calc, so a second call continues the leg of the first. The
    // factor is derived from unit on each call, so a test can switch units before calling.
    nav::GotoReadout Update(nav::Position current, float speed, float cog) {
        nav::GotoFix fix;
        fix.current = current;
        fix.speedKnots = speed;
        fix.courseTrue = cog;
        fix.variation = variation;
        fix.distanceFactor = nav::UnitFactor(unit);
        fix.distanceUnit = unit;
        return nav::GotoUpdate(fix, leg, legStartCourse, calc);
    }

    nav::GotoLeg leg{11.0f, 0.0f};  // due north of the start, 60 nautical miles
    // This value marks a leg whose start is still to be taken; the next update then uses the
    // vessel's position as the start.
    float legStartCourse = nav::kNoLegStart;
    nav::CalcRecord calc;
    float variation = 2.0f;
    std::string unit = "Nm";
};

TEST_F(GotoUpdateTest, FirstUpdateTakesTheLegStart) {
    nav::GotoReadout first = Update({10.0f, 0.0f}, 6.0f, 0.0f);
    EXPECT_TRUE(first.legStarted);
    EXPECT_EQ(leg.LegStart(), (nav::Position{10.0f, 0.0f}));
    EXPECT_FLOAT_EQ(legStartCourse, 0.0f);
    EXPECT_EQ(first.bearingT, "0.0\u00B0 T");
    // Magnetic is true minus variation: 0 - 2 is -2, brought into range as 358.
    EXPECT_EQ(first.bearingM, "358.0\u00B0 M");
    EXPECT_EQ(first.distanceText, "60.0 Nm");
    EXPECT_EQ(first.vmgText, "6.0 Kts");
    EXPECT_EQ(first.eteText, "10:00");
    EXPECT_EQ(first.xteText, "0.0Nm");
    EXPECT_EQ(first.steer, SteerPicture::None);

    // Set east of the track line: the leg start stays, the error is the distance off the line.
    nav::GotoReadout later = Update({10.5f, 0.01f}, 6.0f, 0.0f);
    EXPECT_FALSE(later.legStarted);
    EXPECT_EQ(leg.LegStart(), (nav::Position{10.0f, 0.0f}));
    EXPECT_EQ(later.xteText, "0.6Nm");  // 0.01 degrees of longitude at 10.5 N
    // From slightly east of the line the goal bears about 359 degrees. Minus a course of 0 that is
    // above 180, hence port.
    EXPECT_EQ(later.steer, SteerPicture::Port);
    EXPECT_EQ(later.distanceText, "30.0 Nm");

    // After the reset the next update starts a new leg from where the vessel is then.
    nav::ResetLegStart(leg, legStartCourse);
    EXPECT_TRUE(Update({10.5f, 0.01f}, 6.0f, 0.0f).legStarted);
}

TEST_F(GotoUpdateTest, CrossTrackErrorIsTheDistanceOffTheLineOnEitherSideInTheShownUnit) {
    struct Case {
        float lon;  // the vessel at 10.5 N, beside the leg due north along 0 E
        const char* unit;
        const char* xte;
    };
    // 0.04 degrees of longitude off the line: 2.4 minutes of arc at about 10.25 N, 2.36 Nm.
    const std::vector<Case> cases{
        {0.04f, "Nm", "2.4Nm"},  {-0.04f, "Nm", "2.4Nm"}, {0.04f, "Km", "4.4Km"},
        {-0.04f, "Km", "4.4Km"}, {-0.04f, "M", "2.7M"},
    };
    for (const Case& c : cases) {
        // The leg and its start course are renewed for each case, since the previous case has left
        // its own start in them.
        leg = nav::GotoLeg{11.0f, 0.0f};
        legStartCourse = nav::kNoLegStart;
        unit = c.unit;
        // This call on the line at 10.0 N fixes the leg start. Without it the offset position
        // would itself become the start and the error would be zero.
        Update({10.0f, 0.0f}, 6.0f, 0.0f);
        EXPECT_EQ(Update({10.5f, c.lon}, 6.0f, 0.0f).xteText, c.xte) << c.lon << " " << c.unit;
    }
}

TEST_F(GotoUpdateTest, SpeedZeroHasNoTimeToGo) {
    nav::GotoReadout out = Update({10.0f, 0.0f}, 0.0f, 0.0f);
    EXPECT_EQ(out.vmgText, "0.0 Kts");
    EXPECT_EQ(out.eteText, "--:--");
}

TEST_F(GotoUpdateTest, KilometresShownButTheAlarmDistanceIsNautical) {
    unit = "Km";
    // 0.0078125 is 1/128, which a float holds exactly, and times 60 it gives 0.46875.
    leg = nav::GotoLeg{10.0078125f, 0.0f};  // 0.46875 nautical miles north
    nav::GotoReadout out = Update({10.0f, 0.0f}, 5.0f, 0.0f);
    EXPECT_FLOAT_EQ(out.distance, 0.46875f);
    EXPECT_EQ(out.distanceText, "0.9 Km");
    EXPECT_EQ(out.vmgText, "9.3 Km/h");
    EXPECT_EQ(out.xteText, "0.0Km");
    // In kilometres the distance would be 0.87 and lie outside all bands; that a band is found
    // shows that the nautical value is used.
    ASSERT_NE(nav::FindApproachBand(out.distance), nullptr);
    EXPECT_EQ(nav::FindApproachBand(out.distance)->caption, "Approaching < 0.5M");
}

TEST(RouteSteps, WalksTheActiveRouteOnce) {
    struct Press {
        bool take;
        std::size_t entry;
        bool last;
    };
    // The opening's start (index 0) keeps the first entry, which the window has shown already.
    const std::vector<Press> three{
        {false, 0, false}, {true, 1, false}, {true, 2, true}, {false, 0, false}};
    std::int32_t index = 0;
    for (const auto& p : three) {
        nav::RouteStep step = nav::NextRouteStep(index, 3);
        EXPECT_EQ(step.takeEntry, p.take) << index;
        // The entry number and the last mark are checked only for a press that takes an entry.
        if (p.take) {
            EXPECT_EQ(step.entry, p.entry);
            EXPECT_EQ(step.lastEntry, p.last);
        }
    }
    EXPECT_EQ(index, 4);

    // One entry: "&Next" never takes another one and never becomes the last press.
    index = 0;
    for (int press = 0; press < 3; ++press) {
        EXPECT_FALSE(nav::NextRouteStep(index, 1).takeEntry);
    }
    // The route was cleared while the window was open.
    EXPECT_FALSE(nav::NextRouteStep(index, 0).takeEntry);
}

}  // namespace

namespace {

TEST(PerpendicularPassed, BeyondNinetyDegreesOffTheLeg) {
    struct Case {
        float course;
        float legCourse;
        bool passed;
    };
    // The difference is folded across north before it is compared: 270.1 against 0 is 89.9 degrees
    // and not passed, 269.9 is 90.1 and passed. Exactly 90 does not count as passed.
    const std::vector<Case> cases{
        {0, 0, false},   {89.9f, 0, false},  {90, 0, false},    {90.1f, 0, true},
        {180, 0, true},  {270.1f, 0, false}, {269.9f, 0, true}, {5, 355, false},
        {355, 5, false}, {185, 5, true},     {-90.1f, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nav::PerpendicularPassed(c.course, c.legCourse), c.passed)
            << c.course << " " << c.legCourse;
    }
}

// The autopilot's figures: the XTE's side, the arrival circle and the leg's course.
TEST(GotoUpdate, SideOfTheLegArrivalAndPassing) {
    struct Case {
        nav::Position vessel;
        bool right;  // of the northbound leg
        bool arrived;
        bool passed;
    };
    // The goal lies at 52.6167 N. At 52.61 the vessel is 0.4 miles short of it and has arrived; at
    // 52.64 it is 1.4 miles beyond, outside the circle but past the goal.
    const std::vector<Case> cases{
        {{52.55f, 4.56f}, true, false, false},
        {{52.55f, 4.54f}, false, false, false},
        {{52.61f, 4.551f}, true, true, false},
        {{52.64f, 4.549f}, false, false, true},
    };
    for (const Case& c : cases) {
        // The leg is given with its start already set, and the start course of 0 marks it as
        // running, so the update does not take the vessel's position as a new start.
        nav::GotoLeg leg{52.6166667f, 4.55f, 52.5f, 4.55f};
        float legStartCourse = 0.0f;  // the leg runs due north
        nav::CalcRecord calc;
        const nav::GotoFix fix{{c.vessel, -2.3f, 1.852f, "Km"}, 5.0f, 0.0f};
        const nav::GotoReadout out = nav::GotoUpdate(fix, leg, legStartCourse, calc);
        // The numeric error is signed, positive to the right of the leg, and stays in nautical
        // miles; the text shows its size only, in kilometres.
        EXPECT_EQ(out.xte > 0.0f, c.right) << c.vessel.lon;
        // stof reads the number and stops at the unit. One decimal allows a rounding error of
        // 0.05, and the extra 0.001 absorbs float noise.
        EXPECT_NEAR(std::fabs(out.xte) * 1.852f, std::stof(out.xteText), 0.051f);  // "0.7Km"
        EXPECT_EQ(out.arrived, c.arrived) << c.vessel.lat;
        EXPECT_EQ(out.passed, c.passed) << c.vessel.lat;
        EXPECT_EQ(out.legCourse, 0.0f);
        EXPECT_EQ(out.variation, -2.3f);
    }
}

}  // namespace
