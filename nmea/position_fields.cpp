#include "nmea/position_fields.h"

#include <cmath>

#include "nav/units.h"
#include "nmea/fields.h"
#include "nmea/text_assign.h"

namespace nmea {
namespace {

struct Hemispheres {
    std::string_view positive;
    std::string_view negative;
};

// The rules after the degree check: minutes checked on the five characters after the
// `degreeChars` degree digits and valued on six. The sign and range checks keep a signed or
// over-long field from producing a position outside the globe.
bool MinutesAndHemisphere(std::string_view t, std::string_view h, std::size_t degreeChars,
                          double whole, double limit, Hemispheres letters, double& degrees) {
    double checkedMinutes = FieldValue(Chars(t, degreeChars + 1, degreeChars + 5));
    if (checkedMinutes > 60.0) {
        return false;
    }
    if (h != letters.positive && h != letters.negative) {
        return false;
    }
    double minutes = FieldValue(Chars(t, degreeChars + 1, degreeChars + 6));
    double value = whole + minutes / 60.0;
    if (whole < 0.0 || checkedMinutes < 0.0 || !(minutes >= 0.0) || !(value <= limit)) {
        return false;
    }
    degrees = h == letters.negative ? -value : value;
    return true;
}

// Both labels end at the field's eighth character.
void SetLabel(std::string& label, std::string_view t, std::string_view h, std::size_t degreeChars) {
    AssignJoined(
        label, {Chars(t, 1, degreeChars), nav::kDegreeSign, Chars(t, degreeChars + 1, 8), "'", h});
}

}  // namespace

bool LatitudeDegrees(std::string_view t, std::string_view h, double& degrees) {
    double whole = FieldValue(Chars(t, 1, 2));
    if (whole >= 90.0) {
        return false;
    }
    // 89 degrees and 60 minutes passes the checks but is the pole, from which no course or
    // distance can be worked out; receivers without a fix send it as a placeholder
    // ("8960.000000,N"), and taking it would fail every calculation from the current position.
    return MinutesAndHemisphere(t, h, 2, whole, 90.0, {"N", "S"}, degrees) &&
           std::fabs(degrees) < 90.0;
}

bool LongitudeDegrees(std::string_view t, std::string_view h, double& degrees) {
    double whole = FieldValue(Chars(t, 1, 3));
    if (whole > 179.0) {
        return false;
    }
    return MinutesAndHemisphere(t, h, 3, whole, 180.0, {"E", "W"}, degrees);
}

void SetLatitudeLabel(std::string& label, std::string_view t, std::string_view h) {
    SetLabel(label, t, h, 2);
}

void SetLongitudeLabel(std::string& label, std::string_view t, std::string_view h) {
    SetLabel(label, t, h, 3);
}

}  // namespace nmea
