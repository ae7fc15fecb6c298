/*
 * Turns the output settings, stored as text, into a checked OutputTarget, and words that target
 * and its running state for display. OutputTargetOf resolves the kind first, then reads only the
 * settings that kind uses; one unusable value gives no target at all. DescribeOutput words a
 * target, and OutputStatusText builds on such a wording, held in the status. Nothing here opens a
 * port or keeps state between calls.
 */
#include "nmea/output_target.h"

#include <array>
#include <charconv>

#include "nav/number_text.h"
#include "nmea/comm_source.h"
#include "nmea/kind_names.h"
#include "nmea/serial_settings.h"
#include "settings/port_devices.h"

namespace nmea {
namespace {

constexpr std::array<KindName<OutputKind>, 4> kKindNames{{
    {OutputKind::None, "None"},
    {OutputKind::Serial, "Serial"},
    {OutputKind::Tcp, "TCP"},
    {OutputKind::Udp, "UDP"},
}};

std::optional<std::int32_t> BaudRateOf(std::string_view text) {
    text = nav::TrimBlanks(text);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text that from_chars would leave unread: "4800x" stops at the
    // "x" with value 4800. Overflow comes back as an error, and a minus sign parses but fails the
    // test for 0 or less.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value <= 0) {
        return std::nullopt;
    }
    return value;
}

// A port number 1 to 4 names the device the input's port of that number opens.
std::string DeviceOf(const settings::AppSettings& settings, std::string_view text) {
    text = nav::TrimBlanks(text);
    if (const std::optional<int> number = PortNumber(std::string(text))) {
        return settings::PortDevice(settings, *number);
    }
    return std::string(text);
}

}  // namespace

std::string_view OutputKindName(OutputKind kind) {
    return NameOfKind(kKindNames, kind);
}

std::optional<OutputKind> OutputKindNamed(std::string_view name) {
    name = nav::TrimBlanks(name);
    if (name.empty()) {
        return OutputKind::None;
    }
    return KindOfName(kKindNames, name);
}

// An empty result means the settings are unusable, whereas a target of kind None is a valid choice
// of no output. Fields the chosen kind does not use keep their defaults, so equal targets compare
// equal whatever the unused settings hold.
std::optional<OutputTarget> OutputTargetOf(const settings::AppSettings& s) {
    const std::optional<OutputKind> kind = OutputKindNamed(s.OutputTo);
    if (!kind) {
        return std::nullopt;
    }
    OutputTarget target;
    target.kind = *kind;
    target.autopilot = s.OutputAutopilot;
    target.repeat = s.OutputRepeat;
    switch (*kind) {
        case OutputKind::None:
            return target;
        case OutputKind::Serial: {
            const std::optional<std::int32_t> baud = BaudRateOf(s.OutputBaudrate);
            target.device = DeviceOf(s, s.OutputDevice);
            // The device is tested after the lookup, so a port number that yields an empty device
            // is refused like an empty setting.
            if (!baud || target.device.empty()) {
                return std::nullopt;
            }
            target.baudRate = *baud;
            return target;
        }
        case OutputKind::Tcp:
        case OutputKind::Udp:
            break;
    }
    const std::string_view portText = nav::TrimBlanks(s.OutputPort);
    const std::optional<std::uint16_t> port =
        portText.empty() ? kUsualOutputPort : NetworkPortOf(portText);
    // Only a blank port falls back to the usual one; a text that is no valid port is refused, not
    // replaced.
    if (!port) {
        return std::nullopt;
    }
    target.port = *port;
    if (*kind == OutputKind::Udp) {
        target.host = std::string(nav::TrimBlanks(s.OutputHost));
        if (target.host.empty()) {
            return std::nullopt;
        }
    }
    return target;
}

std::string DescribeOutput(const OutputTarget& target) {
    switch (target.kind) {
        case OutputKind::Serial:
            return "serial port " + target.device;
        case OutputKind::Tcp:
            return "TCP server on port " + std::to_string(target.port);
        case OutputKind::Udp:
            return "UDP " + target.host + ":" + std::to_string(target.port);
        case OutputKind::None:
            break;
    }
    return "none";
}

std::string OutputStatusText(const OutputStatus& status) {
    if (status.target.empty()) {
        return {};
    }
    std::string text = "Output: " + status.target;
    if (status.waiting) {
        text += ", not open: tried again";
    }
    // Relies on the wording of DescribeOutput: changing its "TCP" prefix would drop the client
    // counts from the status.
    if (status.target.starts_with("TCP")) {
        text +=
            ", " + std::to_string(status.clients) + (status.clients == 1 ? " client" : " clients");
        if (status.dropped > 0) {
            text += " (" + std::to_string(status.dropped) + " dropped for not reading)";
        }
    }
    if (status.lost > 0) {
        text += ", " + std::to_string(status.lost) + " lines lost";
    }
    return text;
}

}  // namespace nmea
