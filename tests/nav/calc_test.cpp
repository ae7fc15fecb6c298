/*
 * Exercises rhumb-line sailing in both directions: two positions give a course and distance, and a
 * start, course and distance give the end position. A calculation record carries inputs and
 * results together, so the output of one direction can be fed straight into the other. Expected
 * values rest on 60 nautical miles to a degree of latitude and 60 times the cosine of the latitude
 * to a degree of longitude. The last tests cover the message that goes to a sink when a latitude
 * is at or beyond a pole.
 */
#include "nav/calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// CourseDistance reads the four coordinates and leaves its result in the same record. No sink is
// passed, so a latitude message would not show up in tests that use this helper.
nav::CalcRecord Between(float lat1, float lon1, float lat2, float lon2) {
    nav::CalcRecord r;
    r.Lat1 = lat1;
    r.Lon1 = lon1;
    r.Lat2 = lat2;
    r.Lon2 = lon2;
    nav::CourseDistance(r);
    return r;
}

// The returned record still holds start, course and distance beside Lat2 and Lon2, which lets the
// round-trip test hand it directly to CourseDistance.
nav::CalcRecord Sail(float lat1, float lon1, float course, float distance) {
    nav::CalcRecord r;
    r.Lat1 = lat1;
    r.Lon1 = lon1;
    r.Course = course;
    r.Distance = distance;
    nav::EndPosition(r);
    return r;
}

