#pragma once

#include "app/app_context.h"
#include "app/widgets/main_menu.h"
#include "app/widgets/main_window.h"
#include "ui/menu_commands.h"

namespace app {

// A command group of the shell itself, which may also reach the main window.
class MenuCommands : public ui::MenuCommands {
  protected:
    MenuCommands(MainWindow& window, AppContext& context, ui::DialogService& dialogs)
        : ui::MenuCommands(window.Menu(), dialogs), window_(window), context_(context) {}

    MainWindow& window_;
    AppContext& context_;
};

}  // namespace app
