#include "track/track_store.h"

#include "nav/calc.h"

namespace track {
namespace {

// The label as stored: the time labels are plain ASCII, so no conversion is needed to read them.
std::string_view LabelOf(const TrackPoint& point) {
    return {point.Name.data(), point.Name.size()};
}

}  // namespace

void Track::Clear() {
    points_.clear();
    legMiles_.clear();
    breaks_.clear();
    breakPending_ = false;
    lastTimed_.reset();
    changes_.Notify();
}

void Track::Append(std::string_view label, nav::Position position, int intervalSeconds) {
    Append(waypoints::MakeWaypoint(label, position), intervalSeconds);
}

void Track::Break() {
    breakPending_ = !points_.empty();
}

// Points without a time label (recorded while the live labels were cleared, or imported without
// times) are passed over when the time is compared: the new point's time is held against the
// last point that had one. Right after an input restart the labels are empty and the fix is
// still the old one, so a pending break waits for the first point that has a time again, unless
// the track never had one (an import without times).
bool Track::StartsPiece(const std::optional<LabelMoment>& moment, int intervalSeconds) const {
    if (points_.empty()) {
        return false;
    }
    if (breakPending_ && (moment || !lastTimed_)) {
        return true;
    }
    return moment && lastTimed_ && MomentsBreak(*lastTimed_, *moment, intervalSeconds);
}

void Track::Append(const TrackPoint& point, int intervalSeconds) {
    // Each label is read once, as its point comes.
    const std::optional<LabelMoment> moment = ReadLabelMoment(LabelOf(point));
    float miles = 0.0f;
    if (StartsPiece(moment, intervalSeconds)) {
        breaks_.push_back(points_.size());
        breakPending_ = false;
    } else if (!points_.empty()) {
        nav::CalcRecord calc;
        nav::SetPositions(calc, points_.back().Pos(), point.Pos());
        nav::CourseDistance(calc);
        miles = calc.Distance;
    }
    if (moment) {
        lastTimed_ = moment;
    }
    points_.push_back(point);
    legMiles_.push_back(miles);
    changes_.Notify();
}

void Track::Replace(std::vector<TrackPoint> points) {
    auto toldOnce = changes_.Hold();
    Clear();
    points_.reserve(points.size());
    legMiles_.reserve(points.size());
    for (const TrackPoint& point : points) {
        Append(point);
    }
}

float Track::DistanceRun(float distanceFactor) const {
    float run = 0.0f;
    for (std::size_t i = 1; i < legMiles_.size(); ++i) {
        run += legMiles_[i] * distanceFactor;
    }
    return run;
}

std::string TrackLabel(std::string_view datum, std::string_view tijd) {
    std::string label(datum);
    label += "  ";
    label += tijd;
    return label;
}

bool TrackRecorder::Tick(int trackInterval) {
    ++ticks_;
    // Less-than also copes with an interval shortened in mid-count: at 40 ticks, a new interval of
    // 30 completes on the next tick.
    if (ticks_ < trackInterval) {
        return false;
    }
    ticks_ = 0;
    return true;
}

bool RecordFix(Track& track, const RecordingInput& input, int intervalSeconds) {
    if (!CanRecord(input)) {
        return false;
    }
    track.Append(TrackLabel(input.datum, input.tijd), input.fix, intervalSeconds);
    return true;
}

}  // namespace track
