#pragma once

namespace ui {
class DialogService;
}

namespace app {

class AppContext;
class MainWindow;

// The main menu's waypoint and route items: the file commands (wp_load, wp_append, wp_save,
// rt_load, rt_save), the print requests of the two grids (wp_print, rt_print), the windows
// gpswayp, gpswshow, gpsroute and gpsrshow (w_waypoints, wp_wshow, w_route, wp_rshow) and the
// mark dialog (w_mark at the current position, p_mark at the right-clicked one). Every window tells
// the menu when it opens and closes, so that the enable rules follow it.
void ConnectWaypointCommands(MainWindow& window, AppContext& context, ui::DialogService& dialogs);

}  // namespace app
