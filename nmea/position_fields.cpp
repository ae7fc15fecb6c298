#include "nmea/position_fields.h"

#include <cmath>
#include <cstdint>

#include "nav/units.h"
#include "nmea/fields.h"
#include "nmea/text_assign.h"

namespace nmea {
namespace {

struct Hemispheres {
    char positive;
    char negative;
};

bool IsLetter(std::string_view h, char letter) {
    return h.size() == 1 && h[0] == letter;
}

// The value of the field whole, its checked minutes t[d+1..d+5] and its valued minutes
// t[d+1..d+6] for `degreeChars` d, when the field has the usual shape: digits, the point after
// the two minute digits, and three decimals. Each part is then an integer over a power of ten,
// so one read of the digits gives all three values exactly as the general conversion would.
struct FieldParts {
    double whole = 0.0;
    std::uint32_t checkedHundredths = 0;  // t[d+1..d+5] × 100
    double minutes = 0.0;                 // value(t[d+1..d+6])
};

bool Digit(char c, std::uint32_t& value) {
    unsigned digit = static_cast<unsigned char>(c) - static_cast<unsigned>('0');
    value = value * 10 + digit;
    return digit <= 9;
}

bool UsualShape(std::string_view t, std::size_t degreeChars, FieldParts& parts) {
    if (t.size() < degreeChars + 6 || t[degreeChars + 2] != '.') {
        return false;
    }
    std::uint32_t whole = 0;
    bool digits = true;
    for (std::size_t i = 0; i < degreeChars; ++i) {
        digits &= Digit(t[i], whole);
    }
    std::uint32_t minutes = 0;
    digits &= Digit(t[degreeChars], minutes);
    digits &= Digit(t[degreeChars + 1], minutes);
    digits &= Digit(t[degreeChars + 3], minutes);
    digits &= Digit(t[degreeChars + 4], minutes);
    parts.checkedHundredths = minutes;
    digits &= Digit(t[degreeChars + 5], minutes);
    if (!digits) {
        return false;
    }
    parts.whole = whole;
    parts.minutes = minutes / 1000.0;
    return true;
}

// The same values through the general conversion, for any other text.
FieldParts GeneralParts(std::string_view t, std::size_t degreeChars, double& checkedMinutes) {
    FieldParts parts;
    parts.whole = FieldValue(Chars(t, 1, degreeChars));
    checkedMinutes = FieldValue(Chars(t, degreeChars + 1, degreeChars + 5));
    parts.minutes = FieldValue(Chars(t, degreeChars + 1, degreeChars + 6));
    return parts;
}

// The degree check, then the minutes checked on the five characters after the `degreeChars`
// degree digits and valued on six. The sign and range checks keep a signed or over-long field
// from producing a position outside the globe.
bool Degrees(std::string_view t, std::string_view h, std::size_t degreeChars, double wholeLimit,
             double limit, Hemispheres letters, double& degrees) {
    FieldParts parts;
    double checkedMinutes = 0.0;
    bool usual = UsualShape(t, degreeChars, parts);
    if (!usual) {
        parts = GeneralParts(t, degreeChars, checkedMinutes);
    }
    // Latitude: 90 and more rejected; longitude: more than 179.
    if (degreeChars == 2 ? parts.whole >= wholeLimit : parts.whole > wholeLimit) {
        return false;
    }
    // A whole number of hundredths over 100 is above 60 exactly when it is above 6000.
    if (usual ? parts.checkedHundredths > 6000 : checkedMinutes > 60.0) {
        return false;
    }
    bool negative = IsLetter(h, letters.negative);
    if (!negative && !IsLetter(h, letters.positive)) {
        return false;
    }
    double value = parts.whole + parts.minutes / 60.0;
    if (parts.whole < 0.0 || checkedMinutes < 0.0 || !(parts.minutes >= 0.0) || !(value <= limit)) {
        return false;
    }
    degrees = negative ? -value : value;
    return true;
}

// Both labels end at the field's eighth character.
void SetLabel(std::string& label, std::string_view t, std::string_view h, std::size_t degreeChars) {
    AssignJoined(
        label, {Chars(t, 1, degreeChars), nav::kDegreeSign, Chars(t, degreeChars + 1, 8), "'", h});
}

// A pending label's characters are t[1..8] followed by the hemisphere letter.
template <std::size_t DegreeChars>
void FormatLabel(std::string& label, const LiveText::Parts& parts) {
    std::string_view chars = parts.Chars();
    SetLabel(label, chars.substr(0, chars.size() - 1), chars.substr(chars.size() - 1), DegreeChars);
}

template <std::size_t DegreeChars>
void SetPendingLabel(LiveText& label, std::string_view t, std::string_view h) {
    if (h.size() != 1) {
        std::string text;
        SetLabel(text, t, h, DegreeChars);
        label = text;
        return;
    }
    LiveText::Parts& parts = label.SetPending(FormatLabel<DegreeChars>);
    std::string_view shown = Chars(t, 1, 8);
    CopySmall(parts.chars.data(), shown.data(), shown.size());
    parts.chars[shown.size()] = h[0];
    parts.size = static_cast<std::uint8_t>(shown.size() + 1);
}

}  // namespace

bool LatitudeDegrees(std::string_view t, std::string_view h, double& degrees) {
    // 89 degrees and 60 minutes passes the checks but is the pole, from which no course or
    // distance can be worked out; receivers without a fix send it as a placeholder
    // ("8960.000000,N"), and taking it would fail every calculation from the current position.
    return Degrees(t, h, 2, 90.0, 90.0, {'N', 'S'}, degrees) && std::fabs(degrees) < 90.0;
}

bool LongitudeDegrees(std::string_view t, std::string_view h, double& degrees) {
    return Degrees(t, h, 3, 179.0, 180.0, {'E', 'W'}, degrees);
}

void SetLatitudeLabel(LiveText& label, std::string_view t, std::string_view h) {
    SetPendingLabel<2>(label, t, h);
}

void SetLongitudeLabel(LiveText& label, std::string_view t, std::string_view h) {
    SetPendingLabel<3>(label, t, h);
}

}  // namespace nmea
