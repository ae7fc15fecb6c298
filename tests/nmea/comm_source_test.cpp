/*
 * Checks how the receiver's source is chosen from text, either the stored settings or a URL, and
 * how it is turned back into names and descriptions. The tables pair each input with the expected
 * CommSource, or with nullopt where the input is refused.
 */
#include "nmea/comm_source.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using nmea::CommSource;
using nmea::CommSourceKind;

TEST(CommSourceOf, ChecksOnlyWhatCannotWork) {
    struct Case {
        const char* source;
        const char* host;
        const char* port;
        std::optional<CommSource> expected;
    };
    // An empty port takes the default of its kind, 10110 for TCP and UDP and 2947 for gpsd. A
    // given port must be a whole number from 1 to 65535, so "0", "65536" and "10a" are refused.
    // Serial ignores host and port, even a port of "x", and UDP drops the host.
    const std::vector<Case> cases{
        {"Serial", "", "", CommSource{}},
        {"", "whatever", "x", CommSource{}},
        {"TCP", "localhost", "", CommSource{CommSourceKind::Tcp, "localhost", 10110}},
        {"tcp", " 10.0.0.1 ", "2000", CommSource{CommSourceKind::Tcp, "10.0.0.1", 2000}},
        {"UDP", "", "", CommSource{CommSourceKind::Udp, "", 10110}},
        {"UDP", "ignored", "65535", CommSource{CommSourceKind::Udp, "", 65535}},
        {"gpsd", "localhost", "", CommSource{CommSourceKind::Gpsd, "localhost", 2947}},
        // An unreachable host is a matter of retrying, not of the settings.
        {"gpsd", "no.such.host.invalid", "1",
         CommSource{CommSourceKind::Gpsd, "no.such.host.invalid", 1}},
        {"TCP", "", "10110", std::nullopt},
        {"TCP", "  ", "10110", std::nullopt},
        {"gpsd", "", "", std::nullopt},
        {"TCP", "localhost", "0", std::nullopt},
        {"TCP", "localhost", "65536", std::nullopt},
        {"UDP", "", "-1", std::nullopt},
        {"UDP", "", "10a", std::nullopt},
        {"UDP", "", "1.5", std::nullopt},
        {"Bluetooth", "localhost", "1", std::nullopt},
    };
    for (const Case& c : cases) {
        settings::AppSettings s;
        s.CommSource = c.source;
        s.NetHost = c.host;
        s.NetPort = c.port;
        EXPECT_EQ(nmea::CommSourceOf(s), c.expected) << c.source << " " << c.host << " " << c.port;
    }
}

TEST(ParseSourceUrl, TakesTheThreeNetworkForms) {
    struct Case {
        const char* url;
        std::optional<CommSource> expected;
    };
    // Only gpsd may leave out the port here, unlike in the settings. TCP needs both host and port,
    // while UDP takes a port with or without the colon and refuses a host.
    const std::vector<Case> cases{
        {"tcp://127.0.0.1:10110", CommSource{CommSourceKind::Tcp, "127.0.0.1", 10110}},
        {"udp://:2000", CommSource{CommSourceKind::Udp, "", 2000}},
        {"udp://2000", CommSource{CommSourceKind::Udp, "", 2000}},
        {"gpsd://localhost", CommSource{CommSourceKind::Gpsd, "localhost", 2947}},
        {"gpsd://localhost:3000", CommSource{CommSourceKind::Gpsd, "localhost", 3000}},
        {"tcp://localhost", std::nullopt},
        {"tcp://:10110", std::nullopt},
        {"tcp://host:99999", std::nullopt},
        {"udp://somehost:2000", std::nullopt},
        {"serial://1", std::nullopt},
        {"track.tst", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nmea::ParseSourceUrl(c.url), c.expected) << c.url;
    }
}

TEST(CommSourceName, RoundTripsEveryKind) {
    // The kinds are listed by hand, so a new one is tested only once it is added here.
    for (CommSourceKind kind :
         {CommSourceKind::Serial, CommSourceKind::Tcp, CommSourceKind::Udp, CommSourceKind::Gpsd}) {
        EXPECT_EQ(nmea::CommSourceKindNamed(nmea::CommSourceName(kind)), kind);
    }
    EXPECT_EQ(nmea::DescribeSource({CommSourceKind::Tcp, "gw", 10110}), "TCP gw:10110");
    EXPECT_EQ(nmea::DescribeSource({CommSourceKind::Udp, "", 10110}), "UDP port 10110");
}

}  // namespace
