#include "nmea/clock.h"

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

void AppendTwoDigits(std::string& out, int value) {
    value %= 100;
    if (value < 0) {
        value += 100;
    }
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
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
    out.clear();
    AppendTwoDigits(out, now.Hour);
    out += ':';
    AppendTwoDigits(out, now.Minute);
    out += ':';
    AppendTwoDigits(out, now.Second);
}

void SetDateText(std::string& out, const LocalDateTime& now) {
    out.clear();
    AppendTwoDigits(out, now.Day);
    out += '-';
    AppendTwoDigits(out, now.Month);
    out += '-';
    AppendTwoDigits(out, now.Year);
}

}  // namespace nmea
