#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/app_settings.h"

namespace nmea {

enum class Parity { None, Even, Odd, Mark, Space };
enum class StopBits { One, OneAndHalf, Two };
enum class Handshaking { None, XonXoff, RtsCts };

// The line settings of the serial port: speed, parity, data bits and stop bits.
struct LineSettings {
    int32_t BaudRate = 4800;
    nmea::Parity Parity = Parity::None;
    int DataBits = 8;
    nmea::StopBits StopBits = StopBits::One;

    friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

// The settings text the port is configured with: Baudrate, Parity, Bits and StopBits, each
// without surrounding blanks, joined with ","; the defaults give "4800,N,8,1".
std::string SettingsText(const settings::AppSettings& settings);

// Reads a settings text "speed,parity,data bits,stop bits"; nothing when it is not one the port
// accepts. Speeds: 110, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200. Parity
// letters in either case: "N" none, "E" even, "O" odd, "M" mark, "S" space, and "Y", the setup
// dialog's "parity on", which means even parity. Data bits 5 to 8; stop bits "1", "1.5", "2".
std::optional<LineSettings> ParseLineSettings(std::string_view text);

// The port number of the `Port` setting, 1 to 4, read as a number (blanks around it allowed);
// nothing for any other text.
std::optional<int> PortNumber(std::string_view port);

// The `Handshake` setting: 0 none, 1 XON/XOFF, 2 RTS/CTS; nothing for any other code.
std::optional<Handshaking> HandshakingFromCode(int code);

}  // namespace nmea
