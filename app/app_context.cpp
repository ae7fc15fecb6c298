#include "app/app_context.h"

namespace app {

AppContext::AppContext()
    : assembler([this](std::string_view sentence) {
          if (nmea::IsEncapsulated(sentence)) {
              ais.TakeSentence(sentence);
              return;
          }
          nmea::DecodeSentence(decoders, sentence);
          ais.NoteFix(decoders.PositionUpdates);
      }) {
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

void AppContext::TickAis() {
    const ais::OwnVessel own{settings.CurLat, settings.CurLon,          nav.CourseTrue,
                             nav.SpeedKnots,  !labels.inputlab.empty(), decoders.PositionUpdates};
    const ais::AlarmLimits limits{settings.AisCpaLimit, settings.AisTcpaLimit, settings.AisAlarm,
                                  settings.AisQuietBelow};
    ais.Tick(own, limits);
}

}  // namespace app
