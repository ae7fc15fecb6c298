/*
 * Checks that the relay passes on NMEA lines and drops the JSON reports gpsd mixes in, even when a
 * line is spread over several calls.
 */
#include "nmea/gpsd_relay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The DEVICES report has a dollar sign inside, so finding one somewhere in a line is not enough to
// keep it.
constexpr std::string_view kReport =
    "{\"class\":\"VERSION\",\"release\":\"3.22\"}\r\n"
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n"
    "{\"class\":\"DEVICES\",\"devices\":[{\"path\":\"/dev/pts/3$\"}]}\r\n"
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
constexpr std::string_view kNmeaOnly =
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n"
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";

TEST(GpsdRelay, KeepsOnlyTheNmeaLinesHoweverTheTextIsCut) {
    for (std::size_t piece : std::vector<std::size_t>{1, 2, 7, 40, kReport.size()}) {
        nmea::GpsdRelay relay;
        std::string nmea;
        for (std::size_t at = 0; at < kReport.size(); at += piece) {
            relay.Take(kReport.substr(at, piece), nmea);
        }
        EXPECT_EQ(nmea, kNmeaOnly) << piece;
    }
}

TEST(GpsdRelay, ResetStartsAFreshLine) {
    nmea::GpsdRelay relay;
    std::string nmea;
    relay.Take("{\"class\":\"WATCH\"", nmea);  // the connection dropped inside a report
    relay.Reset();
    // Without the reset this text would continue the unfinished WATCH line and be dropped with it.
    relay.Take("$GPVTG,1*00\n", nmea);
    EXPECT_EQ(nmea, "$GPVTG,1*00\n");
}

}  // namespace
