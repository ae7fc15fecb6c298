#pragma once

class QWidget;

namespace track {
class Track;
}
namespace ui {
class DialogService;
}

namespace waypoints {

class RouteStore;
class WaypointStore;

// The GPX commands at the end of the "&Garmin" menu. Like the Garmin commands they keep the
// chosen path with ".WP" as the waypoint file name.

// "Import &GPX (.GPX)" (g_imp_gpx): the file's waypoints replace the store, its first route
// RouteList and its track points the trace, each only when the file holds that kind; the
// questions of MayReplaceWaypoints and MayReplaceRoute come first for the kinds it holds, and a
// No imports nothing. A file that cannot be read, or is no GPX document ("NAME.GPX, line 7:
// ..."), changes nothing.
void ImportGpxCommand(QWidget* parent, WaypointStore& store, RouteStore& routes,
                      track::Track& trace, ui::DialogService& dialogs);

// "Export G&PX (.GPX)" (g_exp_gpx): the store, RouteList and the recorded track as one GPX file,
// after the save dialog's overwrite question for an existing file. With nothing to export it says
// so before any dialog.
void ExportGpxCommand(QWidget* parent, WaypointStore& store, const RouteStore& routes,
                      const track::Track& recorded, ui::DialogService& dialogs);

}  // namespace waypoints