// Course difference on the compass, 0 to 180.
double CourseError(double a, double b) {
    // 359.98 against 0 differs by 359.98, which becomes 0.02. A plain subtraction would fail
    // courses just either side of north.
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

TEST(CourseDistance, CoversTheCasesOfEachBranch) {
    struct Case {
        const char* name;
        float lat1, lon1, lat2, lon2;
        double course, distance;
    };
    // South-west: 60 miles south and 60 * cos 51.5°, about 37.3, west give atan(37.3 / 60) = 31.9,
    // turned round to 211.9, and a distance of 70.7. Across the date line the short way counts:
    // 179 to -179 is 2 degrees east, 120 * cos 10° = 118.2. Identical positions have no direction;
    // the expected course is then 90.
    const std::vector<Case> cases{
        // The first course (31.9) comes with a negative distance and is turned round.
        {"south-west", 52, 4, 51, 3, 211.9, 70.7},
        {"across the date line", 10, 179, 10, -179, 90, 118.2},
        {"due north", 50, -10, 51, -10, 0, 60},
        {"due south", 51, -10, 50, -10, 180, 60},
        {"identical positions", 52, 4, 52, 4, 90, 0},
        {"due west on a parallel", 52, 4, 52, 3, 270, 60 * std::cos(52 * std::numbers::pi / 180)},
        {"north-east across the date line", -10, 170, 10, -170, 44.85, 1692.7},
    };
    for (const auto& c : cases) {
        nav::CalcRecord r = Between(c.lat1, c.lon1, c.lat2, c.lon2);
        // The comparison does not wrap, so due north has to come out near 0; 359.99 would fail.
        EXPECT_NEAR(r.Course, c.course, 0.05) << c.name;
        EXPECT_NEAR(r.Distance, c.distance, 0.05) << c.name;
    }
}

TEST(CourseDistance, KeepsTheDirectionWhenLatitudesDifferByARoundingStep) {
    // One float step north and 100 degrees east: dLat / cos(Course) makes this leg a third short,
    // because the course, a single, is too coarse for its tiny cosine.
    float lat2 = std::nextafter(52.5f, 90.0f);
    // One step at 52.5 is about 0.000004 degrees. The expected distance is that along the
    // parallel: 100 degrees are 6000 minutes, times cos 52.5° about 3652.6 miles.
    nav::CalcRecord r = Between(52.5f, 0, lat2, 100);
    EXPECT_NEAR(r.Course, 90, 1e-3);
    EXPECT_NEAR(r.Distance, 6000 * std::cos(52.5 * std::numbers::pi / 180), 0.05);

    // The same leg backwards: the tiny latitude difference changes sign, and the course must turn
    // to 270 while the distance stays.
    r = Between(lat2, 100, 52.5f, 0);
    EXPECT_NEAR(r.Course, 270, 1e-3);
    EXPECT_NEAR(r.Distance, 6000 * std::cos(52.5 * std::numbers::pi / 180), 0.05);
}

TEST(EndPosition, FollowsTheParallelWhereTheCourseRunsEastOrWest) {
    struct Case {
        const char* name;
        float lat1, lon1, course, distance;
        double lat2, lon2;
    };
    // Along a parallel the longitude changes by distance / cos(latitude) minutes: 600 miles at 52
    // N are about 974.6 minutes, or 16.24 degrees.
    const std::vector<Case> cases{
        {"east from 0, 0", 0, 0, 90, 60, 0, 1},
        {"west from 0, 0", 0, 0, 270, 60, 0, -1},
        {"west at 10 N", 10, 0, 270, 60, 10, -60 / std::cos(10 * std::numbers::pi / 180) / 60},
        {"600 miles west at 52 N", 52, 0, 270, 600, 52,
         -600 / std::cos(52 * std::numbers::pi / 180) / 60},
        {"north", 50, 4, 0, 60, 51, 4},
        {"south", 50, 4, 180, 60, 49, 4},
    };
    for (const auto& c : cases) {
        nav::CalcRecord r = Sail(c.lat1, c.lon1, c.course, c.distance);
        EXPECT_NEAR(r.Lat2, c.lat2, 1e-4) << c.name;
        EXPECT_NEAR(r.Lon2, c.lon2, 1e-3) << c.name;
    }
}

TEST(EndPosition, DueEastOrWestKeepsTheLatitudeExactly) {
    nav::CalcRecord r = Sail(0, 0, 90, 60);
    // Compared exactly on purpose. The cosine of 90 degrees is not quite 0 in floating point, and
    // next to latitude 0 a single can hold even that residue.
    EXPECT_EQ(r.Lat2, 0.0f);
    EXPECT_EQ(r.Lon2, 1.0f);
    r = Sail(52.25f, 4, 270, 30);
    EXPECT_EQ(r.Lat2, 52.25f);
    EXPECT_LT(r.Lon2, 4.0f);
}

TEST(EndPosition, WesterlyCoursesMoveWestOverTinyDistances) {
    // One second at 6 knots: the latitude barely changes.
    nav::CalcRecord r = Sail(52, 4, 269, 6.0f / 3600);
    EXPECT_LT(r.Lon2, 4.0f);
    // Not strictly less: the latitude falls by about 0.0000005 degrees, under half a float step at
    // 52, so it may round back to 52.
    EXPECT_LE(r.Lat2, 52.0f);

    // So small that the end latitude equals the start even in double precision.
    for (float course : {268.0f, 269.0f, 270.0f}) {
        // Starting at longitude 0 matters: the change is about 3e-14 degrees, which a single can
        // hold near 0 but would lose near 4. The direction has to come from the course, as the
        // latitude difference is 0.
        EXPECT_LT(Sail(60, 0, course, 1e-12f).Lon2, 0.0f) << course;
    }
    for (float course : {88.0f, 90.0f, 92.0f}) {
        EXPECT_GT(Sail(60, 0, course, 1e-12f).Lon2, 0.0f) << course;
    }
}

TEST(EndPosition, LongitudeStaysOnTheGlobeWhenTheLineWindsRound) {
    // Close to east the rhumb line spirals: 30000 miles at 89.9 degrees cross 500 of longitude.
    nav::CalcRecord r = Sail(0, 0, 89.9f, 30000);
    // About 500 degrees east wrap to roughly 140. The latitude gains 30000 * cos 89.9°, some 52
    // minutes, so it must stay above 0.
    EXPECT_GE(r.Lon2, -180.0f);
    EXPECT_LE(r.Lon2, 180.0f);
    EXPECT_GT(r.Lat2, 0.0f);
}

TEST(EndPosition, GivesBackCourseAndDistance) {
    // The tolerances are those of the end position as singles: near the date line one float step
    // of longitude is about a thousandth of a mile.
    for (float lat : {-70.0f, -35.0f, 0.0f, 35.0f, 70.0f}) {
        for (float lon : {-179.5f, 0.0f, 100.0f}) {
            for (float distance : {1.0f, 10.0f, 100.0f, 600.0f}) {
                // The longest leg is 10 degrees of latitude, so from 70 the line ends at 80 at
                // most, clear of the poles.
                for (int course = 0; course < 360; ++course) {
                    nav::CalcRecord r = Sail(lat, lon, static_cast<float>(course), distance);
                    // Overwrites Course and Distance in the record, so the checks below compare
                    // with the loop variables.
                    nav::CourseDistance(r);
                    double courseError = CourseError(r.Course, course);
                    double distanceError = std::fabs(r.Distance - distance) / distance;
                    // ASSERT ends the test at the first bad leg instead of reporting thousands of
                    // them.
                    ASSERT_LT(courseError, 0.05)
                        << lat << " " << lon << " " << course << " " << distance;
                    ASSERT_LT(distanceError, 1e-3)
                        << lat << " " << lon << " " << course << " " << distance;
                }
            }
        }
    }
}

TEST(MeridionalParts, ReportsLatitudesAtAndBeyondThePoles) {
    std::vector<std::string> messages;
    nav::MessageSink sink = [&](std::string_view m) { messages.emplace_back(m); };

    // 3437.75 minutes to a radian times ln tan 75°, 1.31696, gives 4527.4.
    EXPECT_NEAR(nav::MeridionalParts(60, sink), 4527.4, 0.5);
    EXPECT_TRUE(messages.empty());

    // NaN is false in ordered comparisons, so a limit check written as "at or above 90" would let
    // it through.
    for (double lat : {90.0, -90.0, 270.0, std::nan("")}) {
        messages.clear();
        EXPECT_EQ(nav::MeridionalParts(lat, sink), 0.0) << lat;
        // Comparing the whole list also proves that the message came once, hence the clear for
        // each latitude.
        EXPECT_EQ(messages, std::vector<std::string>{"Wrong value in latitude detected"}) << lat;
    }
}

TEST(CourseDistance, ReportsEachFailingLatitude) {
    struct Case {
        float lat1, lat2;
        size_t messages;
    };
    // 90 and -90 together expect two messages: a failure at the first latitude must not skip the
    // second.
    const std::vector<Case> cases{{90, 50, 1}, {50, 90, 1}, {90, -90, 2}, {50, 51, 0}};
    for (const auto& c : cases) {
        std::vector<std::string> messages;
        nav::CalcRecord r;
        r.Lat1 = c.lat1;
        r.Lat2 = c.lat2;
        r.Lon2 = 1;
        nav::CourseDistance(r, [&](std::string_view m) { messages.emplace_back(m); });
        EXPECT_EQ(messages.size(), c.messages) << c.lat1 << " " << c.lat2;
        for (const auto& m : messages) {
            EXPECT_EQ(m, "Wrong value in latitude detected");
        }
    }
}

TEST(EndPosition, ReportsAnEndBeyondThePole) {
    std::vector<std::string> messages;
    nav::CalcRecord r;
    r.Lat1 = 89.5f;
    r.Course = 0;
    r.Distance = 120;
    nav::EndPosition(r, [&](std::string_view m) { messages.emplace_back(m); });
    // 89.5 plus 120 miles, 2 degrees, is 91.5. The result is neither clamped nor withheld; the
    // sink is what tells the caller.
    EXPECT_NEAR(r.Lat2, 91.5, 1e-4);
    EXPECT_EQ(messages, std::vector<std::string>{"Wrong value in latitude detected"});
}

}  // namespace
