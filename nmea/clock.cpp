#include "nmea/clock.h"

#include "nmea/text_assign.h"

namespace nmea {
namespace {

LocalDateTime FromTime(std::time_t seconds) {
    std::tm parts{};
#if defined(_WIN32)
    localtime_s(&parts, &seconds);
#else
    localtime_r(&seconds, &parts);
#endif
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
            parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

// Two digits and a separator, or two digits at the end when `separator` is 0.
char* PutTwoDigits(char* out, int value, char separator) {
    value %= 100;
    if (value < 0) {
        value += 100;
    }
    *out++ = static_cast<char>('0' + value / 10);
    *out++ = static_cast<char>('0' + value % 10);
    if (separator != 0) {
        *out++ = separator;
    }
    return out;
}

void SetTriple(std::string& out, int first, int second, int third, char separator) {
    char text[8];
    char* end = PutTwoDigits(text, first, separator);
    end = PutTwoDigits(end, second, separator);
    PutTwoDigits(end, third, 0);
    AssignText(out, std::string_view(text, sizeof text));
}

}  // namespace

LocalDateTime ReadLocalClock() {
    return FromTime(std::time(nullptr));
}

LocalDateTime LocalClock::operator()() {
    std::time_t now = std::time(nullptr);
    if (now != second_) {
        second_ = now;
        cached_ = FromTime(now);
    }
    return cached_;
}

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
