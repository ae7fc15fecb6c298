/*
 * Chooses and checks the source of the NMEA input, starting either from the settings or from a
 * URL. Both routes turn a name into a kind, settle the port text, and end in Checked, which
 * applies the same host and port rules to each. A failure at any step gives an empty optional
 * without saying which step it was.
 */
#include "nmea/comm_source.h"

#include <array>
#include <charconv>

#include "nav/number_text.h"
#include "nmea/kind_names.h"

namespace nmea {

namespace {

constexpr std::array<KindName<CommSourceKind>, 4> kKindNames{{
    {CommSourceKind::Serial, "Serial"},
    {CommSourceKind::Tcp, "TCP"},
    {CommSourceKind::Udp, "UDP"},
    {CommSourceKind::Gpsd, "gpsd"},
}};

// The result is a view into the caller's characters, so it lives no longer than they do. A text of
// blanks alone becomes empty.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::optional<std::uint16_t> NetworkPortOf(std::string_view text) {
    text = Trimmed(text);
    unsigned value = 0;
    // from_chars skips no leading blanks, hence the trimming first, and it stops quietly at the
    // first character that is no digit. Comparing end with the end of the text is what refuses
    // "80x"; a number too large for unsigned comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 1 ||
        value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

namespace {

std::optional<CommSource> Checked(CommSourceKind kind, std::string_view host,
                                  std::string_view portText) {
    CommSource source{kind, {}, 0};
    // The serial port returns before host and port are looked at, so leftover network settings
    // cannot make it fail.
    if (!IsNetwork(kind)) {
        return source;
    }
    const std::optional<std::uint16_t> port = NetworkPortOf(portText);
    host = Trimmed(host);
    const bool needsHost = kind != CommSourceKind::Udp;
    if (!port || (needsHost && host.empty())) {
        return std::nullopt;
    }
    source.port = *port;
    // For UDP a host in the settings is dropped, not refused, which keeps CommSource::host empty
    // as its declaration promises.
    if (needsHost) {
        source.host = std::string(host);
    }
    return source;
}

}  // namespace

std::string_view CommSourceName(CommSourceKind kind) {
    return NameOfKind(kKindNames, kind);
}

std::optional<CommSourceKind> CommSourceKindNamed(std::string_view name) {
    name = Trimmed(name);
    if (name.empty()) {
        return CommSourceKind::Serial;
    }
    return KindOfName(kKindNames, name);
}

std::uint16_t UsualPort(CommSourceKind kind) {
    switch (kind) {
        case CommSourceKind::Tcp:
        case CommSourceKind::Udp:
            return 10110;
        case CommSourceKind::Gpsd:
            return 2947;
        case CommSourceKind::Serial:
            break;
    }
    return 0;
}

std::string PortTextOf(const settings::AppSettings& settings, CommSourceKind kind) {
    // Blanks alone count as no port. Any other text is returned as stored, even when it is no
    // valid port, and is judged later by NetworkPortOf.
    if (!Trimmed(settings.NetPort).empty()) {
        return settings.NetPort;
    }
    return IsNetwork(kind) ? std::to_string(UsualPort(kind)) : std::string();
}

std::optional<CommSource> CommSourceOf(const settings::AppSettings& settings) {
    const std::optional<CommSourceKind> kind = CommSourceKindNamed(settings.CommSource);
    if (!kind) {
        return std::nullopt;
    }
    return Checked(*kind, settings.NetHost, PortTextOf(settings, *kind));
}

std::optional<CommSource> ParseSourceUrl(std::string_view url) {
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<CommSourceKind> kind = CommSourceKindNamed(url.substr(0, schemeEnd));
    if (!kind || !IsNetwork(*kind)) {
        return std::nullopt;
    }
    std::string_view rest = url.substr(schemeEnd + 3);
    const std::size_t colon = rest.rfind(':');
    std::string_view host = colon == std::string_view::npos ? rest : rest.substr(0, colon);
    std::string portText =
        colon == std::string_view::npos ? std::string() : std::string(rest.substr(colon + 1));
    if (*kind == CommSourceKind::Udp && colon == std::string_view::npos) {
        portText = std::string(rest);  // "udp://10110"
        host = {};
    }
    if (portText.empty() && *kind == CommSourceKind::Gpsd) {
        portText = std::to_string(UsualPort(*kind));
    }
    if (*kind == CommSourceKind::Udp && !host.empty()) {
        return std::nullopt;  // a listener takes no host
    }
    return Checked(*kind, host, portText);
}

std::string DescribeSource(const CommSource& source) {
    const std::string port = std::to_string(source.port);
    switch (source.kind) {
        case CommSourceKind::Tcp:
            return "TCP " + source.host + ":" + port;
        case CommSourceKind::Udp:
            return "UDP port " + port;
        case CommSourceKind::Gpsd:
            return "gpsd " + source.host + ":" + port;
        case CommSourceKind::Serial:
            break;
    }
    return "serial port";
}

}  // namespace nmea
