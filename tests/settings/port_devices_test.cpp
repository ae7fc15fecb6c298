/*
 * Checks that a serial port number from 1 to 4 gives the device named in the settings, or the
 * default device where none is named, and that numbers outside this range give an empty name.
 */
#include "settings/port_devices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using settings::AppSettings;
using settings::DefaultDevice;
using settings::PortDevice;

TEST(PortDevice, NamedDeviceOrElseTheDefault) {
    AppSettings s;
    s.Device2 = "/dev/rfcomm0";
    s.Device4 = "/dev/ttyUSB3";
    struct Case {
        int port;
        std::string device;
    };
    const std::vector<Case> cases{
        {0, ""},
        {1, DefaultDevice(1)},
        {2, "/dev/rfcomm0"},
        {3, DefaultDevice(3)},
        {4, "/dev/ttyUSB3"},
        {5, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PortDevice(s, c.port), c.device) << c.port;
    }
    // The default follows the same range, so 0 and 5 have no device.
    EXPECT_EQ(DefaultDevice(0), "");
    EXPECT_EQ(DefaultDevice(5), "");
    EXPECT_NE(DefaultDevice(1), DefaultDevice(4));
}

}  // namespace
