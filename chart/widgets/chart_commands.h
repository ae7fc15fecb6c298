#pragma once

namespace app {
class AppContext;
}
namespace ui {
class CommandMenu;
class DialogService;
}  // namespace ui

namespace chart {

// The chart menu's own commands: "&Start" opens the chart window (loading a chart first when
// none is loaded), "&Zoom" asks for a percentage, "S&ave chart" saves the picture as drawn. The
// other chart items only raise requests, which the menu itself does.
void ConnectChartCommands(ui::CommandMenu& menu, app::AppContext& context,
                          ui::DialogService& dialogs);

}  // namespace chart
