#pragma once

namespace ui {
class DialogService;
}

namespace app {

class AppContext;
class MainWindow;

// The main menu's "&Log" items and the main window's logtimer: "&Start logging" (l_start) shows
// gpslog and, once logging runs, starts logtimer and switches the four items; "St&op logging"
// (l_stop) stops it; "S&how log" (l_show) shows gpslshow, which the main window closes when it
// becomes active itself; "&Log entry" (l_text) shows gpsltext. A log tick that cannot write its
// entry stops logging, as "St&op logging" does, after the message with the system's reason.
void ConnectLogCommands(MainWindow& window, AppContext& context, ui::DialogService& dialogs);

}  // namespace app
