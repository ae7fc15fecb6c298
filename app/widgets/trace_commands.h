#pragma once

namespace ui {
class DialogService;
}

namespace app {

class AppContext;
class MainWindow;

// The three items that show the track trace gpstshow modally: "Sho&w track trace" of the chart
// and the tracksheet menus (ch_trace, t_trace) and "&Show tracktrace" of the popup menu
// (p_tracktrace).
void ConnectTraceCommands(MainWindow& window, AppContext& context, ui::DialogService& dialogs);

}  // namespace app
