#pragma once

#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/app_context.h"
#include "app/widgets/main_window.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "ui/scripted_dialogs.h"

// A settings file of its own, scripted dialogs and the program's context for each test, and the
// main window a test starts on them: the set-up the end-to-end tests of the NMEA links share.
class MainWindowSession {
  protected:
    // For the test class's init().
    void OpenSession() {
        dir_ = std::make_unique<QTemporaryDir>();
        qputenv("VOYAGO_INI", dir_->filePath(QStringLiteral("GPS.ini")).toLocal8Bit());
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        context_ = std::make_unique<app::AppContext>();
    }

    // For the test class's cleanup(): whatever a test left, nothing may ask a question unscripted.
    void CloseSession() {
        if (window_) {
            window_->close();
        }
        window_.reset();
        QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs_);
        context_.reset();
        dialogs_.reset();
        dir_.reset();
    }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
    std::unique_ptr<app::AppContext> context_;
    std::unique_ptr<app::MainWindow> window_;
};
