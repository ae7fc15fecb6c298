#include "chart/widgets/chart_commands.h"

#include <QEvent>
#include <QMdiArea>
#include <QRect>

#include "app/widgets/menu_commands.h"
#include "chart/widgets/chart_window.h"
#include "chart/widgets/zoom_dialog.h"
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
        window_.MdiArea()->viewport()->installEventFilter(this);
        On("ch_start", [this] { Start(); });
        On("ch_zoom", [this] {
            ZoomDialog dialog(context_.requests.ChartZoomRequest, dialogs_, &window_);
            dialog.exec();
        });
        On("ch_save", [this] {
            if (ChartWindow* chart = OpenChart()) {
                chart->SaveChartBitmap();
            }
        });
    }

  private:
    QRect filled_;  // where the chart window was put to fill the client area

    ChartWindow* OpenChart() const {
        return qobject_cast<ChartWindow*>(ui::FindMdiWindow(*window_.MdiArea(), kChartWindow));
    }

    // The window opens over the whole client area. At start-up the main window may get its
    // final size only later (from the window manager): until the user moves or resizes the
    // chart window, it keeps filling the area.
    void FillClientArea() {
        if (ChartWindow* chart = OpenChart()) {
            filled_ = window_.MdiArea()->viewport()->rect();
            chart->parentWidget()->setGeometry(filled_);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            ChartWindow* chart = OpenChart();
            if (chart != nullptr && chart->parentWidget()->geometry() == filled_) {
                FillClientArea();
            }
        }
        return MenuCommands::eventFilter(watched, event);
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
        FillClientArea();
    }
};

}  // namespace

void ConnectChartCommands(app::MainWindow& window, app::AppContext& context,
                          ui::DialogService& dialogs) {
    auto* commands = new ChartCommands(window, context, dialogs);
    commands->Connect();
}

}  // namespace chart
