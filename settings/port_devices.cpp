/*
 * Turns a port number into a device name: the platform's table gives the default, and the user's
 * own name, reached through a table of member pointers, takes its place unless it is empty.
 */
#include "settings/port_devices.h"

#include <array>

namespace settings {

std::string DefaultDevice(int port) {
#ifdef _WIN32
    static constexpr std::array<const char*, 4> kDevices{"COM1", "COM2", "COM3", "COM4"};
#else
    // USB receivers outnumber built-in ports on today's machines, so they come first.
    static constexpr std::array<const char*, 4> kDevices{"/dev/ttyUSB0", "/dev/ttyACM0",
                                                         "/dev/ttyS0", "/dev/ttyS1"};
#endif
    if (port < 1 || port > 4) {
        return {};
    }
    return kDevices[static_cast<size_t>(port - 1)];
}

std::string PortDevice(const AppSettings& settings, int port) {
    // Checked before the table is indexed with port - 1; port 3 reads Device3 at index 2.
    if (port < 1 || port > 4) {
        return {};
    }
    const std::string& named = settings.*kDeviceSettings[static_cast<size_t>(port - 1)];
    return named.empty() ? DefaultDevice(port) : named;
}

}  // namespace settings
