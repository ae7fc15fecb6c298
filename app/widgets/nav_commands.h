#pragma once

namespace ui {
class DialogService;
}

namespace app {

class AppContext;
class MainWindow;

// The navigation windows in the main window: "&Go to waypoint" (w_goto) opens gpsgoto or brings
// it to the front, and so does Timer1 while a go-to request waits, except that it leaves an open
// go-to window alone (the request waits until it closes); "Anc&hor watch" (c_anchor) opens
// gpswatch and "&Calculations" (w_calc) gpscalc, whose "Add &waypoint" runs the mark dialog.
// Every window tells the menu when it opens and closes.
void ConnectNavCommands(MainWindow& window, AppContext& context, ui::DialogService& dialogs);

}  // namespace app
