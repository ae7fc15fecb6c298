#pragma once

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include "app/app_context.h"
#include "app/widgets/main_menu.h"
#include "app/widgets/main_window.h"
#include "ui/scripted_dialogs.h"

// The program's main window, started without the splash over a fresh context, scripted dialogs
// and a settings file in a folder of its own, for the window tests of the menu commands.
class MainWindowHarness {
  public:
    MainWindowHarness() {
        qputenv("VOYAGO_NO_SPLASH", "1");
        qputenv("VOYAGO_INI", dir.filePath(QStringLiteral("GPS.ini")).toLocal8Bit());
        window = std::make_unique<app::MainWindow>(context, dialogs);
        window->StartUp("", app::StartUpOptions{app::ModalDialogsFromEnvironment()});
    }

    // Closes and deletes the main window; what the dialogs recorded stays to be checked.
    void ShutDown() {
        window->close();
        window.reset();
    }

    QAction* Item(const char* name) const {
        return window->Menu().Action(QString::fromLatin1(name));
    }
    void Trigger(const char* name) const { Item(name)->trigger(); }

    // The open child windows of that object name.
    std::vector<QWidget*> Open(const QString& name) const {
        std::vector<QWidget*> found;
        for (QMdiSubWindow* sub : window->MdiArea()->subWindowList()) {
            if (sub->widget() != nullptr && sub->widget()->objectName() == name) {
                found.push_back(sub->widget());
            }
        }
        return found;
    }

    // Closes the frames of the child windows of that name, as the user does, and waits until
    // they are gone.
    void CloseWindow(const QString& name) const {
        for (QWidget* child : Open(name)) {
            child->parentWidget()->close();
        }
        QTRY_VERIFY(Open(name).empty());
    }

    QTemporaryDir dir;
    ui::ScriptedDialogs dialogs;
    app::AppContext context;
    std::unique_ptr<app::MainWindow> window;
};
