#pragma once

#include "settings/app_settings.h"

#include <string>

namespace settings {

// The settings that name the device of port number 1 to 4, in that order.
inline constexpr std::string AppSettings::*kDeviceSettings[] = {
    &AppSettings::Device1, &AppSettings::Device2, &AppSettings::Device3, &AppSettings::Device4};

// The serial device a port number 1 to 4 opens when the settings name none: /dev/ttyUSB0,
// /dev/ttyACM0, /dev/ttyS0, /dev/ttyS1 on Linux, COM1 to COM4 on Windows; empty for other numbers.
std::string DefaultDevice(int port);

// The device `Device1`..`Device4` names for the port number, the default when that one is empty;
// empty for numbers other than 1 to 4.
std::string PortDevice(const AppSettings& settings, int port);

}  // namespace settings
