#pragma once

#include "ui/dialog_service.h"

namespace ui {

// The dialog service of the running program: Qt's file dialog and message box.
class QtDialogs : public DialogService {
  public:
    // Both forms accept names of files that do not exist yet (the Garmin exports write through
    // the open form) and never ask about overwriting: the callers ask their own question.
    std::optional<QString> OpenFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QString> SaveFile(QWidget* parent, const FileRequest& request) override;
    Answer ShowMessage(QWidget* parent, const QString& text, Buttons buttons = Buttons::Ok,
                       bool beep = true) override;
};

}  // namespace ui
