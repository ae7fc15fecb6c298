/*
 * Ties NMEA menu items to their windows and to the test file controller. A triggered window item
 * runs Open, which leaves the choice between raising and creating to OpenOrRaise; a new window
 * comes from Create, is remembered by name and reports its opening and closing to the menu. The
 * simulator and the test file controller pass their liveLabelsChanged signal on through this
 * object. Command line options start a replay or open the simulator when the menu rules allow it.
 */
#include "nmea/widgets/nmea_commands.h"

#include <QAction>
#include <QMdiArea>

#include "app/app_context.h"
#include "app/menu_rules.h"
#include "nmea/widgets/all_messages_window.h"
#include "nmea/widgets/message_windows.h"
#include "nmea/widgets/simulator_window.h"
#include "nmea/widgets/test_file_controller.h"
#include "ui/command_menu.h"
#include "ui/mdi_windows.h"

namespace nmea {

NmeaCommands::NmeaCommands(app::AppContext& context, ui::DialogService& dialogs,
                           ui::CommandMenu& menu, QTimer& testtimer, QTimer& rectimer)
    : QObject(&menu.Owner()), context_(context), dialogs_(dialogs), menu_(menu) {
    testFiles_ =
        new TestFileController(context_, dialogs_, testtimer, rectimer, &menu.Owner(), this);
    connect(testFiles_, &TestFileController::liveLabelsChanged, this,
            &NmeaCommands::liveLabelsChanged);
    connect(menu_.Action(QStringLiteral("t_output")), &QAction::triggered, testFiles_,
            &TestFileController::ToggleRecording);
    connect(menu_.Action(QStringLiteral("t_input")), &QAction::triggered, testFiles_,
            &TestFileController::ToggleReplay);

    Connect("c_disp", QStringLiteral("gpsmess"));
    Connect("w_location", QStringLiteral("gpsloc"));
    Connect("w_destination", QStringLiteral("gpsdest"));
    Connect("w_mra", QStringLiteral("gpsrma"));
    Connect("w_gga", QStringLiteral("gpsgga"));
    Connect("w_vtg", QStringLiteral("gpsvtg"));
    Connect("t_simulate", QStringLiteral("gpssimul"));
}

NmeaCommands::~NmeaCommands() = default;

void NmeaCommands::Connect(const char* item, const QString& window) {
    // The name is captured by value because the lambda runs after Connect has returned.
    connect(menu_.Action(QLatin1String(item)), &QAction::triggered, this,
            [this, window] { Open(window); });
}

ui::ChildWindow* NmeaCommands::Window(const QString& name) const {
    // A name never opened yields the container's default, a null pointer.
    return windows_.value(name);
}

ui::ChildWindow* NmeaCommands::Open(const QString& name) {
    // Holds name by reference, so it may only be called while Open runs.
    const auto create = [this, &name]() -> QWidget* {
        ui::ChildWindow* window = Create(name);
        if (window != nullptr) {
            windows_.insert(name, window);
            // Connected before the window is handed to OpenOrRaise, so the menu gets the opened
            // signal even if it is emitted there.
            connect(window, &ui::ChildWindow::opened, &menu_, &ui::CommandMenu::WindowOpened);
            connect(window, &ui::ChildWindow::closed, &menu_, &ui::CommandMenu::WindowClosed);
        }
        return window;
    };
    return qobject_cast<ui::ChildWindow*>(ui::OpenOrRaise(menu_.WindowArea(), name, create));
}

// The message and value windows keep references into the context, which must therefore outlive
// them; a name that matches no window gives null.
ui::ChildWindow* NmeaCommands::Create(const QString& name) {
    if (name == QLatin1String("gpsmess")) {
        return new AllMessagesWindow(context_.CaptureOn, context_.CaptureBuffer, context_.output);
    }
    if (name == QLatin1String("gpssimul")) {
        auto* simulator =
            new SimulatorWindow(context_.decoders, context_.waypoints, context_.sources, dialogs_);
        connect(simulator, &SimulatorWindow::liveLabelsChanged, this,
                &NmeaCommands::liveLabelsChanged);
        return simulator;
    }
    if (ValueWindow::IsValueWindow(name)) {
        return new ValueWindow(name, context_.nav, context_.counters);
    }
    return nullptr;
}

void NmeaCommands::StartFromCommandLine(const app::StartOptions& options) {
    if (!options.StartTestFile.empty() &&
        app::InputCommandEnabled(context_.sources.Running(), "t_input")) {
        testFiles_->StartReplay(QString::fromStdString(options.StartTestFile));
    }
    // Running() is read again here, so a replay started just above is taken into account before
    // the simulator opens.
    if (options.AutoSimulator &&
        app::InputCommandEnabled(context_.sources.Running(), "t_simulate")) {
        Open(QStringLiteral("gpssimul"));
    }
}

}  // namespace nmea
