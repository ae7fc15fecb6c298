#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include "app/app_context.h"
#include "app/widgets/main_menu.h"
#include "app/widgets/main_window.h"
#include "nav/goto_request.h"
#include "tests/waypoints/widgets/modal_helper.h"
#include "ui/scripted_dialogs.h"
#include "waypoints/record_file.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/widgets/file_commands.h"
#include "waypoints/widgets/list_grid_window.h"

class WaypointCommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void eachItemOpensItsWindowOnce_data();
    void eachItemOpensItsWindowOnce();
    void listWindowAndRouteEditorExcludeEachOther_data();
    void listWindowAndRouteEditorExcludeEachOther();
    void printItemsFollowTheirGrids_data();
    void printItemsFollowTheirGrids();
    void showButtonsOpenTheGrids_data();
    void showButtonsOpenTheGrids();
    void windowClosingItselfLeavesNoEmptyFrame();
    void waypointsLoadAppendAndSaveThroughTheFileDialog();
    void routeLoadsAndSavesOverAnExistingFileAfterTheQuestion();
    void markTakesTheCurrentPosition();

  private:
    QAction* Item(const char* name) const;
    void Trigger(const char* name) const;
    // The open child windows of that object name.
    std::vector<QWidget*> Open(const QString& name) const;
    QString ActiveName() const;
    void CloseWindow(const QString& name) const;

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
    std::unique_ptr<app::AppContext> context_;
    std::unique_ptr<app::MainWindow> window_;
};

void WaypointCommandsTest::init() {
    qputenv("VOYAGO_NO_SPLASH", "1");
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    qputenv("VOYAGO_INI", dir_->filePath(QStringLiteral("GPS.ini")).toLocal8Bit());
    dialogs_ = std::make_unique<ui::ScriptedDialogs>();
    context_ = std::make_unique<app::AppContext>();
    window_ = std::make_unique<app::MainWindow>(*context_, *dialogs_);
    window_->StartUp("", app::StartUpOptions{app::ModalDialogsFromEnvironment()});
    context_->settings.CurLat = 52.5f;
    context_->settings.CurLon = 4.25f;
}

void WaypointCommandsTest::cleanup() {
    context_->waypoints.WaypointsUnsaved = false;
    context_->routes.RouteUnsaved = false;
    window_->close();
    window_.reset();
    QVERIFY2(dialogs_->Unexpected().isEmpty(), qPrintable(dialogs_->Unexpected().join('\n')));
    context_.reset();
    dialogs_.reset();
    dir_.reset();
}

QAction* WaypointCommandsTest::Item(const char* name) const {
    return window_->Menu().Action(QString::fromLatin1(name));
}

void WaypointCommandsTest::Trigger(const char* name) const {
    Item(name)->trigger();
}

std::vector<QWidget*> WaypointCommandsTest::Open(const QString& name) const {
    std::vector<QWidget*> found;
    for (QMdiSubWindow* sub : window_->MdiArea()->subWindowList()) {
        if (sub->widget() != nullptr && sub->widget()->objectName() == name) {
            found.push_back(sub->widget());
        }
    }
    return found;
}

QString WaypointCommandsTest::ActiveName() const {
    QMdiSubWindow* active = window_->MdiArea()->activeSubWindow();
    return active != nullptr && active->widget() != nullptr ? active->widget()->objectName()
                                                            : QString();
}

void WaypointCommandsTest::CloseWindow(const QString& name) const {
    for (QWidget* child : Open(name)) {
        child->parentWidget()->close();
    }
    QTRY_VERIFY(Open(name).empty());
}

void WaypointCommandsTest::eachItemOpensItsWindowOnce_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("other");  // an item whose window is opened in between
    QTest::newRow("w_waypoints") << "w_waypoints"
                                 << "gpswayp"
                                 << "wp_rshow";
    QTest::newRow("wp_wshow") << "wp_wshow"
                              << "gpswshow"
                              << "wp_rshow";
    QTest::newRow("w_route") << "w_route"
                             << "gpsroute"
                             << "wp_wshow";
    QTest::newRow("wp_rshow") << "wp_rshow"
                              << "gpsrshow"
                              << "wp_wshow";
}

