/*
 * Pins down how a sentence is cut into fields and how a field becomes a number. FieldValue is held
 * to nav::ValueOf bit for bit, so a change in one must be matched in the other. SentenceFields
 * finds the commas first; the caller then names the last field it wants with SetLastField, and
 * Last gives it only if a star follows.
 */
#include "nmea/fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "nav/number_text.h"

namespace {

// Same double, bit for bit (so -0 and 0 differ).
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(FieldValue, GivesTheSameDoubleAsValueOf) {
    // The long numbers sit where rounding is hard: 9007199254740993 is 2^53 + 1, which no double
    // can hold, and 2.2250738585072014e-308 is the smallest normal double.
    const std::vector<std::string> cases{
        "",
        "0",
        "-0",
        "+0",
        "-",
        "+",
        ".",
        "-.",
        "022.4",
        "084.4",
        "4807.038",
        "01131.000",
        "07.038",
        "31.000",
        "0.1",
        "0.3",
        "60.01",
        "123519.00",
        "5.",
        ".5",
        "-.5",
        "+.5",
        "12.5abc",
        "1.2.3",
        "abc",
        "N",
        " 12",
        "\t-3",
        "1e3",
        "1E3",
        "1e",
        "1e+",
        "1.00e9",
        "1e999",
        "1e-999",
        "-1e999",
        "123456789012345",
        "1234567890123456",
        "0.123456789012345",
        "9007199254740993",
        "99999999999999999999999",
        "0000000000000000000001.5",
        "2.2250738585072014e-308",
        "179.99999999999999",
    };
    for (const auto& text : cases) {
        EXPECT_TRUE(SameBits(nmea::FieldValue(text), nav::ValueOf(text)))
            << '"' << text << "\": " << nmea::FieldValue(text) << " vs " << nav::ValueOf(text);
    }
}

TEST(FieldValue, AgreesWithValueOfOnRandomTexts) {
    std::mt19937 random(20260);
    // Digits fill 40 of the 50 places, so most characters are digits and many texts look like
    // numbers, with the odd sign, exponent or stray character to end them early.
    const std::string alphabet = "0123456789012345678901234567890123456789..-+eE ,*N";
    std::uniform_int_distribution<std::size_t> length(0, 24);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int i = 0; i < 200000; ++i) {
        std::string text(length(random), ' ');
        for (char& c : text) {
            c = alphabet[pick(random)];
        }
        ASSERT_TRUE(SameBits(nmea::FieldValue(text), nav::ValueOf(text))) << '"' << text << '"';
    }
}

TEST(ToSingle, SaturatesBeyondTheFloatRange) {
    EXPECT_EQ(nmea::ToSingle(22.4), 22.4f);
    EXPECT_TRUE(std::isinf(nmea::ToSingle(1e300)));
    // isinf does not tell the sign, so the negative case needs both checks.
    EXPECT_LT(nmea::ToSingle(-1e300), 0.0f);
    EXPECT_TRUE(std::isinf(nmea::ToSingle(-1e300)));
}

// Position 3 skips the two degree digits of a latitude. A start beyond the end, as in "48", gives
// an empty text and not an error, so short fields need no length check by the caller.
TEST(Chars, CountsFromOneAndStopsAtTheEnd) {
    EXPECT_EQ(nmea::Chars("4807.038", 1, 2), "48");
    EXPECT_EQ(nmea::Chars("4807.038", 3, 8), "07.038");
    EXPECT_EQ(nmea::Chars("4807.0", 3, 8), "07.0");
    EXPECT_EQ(nmea::Chars("48", 3, 8), "");
    EXPECT_EQ(nmea::Chars("", 1, 2), "");
    EXPECT_EQ(nmea::Chars("4", 3, 7), "");
}

TEST(CountCommas, CountsEveryComma) {
    EXPECT_EQ(nmea::CountCommas(""), 0);
    EXPECT_EQ(nmea::CountCommas("$GPVTG,,,,,,,,*hh"), 8);
    // The star does not end the count: the comma after it is included.
    EXPECT_EQ(nmea::CountCommas("a,b*c,"), 2);
}

TEST(SentenceFields, CutsAtCommasAndEndsTheLastFieldAtTheStar) {
    nmea::SentenceFields fields("$GPVTG,084.4,T,,M,022.4,N,041.5,K*4F");
    ASSERT_EQ(fields.Commas(), 8);
    fields.SetLastField(8);
    EXPECT_EQ(fields[0], "$GPVTG");
    EXPECT_EQ(fields[1], "084.4");
    EXPECT_EQ(fields[3], "");
    EXPECT_EQ(fields[7], "041.5");
    std::string_view last;
    ASSERT_TRUE(fields.Last(last));
    EXPECT_EQ(last, "K");
}

// The star must come after the final comma; the one in field 1 does not help. On failure the
// output argument keeps its old value, as the closing check shows.
TEST(SentenceFields, LastFieldNeedsAStarAfterTheFinalComma) {
    std::string_view last = "unchanged";
    nmea::SentenceFields noStar("$GPVTG,1,T,,M,2,N,3,K");
    noStar.SetLastField(8);
    EXPECT_FALSE(noStar.Last(last));
    nmea::SentenceFields starTooEarly("$GPVTG,1*,T,,M,2,N,3,K");
    starTooEarly.SetLastField(8);
    EXPECT_FALSE(starTooEarly.Last(last));
    nmea::SentenceFields noCommas("$GPVTG*00");
    EXPECT_FALSE(noCommas.Last(last));
    EXPECT_EQ(last, "unchanged");
}

// With nine commas and field 8 asked for, the field ends at the ninth comma, giving K and not K,A.
// The sentence must still have its star.
TEST(SentenceFields, AddedFieldsEndTheLastReadOneAtTheNextComma) {
    nmea::SentenceFields fields("$GPVTG,1,T,,M,2,N,3,K,A*00");
    fields.SetLastField(8);
    std::string_view last;
    ASSERT_TRUE(fields.Last(last));
    EXPECT_EQ(last, "K");
    nmea::SentenceFields noStar("$GPVTG,1,T,,M,2,N,3,K,A");
    noStar.SetLastField(8);
    EXPECT_FALSE(noStar.Last(last));
}

}  // namespace
