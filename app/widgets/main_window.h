#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>
#include <memory>
#include <string_view>

#include "app/app_context.h"
#include "ui/dialog_service.h"
#include "ui/printing.h"

class QCloseEvent;
class QMdiArea;

namespace nmea {
class Communication;
class NmeaOutput;
class SerialInput;
}  // namespace nmea
namespace settings {
class SetupDialog;
}
namespace ui {
class ChildWindow;
}

namespace app {

class MainMenu;

// How StartUp shows its modal windows. The program passes ModalDialogsFromEnvironment(); the
// window tests pass false.
struct StartUpOptions {
    // The splash window and, on the first start, the information window. Off: neither is shown,
    // but FirstTime is still cleared, as if the user had seen them.
    bool modalDialogs = true;
};

// False when the environment variable VOYAGO_NO_SPLASH is "1" (tests and screenshots that run
// the program without anyone to press "&Ok"), true otherwise.
bool ModalDialogsFromEnvironment();

// The main window MDIForm1: the menu bar, the child windows' area, the live panel along the
// bottom and the four timers of the input chain, the test-file replay, the position log and the
// go-to window.
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    MainWindow(AppContext& context, ui::DialogService& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up: shows the window, loads the settings, resets the shared state, reads the
    // command line (the program's arguments joined with blanks), shows the splash window, starts
    // Timer1, loads the files named on the command line, starts what the options ask for and,
    // on the first start, shows the information window. Emits startUpFinished last.
    void StartUp(std::string_view commandLine, const StartUpOptions& options = {});

    // Shows the context's live labels on the panel.
    void RefreshLiveLabels();

    QMdiArea* MdiArea() const { return mdiArea_; }
    MainMenu& Menu() const { return *menu_; }
    nmea::Communication& Comm() const { return *comm_; }
    nmea::SerialInput& Serial() const;
    // The NMEA output the settings choose: the autopilot's sentences and the repeated input.
    nmea::NmeaOutput& Output() const { return *output_; }
    QTimer& Timer1() { return timer1_; }
    QTimer& LogTimer() { return logtimer_; }
    QTimer& TestTimer() { return testtimer_; }
    QTimer& RecTimer() { return rectimer_; }

    // "&Setup": opens GPSsetup without modality, or brings the open one to the front.
    void OpenSetup();

    // The printer the print commands use; "Pri&nt setup" changes its settings.
    ui::PrinterHandle& Printer() const { return *printer_; }
    // The print commands' jobs on that printer.
    ui::Printing& PrintJobs() const { return *printing_; }

  signals:
    // Timer1 found a go-to destination set: the go-to window is to be shown (not modal).
    void gotoRequested();
    // The main window has become the active window (the log viewer closes then).
    void activated();
    // Start-up has run to its end; the test-file replay ("f") and the simulator ("s") of the
    // command line start here.
    void startUpFinished();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void BuildPanels();
    QLabel* AddLiveLabel(QWidget* panel, std::string_view name, int left, int width,
                         Qt::Alignment alignment);
    void ConnectMenu();
    void ConnectNmeaCommands();
    void ConnectAisCommands();
    void LoadSettings();
    void LoadCommandLineFiles();
    void StartRequestedSources();
    void OnRecTimer();
    void OnTimer1();
    bool MayQuit(bool unsaved, const QString& question);
    QList<QPointer<ui::ChildWindow>> ChildWindows() const;
    bool AskChildWindows(const QList<QPointer<ui::ChildWindow>>& windows);
    bool CloseOtherWindows();
    void SaveSettings();

    AppContext& context_;
    ui::DialogService& dialogs_;
    QMdiArea* mdiArea_ = nullptr;
    std::unique_ptr<MainMenu> menu_;
    nmea::Communication* comm_ = nullptr;
    nmea::NmeaOutput* output_ = nullptr;
    std::array<QLabel*, 8> liveLabels_{};
    QTimer timer1_;
    QTimer logtimer_;
    QTimer testtimer_;
    QTimer rectimer_;
    QPointer<settings::SetupDialog> setup_;
    std::unique_ptr<ui::PrinterHandle> printer_;
    std::unique_ptr<ui::Printing> printing_;
    bool shutDown_ = false;
    nav::ChangeSubscription sourcesFollowed_;
};

}  // namespace app
