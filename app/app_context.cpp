#include "app/app_context.h"

namespace app {

AppContext::AppContext() : assembler(nmea::DecoderHandler(decoders)) {}

void AppContext::ResetSharedState() {
    go = nav::GotoRequest{};
    CaptureOn = false;
    CaptureBuffer.clear();
    requests = RequestFlags{};
    WaypointsUnsaved = false;
    RouteUnsaved = false;
}

}  // namespace app
