#pragma once

#include <QAction>
#include <QObject>
#include <QString>

#include <type_traits>

#include "ui/command_menu.h"
#include "ui/dialog_service.h"
#include "ui/mdi_windows.h"

namespace ui {

// The state of a group of the menu's command handlers. A child of the menu's owner, so it lives
// as long as the menu it serves.
class MenuCommands : public QObject {
  protected:
    MenuCommands(CommandMenu& menu, DialogService& dialogs)
        : QObject(&menu.Owner()), menu_(menu), dialogs_(dialogs) {}

    // Runs `handler` each time the menu item `item` is chosen.
    template <typename Handler>
    void On(const char* item, Handler handler) const {
        QObject::connect(menu_.Action(QString::fromLatin1(item)), &QAction::triggered, this,
                         handler);
    }

    // Opens the child window `create` makes, or brings the open one to the front. The window
    // has the signals opened(name) and closed(name); the menu's rules follow them, connected
    // before the window is shown, because it reports its opening from its first show.
    template <typename Create>
    void Open(const QString& name, Create create) const {
        OpenOrRaise(menu_.WindowArea(), name, [this, &create]() -> QWidget* {
            auto* child = create();
            using Window = std::remove_pointer_t<decltype(child)>;
            QObject::connect(child, &Window::opened, &menu_, &CommandMenu::WindowOpened);
            QObject::connect(child, &Window::closed, &menu_, &CommandMenu::WindowClosed);
            return child;
        });
    }

    CommandMenu& menu_;
    DialogService& dialogs_;
};

}  // namespace ui
