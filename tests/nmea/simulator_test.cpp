/*
 * Drives the simulator through Open, Start, Tick and Close, and checks the position it computes,
 * the labels and settings it writes and the texts it returns for the input boxes. Open comes
 * before Start; Start reads the typed entry and returns an empty string or an error text; each
 * Tick then moves the vessel by one second of its course and speed. Simulator and tests share the
 * objects behind context, so a test changes settings or state directly and reads the outcome
 * there.
 */
#include "nmea/simulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "nav/calc.h"
#include "nav/goto_request.h"
#include "tests/nmea/decoder_fixture.h"

namespace {

TEST(SpeedUnitLabel, IsTheUnitsSpeedSuffixOrKnots) {
    struct Case {
        const char* unit;
        const char* label;
    };
    // The unit is matched exactly: km in lower case falls back to knots, just as the empty unit
    // does.
    const std::vector<Case> cases{
        {"Nm", "Kts"}, {"Km", "Km/h"}, {"M", "M/h"}, {"km", "Kts"}, {"", "Kts"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nmea::SpeedUnitLabel(c.unit), c.label) << c.unit;
    }
}

// The objects the simulator writes to and a clock the test moves.
class SimulatorTest : public ::testing::Test, public DecoderTargets {
  protected:
    nmea::SimulatorEntry Entry(const std::string& latd, const std::string& latm,
                               const std::string& course, const std::string& speed) {
        return {{latd, latm, "N", "4", "0", "E"}, course, speed};
    }

    // A failed ASSERT_EQ leaves only this helper, so the calling test would run on with a
    // simulator that has not started.
    void StartAt(const std::string& latd, const std::string& course, const std::string& speed) {
        sim.Open();
        nmea::SimulatorEntry entry = Entry(latd, "0", course, speed);
        ASSERT_EQ(sim.Start(entry, false), "");
    }

    // The clock moves on after each tick, so the first tick still sees the starting second: three
    // ticks from 09:05:07 leave 09:05:09 on the label. Second is raised without a carry into the
    // minutes.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            sim.Tick();
            ++now.Second;
        }
    }

    // context lives in a base class, so it exists before sim is built and outlasts it.
    nmea::Simulator sim{context};
};

TEST_F(SimulatorTest, SixKnotsRunsATenthOfAMilePerMinute) {
    StartAt("52", "0", "6");
    Ticks(60);
    // 0.1 nautical mile north is 0.1 minute of latitude.
    EXPECT_NEAR(sim.State().SimLat, 52.0 + 0.1 / 60.0, 1e-9);
    EXPECT_DOUBLE_EQ(sim.State().SimLon, 4.0);
    // The settings take the position in single precision, while the simulator keeps its own as a
    // double.
    EXPECT_EQ(settings.CurLat, static_cast<float>(sim.State().SimLat));
    EXPECT_FLOAT_EQ(state.SpeedKnots, 6.0f);
    EXPECT_EQ(counters.RMC.Received, 0);  // no sentence is made
}

TEST_F(SimulatorTest, SlowSpeedsMoveSmoothlyInsteadOfStalling) {
    // 0.3 knots east at 52 degrees: one step is about 0.15 m, well below a single's resolution.
    StartAt("52", "90", "0.3");
    Ticks(600);
    // 0.05 nautical miles of departure in ten minutes: 0.0833 minutes of arc along the parallel
    // of 52 degrees, whose minutes of longitude are 0.6157 times as long.
    EXPECT_NEAR(sim.State().SimLon, 4.0013536, 1e-6);
    EXPECT_NEAR(sim.State().SimLat, 52.0, 1e-9);
    EXPECT_NE(settings.CurLon, 4.0f);
}

