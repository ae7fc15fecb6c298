/*
 * Turns system time into LocalDateTime values and those into fixed eight-character texts. Both
 * time scales go through std::tm and FromParts, differing only in the library call that splits the
 * seconds. CachedClock keeps the last conversion and takes the function to use from its derived
 * class, while the two Read functions convert on every call.
 */
#include "nmea/clock.h"

#include "nmea/text_assign.h"

namespace nmea {
namespace {

LocalDateTime FromParts(const std::tm& parts) {
    // std::tm counts years from 1900 and months from 0, so 126 and 0 become 2026 and 1.
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
            parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

LocalDateTime LocalFromTime(std::time_t seconds) {
    std::tm parts{};
#if defined(_WIN32)
    // The Windows functions take the result first, the POSIX ones take it last.
    localtime_s(&parts, &seconds);
#else
    localtime_r(&seconds, &parts);
#endif
    return FromParts(parts);
}

LocalDateTime UtcFromTime(std::time_t seconds) {
    std::tm parts{};
#if defined(_WIN32)
    gmtime_s(&parts, &seconds);
#else
    gmtime_r(&seconds, &parts);
#endif
    return FromParts(parts);
}

// The last two digits of a value, also of a negative one.
int LastTwoDigits(int value) {
    // The remainder keeps the sign of the value: -1 gives -1, which becomes 99.
    value %= 100;
    return value < 0 ? value + 100 : value;
}

void SetTriple(std::string& out, int first, int second, int third, char separator) {
    auto tens = [](int value) { return static_cast<char>('0' + LastTwoDigits(value) / 10); };
    auto ones = [](int value) { return static_cast<char>('0' + LastTwoDigits(value) % 10); };
    // Two digits from each value and two separators always make eight characters; a year of 2026
    // contributes "26".
    AssignEight(out, PackEight(tens(first), ones(first), separator, tens(second), ones(second),
                               separator, tens(third), ones(third)));
}

}  // namespace

LocalDateTime ReadLocalClock() {
    return LocalFromTime(std::time(nullptr));
}

LocalDateTime ReadUtcClock() {
    return UtcFromTime(std::time(nullptr));
}

LocalDateTime CachedClock::operator()() {
    std::time_t now = std::time(nullptr);
    // Testing for a difference, not for a later time, also refreshes the cache when the system
    // clock is set back.
    if (now != second_) {
        second_ = now;
        cached_ = convert_(now);
    }
    return cached_;
}

LocalClock::LocalClock() : CachedClock(&LocalFromTime) {}

UtcClock::UtcClock() : CachedClock(&UtcFromTime) {}

void SetTimeText(std::string& out, const LocalDateTime& now) {
    SetTriple(out, now.Hour, now.Minute, now.Second, ':');
}

void SetDateText(std::string& out, const LocalDateTime& now) {
    SetTriple(out, now.Day, now.Month, now.Year, '-');
}

std::string DateTimeText(const LocalDateTime& now, std::string_view separator) {
    std::string date;
    std::string time;
    SetDateText(date, now);
    SetTimeText(time, now);
    date += separator;
    date += time;
    return date;
}

}  // namespace nmea
