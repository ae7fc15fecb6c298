/*
 * Builds the assembler on the decoders, which the header declares first and so are ready, and
 * clears run-time state without touching the settings.
 */
#include "app/app_context.h"

namespace app {

AppContext::AppContext() : assembler(nmea::DecoderHandler(decoders)) {}

void AppContext::ResetSharedState() {
    go = nav::GotoRequest{};
    CaptureOn = false;
    CaptureBuffer.clear();
    requests = RequestFlags{};
    waypoints.SetMark({});
    waypoints.WaypointsUnsaved = false;
    routes.RouteUnsaved = false;
    tracks.Recorded.Clear();
    log.Reset();
}

}  // namespace app
