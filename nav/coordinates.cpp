#include "nav/coordinates.h"

#include <cmath>

#include "nav/number_text.h"
#include "nav/units.h"

namespace nav {
namespace {

constexpr std::string_view kLatitude = "Latitude";
constexpr std::string_view kLongitude = "Longitude";

// One-character box texts are built as new strings: GCC 12 at -O3 falsely warns (-Wrestrict)
// when a string literal is assigned to a std::string.
void SetLetter(std::string& box, char letter) {
    box = std::string(1, letter);
}

// A box whose text is not numeric is reset to "0", so the user sees what was taken. A decimal
// comma reads as a point: "27,72" minutes are 27.72, not 0.
double NumericBox(std::string& box) {
    if (!IsTypedNumeric(box)) {
        SetLetter(box, '0');
    }
    return TypedValueOf(box);
}

ReadPositionResult Failure(std::string_view word, std::string_view suffix, std::string_view rest) {
    ReadPositionResult result;
    result.message = word;
    if (!suffix.empty()) {
        result.message += ' ';
        result.message += suffix;
    }
    result.message += ' ';
    result.message += rest;
    return result;
}

// The checks bound the size, not only the value: an overflowing exponent ("-1e999") would
// otherwise come through as an infinite position.
bool Below(double value, double limit) {
    return std::fabs(value) < limit;
}

// The hemisphere box gives the sign; a typed "-52" would silently mirror the position.
constexpr std::string_view kLatitudeNegative = "must not be negative, use N or S";
constexpr std::string_view kLongitudeNegative = "must not be negative, use W or E";

void AppendAngle(std::string& out, float angle) {
    DegreesMinutes parts = SplitDegrees(angle, 2);
    AppendFixed(out, parts.degrees, 1, 0);
    out += kDegreeSign;
    out += ' ';
    AppendFixed(out, parts.minutes, 1, 2);
    out += "' ";
}

}  // namespace

ReadPositionResult ReadPosition(PositionBoxes& boxes, std::string_view suffix) {
    if (boxes.latns != "N" && boxes.latns != "S") {
        return Failure(kLatitude, suffix, "must be N or S");
    }
    if (boxes.lonwe != "W" && boxes.lonwe != "E") {
        return Failure(kLongitude, suffix, "must be W or E");
    }
    double latDegrees = NumericBox(boxes.latd);
    if (latDegrees < 0.0) {
        return Failure(kLatitude, suffix, kLatitudeNegative);
    }
    if (!Below(latDegrees, 90.0)) {
        return Failure(kLatitude, suffix, "must be less 90 degrees");
    }
    double lonDegrees = NumericBox(boxes.lond);
    if (lonDegrees < 0.0) {
        return Failure(kLongitude, suffix, kLongitudeNegative);
    }
    if (!Below(lonDegrees, 180.0)) {
        return Failure(kLongitude, suffix, "must be less 180 degrees");
    }
    double latMinutes = NumericBox(boxes.latm);
    if (latMinutes < 0.0) {
        return Failure(kLatitude, suffix, kLatitudeNegative);
    }
    if (!Below(latMinutes, 60.0)) {
        return Failure(kLatitude, suffix, "must be less 60 minutes");
    }
    double lonMinutes = NumericBox(boxes.lonm);
    if (lonMinutes < 0.0) {
        return Failure(kLongitude, suffix, kLongitudeNegative);
    }
    if (!Below(lonMinutes, 60.0)) {
        return Failure(kLongitude, suffix, "must be less 60 minutes");
    }
    auto lat = static_cast<float>(latDegrees + latMinutes / 60.0);
    auto lon = static_cast<float>(lonDegrees + lonMinutes / 60.0);
    // Degrees with decimals ("89.5" and 59 minutes) or minutes just below 60 can still add up
    // to the pole or past the date line.
    if (!Below(lat, 90.0)) {
        return Failure(kLatitude, suffix, "must be less 90 degrees");
    }
    if (!Below(lon, 180.0)) {
        return Failure(kLongitude, suffix, "must be less 180 degrees");
    }
    ReadPositionResult result;
    result.ok = true;
    result.position.lat = boxes.latns == "S" ? -lat : lat;
    result.position.lon = boxes.lonwe == "W" ? -lon : lon;
    return result;
}

void ShowPosition(PositionBoxes& boxes, Position position) {
    SetLetter(boxes.latns, position.lat < 0.0f ? 'S' : 'N');
    DegreesMinutes lat = SplitDegrees(position.lat, 2);
    boxes.latd = FormatFixed(lat.degrees, 1, 0);
    boxes.latm = FormatFixed(lat.minutes, 1, 2);
    SetLetter(boxes.lonwe, position.lon < 0.0f ? 'W' : 'E');
    DegreesMinutes lon = SplitDegrees(position.lon, 2);
    boxes.lond = FormatFixed(lon.degrees, 1, 0);
    boxes.lonm = FormatFixed(lon.minutes, 1, 2);
}

std::string FormatPosition(Position position) {
    std::string text;
    AppendAngle(text, position.lat);
    text += position.lat < 0.0f ? "S" : "N";
    text += " / ";
    AppendAngle(text, position.lon);
    text += position.lon < 0.0f ? "W" : "E";
    return text;
}

DegreesMinutes SplitDegrees(double angle, int decimals) {
    double size = std::fabs(angle);
    if (!std::isfinite(size)) {
        return {size, 0.0};
    }
    double scale = std::pow(10.0, decimals);
    double degrees = std::floor(size);
    double units = std::floor((size - degrees) * 60.0 * scale + 0.5);
    if (units >= 60.0 * scale) {
        degrees += 1.0;
        units -= 60.0 * scale;
    }
    return {degrees, units / scale};
}

}  // namespace nav
