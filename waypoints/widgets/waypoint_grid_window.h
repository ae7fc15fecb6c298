#pragma once

#include "waypoints/widgets/list_grid_window.h"

namespace nmea {
struct NavState;
}
namespace settings {
struct AppSettings;
}
namespace ui {
class DialogService;
}

namespace waypoints {

class WaypointStore;

// gpswshow, "GPS-Waypoints from current position": every waypoint with its bearing, distance
// and time from the current position, nearest first, computed when the window opens and again
// whenever the store changes. Prints with the title "Waypoints".
class WaypointGridWindow : public ListGridWindow {
    Q_OBJECT

  public:
    WaypointGridWindow(WaypointStore& store, const settings::AppSettings& settings,
                       const nmea::NavState& navState, ui::DialogService& dialogs,
                       QWidget* parent = nullptr);
};

}  // namespace waypoints
