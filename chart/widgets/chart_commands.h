#pragma once

namespace app {
class AppContext;
class MainWindow;
}  // namespace app
namespace ui {
class DialogService;
}

namespace chart {

// The chart menu's own commands: "&Start" opens the chart window (loading a chart first when
// none is loaded), "&Zoom" asks for a percentage, "S&ave chart" saves the picture as drawn. The
// other chart items only raise requests, which the menu itself does.
void ConnectChartCommands(app::MainWindow& window, app::AppContext& context,
                          ui::DialogService& dialogs);

}  // namespace chart
