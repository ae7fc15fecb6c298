#pragma once

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>

#include <memory>

#include "app/app_context.h"
#include "app/widgets/main_menu.h"
#include "nmea/widgets/nmea_commands.h"
#include "nmea/widgets/serial_input.h"
#include "nmea/widgets/test_file_controller.h"
#include "ui/child_window.h"
#include "ui/scripted_dialogs.h"

// A main window with the real menu, the two input timers and the serial input, and the NMEA
// commands wired to them as the program does, for the window tests of the NMEA menu.
class NmeaHarness {
  public:
    NmeaHarness() {
        mdi = new QMdiArea(&main);
        main.setCentralWidget(mdi);
        menu = std::make_unique<app::MainMenu>(main.menuBar(), mdi, &main, context.settings,
                                               context.requests, context.sources);
        testtimer.setObjectName(QStringLiteral("testtimer"));
        rectimer.setObjectName(QStringLiteral("rectimer"));
        rectimer.setInterval(1000);
        QObject::connect(&rectimer, &QTimer::timeout,
                         [this] { context.assembler.AssembleSentences(); });
        serial = new nmea::SerialInput(context, dialogs, rectimer, &main, &main);
        commands = new nmea::NmeaCommands(context, dialogs, *menu, testtimer, rectimer);
        main.resize(1000, 700);
        main.show();
    }

    ~NmeaHarness() {
        // Closing a window can change menu actions and labels, so it happens while the menu, the
        // commands and the context still exist.
        mdi->closeAllSubWindows();
        testtimer.stop();
        rectimer.stop();
    }

    QAction* Action(const char* name) const { return menu->Action(QString::fromLatin1(name)); }
    nmea::TestFileController& TestFiles() const { return commands->TestFiles(); }

    template <typename T = ui::ChildWindow>
    T* Window(const char* name) const {
        // Gives null when no window of that name is open, and also when the open one is not a T.
        return qobject_cast<T*>(commands->Window(QString::fromLatin1(name)));
    }

    // The sub-window frame around an open window, which the user closes.
    QWidget* Frame(const char* name) const {
        ui::ChildWindow* window = commands->Window(QString::fromLatin1(name));
        return window != nullptr ? window->parentWidget() : nullptr;
    }

    // Members are destroyed in reverse order: the main window and its children go before the
    // timers, the context and the dialogs they were given.
    ui::ScriptedDialogs dialogs;
    app::AppContext context;
    QTimer testtimer;
    QTimer rectimer;
    QMainWindow main;
    QMdiArea* mdi = nullptr;
    std::unique_ptr<app::MainMenu> menu;
    nmea::SerialInput* serial = nullptr;
    nmea::NmeaCommands* commands = nullptr;
};

template <typename T = QLineEdit>
T* Child(const QWidget* window, const char* name) {
    // Searches all descendants and gives null when name or type does not match; the window itself
    // must not be null.
    return window->findChild<T*>(QString::fromLatin1(name));
}
