/*
 * Checks the conversion between UTF-8 and the single-byte code page 1252, both with a question
 * mark for what does not fit and in the exact form that refuses instead.
 */
#include "waypoints/cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, RoundTripsEveryByte) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(waypoints::Utf8ToCp1252(waypoints::Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, MapsTheSpecialRange) {
    EXPECT_EQ(waypoints::Cp1252ToUtf8("\x80\xB0\xE9"), "\u20AC\u00B0\u00E9");
    EXPECT_EQ(waypoints::Utf8ToCp1252("Kr\u00F8ller \u2013 \u4E2D"), "Kr\xF8ller \x96 ?");
    EXPECT_EQ(waypoints::Utf8ToCp1252("\xC3"), "?");
}

TEST(Cp1252, ExactConversionRefusesWhatWouldBecomeAQuestionMark) {
    // A question mark already in the text is no failure.
    EXPECT_EQ(waypoints::ExactCp1252("Kr\u00F8ller \u2013 ?"), "Kr\xF8ller \x96 ?");
    EXPECT_FALSE(waypoints::ExactCp1252("\u4E2D"));
    EXPECT_FALSE(waypoints::ExactCp1252("\xC3"));
    EXPECT_EQ(waypoints::ExactCp1252(""), "");
}

}  // namespace