void WaypointCommandsTest::eachItemOpensItsWindowOnce() {
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, other);
    Trigger(qPrintable(item));
    QCOMPARE(Open(window).size(), 1u);
    QCOMPARE(ActiveName(), window);
    QWidget* first = Open(window).front();

    Trigger(qPrintable(other));
    QVERIFY(ActiveName() != window);
    Trigger(qPrintable(item));
    QCOMPARE(Open(window).size(), 1u);
    QCOMPARE(Open(window).front(), first);
    QCOMPARE(ActiveName(), window);
}

void WaypointCommandsTest::listWindowAndRouteEditorExcludeEachOther_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("locked");
    QTest::newRow("gpswayp locks w_route") << "w_waypoints"
                                           << "gpswayp"
                                           << "w_route";
    QTest::newRow("gpsroute locks w_waypoints") << "w_route"
                                                << "gpsroute"
                                                << "w_waypoints";
}

void WaypointCommandsTest::listWindowAndRouteEditorExcludeEachOther() {
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, locked);
    QVERIFY(Item(qPrintable(locked))->isEnabled());
    Trigger(qPrintable(item));
    QVERIFY(!Item(qPrintable(locked))->isEnabled());
    Trigger(qPrintable(locked));  // greyed: nothing opens
    QCOMPARE(window_->MdiArea()->subWindowList().size(), 1);

    CloseWindow(window);
    QVERIFY(Item(qPrintable(locked))->isEnabled());
}

void WaypointCommandsTest::printItemsFollowTheirGrids_data() {
    QTest::addColumn<QString>("show");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("print");
    QTest::addColumn<QString>("title");
    QTest::newRow("waypoints") << "wp_wshow"
                               << "gpswshow"
                               << "wp_print"
                               << "Waypoints";
    QTest::newRow("route") << "wp_rshow"
                           << "gpsrshow"
                           << "rt_print"
                           << "Route";
}

void WaypointCommandsTest::printItemsFollowTheirGrids() {
    QFETCH(QString, show);
    QFETCH(QString, window);
    QFETCH(QString, print);
    QFETCH(QString, title);
    QVERIFY(!Item(qPrintable(print))->isEnabled());
    Trigger(qPrintable(show));
    QVERIFY(Item(qPrintable(print))->isEnabled());

    auto* grid = qobject_cast<waypoints::ListGridWindow*>(Open(window).front());
    QVERIFY(grid != nullptr);
    QSignalSpy printed(grid, &waypoints::ListGridWindow::printRequested);
    Trigger(qPrintable(print));
    QTRY_COMPARE(printed.size(), 1);  // served once by the grid's timer
    QCOMPARE(printed.front().front().toString(), title);
    QVERIFY(!context_->waypoints.Grid.PrintRequested);
    QVERIFY(!context_->routes.Grid.PrintRequested);

    CloseWindow(window);
    QVERIFY(!Item(qPrintable(print))->isEnabled());
}

void WaypointCommandsTest::showButtonsOpenTheGrids_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("print");
    QTest::newRow("gpswayp") << "w_waypoints"
                             << "gpswshow"
                             << "wp_print";
    QTest::newRow("gpsroute") << "w_route"
                              << "gpsrshow"
                              << "rt_print";
}

void WaypointCommandsTest::showButtonsOpenTheGrids() {
    QFETCH(QString, item);
    QFETCH(QString, grid);
    QFETCH(QString, print);
    Trigger(qPrintable(item));
    QWidget* editor = window_->MdiArea()->activeSubWindow()->widget();
    Click(editor, item == "w_waypoints" ? "wp_show" : "r_show");
    QCOMPARE(Open(grid).size(), 1u);
    QVERIFY(Item(qPrintable(print))->isEnabled());
}

void WaypointCommandsTest::windowClosingItselfLeavesNoEmptyFrame() {
    context_->waypoints.Append(waypoints::MakeWaypoint("Buoy", {52.0f, 4.0f}));
    Trigger("w_waypoints");
    QWidget* list = Open(QStringLiteral("gpswayp")).front();
    list->findChild<QListWidget*>(QStringLiteral("wplist"))->setCurrentRow(0);
    Click(list, "wp_go");  // sets the go-to request and closes the list window itself
    QTRY_COMPARE(window_->MdiArea()->subWindowList().size(), 0);
    QVERIFY(Item("w_route")->isEnabled());
    Trigger("w_waypoints");
    QCOMPARE(Open(QStringLiteral("gpswayp")).size(), 1u);
    context_->go = nav::GotoRequest{};
}

