/*
 * Checks the dialogs object that answers from queues filled beforehand and records what it was
 * asked, so that other code can be tested without a user. Messages, file dialogs and printer
 * dialogs are recorded whether they are accepted or cancelled. A call that needs an answer and
 * finds none queued gets the cautious one, No or cancelled, and leaves an entry in Unexpected().
 * The tests therefore queue first, call next, and then look at both the answers and the records.
 */
#include "ui/scripted_dialogs.h"

#include <QtTest>

#include <QPrinter>

#include "nav/message_sink.h"
#include "ui/qt_dialogs.h"

using ui::Answer;
using ui::Buttons;
using ui::FileRequest;
using ui::ScriptedDialogs;

class ScriptedDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    void RecordsMessagesWithButtonsAndBeep() {
        ScriptedDialogs dialogs;
        // With no further arguments a message has an OK button and beeps. It needs no queued
        // answer.
        QCOMPARE(dialogs.ShowMessage(nullptr, "Wrong value in latitude detected"), Answer::Ok);
        dialogs.QueueAnswer(Answer::Yes);
        QCOMPARE(
            dialogs.ShowMessage(nullptr, "Trackfile exists, overwrite?", Buttons::YesNo, false),
            Answer::Yes);
        QCOMPARE(dialogs.Messages().size(), std::size_t{2});
        QCOMPARE(dialogs.Messages()[0].buttons, Buttons::Ok);
        QVERIFY(dialogs.Messages()[0].beep);
        QCOMPARE(dialogs.Messages()[1].buttons, Buttons::YesNo);
        QVERIFY(!dialogs.Messages()[1].beep);
        QCOMPARE(dialogs.MessageTexts(),
                 QStringList({"Wrong value in latitude detected", "Trackfile exists, overwrite?"}));
        QVERIFY(dialogs.Unexpected().isEmpty());
    }

    void AnswersQuestionsInOrder() {
        ScriptedDialogs dialogs;
        dialogs.QueueAnswer(Answer::No);
        // Answers are taken in the order they were queued, so the first question gets No and the
        // second Yes.
        dialogs.QueueAnswer(Answer::Yes);
        QCOMPARE(dialogs.ShowMessage(nullptr, "Q1", Buttons::YesNo), Answer::No);
        // An OK box between questions uses no scripted answer.
        dialogs.ShowMessage(nullptr, "note");
        QCOMPARE(dialogs.ShowMessage(nullptr, "Q2", Buttons::YesNo), Answer::Yes);
        QCOMPARE(dialogs.PendingAnswers(), std::size_t{0});
        QVERIFY(dialogs.Unexpected().isEmpty());
    }

    void UnscriptedQuestionIsAnsweredNoAndRecorded() {
        ScriptedDialogs dialogs;
        QCOMPARE(dialogs.ShowMessage(nullptr, "Quit anyway?", Buttons::YesNo), Answer::No);
        QCOMPARE(dialogs.Unexpected().size(), 1);
        // The entry quotes the question, so a failing test shows which one had no answer.
        QVERIFY(dialogs.Unexpected()[0].contains("Quit anyway?"));
    }

    void OkScriptedForQuestionIsRecorded() {
        ScriptedDialogs dialogs;
        dialogs.QueueAnswer(Answer::Ok);
        // OK is no possible answer to a Yes/No question, so the mistake in the script is noted and
        // the question answered No.
        QCOMPARE(dialogs.ShowMessage(nullptr, "Overwrite?", Buttons::YesNo), Answer::No);
        QCOMPARE(dialogs.Unexpected().size(), 1);
    }

    void FileDialogsFollowTheScript() {
        ScriptedDialogs dialogs;
        dialogs.QueueFile("/tmp/voyage");
        // Files and cancels share one queue, used by both save and open dialogs. The three calls
        // below take the three entries in turn.
        dialogs.QueueCancel();
        dialogs.QueueFile("/tmp/old.wp");
        const FileRequest request{"Trackfiles (*.TRC)|*.TRC", "TRC", "GPS.TRC", true};
        // Saving adds the default extension to the scripted name, so "/tmp/voyage" comes back as
        // "/tmp/voyage.TRC".
        QCOMPARE(dialogs.SaveFile(nullptr, request), std::optional<QString>("/tmp/voyage.TRC"));
        QCOMPARE(dialogs.OpenFile(nullptr, request), std::optional<QString>());
        QCOMPARE(dialogs.OpenFile(nullptr, {"Waypoints|*.WP", "WP", "", false}),
                 std::optional<QString>("/tmp/old.wp"));
        // The cancelled dialog counts too, so the records match the calls one to one.
        QCOMPARE(dialogs.FileDialogs().size(), std::size_t{3});
        QCOMPARE(dialogs.FileDialogs()[0].kind, ui::FileDialogCall::Kind::Save);
        QCOMPARE(dialogs.FileDialogs()[0].request.fileName, QString("GPS.TRC"));
        QVERIFY(dialogs.FileDialogs()[0].request.hideReadOnly);
        QCOMPARE(dialogs.FileDialogs()[1].kind, ui::FileDialogCall::Kind::Open);
        QVERIFY(dialogs.Unexpected().isEmpty());
    }

    void UnscriptedFileDialogCancelsAndIsRecorded() {
        ScriptedDialogs dialogs;
        QCOMPARE(dialogs.OpenFile(nullptr, {"Charts|*.CHT", "CHT", "", false}),
                 std::optional<QString>());
        QCOMPARE(dialogs.Unexpected().size(), 1);
        // The call is recorded among the file dialogs even though no script entry answered it.
        QCOMPARE(dialogs.FileDialogs().size(), std::size_t{1});
    }

    void MessageSinkShowsCoreMessagesAsErrors() {
        ScriptedDialogs dialogs;
        // The sink lets the core report text without knowing about dialogs. Each report arrives as
        // a message with OK and a beep, and needs no queued answer.
        const nav::MessageSink sink = ui::MessageSinkFor(dialogs, nullptr);
        nav::Report(sink, "Wrong value in longitude detected");
        QCOMPARE(dialogs.Messages().size(), std::size_t{1});
        QCOMPARE(dialogs.Messages()[0].text, QString("Wrong value in longitude detected"));
        QVERIFY(dialogs.Messages()[0].beep);
        QCOMPARE(dialogs.Messages()[0].buttons, Buttons::Ok);
    }

    void FileExistsAndPrinterSetupFollowTheScript() {
        ui::ScriptedDialogs dialogs;
        dialogs.QueueFileExistsAnswer(ui::FileExistsAnswer::Overwrite);
        dialogs.QueuePrinterSetup(true);
        QCOMPARE(dialogs.AskFileExists(nullptr), ui::FileExistsAnswer::Overwrite);
        // This question is also kept among the messages, with a button set of its own.
        QCOMPARE(dialogs.Messages().back().text, QString("File already exists"));
        QCOMPARE(dialogs.Messages().back().buttons, ui::Buttons::AppendOverwriteCancel);
        QVERIFY(dialogs.Messages().back().beep);
        // A handle with no QPrinter behind it: the scripted setup must answer from its queue
        // alone, without using the printer.
        struct NoPrinter : ui::PrinterHandle {
            QPrinter* Printer() override { return nullptr; }
        } printer;
        QVERIFY(dialogs.PrinterSetup(nullptr, printer));
        QVERIFY(dialogs.Unexpected().isEmpty());
        // Unscripted: cancelled, and noted.
        QCOMPARE(dialogs.AskFileExists(nullptr), ui::FileExistsAnswer::Cancel);
        QVERIFY(!dialogs.PrinterSetup(nullptr, printer));
        // One entry for each of the two calls that found nothing queued.
        QCOMPARE(dialogs.Unexpected().size(), 2);
        QCOMPARE(dialogs.PrinterSetups(), 2);
    }

    void PrintDialogFollowsTheScriptAndChoosesThePdfFile() {
        ui::ScriptedDialogs dialogs;
        // A real printer is needed here, because accepting the scripted dialog sets the output
        // format and file name on it.
        ui::SystemPrinter printer;
        dialogs.QueuePrintDialog(true, QStringLiteral("/tmp/chosen.pdf"));
        // The cancelled entry carries a file name as well, to show that it never reaches the
        // printer.
        dialogs.QueuePrintDialog(false, QStringLiteral("/tmp/ignored.pdf"));
        QVERIFY(dialogs.PrintDialog(nullptr, printer));
        QCOMPARE(printer.Printer()->outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(printer.Printer()->outputFileName(), QStringLiteral("/tmp/chosen.pdf"));
        QVERIFY(!dialogs.PrintDialog(nullptr, printer));  // cancelled: the choice stays
        QCOMPARE(printer.Printer()->outputFileName(), QStringLiteral("/tmp/chosen.pdf"));
        QVERIFY(dialogs.Unexpected().isEmpty());
        QVERIFY(!dialogs.PrintDialog(nullptr, printer));  // unscripted: cancelled, noted
        QCOMPARE(dialogs.Unexpected().size(), 1);
        // The count includes the cancelled and the unscripted call.
        QCOMPARE(dialogs.PrintDialogs(), 3);
    }

    void ClearForgetsEverything() {
        ScriptedDialogs dialogs;
        dialogs.QueueAnswer(Answer::Yes);
        dialogs.QueueFile("x");
        dialogs.ShowMessage(nullptr, "m");
        dialogs.OpenFile(nullptr, {});
        dialogs.ShowMessage(nullptr, "q", Buttons::YesNo);
        // The first OpenFile used up "x", so this one finds the queue empty. That leaves an entry
        // in Unexpected() for Clear to remove.
        dialogs.OpenFile(nullptr, {});
        dialogs.Clear();
        QVERIFY(dialogs.Messages().empty());
        QVERIFY(dialogs.FileDialogs().empty());
        QVERIFY(dialogs.Unexpected().isEmpty());
        QCOMPARE(dialogs.PendingAnswers() + dialogs.PendingFiles(), std::size_t{0});
    }
};

QTEST_MAIN(ScriptedDialogsTest)
#include "scripted_dialogs_test.moc"
