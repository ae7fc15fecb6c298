/*
 * Drives the logging menu of a real main window and checks what ends up in the dialogs, the
 * window's labels and the log file on disk. A test registers what to do with a dialog through
 * WhenDialogOpens, then triggers the menu item; the handler runs and closes the dialog during that
 * trigger, so its results can be checked right after. Log lines are produced by ticking the
 * window's log timer by hand, with RunInput supplying the position data first where a test reads
 * the entry itself. Questions such as the one about an existing file need their answer queued
 * before the dialog's start button is clicked.
 */
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "log/widgets/log_viewer.h"
#include "nmea/fix_watch.h"
#include "nmea/input_sources.h"
#include "tests/app/widgets/main_window_harness.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/file_bytes.h"
#include "tests/ui/widgets/timer_tick.h"
#include "tests/waypoints/widgets/modal_helper.h"

namespace {

// A failed QVERIFY returns from this helper only; the calling test goes on. The file is closed
// when the function ends, so the bytes are on disk before the caller starts logging or opens the
// viewer.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

}  // namespace

// Qt Test runs init and cleanup around each slot, and a slot with a "_data" twin runs once per
// row, so every row gets its own window and temporary folder.
class LogWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        h_ = std::make_unique<MainWindowHarness>();
        QVERIFY(h_->dir.isValid());
    }
    void cleanup() {
        // The shutdown comes before the dialog check so that a message raised while closing is
        // counted too, and the harness goes last because the check still reads its dialogs.
        h_->ShutDown();
        QVERIFY_NO_UNEXPECTED_DIALOGS(h_->dialogs);
        h_.reset();
    }

    void onlyStartIsEnabledAtFirstAndTheDialogShowsTheDefaults() {
        QVERIFY(h_->Item("l_start")->isEnabled());
        QVERIFY(!h_->Item("l_stop")->isEnabled());
        QVERIFY(!h_->Item("l_show")->isEnabled());
        QVERIFY(!h_->Item("l_text")->isEnabled());
        QString file;
        QString interval;
        // The handler has to be in place before the menu item is triggered. A QCOMPARE that fails
        // inside it leaves only the lambda, not the test.
        WhenDialogOpens(QStringLiteral("gpslog"), [&](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("GPS-log"));
            file = Text(dialog, "logfile");
            interval = Text(dialog, "interval");
            // "stoplog" closes the dialog without starting, which is why the log must still be
            // inactive below.
            Click(dialog, "stoplog");
        });
        h_->Trigger("l_start");
        // The default name in the data folder, where the settings live, not the working folder.
        QCOMPARE(file, h_->dir.filePath(QStringLiteral("gps.log")));
        QCOMPARE(interval, QStringLiteral("30"));
        QVERIFY(!h_->context.log.IsActive());
    }

    // Each row gives what is typed and the single message expected. The "%1" in the last row is
    // replaced by the full path; the other messages pass through arg() unchanged.
    void startChecksKeepTheDialogOpen_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("message");
        // Both boxes are wrong here, and only the name is complained about: the name is checked
        // before the interval, and checking stops at the first error.
        QTest::newRow("no name") << ""
                                 << "abc"
                                 << "No filename";
        QTest::newRow("no number") << "x.log"
                                   << "abc"
                                   << "No interval";
        QTest::newRow("zero") << "x.log"
                              << "0"
                              << "No interval";
        // 40000 is above 32767, the largest signed 16-bit number, although it would still fit an
        // unsigned one.
        QTest::newRow("beyond 16 bits") << "x.log"
                                        << "40000"
                                        << "No interval";
        // Name and interval both pass the checks, so the error comes from opening the file: the
        // folder "missing" does not exist and is not created.
        QTest::newRow("cannot open") << "missing/x.log"
                                     << "5"
                                     << "Cannot open %1: No such file or directory";
    }
    void startChecksKeepTheDialogOpen() {
        QFETCH(QString, file);
        QFETCH(QString, interval);
        QFETCH(QString, message);
        // An empty name must stay empty. Joined to the folder it would become the folder's own
        // path and no longer test the missing name.
        const QString path = file.isEmpty() ? file : h_->dir.filePath(file);
        bool stayedOpen = false;
        WhenDialogOpens(QStringLiteral("gpslog"), [&](QDialog* dialog) {
            SetText(dialog, "logfile", path);
            SetText(dialog, "interval", interval);
            Click(dialog, "startlog");
            // Visibility is read between the two clicks, because "stoplog" closes the dialog in
            // any case.
            stayedOpen = dialog->isVisible();
            Click(dialog, "stoplog");
        });
        h_->Trigger("l_start");
        QVERIFY(stayedOpen);
        // Comparing the whole list also proves that one click gives one message, not one per wrong
        // box.
        QCOMPARE(h_->dialogs.MessageTexts(), QStringList{message.arg(path)});
        QVERIFY(h_->dialogs.Messages().front().beep);
        QVERIFY(!h_->context.log.IsActive());
        QVERIFY(h_->Item("l_start")->isEnabled());
        QVERIFY(!h_->window->LogTimer().isActive());
    }

    // "kept" is the file's content right after the start, before any timer tick. Overwrite
    // therefore leaves an empty file, and append leaves the old line with nothing added yet.
    void anExistingFileIsAppendedToReplacedOrLeftAlone_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("append") << int(ui::FileExistsAnswer::Append) << true
                                << QByteArray("old\r\n");
        QTest::newRow("overwrite") << int(ui::FileExistsAnswer::Overwrite) << true << QByteArray();
        QTest::newRow("cancel") << int(ui::FileExistsAnswer::Cancel) << false
                                << QByteArray("old\r\n");
    }
    void anExistingFileIsAppendedToReplacedOrLeftAlone() {
        QFETCH(int, answer);
        QFETCH(bool, active);
        QFETCH(QByteArray, kept);
        const QString path = h_->dir.filePath(QStringLiteral("old.log"));
        WriteFile(path, "old\r\n");
        // The question is asked while the click on "startlog" is being handled, so the answer has
        // to be waiting already.
        h_->dialogs.QueueFileExistsAnswer(static_cast<ui::FileExistsAnswer>(answer));
        bool stayedOpen = false;
        WhenDialogOpens(QStringLiteral("gpslog"), [&](QDialog* dialog) {
            SetText(dialog, "logfile", path);
            SetText(dialog, "interval", QStringLiteral("1"));
            Click(dialog, "startlog");
            stayedOpen = dialog->isVisible();
            // After append or overwrite the dialog has closed itself. Only after cancel is it
            // still open, and then it must be closed here or the trigger would not return.
            if (stayedOpen) {
                Click(dialog, "stoplog");
            }
        });
        h_->Trigger("l_start");
        QCOMPARE(h_->dialogs.MessageTexts(), QStringList{QStringLiteral("File already exists")});
        // Logging active and dialog still open exclude each other: cancelling the question returns
        // the user to the dialog instead of starting.
        QCOMPARE(stayedOpen, !active);
        QCOMPARE(h_->context.log.IsActive(), active);
        QCOMPARE(Bytes(path), kept);
    }

    void startingSwitchesTheMenuShowsTheFileAndWritesStartLoggingAtTheFirstTick() {
        const QString path = StartLogging(QStringLiteral("1"));
        QVERIFY(!h_->Item("l_start")->isEnabled());
        QVERIFY(h_->Item("l_stop")->isEnabled());
        QVERIFY(h_->Item("l_show")->isEnabled());
        QVERIFY(h_->Item("l_text")->isEnabled());
        QCOMPARE(Label("logfile"), path);
        // The label shows the path as typed, while the tooltip holds its normalised form, with
        // parts such as "." and ".." resolved.
        QCOMPARE(h_->window->findChild<QLabel*>(QStringLiteral("logfile"))->toolTip(),
                 QString::fromStdString(
                     std::filesystem::path(path.toStdString()).lexically_normal().string()));
        QVERIFY(h_->window->LogTimer().isActive());
        // The labels are filled before the timer can fire, so that the first entry carries the
        // values compared below.
        RunInput();
        // The real timer, once: the first entry comes within a second or so.
        QTRY_VERIFY_WITH_TIMEOUT(Bytes(path).contains("Start logging"), 5000);
        // Lines end in CR LF, so splitting at the LF leaves a "\r" at the end of each line.
        const QList<QByteArray> lines = Bytes(path).split('\n');
        // The degree sign is the single Latin-1 byte B0 in the file. The literal is broken after
        // it because a hex escape would otherwise swallow the digits that follow. Each of the
        // eight fields is closed by a TAB, the remark included.
        QCOMPARE(lines.front(), QByteArray("13-06-26\t09:30:00\t52\xB0"
                                           "28.120'N\t004\xB0"
                                           "32.300'E\t5.5 Kts\t282.0\xB0 T\t0.00Nm\t"
                                           "Start logging\t\r"));

        h_->Trigger("l_stop");
        QVERIFY(h_->Item("l_start")->isEnabled());
        QVERIFY(!h_->Item("l_stop")->isEnabled());
        QVERIFY(!h_->Item("l_show")->isEnabled());
        QVERIFY(!h_->Item("l_text")->isEnabled());
        // With no log running the label holds one space, not an empty text.
        QCOMPARE(Label("logfile"), QStringLiteral(" "));
        QVERIFY(h_->window->findChild<QLabel*>(QStringLiteral("logfile"))->toolTip().isEmpty());
        QVERIFY(!h_->window->LogTimer().isActive());
    }

    void aLogEntryIsWrittenAtTheNextTickWithItsRemarkInOneField() {
        const QString path = StartLogging(QStringLiteral("30"));
        RunInput();
        Tick(h_->window->LogTimer());  // "Start logging"
        WhenDialogOpens(QStringLiteral("gpsltext"), [](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("GPS-log entry"));
            // The typed TAB would split the remark into two columns when the file is read back, so
            // it has to arrive in the file as a space.
            SetText(dialog, "ltext", QStringLiteral("Reef\tin sight"));
            Click(dialog, "ok");
        });
        h_->Trigger("l_text");
        // The click on "ok" only leaves a request; this tick writes it although the interval of 30
        // is not over.
        Tick(h_->window->LogTimer());
        Tick(h_->window->LogTimer());  // the interval has not ended: nothing more
        const QList<QByteArray> lines = Bytes(path).split('\n');
        QCOMPARE(lines.size(), 3);  // two lines and the empty rest
        QVERIFY(lines[1].endsWith("\tReef in sight\t\r"));
        // Eight fields give eight TABs; a TAB left inside the remark would make it nine.
        QCOMPARE(lines[1].count('\t'), 8);
    }

    // Nothing typed is lost: without an input source "&Ok" says why and keeps the text.
    void anEntryThatCannotBeWrittenSaysWhyAndKeepsTheText() {
        // RunInput is left out on purpose: logging is active, but no input source has been
        // started.
        StartLogging(QStringLiteral("30"));
        Tick(h_->window->LogTimer());
        bool keptOpen = false;
        QString kept;
        WhenDialogOpens(QStringLiteral("gpsltext"), [&](QDialog* dialog) {
            SetText(dialog, "ltext", QStringLiteral("Buoy 3 abeam"));
            Click(dialog, "ok");
            // Both the visibility and the text are taken before "cancel" closes the dialog.
            keptOpen = dialog->isVisible();
            kept = dialog->findChild<QLineEdit*>(QStringLiteral("ltext"))->text();
            Click(dialog, "cancel");
        });
        h_->Trigger("l_text");
        QVERIFY(keptOpen);
        QCOMPARE(kept, QStringLiteral("Buoy 3 abeam"));
        QCOMPARE(h_->dialogs.MessageTexts(),
                 QStringList{QStringLiteral("The entry cannot be written: no input source runs")});
        // The refused entry must not stay behind as a pending request, or a later tick could write
        // it unasked.
        QVERIFY(!h_->context.log.State().LogNow);
    }

    // A timed entry while the panel is amber keeps its eight fields and says since when.
    void anEntryFromAStaleFixSaysSoInItsRemark() {
        const QString path = StartLogging(QStringLiteral("30"));
        RunInput();
        // The times are built backwards from the present, so that the last observation falls on
        // about the current moment.
        const nmea::WallClock::time_point start = nmea::WallClock::now() - std::chrono::seconds(20);
        nmea::FixWatch& fix = h_->context.fix;
        fix.Started(start);
        nmea::SentenceCounters counters;
        counters.RMC.Received = 1;
        // The counter of received sentences goes up here, which makes 2 seconds after the start
        // the last time something was decoded.
        fix.Observe(counters, start + std::chrono::seconds(2));
        // The same counters again, 18 seconds later: nothing new has come in, and that is long
        // enough for the fix to count as stale.
        fix.Observe(counters, start + std::chrono::seconds(20));
        QVERIFY(fix.Stale());
        Tick(h_->window->LogTimer());
        // The expected time is start plus 2 seconds, cut to whole seconds and shown in local time,
        // not the moment of the tick.
        const QString since =
            QDateTime::fromSecsSinceEpoch(std::chrono::duration_cast<std::chrono::seconds>(
                                              (start + std::chrono::seconds(2)).time_since_epoch())
                                              .count())
                .toString(QStringLiteral("hh:mm:ss"));
        const QList<QByteArray> lines = Bytes(path).split('\n');
        // The warning joins the ordinary remark after a semicolon, within the same field, so the
        // line still has its eight columns.
        QCOMPARE(lines.front(),
                 QByteArray("13-06-26\t09:30:00\t52\xB0"
                            "28.120'N\t004\xB0"
                            "32.300'E\t5.5 Kts\t282.0\xB0 T\t0.00Nm\t"
                            "Start logging; Fix is stale: no sentence decoded since ") +
                     since.toLatin1() + "\t\r");
    }

    void aCancelledEntryChangesNothing() {
        StartLogging(QStringLiteral("30"));
        Tick(h_->window->LogTimer());
        WhenDialogOpens(QStringLiteral("gpsltext"), [](QDialog* dialog) {
            SetText(dialog, "ltext", QStringLiteral("never"));
            Click(dialog, "cancel");
        });
        h_->Trigger("l_text");
        QVERIFY(!h_->context.log.State().LogNow);
        QVERIFY(h_->context.log.State().LogRemark.empty());
    }

    void theGotoWindowHandsItsLegRemarkToTheRunningLog() {
        StartLogging(QStringLiteral("30"));
        Tick(h_->window->LogTimer());
        // These are decimal degrees. 0.2083 times 60 is 12.498, shown as 12.50 minutes, and
        // 0.946333 times 60 gives 56.78.
        h_->context.go.GotoLat = 52.2083f;
        h_->context.go.GotoLon = 4.946333f;
        h_->Trigger("w_goto");  // loading with a request starts the leg at once
        // The remark is read from the log's pending request, not from the file, and the wait
        // allows for it being set from the event loop.
        QTRY_VERIFY(h_->context.log.State().LogNow);
        QCOMPARE(QString::fromStdString(h_->context.log.State().LogRemark),
                 QString::fromUtf8("Goto : 52\u00b012.50'N/ 4\u00b056.78'E"));
    }

    void aFailedWriteStopsLoggingWithTheSystemsReason() {
        // /dev/full takes the open and refuses every write.
        h_->dialogs.QueueFileExistsAnswer(ui::FileExistsAnswer::Append);
        // The device already exists, so starting raises the question about an existing file; that
        // is what the queued Append answers.
        StartLogging(QStringLiteral("1"), QStringLiteral("/dev/full"));
        RunInput();
        Tick(h_->window->LogTimer());
        QVERIFY(!h_->context.log.IsActive());
        // Only the last message is compared, because the question about the existing file stands
        // before it in the list.
        QCOMPARE(h_->dialogs.MessageTexts().last(),
                 QStringLiteral("Cannot write /dev/full: No space left on device"));
        QVERIFY(h_->Item("l_start")->isEnabled());
        QVERIFY(!h_->Item("l_show")->isEnabled());
        QCOMPARE(Label("logfile"), QStringLiteral(" "));
        QVERIFY(!h_->window->LogTimer().isActive());
    }

    void theViewerShowsEveryLineInEightColumnsAndCopiesTheWholeGrid() {
        // This first run serves to get the path and to create the file. It is stopped before the
        // file is rewritten, and the second start then finds an existing file and appends.
        const QString path = StartLogging(QStringLiteral("30"));
        // A line from before with too few TABs, then this run's entries.
        h_->Trigger("l_stop");
        WriteFile(path, "01-01-26\t12:00:00\tleft over\r\nno tabs\r\n");
        h_->dialogs.QueueFileExistsAnswer(ui::FileExistsAnswer::Append);
        StartLogging(QStringLiteral("30"));
        RunInput();
        Tick(h_->window->LogTimer());
        int rows = 0;
        QStringList header;
        QString latitude;
        QString emptyRow;
        Qt::Alignment alignment;
        // Everything needed is copied out of the model here, since the checks come after the
        // viewer has closed.
        WhenDialogOpens(QStringLiteral("gpslshow"), [&](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("GPS-Show log"));
            auto* grid = dialog->findChild<QTableView*>(QStringLiteral("Grid1"));
            const QAbstractItemModel* model = grid->model();
            rows = model->rowCount();
            for (int c = 0; c < model->columnCount(); ++c) {
                header << model->headerData(c, Qt::Horizontal).toString();
            }
            // Rows 0 and 1 are the old lines, so row 2 is this run's entry, and column 2 is its
            // latitude.
            latitude = model->index(2, 2).data().toString();
            emptyRow = model->index(1, 0).data().toString();
            alignment = model->index(2, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
            // The grid's double click, as the view reports it.
            emit grid->doubleClicked(model->index(0, 0));
            dialog->reject();
        });
        h_->Trigger("l_show");
        QCOMPARE(rows, 3);
        QCOMPARE(header, (QStringList{"Date", "Time", "Latitude", "Longitude", "Speed", "Course",
                                      "Nm", "Remarks"}));
        // The file holds the degree sign as one Latin-1 byte; the viewer has to decode it as such
        // to show it properly.
        QCOMPARE(latitude, QString::fromUtf8("52\u00b028.120'N"));
        QVERIFY(emptyRow.isEmpty());
        QVERIFY(alignment & Qt::AlignRight);
        const QStringList copied = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        QCOMPARE(copied[0], QStringLiteral("Date\tTime\tLatitude\tLongitude\tSpeed\tCourse\tNm\t"
                                           "Remarks\t"));
        // A field counts only when a TAB closes it: "left over" has none and is dropped. The
        // copied row still has eight cells, each followed by a TAB, so two texts are followed by
        // six empty cells.
        QCOMPARE(copied[1], QStringLiteral("01-01-26\t12:00:00\t\t\t\t\t\t\t"));
        QVERIFY(copied[3].endsWith(QStringLiteral("\tStart logging\t")));
        // Logging goes on in the same file after viewing.
        h_->context.log.RequestEntry("after");
        // The requested entry is written at this tick without waiting for the interval of 30 to
        // end.
        Tick(h_->window->LogTimer());
        QVERIFY(Bytes(path).endsWith("\tafter\t\r\n"));
    }

    void theViewerClosesWhenTheMainWindowIsActivatedOrItselfIsLeft_data() {
        QTest::addColumn<bool>("mainActivated");
        QTest::newRow("main window activated") << true;
        QTest::newRow("viewer deactivated") << false;
    }
    void theViewerClosesWhenTheMainWindowIsActivatedOrItselfIsLeft() {
        QFETCH(bool, mainActivated);
        StartLogging(QStringLiteral("30"));
        bool closed = false;
        WhenDialogOpens(QStringLiteral("gpslshow"), [&](QDialog* dialog) {
            // The viewer is first told that it is active, so that the deactivation reaches a
            // window that has had the focus. Sending the events directly keeps the test
            // independent of the desktop's own focus handling.
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(dialog, &activate);
            QEvent event(mainActivated ? QEvent::WindowActivate : QEvent::WindowDeactivate);
            // The cast gives both branches a common type. sendEvent delivers at once, so the
            // visibility can be read on the next line.
            QApplication::sendEvent(
                mainActivated ? static_cast<QWidget*>(h_->window.get()) : dialog, &event);
            closed = !dialog->isVisible();
            // If the viewer failed to close, it is rejected here so that the test reports a
            // failure instead of hanging in the open dialog.
            if (!closed) {
                dialog->reject();
            }
        });
        h_->Trigger("l_show");
        QVERIFY(closed);
    }

    void aLogThatCannotBeReadIsReportedAndNoViewerOpens() {
        const QString path = StartLogging(QStringLiteral("30"));
        // The file is removed while logging is active. Viewing then fails, but the check at the
        // end shows that this does not stop the log.
        QVERIFY(QFile::remove(path));
        h_->Trigger("l_show");
        QCOMPARE(
            h_->dialogs.MessageTexts(),
            QStringList{QStringLiteral("Cannot read %1: No such file or directory").arg(path)});
        QVERIFY(h_->window->findChild<logging::LogViewer*>() == nullptr);
        QVERIFY(h_->context.log.IsActive());
    }

  private:
    // Starts logging into a new file of the test's folder (or `path`) with `interval`.
    QString StartLogging(const QString& interval, QString path = {}) {
        if (path.isEmpty()) {
            path = h_->dir.filePath(QStringLiteral("voyage.log"));
        }
        // A caller that passes a path to an existing file must queue the answer to that question
        // first. The handler holds its own copies of path and interval.
        WhenDialogOpens(QStringLiteral("gpslog"), [path, interval](QDialog* dialog) {
            SetText(dialog, "logfile", path);
            SetText(dialog, "interval", interval);
            Click(dialog, "startlog");
        });
        h_->Trigger("l_start");
        return path;
    }

    // A replayed fix on the live labels, as the decoder writes them.
    void RunInput() {
        nmea::LiveLabels& labels = h_->context.labels;
        h_->context.sources.Start(nmea::InputSource::Replay);
        labels.latitude = "52\u00b028.120'N";
        labels.longitude = "004\u00b032.300'E";
        labels.tijd = "09:30:00";
        labels.datum = "13-06-26";
        labels.course = "282.0\u00b0 T";
        labels.speed = "5.5 Kts";
        // The numeric position matches the label texts: 52 + 28.120 / 60 is 52.4687 and 4 + 32.300
        // / 60 is 4.5383. Change them together.
        h_->context.settings.CurLat = 52.4687f;
        h_->context.settings.CurLon = 4.5383f;
    }

    QString Label(const char* name) const {
        // findChild returns null for an unknown name, so the name must be that of an existing
        // label in the main window.
        return h_->window->findChild<QLabel*>(QLatin1String(name))->text();
    }

    std::unique_ptr<MainWindowHarness> h_;
};

// Supplies a main function with a QApplication, which widgets need. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(LogWindowsTest)
#include "log_windows_test.moc"
