/*
 * Converts single GPX text values into record fields and back, with no knowledge of XML or files.
 * Reading is strict: a coordinate or time that does not parse completely gives nullopt, which the
 * caller has to handle. Writing expects values already filtered by GpxWritable. Track times pass
 * through DateTime, which is checked by Valid before Shifted does calendar arithmetic on it, and
 * labels hold UTC in both directions.
 */
#include "exchange/gpx_rules.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "nav/number_text.h"
#include "track/track_label.h"

namespace exchange {
namespace {

// Plain numbers as read from the text; they may be out of range until Valid has accepted them.
struct DateTime {
    int year, month, day, hour, minute, second;
};

bool Valid(const DateTime& t) {
    if (t.month < 1 || t.day < 1 || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 ||
        t.second < 0 || t.second > 59) {
        return false;
    }
    // The calendar check catches what the ranges above cannot, such as 31 April or 29 February in
    // a common year. The month is known to be 1 to 12 here, so the casts to unsigned lose nothing.
    return std::chrono::year_month_day{std::chrono::year(t.year),
                                       std::chrono::month(static_cast<unsigned>(t.month)),
                                       std::chrono::day(static_cast<unsigned>(t.day))}
        .ok();
}

// Moves a time by `minutes`, across days, months and years.
DateTime Shifted(const DateTime& t, int minutes) {
    using namespace std::chrono;
    sys_days day{year(t.year) / month(static_cast<unsigned>(t.month)) /
                 std::chrono::day(static_cast<unsigned>(t.day))};
    // The minute sum may be negative or above 59; chrono carries it over. 00:30 shifted by -60
    // becomes 23:30 on the day before.
    sys_seconds at =
        day + hours(t.hour) + std::chrono::minutes(t.minute + minutes) + seconds(t.second);
    // floor rounds towards the past, also before 1970, so the remainder handed to hh_mm_ss is
    // never negative.
    sys_days newDay = floor<days>(at);
    year_month_day ymd(newDay);
    hh_mm_ss clock(at - newDay);
    return {int(ymd.year()),
            static_cast<int>(unsigned(ymd.month())),
            static_cast<int>(unsigned(ymd.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count())};
}

// The offset east of UTC in minutes that a GPX time ends with: none or "Z" is 0, "+hh:mm" and
// "-hh:mm" (or without ":"); nullopt for anything else.
std::optional<int> ZoneMinutes(std::string_view zone) {
    if (zone.empty() || zone == "Z") {
        return 0;
    }
    if (zone[0] != '+' && zone[0] != '-') {
        return std::nullopt;
    }
    int hours = nav::DigitsAt(zone, 1, 2);
    // "+01:00" has its minutes at index 4, "+0100" at index 3. Any other length, such as "+01",
    // leaves minutes at -1 and is refused below.
    std::size_t minuteAt = zone.size() == 6 && zone[3] == ':' ? 4 : 3;
    int minutes = zone.size() == minuteAt + 2 ? nav::DigitsAt(zone, minuteAt, 2) : -1;
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) {
        return std::nullopt;
    }
    // The sign covers hours and minutes together: "-05:30" gives -330.
    return (zone[0] == '-' ? -1 : 1) * (hours * 60 + minutes);
}

}  // namespace

std::optional<float> GpxCoordinate(std::string_view text, double limit) {
    text = nav::TrimBlanks(text);
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // Text left over, such as the "e2" of "1e2", refuses the whole value. The negated comparison
    // also refuses NaN, which from_chars can read and which would pass a plain "> limit" test.
    if (text.empty() || error != std::errc() || stop != end || !(std::fabs(value) <= limit)) {
        return std::nullopt;
    }
    return value;
}

std::optional<waypoints::WaypointRecord> GpxPoint(std::string_view latText,
                                                  std::string_view lonText, std::string_view name) {
    std::optional<float> lat = GpxCoordinate(latText, 90.0);
    std::optional<float> lon = GpxCoordinate(lonText, 180.0);
    if (!lat || !lon) {
        return std::nullopt;
    }
    // Line feeds and tabs of a multi-line <name> have no place in a one-line list entry.
    std::string oneLine(name);
    for (char& c : oneLine) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be
        // blanked as control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
            c = ' ';
        }
    }
    waypoints::WaypointRecord record;
    record.SetName(nav::TrimBlanks(oneLine));
    record.Lat = *lat;
    record.Lon = *lon;
    return record;
}

bool GpxWritable(const waypoints::WaypointRecord& record) {
    return std::isfinite(record.Lat) && std::isfinite(record.Lon) &&
           std::fabs(record.Lat) <= 90.0f && std::fabs(record.Lon) <= 180.0f;
}

std::string GpxNumber(float value) {
    char text[64];
    // Without a precision, to_chars gives the shortest text that reads back to the same float.
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (error != std::errc()) {
        return "0";
    }
    std::string number(text, end);
    return number == "-0" ? "0" : number;
}

std::string RoutesLeftOutText(std::size_t leftOut) {
    return "The file holds " + std::to_string(leftOut + 1) + " routes; only the first was loaded";
}

std::string GpxLongitude(float lon) {
    // Only exactly 180 is changed, so such a point comes back from a file as -180.
    return GpxNumber(lon == 180.0f ? -180.0f : lon);
}

std::optional<std::string> GpxTimeFromLabel(std::string_view label) {
    std::optional<track::LabelDateTime> t = track::ReadLabelDateTime(label);
    if (!t) {
        return std::nullopt;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", t->year, t->month, t->day,
                  t->hour, t->minute, t->second);
    return text;
}

std::optional<std::string> LabelFromGpxTime(std::string_view time) {
    time = nav::TrimBlanks(time);
    // 19 is the length of "2026-12-21T02:03:04"; testing it first keeps the fixed indices inside
    // the text.
    if (time.size() < 19 || time[4] != '-' || time[7] != '-' || time[10] != 'T' ||
        time[13] != ':' || time[16] != ':') {
        return std::nullopt;
    }
    DateTime t{nav::DigitsAt(time, 0, 4),  nav::DigitsAt(time, 5, 2),  nav::DigitsAt(time, 8, 2),
               nav::DigitsAt(time, 11, 2), nav::DigitsAt(time, 14, 2), nav::DigitsAt(time, 17, 2)};
    std::string_view rest = time.substr(19);
    // A fraction is dropped, not rounded: "04.9" stays second 4.
    if (!rest.empty() && rest[0] == '.') {
        std::size_t digits = 1;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') {
            ++digits;
        }
        rest.remove_prefix(digits);
    }
    std::optional<int> zone = ZoneMinutes(rest);
    if (t.year < 1 || !zone || !Valid(t)) {
        return std::nullopt;
    }
    // Local time minus its offset is UTC: "2026-01-01T00:30:00+01:00" becomes "31-12-25
    // 23:30:00".
    DateTime utc = Shifted(t, -*zone);
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%02d  %02d:%02d:%02d", utc.day, utc.month,
                  utc.year % 100, utc.hour, utc.minute, utc.second);
    return text;
}

std::string SkippedText(std::size_t skipped) {
    return std::to_string(skipped) +
           (skipped == 1 ? " point has no position on the globe; it was skipped"
                         : " points have no position on the globe; they were skipped");
}

}  // namespace exchange
