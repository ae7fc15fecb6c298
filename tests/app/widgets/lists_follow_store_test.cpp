/*
 * Drives the main window through its menu commands and checks that lists, combo boxes and grids
 * already on screen refresh when a waypoint or route file is loaded. init() puts three old names
 * in the waypoint store and writes a two-name file; the tests open their windows first, call
 * LoadWaypoints() and then compare rows, selection and what the buttons do. The files' latitudes
 * differ from those of the old records, so a go-to position or a filled box tells which record was
 * used. cleanup() closes the window and then checks the scripted dialogs, so questions raised
 * while closing count too.
 */
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <vector>

#include "tests/app/widgets/main_window_harness.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "tests/waypoints/widgets/modal_helper.h"
#include "waypoints/record_file.h"
#include "waypoints/waypoint_record.h"

// Every open list of waypoints or route entries shows what its store holds after a file replaced
// the store behind it, and its buttons act on the entry whose name it shows.
class ListsFollowStoreTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this before each test function, so no test sees the stores or windows of
    // another.
    void init();
    void cleanup();

    void waypointListGoToEditAndDeleteActOnWhatIsShown();
    void comboListsOfGotoCalculatorAndSimulatorFollow();
    void routeEditorListsFollowBothStores();
    void gridsFollowTheirStores();

  private:
    // The returned path lies in the harness's temporary folder and is good until cleanup()
    // destroys the harness.
    QString WriteFile(const char* name, const std::vector<const char*>& names, float latBase);
    void LoadWaypoints(const QString& path);
    template <typename T>
    T* Control(const char* window, const char* name) const {
        // The window must already be open, because front() needs a non-empty result. findChild()
        // gives null when no child has both that name and the type T.
        return h_->Open(QString::fromLatin1(window)).front()->findChild<T*>(QLatin1String(name));
    }

    std::unique_ptr<MainWindowHarness> h_;
    QString newFile_;
};

void ListsFollowStoreTest::init() {
    h_ = std::make_unique<MainWindowHarness>();
    // Three old entries against two in new.WP, so a row count alone shows whether a list was
    // refreshed. All three lie at latitude 10, far from the 50 and up used in the files.
    for (const char* name : {"A-old", "B-old", "C-old"}) {
        h_->context.waypoints.Append(waypoints::MakeWaypoint(name, {10.0f, 1.0f}));
    }
    newFile_ = WriteFile("new.WP", {"X-new", "Y-new"}, 50.0f);
}

void ListsFollowStoreTest::cleanup() {
    // The flags are cleared before the close so that it asks no question for which no answer is
    // queued.
    h_->context.waypoints.WaypointsUnsaved = false;
    h_->context.routes.RouteUnsaved = false;
    // This deletes the window but leaves h_->dialogs alive for the check below; the harness itself
    // may go only after that check.
    h_->ShutDown();
    QVERIFY_NO_UNEXPECTED_DIALOGS(h_->dialogs);
    h_.reset();
}

// Waypoint i of the file lies at latitude latBase + i.
QString ListsFollowStoreTest::WriteFile(const char* name, const std::vector<const char*>& names,
                                        float latBase) {
    std::vector<waypoints::WaypointRecord> records;
    for (const char* text : names) {
        // records.size() is read before the push, so it equals the index of the record being made:
        // with latBase 50, X-new gets 50 and Y-new gets 51.
        waypoints::WaypointRecord record =
            waypoints::MakeWaypoint(text, {latBase + static_cast<float>(records.size()), 4.0f});
        // These records go straight to the file without passing through a store, so the flag is
        // set here.
        record.Flag = waypoints::kValidFlag;
        records.push_back(record);
    }
    const QString path = h_->dir.filePath(QString::fromLatin1(name));
    // QVERIFY leaves its function with a plain return, which would not compile in one that returns
    // a QString; the lambda gives it a void function to leave. A failed write is therefore
    // recorded, but the path is still returned.
    [&] { QVERIFY(!waypoints::WriteRecordFile(path.toStdString(), records)); }();
    return path;
}

