#pragma once

#include "nav/vessel_fix.h"

namespace nmea {
struct NavState;
}
namespace settings {
struct AppSettings;
}

namespace nav {

// The current position, the effective variation and the shown unit, as the windows read them
// at each update.
VesselFix VesselFixOf(const settings::AppSettings& settings, const nmea::NavState& state);

}  // namespace nav
