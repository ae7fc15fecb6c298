#include "nmea/fix_labels.h"

#include <cmath>

#include "nav/number_text.h"
#include "nav/units.h"
#include "nmea/fields.h"
#include "nmea/text_assign.h"
#include "settings/app_settings.h"

namespace nmea {
namespace {

void RewritePairs(std::string& out, std::string_view received, char separator) {
    std::string_view mark(&separator, 1);
    AssignJoined(out,
                 {Chars(received, 1, 2), mark, Chars(received, 3, 4), mark, Chars(received, 5, 6)});
}

// A number with the label's "#0.0" pattern, then the unit text.
void SetNumberLabel(std::string& label, double value, std::string_view unit) {
    char digits[24];
    std::size_t length = FormatOneDecimal(digits, value);
    if (length == 0) {
        label.clear();
        nav::AppendFixed(label, value, 1, 1);
        label.append(unit);
        return;
    }
    AssignJoined(label, {std::string_view(digits, length), unit});
}

}  // namespace

std::size_t FormatOneDecimal(char* out, double value) {
    if (!(std::fabs(value) < 1e14)) {
        return 0;
    }
    auto tenths = static_cast<unsigned long long>(std::floor(std::fabs(value) * 10 + 0.5));
    std::size_t length = 0;
    if (value < 0 && tenths != 0) {
        out[length++] = '-';
    }
    char whole[20];
    std::size_t wholeDigits = 0;
    unsigned long long rest = tenths / 10;
    do {
        whole[wholeDigits++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    while (wholeDigits > 0) {
        out[length++] = whole[--wholeDigits];
    }
    out[length++] = '.';
    out[length++] = static_cast<char>('0' + tenths % 10);
    return length;
}

void SetSpeedLabel(std::string& label, float speedKnots, const settings::AppSettings& settings) {
    std::string_view unit = nav::SpeedSuffix(settings.DistanceUnit);
    if (unit.empty()) {
        return;
    }
    float shown = speedKnots * settings.DistanceFactor;
    SetNumberLabel(label, shown, unit);
}

void SetCourseLabel(std::string& label, float courseTrue) {
    SetNumberLabel(label, courseTrue, "\u00B0 T");
}

void RewriteTime(std::string& out, std::string_view received) {
    RewritePairs(out, received, ':');
}

void RewriteDate(std::string& out, std::string_view received) {
    RewritePairs(out, received, '-');
}

}  // namespace nmea
