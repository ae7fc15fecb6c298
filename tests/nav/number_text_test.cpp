/*
 * Checks the conversions between text and numbers: which texts count as a number, what value a
 * text gives, and how values are printed. IsNumeric judges the whole text, while ValueOf takes
 * what it can from the front, so a caller that must refuse "12a" has to ask the former before
 * using the latter. The typed variants follow the same split but also accept a decimal comma.
 * Printed floats are compared with fixed texts and also read back through ValueOf.
 */
#include "nav/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(IsNumeric, AcceptsDecimalNumbersOnly) {
    struct Case {
        const char* text;
        bool numeric;
    };
    // Blanks around the number are allowed, and either side of the point may be empty, but not
    // both. An exponent letter needs digits after it, so "1e" is refused.
    const std::vector<Case> cases{
        {"0", true},    {" 12 ", true}, {"-4", true},   {"+.5", true}, {"5.", true},
        {"1e3", true},  {"", false},    {" ", false},   {".", false},  {"1.2.3", false},
        {"12a", false}, {"N", false},   {"1,5", false}, {"-", false},  {"1e", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nav::IsNumeric(c.text), c.numeric) << '"' << c.text << '"';
    }
}

TEST(IsFiniteNumber, RefusesOverflowingExponents) {
    EXPECT_TRUE(nav::IsFiniteNumber(" 2.5 "));
    // Underflow gives zero, which is finite, so only exponents that are too large are refused.
    EXPECT_TRUE(nav::IsFiniteNumber("1e-999"));
    EXPECT_FALSE(nav::IsFiniteNumber("1e999"));
    EXPECT_FALSE(nav::IsFiniteNumber("-1e999"));
    EXPECT_FALSE(nav::IsFiniteNumber("12a"));
    EXPECT_FALSE(nav::IsFiniteNumber(""));
}

