#pragma once

#include <QString>

#include <filesystem>

class QWidget;

namespace ui {
class DialogService;
}

namespace waypoints {

class RouteStore;
class WaypointStore;

// The file menu's waypoint and route commands: each asks for the file through the dialog
// service (a cancelled dialog ends the command silently) and reports errors through it.

// Before a command replaces the store (or RouteList) that holds unsaved changes: "Waypoints are
// not saved, load anyway?" ("Route is not saved, load anyway?"); true when nothing is unsaved or
// the answer is Yes.
bool MayReplaceWaypoints(QWidget* parent, const WaypointStore& store, ui::DialogService& dialogs);
bool MayReplaceRoute(QWidget* parent, const RouteStore& routes, ui::DialogService& dialogs);

// "Load &waypoints" (wp_load): replaces the store with the file's waypoints, after the question
// above.
void LoadWaypointsCommand(QWidget* parent, WaypointStore& store, ui::DialogService& dialogs);
// "A&ppend waypoints" (wp_append).
void AppendWaypointsCommand(QWidget* parent, WaypointStore& store, ui::DialogService& dialogs);
// "Sa&ve waypoints" (wp_save): "No waypoints" without a dialog when the store is empty.
void SaveWaypointsCommand(QWidget* parent, WaypointStore& store, ui::DialogService& dialogs);
// "Load &route" (rt_load), after the question above.
void LoadRouteCommand(QWidget* parent, RouteStore& routes, ui::DialogService& dialogs);
// "Save ro&ute" (rt_save): "No route" when empty; "Route exists, overwrite?" for an existing file.
void SaveRouteCommand(QWidget* parent, RouteStore& routes, ui::DialogService& dialogs);

// A path from a file dialog in the file system's encoding.
std::filesystem::path FilePath(const QString& path);

}  // namespace waypoints