// As a user who answers Yes to "Waypoints are not saved, load anyway?".
void ListsFollowStoreTest::LoadWaypoints(const QString& path) {
    // The answer is queued just when the question is due, so that none is left over for a later
    // dialog.
    if (h_->context.waypoints.WaypointsUnsaved) {
        h_->dialogs.QueueAnswer(ui::Answer::Yes);
    }
    h_->dialogs.QueueFile(path);
    h_->Trigger("wp_load");
}

void ListsFollowStoreTest::waypointListGoToEditAndDeleteActOnWhatIsShown() {
    h_->Trigger("w_waypoints");
    auto* list = Control<QListWidget>("gpswayp", "wplist");
    list->setCurrentRow(1);  // B-old
    LoadWaypoints(newFile_);
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->text().trimmed(), QStringLiteral("Y-new"));
    QCOMPARE(list->currentRow(), 1);  // kept by its position
    Click(h_->Open("gpswayp").front(), "wp_go");
    // Y-new is the second record of new.WP, so its latitude is 50 + 1 = 51; B-old would have given
    // 10.
    QCOMPARE(h_->context.go.GotoLat, 51.0f);  // Y-new, not whatever index 1 was before
    // Empties the target so that the check at the end of this test can see only what a later click
    // sets.
    h_->context.go = {};
    // The window goes away after the go-to, though perhaps not at once. Waiting here keeps the
    // next Open().front() from returning the old one.
    QTRY_VERIFY(h_->Open("gpswayp").empty());

    h_->Trigger("w_waypoints");
    // The earlier pointer belonged to the closed window, so the list is looked up again in the new
    // one.
    list = Control<QListWidget>("gpswayp", "wplist");
    list->setCurrentRow(1);
    LoadWaypoints(WriteFile("three.WP", {"P", "Q", "R"}, 60.0f));
    QString shownInDialog;
    // The handler is registered before the click that opens the dialog. It copies the text while
    // the dialog is up, and the comparison follows after the click.
    WhenDialogOpens("gpsewayp", [&](QDialog* d) {
        shownInDialog = Text(d, "desc");
        Click(d, "c_cancel");
    });
    Click(h_->Open("gpswayp").front(), "wp_edit");
    QCOMPARE(shownInDialog, QStringLiteral("Q"));

    LoadWaypoints(newFile_);
    // Three rows shrink to two, and row 1 still exists as the last one, so the selection stays.
    QCOMPARE(list->currentRow(), 1);
    Click(h_->Open("gpswayp").front(), "wp_delete");
    QCOMPARE(h_->context.waypoints.WaypointCount(), std::size_t{1});
    QCOMPARE(QString::fromStdString(h_->context.waypoints.At(0).TrimmedName()), "X-new");

    // A row is selected first so that clearing has a selection to drop.
    list->setCurrentRow(0);
    Click(h_->Open("gpswayp").front(), "wp_clear");
    QCOMPARE(list->count(), 0);  // the selected row is gone: nothing is selected
    // With nothing selected, delete and go must do nothing: the go-to target stays unset.
    Click(h_->Open("gpswayp").front(), "wp_delete");
    Click(h_->Open("gpswayp").front(), "wp_go");
    QVERIFY(!h_->context.go.IsSet());
}

void ListsFollowStoreTest::comboListsOfGotoCalculatorAndSimulatorFollow() {
    // All the windows are open at the same time, so one load has to reach four combo boxes.
    h_->Trigger("w_goto");
    h_->Trigger("w_calc");
    h_->Trigger("t_simulate");
    const std::vector<std::pair<const char*, const char*>> lists{{"gpsgoto", "wplist"},
                                                                 {"gpscalc", "wplist1"},
                                                                 {"gpscalc", "wplist2"},
                                                                 {"gpssimul", "wplist"}};
    for (const auto& [window, name] : lists) {
        Control<QComboBox>(window, name)->setCurrentIndex(1);
    }
    LoadWaypoints(newFile_);
    for (const auto& [window, name] : lists) {
        auto* list = Control<QComboBox>(window, name);
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->currentIndex(), 1);
        QCOMPARE(list->currentText().trimmed(), QStringLiteral("Y-new"));
    }
    // Choosing the shown name fills the boxes with that waypoint's position.
    auto* gotoList = Control<QComboBox>("gpsgoto", "wplist");
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // the test emits it. Index 1 is Y-new at latitude 51.
    emit gotoList->activated(1);
    QCOMPARE(Control<QLineEdit>("gpsgoto", "latd")->text(), QStringLiteral("51"));
    auto* calcList = Control<QComboBox>("gpscalc", "wplist2");
    emit calcList->activated(0);
    QCOMPARE(Control<QLineEdit>("gpscalc", "latd2")->text(), QStringLiteral("50"));

    // With one entry left, index 1 no longer exists, and the box must select nothing rather than
    // slide to another waypoint.
    LoadWaypoints(WriteFile("one.WP", {"Solo"}, 30.0f));
    QCOMPARE(gotoList->count(), 1);
    QCOMPARE(gotoList->currentIndex(), -1);  // its position is gone
}

