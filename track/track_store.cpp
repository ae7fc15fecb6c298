#include "track/track_store.h"

#include "nav/calc.h"
#include "track/track_label.h"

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
    lastTimed_ = kNone;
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
bool Track::StartsPiece(const TrackPoint& point, int intervalSeconds) {
    if (points_.empty()) {
        return false;
    }
    const bool timed = ReadLabelMoment(LabelOf(point)).has_value();
    const bool everTimed = lastTimed_ < points_.size();
    if (breakPending_ && (timed || !everTimed)) {
        return true;
    }
    return timed && everTimed &&
           LabelsBreak(LabelOf(points_[lastTimed_]), LabelOf(point), intervalSeconds);
}

void Track::Append(const TrackPoint& point, int intervalSeconds) {
    float miles = 0.0f;
    if (StartsPiece(point, intervalSeconds)) {
        breaks_.push_back(points_.size());
        breakPending_ = false;
    } else if (!points_.empty()) {
        nav::CalcRecord calc;
        nav::SetPositions(calc, points_.back().Pos(), point.Pos());
        nav::CourseDistance(calc);
        miles = calc.Distance;
    }
    if (ReadLabelMoment(LabelOf(point))) {
        lastTimed_ = points_.size();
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
