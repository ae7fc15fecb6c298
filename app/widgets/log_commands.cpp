/*
 * Runs logging from the menu and keeps the timer, the menu rules and the live labels in step with
 * it. An accepted start dialog starts the timer, whose ticks let the log write entries until the
 * user stops it or a tick fails. Both endings go through LoggingStopped. The viewer runs modally
 * and is closed when the main window is activated.
 */
#include "app/widgets/log_commands.h"

#include <QLabel>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>

#include "app/widgets/menu_commands.h"
#include "log/log_start.h"
#include "log/log_table.h"
#include "log/widgets/log_entry_dialog.h"
#include "log/widgets/log_start_dialog.h"
#include "log/widgets/log_viewer.h"
#include "nmea/widgets/fix_look.h"
#include "ui/busy_cursor.h"

namespace app {
namespace {

class LogCommands : public MenuCommands {
  public:
    LogCommands(MainWindow& window, AppContext& context, ui::DialogService& dialogs)
        : MenuCommands(window, context, dialogs) {}

    // Call this once per object: a second call would connect the timer again and run OnLogTimer
    // twice per timeout.
    void Connect() {
        On("l_start", [this] { StartLogging(); });
        On("l_stop", [this] { StopLogging(); });
        On("l_show", [this] { ShowLog(); });
        On("l_text", [this] { LogEntry(); });
        QObject::connect(&window_.LogTimer(), &QTimer::timeout, this, [this] { OnLogTimer(); });
        QObject::connect(&window_, &MainWindow::activated, this, [this] { CloseViewer(); });
    }

  private:
    // A dialog that is not accepted returns before the timer, the menu or the labels are touched.
    void StartLogging() const {
        logging::LogStartDialog dialog(context_.log, context_.labels, dialogs_, &window_);
        if (dialog.exec() != QDialog::Accepted) {
            return;
        }
        window_.LogTimer().start();
        window_.Menu().ApplyRules({MenuEventKind::LoggingStarted});
        window_.RefreshLiveLabels();
        LogfileLabel()->setToolTip(
            QString::fromStdString(logging::FullLogPath(context_.log.State().LogFileName)));
    }

    void StopLogging() const {
        context_.log.Stop(context_.labels);
        LoggingStopped();
    }

    // Resets the window's side of logging. It does not call the log's Stop itself; StopLogging
    // does that beforehand.
    void LoggingStopped() const {
        window_.LogTimer().stop();
        window_.Menu().ApplyRules({MenuEventKind::LoggingStopped});
        window_.RefreshLiveLabels();
        LogfileLabel()->setToolTip(QString());
    }

    void OnLogTimer() const {
        // An entry from a stale fix says so in its remark: the tooltip of the amber panel.
        const std::string fixNote = nmea::StaleLook(context_.fix).tooltip.toStdString();
        if (!context_.log.Tick(context_.settings, context_.labels,
                               ui::MessageSinkFor(dialogs_, &window_), fixNote)) {
            LoggingStopped();
        }
    }

    void ShowLog() {
        const std::string& fileName = context_.log.State().LogFileName;
        std::unique_ptr<logging::LogViewer> viewer;
        std::string error;
        {
            // The inner block ends the busy cursor before the error message or the modal viewer
            // appears, so neither runs under it.
            ui::BusyCursor busy;
            std::optional<logging::LogLines> lines = logging::ReadLogLines(fileName, error);
            if (lines) {
                viewer = std::make_unique<logging::LogViewer>(
                    std::move(*lines), context_.settings.DistanceUnit, &window_);
            }
        }
        if (!viewer) {
            dialogs_.ShowMessage(&window_,
                                 QString::fromStdString("Cannot read " + fileName + ": " + error));
            return;
        }
        // exec() runs its own event loop, during which CloseViewer needs to reach the viewer. The
        // QPointer does not own it and becomes null when the unique_ptr deletes the viewer on
        // return.
        viewer_ = viewer.get();
        viewer->exec();
    }

    // The main window has been activated: an open viewer that has had the focus closes.
    void CloseViewer() const {
        // reject() only ends the exec() in ShowLog; the viewer is deleted there, not here.
        if (viewer_ && viewer_->isVisible() && viewer_->WasActive()) {
            viewer_->reject();
        }
    }

    QLabel* LogfileLabel() const { return window_.findChild<QLabel*>(QStringLiteral("logfile")); }

    void LogEntry() const {
        logging::LogEntryDialog dialog(context_.log, context_.labels, dialogs_, &window_);
        dialog.exec();
    }

    QPointer<logging::LogViewer> viewer_;
};

}  // namespace

void ConnectLogCommands(MainWindow& window, AppContext& context, ui::DialogService& dialogs) {
    (new LogCommands(window, context, dialogs))->Connect();
}

}  // namespace app
