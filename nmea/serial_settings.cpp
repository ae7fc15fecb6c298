/*
 * Turns the stored serial port settings into typed values and rejects what does not fit.
 * SettingsText joins four settings into one comma-separated text, the form that ParseLineSettings
 * splits, trims and checks field by field. The port number and the handshake code are converted on
 * their own, without that text. A bad value gives an empty optional, not a default, so the caller
 * has to handle it. Nothing here keeps state or opens a port.
 */
#include "nmea/serial_settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "nav/number_text.h"

namespace nmea {

namespace {

constexpr std::array<int32_t, 11> kBaudRates{110,  300,   600,   1200,  2400,  4800,
                                             9600, 19200, 38400, 57600, 115200};

// Keeps empty fields, so "4800,,8,1" still gives four and an empty text gives one; the caller can
// rely on the count.
std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // At the last field comma is npos; the length is then larger than what remains, and substr
        // cuts it to the end of the text.
        fields.push_back(nav::TrimBlanks(text.substr(start, comma - start)));
        if (comma == std::string_view::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

// Digits only, the whole text: "4800" but not "4800x", "-1" or "".
std::optional<int32_t> WholeNumber(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // from_chars accepts a leading minus, so it is refused here, even for "-0". Leading zeros pass
    // ("08" gives 8), and a number too large for int32_t sets error.
    if (text.empty() || text.front() == '-' || error != std::errc{} || last != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<Parity> ParityFromLetter(std::string_view letter) {
    if (letter.size() != 1) {
        return std::nullopt;
    }
    switch (letter.front()) {
        case 'N':
        case 'n':
            return Parity::None;
        case 'Y':
        case 'y':
        case 'E':
        case 'e':
            return Parity::Even;
        case 'O':
        case 'o':
            return Parity::Odd;
        case 'M':
        case 'm':
            return Parity::Mark;
        case 'S':
        case 's':
            return Parity::Space;
        default:
            return std::nullopt;
    }
}

// Compares the text exactly, so "1.0" or "2.0" gives nothing.
std::optional<StopBits> StopBitsFromText(std::string_view text) {
    if (text == "1") {
        return StopBits::One;
    }
    if (text == "1.5") {
        return StopBits::OneAndHalf;
    }
    if (text == "2") {
        return StopBits::Two;
    }
    return std::nullopt;
}

}  // namespace

std::string SettingsText(const settings::AppSettings& settings) {
    std::string text(nav::TrimBlanks(settings.Baudrate));
    // An empty setting still gets its comma, so the later fields keep their places.
    for (const std::string* part : {&settings.Parity, &settings.Bits, &settings.StopBits}) {
        text += ',';
        text += nav::TrimBlanks(*part);
    }
    return text;
}

std::optional<LineSettings> ParseLineSettings(std::string_view text) {
    const std::vector<std::string_view> fields = SplitFields(text);
    if (fields.size() != 4) {
        return std::nullopt;
    }
    const std::optional<int32_t> baud = WholeNumber(fields[0]);
    const std::optional<Parity> parity = ParityFromLetter(fields[1]);
    const std::optional<int32_t> dataBits = WholeNumber(fields[2]);
    const std::optional<StopBits> stopBits = StopBitsFromText(fields[3]);
    // The tests for a missing value stand before each dereference and must stay there.
    if (!baud || std::find(kBaudRates.begin(), kBaudRates.end(), *baud) == kBaudRates.end() ||
        !parity || !dataBits || *dataBits < 5 || *dataBits > 8 || !stopBits) {
        return std::nullopt;
    }
    return LineSettings{*baud, *parity, static_cast<int>(*dataBits), *stopBits};
}

std::optional<int> PortNumber(std::string_view port) {
    const std::optional<int32_t> number = WholeNumber(nav::TrimBlanks(port));
    if (!number || *number < 1 || *number > 4) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

std::optional<Handshaking> HandshakingFromCode(int code) {
    switch (code) {
        case 0:
            return Handshaking::None;
        case 1:
            return Handshaking::XonXoff;
        case 2:
            return Handshaking::RtsCts;
        default:
            return std::nullopt;
    }
}

}  // namespace nmea
