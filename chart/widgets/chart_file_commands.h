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
// the chart window's start and reload all take a chart file through here; a georeferenced chart
// (GeoTIFF, BSB/KAP, MBTiles) is imported on the way.
namespace chart {

// Whether `path` names a georeferenced chart rather than a chart file (by its first bytes and
// its name; see chart::IsGeoreferencedChart).
bool IsGeoreferencedChartPath(const std::filesystem::path& path);

// Reads the chart file at `path` into the current chart and raises ChartReloadRequest. A file
// that cannot be taken gives "File not found" (beep, OK) and leaves the current chart, its file
// path and the request as they were. A georeferenced chart becomes the current chart with the
// record that fits it, its file as both chart file and picture: a rotated one is refused with
// its message, and one whose projection differs from the program's by more than 2 pixels only
// after Yes to the question. True when the chart was loaded.
bool LoadChartFromPath(QWidget* parent, app::AppContext& context, ui::DialogService& dialogs,
                       const std::filesystem::path& path);

// "Load &chart" (ch_load): asks for a chart file ("Charts (*.CHT *.KAP *.TIF *.TIFF
// *.MBTILES)") and loads it as LoadChartFromPath does. A cancelled dialog changes nothing. True
// when a chart was loaded.
bool LoadChartCommand(QWidget* parent, app::AppContext& context, ui::DialogService& dialogs);

// "Save chart fi&le" (ch_savecht): writes the current chart as a chart file, proposed beside its
// picture, so that a georeferenced chart loads later as any chart file does. "No chart loaded"
// when there is none; a failed write is reported. True when the file was written.
bool SaveChartFileCommand(QWidget* parent, app::AppContext& context, ui::DialogService& dialogs);

}  // namespace chart
