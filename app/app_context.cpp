#include "app/app_context.h"

namespace app {

AppContext::AppContext() : assembler(nmea::DecoderHandler(decoders)) {
    inputStarts_ = sources.Changes().Subscribe([this] { BreakTrackOnRestart(); });
}

// A new start of the input is a new voyage, or the same replayed again: its first point is not
// joined to the last one recorded.
void AppContext::BreakTrackOnRestart() {
    if (sources.FeedStarts() != feedStartsSeen_) {
        feedStartsSeen_ = sources.FeedStarts();
        tracks.Recorded.Break();
    }
}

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