TEST_F(SimulatorTest, AnHourOfStepsEndsWhereTheHoursRunEnds) {
    // Steps along a rhumb line add up to the rhumb line: ten knots north-east for an hour.
    StartAt("52", "45", "10");
    Ticks(3600);
    // The reference is the same hour computed in one call, against 3600 steps of 10 / 3600
    // nautical mile each.
    nav::CalcRecord whole{52.0f, 4.0f, 0.0f, 0.0f, 45.0f, 10.0f};
    nav::EndPosition(whole);
    EXPECT_NEAR(sim.State().SimLat, whole.Lat2, 1e-5);
    EXPECT_NEAR(sim.State().SimLon, whole.Lon2, 1e-5);
    EXPECT_EQ(calc.Lat2, settings.CurLat);
    EXPECT_EQ(calc.Course, 45.0f);
}

TEST_F(SimulatorTest, Course360IsNorthAndAboveIsRefused) {
    StartAt("52", "360", "6");
    Ticks(60);
    EXPECT_NEAR(sim.State().SimLat, 52.0 + 0.1 / 60.0, 1e-9);
    EXPECT_NEAR(sim.State().SimLon, 4.0, 1e-8);  // the angle constant's tan(360) is not quite 0

    const nmea::SimulatorState before = sim.State();
    // 360 itself is accepted, 360.5 is not. The speed of 12 would be valid, yet a refused entry
    // must change neither course nor speed.
    nmea::SimulatorEntry entry = Entry("52", "0", "360.5", "12");
    EXPECT_EQ(sim.Start(entry, true), "Course must be less 360");
    EXPECT_EQ(sim.State().SimCourse, before.SimCourse);
    EXPECT_EQ(sim.State().SimSpeed, before.SimSpeed);
}

TEST_F(SimulatorTest, TypedBoxesTakeADecimalComma) {
    sim.Open();
    nmea::SimulatorEntry entry{{"52", "7,5", "N", "4", "0", "E"}, "22,5", "6,5"};
    ASSERT_EQ(sim.Start(entry, false), "");
    EXPECT_EQ(entry.course, "22,5");
    EXPECT_FLOAT_EQ(sim.State().SimCourse, 22.5f);
    EXPECT_FLOAT_EQ(sim.State().SimSpeed, 6.5f);
    // 52 + 7.5 / 60 is 52.125, which a single holds exactly.
    EXPECT_DOUBLE_EQ(sim.State().SimLat, static_cast<double>(52.125f));
}

