/*
 * Runs the AIS tick every second and brings the targets window up while the alarm is on. The timer
 * belongs to this object, not to the window, so targets are watched with no window open. Open
 * serves the menu commands and the alarm alike, and a newly created window is recorded in window_,
 * a QPointer that turns null once the window is destroyed.
 */
#include "ais/widgets/ais_commands.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "ais/widgets/ais_window.h"
#include "app/app_context.h"
#include "nav/widgets/alarm_flash.h"
#include "ui/command_menu.h"
#include "ui/mdi_windows.h"

namespace ais {

AisCommands::AisCommands(app::AppContext& context, ui::CommandMenu& menu)
    : QObject(&menu.Owner()), context_(context), menu_(menu) {
    for (const char* item : {"c_ais", "w_ais"}) {
        connect(menu_.Action(QLatin1String(item)), &QAction::triggered, this, [this] { Open(); });
    }
    timer_.setObjectName("aistimer");
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &AisCommands::Tick);
    timer_.start();
}

AisWindow* AisCommands::Open() {
    const auto create = [this]() -> QWidget* {
        auto* window = new AisWindow(context_);
        connect(window, &ui::ChildWindow::opened, &menu_, &ui::CommandMenu::WindowOpened);
        connect(window, &ui::ChildWindow::closed, &menu_, &ui::CommandMenu::WindowClosed);
        window_ = window;
        return window;
    };
    return qobject_cast<AisWindow*>(
        ui::OpenOrRaise(menu_.WindowArea(), QStringLiteral("gpsais"), create));
}

AisWindow* AisCommands::Window() const {
    return window_;
}

void AisCommands::Tick() {
    context_.TickAis();
    if (!context_.ais.Watch().Alarming()) {
        return;
    }
    if (window_ == nullptr) {
        // The first alarm opens the window in front: the user must see which ship it is.
        Open();
    } else {
        // Repeated on every tick while the alarm lasts, so a window covered meanwhile comes up
        // again within about a second.
        nav::ShowWithoutFocus(window_);
    }
    // In sight over the others, though not active.
    if (QWidget* frame = window_->parentWidget()) {
        // The windows of an MDI area are stacked by their frames, so raising the inner window
        // would not change what covers it.
        frame->raise();
    }
}

}  // namespace ais
