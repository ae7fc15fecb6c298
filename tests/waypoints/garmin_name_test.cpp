/*
 * Runs names typed in UTF-8 through MakeWaypoint and CleanNameInPlace, then checks both results of
 * that one call: the returned name, padded to the full field, and the record's own name, changed
 * to capitals but keeping its punctuation and accents. A second test puts all 256 byte values
 * through UpperCp1252, so the capitals are checked apart from the cleaning.
 */
#include "waypoints/garmin_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "waypoints/cp1252.h"

namespace {

using waypoints::MakeWaypoint;
using waypoints::WaypointRecord;

// The cleaned name comes back at full field width, so the short text in the table has to be filled
// with spaces before comparing.
std::string Padded(std::string text) {
    text.resize(waypoints::kNameLength, ' ');
    return text;
}

struct NameCase {
    std::string name;     // UTF-8 as typed
    std::string upper;    // the name left in the store, UTF-8, trimmed
    std::string cleaned;  // the cleaned name, trimmed
};

class GarminNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(GarminNameTest, UpperCasesTheStoredNameAndKeepsOnlyTheReceiversCharacters) {
    const NameCase& c = GetParam();
    WaypointRecord record = MakeWaypoint(c.name, {1.0f, 2.0f});
    std::string cleaned = waypoints::CleanNameInPlace(record);
    EXPECT_EQ(cleaned, Padded(c.cleaned));
    EXPECT_EQ(record.TrimmedName(), c.upper);
    EXPECT_EQ(record.Lat, 1.0f);
}

// Dropped characters leave no gap, but the spaces around them stay: "straße ÷ µ" loses ß, ÷ and µ
// and ends as "STRAE" with two spaces.
const std::vector<NameCase> kNames{
    {"Buoy #3, west", "BUOY #3, WEST", "BUOY 3 WEST"},
    {"mark-1_ok", "MARK-1_OK", "MARK-1_OK"},
    {"", "", ""},
    // Windows-1252 capitals for the accented letters; none of them is kept.
    {"café crème", "CAFÉ CRÈME", "CAF CRME"},
    {"šœžÿ àþ", "ŠŒŽŸ ÀÞ", " "},
    // ß, ÷ and µ have no capital of their own in Windows-1252.
    {"straße ÷ µ", "STRAßE ÷ µ", "STRAE  "},
    {"Anchorage at 52°N, zone 7", "ANCHORAGE AT 52°N, ZONE 7", "ANCHORAGE AT 52N ZONE 7"},
};

INSTANTIATE_TEST_SUITE_P(Names, GarminNameTest, testing::ValuesIn(kNames));

TEST(GarminName, EveryByteUpperCasesToItsWindows1252Capital) {
    for (int b = 0; b < 256; ++b) {
        char byte = static_cast<char>(b);
        std::string lower = waypoints::Cp1252ToUtf8(std::string(1, byte));
        std::string upper = waypoints::Cp1252ToUtf8(std::string(1, waypoints::UpperCp1252(byte)));
        // The test uses the int b because a char above 127 may be negative. 0xF7 is the division
        // sign, which sits among the small letters; 0x9A, 0x9C and 0x9E are š, œ and ž, which lie
        // outside that block.
        bool isSmall = (b >= 'a' && b <= 'z') || (b >= 0xE0 && b != 0xF7) || b == 0x9A ||
                       b == 0x9C || b == 0x9E;
        if (isSmall) {
            EXPECT_NE(upper, lower) << b;
            EXPECT_EQ(waypoints::UpperCp1252(waypoints::UpperCp1252(byte)),
                      waypoints::UpperCp1252(byte));
        } else {
            EXPECT_EQ(upper, lower) << b;
        }
    }
}

}  // namespace
