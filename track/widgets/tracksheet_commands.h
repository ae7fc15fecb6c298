#pragma once

namespace app {
class AppContext;
}
namespace ui {
class CommandMenu;
class DialogService;
}  // namespace ui

namespace track {

// The tracksheet in the main window: "&Start " (t_start) opens gpstrack filling the client
// area, or brings the open one to the front; "Sc&ale tracksheet" (t_scale) runs gpsscale;
// "Save tracks&heet" (t_save_sheet) saves the open sheet as drawn. The sheet's recorded points
// enable "Save trac&k".
void ConnectTracksheetCommands(ui::CommandMenu& menu, app::AppContext& context,
                               ui::DialogService& dialogs);

}  // namespace track
