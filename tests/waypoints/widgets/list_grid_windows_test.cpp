/*
 * Checks the two windows that list waypoints and route legs in a grid with course, distance and
 * time. Tests fill the stores and settings first and then create the window, which reads them to
 * fill its rows. After that, store and window talk through the flags in the store's Grid member:
 * the window keeps GridOpen up to date, and its timer serves PrintRequested and CloseRequested by
 * emitting signals. Tests that rely on the timer therefore wait with the QTRY macros, which keep
 * the event loop running.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMainWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "nmea/nav_state.h"
#include "settings/app_settings.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "ui/scripted_dialogs.h"
#include "waypoints/route_store.h"
#include "waypoints/waypoint_store.h"
#include "waypoints/widgets/route_grid_window.h"
#include "waypoints/widgets/waypoint_grid_window.h"

using waypoints::MakeWaypoint;
using waypoints::RouteGridWindow;
using waypoints::WaypointGridWindow;

namespace {

// A cell that was never filled has no item and reads as an empty string, so blank rows can be
// compared like others.
QString Cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item == nullptr ? QString() : item->text();
}

// Needs a header item in every column, because horizontalHeaderItem() returns null where none was
// set.
QStringList Header(const QTableWidget* grid) {
    QStringList header;
    for (int c = 0; c < grid->columnCount(); ++c) {
        header.append(grid->horizontalHeaderItem(c)->text());
    }
    return header;
}

// Trimmed because waypoint names are padded with blanks in the grid.
QStringList Column(const QTableWidget* grid, int column) {
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r) {
        texts.append(Cell(grid, r, column).trimmed());
    }
    return texts;
}

}  // namespace

class ListGridWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        store_ = waypoints::WaypointStore();
        routes_ = waypoints::RouteStore();
        settings_ = settings::AppSettings();
        settings_.CurLat = 50.0f;
        settings_.CurLon = 0.0f;
        // With no planned speed the times come from SpeedKnots, so 60 miles at 6 knots show as
        // 10:00.
        settings_.VesselSpeed = 0.0f;
        navState_ = nmea::NavState();
        navState_.SpeedKnots = 6.0f;
        navState_.GpsVariation = 3.0f;
        dialogs_.Clear();
    }
    void cleanup() {
        // Null if the window has already deleted itself or went with its parent, and deleting null
        // does nothing. A window still alive must go before the next init() overwrites the stores
        // that its timer watches.
        delete window_;
        QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs_);
    }

    void WaypointGridIsSortedByShownDistanceInStoreOrderWhenEqual() {
        store_.Append(MakeWaypoint("Far", {52.0f, 0.0f}));
        store_.Append(MakeWaypoint("South", {49.0f, 0.0f}));
        store_.Append(MakeWaypoint("North", {51.0f, 0.0f}));
        store_.Append(MakeWaypoint("Here", {50.0f, 0.0f}));
        auto* window = OpenWaypoints();
        QTableWidget* grid = window->Grid();
        QCOMPARE(window->windowTitle(), QString("GPS-Waypoints from current position"));
        QCOMPARE(grid->objectName(), QString("Grid1"));
        QCOMPARE(grid->columnCount(), 7);
        QCOMPARE(grid->rowCount(), 5);  // the header row is the grid's fixed header
        QCOMPARE(Header(grid),
                 (QStringList{"", "Latitude", "Longitude", "Magnetic", "True", "Nm", "Time"}));
        // Here is 0 miles away, South and North are both 60 and Far is 120. South stands before
        // North because it was appended first. The current position is always row 0 and takes no
        // part in the sorting.
        QCOMPARE(Column(grid, 0),
                 (QStringList{"Current position", "Here", "South", "North", "Far"}));
        // The speed over ground serves when no planned speed is set; the variation is the
        // receiver's when the user's is 0.
        QCOMPARE(Cell(grid, 3, 3), QString("357.0\u00B0"));
        // Row 3 is North, one degree of latitude from the current position: true course 0,
        // distance 60 miles. The magnetic course is 0 minus the variation of 3, brought into the
        // circle as 357.
        QCOMPARE(Cell(grid, 3, 4), QString("0.0\u00B0"));
        QCOMPARE(Cell(grid, 3, 5), QString("60.0"));
        QCOMPARE(Cell(grid, 3, 6), QString("10:00"));
        QCOMPARE(Cell(grid, 0, 1), QString("50\u00B0 0.00' N"));
    }

    void ColumnsHaveTheirWidthsAndAlignment() {
        // A name of 25 characters and a longitude with three digits of degrees make long texts for
        // the width checks.
        store_.Append(MakeWaypoint("Twenty-five characters...", {-52.5f, -104.25f}));
        QTableWidget* grid = OpenWaypoints()->Grid();
        // The minimum widths are counted in letters A of the grid's own font, so the test does not
        // depend on which font is installed.
        const int a = grid->fontMetrics().horizontalAdvance(QLatin1Char('A'));
        const int widths[] = {15, 10, 10, 8, 8, 8, 8};
        for (int c = 0; c < 7; ++c) {
            QVERIFY(grid->columnWidth(c) >= widths[c] * a);
            // Nothing is cut off: every text fits its column.
            for (int r = 0; r < grid->rowCount(); ++r) {
                QVERIFY(grid->fontMetrics().horizontalAdvance(Cell(grid, r, c)) <
                        grid->columnWidth(c));
            }
            // Row 1 is the waypoint, which has an item in every column; the calls would fail on a
            // null item. The mask removes the vertical part of the alignment.
            const Qt::Alignment horizontal =
                Qt::Alignment(grid->item(1, c)->textAlignment()) & Qt::AlignHorizontal_Mask;
            QCOMPARE(horizontal, c >= 3 ? Qt::AlignRight : Qt::AlignLeft);
        }
        QVERIFY(grid->verticalHeader()->isHidden());
        QVERIFY(grid->editTriggers() == QAbstractItemView::NoEditTriggers);
    }

    void NoWaypointsShowTheHeaderOnly() {
        QTableWidget* grid = OpenWaypoints()->Grid();
        // The one row stays blank although the current position is set: without waypoints not even
        // that is filled in.
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(Cell(grid, 0, 0), QString());
    }

    void GridFlagsFollowTheWindowAndTimer1ServesThePrintRequest() {
        store_.Grid.PrintRequested = true;  // stale: cleared on opening
        auto* window = OpenWaypoints();
        QVERIFY(store_.Grid.GridOpen);
        QVERIFY(!store_.Grid.PrintRequested);
        // The spies must be connected before the flags are set, or a signal sent by the timer
        // could be lost.
        QSignalSpy print(window, &waypoints::ListGridWindow::printRequested);
        QSignalSpy closed(window, &waypoints::ListGridWindow::closed);
        store_.Grid.PrintRequested = true;
        QTRY_COMPARE(print.size(), 1);
        QCOMPARE(print.front().front().toString(), QString("Waypoints"));
        QVERIFY(!store_.Grid.PrintRequested);
        store_.Grid.CloseRequested = true;
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(closed.front().front().toString(), QString("gpswshow"));
        QVERIFY(!store_.Grid.GridOpen);
        // The window deletes itself after closing, possibly a little later, which is why the test
        // waits. The pointer window must not be used from here on.
        QTRY_VERIFY(window_.isNull());
    }

    void CtrlCCopiesTheWholeGrid() {
        store_.Append(MakeWaypoint("N", {51.0f, 0.0f}));
        auto* window = OpenWaypoints();
        window->activateWindow();
        window->Grid()->setFocus();
        QApplication::clipboard()->clear();
        QTest::keyClick(window->Grid(), Qt::Key_C, Qt::ControlModifier);
        // The name column is padded to 25 characters, so "N" is followed by 24 blanks.
        const QString pad(24, ' ');
        // Every cell is followed by a tab, the last one too, and every row ends in CR LF. The
        // first header cell is empty, so the text begins with a tab.
        QCOMPARE(QApplication::clipboard()->text(),
                 QString("\tLatitude\tLongitude\tMagnetic\tTrue\tNm\tTime\t\r\n"
                         "Current position\t50\u00B0 0.00' N\t0\u00B0 0.00' E\t\t\t\t\t\r\n"
                         "N" +
                         pad +
                         "\t51\u00B0 0.00' N\t0\u00B0 0.00' E\t357.0\u00B0\t0.0\u00B0"
                         "\t60.0\t10:00\t\r\n"));
    }

    // The main menu's Ctrl+C ("&Calculations") must not fire while the grid has the focus.
    void CtrlCOnTheGridWinsOverAWindowShortcut() {
        store_.Append(MakeWaypoint("N", {51.0f, 0.0f}));
        QMainWindow main;
        auto* calc = new QAction("&Calculations", &main);
        calc->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
        main.addAction(calc);
        QSignalSpy calcTriggered(calc, &QAction::triggered);
        auto* window = new WaypointGridWindow(store_, settings_, navState_, dialogs_);
        window_ = window;
        // The main window takes ownership here and deletes the grid window when it goes out of
        // scope, which sets window_ to null before cleanup().
        main.setCentralWidget(window);
        main.show();
        // Shortcuts fire only in the active window. Without this wait the count of 0 below would
        // prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(&main));
        window->Grid()->setFocus();
        QApplication::clipboard()->clear();
        QTest::keyClick(window->Grid(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QApplication::clipboard()->text().startsWith("\tLatitude"));
        QCOMPARE(calcTriggered.size(), 0);
        // Elsewhere in the window the shortcut still works.
        QApplication::clipboard()->clear();
        // The focus has to leave the grid, which otherwise takes Ctrl+C for copying. The clipboard
        // must then stay empty.
        main.setFocus();
        window->Grid()->clearFocus();
        QTest::keyClick(&main, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(calcTriggered.size(), 1);
        QVERIFY(QApplication::clipboard()->text().isEmpty());
    }

    void ImpossibleLatitudeIsReportedOnce() {
        store_.Append(MakeWaypoint("Pole", {90.0f, 0.0f}));
        // A second waypoint at the pole shows that the message comes once for the whole grid and
        // not once per row.
        store_.Append(MakeWaypoint("Pole", {90.0f, 1.0f}));
        OpenWaypoints();
        QCOMPARE(dialogs_.MessageTexts(), QStringList{"Wrong value in latitude detected"});
    }

    void RouteGridShowsLegsAndTotal() {
        // Planned speed and user variation take precedence over the receiver's 6 knots and 3
        // degrees: 60 miles at 5 knots take 12:00, and course 0 minus -2 gives 2.0 magnetic.
        settings_.VesselSpeed = 5.0f;
        settings_.UserVariation = -2.0f;
        for (nav::Position p :
             {nav::Position{50.0f, 0.0f}, nav::Position{51.0f, 0.0f}, nav::Position{51.0f, 0.0f}}) {
            routes_.AddEntry(MakeWaypoint("Leg", p));
        }
        auto* window = new RouteGridWindow(routes_, settings_, navState_, dialogs_);
        window_ = window;
        window->show();
        QTableWidget* grid = window->Grid();
        QCOMPARE(window->windowTitle(), QString("GPS-Route"));
        QCOMPARE(window->objectName(), QString("gpsrshow"));
        QCOMPARE(grid->rowCount(), 4);
        // The first entry has no leg before it and the third repeats the second position. Both
        // show 0.0, so the variation is not applied where there is no distance. The last row is
        // the total and has no course.
        QCOMPARE(Column(grid, 3), (QStringList{"0.0\u00B0", "2.0\u00B0", "0.0\u00B0", ""}));
        QCOMPARE(Column(grid, 5), (QStringList{"0.0", "60.0", "0.0", "60.0"}));
        QCOMPARE(Column(grid, 6), (QStringList{"0:00", "12:00", "0:00", "12:00"}));
        QCOMPARE(Cell(grid, 3, 0), QString("Total distance"));
        QVERIFY(routes_.Grid.GridOpen);
        QSignalSpy print(window, &waypoints::ListGridWindow::printRequested);
        routes_.Grid.PrintRequested = true;
        QTRY_COMPARE(print.size(), 1);
        QCOMPARE(print.front().front().toString(), QString("Route"));
        window->close();
        // Closing clears the flag at once, so no waiting is needed here.
        QVERIFY(!routes_.Grid.GridOpen);
    }

    void RouteOfOneEntryFillsNothing() {
        routes_.AddEntry(MakeWaypoint("Alone", {50.0f, 0.0f}));
        auto* window = new RouteGridWindow(routes_, settings_, navState_, dialogs_);
        window_ = window;
        // One row for the entry and one for the total, both blank because a single entry makes no
        // leg. The window is never shown, so rows and headers must be in place after construction.
        QCOMPARE(window->Grid()->rowCount(), 2);
        QCOMPARE(Column(window->Grid(), 0), (QStringList{"", ""}));
        QCOMPARE(Header(window->Grid())[5], QString("Nm"));
    }

  private:
    // Call it after filling store_. The window has no parent, so it is noted in window_ for
    // cleanup() to delete.
    WaypointGridWindow* OpenWaypoints() {
        auto* window = new WaypointGridWindow(store_, settings_, navState_, dialogs_);
        window_ = window;
        window->show();
        return window;
    }

    waypoints::WaypointStore store_;
    waypoints::RouteStore routes_;
    settings::AppSettings settings_;
    nmea::NavState navState_;
    ui::ScriptedDialogs dialogs_;
    QPointer<QWidget> window_;
};

QTEST_MAIN(ListGridWindowsTest)
#include "list_grid_windows_test.moc"
