#pragma once

#include <filesystem>

class QWidget;

namespace app {
class AppContext;
}
namespace ui {
class DialogService;
}

// The chart file loader: "Load &chart" of the file menu, the "c" option of the command line and
// the chart window's start and reload all take a chart file through here.
namespace chart {

// Reads the chart file at `path` into the current chart and raises ChartReloadRequest. A file
// that cannot be taken gives "File not found" (beep, OK) and leaves the current chart, its file
// path and the request as they were. True when the chart was loaded.
bool LoadChartFromPath(QWidget* parent, app::AppContext& context, ui::DialogService& dialogs,
                       const std::filesystem::path& path);

// "Load &chart" (ch_load): asks for a chart file ("Charts (*.CHT)|*.CHT") and loads it as
// LoadChartFromPath does. A cancelled dialog changes nothing. True when a chart was loaded.
bool LoadChartCommand(QWidget* parent, app::AppContext& context, ui::DialogService& dialogs);

}  // namespace chart
