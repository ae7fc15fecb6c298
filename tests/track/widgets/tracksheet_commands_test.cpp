/*
 * Drives the track sheet commands through a complete main window, by menu item, key press and
 * start-up argument. A test gets a fresh harness, triggers an item, and reads the outcome from the
 * open child windows, the enabled state of items and the request flags in the shared context. A
 * sheet asks before it closes, so a test or cleanup has to queue the answer before closing it.
 */
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "tests/app/widgets/main_window_harness.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "track/widgets/scale_dialog.h"
#include "track/widgets/tracksheet_window.h"

class TracksheetCommandsTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<MainWindowHarness> main;

    // Gives null when no sheet or more than one is open, so a non-null result also shows that
    // there is a single sheet.
    track::TracksheetWindow* Sheet() const {
        const std::vector<QWidget*> open = main->Open(QStringLiteral("gpstrack"));
        return open.size() == 1 ? qobject_cast<track::TracksheetWindow*>(open.front()) : nullptr;
    }

  private slots:
    void init() { main = std::make_unique<MainWindowHarness>(); }

    void cleanup() {
        // The answer is queued only if a sheet is open; otherwise nothing would ask for it and it
        // would be left over. It must be there before ShutDown closes the sheet.
        if (Sheet() != nullptr) {
            main->dialogs.QueueAnswer(ui::Answer::Yes);  // "Cancel tracking?"
        }
        main->ShutDown();
        // Has to run before the reset, which destroys the dialogs along with the harness.
        QVERIFY_NO_UNEXPECTED_DIALOGS(main->dialogs);
        main.reset();
    }

    void StartOpensOneSheetOverTheClientArea() {
        main->Trigger("t_start");
        track::TracksheetWindow* sheet = Sheet();
        QVERIFY(sheet != nullptr);
        // The parent of the sheet is its MDI frame, and it is the frame that fills the area.
        QCOMPARE(sheet->parentWidget()->size(), main->window->MdiArea()->viewport()->size());
        for (const char* item : {"t_save_sheet", "t_print_sheet", "t_position", "t_refresh"}) {
            QVERIFY2(main->Item(item)->isEnabled(), item);
        }
        // A second start must come back to the sheet already open instead of adding another.
        main->Trigger("t_start");
        QCOMPARE(main->Open(QStringLiteral("gpstrack")).size(), std::size_t{1});
        QVERIFY(sheet->Loaded());
    }

    void TheSheetKeepsFillingTheAreaUntilTheUserMovesIt() {
        main->window->resize(800, 600);
        main->Trigger("t_start");
        QWidget* frame = Sheet()->parentWidget();
        QMdiArea& area = *main->window->MdiArea();
        // The main window gets its final size only after the sheet opened, as at start-up.
        main->window->resize(1000, 760);
        QCOMPARE(frame->geometry(), area.viewport()->rect());
        // Resizing the frame stands for the user's hand on it. From then on a change of the main
        // window must leave its 400 by 300 alone.
        frame->resize(400, 300);
        main->window->resize(900, 700);
        QCOMPARE(frame->size(), QSize(400, 300));
    }

    void SlashTOpensTheSheetAtStartUp() {
        // The harness has already started its window without the argument, so that one is shut
        // down and a new one built on the same context and dialogs.
        main->ShutDown();
        main->window = std::make_unique<app::MainWindow>(main->context, main->dialogs);
        main->window->StartUp("/t", app::StartUpOptions{false});
        QVERIFY(Sheet() != nullptr);
    }

    void ARecordedPointEnablesSaveTrackAndClosingEnablesStart() {
        // Disabled by hand, so that finding it enabled after the tick proves the recorded point
        // did it.
        main->Item("t_save")->setEnabled(false);
        main->Trigger("t_start");
        // A position other than 0/0, a running input and an interval of 1 let the single tick
        // below record a point.
        main->context.settings.CurLat = 52.0f;
        main->context.settings.CurLon = 4.0f;
        main->context.settings.TrackInterval = 1;
        main->context.labels.inputlab = "Test";
        Sheet()->TrackingTick();
        QVERIFY(main->Item("t_save")->isEnabled());
        // Once this close succeeds, Sheet() gives null and cleanup queues no second answer.
        main->dialogs.QueueAnswer(ui::Answer::Yes);
        main->CloseWindow(QStringLiteral("gpstrack"));
        QVERIFY(main->Item("t_start")->isEnabled());
        QVERIFY(!main->Item("t_save_sheet")->isEnabled());
    }

    // With the tracksheet active, Ctrl+P and Ctrl+D act on the sheet, not on the chart window
    // whose menu items carry them; the items themselves still ask the chart.
    void CtrlPAndCtrlDActOnTheActiveTracksheet() {
        main->window->show();
        main->Trigger("t_start");
        track::TracksheetWindow* sheet = Sheet();
        QVERIFY(sheet != nullptr);
        // A disabled action does not fire its shortcut, so the keys could not reach the chart's
        // items and the checks below would prove nothing.
        main->Item("ch_position")->setEnabled(true);  // as with the chart window open
        main->Item("ch_refresh")->setEnabled(true);
        QWidget* port = sheet->Picture().viewport();
        port->setFocus();
        app::RequestFlags& r = main->context.requests;
        QTest::keyClick(port, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(r.SheetPositionRequest);
        QVERIFY(!r.ChartPositionRequest);
        QTest::keyClick(port, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(r.SheetRefreshRequest);
        QVERIFY(!r.ChartRefreshRequest);
        // Polling takes back both flags, so the later checks on SheetPositionRequest start from
        // false.
        sheet->PollRequests();
        QVERIFY(!r.SheetPositionRequest && !r.SheetRefreshRequest);
        main->Trigger("ch_position");
        QVERIFY(r.ChartPositionRequest);
        QVERIFY(!r.SheetPositionRequest);
        // Another modifier makes another shortcut, which the sheet leaves alone.
        QTest::keyClick(port, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!r.SheetPositionRequest);
    }

    void ScaleOpensTheModalScaleDialog() {
        bool seen = false;
        // The modal dialog holds Trigger until it is closed, so the look at it is queued
        // beforehand and runs inside the dialog's own event loop. The click on cancel lets Trigger
        // return.
        QTimer::singleShot(0, this, [&seen] {
            auto* dialog = qobject_cast<track::ScaleDialog*>(QApplication::activeModalWidget());
            seen = dialog != nullptr;
            if (dialog != nullptr) {
                dialog->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
            }
        });
        main->Trigger("t_scale");
        QVERIFY(seen);
    }
};

QTEST_MAIN(TracksheetCommandsTest)
#include "tracksheet_commands_test.moc"
