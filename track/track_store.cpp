#include "track/track_store.h"

namespace track {

void Track::Append(std::string_view label, nav::Position position) {
    points_.push_back(waypoints::MakeWaypoint(label, position));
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

bool RecordFix(Track& track, const RecordingInput& input) {
    if (!CanRecord(input)) {
        return false;
    }
    track.Append(TrackLabel(input.datum, input.tijd), input.fix);
    return true;
}

}  // namespace track
