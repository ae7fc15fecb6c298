#pragma once

#include <QString>

#include <filesystem>
#include <functional>

#include "nav/message_sink.h"
#include "nmea/clock.h"

class QWidget;

namespace track {
class Track;
}
namespace ui {
class DialogService;
struct FileRequest;
}  // namespace ui

namespace waypoints {

class RouteStore;
class WaypointStore;

// The "&Garmin" menu's commands. Each asks for its file with the open dialog (exports too), ends
// silently when it is cancelled, and keeps the chosen path with the extension ".WP" as the
// waypoint file name, so that "Sa&ve waypoints" later cannot write binary records over the text
// file. An import reads the whole file before it replaces anything; its target's lists refill
// once. Exports stamp every line with the date and time of `clock` (the computer's when empty).

// "&Import waypoints (.SWP)" (g_imp_wp): the file's waypoints replace the store, after the
// question of MayReplaceWaypoints.
void ImportSwpCommand(QWidget* parent, WaypointStore& store, ui::DialogService& dialogs);
// "&Export waypoints (.SWP)" (g_exp_wp): "No waypoints loaded" before any dialog when the store is
// empty; an existing file gets the "File already exists" question.
void ExportSwpCommand(QWidget* parent, WaypointStore& store, ui::DialogService& dialogs,
                      const nmea::Clock& clock);
// "I&mport routes (.RWP)" (g_inp_route): the question of MayReplaceRoute, the route id dialog,
// then the file's lines of that route replace RouteList.
void ImportRwpCommand(QWidget* parent, RouteStore& routes, WaypointStore& store,
                      ui::DialogService& dialogs);
// "E&xport routes (.RWP)" (g_exp_route): "No routes loaded" when RouteList is empty, then the
// route id dialog, the file and the "File already exists" question.
void ExportRwpCommand(QWidget* parent, RouteStore& routes, WaypointStore& store,
                      ui::DialogService& dialogs, const nmea::Clock& clock);
// "Import &trackdata (.TWP)" (g_inp_track): the file's points replace the trace.
void ImportTwpCommand(QWidget* parent, track::Track& trace, WaypointStore& store,
                      ui::DialogService& dialogs);

// An import: the open dialog (the chosen path with ".WP" becomes the waypoint file name), then
// `import` of the chosen file under the hourglass, its messages shown after it.
using ExchangeImport =
    std::function<void(const std::filesystem::path& path, const nav::MessageSink& sink)>;
void ImportExchangeFile(QWidget* parent, WaypointStore& store, ui::DialogService& dialogs,
                        const ui::FileRequest& request, const ExchangeImport& import);

}  // namespace waypoints
