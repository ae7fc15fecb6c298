/*
 * Checks the bit buffer behind an AIS message: armoured characters are appended six bits at a
 * time, less any fill bits, and then read back as unsigned, signed or text fields at arbitrary bit
 * positions. Later fragments go on at the very next bit.
 */
#include "ais/payload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The armour has two runs, "0" to "W" for 0 to 39 and "`" to "w" for 40 to 63. The characters just
// outside both runs are the likeliest to slip through a wrong bound.
TEST(SixBitValue, ArmourCharactersOnly) {
    struct Case {
        char c;
        int value;
    };
    const std::vector<Case> cases{{'0', 0},  {'9', 9},  {'W', 39}, {'`', 40}, {'w', 63},
                                  {'/', -1}, {'X', -1}, {'_', -1}, {'x', -1}, {',', -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ais::SixBitValue(c.c), c.value) << c.c;
    }
}

TEST(Payload, ReadsFieldsAcrossCharacters) {
    ais::Payload payload;
    // "1" = 000001, "P" = 100000, "0" = 000000, "w" = 111111: 24 bits.
    ASSERT_TRUE(payload.Append("1P0w", 0));
    EXPECT_EQ(payload.BitCount(), 24u);
    EXPECT_EQ(payload.Unsigned(0, 6), 1u);
    EXPECT_EQ(payload.Unsigned(5, 2), 3u);  // the 1 of "1" and of "P"
    EXPECT_EQ(payload.Unsigned(18, 6), 63u);
    EXPECT_EQ(payload.Signed(18, 6), -1);
    // 100000 has its top bit set, so as a signed six-bit field it is 32 - 64 = -32.
    EXPECT_EQ(payload.Signed(6, 6), -32);
    EXPECT_EQ(payload.Unsigned(20, 10), 0xF << 6);  // bits past the end read as 0
    EXPECT_EQ(payload.Unsigned(24, 6), 0u);
}

TEST(Payload, FillBitsAreLeftOutAndTheNextFragmentFollowsOn) {
    ais::Payload payload;
    ASSERT_TRUE(payload.Append("w", 2));  // 1111 and two fill bits
    EXPECT_EQ(payload.BitCount(), 4u);
    EXPECT_EQ(payload.Unsigned(0, 6), 0x3Cu);  // the fill bits read as 0
    ASSERT_TRUE(payload.Append("0", 0));
    EXPECT_EQ(payload.BitCount(), 10u);
    EXPECT_EQ(payload.Unsigned(0, 10), 0x3C0u);
}

TEST(Payload, RefusesWhatIsNoPayload) {
    ais::Payload payload;
    ASSERT_TRUE(payload.Append("11", 0));
    // The good "1" before the bad "x" must not stay behind either; the bit count at the end would
    // show it.
    EXPECT_FALSE(payload.Append("1x", 0));
    EXPECT_FALSE(payload.Append("1", 6));
    EXPECT_FALSE(payload.Append("", 1));
    // This length would fit an empty payload; the 12 bits already there push it over the limit.
    EXPECT_FALSE(payload.Append(std::string(ais::Payload::kMaxBits / 6, '1'), 0));
    EXPECT_EQ(payload.BitCount(), 12u);  // unchanged by the refused ones
}

TEST(Payload, TextLosesPaddingAndTrailingBlanks) {
    struct Case {
        const char* armoured;
        const char* text;
    };
    // Six-bit ASCII: 1 = "A", 2 = "B", 32 = " ", 0 = "@".
    const std::vector<Case> cases{
        {"12P0", "AB"},   // "A" "B" " " "@"
        {"1P2P", "A B"},  // an inner blank stays
        {"0121", ""},     // stops at the first "@"
        {"PPPP", ""},
    };
    for (const Case& c : cases) {
        ais::Payload payload;
        ASSERT_TRUE(payload.Append(c.armoured, 0));
        // 24 bits are four characters, the whole of each sample.
        EXPECT_EQ(payload.Text(0, 24), c.text) << c.armoured;
    }
}

}  // namespace
