/*
 * Tests the route editor window on real waypoint and route stores, with scripted dialogs for its
 * messages. init() gives each test fresh stores with two waypoints, Open() builds and shows the
 * window on them, and cleanup() deletes it. Route entries and units that the window should find at
 * its start are set before Open(). The tests then click buttons by object name and check the
 * lists, the length label, the stores and the signals sent.
 */
#include "waypoints/widgets/route_editor_window.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include "modal_helper.h"
#include "settings/app_settings.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "ui/scripted_dialogs.h"
#include "waypoints/route_store.h"
#include "waypoints/waypoint_store.h"

using waypoints::MakeWaypoint;
using waypoints::RouteEditorWindow;

class RouteEditorWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // The window works on these same members, so it must be gone before they are replaced. The
        // cleanup() of the previous test sees to that.
        store_ = waypoints::WaypointStore();
        routes_ = waypoints::RouteStore();
        settings_ = settings::AppSettings();
        dialogs_.Clear();
        // Both lie on one meridian a degree of latitude apart, which makes the leg between them 60
        // nautical miles.
        store_.Append(MakeWaypoint("South", {50.0f, 0.0f}));
        store_.Append(MakeWaypoint("North", {51.0f, 0.0f}));
    }
    void cleanup() {
        // The QPointer turns null if the window is already gone, and deleting null does nothing,
        // so this holds for tests that close the window too.
        delete window_;
        QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs_);
    }

    void OpensWithBothListsAndTheDefaultFileName() {
        routes_.AddEntry(MakeWaypoint("Entry", {50.0f, 0.0f}));
        // Any name but the default will do here: the check below shows that opening the window
        // sets GPS.RT in its place.
        routes_.RouteFileName = "elsewhere.RT";
        Open();
        QCOMPARE(window_->windowTitle(), QString("GPS-Route"));
        QCOMPARE(openedNames_, QStringList{"gpsroute"});
        QCOMPARE(WpList()->count(), 2);
        QCOMPARE(WpList()->currentRow(), 0);
        QCOMPARE(RList()->count(), 1);
        QCOMPARE(RList()->currentRow(), 0);
        // A single entry has no leg, so the length is zero.
        QCOMPARE(Length(), QString("0.0Nm"));
        QCOMPARE(routes_.RouteFileName, std::string("GPS.RT"));
        QCOMPARE(window_->findChild<QPushButton*>("w_add")->text(), QString("Add >>"));
        QCOMPARE(window_->findChild<QPushButton*>("w_remove")->text(), QString("<< Remove"));
    }

    void AddCopiesTheWaypointAndUpdatesTheLength() {
        settings_.DistanceFactor = 1.852f;
        settings_.DistanceUnit = "Km";
        Open();
        // Row 0 is current after opening, so the first click adds South.
        Click(window_, "w_add");
        WpList()->setCurrentRow(1);
        // A double click adds too, and the same waypoint may come twice.
        QListWidgetItem* north = WpList()->item(1);
        emit WpList()->itemDoubleClicked(north);
        Click(window_, "w_add");
        QCOMPARE(routes_.RouteCount(), 3u);
        QCOMPARE(RList()->count(), 3);
        // The row text is the five letters of the name and 20 blanks, 25 characters in all.
        QCOMPARE(RList()->item(2)->text(), "North" + QString(20, ' '));
        // The route is South, North, North: 60 nautical miles and then a leg of zero. 60 times
        // 1.852 is 111.12, shown with one decimal.
        QCOMPARE(Length(), QString("111.1Km"));
        QVERIFY(routes_.RouteUnsaved);
        // Route entries are copies: changing the waypoint later leaves the route alone.
        store_.Replace(1, MakeWaypoint("Moved", {10.0f, 10.0f}));
        QCOMPARE(routes_.RouteList()[1].Pos(), (nav::Position{51.0f, 0.0f}));
    }

    void RemovingTheOnlyEntryLeavesAnEmptyRoute() {
        routes_.AddEntry(MakeWaypoint("Only", {50.0f, 0.0f}));
        Open();
        Click(window_, "w_remove");
        QCOMPARE(routes_.RouteCount(), 0u);
        QCOMPARE(RList()->count(), 0);
        QCOMPARE(Length(), QString("0.0Nm"));
        QVERIFY(routes_.RouteUnsaved);
        // The first removal set the flag. Without this reset the check below could not tell
        // whether the second click set it again.
        routes_.RouteUnsaved = false;
        Click(window_, "w_remove");  // no selection: nothing happens
        QVERIFY(!routes_.RouteUnsaved);
    }

    // The edited route and the active one are counted apart: "Add >>" fills only the first, and
    // the active count and its change note follow when "r_activate" is clicked.
    void ActivateNeedsARouteAndClearDropsBoth() {
        Open();
        int activeChanges = 0;
        // Declared after the counter that its lambda refers to, and so destroyed before it.
        nav::ChangeSubscription followed =
            routes_.ActiveRouteChanges().Subscribe([&] { ++activeChanges; });
        Click(window_, "r_activate");
        QCOMPARE(dialogs_.MessageTexts(), QStringList{"No route"});
        QVERIFY(dialogs_.Messages().front().beep);
        Click(window_, "w_add");
        QCOMPARE(activeChanges, 0);
        Click(window_, "r_activate");
        QCOMPARE(routes_.ActiveRouteCount(), 1u);
        QCOMPARE(activeChanges, 1);     // the map windows draw the new route
        QVERIFY(routes_.RouteUnsaved);  // set by "Add >>": clearing must leave it so
        Click(window_, "r_clear");
        QCOMPARE(routes_.RouteCount(), 0u);
        QCOMPARE(routes_.ActiveRouteCount(), 0u);
        QCOMPARE(RList()->count(), 0);
        QVERIFY(routes_.RouteUnsaved);
        // Clearing keeps the flag as it finds it. Above it stayed true, and from here on the same
        // steps are run with false.
        routes_.RouteUnsaved = false;
        Click(window_, "w_add");
        routes_.RouteUnsaved = false;
        Click(window_, "r_clear");
        QCOMPARE(routes_.RouteCount(), 0u);
        QVERIFY(!routes_.RouteUnsaved);
    }

    void ShowAndCloseTalkToTheOpener() {
        Open();
        QSignalSpy show(window_.data(), &RouteEditorWindow::showGridRequested);
        QSignalSpy closed(window_.data(), &RouteEditorWindow::closed);
        Click(window_, "r_show");
        QCOMPARE(show.size(), 1);
        // Set by hand, since no grid is opened here in answer to the signal. With it set, closing
        // the editor asks the grid to close as well.
        routes_.Grid.GridOpen = true;
        window_->close();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.front().front().toString(), QString("gpsroute"));
        QVERIFY(routes_.Grid.CloseRequested);
    }

  private:
    // The connection is made after construction and before show(), so the name recorded is one
    // sent when the window is shown, not from its constructor. The list of names is emptied here
    // because init() does not do so.
    void Open() {
        window_ = new RouteEditorWindow(routes_, store_, settings_, dialogs_);
        openedNames_.clear();
        connect(window_.data(), &RouteEditorWindow::opened,
                [this](const QString& name) { openedNames_.append(name); });
        window_->show();
    }
    // Looked up by object name on each call, so renaming a child in the window means changing
    // these names as well.
    QListWidget* WpList() const { return window_->findChild<QListWidget*>("wplist"); }
    QListWidget* RList() const { return window_->findChild<QListWidget*>("rlist"); }
    QString Length() const { return window_->findChild<QLabel*>("rlength")->text(); }

    waypoints::WaypointStore store_;
    waypoints::RouteStore routes_;
    settings::AppSettings settings_;
    ui::ScriptedDialogs dialogs_;
    QPointer<RouteEditorWindow> window_;
    QStringList openedNames_;
};

QTEST_MAIN(RouteEditorWindowTest)
#include "route_editor_window_test.moc"
