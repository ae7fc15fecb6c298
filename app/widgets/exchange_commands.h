#pragma once

namespace ui {
class DialogService;
}

namespace app {

class AppContext;
class MainWindow;

// The "&Garmin" menu's items: the Garmin text files (g_imp_wp, g_exp_wp, g_inp_route,
// g_exp_route, g_inp_track) and GPX (g_imp_gpx, g_exp_gpx). Exports take their date and time
// from the decoders' local clock.
void ConnectExchangeCommands(MainWindow& window, AppContext& context, ui::DialogService& dialogs);

}  // namespace app
