#pragma once

#include <string>
#include <string_view>

#include "nmea/live_labels.h"

namespace settings {
struct AppSettings;
}

// The texts the decoders write into the navigation state and the live panel.
namespace nmea {

// Speed × DistanceFactor as "#0.0 " followed by "Kts", "Km/h" or "M/h" for the distance units
// "Nm", "Km" and "M"; any other unit leaves the label as it is.
void SetSpeedLabel(LiveText& label, float speedKnots, const settings::AppSettings& settings);

// Course as "#0.0" followed by "° T".
void SetCourseLabel(LiveText& label, float courseTrue);

// t[1..2] ":" t[3..4] ":" t[5..6] of a received hhmmss field (decimals of seconds fall away).
// `received` must not view `out`.
void RewriteTime(std::string& out, std::string_view received);

// t[1..2] "-" t[3..4] "-" t[5..6] of a received ddmmyy field.
void RewriteDate(std::string& out, std::string_view received);

// Whether a received hhmmss time can be a time of day: hours t[1..2] below 24, minutes t[3..4]
// below 60 and seconds t[5..6] below 61 (60 for a leap second), none negative. An empty field
// gives no time and passes.
bool TimeInRange(std::string_view received);

// Whether a received ddmmyy date can be one: day t[1..2] 1 to 31 and month t[3..4] 1 to 12. An
// empty field gives no date and passes.
bool DateInRange(std::string_view received);

}  // namespace nmea
