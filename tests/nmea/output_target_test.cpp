/*
 * Turns output settings, which are kept as text, into a checked target and compares the result,
 * then tests the limit on queued bytes. Rows in a table fill AppSettings, OutputTargetOf reads it,
 * and the whole target is compared with the expected one, or with nullopt where the settings
 * cannot work.
 */
#include "nmea/output_target.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "settings/port_devices.h"

namespace {

using nmea::OutputKind;

// The defaults stand for what a kind does not use, so a row also proves that unused fields stay
// empty: the TCP row carries port 10110 but no device, baud rate or host.
nmea::OutputTarget Target(OutputKind kind, std::string device = {}, std::int32_t baud = 0,
                          std::string host = {}, std::uint16_t port = 0) {
    nmea::OutputTarget target;
    target.kind = kind;
    target.device = std::move(device);
    target.baudRate = baud;
    target.host = std::move(host);
    target.port = port;
    return target;
}

struct Case {
    const char* to;
    const char* device;
    const char* baud;
    const char* host;
    const char* port;
    std::optional<nmea::OutputTarget> target;
};

TEST(OutputTargetOf, ChecksWhatEachKindNeeds) {
    settings::AppSettings defaults;
    // The expected device comes from the same lookup on default settings, so the row for device
    // "2" holds whatever name that port has.
    const std::string port2 = settings::PortDevice(defaults, 2);
    const std::vector<Case> cases{
        {"None", "2", "4800", "255.255.255.255", "", Target(OutputKind::None)},
        {"", "", "", "", "", Target(OutputKind::None)},
        {"Serial", "2", "4800", "", "", Target(OutputKind::Serial, port2, 4800)},
        {"serial", " /dev/ttyUSB1 ", "38400", "", "x",
         Target(OutputKind::Serial, "/dev/ttyUSB1", 38400)},
        {"Serial", "", "4800", "", "", std::nullopt},
        {"Serial", "2", "fast", "", "", std::nullopt},
        {"Serial", "2", "0", "", "", std::nullopt},
        {"TCP", "", "", "", "", Target(OutputKind::Tcp, "", 0, "", 10110)},
        {"tcp", "", "", "", " 2000 ", Target(OutputKind::Tcp, "", 0, "", 2000)},
        {"TCP", "", "", "", "65536", std::nullopt},
        {"TCP", "", "", "", "0", std::nullopt},
        {"UDP", "", "", "192.168.1.255", "",
         Target(OutputKind::Udp, "", 0, "192.168.1.255", 10110)},
        {"UDP", "", "", " ", "10110", std::nullopt},
        {"Pigeon", "2", "4800", "", "", std::nullopt},
    };
    for (const Case& c : cases) {
        settings::AppSettings s;
        s.OutputTo = c.to;
        s.OutputDevice = c.device;
        s.OutputBaudrate = c.baud;
        s.OutputHost = c.host;
        s.OutputPort = c.port;
        // Target() never sets autopilot or repeat, so both are switched off here for the whole
        // targets to compare equal.
        s.OutputAutopilot = false;
        s.OutputRepeat = false;
        EXPECT_EQ(nmea::OutputTargetOf(s), c.target) << c.to << " " << c.device << " " << c.port;
    }
}

TEST(OutputTargetOf, CarriesWhatIsSent) {
    settings::AppSettings s;
    s.OutputTo = "TCP";
    s.OutputRepeat = true;
    const std::optional<nmea::OutputTarget> target = nmea::OutputTargetOf(s);
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->autopilot);  // on by default
    EXPECT_TRUE(target->repeat);
    EXPECT_EQ(nmea::DescribeOutput(*target), "TCP server on port 10110");
}

TEST(QueueTakes, UpToTheBoundAndNoFurther) {
    struct Row {
        std::size_t waiting;
        std::size_t adding;
        bool takes;
    };
    const std::size_t bound = nmea::kOutputQueueBytes;
    // With 82 bytes to add, bound - 82 waiting lands exactly on the bound and is taken, while
    // bound - 81 is one too many. SIZE_MAX + 1 wraps to 0, so a plain sum would wrongly accept the
    // last row.
    const std::vector<Row> rows{
        {0, 82, true},     {bound - 82, 82, true}, {bound - 81, 82, false}, {bound, 0, true},
        {bound, 1, false}, {0, bound + 1, false},  {bound * 4, 82, false},  {SIZE_MAX, 1, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(nmea::QueueTakes(r.waiting, r.adding), r.takes) << r.waiting << "+" << r.adding;
    }
}

}  // namespace
