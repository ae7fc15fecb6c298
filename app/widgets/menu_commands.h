#pragma once

#include <QAction>
#include <QObject>
#include <QString>

#include <type_traits>

#include "app/app_context.h"
#include "app/widgets/main_menu.h"
#include "app/widgets/main_window.h"
#include "ui/dialog_service.h"
#include "ui/mdi_windows.h"

namespace app {

// The state of a group of the main menu's command handlers. A child of the main window, so it
// lives as long as the menu it serves.
class MenuCommands : public QObject {
  protected:
    MenuCommands(MainWindow& window, AppContext& context, ui::DialogService& dialogs)
        : QObject(&window), window_(window), context_(context), dialogs_(dialogs) {}

    // Runs `handler` each time the menu item `item` is chosen.
    template <typename Handler>
    void On(const char* item, Handler handler) const {
        QObject::connect(window_.Menu().Action(QString::fromLatin1(item)), &QAction::triggered,
                         this, handler);
    }

    // Opens the child window `create` makes, or brings the open one to the front. The window
    // has the signals opened(name) and closed(name); the menu's rules follow them, connected
    // before the window is shown, because it reports its opening from its first show.
    template <typename Create>
    void Open(const QString& name, Create create) const {
        ui::OpenOrRaise(*window_.MdiArea(), name, [this, &create]() -> QWidget* {
            auto* child = create();
            using Window = std::remove_pointer_t<decltype(child)>;
            QObject::connect(child, &Window::opened, &window_.Menu(), &MainMenu::WindowOpened);
            QObject::connect(child, &Window::closed, &window_.Menu(), &MainMenu::WindowClosed);
            return child;
        });
    }

    MainWindow& window_;
    AppContext& context_;
    ui::DialogService& dialogs_;
};

}  // namespace app
