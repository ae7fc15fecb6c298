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
    changes_.Notify();
}

void Track::Append(std::string_view label, nav::Position position, int intervalSeconds) {
    Append(waypoints::MakeWaypoint(label, position), intervalSeconds);
}

void Track::Break() {
    breakPending_ = !points_.empty();
}

void Track::Append(const TrackPoint& point, int intervalSeconds) {
    float miles = 0.0f;
    if (!points_.empty() &&
        (breakPending_ || LabelsBreak(LabelOf(points_.back()), LabelOf(point), intervalSeconds))) {
        breaks_.push_back(points_.size());
    } else if (!points_.empty()) {
        nav::CalcRecord calc;
        nav::SetPositions(calc, points_.back().Pos(), point.Pos());
        nav::CourseDistance(calc);
        miles = calc.Distance;
    }
    breakPending_ = false;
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