void WaypointCommandsTest::waypointsLoadAppendAndSaveThroughTheFileDialog() {
    const std::vector<waypoints::WaypointRecord> records{
        waypoints::MakeWaypoint("North pier", {52.1f, 4.2f}),
        waypoints::MakeWaypoint("Ijmuiden", {52.46f, 4.55f}),
    };
    std::vector<waypoints::WaypointRecord> flagged = records;
    for (auto& record : flagged) {
        record.Flag = waypoints::kValidFlag;
    }
    const QString source = dir_->filePath(QStringLiteral("SOURCE.WP"));
    QVERIFY(!waypoints::WriteRecordFile(waypoints::FilePath(source), flagged));

    dialogs_->QueueFile(source);
    Trigger("wp_load");
    QCOMPARE(context_->waypoints.WaypointCount(), 2u);
    dialogs_->QueueFile(source);
    Trigger("wp_append");
    QCOMPARE(context_->waypoints.WaypointCount(), 4u);
    dialogs_->QueueCancel();
    Trigger("wp_load");  // cancelled: the store stays
    QCOMPARE(context_->waypoints.WaypointCount(), 4u);

    context_->waypoints.WaypointsUnsaved = true;
    const QString target = dir_->filePath(QStringLiteral("TARGET"));  // the dialog adds ".WP"
    dialogs_->QueueFile(target);
    Trigger("wp_save");
    QVERIFY(!context_->waypoints.WaypointsUnsaved);
    QFile saved(target + ".WP");
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QFile original(source);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray once = original.readAll();
    QCOMPARE(saved.readAll(), once + once);
    QVERIFY(dialogs_->Messages().empty());
}

void WaypointCommandsTest::routeLoadsAndSavesOverAnExistingFileAfterTheQuestion() {
    std::vector<waypoints::WaypointRecord> route{
        waypoints::MakeWaypoint("Start", {52.0f, 4.0f}),
        waypoints::MakeWaypoint("End", {53.0f, 5.0f}),
    };
    for (auto& record : route) {
        record.Flag = waypoints::kValidFlag;
    }
    const QString path = dir_->filePath(QStringLiteral("TRIP.RT"));
    QVERIFY(!waypoints::WriteRecordFile(waypoints::FilePath(path), route));

    dialogs_->QueueFile(path);
    Trigger("rt_load");
    QCOMPARE(context_->routes.RouteCount(), 2u);
    context_->routes.RouteUnsaved = true;

    dialogs_->QueueFile(path);
    dialogs_->QueueAnswer(ui::Answer::Yes);
    Trigger("rt_save");
    QCOMPARE(dialogs_->MessageTexts(), QStringList{QStringLiteral("Route exists, overwrite?")});
    QVERIFY(!context_->routes.RouteUnsaved);
    QCOMPARE(waypoints::ReadRecordFile(waypoints::FilePath(path)).Records, route);
}

void WaypointCommandsTest::markTakesTheCurrentPosition() {
    WhenDialogOpens(QStringLiteral("gpsmark"), [](QDialog* dialog) {
        SetText(dialog, "mark", QStringLiteral("Anchorage"));
        Click(dialog, "ok");
    });
    context_->waypoints.SetMark({10.0f, 10.0f});  // the menu item replaces any pending mark
    Trigger("w_mark");
    QCOMPARE(context_->waypoints.WaypointCount(), 1u);
    const waypoints::WaypointRecord& added = context_->waypoints.At(0);
    QCOMPARE(QString::fromStdString(added.TrimmedName()), QStringLiteral("Anchorage"));
    QCOMPARE(added.Lat, 52.5f);
    QCOMPARE(added.Lon, 4.25f);
    QVERIFY(context_->waypoints.WaypointsUnsaved);
}

QTEST_MAIN(WaypointCommandsTest)
#include "waypoint_commands_test.moc"
