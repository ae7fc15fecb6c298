/*
 * Plays the user's part in tests: answers queued beforehand are handed out first in, first out,
 * and no window opens. Each kind of dialog has its own queue, so order matters only within a kind.
 * A call is recorded before its queue is looked at, so a dialog without an answer still appears in
 * the records; it is also noted in unexpected_ and gets the declining answer.
 */
#include "ui/scripted_dialogs.h"

#include <QPrinter>

#include "ui/file_names.h"

namespace ui {

void ScriptedDialogs::QueueAnswer(Answer answer) {
    answers_.push_back(answer);
}

void ScriptedDialogs::QueueFile(const QString& typedName) {
    // Open and save dialogs draw on this same queue, so names must be queued in the order the
    // dialogs appear, whichever form they take.
    files_.emplace_back(typedName);
}

void ScriptedDialogs::QueueCancel() {
    // An empty optional stands for a cancel the test asked for. An empty queue also cancels, but
    // is noted as unexpected.
    files_.emplace_back(std::nullopt);
}

std::optional<QString> ScriptedDialogs::OpenFile(QWidget*, const FileRequest& request) {
    return NextFile(FileDialogCall::Kind::Open, request);
}

std::optional<QString> ScriptedDialogs::ChooseSaveFile(QWidget*, const FileRequest& request) {
    return NextFile(FileDialogCall::Kind::Save, request);
}

std::optional<QString> ScriptedDialogs::NextFile(FileDialogCall::Kind kind,
                                                 const FileRequest& request) {
    fileDialogs_.push_back({kind, request});
    if (files_.empty()) {
        unexpected_.append(QStringLiteral("file dialog without a scripted file (filter \"%1\")")
                               .arg(request.filter));
        return std::nullopt;
    }
    std::optional<QString> file = files_.front();
    files_.pop_front();
    if (!file) {
        return std::nullopt;
    }
    return WithDefaultExtension(*file, request.defaultExtension);
}

Answer ScriptedDialogs::ShowMessage(QWidget*, const QString& text, Buttons buttons, bool beep) {
    messages_.push_back({text, buttons, beep});
    // OK boxes take nothing from the queue, so a test need not script them.
    if (buttons == Buttons::Ok) {
        return Answer::Ok;
    }
    if (answers_.empty()) {
        unexpected_.append(QStringLiteral("question without a scripted answer: \"%1\"").arg(text));
        return Answer::No;
    }
    const Answer answer = answers_.front();
    answers_.pop_front();
    // Ok does not answer a Yes/No question, but the entry is used up all the same. With Ok and Yes
    // queued, the first question gets No and a note, the second gets Yes.
    if (answer == Answer::Ok) {
        unexpected_.append(QStringLiteral("scripted answer Ok to the question \"%1\"").arg(text));
        return Answer::No;
    }
    return answer;
}

void ScriptedDialogs::QueueFileExistsAnswer(FileExistsAnswer answer) {
    fileExistsAnswers_.push_back(answer);
}

void ScriptedDialogs::QueuePrinterSetup(bool confirm) {
    printerSetupAnswers_.push_back(confirm);
}

FileExistsAnswer ScriptedDialogs::AskFileExists(QWidget*) {
    messages_.push_back(
        {QString::fromLatin1(kFileExistsText), Buttons::AppendOverwriteCancel, true});
    if (fileExistsAnswers_.empty()) {
        unexpected_.append(QStringLiteral("\"File already exists\" without a scripted answer"));
        return FileExistsAnswer::Cancel;
    }
    const FileExistsAnswer answer = fileExistsAnswers_.front();
    fileExistsAnswers_.pop_front();
    return answer;
}

// The printer is left untouched even when the answer is to confirm; only the result is played
// back.
bool ScriptedDialogs::PrinterSetup(QWidget*, PrinterHandle&) {
    ++printerSetups_;
    if (printerSetupAnswers_.empty()) {
        unexpected_.append(QStringLiteral("printer-setup dialog without a scripted answer"));
        return false;
    }
    const bool confirm = printerSetupAnswers_.front();
    printerSetupAnswers_.pop_front();
    return confirm;
}

void ScriptedDialogs::QueuePrintDialog(bool confirm, const QString& pdfFile) {
    printChoices_.push_back({confirm, pdfFile});
}

bool ScriptedDialogs::PrintDialog(QWidget*, PrinterHandle& printer) {
    ++printDialogs_;
    if (printChoices_.empty()) {
        unexpected_.append(QStringLiteral("print dialog without a scripted answer"));
        return false;
    }
    const PrintChoice choice = printChoices_.front();
    printChoices_.pop_front();
    // Only a confirmed choice with a file changes the printer. The file name stays set afterwards,
    // so Printing shows the print dialog again for the next job.
    if (choice.confirm && !choice.pdfFile.isEmpty()) {
        printer.Printer()->setOutputFormat(QPrinter::PdfFormat);
        printer.Printer()->setOutputFileName(choice.pdfFile);
    }
    return choice.confirm;
}

QStringList ScriptedDialogs::MessageTexts() const {
    QStringList texts;
    for (const ShownMessage& message : messages_) {
        texts.append(message.text);
    }
    return texts;
}

// Empties the queues as well as the records, since a leftover answer would otherwise go to the
// next dialog of its kind.
void ScriptedDialogs::Clear() {
    answers_.clear();
    files_.clear();
    fileExistsAnswers_.clear();
    printerSetupAnswers_.clear();
    printerSetups_ = 0;
    printChoices_.clear();
    printDialogs_ = 0;
    messages_.clear();
    fileDialogs_.clear();
    unexpected_.clear();
}

}  // namespace ui
