/*
 * Checks how single lines of the waypoint, route and track files are composed and read. Columns
 * are counted from 1 and fixed, except that a route number moves the rest to the right. Composing
 * returns no line for a route number out of range and no text for a position off the globe, while
 * reading takes zero for a column without a number. Names go in padded with spaces, and the time
 * is an argument, so the expected bytes stay the same on each run.
 */
#include "waypoints/garmin_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using waypoints::ColumnValue;
using waypoints::GarminPositionText;

const nmea::LocalDateTime kNow{2026, 12, 21, 2, 3, 4};

std::string Padded(std::string text) {
    // resize also cuts a longer text, so the result has exactly kNameLength characters.
    text.resize(waypoints::kNameLength, ' ');
    return text;
}

struct PositionCase {
    float lat;
    float lon;
    // Empty when the position must be refused.
    std::optional<std::string> text;
};

class GarminPositionTest : public testing::TestWithParam<PositionCase> {};

TEST_P(GarminPositionTest, WritesDegreesMinutesAndHemisphereInFixedColumns) {
    const PositionCase& c = GetParam();
    EXPECT_EQ(GarminPositionText({c.lat, c.lon}), c.text);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The fraction of a degree times 60 gives the minutes: 0.46875 * 60 = 28.125. The sign goes into
// the letter alone, and zero counts as north and east. The limits 90 and 180 themselves are valid.
const std::vector<PositionCase> kPositions{
    {-5.5f, 4.25f,
     "005\xB0"
     "30.000'S 004\xB0"
     "15.000'E"},
    {0.0f, 0.0f,
     "000\xB0"
     "00.000'N 000\xB0"
     "00.000'E"},
    {52.46875f, -179.5f,
     "052\xB0"
     "28.125'N 179\xB0"
     "30.000'W"},
    // Minutes that round to 60.000 carry into the degrees.
    {52.999996f, -0.99999994f,
     "053\xB0"
     "00.000'N 001\xB0"
     "00.000'W"},
    {-90.0f, 180.0f,
     "090\xB0"
     "00.000'S 180\xB0"
     "00.000'E"},
    {89.99999f, -180.0f,
     "090\xB0"
     "00.000'N 180\xB0"
     "00.000'W"},
    // A position that would shift every later column is refused.
    {90.001f, 0.0f, std::nullopt},
    {0.0f, -180.01f, std::nullopt},
    {kNaN, 4.0f, std::nullopt},
    {52.0f, kInf, std::nullopt},
    {-kInf, 0.0f, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Positions, GarminPositionTest, testing::ValuesIn(kPositions));

TEST(GarminLines, WaypointLineIsByteExact) {
    auto line = waypoints::WaypointLine(Padded("BUOY 3 WEST"), {-5.5f, 4.25f}, kNow);
    ASSERT_TRUE(line);
    // The identifier is the first six characters of the name; the comment is the name again in 20
    // columns, filled up with spaces. With the line break that makes 48 + 20 + 2 = 70 bytes.
    EXPECT_EQ(*line,
              "BUOY 3 005\xB0"
              "30.000'S 004\xB0"
              "15.000'E 26-12-21 02:04 BUOY 3 WEST         \r\n");
    ASSERT_EQ(line->size(), 70u);
    // Columns from 1: degree signs 11 and 24, decimal points 14 and 27, hemispheres 19 and 32.
    EXPECT_EQ((*line)[10], '\xB0');
    EXPECT_EQ((*line)[23], '\xB0');
    EXPECT_EQ((*line)[13], '.');
    EXPECT_EQ((*line)[26], '.');
    EXPECT_EQ((*line)[18], 'S');
    EXPECT_EQ((*line)[31], 'E');
}

TEST(GarminLines, DateIsYearMonthDayAndTimeIsHourAndSeconds) {
    nmea::LocalDateTime now{1999, 3, 7, 23, 58, 9};
    auto line = waypoints::WaypointLine(Padded("A"), {1.0f, 1.0f}, now);
    ASSERT_TRUE(line);
    // Minute 58 does not appear: 23 is the hour and 09 the seconds.
    EXPECT_EQ(line->substr(33, 14), "99-03-07 23:09");
}

TEST(GarminLines, IdentifierAndCommentAreCutFromTheCleanedName) {
    auto line = waypoints::WaypointLine(Padded("ABCDEFGHIJKLMNOPQRSTUVWXY"), {1.0f, 1.0f}, kNow);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->substr(0, 7), "ABCDEF ");
    EXPECT_EQ(line->substr(48), "ABCDEFGHIJKLMNOPQRST\r\n");
}

TEST(GarminLines, RouteLineMovesTheColumnsByTheNumbersWidth) {
    // The shift is the number's digits plus one space: 2 for 0 to 9, 3 for 10 to 99.
    for (auto [id, shift] : {std::pair{0, 2}, {7, 2}, {12, 3}, {99, 3}}) {
        auto line = waypoints::RouteLine(id, Padded("X"), {-5.5f, 4.25f}, kNow);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->substr(0, static_cast<std::size_t>(shift)), std::to_string(id) + " ");
        EXPECT_EQ((*line)[13 + shift], '.') << id;
        EXPECT_EQ((*line)[26 + shift], '.') << id;
        EXPECT_EQ(line->size(), 70u + static_cast<std::size_t>(shift));
    }
    EXPECT_FALSE(waypoints::RouteLine(100, Padded("X"), {1.0f, 1.0f}, kNow));
}

