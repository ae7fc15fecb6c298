#include "app/app_context.h"

namespace app {

AppContext::AppContext() : assembler(nmea::DecoderHandler(decoders)) {}

void AppContext::ResetSharedState() {
    go = nav::GotoRequest{};
    CaptureOn = false;
    CaptureBuffer.clear();
    WaypointsUnsaved = false;
    RouteUnsaved = false;
}

}  // namespace app
