/*
 * Checks the way from stored serial settings to typed line settings. SettingsText joins speed,
 * parity, data bits and stop bits with commas, and ParseLineSettings turns such a text into
 * values. Port number and handshaking code are converted on their own, by the same rule: input
 * outside the accepted set gives nullopt, not a default.
 */
#include "nmea/serial_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nmea {
namespace {

TEST(SettingsTextTest, DefaultsGiveClassicText) {
    EXPECT_EQ(SettingsText(settings::AppSettings{}), "4800,N,8,1");
}

TEST(SettingsTextTest, PartsAreTrimmed) {
    settings::AppSettings s;
    s.Baudrate = " 9600 ";
    s.Parity = "Y ";
    s.Bits = " 7";
    s.StopBits = "2  ";
    EXPECT_EQ(SettingsText(s), "9600,Y,7,2");
}

TEST(SettingsTextTest, EmptyPartKeepsItsPlace) {
    settings::AppSettings s;
    s.Baudrate = "";
    EXPECT_EQ(SettingsText(s), ",N,8,1");
    // Without its comma the other parts would move up one place and could be read as settings.
    s.Parity = "4800";
    s.Bits = "N";
    s.StopBits = "8,1";
    // Dropping the empty speed would leave 4800,N,8,1, which parses. With its comma kept the text
    // has five fields and is refused.
    EXPECT_EQ(SettingsText(s), ",4800,N,8,1");
    EXPECT_EQ(ParseLineSettings(SettingsText(s)), std::nullopt);
}

// A text is accepted or refused as a whole; expected has no form for a partly read one.
struct LineCase {
    std::string text;
    std::optional<LineSettings> expected;
};

// Parity letters are taken in lower case too, as n, o and s show. Y means even just as E does, so
// 110,Y,7,2 gives Parity::Even.
const std::vector<LineCase> lineCases{
    {"4800,N,8,1", LineSettings{4800, Parity::None, 8, StopBits::One}},
    {"9600,n,8,1", LineSettings{9600, Parity::None, 8, StopBits::One}},
    {"110,Y,7,2", LineSettings{110, Parity::Even, 7, StopBits::Two}},
    {"4800,E,7,1", LineSettings{4800, Parity::Even, 7, StopBits::One}},
    {"4800,o,7,1.5", LineSettings{4800, Parity::Odd, 7, StopBits::OneAndHalf}},
    {"4800,M,5,1", LineSettings{4800, Parity::Mark, 5, StopBits::One}},
    {"115200,s,8,1", LineSettings{115200, Parity::Space, 8, StopBits::One}},
    {"4801,N,8,1", std::nullopt},  // not a speed the port offers
    {"48OO,N,8,1", std::nullopt},  // letters in the speed
    {"-4800,N,8,1", std::nullopt},
    {",N,8,1", std::nullopt},      // empty speed
    {"4800,X,8,1", std::nullopt},  // unknown parity letter
    {"4800,NO,8,1", std::nullopt},
    {"4800,,8,1", std::nullopt},
    {"4800,N,9,1", std::nullopt},  // data bits out of range
    {"4800,N,4,1", std::nullopt},
    {"4800,N,8,3", std::nullopt},  // stop bits
    {"4800,N,8,0", std::nullopt},
    {"4800,N,8", std::nullopt},  // field count
    {"4800,N,8,1,1", std::nullopt},
    {"", std::nullopt},
};

TEST(ParseLineSettingsTest, Table) {
    for (const LineCase& c : lineCases) {
        EXPECT_EQ(ParseLineSettings(c.text), c.expected) << c.text;
    }
}

// 0 and 5 lie just outside the range. Blanks around the digit are cut, but what remains must be
// the number alone, so COM1 and 2x are refused.
TEST(PortNumberTest, OneToFourOnly) {
    EXPECT_EQ(PortNumber("1"), 1);
    EXPECT_EQ(PortNumber(" 4 "), 4);
    EXPECT_EQ(PortNumber("0"), std::nullopt);
    EXPECT_EQ(PortNumber("5"), std::nullopt);
    EXPECT_EQ(PortNumber(""), std::nullopt);
    EXPECT_EQ(PortNumber("COM1"), std::nullopt);
    EXPECT_EQ(PortNumber("2x"), std::nullopt);
}

TEST(HandshakingTest, Codes) {
    EXPECT_EQ(HandshakingFromCode(0), Handshaking::None);
    EXPECT_EQ(HandshakingFromCode(1), Handshaking::XonXoff);
    EXPECT_EQ(HandshakingFromCode(2), Handshaking::RtsCts);
    EXPECT_EQ(HandshakingFromCode(3), std::nullopt);
    EXPECT_EQ(HandshakingFromCode(-1), std::nullopt);
}

}  // namespace
}  // namespace nmea