TEST(GarminLines, ColumnValueIsTheLeadingNumberOrZero) {
    struct Case {
        std::string line;
        int first;
        int last;
        double value;
    };
    // Both column numbers are inclusive: columns 2 to 3 of 123456 give 23. Leading spaces are
    // skipped and reading stops at the first character that is no part of the number. Columns past
    // the end of the line, and a number too large for a double such as 1e999, give 0.
    const std::vector<Case> cases{
        {"abc  12.5x", 4, 10, 12.5}, {"052", 1, 3, 52.0},    {"05", 1, 3, 5.0},
        {"abc", 1, 3, 0.0},          {"abc", 5, 8, 0.0},     {"  -4.25", 1, 7, -4.25},
        {"1e999", 1, 5, 0.0},        {"123456", 2, 3, 23.0}, {"", 1, 1, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColumnValue(c.line, c.first, c.last), c.value) << c.line;
    }
}

TEST(GarminLines, SwpLineReadsBackWhatWasWritten) {
    auto line = waypoints::WaypointLine(Padded("IJMUIDEN HAVEN"), {52.46875f, -4.5625f}, kNow);
    ASSERT_TRUE(line);
    waypoints::WaypointRecord record = waypoints::SwpWaypoint(*line);
    // Reading takes the six-character identifier, not the longer comment, so the name comes back
    // cut.
    EXPECT_EQ(record.TrimmedName(), "IJMUID");
    EXPECT_FLOAT_EQ(record.Lat, 52.46875f);
    EXPECT_FLOAT_EQ(record.Lon, -4.5625f);
}

TEST(GarminLines, BlankOrShortSwpLineGivesZeros) {
    waypoints::WaypointRecord blank = waypoints::SwpWaypoint("");
    EXPECT_EQ(blank.TrimmedName(), "");
    EXPECT_EQ(blank.Pos(), (nav::Position{0.0f, 0.0f}));
    // The line ends within the latitude: what is there still counts, 52 + 30 / 60 = 52.5, and
    // without a hemisphere letter it is north.
    waypoints::WaypointRecord cut = waypoints::SwpWaypoint(
        "WP1    052\xB0"
        "30");
    EXPECT_EQ(cut.TrimmedName(), "WP1");
    EXPECT_FLOAT_EQ(cut.Lat, 52.5f);
    EXPECT_EQ(cut.Lon, 0.0f);
}

