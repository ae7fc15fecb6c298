#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nav/change_observers.h"
#include "nav/position.h"
#include "track/track_label.h"
#include "waypoints/waypoint_record.h"

// The two tracks the program keeps: the recorded track, which the chart window and the
// tracksheet append to while they follow the receiver, and the trace, a track loaded from a file
// or imported, drawn for comparison.
namespace track {

// A track point is a 34-byte record: the name holds the date and time of the recording (empty
// for an imported point); the flag is "A" in files and not used in memory.
using TrackPoint = waypoints::WaypointRecord;

// A track is one or more pieces: it breaks where the input restarted (Break) and where the time
// labels of two points run backwards or leap forwards (LabelsBreak). The pieces are drawn
// unjoined, and the leap between two of them is no distance run.
class Track {
  public:
    void Clear();
    // The label is cut or padded to 25 characters. `intervalSeconds`, the recording interval,
    // widens the gap between labels that counts as a leap (LabelsBreak).
    void Append(std::string_view label, nav::Position position, int intervalSeconds = 0);
    void Append(const TrackPoint& point, int intervalSeconds = 0);
    // The next point appended starts a new piece (an input source started, an imported track's
    // next segment); in a track with time labels, the next point that has one. Nothing changes
    // for an empty track.
    void Break();

    std::size_t Count() const { return points_.size(); }
    bool Empty() const { return points_.empty(); }
    std::span<const TrackPoint> Points() const { return points_; }
    const TrackPoint& operator[](std::size_t i) const { return points_[i]; }

    // The indices of the points that start a piece, other than point 0, in order.
    std::span<const std::size_t> Breaks() const { return breaks_; }
    // 0 for an empty track.
    std::size_t PieceCount() const { return points_.empty() ? 0 : breaks_.size() + 1; }

    // The rhumb-line distance in nautical miles from point i - 1 to point i (0 for the first of
    // each piece), worked out once as each point comes, so that a redraw of a long track need
    // not.
    std::span<const float> LegMiles() const { return legMiles_; }
    // The sum of the legs in the unit of `distanceFactor`, added up leg by leg.
    float DistanceRun(float distanceFactor) const;

    // Replaces every point at once (a load that succeeded), told as one change; the breaks are
    // found again from the time labels.
    void Replace(std::vector<TrackPoint> points);

    // Told after every change of the points: the map windows draw the trace again.
    nav::ChangeObservers& Changes() const { return changes_; }

  private:
    std::vector<TrackPoint> points_;
    std::vector<float> legMiles_;
    std::vector<std::size_t> breaks_;
    bool StartsPiece(const std::optional<LabelMoment>& moment, int intervalSeconds) const;

    bool breakPending_ = false;
    std::optional<LabelMoment> lastTimed_;  // the moment of the last point with a time label
    mutable nav::ChangeObservers changes_;
};

// Walks a track's breaks along with its points, in order: whether point i starts a piece.
class PieceStarts {
  public:
    explicit PieceStarts(std::span<const std::size_t> breaks) : breaks_(breaks) {}
    bool At(std::size_t i) {
        while (next_ < breaks_.size() && breaks_[next_] < i) {
            ++next_;
        }
        return i == 0 || (next_ < breaks_.size() && breaks_[next_] == i);
    }

  private:
    std::span<const std::size_t> breaks_;
    std::size_t next_ = 0;
};

// What a map window has drawn of the recorded track's pieces, so that its tracking tick never
// joins its last point to a point of a later piece (the other map window may have recorded the
// first point after the break).
class PieceFollower {
  public:
    void Reset() { seen_ = 0; }
    // After a redraw that walked the whole track.
    void Sync(const Track& track) { seen_ = track.PieceCount(); }
    // After this window appended a point: true when it continues the piece the window drew last
    // (or, when it has drawn none, the track's first piece).
    bool Continues(const Track& track) {
        const bool continues = track.PieceCount() == std::max<std::size_t>(seen_, 1);
        seen_ = track.PieceCount();
        return continues;
    }

  private:
    std::size_t seen_ = 0;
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
    bool fixStale = false;  // nothing decoded for five seconds: the fix is the last known one
};

// Whether a completed interval records: only with a live fix while an input source runs (a stale
// fix would add the same old position as a new point).
inline bool CanRecord(const RecordingInput& input) {
    return input.fix.IsSet() && input.inputRuns && !input.fixStale;
}

// Appends the fix with its label to `track` when CanRecord; true when it did. `intervalSeconds`
// as for Track::Append.
bool RecordFix(Track& track, const RecordingInput& input, int intervalSeconds = 0);

}  // namespace track
