#include "chart/widgets/chart_commands.h"

#include <QMdiArea>

#include "app/widgets/menu_commands.h"
#include "chart/widgets/chart_file_commands.h"
#include "chart/widgets/chart_window.h"
#include "chart/widgets/zoom_dialog.h"
#include "ui/client_area_fill.h"
#include "ui/mdi_windows.h"

namespace chart {
namespace {

const QString kChartWindow = QStringLiteral("gpschart");
const QString kNoChartLoaded = QStringLiteral("No chart loaded");

class ChartCommands : public app::MenuCommands {
  public:
    ChartCommands(app::MainWindow& window, app::AppContext& context, ui::DialogService& dialogs)
        : MenuCommands(window, context, dialogs) {}

    void Connect() {
        On("ch_start", [this] { Start(); });
        On("ch_zoom", [this] {
            ZoomDialog dialog(context_.requests.ChartZoomRequest, dialogs_, &window_);
            dialog.exec();
        });
        On("ch_savecht", [this] { SaveChartFileCommand(&window_, context_, dialogs_); });
        On("ch_save", [this] {
            if (ChartWindow* chart = OpenChart()) {
                chart->SaveChartBitmap();
            }
        });
    }

  private:
    ChartWindow* OpenChart() const {
        return qobject_cast<ChartWindow*>(ui::FindMdiWindow(*window_.MdiArea(), kChartWindow));
    }

    void Start() {
        if (context_.chart.Record.BitmapPath.empty()) {
            window_.Menu().Action(QStringLiteral("ch_load"))->trigger();
        }
        if (context_.chart.Record.BitmapPath.empty()) {
            dialogs_.ShowMessage(&window_, kNoChartLoaded);
            return;
        }
        Open(kChartWindow, [this] {
            auto* chart = new ChartWindow(context_, dialogs_);
            // The window fills the main window's client area.
            chart->resize(window_.MdiArea()->viewport()->size());
            app::MainMenu& menu = window_.Menu();
            chart->ConnectPopup(*menu.PopupMenu());
            QObject::connect(chart, &ChartWindow::menuItemEnabled, &menu,
                             [&menu](const QString& item, bool enabled) {
                                 menu.Action(item)->setEnabled(enabled);
                             });
            QObject::connect(
                chart, &ChartWindow::loadChartRequested, &menu,
                [&menu] { menu.Action(QStringLiteral("ch_load"))->trigger(); },
                Qt::QueuedConnection);
            return chart;
        });
        if (ChartWindow* chart = OpenChart()) {
            ui::FillClientArea(*window_.MdiArea(), *chart);
        }
    }
};

}  // namespace

void ConnectChartCommands(app::MainWindow& window, app::AppContext& context,
                          ui::DialogService& dialogs) {
    auto* commands = new ChartCommands(window, context, dialogs);
    commands->Connect();
}

}  // namespace chart
