#pragma once

#include "waypoints/grid_cells.h"

namespace nmea {
struct NavState;
}
namespace settings {
struct AppSettings;
}

namespace waypoints {

// What the grids are computed from: the current position, the planned speed or else the speed
// over ground, the effective variation and the distance unit.
GridInputs GridInputsFrom(const settings::AppSettings& settings, const nmea::NavState& navState);

}  // namespace waypoints
