#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nav/change_observers.h"
#include "nav/position.h"
#include "waypoints/waypoint_record.h"

// The two tracks the program keeps: the recorded track, which the chart window and the
// tracksheet append to while they follow the receiver, and the trace, a track loaded from a file
// or imported, drawn for comparison.
namespace track {

// A track point is a 34-byte record: the name holds the date and time of the recording (empty
// for an imported point); the flag is "A" in files and not used in memory.
using TrackPoint = waypoints::WaypointRecord;

class Track {
  public:
    void Clear();
    // The label is cut or padded to 25 characters.
    void Append(std::string_view label, nav::Position position);
    void Append(const TrackPoint& point);

    std::size_t Count() const { return points_.size(); }
    bool Empty() const { return points_.empty(); }
    std::span<const TrackPoint> Points() const { return points_; }
    const TrackPoint& operator[](std::size_t i) const { return points_[i]; }

    // The rhumb-line distance in nautical miles from point i - 1 to point i (0 for the first),
    // worked out once as each point comes, so that a redraw of a long track need not.
    std::span<const float> LegMiles() const { return legMiles_; }
    // The sum of the legs in the unit of `distanceFactor`, added up leg by leg.
    float DistanceRun(float distanceFactor) const;

    // Replaces every point at once (a load that succeeded), told as one change.
    void Replace(std::vector<TrackPoint> points);

    // Told after every change of the points: the map windows draw the trace again.
    nav::ChangeObservers& Changes() const { return changes_; }

  private:
    std::vector<TrackPoint> points_;
    std::vector<float> legMiles_;
    mutable nav::ChangeObservers changes_;
};

struct TrackStore {
    Track Recorded;
    Track Trace;
};

// The label of a recorded point: the date label, two blanks and the time label
// ("19-12-96  14:03:27").
std::string TrackLabel(std::string_view datum, std::string_view tijd);

// Counts one-second ticks between recordings. Each window that records keeps its own.
class TrackRecorder {
  public:
    // Counts a tick; true on the tick on which the count reaches `trackInterval`, after which
    // the count starts again. An interval of 0 or 1 (or less) completes on every tick.
    bool Tick(int trackInterval);
    void Reset() { ticks_ = 0; }
    int Ticks() const { return ticks_; }

  private:
    int ticks_ = 0;
};

// What a recording tick reads of the receiver and the main window's live labels.
struct RecordingInput {
    nav::Position fix;       // CurLat, CurLon; (0, 0) is no fix
    bool inputRuns = false;  // inputlab is not empty
    std::string_view datum;
    std::string_view tijd;
};

// Whether a completed interval records: only with a fix while an input source runs.
inline bool CanRecord(const RecordingInput& input) {
    return input.fix.IsSet() && input.inputRuns;
}

// Appends the fix with its label to `track` when CanRecord; true when it did.
bool RecordFix(Track& track, const RecordingInput& input);

}  // namespace track
