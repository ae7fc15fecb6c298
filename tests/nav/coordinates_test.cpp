/*
 * Checks the conversion between a position in signed degrees and the text a user sees: degrees,
 * minutes and a hemisphere letter for latitude and longitude. Reading validates six boxes in a
 * fixed order and corrects unreadable ones as it goes; showing splits an angle into degrees and
 * rounded minutes, carrying when the minutes reach 60. A round trip ties both directions together,
 * and the splitting is also tested by itself at several precisions.
 */
#include "nav/coordinates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/nav/position_boxes.h"

namespace {

using nav_test::Boxes;

// The order the cases pin down: latitude letter, longitude letter, latitude degrees, longitude
// degrees, latitude minutes, longitude minutes, and finally degrees and minutes combined. A box is
// corrected when its turn comes, so a failure leaves later boxes as typed: with "x", "y" and a
// longitude of 180, "x" has become "0" but "y" is still there.
TEST(ReadPosition, ChecksInOrderAndStopsAtTheFirstFailure) {
    struct Case {
        const char* name;
        nav::PositionBoxes boxes;
        const char* message;  // "" when the position is read
        float lat, lon;
        nav::PositionBoxes after;  // the boxes once read: non-numeric ones become "0"
    };
    // An overflowing exponent is refused by the limits here and stays in its box, unlike
    // NumericEntry, which turns it into 0. The combined check needs the final single: 179 degrees
    // 59.9999999 minutes is still below 180 as a double but rounds to 180 as a float. 89.5 degrees
    // and 59 minutes pass box by box yet add up to about 90.48.
    const std::vector<Case> cases{
        {"plain", Boxes("52", "30", "N", "4", "15", "W"), "", 52.5f, -4.25f,
         Boxes("52", "30", "N", "4", "15", "W")},
        {"empty boxes count as 0", Boxes("", "", "S", "", "x", "E"), "", 0, 0,
         Boxes("0", "0", "S", "0", "0", "E")},
        {"lower-case hemisphere", Boxes("52", "30", "n", "4", "15", "W"), "Latitude must be N or S",
         0, 0, Boxes("52", "30", "n", "4", "15", "W")},
        {"both hemispheres wrong", Boxes("", "", "", "", "", "X"), "Latitude must be N or S", 0, 0,
         Boxes("", "", "", "", "", "X")},
        {"longitude hemisphere", Boxes("", "", "N", "", "", "w"), "Longitude must be W or E", 0, 0,
         Boxes("", "", "N", "", "", "w")},
        {"just below 90", Boxes("89", "59.99", "N", "0", "0", "E"), "", 89.99983f, 0,
         Boxes("89", "59.99", "N", "0", "0", "E")},
        {"90 degrees", Boxes("90", "0", "N", "a", "b", "E"), "Latitude must be less 90 degrees", 0,
         0, Boxes("90", "0", "N", "a", "b", "E")},
        {"180 degrees before the 60 minutes", Boxes("x", "y", "S", "180", "60", "E"),
         "Longitude must be less 180 degrees", 0, 0, Boxes("0", "y", "S", "180", "60", "E")},
        {"latitude minutes", Boxes("10", "60", "N", "179", "60", "E"),
         "Latitude must be less 60 minutes", 0, 0, Boxes("10", "60", "N", "179", "60", "E")},
        {"longitude minutes", Boxes("10", "0", "N", "179", "60", "E"),
         "Longitude must be less 60 minutes", 0, 0, Boxes("10", "0", "N", "179", "60", "E")},
        // The hemisphere letter gives the sign: a negative box is refused, in the box order.
        {"negative latitude degrees", Boxes("-52", "30", "N", "-4", "15", "W"),
         "Latitude must not be negative, use N or S", 0, 0,
         Boxes("-52", "30", "N", "-4", "15", "W")},
        {"negative longitude degrees before the minutes", Boxes("5", "-30", "N", "-10", "-30", "W"),
         "Longitude must not be negative, use W or E", 0, 0,
         Boxes("5", "-30", "N", "-10", "-30", "W")},
        {"negative latitude minutes", Boxes("5", "-30", "N", "10", "-30", "W"),
         "Latitude must not be negative, use N or S", 0, 0,
         Boxes("5", "-30", "N", "10", "-30", "W")},
        {"negative longitude minutes", Boxes("5", "30", "N", "10", "-0.5", "W"),
         "Longitude must not be negative, use W or E", 0, 0,
         Boxes("5", "30", "N", "10", "-0.5", "W")},
        {"minus zero is zero", Boxes("-0", "30", "N", "-0.0", "15", "W"), "", 0.5f, -0.25f,
         Boxes("-0", "30", "N", "-0.0", "15", "W")},
        // One decimal comma reads as a point; anything else with a comma is no number.
        {"decimal comma", Boxes("52", "27,72", "N", "4,5", "0", "E"), "", 52.462f, 4.5f,
         Boxes("52", "27,72", "N", "4,5", "0", "E")},
        {"two commas are no number", Boxes("52", "27,7,2", "N", "4", "1,5.0", "E"), "", 52.0f, 4.0f,
         Boxes("52", "0", "N", "4", "0", "E")},
        {"decimal degrees", Boxes("52.5", "0", "S", "4.25", "", "E"), "", -52.5f, 4.25f,
         Boxes("52.5", "0", "S", "4.25", "0", "E")},
        {"blanks around a number", Boxes(" 52 ", "30 ", "N", "4", "15", "E"), "", 52.5f, 4.25f,
         Boxes(" 52 ", "30 ", "N", "4", "15", "E")},
        // No latitude of -100 or minus infinity gets through.
        {"large negative degrees", Boxes("-100", "0", "N", "0", "0", "E"),
         "Latitude must not be negative, use N or S", 0, 0, Boxes("-100", "0", "N", "0", "0", "E")},
        {"overflowing exponent", Boxes("0", "0", "N", "1e999", "0", "E"),
         "Longitude must be less 180 degrees", 0, 0, Boxes("0", "0", "N", "1e999", "0", "E")},
        {"overflowing negative exponent", Boxes("0", "0", "N", "-1e999", "0", "E"),
         "Longitude must not be negative, use W or E", 0, 0,
         Boxes("0", "0", "N", "-1e999", "0", "E")},
        // Each box passes, but together they reach the pole or pass the date line.
        {"decimal degrees past the pole", Boxes("89.5", "59", "N", "0", "0", "E"),
         "Latitude must be less 90 degrees", 0, 0, Boxes("89.5", "59", "N", "0", "0", "E")},
        {"minutes up to the date line", Boxes("0", "0", "N", "179", "59.9999999", "W"),
         "Longitude must be less 180 degrees", 0, 0,
         Boxes("0", "0", "N", "179", "59.9999999", "W")},
    };
    // Taken by value because ReadPosition changes the boxes it is given, while the table is const.
    for (auto c : cases) {
        nav::ReadPositionResult result = nav::ReadPosition(c.boxes);
        EXPECT_EQ(result.ok, *c.message == '\0') << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        // Rows that fail carry 0, 0 as filler, so the position is compared on success alone.
        if (result.ok) {
            EXPECT_FLOAT_EQ(result.position.lat, c.lat) << c.name;
            EXPECT_FLOAT_EQ(result.position.lon, c.lon) << c.name;
        }
        // Compared after failures as well, since this is what shows how far the reading got.
        EXPECT_EQ(c.boxes.latd, c.after.latd) << c.name;
        EXPECT_EQ(c.boxes.latm, c.after.latm) << c.name;
        EXPECT_EQ(c.boxes.latns, c.after.latns) << c.name;
        EXPECT_EQ(c.boxes.lond, c.after.lond) << c.name;
        EXPECT_EQ(c.boxes.lonm, c.after.lonm) << c.name;
        EXPECT_EQ(c.boxes.lonwe, c.after.lonwe) << c.name;
    }
}

// The second argument is placed after "Latitude" or "Longitude" in the message; without it the
// word stands alone, as in the table above.
TEST(ReadPosition, NamesThePositionInTwoPositionWindows) {
    auto boxes = Boxes("0", "0", "X", "0", "0", "E");
    EXPECT_EQ(nav::ReadPosition(boxes, "2").message, "Latitude 2 must be N or S");
    boxes = Boxes("0", "0", "N", "0", "75", "E");
    EXPECT_EQ(nav::ReadPosition(boxes, "1").message, "Longitude 1 must be less 60 minutes");
    boxes = Boxes("95", "0", "N", "0", "0", "E");
    EXPECT_EQ(nav::ReadPosition(boxes, "1").message, "Latitude 1 must be less 90 degrees");
    boxes = Boxes("0", "0", "N", "-1", "0", "E");
    EXPECT_EQ(nav::ReadPosition(boxes, "2").message,
              "Longitude 2 must not be negative, use W or E");
}

TEST(ShowPosition, FillsTheBoxes) {
    struct Case {
        nav::Position position;
        nav::PositionBoxes boxes;
        const char* text;
    };
    // The sign moves into the letter, and 0 counts as N and E. -33.856 gives 0.856 * 60 = 51.36
    // minutes S. 52.999999 has about 59.9999 minutes, which would print as 60.00 and so becomes 53
    // degrees 0.00. 9.9999 has 59.994 minutes, which rounds to 59.99 and carries nothing.
    const std::vector<Case> cases{
        {{52.5f, -4.25f},
         Boxes("52", "30.00", "N", "4", "15.00", "W"),
         "52\u00B0 30.00' N / 4\u00B0 15.00' W"},
        {{-33.856f, 151.215f},
         Boxes("33", "51.36", "S", "151", "12.90", "E"),
         "33\u00B0 51.36' S / 151\u00B0 12.90' E"},
        {{0, 0}, Boxes("0", "0.00", "N", "0", "0.00", "E"), "0\u00B0 0.00' N / 0\u00B0 0.00' E"},
        // Minutes that round to 60 carry into the degrees.
        {{52.999999f, -179.99999f},
         Boxes("53", "0.00", "N", "180", "0.00", "W"),
         "53\u00B0 0.00' N / 180\u00B0 0.00' W"},
        {{-0.0999999f, 9.9999f},
         Boxes("0", "6.00", "S", "9", "59.99", "E"),
         "0\u00B0 6.00' S / 9\u00B0 59.99' E"},
    };
    for (const auto& c : cases) {
        nav::PositionBoxes boxes;
        nav::ShowPosition(boxes, c.position);
        EXPECT_EQ(boxes.latd, c.boxes.latd) << c.text;
        EXPECT_EQ(boxes.latm, c.boxes.latm) << c.text;
        EXPECT_EQ(boxes.latns, c.boxes.latns) << c.text;
        EXPECT_EQ(boxes.lond, c.boxes.lond) << c.text;
        EXPECT_EQ(boxes.lonm, c.boxes.lonm) << c.text;
        EXPECT_EQ(boxes.lonwe, c.boxes.lonwe) << c.text;
        // The one-line text must show the same digits as the boxes, including the carry.
        EXPECT_EQ(nav::FormatPosition(c.position), c.text);
    }
}

TEST(ShowPosition, ReadsBackToTheHundredthOfAMinute) {
    // The uneven steps reach many different fractions of a minute. Both loops start 0.01 degrees
    // inside the limits, at 59.40 minutes, so the first values don't round up to the pole or the
    // date line, which ReadPosition refuses.
    for (float lat = -89.99f; lat < 90; lat += 0.7391f) {
        for (float lon = -179.99f; lon < 180; lon += 1.3717f) {
            nav::PositionBoxes boxes;
            nav::ShowPosition(boxes, {lat, lon});
            nav::ReadPositionResult result = nav::ReadPosition(boxes);
            ASSERT_TRUE(result.ok) << lat << " " << lon << ": " << result.message;
            // Two decimals of a minute are off by at most 0.005, divided by 60 for degrees. The
            // small addition covers single precision; it is larger for longitude because float
            // steps double above 128.
            EXPECT_NEAR(result.position.lat, lat, 0.005 / 60 + 1e-5) << lat;
            EXPECT_NEAR(result.position.lon, lon, 0.005 / 60 + 2e-5) << lon;
        }
    }
}

TEST(ShowPosition, SurvivesValuesFromDamagedFiles) {
    // Infinity and NaN have no whole degrees, and 3e38 fits no built-in integer type, so
    // converting it to one would be undefined behaviour. The exact text is left open; what matters
    // is that some text comes back.
    for (float value : {INFINITY, -INFINITY, NAN, 3e38f, -3e38f}) {
        nav::PositionBoxes boxes;
        nav::ShowPosition(boxes, {value, value});
        EXPECT_FALSE(boxes.latd.empty());
        EXPECT_FALSE(nav::FormatPosition({value, value}).empty());
    }
}

TEST(SplitDegrees, CarriesAtEachPrecision) {
    struct Case {
        double angle;
        int decimals;
        double degrees, minutes;
    };
    // The sign is dropped, so both 48.1173 and -48.1173 give 48 and 0.1173 * 60 = 7.038. Rounding
    // comes before the carry and depends on the decimals: 11.999 has 59.94 minutes, at 0 decimals
    // 60, hence 12 and 0, whereas 11.99 has 59.4 and stays at 11 and 59.
    const std::vector<Case> cases{
        {48.1173, 3, 48, 7.038}, {-48.1173, 3, 48, 7.038},  {52.999999, 2, 53, 0},
        {52.9999, 2, 52, 59.99}, {52.99999, 3, 52, 59.999}, {52.9999999, 3, 53, 0},
        {11.999, 0, 12, 0},      {11.99, 0, 11, 59},        {0.5, 1, 0, 30},
    };
    for (const auto& c : cases) {
        nav::DegreesMinutes parts = nav::SplitDegrees(c.angle, c.decimals);
        // Degrees are whole numbers and compare exactly; minutes such as 7.038 have no exact
        // binary form and need the tolerance.
        EXPECT_EQ(parts.degrees, c.degrees) << c.angle << " " << c.decimals;
        EXPECT_NEAR(parts.minutes, c.minutes, 1e-9) << c.angle << " " << c.decimals;
    }
}

}  // namespace
