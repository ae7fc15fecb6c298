#pragma once

#include <span>

#include "nav/message_sink.h"
#include "waypoints/grid_cells.h"
#include "waypoints/waypoint_record.h"

namespace waypoints {

// The waypoints as seen from the current position: the header row, the current position, then
// one row per waypoint (name, latitude, longitude, magnetic and true bearing, distance in the
// shown unit, time at the grid's speed), nearest first. Each waypoint in store order goes above
// the first row whose distance cell is no number or reads more than its own unrounded distance,
// so equal distances keep their store order and a row whose cell reads the same as another's may
// go above it. Without waypoints: the header and one empty row.
GridRows WaypointGridRows(std::span<const WaypointRecord> waypoints, const GridInputs& inputs,
                          const nav::MessageSink& sink = {});

}  // namespace waypoints
