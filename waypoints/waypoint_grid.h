#pragma once

#include <span>

#include "nav/message_sink.h"
#include "waypoints/grid_cells.h"
#include "waypoints/waypoint_record.h"

namespace waypoints {

// The waypoints as seen from the current position: the header row, the current position, then
// one row per waypoint (name, latitude, longitude, magnetic and true bearing, distance in the
// shown unit, time at the grid's speed), nearest first by the distance as shown, waypoints at
// the same shown distance in store order. Without waypoints: the header and one empty row.
GridRows WaypointGridRows(std::span<const WaypointRecord> waypoints, const GridInputs& inputs,
                          const nav::MessageSink& sink = {});

}  // namespace waypoints
