#pragma once

#include <cstdint>
#include <string>

#include "ais/traffic.h"
#include "app/command_line.h"
#include "app/request_flags.h"
#include "chart/chart_record.h"
#include "log/position_log.h"
#include "nav/calc.h"
#include "nav/change_observers.h"
#include "nav/goto.h"
#include "nav/goto_request.h"
#include "nmea/assembler.h"
#include "nmea/decoders.h"
#include "nmea/fix_watch.h"
#include "nmea/input_sources.h"
#include "nmea/live_labels.h"
#include "nmea/nav_state.h"
#include "nmea/output_target.h"
#include "settings/app_settings.h"
#include "track/track_store.h"
#include "waypoints/route_store.h"
#include "waypoints/waypoint_store.h"

namespace app {

// The state every part of the program shares, from start-up to exit. The program makes one and
// hands it by reference to the windows; each test makes a fresh one.
class AppContext {
  public:
    AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    settings::AppSettings settings;
    nmea::NavState nav;
    nmea::SentenceCounters counters;
    nmea::LiveLabels labels;
    // Which input sources run; the only writer of labels.inputlab.
    nmea::InputSourceRecord sources{labels};
    // Whether the fix of running communication is live, and whether its source waits for a
    // connection.
    nmea::FixWatch fix;
    nav::GotoRequest go;
    // The go-to leg: its destination and where it began, drawn by the chart and tracksheet.
    nav::GotoLeg goLeg;
    nav::CalcRecord calc;

    // The decoders work on the members above; the assembler hands them every sentence.
    nmea::DecoderContext decoders{nav, counters, settings, labels, go, calc};

    // CommBuffer and the sentence being assembled; the serial port and the test-file replay
    // append to it, the main window's rectimer assembles it and the decoders take each sentence.
    nmea::SentenceAssembler assembler;

    // The other ships: the AIS sentences ("!") go here instead of to the decoders.
    ais::AisTraffic ais;

    // What the NMEA output does, for the all-messages window.
    nmea::OutputStatus output;

    // The all-messages window wants a copy of everything received.
    bool CaptureOn = false;
    std::string CaptureBuffer;

    // The requests of the menu commands to the polling windows.
    RequestFlags requests;

    // The waypoints with the mark position, and the edited and the active route; their unsaved
    // flags are what the quit questions ask about.
    waypoints::WaypointStore waypoints;
    waypoints::RouteStore routes;

    // The current chart and the chart file it came from (the map window keeps its own copy
    // from when it loaded it).
    chart::CurrentChart chart;

    // The track recorded by the map windows and the trace loaded from a track file. The
    // recorded track breaks wherever an input source starts.
    track::TrackStore tracks;

    // The timed position log.
    logging::PositionLog log;

    // What the command line asked for (ParseCommandLine).
    StartOptions options;

    // The start-up's reset of the shared state, done once the settings are loaded: no go-to
    // destination and none taken from an RMB sentence, no capture, no chart or tracksheet
    // request, no mark position, no unsaved waypoints or route, an empty recorded track, logging
    // off with its defaults.
    void ResetSharedState();

    // The once-a-second look at the AIS targets against the own vessel.
    void TickAis();

  private:
    void BreakTrackOnRestart();

    std::uint64_t feedStartsSeen_ = 0;
    nav::ChangeSubscription inputStarts_;
};

}  // namespace app
