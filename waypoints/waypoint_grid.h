#pragma once

#include <cstddef>
#include <span>
#include <vector>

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

// The order of that placement for waypoints in store order, from each one's unrounded shown
// distance and the value its distance cell reads (NaN for a cell that is no number): indexes into
// the two lists, top row first.
std::vector<std::size_t> GridPlacementOrder(std::span<const double> shown,
                                            std::span<const double> cells);

}  // namespace waypoints
