#pragma once

#include <string_view>

#include "nav/position.h"

namespace nav {

// What the go-to window and the anchor watch read of the vessel and the settings each time they
// work out where it is.
struct VesselFix {
    Position current;        // CurLat, CurLon
    float variation = 0.0f;  // the effective variation
    float distanceFactor = 1.0f;
    std::string_view distanceUnit = "Nm";
};

}  // namespace nav
