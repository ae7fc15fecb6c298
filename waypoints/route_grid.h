#pragma once

#include <span>

#include "nav/message_sink.h"
#include "waypoints/grid_cells.h"
#include "waypoints/waypoint_record.h"

namespace waypoints {

// The legs of a route: the header row, one row per entry with the leg that ends there (the first
// entry's leg has length 0 and courses 0.0°), then "Total distance" with the summed distance and
// time (0:00 at speed 0). A route of at most one entry gives the header and empty rows, one more
// than entries.
GridRows RouteGridRows(std::span<const WaypointRecord> route, const GridInputs& inputs,
                       const nav::MessageSink& sink = {});

}  // namespace waypoints
