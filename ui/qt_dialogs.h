#pragma once

#include <memory>

#include "ui/dialog_service.h"

namespace ui {

// The dialog service of the running program: Qt's file dialog and message box.
class QtDialogs : public DialogService {
  public:
    // Both forms accept names of files that do not exist yet (the Garmin exports write through
    // the open form) and never ask about overwriting: the callers ask their own question.
    std::optional<QString> OpenFile(QWidget* parent, const FileRequest& request) override;
    Answer ShowMessage(QWidget* parent, const QString& text, Buttons buttons = Buttons::Ok,
                       bool beep = true) override;
    FileExistsAnswer AskFileExists(QWidget* parent) override;
    bool PrinterSetup(QWidget* parent, PrinterHandle& printer) override;
    bool PrintDialog(QWidget* parent, PrinterHandle& printer) override;

  protected:
    std::optional<QString> ChooseSaveFile(QWidget* parent, const FileRequest& request) override;
};

// The system's default printer, made when first asked for.
class SystemPrinter : public PrinterHandle {
  public:
    SystemPrinter();
    ~SystemPrinter() override;
    QPrinter* Printer() override;

  private:
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace ui
