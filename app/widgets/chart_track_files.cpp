/*
 * Wires the chart and track entries of the file menu to handlers that work on the shared
 * AppContext. ConnectChartTrackFileCommands creates the command object and calls Connect once,
 * which ties each item name to a lambda. Loading a chart can lead straight on to the chart window,
 * while calibration opens a window of its own.
 */
#include "app/widgets/chart_track_files.h"

#include <QAction>

#include "app/widgets/main_menu.h"
#include "app/widgets/main_window.h"
#include "app/widgets/menu_commands.h"
#include "chart/widgets/calibration_window.h"
#include "chart/widgets/chart_file_commands.h"
#include "track/widgets/track_file_commands.h"

namespace app {
namespace {

class ChartTrackFileCommands : public MenuCommands {
  public:
    ChartTrackFileCommands(MainWindow& window, AppContext& context, ui::DialogService& dialogs)
        : MenuCommands(window, context, dialogs) {}

    void Connect() const {
        On("ch_load", [this] { LoadChart(); });
        On("ch_calibrate", [this] { OpenCalibration(); });
        // Loading is handed tracks.Trace and saving tracks.Recorded, two separate members; do not
        // swap them.
        On("t_load",
           [this] { track::LoadTrackCommand(&window_, context_.tracks.Trace, dialogs_); });
        On("t_save",
           [this] { track::SaveTrackCommand(&window_, context_.tracks.Recorded, dialogs_); });
    }

  private:
    // A georeferenced chart needs no calibration, so its window opens at once (a window that is
    // open already reloads it on the request the load raised).
    void LoadChart() const {
        // The load must run first: the path tested after it is the one the load leaves in the
        // context.
        if (!chart::LoadChartCommand(&window_, context_, dialogs_) ||
            !chart::IsGeoreferencedChartPath(context_.chart.FilePath)) {
            return;
        }
        // Triggering the menu item reuses whatever is connected to ch_start, so the opening code
        // is not repeated here.
        QAction* start = window_.Menu().Action(QStringLiteral("ch_start"));
        if (start->isEnabled()) {
            start->trigger();
        }
    }

    void OpenCalibration() const {
        Open(QStringLiteral("gpscalib"), [this] {
            return new chart::CalibrationWindow({context_.chart, context_.waypoints}, dialogs_);
        });
    }
};

}  // namespace

void ConnectChartTrackFileCommands(MainWindow& window, AppContext& context,
                                   ui::DialogService& dialogs) {
    (new ChartTrackFileCommands(window, context, dialogs))->Connect();
}

}  // namespace app
