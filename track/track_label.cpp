/*
 * Turns the text label of a track point into a moment and decides whether two moments are too far
 * apart to join. ReadLabelMoment tries the full date and time first and falls back to a time
 * alone; both paths go through TimeAt. LabelsBreak reads two labels and passes them to
 * MomentsBreak, which can also be called with moments read earlier.
 */
#include "track/track_label.h"

#include <algorithm>
#include <chrono>

#include "nav/number_text.h"

namespace track {
namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

// "hh:mm:ss" at `start` as seconds of the day; -1 when it is no time.
int TimeAt(std::string_view text, std::size_t start) {
    // The length is tested first, so the indexing after it stays inside the text; nothing may
    // follow the time.
    if (text.size() != start + 8 || text[start + 2] != ':' || text[start + 5] != ':') {
        return -1;
    }
    int hour = nav::DigitsAt(text, start, 2);
    int minute = nav::DigitsAt(text, start + 3, 2);
    int second = nav::DigitsAt(text, start + 6, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return -1;
    }
    return (hour * 60 + minute) * 60 + second;
}

std::chrono::year_month_day CalendarDay(const LabelDateTime& t) {
    return {std::chrono::year(t.year), std::chrono::month(static_cast<unsigned>(t.month)),
            std::chrono::day(static_cast<unsigned>(t.day))};
}

}  // namespace

std::optional<LabelDateTime> ReadLabelDateTime(std::string_view label) {
    label = nav::TrimBlanks(label);
    if (label.size() != 18 || label[2] != '-' || label[5] != '-' || label.substr(8, 2) != "  ") {
        return std::nullopt;
    }
    int yy = nav::DigitsAt(label, 6, 2);
    int month = nav::DigitsAt(label, 3, 2);
    int day = nav::DigitsAt(label, 0, 2);
    int time = TimeAt(label, 10);
    if (yy < 0 || month < 1 || day < 1 || time < 0) {
        return std::nullopt;
    }
    LabelDateTime t{
        yy >= 80 ? 1900 + yy : 2000 + yy, month, day, time / 3600, time / 60 % 60, time % 60};
    // Refuses days the month lacks, such as 31-02-96, and months above 12.
    if (!CalendarDay(t).ok()) {
        return std::nullopt;
    }
    return t;
}

std::optional<LabelMoment> ReadLabelMoment(std::string_view label) {
    if (std::optional<LabelDateTime> t = ReadLabelDateTime(label)) {
        std::chrono::sys_days day(CalendarDay(*t));
        return LabelMoment{day.time_since_epoch().count(),
                           (t->hour * 60 + t->minute) * 60 + t->second};
    }
    // A label of 18 characters with an impossible date fails here too, as a time alone must be
    // exactly 8 characters long.
    int time = TimeAt(nav::TrimBlanks(label), 0);
    if (time < 0) {
        return std::nullopt;
    }
    return LabelMoment{std::nullopt, time};
}

bool LabelsBreak(std::string_view before, std::string_view after, int intervalSeconds) {
    std::optional<LabelMoment> from = ReadLabelMoment(before);
    std::optional<LabelMoment> to = ReadLabelMoment(after);
    return from && to && MomentsBreak(*from, *to, intervalSeconds);
}

bool MomentsBreak(const LabelMoment& from, const LabelMoment& to, int intervalSeconds) {
    // The interval is widened before it is doubled, so a large one cannot overflow int.
    const std::int64_t longest =
        std::max<std::int64_t>(kLongestGapSeconds, 2 * std::int64_t{intervalSeconds});
    // With a date missing on either side the days are ignored: 23:59:50 to 00:00:05 gives (5 -
    // 86390 + 86400) % 86400 = 15 seconds, no break, while one second backwards gives 86399, a
    // break at ordinary intervals.
    if (from.day && to.day) {
        std::int64_t gap =
            (*to.day - *from.day) * kSecondsPerDay + to.secondOfDay - from.secondOfDay;
        return gap < 0 || gap > longest;
    }
    // Times of day alone: a step back past midnight is the next day.
    std::int64_t gap = (to.secondOfDay - from.secondOfDay + kSecondsPerDay) % kSecondsPerDay;
    return gap > longest;
}

}  // namespace track
