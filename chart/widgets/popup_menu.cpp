/*
 * Connects a right click reported by the drawing tool to the shared context menu.
 */
#include "chart/widgets/popup_menu.h"

#include <QMenu>

#include "chart/widgets/drawing_tool_controller.h"
#include "waypoints/waypoint_store.h"

namespace chart {

void OpenMapPopup(QMenu& popup, std::string& popupSource, waypoints::WaypointStore& waypoints,
                  MapWindow window, nav::Position clicked, QPoint global) {
    // Mark and source are set first because popup() returns at once, and a menu choice may read
    // them later.
    waypoints.SetMark(clicked);
    popupSource = PopupSource(window);
    popup.popup(global);
}

void ConnectMapPopup(DrawingToolController& tool, QMenu& popup, std::string& popupSource,
                     waypoints::WaypointStore& waypoints, MapWindow window) {
    // With the tool as context the connection ends with it, as do the captured references.
    QObject::connect(
        &tool, &DrawingToolController::popupRequested, &tool,
        [&popup, &popupSource, &waypoints, window](nav::Position clicked, QPoint global) {
            OpenMapPopup(popup, popupSource, waypoints, window, clicked, global);
        });
}

}  // namespace chart
