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

class RouteStore;

// gpsrshow, "GPS-Route": the legs of the edited route with their courses, distances and times,
// and the total, computed when the window opens and again whenever the route changes. Prints
// with the title "Route".
class RouteGridWindow : public ListGridWindow {
    Q_OBJECT

  public:
    RouteGridWindow(RouteStore& routes, const settings::AppSettings& settings,
                    const nmea::NavState& navState, ui::DialogService& dialogs,
                    QWidget* parent = nullptr);
};

}  // namespace waypoints
