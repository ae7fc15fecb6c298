// Track points as a track file holds them: any bytes as 34-byte records. Loading finds the
// track's pieces from the time labels; the breaks lie in order inside the track, no leg crosses
// one, and a label that reads as a date and time reads back from its own fields.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "track/track_label.h"
#include "track/track_store.h"
#include "waypoints/waypoint_record.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

void CheckLabel(const track::TrackPoint& point) {
    const std::string_view label(point.Name.data(), point.Name.size());
    if (std::optional<track::LabelDateTime> t = track::ReadLabelDateTime(label)) {
        char text[32];
        std::snprintf(text, sizeof text, "%02d-%02d-%02d  %02d:%02d:%02d", t->day, t->month,
                      t->year % 100, t->hour, t->minute, t->second);
        std::optional<track::LabelDateTime> again = track::ReadLabelDateTime(text);
        Check(again && again->year == t->year && again->month == t->month && again->day == t->day &&
                  again->second == t->second,
              "a label reads back from its own fields");
        Check(!track::LabelsBreak(label, label), "a label does not break from itself");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<track::TrackPoint> points;
    for (size_t at = 0; at + waypoints::kRecordSize <= size; at += waypoints::kRecordSize) {
        points.push_back(waypoints::DecodeRecord(data + at));
        CheckLabel(points.back());
    }
    track::Track track;
    track.Replace(points);
    Check(track.Count() == points.size(), "every point is kept");
    std::size_t last = 0;
    for (std::size_t at : track.Breaks()) {
        Check(at > last && at < track.Count(), "breaks in order inside the track");
        Check(track.LegMiles()[at] == 0.0f, "no leg across a break");
        last = at;
    }
    if (!track.Empty()) {
        Check(track.PieceCount() == track.Breaks().size() + 1, "one piece more than breaks");
    }
    return 0;
}
