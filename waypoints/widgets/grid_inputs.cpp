#include "waypoints/widgets/grid_inputs.h"

#include "nav/units.h"
#include "nmea/nav_state.h"
#include "settings/app_settings.h"

namespace waypoints {

// Gathers the input of the grid calculations from the settings and the live navigation state. The
// values are read at the moment of the call, so a later change needs a new call.
GridInputs GridInputsFrom(const settings::AppSettings& settings, const nmea::NavState& navState) {
    GridInputs inputs;
    inputs.Current = {settings.CurLat, settings.CurLon};
    inputs.Speed = GridSpeed(settings.VesselSpeed, navState.SpeedKnots);
    inputs.Variation = nav::EffectiveVariation(settings.UserVariation, navState.GpsVariation);
    inputs.DistanceFactor = settings.DistanceFactor;
    inputs.DistanceUnit = settings.DistanceUnit;
    return inputs;
}

}  // namespace waypoints
