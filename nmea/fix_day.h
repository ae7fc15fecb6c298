#pragma once

#include <optional>
#include <string_view>

#include "nmea/clock.h"

// The UTC day a fix belongs to. GGA carries only its time of day, so it takes the day of the
// last RMC; where the two times of day lie more than twelve hours apart, midnight came between
// them and the GGA's day is the RMC's next (or previous) day.
namespace nmea {

struct FixDay {
    int Day = 1;       // 1 to 31
    int Month = 1;     // 1 to 12
    int Year = 0;      // two digits, read as 2000 to 2099
    int Seconds = -1;  // seconds into the day of the fix the day came with; -1: not known
};

// Seconds of the day of an hhmmss field (decimals of seconds fall away); -1 when its first six
// characters are not the digits of a time of day.
int DaySeconds(std::string_view time);

// The day of an RMC: its ddmmyy date field and its hhmmss time field; nullopt when the date is
// not six digits of a calendar day (an empty field, "000000").
std::optional<FixDay> ReadFixDay(std::string_view date, std::string_view time);

// The day of a fix at `seconds` into its day, taken from the day of an earlier or later fix:
// the same day, or the day after or before when the two times lie more than twelve hours apart.
// With a time unknown on either side it is the known day.
FixDay DayOfFix(const FixDay& known, int seconds);

// The calendar date of `day` at midnight, for SetDateText.
LocalDateTime DateOf(const FixDay& day);

}  // namespace nmea
