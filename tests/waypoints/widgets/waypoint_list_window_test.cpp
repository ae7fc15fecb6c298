/*
 * Tests the waypoint list window by clicking its buttons and checking the waypoint store, the
 * go-to request and the emitted signals. Most tests fill the store with Add, build the window with
 * Open and then act on the current row of the list. Where a button leads to the waypoint dialog, a
 * handler is registered before the click and fills in or cancels that dialog. The last test places
 * the window in an MDI area instead, because activation needs a second child window to switch
 * from. A fixed clock is handed to the window, which makes the proposed waypoint name predictable.
 */
#include "waypoints/widgets/waypoint_list_window.h"

#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include "modal_helper.h"
#include "nav/goto_request.h"
#include "settings/app_settings.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "ui/scripted_dialogs.h"
#include "waypoints/waypoint_store.h"

using waypoints::MakeWaypoint;
using waypoints::WaypointListWindow;

class WaypointListWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        store_ = waypoints::WaypointStore();
        go_ = nav::GotoRequest();
        settings_ = settings::AppSettings();
        // Both values are exact in binary, so the tests can compare floats for equality: 52.5 is
        // 52 degrees 30 minutes, 4.25 is 4 degrees 15 minutes.
        settings_.CurLat = 52.5f;
        settings_.CurLon = 4.25f;
        dialogs_.Clear();
    }
    void cleanup() {
        delete window_;
        QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs_);
    }

    void OpensWithTheNamesPaddedAndTheFirstSelected() {
        Add("One");
        Add("Two");
        Open();
        QCOMPARE(window_->windowTitle(), QString("GPS-waypoints"));
        // Names are padded to 25 characters, here 3 letters and 22 spaces.
        QCOMPARE(Names(), (QStringList{"One" + QString(22, ' '), "Two" + QString(22, ' ')}));
        // The item data holds the index of the waypoint in the store, which ties a row to its
        // entry.
        QCOMPARE(List()->item(1)->data(Qt::UserRole).toInt(), 1);
        QCOMPARE(List()->selectedItems().size(), 1);
        QCOMPARE(List()->currentRow(), 0);
        const QStringList captions{"&Add", "&Edit", "&Delete", "&Show", "&Clear", "&GoTo"};
        // Same order as the captions, since the loop pairs the two by index.
        const char* names[] = {"wp_add", "wp_edit", "wp_delete", "wp_show", "wp_clear", "wp_go"};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(window_->findChild<QPushButton*>(names[i])->text(), captions[i]);
        }
    }

    void AddingTheFirstWaypointLeavesNoSelection() {
        Open();
        // Has to come before the click, which opens the dialog that this handler closes again.
        WhenDialogOpens("gpsewayp", [](QDialog* d) {
            // The proposed name is the date and time, the position the current one.
            QCOMPARE(Text(d, "desc"), QString("14-03-26 09:05:07"));
            QCOMPARE(Text(d, "latd"), QString("52"));
            // The fraction of 4.25 degrees gives the minutes: 0.25 * 60 = 15.00.
            QCOMPARE(Text(d, "lonm"), QString("15.00"));
            SetText(d, "desc", "First");
            Click(d, "c_ok");
        });
        Click(window_, "wp_add");
        QCOMPARE(store_.WaypointCount(), 1u);
        QCOMPARE(QString::fromStdString(store_.At(0).TrimmedName()), QString("First"));
        QCOMPARE(store_.At(0).Pos(), (nav::Position{52.5f, 4.25f}));
        QVERIFY(store_.At(0).Flag != 'A');
        QVERIFY(store_.WaypointsUnsaved);
        QCOMPARE(List()->count(), 1);
        QVERIFY(List()->selectedItems().isEmpty());
    }

    void CancelledAddChangesNothing() {
        Open();
        WhenDialogOpens("gpsewayp", [](QDialog* d) { Click(d, "c_cancel"); });
        Click(window_, "wp_add");
        QCOMPARE(store_.WaypointCount(), 0u);
        QVERIFY(!store_.WaypointsUnsaved);
    }

    void EditingTheOnlyWaypointSelectsIt() {
        Add("Only", {1.0f, 2.0f});
        Open();
        // A list with a single waypoint opens with nothing selected, unlike the list of two in the
        // first test, so the row has to be set by hand before editing.
        QVERIFY(List()->selectedItems().isEmpty());
        Click(window_, "wp_edit");  // no selection: nothing happens
        List()->setCurrentRow(0);
        WhenDialogOpens("gpsewayp", [](QDialog* d) {
            QCOMPARE(Text(d, "desc"), QString("Only"));
            SetText(d, "desc", "Renamed");
            SetText(d, "latns", "S");
            Click(d, "c_ok");
        });
        Click(window_, "wp_edit");
        QCOMPARE(QString::fromStdString(store_.At(0).TrimmedName()), QString("Renamed"));
        // The dialog shows latitude and hemisphere apart; switching to S turns 1.0 into -1.0.
        QCOMPARE(store_.At(0).Lat, -1.0f);
        QVERIFY(store_.WaypointsUnsaved);
        QCOMPARE(List()->selectedItems().size(), 1);
    }

    void DeleteRemovesTheSelectedWaypoint() {
        Add("One");
        Add("Two");
        Add("Three");
        Open();
        List()->setCurrentRow(1);
        Click(window_, "wp_delete");
        QCOMPARE(store_.WaypointCount(), 2u);
        // Later waypoints move up: Three had index 2 and now has index 1.
        QCOMPARE(QString::fromStdString(store_.At(1).TrimmedName()), QString("Three"));
        QVERIFY(store_.WaypointsUnsaved);
        // The selection returns to the first row and does not stay at the place of the deleted
        // one.
        QCOMPARE(List()->currentRow(), 0);
    }

    void ClearEmptiesWithoutTouchingTheUnsavedFlag() {
        Add("One");
        Open();
        Click(window_, "wp_clear");
        QCOMPARE(store_.WaypointCount(), 0u);
        QCOMPARE(List()->count(), 0);
        QVERIFY(!store_.WaypointsUnsaved);
    }

    void GoToSetsTheRequestAndCloses() {
        Add("One", {10.0f, 20.0f});
        // Differs from the first waypoint in sign and size, so using the wrong row, or swapping
        // latitude and longitude, would show.
        Add("Two", {-30.0f, -40.0f});
        Open();
        QSignalSpy closed(window_.data(), &WaypointListWindow::closed);
        List()->setCurrentRow(1);
        Click(window_, "wp_go");
        QCOMPARE(go_.GotoLat, -30.0f);
        QCOMPARE(go_.GotoLon, -40.0f);
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.front().front().toString(), QString("gpswayp"));
        // Deletion happens later in the event loop, so the check is repeated until it holds or
        // times out. The cleanup then deletes a null pointer.
        QTRY_VERIFY(window_.isNull());  // deleted on close
    }

    void ShowAsksTheOpenerForTheGrid() {
        Open();
        QSignalSpy show(window_.data(), &WaypointListWindow::showGridRequested);
        Click(window_, "wp_show");
        QCOMPARE(show.size(), 1);
    }

    // Inside the main window: becoming the active child asks an open grid to close.
    void ActivationAsksTheGridToClose() {
        // Owns the area and through it the child windows. The list window is destroyed with them
        // at the latest, and the QPointer then turns null, so the cleanup does not delete it
        // twice.
        QMainWindow main;
        auto* area = new QMdiArea;
        main.setCentralWidget(area);
        main.show();
        auto* other = area->addSubWindow(new QWidget);
        other->show();
        // Day and month differ, so that a swap of the two shows.
        window_ = new WaypointListWindow(store_, go_, settings_, dialogs_, nullptr,
                                         [] { return nmea::LocalDateTime{2026, 3, 14, 9, 5, 7}; });
        // Attached before the window is shown, because showing it is what emits the signal.
        QSignalSpy opened(window_.data(), &WaypointListWindow::opened);
        QMdiSubWindow* sub = area->addSubWindow(window_);
        sub->show();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.front().front().toString(), QString("gpswayp"));
        // Moves activation away first; activating a window that is already active would change
        // nothing. The grid flags are set only after this, so that the request can come from the
        // switch back alone.
        area->setActiveSubWindow(other);
        store_.Grid.GridOpen = true;
        store_.Grid.CloseRequested = false;
        area->setActiveSubWindow(sub);
        QVERIFY(store_.Grid.CloseRequested);
        // Lowered again, so that the next check shows that closing makes a request of its own.
        store_.Grid.CloseRequested = false;
        sub->close();
        QVERIFY(store_.Grid.CloseRequested);
        main.close();
    }

  private:
    void Add(const char* name, nav::Position p = {}) { store_.Append(MakeWaypoint(name, p)); }
    void Open() {
        // Day and month differ, so that a swap of the two shows.
        window_ = new WaypointListWindow(store_, go_, settings_, dialogs_, nullptr,
                                         [] { return nmea::LocalDateTime{2026, 3, 14, 9, 5, 7}; });
        window_->show();
    }
    // Fetched anew on each call, so no pointer outlives a window that deletes itself.
    QListWidget* List() const { return window_->findChild<QListWidget*>("wplist"); }
    QStringList Names() const {
        QStringList names;
        for (int i = 0; i < List()->count(); ++i) {
            names.append(List()->item(i)->text());
        }
        return names;
    }

    waypoints::WaypointStore store_;
    nav::GotoRequest go_;
    settings::AppSettings settings_;
    ui::ScriptedDialogs dialogs_;
    QPointer<WaypointListWindow> window_;
};

QTEST_MAIN(WaypointListWindowTest)
#include "waypoint_list_window_test.moc"
