#pragma once

#include <QPoint>

#include <string>

#include "chart/drawing_tool.h"
#include "nav/position.h"

class QMenu;

namespace waypoints {
class WaypointStore;
}

namespace chart {

class DrawingToolController;

// The map windows' context menu w_popup after a right click on `window`'s picture: the clicked
// position becomes the mark position that "&Mark/Goto" offers, PopupSource says which window the
// menu's requests go to, and the menu opens at `global` (screen pixels) without waiting for the
// choice.
void OpenMapPopup(QMenu& popup, std::string& popupSource, waypoints::WaypointStore& waypoints,
                  MapWindow window, nav::Position clicked, QPoint global);

// Opens the popup on every right click the tool reports. Everything given must outlive `tool`.
void ConnectMapPopup(DrawingToolController& tool, QMenu& popup, std::string& popupSource,
                     waypoints::WaypointStore& waypoints, MapWindow window);

}  // namespace chart
