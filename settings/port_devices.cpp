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
    const std::string* named = nullptr;
    switch (port) {
        case 1:
            named = &settings.Device1;
            break;
        case 2:
            named = &settings.Device2;
            break;
        case 3:
            named = &settings.Device3;
            break;
        case 4:
            named = &settings.Device4;
            break;
        default:
            return {};
    }
    return named->empty() ? DefaultDevice(port) : *named;
}

}  // namespace settings