TEST(GarminLines, RouteLinesMustStartWithARouteNumber) {
    struct Case {
        std::string line;
        std::optional<int> id;
    };
    // A digit must come first, followed by a space or a second digit. A lone 3 has neither after
    // it and is refused, while 123 gives route 12, as two digits are taken at most.
    const std::vector<Case> cases{
        {"3 BUOY 3 005\xB0"
         "30.000'S 004\xB0"
         "15.000'E 26-12-21 02:04 BUOY 3",
         3},
        {"12 BUOY 3 005\xB0"
         "30.000'S 004\xB0"
         "15.000'E 26-12-21 02:04 BUOY 3",
         12},
        {"3 ", 3},
        {"", std::nullopt},
        {"3", std::nullopt},
        {" 3 BUOY", std::nullopt},
        {"Route 3", std::nullopt},
        {"3x BUOY", std::nullopt},
        {"123 BUOY", 12},
    };
    for (const Case& c : cases) {
        auto entry = waypoints::RwpRouteEntry(c.line);
        // Stops the test on a mismatch, so that *c.id below is not read from an empty optional.
        ASSERT_EQ(entry.has_value(), c.id.has_value()) << c.line;
        if (entry) {
            EXPECT_EQ(entry->RouteId, *c.id);
        }
    }
    // A two-digit number moves the columns one further than a single digit, so name and position
    // must be read from there.
    auto twelve = waypoints::RwpRouteEntry(
        "12 BUOY 3 005\xB0"
        "30.000'S 004\xB0"
        "15.000'E 26-12-21 02:04 BUOY 3");
    ASSERT_TRUE(twelve);
    EXPECT_EQ(twelve->Entry.TrimmedName(), "BUOY 3");
    EXPECT_FLOAT_EQ(twelve->Entry.Lat, -5.5f);
    EXPECT_FLOAT_EQ(twelve->Entry.Lon, 4.25f);
}

TEST(GarminLines, TrackLineColumns) {
    nav::Position south = waypoints::TwpPosition("052 22.500 S 004 54.000 W rest ignored");
    EXPECT_FLOAT_EQ(south.lat, -52.375f);
    EXPECT_FLOAT_EQ(south.lon, -4.9f);
    // A letter other than S leaves the latitude north, so the x here changes nothing. 54 / 60 =
    // 0.9 makes the longitude 4.9.
    nav::Position north = waypoints::TwpPosition("052 22.500 x 004 54.000 E");
    EXPECT_FLOAT_EQ(north.lat, 52.375f);
    EXPECT_FLOAT_EQ(north.lon, 4.9f);
    EXPECT_EQ(waypoints::TwpPosition("Header line"), (nav::Position{0.0f, 0.0f}));
    // Minutes that read as a number too large for a single.
    EXPECT_EQ(waypoints::TwpPosition("001 3E60   N 002 1E99   E"), (nav::Position{0.0f, 0.0f}));
}

TEST(GarminLines, RouteIdIsCheckedThenRoundedHalfToEven) {
    struct Case {
        std::string text;
        std::optional<int> id;
    };
    // The range is checked before rounding: 99.4 and -0.4 would round to 99 and 0 but are refused.
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Text without a number
    // counts as 0, but 1e999 is out of range.
    const std::vector<Case> cases{
        {"0", 0},
        {"99", 99},
        {"2.5", 2},
        {"3.5", 4},
        {"98.5", 98},
        {"12", 12},
        {"abc", 0},
        {"", 0},
        {"99.6", std::nullopt},
        {"100", std::nullopt},
        {"0.5", 0},
        {"99.4", std::nullopt},
        {"-1", std::nullopt},
        {"-0.4", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const Case& c : cases) {
        waypoints::RouteIdResult result = waypoints::ReadRouteId(c.text);
        EXPECT_EQ(result.RouteId, c.id) << c.text;
        EXPECT_EQ(result.Message, c.id ? "" : "Routenr must be from 0 - 99") << c.text;
    }
}

}  // namespace
