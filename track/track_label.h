#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The time label of a recorded track point, "19-12-96  14:03:27" (the live date label, two
// blanks, the live time label), read back: where a track's time runs backwards or jumps, the
// track breaks into pieces.
namespace track {

struct LabelDateTime {
    int year = 0;  // four digits: two-digit years from 80 are 19xx, below 80 20xx
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// A whole label, blanks around it allowed: a real date and a real time; nullopt otherwise.
std::optional<LabelDateTime> ReadLabelDateTime(std::string_view label);

// What a label says of its moment: the time of day, and the day when the label has a date (a
// point recorded before the receiver sent a date has only "  hh:mm:ss").
struct LabelMoment {
    std::optional<std::int64_t> day;  // days since 1970-01-01
    int secondOfDay = 0;
};
std::optional<LabelMoment> ReadLabelMoment(std::string_view label);

// A jump of more than this between two points' times breaks the track.
inline constexpr std::int64_t kLongestGapSeconds = 10 * 60;

// Whether the track breaks between a point labelled `before` and the next labelled `after`:
// the time runs backwards, or leaps forwards by more than ten minutes (or by more than two
// recording intervals, `intervalSeconds`, when those are longer, so that a slow recording keeps
// its line). Two labels without a date are compared as times of day, across midnight. A label
// that is not a time (an imported point's empty one) breaks nothing.
bool LabelsBreak(std::string_view before, std::string_view after, int intervalSeconds = 0);
// The same for two moments already read from their labels.
bool MomentsBreak(const LabelMoment& from, const LabelMoment& to, int intervalSeconds = 0);

}  // namespace track
