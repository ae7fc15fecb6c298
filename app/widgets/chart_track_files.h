#pragma once

namespace ui {
class DialogService;
}

namespace app {

class AppContext;
class MainWindow;

// The file menu's chart and track items: "Load &chart" (ch_load), "Cal&ibrate bitmap"
// (ch_calibrate, the window gpscalib), "Load &track" (t_load) and "Save trac&k" (t_save).
void ConnectChartTrackFileCommands(MainWindow& window, AppContext& context,
                                   ui::DialogService& dialogs);

}  // namespace app
