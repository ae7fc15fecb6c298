#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/app_settings.h"

// Where the NMEA output goes: nowhere, a serial port (to an autopilot or a multiplexer), a TCP
// server that tablets and instruments on the boat's network connect to, or UDP datagrams to a
// host or a broadcast address.
namespace nmea {

enum class OutputKind { None, Serial, Tcp, Udp };

struct OutputTarget {
    OutputKind kind = OutputKind::None;
    std::string device;         // Serial: the device opened
    std::int32_t baudRate = 0;  // Serial
    std::string host;           // UDP: where the datagrams go
    std::uint16_t port = 0;     // TCP: the port listened on; UDP: the port sent to
    bool autopilot = false;     // RMB, APB and XTE while the go-to window steers
    bool repeat = false;        // every sentence the input sources deliver, unchanged

    bool operator==(const OutputTarget&) const = default;
};

// The names the settings file stores: "None", "Serial", "TCP", "UDP".
std::string_view OutputKindName(OutputKind kind);
// Case-blind; an empty name is none.
std::optional<OutputKind> OutputKindNamed(std::string_view name);

// The port of the TCP server and the UDP datagrams when the settings name none: 10110.
inline constexpr std::uint16_t kUsualOutputPort = 10110;

// The output the settings choose, or none when they cannot work: an unknown kind, a serial
// device that is empty or a port number without a device, a baud rate that is not a whole number
// above 0, an empty UDP host, or a port that is not a whole number from 1 to 65535. The serial
// device is a port number 1 to 4 (the devices of the input's ports) or a device's path.
std::optional<OutputTarget> OutputTargetOf(const settings::AppSettings& settings);

// "serial port /dev/ttyUSB1", "TCP server on port 10110", "UDP 192.168.1.255:10110".
std::string DescribeOutput(const OutputTarget& target);

// A TCP client's queue of sentences not yet taken: one that cannot take `adding` more bytes on
// top of the `waiting` ones has stopped reading and is dropped, so it never holds the program
// back nor makes it grow. A serial output that cannot keep up loses the line instead.
inline constexpr std::size_t kOutputQueueBytes = 32 * 1024;
inline bool QueueTakes(std::size_t waiting, std::size_t adding,
                       std::size_t bound = kOutputQueueBytes) {
    return adding <= bound && waiting <= bound - adding;
}

// The TCP server serves at most this many clients at once; more are refused.
inline constexpr int kMaxOutputClients = 16;

// What the output does now, for the all-messages window: the NMEA output reports here.
struct OutputStatus {
    std::string target;         // DescribeOutput of the running output; empty while there is none
    bool waiting = false;       // it could not be opened and is tried again
    int clients = 0;            // TCP
    std::uint64_t dropped = 0;  // TCP: clients dropped for not reading
    std::uint64_t lost = 0;     // serial: lines lost because the port could not keep up
};

// "Output: TCP server on port 10110, 2 clients (1 dropped for not reading)"; empty while there
// is no output.
std::string OutputStatusText(const OutputStatus& status);

}  // namespace nmea
