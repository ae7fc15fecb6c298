/*
 * Ties chart menu items to their actions and opens the chart window. The handlers share the
 * application context: Start loads a chart through the ch_load item when none is current, then
 * builds the window and joins its signals to the menu. Zoom hands its dialog the request field
 * that the chart window polls, while the picture save acts directly on the open window.
 */
#include "chart/widgets/chart_commands.h"

#include <QMdiArea>

#include "app/app_context.h"
#include "chart/widgets/chart_file_commands.h"
#include "chart/widgets/chart_window.h"
#include "chart/widgets/zoom_dialog.h"
#include "ui/client_area_fill.h"
#include "ui/mdi_windows.h"
#include "ui/menu_commands.h"

namespace chart {
namespace {

const QString kChartWindow = QStringLiteral("gpschart");
const QString kNoChartLoaded = QStringLiteral("No chart loaded");

class ChartCommands : public ui::MenuCommands {
  public:
    ChartCommands(ui::CommandMenu& menu, app::AppContext& context, ui::DialogService& dialogs)
        : MenuCommands(menu, dialogs), context_(context) {}

    void Connect() {
        On("ch_start", [this] { Start(); });
        On("ch_zoom", [this] {
            ZoomDialog dialog(context_.requests.ChartZoomRequest, dialogs_, &menu_.Owner());
            dialog.exec();
        });
        On("ch_savecht", [this] { SaveChartFileCommand(&menu_.Owner(), context_, dialogs_); });
        On("ch_save", [this] {
            if (ChartWindow* chart = OpenChart()) {
                chart->SaveChartBitmap();
            }
        });
    }

  private:
    // Null when the window found under the name is not a ChartWindow, so callers test the result.
    ChartWindow* OpenChart() const {
        return qobject_cast<ChartWindow*>(ui::FindMdiWindow(menu_.WindowArea(), kChartWindow));
    }

    void Start() {
        if (context_.chart.Record.BitmapPath.empty()) {
            menu_.Action(QStringLiteral("ch_load"))->trigger();
        }
        // The trigger runs directly connected handlers before it returns, so a path still empty
        // here means that no chart was loaded.
        if (context_.chart.Record.BitmapPath.empty()) {
            dialogs_.ShowMessage(&menu_.Owner(), kNoChartLoaded);
            return;
        }
        Open(kChartWindow, [this] {
            auto* chart = new ChartWindow(context_, dialogs_);
            // The window fills the main window's client area.
            chart->resize(menu_.WindowArea().viewport()->size());
            ui::CommandMenu* menu = &menu_;
            chart->ConnectPopup(*menu->PopupMenu());
            QObject::connect(chart, &ChartWindow::menuItemEnabled, menu,
                             [menu](const QString& item, bool enabled) {
                                 menu->Action(item)->setEnabled(enabled);
                             });
            // Queued because the window emits this while it is still loading, from OnOpened or
            // from a poll with busy_ set; the load command starts once that call has unwound.
            QObject::connect(
                chart, &ChartWindow::loadChartRequested, menu,
                [menu] { menu->Action(QStringLiteral("ch_load"))->trigger(); },
                Qt::QueuedConnection);
            return chart;
        });
        if (ChartWindow* chart = OpenChart()) {
            ui::FillClientArea(menu_.WindowArea(), *chart);
        }
    }

    app::AppContext& context_;
};

}  // namespace

void ConnectChartCommands(ui::CommandMenu& menu, app::AppContext& context,
                          ui::DialogService& dialogs) {
    // The handlers capture this, so the object has to live as long as the menu can call them.
    auto* commands = new ChartCommands(menu, context, dialogs);
    commands->Connect();
}

}  // namespace chart
