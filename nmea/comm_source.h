#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/app_settings.h"

// Where "Start communication" reads NMEA from: the serial port, or a boat network's gateway
// (NMEA over TCP or UDP) or a gpsd daemon that owns the receiver.
namespace nmea {

enum class CommSourceKind { Serial, Tcp, Udp, Gpsd };

struct CommSource {
    CommSourceKind kind = CommSourceKind::Serial;
    std::string host;        // TCP and gpsd; empty for the serial port and UDP
    std::uint16_t port = 0;  // the network port; 0 for the serial port

    bool operator==(const CommSource&) const = default;
};

// The names the settings file stores: "Serial", "TCP", "UDP", "gpsd".
std::string_view CommSourceName(CommSourceKind kind);
// Case-blind; an empty name is the serial port.
std::optional<CommSourceKind> CommSourceKindNamed(std::string_view name);

// The port a source listens or connects to when the settings name none: 10110 (the NMEA 0183
// port) for TCP and UDP, 2947 for gpsd, 0 for the serial port.
std::uint16_t UsualPort(CommSourceKind kind);
inline bool IsNetwork(CommSourceKind kind) {
    return kind != CommSourceKind::Serial;
}

// A port text as the settings hold it: a whole number from 1 to 65535, blanks around it allowed.
std::optional<std::uint16_t> NetworkPortOf(std::string_view text);

// The source the settings choose, or none when they cannot work: an unknown source name, an
// empty host for TCP and gpsd, or a port that is not a whole number from 1 to 65535. An
// unreachable host is not detected here: it is retried.
std::optional<CommSource> CommSourceOf(const settings::AppSettings& settings);

// The port text of the settings for a source: `NetPort`, or the usual port when that is empty.
std::string PortTextOf(const settings::AppSettings& settings, CommSourceKind kind);

// "tcp://HOST:PORT", "udp://:PORT" (or "udp://PORT"), "gpsd://HOST[:PORT]", checked as above.
std::optional<CommSource> ParseSourceUrl(std::string_view url);

// "TCP localhost:10110", "UDP port 10110", "gpsd localhost:2947": for messages and tooltips.
std::string DescribeSource(const CommSource& source);

}  // namespace nmea
