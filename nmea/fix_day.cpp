/*
 * Turns the date and time fields of an RMC into a calendar day, and moves that day by at most one
 * to date a fix that carries only its time. ReadFixDay makes the known day, DayOfFix shifts it
 * across midnight, and DateOf hands it on with the full year. Unreadable digits travel as -1 until
 * a range check catches them.
 */
#include "nmea/fix_day.h"

namespace nmea {
namespace {

constexpr int kHalfDay = 12 * 3600;

// Years 2000 to 2099, where every fourth year is a leap year.
int DaysInMonth(int month, int year) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && year % 4 == 0 ? 29 : kDays[month - 1];
}

// The two-digit number at `at`, or -1 when either character is no digit.
int TwoDigits(std::string_view text, std::size_t at) {
    if (text.size() < at + 2) {
        return -1;
    }
    const char tens = text[at];
    const char ones = text[at + 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') {
        return -1;
    }
    return (tens - '0') * 10 + (ones - '0');
}

FixDay NextDay(FixDay day) {
    if (++day.Day > DaysInMonth(day.Month, day.Year)) {
        day.Day = 1;
        if (++day.Month > 12) {
            day.Month = 1;
            day.Year = (day.Year + 1) % 100;
        }
    }
    return day;
}

FixDay PreviousDay(FixDay day) {
    if (--day.Day < 1) {
        if (--day.Month < 1) {
            day.Month = 12;
            // Adding 99 rather than subtracting 1 keeps the year from going negative: 0 becomes
            // 99.
            day.Year = (day.Year + 99) % 100;
        }
        day.Day = DaysInMonth(day.Month, day.Year);
    }
    return day;
}

}  // namespace

int DaySeconds(std::string_view time) {
    const int hours = TwoDigits(time, 0);
    const int minutes = TwoDigits(time, 2);
    const int seconds = TwoDigits(time, 4);
    // 60 seconds: a leap second.
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 60) {
        return -1;
    }
    return hours * 3600 + minutes * 60 + seconds;
}

std::optional<FixDay> ReadFixDay(std::string_view date, std::string_view time) {
    FixDay day;
    day.Day = TwoDigits(date, 0);
    day.Month = TwoDigits(date, 2);
    day.Year = TwoDigits(date, 4);
    // The month must be checked before DaysInMonth uses it as an index; a -1 from TwoDigits fails
    // these same checks.
    if (day.Year < 0 || day.Month < 1 || day.Month > 12 || day.Day < 1 ||
        day.Day > DaysInMonth(day.Month, day.Year)) {
        return std::nullopt;
    }
    // An unreadable time leaves -1 here and the date still counts; DayOfFix then keeps the day
    // unshifted.
    day.Seconds = DaySeconds(time);
    return day;
}

FixDay DayOfFix(const FixDay& known, int seconds) {
    FixDay day = known;
    if (known.Seconds >= 0 && seconds >= 0) {
        // With the known fix at 23:59:58 (86398) and this one at 00:00:03 (3), 3 is below 86398 -
        // 43200 = 43198, so midnight has passed.
        if (seconds < known.Seconds - kHalfDay) {
            day = NextDay(known);
        } else if (seconds > known.Seconds + kHalfDay) {
            day = PreviousDay(known);
        }
    }
    day.Seconds = seconds;
    return day;
}

LocalDateTime DateOf(const FixDay& day) {
    return {2000 + day.Year, day.Month, day.Day, 0, 0, 0};
}

}  // namespace nmea
