#pragma once

#include <string>
#include <string_view>

#include "nmea/live_labels.h"

// The position fields of RMC, GGA, RMA (the current position) and RMB (the destination): a
// latitude ddmm.mmm or longitude dddmm.mmm text and its hemisphere letter.
namespace nmea {

// The latitude rule. False (the sentence is rejected) when the degrees t[1..2] are 90 or more,
// the minutes t[3..7] more than 60 or the letter neither "N" nor "S"; also when a part is
// negative or the result would leave -90..90 (minutes 60.009 at 89 degrees). Otherwise gives
// value(t[1..2]) + value(t[3..8]) / 60, negated for "S".
bool LatitudeDegrees(std::string_view t, std::string_view h, double& degrees);

// The longitude rule: degrees t[1..3] more than 179, minutes t[4..8] more than 60, a letter
// neither "W" nor "E", a negative part or a result beyond -180..180 reject. Otherwise gives
// value(t[1..3]) + value(t[4..9]) / 60, negated for "W".
bool LongitudeDegrees(std::string_view t, std::string_view h, double& degrees);

// The live labels: t[1..2] "°" t[3..8] "'" h, and t[1..3] "°" t[4..8] "'" h (one minute digit
// fewer than the value uses).
void SetLatitudeLabel(LiveText& label, std::string_view t, std::string_view h);
void SetLongitudeLabel(LiveText& label, std::string_view t, std::string_view h);

}  // namespace nmea
