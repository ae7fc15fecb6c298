/*
 * Connects three menu items to the go-to, anchor watch and calculator windows and answers the main
 * window's repeated go-to request. Each opener hands Open a window name and a function that builds
 * the window from parts of the shared AppContext and wires its signals. Go-to figures flow from
 * the window to the NMEA output and its leg remarks to the log, so the window itself needs to know
 * neither.
 */
#include "app/widgets/nav_commands.h"

#include <QPushButton>

#include "app/widgets/menu_commands.h"
#include "nav/widgets/anchor_watch_window.h"
#include "nav/widgets/calculator_window.h"
#include "nav/widgets/goto_window.h"
#include "nmea/widgets/nmea_output.h"
#include "ui/mdi_windows.h"
#include "waypoints/widgets/mark_dialog.h"

namespace app {
namespace {

// Used both to open the window and to look for it. If the two names differed, GotoRequested would
// miss an open window and call OpenGoto on every tick.
const QString kGoto = QStringLiteral("gpsgoto");

class NavCommands : public MenuCommands {
  public:
    NavCommands(MainWindow& window, AppContext& context, ui::DialogService& dialogs)
        : MenuCommands(window, context, dialogs) {}

    // The handlers capture this object, so it must live as long as they can be triggered.
    void Connect() const {
        On("w_goto", [this] { OpenGoto(); });
        On("c_anchor", [this] { OpenAnchorWatch(); });
        On("w_calc", [this] { OpenCalculator(); });
    }

    void OpenGoto() const {
        Open(kGoto, [this] {
            auto* go =
                new nav::GotoWindow({context_.settings, context_.nav, context_.go, context_.goLeg,
                                     context_.calc, context_.requests.GotoLinePending,
                                     context_.waypoints, context_.routes, context_.fix},
                                    dialogs_);
            // The autopilot steers by the window's own figures.
            QObject::connect(go, &nav::GotoWindow::steered, &window_.Output(),
                             &nmea::NmeaOutput::Steer);
            // Tells the output that steering is over, the counterpart of the steered connection
            // above.
            QObject::connect(go, &nav::GotoWindow::steeringEnded, &window_.Output(),
                             &nmea::NmeaOutput::SteeringEnded);
            // The log writes the leg's remark with its next entry while it runs.
            QObject::connect(go, &nav::GotoWindow::legRemark, go, [this](const QString& remark) {
                context_.log.RequestEntry(remark.toStdString());
            });
            return go;
        });
    }

    // Timer1's request: a closed go-to window opens and takes it; an open one is left as it is,
    // not raised every second over whatever the user is doing.
    void GotoRequested() const {
        // With the window open, Timer1's request is dropped each second; the first tick after it
        // has closed opens it again if a destination is still set.
        if (ui::FindMdiWindow(*window_.MdiArea(), kGoto) == nullptr) {
            OpenGoto();
        }
    }

  private:
    void OpenAnchorWatch() const {
        Open(QStringLiteral("gpswatch"), [this] {
            auto* watch =
                new nav::AnchorWatchWindow({context_.settings, context_.nav, context_.labels,
                                            context_.decoders.PositionUpdates, context_.calc},
                                           dialogs_);
            // The button is looked up by object name, so renaming it in the window would make this
            // lookup return null.
            watch->SetMainButton(watch->findChild<QPushButton*>(QStringLiteral("ok")));
            return watch;
        });
    }

    void OpenCalculator() const {
        Open(QStringLiteral("gpscalc"), [this] {
            auto* calculator = new nav::CalculatorWindow(
                {context_.settings, context_.nav, context_.calc, context_.waypoints}, dialogs_);
            // Enter runs the calculation the window is named for.
            calculator->SetMainButton(
                calculator->findChild<QPushButton*>(QStringLiteral("Command1")));
            QObject::connect(calculator, &nav::CalculatorWindow::markDialogRequested, calculator,
                             [this, calculator] {
                                 // The dialog can live on the stack because exec() returns only
                                 // once it has closed.
                                 waypoints::MarkDialog dialog(
                                     context_.waypoints, context_.go, context_.settings, dialogs_,
                                     calculator, context_.decoders.LocalTime);
                                 dialog.exec();
                             });
            return calculator;
        });
    }
};

}  // namespace

// Call this after the window's menu has been built, since the MenuCommands constructor takes
// window.Menu().
void ConnectNavCommands(MainWindow& window, AppContext& context, ui::DialogService& dialogs) {
    auto* commands = new NavCommands(window, context, dialogs);
    commands->Connect();
    // Naming commands as the context object ends the connection when it is destroyed, so the
    // lambda cannot run on a dead pointer.
    QObject::connect(&window, &MainWindow::gotoRequested, commands,
                     [commands] { commands->GotoRequested(); });
}

}  // namespace app
