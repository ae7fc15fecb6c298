#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

#include "ui/dialog_service.h"

namespace ui {

// A message box the program showed.
struct ShownMessage {
    QString text;
    Buttons buttons = Buttons::Ok;
    bool beep = false;
};

// A file dialog the program opened.
struct FileDialogCall {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    FileRequest request;
};

// The dialog service of the window tests: it records every message and file dialog, answers
// questions and file dialogs from scripted queues, and notes every question or file dialog that
// found its queue empty (answered No or cancelled) so the test can fail on it.
class ScriptedDialogs : public DialogService {
  public:
    // The next Yes/No question is answered with `answer` (Yes or No).
    void QueueAnswer(Answer answer);
    // The next file dialog returns `typedName`, with the request's default extension appended
    // when the name has none, just as the real dialog does.
    void QueueFile(const QString& typedName);
    // The next file dialog is cancelled.
    void QueueCancel();
    // The next "File already exists" question is answered with `answer`.
    void QueueFileExistsAnswer(FileExistsAnswer answer);
    // The next printer-setup dialog is confirmed (true) or cancelled.
    void QueuePrinterSetup(bool confirm);
    // The next print dialog is confirmed (true) or cancelled; a confirmed one with a `pdfFile`
    // chooses "Print to file" with that file, as the user does where no printer is installed.
    void QueuePrintDialog(bool confirm, const QString& pdfFile = {});

    std::optional<QString> OpenFile(QWidget* parent, const FileRequest& request) override;
    Answer ShowMessage(QWidget* parent, const QString& text, Buttons buttons = Buttons::Ok,
                       bool beep = true) override;
    // Recorded among the messages (text "File already exists", buttons AppendOverwriteCancel).
    FileExistsAnswer AskFileExists(QWidget* parent) override;
    bool PrinterSetup(QWidget* parent, PrinterHandle& printer) override;
    // How many printer-setup dialogs were shown.
    int PrinterSetups() const { return printerSetups_; }
    bool PrintDialog(QWidget* parent, PrinterHandle& printer) override;
    // How many print dialogs were shown.
    int PrintDialogs() const { return printDialogs_; }

    // Every message shown, in order (OK boxes and questions alike).
    const std::vector<ShownMessage>& Messages() const { return messages_; }
    // The texts of the messages shown, in order.
    QStringList MessageTexts() const;
    // Every file dialog opened, in order.
    const std::vector<FileDialogCall>& FileDialogs() const { return fileDialogs_; }
    // One line per question or file dialog that had no scripted answer, or a wrong one.
    const QStringList& Unexpected() const { return unexpected_; }
    // Scripted answers and files not yet used.
    std::size_t PendingAnswers() const { return answers_.size(); }
    std::size_t PendingFiles() const { return files_.size(); }
    // Forgets the records and the unused queue entries.
    void Clear();

  protected:
    std::optional<QString> ChooseSaveFile(QWidget* parent, const FileRequest& request) override;

  private:
    std::optional<QString> NextFile(FileDialogCall::Kind kind, const FileRequest& request);

    std::deque<Answer> answers_;
    std::deque<std::optional<QString>> files_;
    std::deque<FileExistsAnswer> fileExistsAnswers_;
    std::deque<bool> printerSetupAnswers_;
    int printerSetups_ = 0;
    struct PrintChoice {
        bool confirm = false;
        QString pdfFile;
    };
    std::deque<PrintChoice> printChoices_;
    int printDialogs_ = 0;
    std::vector<ShownMessage> messages_;
    std::vector<FileDialogCall> fileDialogs_;
    QStringList unexpected_;
};

}  // namespace ui
