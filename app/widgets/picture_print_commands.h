#pragma once

namespace ui {
class DialogService;
}

namespace app {

class AppContext;
class MainWindow;

// "Print chart" (ch_print) and "Print tracksheet" (t_print_sheet): the open map window's picture
// as now drawn, with its removable figures, fitted to the page.
void ConnectPicturePrintCommands(MainWindow& window, AppContext& context,
                                 ui::DialogService& dialogs);

}  // namespace app