TEST_F(SimulatorTest, CourseBoxesFollowEachOtherWithTheVariation) {
    settings.UserVariation = 2.0f;
    state.GpsVariation = -5.0f;  // the user's variation wins when it is not 0
    sim.Open();
    struct Case {
        bool magneticTyped;
        std::string typed;
        std::string other;
    };
    // Magnetic to true adds the variation of 2, true to magnetic subtracts it, and the result is
    // wrapped into the circle: 358.5 gives 360.5, shown as 0.5, and 1 gives -1, shown as 359. Text
    // that is no number counts as 0, so an empty box gives 2 and abc gives 358.
    const std::vector<Case> cases{
        {true, "10", "12"},     {false, "359", "357"}, {false, "1", "359"},
        {true, "358.5", "0.5"}, {true, "", "2"},       {false, "abc", "358"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> other =
            c.magneticTyped ? sim.TrueCourseFor(c.typed) : sim.MagneticCourseFor(c.typed);
        ASSERT_TRUE(other) << c.typed;
        EXPECT_EQ(*other, c.other) << c.typed;
    }
}

TEST_F(SimulatorTest, TheFocusedBoxIsNotWrittenBack) {
    sim.Open();
    // With course_m in focus only the true course is worked out. The opposite request returns
    // nullopt, so filling one box cannot overwrite what is being typed in the other.
    sim.SetFocusedCourseBox("course_m");
    EXPECT_TRUE(sim.TrueCourseFor("10"));
    EXPECT_FALSE(sim.MagneticCourseFor("10"));  // the echo of the update
    sim.SetFocusedCourseBox("course");
    EXPECT_FALSE(sim.TrueCourseFor("10"));
    EXPECT_TRUE(sim.MagneticCourseFor("10"));
}

TEST_F(SimulatorTest, AnEmptySpeedStandsStillWhileTimeGoesOn) {
    sim.Open();
    // Start writes 0 into a box that held no number, so the entry has to be a variable the test
    // can read afterwards.
    nmea::SimulatorEntry entry = Entry("52", "21.46", "45", "");
    ASSERT_EQ(sim.Start(entry, false), "");
    EXPECT_EQ(entry.speed, "0");
    Ticks(3);
    EXPECT_NEAR(sim.State().SimLat, 52.0 + 21.46 / 60.0, 1e-6);
    EXPECT_EQ(labels.tijd, "09:05:09");
    EXPECT_EQ(labels.datum, "20-12-26");
    EXPECT_EQ(labels.speed, "0.0 Kts");
    EXPECT_EQ(labels.latitude, "52\u00B021.46'N");
    EXPECT_EQ(labels.longitude, "4\u00B00.00'E");
    EXPECT_EQ(labels.course, "45.0\u00B0 T");
}

TEST_F(SimulatorTest, AUnitChangeWhileRunningConvertsTheSpeed) {
    settings.DistanceUnit = "Km";
    settings.DistanceFactor = 1.852f;
    EXPECT_EQ(sim.Open().measure, "Km/h");
    nmea::SimulatorEntry entry = Entry("52", "0", "0", "18.52");
    ASSERT_EQ(sim.Start(entry, false), "");
    nmea::SimulatorTick first = sim.Tick();
    EXPECT_FALSE(first.speed);
    EXPECT_EQ(labels.speed, "18.5 Km/h");
    // 18.52 / 1.852 is 10 knots; the state holds knots whatever unit is shown.
    EXPECT_NEAR(state.SpeedKnots, 10.0f, 1e-5);

    settings.DistanceUnit = "Nm";
    settings.DistanceFactor = 1.0f;
    // The first tick after the unit change converts the running speed, 18.52 / 1.852 * 1 = 10, and
    // returns it as text for the box. Without the conversion the vessel would go on at 18.52
    // knots.
    nmea::SimulatorTick tick = sim.Tick();
    ASSERT_TRUE(tick.speed);
    EXPECT_EQ(*tick.speed, "10");
    EXPECT_EQ(tick.measure, "Kts");
    EXPECT_EQ(labels.speed, "10.0 Kts");
    EXPECT_FALSE(sim.Tick().speed);  // converted once
    // Ten knots all the way: three ticks of 10 / 3600 nautical miles.
    EXPECT_NEAR((sim.State().SimLat - 52.0) * 60.0, 3 * 10.0 / 3600.0, 1e-7);
}

TEST_F(SimulatorTest, OpeningFillsTheBoxesFromTheCurrentPosition) {
    settings.VesselSpeed = 5.0f;
    settings.DistanceUnit = "M";
    settings.DistanceFactor = 1.15078f;
    state.GpsVariation = -3.5f;
    nmea::SimulatorOpening none = sim.Open();
    EXPECT_FALSE(none.position);
    // 5 knots times 1.15078 is 5.75, shown with one decimal.
    EXPECT_EQ(none.speed, "5.8");
    EXPECT_EQ(none.measure, "M/h");
    EXPECT_EQ(sim.State().SimVariation, -3.5f);

    settings.CurLat = -33.5f;
    settings.CurLon = -70.25f;
    nmea::SimulatorOpening opening = sim.Open();
    ASSERT_TRUE(opening.position);
    // -33.5 splits into 33 degrees, 0.5 * 60 = 30.00 minutes and S. The sign survives only in the
    // letter.
    EXPECT_EQ(opening.position->latd, "33");
    EXPECT_EQ(opening.position->latm, "30.00");
    EXPECT_EQ(opening.position->latns, "S");
    EXPECT_EQ(opening.position->lond, "70");
    EXPECT_EQ(opening.position->lonm, "15.00");
    EXPECT_EQ(opening.position->lonwe, "W");
}

TEST_F(SimulatorTest, APositionErrorChangesNothing) {
    StartAt("52", "0", "6");
    Ticks(1);
    const nmea::SimulatorState before = sim.State();
    // Two faults in one entry: the empty degrees are filled with 0, and the 61 minutes stop the
    // start. Course 90 and speed 20 are valid but must not be taken.
    nmea::SimulatorEntry entry{{"", "61", "N", "4", "0", "E"}, "90", "20"};
    EXPECT_EQ(sim.Start(entry, true), "Latitude must be less 60 minutes");
    EXPECT_EQ(entry.position.latd, "0");  // the box that held no number
    EXPECT_EQ(sim.State().SimCourse, before.SimCourse);
    EXPECT_EQ(sim.State().SimSpeed, before.SimSpeed);
    EXPECT_EQ(sim.State().SimLat, before.SimLat);
}

TEST_F(SimulatorTest, AjustContinuesFromTheExactSimulatedPosition) {
    StartAt("52", "45", "7");
    Ticks(7);
    const double lat = sim.State().SimLat;
    const double lon = sim.State().SimLon;
    // The Tick inside the initializer is an eighth step, so the exact latitude to keep is the one
    // read after it. The entry carries the position only as text; an adjustment must go on from
    // the double.
    nmea::SimulatorEntry entry{sim.Tick().position, "180", "4"};
    const double latAfterTick = sim.State().SimLat;
    ASSERT_NE(latAfterTick, lat);
    ASSERT_EQ(sim.Start(entry, true), "");
    EXPECT_EQ(sim.State().SimLat, latAfterTick);
    EXPECT_NE(sim.State().SimLon, lon);
    EXPECT_EQ(sim.State().SimCourse, 180.0f);
}

TEST_F(SimulatorTest, NothingCarriesTheVesselOverAPole) {
    sim.Open();
    // The start is 0.01 nautical mile from the pole, and 100 knots covers 100 / 3600 = 0.028 mile
    // in a second, so the first step would pass it.
    nmea::SimulatorEntry entry{{"89", "59.99", "N", "4", "0", "E"}, "0", "100"};
    ASSERT_EQ(sim.Start(entry, false), "");
    nmea::SimulatorTick tick = sim.Tick();
    EXPECT_TRUE(tick.latitudeFailed);
    EXPECT_LT(sim.State().SimLat, 90.0);
    EXPECT_TRUE(std::isfinite(settings.CurLon));
}

TEST_F(SimulatorTest, InfiniteNumbersCountAsNoNumber) {
    sim.Open();
    nmea::SimulatorEntry entry = Entry("52", "0", "-1e999", "1e999");
    ASSERT_EQ(sim.Start(entry, false), "");
    EXPECT_EQ(entry.course, "0");
    EXPECT_EQ(entry.speed, "0");
    // An overflow above zero in the course meets the 360 limit and is refused, where the negative
    // one above became 0.
    nmea::SimulatorEntry tooLarge = Entry("52", "0", "1e999", "5");
    EXPECT_EQ(sim.Start(tooLarge, false), "Course must be less 360");
}

TEST_F(SimulatorTest, ClosingZeroesSpeedAndVariationAndKeepsThePosition) {
    StartAt("52", "0", "6");
    Ticks(2);
    // Set after the last tick, so Close itself has to clear it.
    state.GpsVariation = 1.5f;
    sim.Close();
    EXPECT_EQ(state.SpeedKnots, 0.0f);
    EXPECT_EQ(state.GpsVariation, 0.0f);
    EXPECT_NE(settings.CurLat, 0.0f);  // the last simulated position stays
}

}  // namespace