TEST(ValueOf, TakesTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    // Reading stops at the first character that cannot continue the number: "1e" gives 1 because
    // an exponent without digits is dropped. A text with no leading number gives 0, so the result
    // alone does not tell "abc" from "0".
    const std::vector<Case> cases{
        {"022.4", 22.4}, {"12.5abc", 12.5},      {"abc", 0},   {"", 0},   {"  -4", -4},
        {"+.5", 0.5},    {"4807.038", 4807.038}, {"1e2", 100}, {"1e", 1}, {"0.000001", 1e-6},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(nav::ValueOf(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_TRUE(std::isinf(nav::ValueOf("1e999")));
    EXPECT_EQ(nav::ValueOf("1e-999"), 0.0);
}

TEST(ValueOf, OutOfRangeByTheWholeNumberNotTheExponentSign) {
    const std::string ones = "1" + std::string(400, '0');         // 1e400
    const std::string tiny = "0." + std::string(400, '0') + "1";  // 1e-401
    EXPECT_EQ(nav::ValueOf(ones), INFINITY);
    EXPECT_EQ(nav::ValueOf("-" + ones), -INFINITY);
    // 1e400 with e-1 is 1e399, still above the largest double (about 1.8e308), although the
    // exponent is negative.
    EXPECT_EQ(nav::ValueOf(ones + "e-1"), INFINITY);
    // 400 - 800 leaves 1e-400, which is below the smallest double.
    EXPECT_EQ(nav::ValueOf(ones + "e-800"), 0.0);
    EXPECT_EQ(nav::ValueOf(tiny), 0.0);
    EXPECT_EQ(nav::ValueOf(tiny + "e5"), 0.0);
    // The reverse case: 1e-401 times 1e800 is 1e399, so leading zeros do not make the result
    // small.
    EXPECT_EQ(nav::ValueOf(tiny + "e800"), INFINITY);
    // This exponent does not fit a 64-bit integer either, so it has to count as huge and must not
    // wrap round.
    EXPECT_EQ(nav::ValueOf("1e99999999999999999999"), INFINITY);
    EXPECT_EQ(nav::ValueOf("1e-99999999999999999999"), 0.0);
    EXPECT_FALSE(nav::IsFiniteNumber(ones));
}

TEST(TypedNumbers, ReadOneDecimalCommaAsAPoint) {
    struct Case {
        const char* typed;
        bool numeric;
        double value;
    };
    // A comma is read as a point only when it is the sole separator. "1,5,0" therefore stops at
    // its first comma and gives 1, while "1.5,0" gives 1.5. As with ValueOf, a text that is not
    // numeric can still give a value: "12,5abc" gives 12.5.
    const std::vector<Case> cases{
        {"27,72", true, 27.72},   {" 4,5 ", true, 4.5},   {",5", true, 0.5},
        {"-52,5", true, -52.5},   {"27.72", true, 27.72}, {"1,5,0", false, 1},
        {"1.5,0", false, 1.5},    {"1,000.5", false, 1},  {",", false, 0},
        {"12,5abc", false, 12.5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nav::IsTypedNumeric(c.typed), c.numeric) << '"' << c.typed << '"';
        EXPECT_DOUBLE_EQ(nav::TypedValueOf(c.typed), c.value) << '"' << c.typed << '"';
    }
    EXPECT_FALSE(nav::IsTypedFiniteNumber("1,5e999"));
    EXPECT_TRUE(nav::IsTypedFiniteNumber("1,5e3"));
    // Files and NMEA fields keep the plain definition.
    EXPECT_FALSE(nav::IsNumeric("27,72"));
    EXPECT_DOUBLE_EQ(nav::ValueOf("27,72"), 27.0);
}

TEST(FormatPattern, FollowsThePatterns) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    // Each 0 forces a digit and # does not, so 7 becomes "07" with "00". Halves round away from
    // zero (0.25 gives "0.3"), a negative value that rounds to zero loses its sign, and 359.96
    // becomes "360.0" because formatting knows nothing of courses.
    const std::vector<Case> cases{
        {22.4f, "#0.0 ", "22.4 "},
        {84.4f, "#0.0", "84.4"},
        {0.04, "#0.0", "0.0"},
        {-0.04, "#0.0", "0.0"},
        {-3.14159, "#0.00", "-3.14"},
        {0.25, "#0.0", "0.3"},
        {359.96, "##0.0", "360.0"},
        {0.0539957, "0.000", "0.054"},
        {7, "00", "07"},
        {7, "000", "007"},
        {3.5, "00.000", "03.500"},
        {123.456, "00", "123"},
        {29.999, "#0.00", "30.00"},
        {52, "#0", "52"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nav::FormatPattern(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
    }
}

TEST(FloatTexts, ShortestAndPlain) {
    EXPECT_EQ(nav::ShortestFloatText(1.15078f), "1.15078");
    EXPECT_EQ(nav::ShortestFloatText(48.1173f), "48.1173");
    EXPECT_EQ(nav::ShortestFloatText(5.0f), "5");
    EXPECT_EQ(nav::PlainFloatText(1.15078f), "1.15078");
    EXPECT_EQ(nav::PlainFloatText(1.852f), "1.852");
    EXPECT_EQ(nav::PlainFloatText(0.0f), "0");
    EXPECT_EQ(nav::PlainFloatText(-4.25f), "-4.25");
    // Eight digits go in and seven significant ones come out, the last one rounded.
    EXPECT_EQ(nav::PlainFloatText(52.373456f), "52.37346");
    EXPECT_EQ(nav::PlainFloatText(0.054f), "0.054");
    EXPECT_EQ(nav::PlainFloatText(1024.0f), "1024");
    // The text "0.0539957" is read as a double, so the result equals the decimal value and not the
    // float widened to double.
    EXPECT_EQ(nav::ValueOf(nav::PlainFloatText(0.0539957f)), 0.05399570);
}

TEST(FloatTexts, PlainTextOfTinyValues) {
    // Seven significant digits of a value below 1e-13 need more decimals than the integer
    // formatting holds; these once divided by zero.
    EXPECT_EQ(nav::PlainFloatText(1e-20f), "0.00000000000000000001");
    EXPECT_EQ(nav::PlainFloatText(-2.5e-30f), "-0.0000000000000000000000000000025");
    // The last two values are below the smallest normal float (about 1.2e-38), so the round trip
    // covers subnormal numbers too.
    for (float value : {1e-13f, 1e-14f, 1e-19f, 1e-20f, 3.3e-25f, 1e-38f, -1e-40f}) {
        EXPECT_EQ(static_cast<float>(nav::ValueOf(nav::PlainFloatText(value))), value) << value;
    }
    EXPECT_EQ(nav::FormatFixed(1.5e-20, 1, 21), "0.000000000000000000015");
}

}  // namespace
