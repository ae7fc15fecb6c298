#pragma once

#include <utility>
#include <vector>

#include "track/track_store.h"

namespace track_test {

// A track of these points, its breaks found from their time labels as a load finds them.
inline track::Track TrackOf(std::vector<track::TrackPoint> points) {
    track::Track track;
    track.Replace(std::move(points));
    return track;
}

}  // namespace track_test
