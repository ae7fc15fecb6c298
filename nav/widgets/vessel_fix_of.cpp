/*
 * Position and unit come from the settings; the variation is worked out from the user's value and
 * the one in the NMEA state.
 */
#include "nav/widgets/vessel_fix_of.h"

#include "nav/units.h"
#include "nmea/nav_state.h"
#include "settings/app_settings.h"

namespace nav {

VesselFix VesselFixOf(const settings::AppSettings& settings, const nmea::NavState& state) {
    return {{settings.CurLat, settings.CurLon},
            EffectiveVariation(settings.UserVariation, state.GpsVariation),
            settings.DistanceFactor,
            settings.DistanceUnit};
}

}  // namespace nav
