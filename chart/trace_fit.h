#pragma once

#include <span>
#include <string>
#include <vector>

#include "waypoints/waypoint_record.h"

// The track trace: the whole recorded track as one line figure fitted to a picture, with the
// shape the track has on a Mercator chart, so the user sees the voyage at a glance.
namespace chart {

// The room the figure leaves free on the right or at the bottom, twips.
inline constexpr double kTraceMarginTwips = 50.0;

struct TraceLine {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    friend bool operator==(const TraceLine&, const TraceLine&) = default;
};

struct TraceFigure {
    // Picture units per minute of arc, the same on both axes so the figure keeps its proportions.
    double k = 0.0;
    // One line per pair of successive usable points, the bounding box's top-left corner at the
    // picture's; none for fewer than two usable points.
    std::vector<TraceLine> lines;
    // "Wrong value in latitude detected" once when any position failed, else empty.
    std::string message;
};

// Fits the track to a picture of `width` x `height` units (pixels or twips) leaving `margin` of
// the same units free. Positions that are not finite, beyond the poles or beyond 180 degrees of
// longitude are skipped, and so are those whose meridional parts fail. A picture with no room
// beyond the margin gets k = 0 and no lines.
TraceFigure FitTrace(std::span<const waypoints::WaypointRecord> track, double width, double height,
                     double margin);

}  // namespace chart