void ListsFollowStoreTest::routeEditorListsFollowBothStores() {
    h_->Trigger("w_route");
    auto* wplist = Control<QListWidget>("gpsroute", "wplist");
    auto* rlist = Control<QListWidget>("gpsroute", "rlist");
    LoadWaypoints(newFile_);
    QCOMPARE(wplist->count(), 2);
    wplist->setCurrentRow(1);
    // Adds the selected waypoint to the route store, so the right-hand list must follow a change
    // made by a button as well as one made by a load.
    Click(h_->Open("gpsroute").front(), "w_add");
    QCOMPARE(h_->context.routes.RouteCount(), std::size_t{1});
    QCOMPARE(QString::fromStdString(h_->context.routes.RouteList()[0].TrimmedName()), "Y-new");
    QCOMPARE(rlist->count(), 1);

    h_->dialogs.QueueAnswer(ui::Answer::Yes);  // "Route is not saved, load anyway?"
    h_->dialogs.QueueFile(WriteFile("route.RT", {"L1", "L2", "L3"}, 40.0f));
    h_->Trigger("rt_load");
    QCOMPARE(rlist->count(), 3);
    QCOMPARE(rlist->item(2)->text().trimmed(), QStringLiteral("L3"));
    rlist->setCurrentRow(2);
    Click(h_->Open("gpsroute").front(), "w_remove");
    // Removing row 2 of L1, L2, L3 leaves two entries, with L2 last at index 1.
    QCOMPARE(h_->context.routes.RouteCount(), std::size_t{2});
    QCOMPARE(QString::fromStdString(h_->context.routes.RouteList()[1].TrimmedName()), "L2");
    // L1 at 40 and L2 at 41 degrees on the same meridian are about 60 nautical miles apart, so the
    // shown length cannot start with 0.0.
    QVERIFY(!Control<QLabel>("gpsroute", "rlength")->text().startsWith(QStringLiteral("0.0")));
}

void ListsFollowStoreTest::gridsFollowTheirStores() {
    h_->Trigger("wp_wshow");
    auto* grid = Control<QTableWidget>("gpswshow", "Grid1");
    QCOMPARE(grid->rowCount(), 4);  // the current position and three waypoints
    LoadWaypoints(newFile_);
    // Two waypoints plus the row of the current position make three. That row comes first, which
    // is why X-new is looked for in row 1.
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->item(1, 0)->text().trimmed(), QStringLiteral("X-new"));

    h_->Trigger("wp_rshow");
    auto* routeGrid = Control<QTableWidget>("gpsrshow", "Grid1");
    // No Yes is queued this time: nothing in this test changed the route before the load, so no
    // question is expected.
    h_->dialogs.QueueFile(WriteFile("route.RT", {"L1", "L2"}, 40.0f));
    h_->Trigger("rt_load");
    QCOMPARE(routeGrid->rowCount(), 3);  // two legs and the total
    QCOMPARE(routeGrid->item(1, 0)->text().trimmed(), QStringLiteral("L2"));
}

// The test class is declared in a .cpp file, so the generated moc code has to be included at the
// end of that same file.
QTEST_MAIN(ListsFollowStoreTest)
#include "lists_follow_store_test.moc"
