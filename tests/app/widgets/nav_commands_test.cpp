/*
 * Drives a whole main window through its menu items and timer, then checks which child windows
 * appear and what they leave in the shared context. Qt Test runs init before each test and each
 * data row and cleanup after it, so every case starts with a fresh harness. The tests act on the
 * window by triggering items, ticking timers or filling in fields, and read results from the open
 * windows and from the harness context.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

#include "tests/app/widgets/main_window_harness.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/timer_tick.h"
#include "tests/waypoints/widgets/modal_helper.h"
#include "waypoints/waypoint_record.h"

class NavCommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void eachItemOpensItsWindowOnce_data();
    void eachItemOpensItsWindowOnce();
    void timer1ShowsTheGotoWindowWhileARequestIsSet();
    void calculatorAddsAWaypointThroughTheMarkDialog();

  private:
    std::unique_ptr<MainWindowHarness> h_;
};

void NavCommandsTest::init() {
    h_ = std::make_unique<MainWindowHarness>();
    QVERIFY(h_->dir.isValid());
    // This position is the start of the leg whose distance the goto test checks.
    h_->context.settings.CurLat = 52.0f;
    h_->context.settings.CurLon = 4.0f;
}

void NavCommandsTest::cleanup() {
    // The flag is cleared before ShutDown because the calculator test adds a waypoint that is not
    // saved. The dialog check follows ShutDown so that it also covers dialogs raised while
    // closing, and precedes reset because the harness owns the dialog record.
    h_->context.waypoints.WaypointsUnsaved = false;
    h_->ShutDown();
    QVERIFY_NO_UNEXPECTED_DIALOGS(h_->dialogs);
    h_.reset();
}

void NavCommandsTest::eachItemOpensItsWindowOnce_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    // Captions are compared exactly, so the trailing space counts.
    QTest::newRow("w_goto") << "w_goto"
                            << "gpsgoto"
                            << "GPS-Go to ";
    QTest::newRow("c_anchor") << "c_anchor"
                              << "gpswatch"
                              << "GPS-anchor watch";
    QTest::newRow("w_calc") << "w_calc"
                            << "gpscalc"
                            << "GPS-calculations";
}

void NavCommandsTest::eachItemOpensItsWindowOnce() {
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    h_->Trigger(item.toLatin1().constData());
    // The second trigger must leave the first window as the single one open, and active.
    h_->Trigger(item.toLatin1().constData());
    const std::vector<QWidget*> open = h_->Open(window);
    QCOMPARE(open.size(), 1u);
    QCOMPARE(open.front()->windowTitle(), caption);
    QCOMPARE(h_->window->MdiArea()->activeSubWindow()->widget(), open.front());
    h_->CloseWindow(window);
}

void NavCommandsTest::timer1ShowsTheGotoWindowWhileARequestIsSet() {
    // A 5 ms interval lets the polling checks below see a tick quickly.
    h_->window->Timer1().setInterval(5);
    h_->context.go.GotoLat = 53.5f;
    h_->context.go.GotoLon = 5.25f;
    // Set here so that the check after closing can show that closing the window clears it.
    h_->context.go.RmbGotoTaken = true;
    QTRY_COMPARE(h_->Open(QStringLiteral("gpsgoto")).size(), 1u);
    // Opening the window consumes the request: the destination moves to goLeg and go is no longer
    // set.
    QVERIFY(!h_->context.go.IsSet());
    QCOMPARE(h_->context.goLeg.Destination(), (nav::Position{53.5f, 5.25f}));

    // A request made while the window is open waits, and so does the window: Timer1 has seen
    // it once the spy, connected after the window's own handler, sees a tick.
    h_->context.go.GotoLat = 51.0f;
    h_->context.go.GotoLon = 3.0f;
    QSignalSpy ticks(&h_->window->Timer1(), &QTimer::timeout);
    QVERIFY(ticks.wait());
    QCOMPARE(h_->Open(QStringLiteral("gpsgoto")).size(), 1u);
    QVERIFY(h_->context.go.IsSet());
    QCOMPARE(h_->context.goLeg.Destination(), (nav::Position{53.5f, 5.25f}));

    // Closed, it comes back for the waiting destination; the RMB hand-over may happen again.
    h_->CloseWindow(QStringLiteral("gpsgoto"));
    QVERIFY(!h_->context.go.RmbGotoTaken);
    QTRY_COMPARE(h_->Open(QStringLiteral("gpsgoto")).size(), 1u);
    QVERIFY(!h_->context.go.IsSet());
    QCOMPARE(h_->context.goLeg.Destination(), (nav::Position{51.0f, 3.0f}));

    // The first update draws the leg's course line on the maps.
    QWidget* gotoWindow = h_->Open(QStringLiteral("gpsgoto")).front();
    Tick(*gotoWindow->findChild<QTimer*>(QStringLiteral("Timer1")));
    QVERIFY(h_->context.requests.GotoLinePending.Chart &&
            h_->context.requests.GotoLinePending.Sheet);
    // From 52N 4E to 51N 3E is 60 Nm south and about 37.4 Nm west (60 × cos 51.5°), which gives
    // 70.7 Nm.
    QCOMPARE(gotoWindow->findChild<QLabel*>(QStringLiteral("distance"))->text(),
             QStringLiteral("70.7 Nm"));
    h_->CloseWindow(QStringLiteral("gpsgoto"));
}

void NavCommandsTest::calculatorAddsAWaypointThroughTheMarkDialog() {
    h_->Trigger("w_calc");
    QWidget* calculator = h_->Open(QStringLiteral("gpscalc")).front();
    const char* boxes[] = {"latd2", "latm2", "latns2", "lond2", "lonm2", "lonwe2"};
    const char* texts[] = {"53", "30", "N", "5", "15", "W"};
    for (int i = 0; i < 6; ++i) {
        SetText(calculator, boxes[i], QLatin1String(texts[i]));
    }
    // The handler is registered before the click because a modal dialog would hold up the click
    // until it is closed.
    WhenDialogOpens(QStringLiteral("gpsmark"), [](QDialog* dialog) {
        SetText(dialog, "mark", QStringLiteral("Calculated"));
        Click(dialog, "ok");
    });
    Click(calculator, "Command3");
    QCOMPARE(h_->context.waypoints.WaypointCount(), 1u);
    const waypoints::WaypointRecord& added = h_->context.waypoints.At(0);
    QCOMPARE(QString::fromStdString(added.TrimmedName()), QStringLiteral("Calculated"));
    // 53° 30' N becomes 53.5, and 5° 15' W becomes -5.25 because west is negative.
    QCOMPARE(added.Pos(), (nav::Position{53.5f, -5.25f}));
    // Both lists must show the new waypoint while the calculator is still open.
    for (const char* name : {"wplist1", "wplist2"}) {
        auto* list = calculator->findChild<QComboBox*>(QLatin1String(name));
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->itemText(0).trimmed(), QStringLiteral("Calculated"));
    }
    h_->CloseWindow(QStringLiteral("gpscalc"));
}

// The moc include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(NavCommandsTest)
#include "nav_commands_test.moc"
