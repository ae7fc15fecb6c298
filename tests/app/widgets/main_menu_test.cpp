/*
 * Tests the main menu on a small main window of its own: the menus and items it builds, the marks
 * and enabled states it keeps, and what its commands do. Each test makes a fresh fixture, triggers
 * actions or reports windows and input sources, and then reads the result from the shared settings
 * and request flags or from the child windows. The commands do no drawing here; they leave
 * requests in the flags. Tests that depend on geometry, focus or keys show the window first.
 */
#include "app/widgets/main_menu.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QtTest>

#include "app/menu_tree.h"

namespace {

// A main window holding the menu over an MDI area, as the program's main window does.
struct MenuFixture {
    // The menu is built on these four records, so they are declared before the window: members are
    // destroyed in reverse order, and the window with its menu goes first.
    settings::AppSettings settings;
    app::RequestFlags flags;
    nmea::LiveLabels labels;
    nmea::InputSourceRecord sources{labels};
    QMainWindow window;
    // Has no delete of its own, because setCentralWidget hands it to the window.
    QMdiArea* mdi = new QMdiArea;
    app::MainMenu* menu = nullptr;  // a child of the window

    MenuFixture() {
        // Must be set before the menu is built, since the constructor takes the first check marks
        // from the settings.
        settings.ShowChartTrack = true;
        settings.ShowSheetCircles = true;
        window.setCentralWidget(mdi);
        menu = new app::MainMenu(window.menuBar(), mdi, &window, settings, flags, sources);
        window.resize(800, 600);
    }

    // The object name goes on the content widget and the caption on the frame, whose title the
    // window list shows. The frame is returned, because that is what gets moved, minimized and
    // closed.
    QMdiSubWindow* AddChild(const QString& name, const QString& caption) {
        auto* content = new QLabel(caption);
        content->setObjectName(name);
        QMdiSubWindow* child = mdi->addSubWindow(content);
        child->setWindowTitle(caption);
        child->resize(200, 150);
        child->show();
        return child;
    }

    // Needed before a test reads the layout or sends keys. A failure here returns only from Show;
    // it is recorded and the calling test runs on.
    void Show() {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

}  // namespace

class MainMenuTest : public QObject {
    Q_OBJECT

  private slots:
    void BarHoldsTheMenusInOrder() {
        MenuFixture f;
        const QList<QAction*> menus = f.window.menuBar()->actions();
        const QStringList names{"m_file",      "m_communication", "m_chart",  "m_log",  "m_track",
                                "m_waypoints", "garmin",          "w_window", "gpshelp"};
        const QStringList captions{"&File",      "&NMEA",   "&Chart",  "&Log", "Track&sheet",
                                   "Way&points", "&Garmin", "&Window", "&?"};
        // Compared before the loop, which uses one index for all three lists; a failure leaves the
        // test here.
        QCOMPARE(menus.size(), names.size());
        for (int i = 0; i < menus.size(); ++i) {
            QCOMPARE(menus[i]->objectName(), names[i]);
            QCOMPARE(menus[i]->text(), captions[i]);
            QCOMPARE(menus[i]->menu()->objectName(), names[i]);
            // The lookup by name must give the very menu that hangs in the bar.
            QCOMPARE(f.menu->Menu(names[i]), menus[i]->menu());
        }
        QCOMPARE(f.menu->Menu("m_file")->property("helpContext").toInt(), 100);
    }

    void EveryTreeItemHasItsAction() {
        MenuFixture f;
        // A failed QCOMPARE returns only from the lambda, so the walk goes on to the next item.
        app::ForEachMenuItem([&](const app::MenuItemSpec& item) {
            // The length is passed along, so the name need not end in a zero byte.
            const QString name = QString::fromUtf8(item.name.data(), item.name.size());
            QAction* action = f.menu->Action(name);
            QCOMPARE(action->objectName(), name);
            QCOMPARE(action->isSeparator(), item.IsSeparator());
            QCOMPARE(action->property("helpContext").toInt(), item.helpContext);
            // The action must also be reachable from the window by its object name.
            QCOMPARE(f.window.findChild<QAction*>(name), action);
        });
    }

    void ItemsCarryShortcutStateAndCheckMark_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("help");
        // The rows describe a menu with no window reported open and no source running:
        // communication can be started but not stopped.
        QTest::newRow("c_start") << "c_start"
                                 << "S&tart communication"
                                 << "Ctrl+N" << true << false << false << 201;
        QTest::newRow("c_stop") << "c_stop"
                                << "Sto&p communication"
                                << "Ctrl+S" << false << false << false << 202;
        // Starts disabled; DisabledShortcutDoesNothing relies on this state.
        QTest::newRow("ch_zoomout") << "ch_zoomout"
                                    << "&Fit in window"
                                    << "Ctrl+F" << false << false << false << 403;
        QTest::newRow("ch_tracking") << "ch_tracking"
                                     << "&Show track"
                                     << "" << true << true << true << 0;
        // Has the same caption as t_circles but another setting behind it. The fixture turns on
        // only the sheet's circles, so the two marks must differ.
        QTest::newRow("ch_circles") << "ch_circles"
                                    << "Show &circles"
                                    << "" << true << true << false << 0;
        QTest::newRow("t_circles") << "t_circles"
                                   << "Show &circles"
                                   << "" << true << true << true << 0;
        QTest::newRow("t_output") << "t_output"
                                  << "&Output to testfile"
                                  << "" << true << true << false << 207;
        QTest::newRow("w_tile") << "w_tile"
                                << "&Tile"
                                << "Shift+F4" << true << false << false << 0;
        // The blank at the end belongs to the expected caption.
        QTest::newRow("t_start") << "t_start"
                                 << "&Start "
                                 << "" << true << false << false << 601;
        QTest::newRow("line5") << "line5"
                               << ""
                               << "" << true << false << false << 0;
    }

    void ItemsCarryShortcutStateAndCheckMark() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QFETCH(bool, enabled);
        QFETCH(bool, checkable);
        QFETCH(bool, checked);
        QFETCH(int, help);
        MenuFixture f;
        QAction* action = f.menu->Action(name);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut(), QKeySequence(shortcut));
        QCOMPARE(action->isEnabled(), enabled);
        QCOMPARE(action->isCheckable(), checkable);
        QCOMPARE(action->isChecked(), checked);
        QCOMPARE(action->property("helpContext").toInt(), help);
    }

    void PopupMenuIsNotInTheBar() {
        MenuFixture f;
        QMenu* popup = f.menu->PopupMenu();
        QCOMPARE(popup->objectName(), QString("w_popup"));
        QCOMPARE(popup->title(), QString("&Popup"));
        QCOMPARE(f.menu->Menu("w_popup"), popup);
        // A menu in a bar is represented there by its menuAction, so that is what must be absent.
        QVERIFY(!f.window.menuBar()->actions().contains(popup->menuAction()));
        QCOMPARE(popup->actions().size(), 8);
        QCOMPARE(popup->actions().first(), f.menu->Action("p_position"));
    }

    void ToggleFlipsSettingCheckMarkAndRedrawFlag() {
        MenuFixture f;
        QAction* grid = f.menu->Action("t_grid");
        // The grid setting starts off, so the first trigger turns it on and the second one off
        // again.
        grid->trigger();
        QVERIFY(f.settings.ShowSheetGrid);
        QVERIFY(grid->isChecked());
        QVERIFY(f.flags.SheetGridToggled);

        f.flags.SheetGridToggled = false;  // the tracksheet served the first redraw
        grid->trigger();
        QVERIFY(!f.settings.ShowSheetGrid);
        QVERIFY(!grid->isChecked());
        // The flag asks for a redraw and does not mirror the setting: it must go up when the grid
        // is turned off as well. Had it not been cleared above, this check would prove nothing.
        QVERIFY(f.flags.SheetGridToggled);

        f.menu->Action("ch_tracking")->trigger();  // starts checked from the settings
        QVERIFY(!f.settings.ShowChartTrack);
        QVERIFY(!f.menu->Action("ch_tracking")->isChecked());
        QVERIFY(f.flags.ChartTrackToggled);
    }

    void CheckMarksFollowReloadedSettings() {
        MenuFixture f;
        // The settings are changed without their actions, as a reload would, so the marks can only
        // follow through the call below. The two circles settings stay as the fixture left them
        // and guard against marks that change without cause.
        f.settings.ShowChartTrack = false;
        f.settings.ShowSheetGrid = true;
        f.menu->SetCheckMarksFromSettings();
        QVERIFY(!f.menu->Action("ch_tracking")->isChecked());
        QVERIFY(f.menu->Action("t_grid")->isChecked());
        QVERIFY(f.menu->Action("t_circles")->isChecked());
        QVERIFY(!f.menu->Action("ch_circles")->isChecked());
    }

    void PopupCommandsGoToTheWindowThatOpenedIt() {
        MenuFixture f;
        // PopupSource alone decides which window the shared popup command is meant for.
        f.flags.PopupSource = "track";
        f.menu->Action("p_refresh")->trigger();
        QVERIFY(f.flags.SheetRefreshRequest);
        // Only this half can check that the other window got no request; the sheet's flag is still
        // up when the chart's turn comes.
        QVERIFY(!f.flags.ChartRefreshRequest);
        f.flags.PopupSource = "chart";
        f.menu->Action("p_refresh")->trigger();
        QVERIFY(f.flags.ChartRefreshRequest);
    }

    void RulesFollowWindowsAndInputSources() {
        MenuFixture f;
        // Opening the chart must turn ch_start off and ch_refresh on, and closing it must reverse
        // both.
        f.menu->WindowOpened("gpschart");
        QVERIFY(!f.menu->Action("ch_start")->isEnabled());
        QVERIFY(f.menu->Action("ch_refresh")->isEnabled());
        f.menu->WindowClosed("gpschart");
        QVERIFY(f.menu->Action("ch_start")->isEnabled());
        QVERIFY(!f.menu->Action("ch_refresh")->isEnabled());
        QVERIFY(f.menu->Action("t_save")->isEnabled());

        // Nothing is called on the menu here: a change in the shared source record has to reach it
        // by itself.
        f.sources.Start(nmea::InputSource::Serial);
        QVERIFY(f.menu->Sources().communication);
        QVERIFY(!f.menu->Action("c_start")->isEnabled());
        QVERIFY(f.menu->Action("c_stop")->isEnabled());
        // Input from a test file is locked while the serial port is the source.
        QVERIFY(!f.menu->Action("t_input")->isEnabled());
    }

    void TestFileMarksAreSetByTheirCommandsOnly() {
        MenuFixture f;
        QAction* output = f.menu->Action("t_output");
        // QAction::trigger flips the mark of a checkable action by itself, so an empty mark
        // afterwards shows that the menu put it back.
        output->trigger();  // the recording command was cancelled: no event follows
        QVERIFY(!output->isChecked());
        // The start of the source sets the mark, not the click on the command.
        f.sources.Start(nmea::InputSource::Recording);
        QVERIFY(output->isChecked());
        output->trigger();  // stopping: the mark stays until the rules take it off
        QVERIFY(output->isChecked());
        f.sources.Stop(nmea::InputSource::Recording);
        QVERIFY(!output->isChecked());
    }

    void DisabledShortcutDoesNothing() {
        MenuFixture f;
        f.Show();
        f.window.activateWindow();
        // Qt matches shortcuts against the active window, so the key would do nothing for the
        // wrong reason if the window were not active yet.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QTest::keyClick(&f.window, Qt::Key_F, Qt::ControlModifier);
        // Ctrl+F belongs to ch_zoomout, which is disabled, so no request may be left. The cast is
        // there because QCOMPARE wants the same type on both sides.
        QCOMPARE(f.flags.ChartZoomRequest, int16_t{0});
        f.menu->WindowOpened("gpschart");
        f.menu->Action("ch_zoomout")->setEnabled(true);  // the chart window's zoom state
        QTest::keyClick(&f.window, Qt::Key_F, Qt::ControlModifier);
        // The same key now leaves -1, the request to fit the chart in the window.
        QCOMPARE(f.flags.ChartZoomRequest, int16_t{-1});
    }

    void TilePutsWindowsAboveEachOtherAcrossTheWidth() {
        MenuFixture f;
        f.Show();
        QMdiSubWindow* chart = f.AddChild("gpschart", "GPS-chart");
        QMdiSubWindow* sheet = f.AddChild("gpstrack", "GPS-tracksheet");
        // Maximizing makes the sheet the active window and gives Tile a state that it has to undo.
        sheet->showMaximized();
        f.menu->Action("w_tile")->trigger();

        // Child windows are placed in the coordinates of the viewport, so that is the area they
        // have to fill.
        const QRect area = f.mdi->viewport()->rect();
        QVERIFY(!sheet->isMaximized());
        for (QMdiSubWindow* child : {chart, sheet}) {
            QCOMPARE(child->x(), 0);
            QCOMPARE(child->width(), area.width());
        }
        QMdiSubWindow* upper = chart->y() < sheet->y() ? chart : sheet;
        QMdiSubWindow* lower = upper == chart ? sheet : chart;
        QCOMPARE(upper, sheet);  // the active one goes on top
        QCOMPARE(upper->y(), 0);
        QCOMPARE(lower->y(), upper->height());
        // The sum is checked instead of two equal halves: in an area 575 pixels high, halves of
        // 287 would leave one pixel uncovered.
        QCOMPARE(upper->height() + lower->height(), area.height());
    }

    void TileLeavesRoomForIconsAndArrangeLinesThemUp() {
        MenuFixture f;
        f.Show();
        QMdiSubWindow* chart = f.AddChild("gpschart", "GPS-chart");
        QMdiSubWindow* loc = f.AddChild("gpsloc", "GPS-RMC");
        QMdiSubWindow* dest = f.AddChild("gpsdest", "GPS-RMB");
        loc->showMinimized();
        dest->showMinimized();
        // Both icons are put out of place first, so that Arrange has something to do.
        loc->move(300, 10);
        dest->move(5, 200);

        f.menu->Action("w_arrange")->trigger();
        const QRect area = f.mdi->viewport()->rect();
        // The icons stand on the bottom edge from the left: an icon 25 high in an area 575 high
        // gets y = 550. The next one starts where the first ends.
        QCOMPARE(loc->pos(), QPoint(0, area.height() - loc->height()));
        QCOMPARE(dest->pos(), QPoint(loc->width(), area.height() - dest->height()));

        f.menu->Action("w_tile")->trigger();
        // The only open window gets the full width and the height above the row of icons, which
        // are not tiled.
        QCOMPARE(chart->geometry(), QRect(0, 0, area.width(), area.height() - loc->height()));
        QVERIFY(loc->isMinimized());
    }

    void CascadeLeavesIconsAlone() {
        MenuFixture f;
        f.Show();
        QMdiSubWindow* chart = f.AddChild("gpschart", "GPS-chart");
        QMdiSubWindow* sheet = f.AddChild("gpstrack", "GPS-tracksheet");
        QMdiSubWindow* icon = f.AddChild("gpsloc", "GPS-RMC");
        icon->showMinimized();
        f.menu->Action("w_cascade")->trigger();
        QVERIFY(icon->isMinimized());
        // The two open windows must be set off from each other, not stacked on one spot.
        QVERIFY(chart->pos() != sheet->pos());
    }

    void WindowListShowsOpenWindowsAndActivatesTheChosenOne() {
        MenuFixture f;
        f.Show();
        QMdiSubWindow* chart = f.AddChild("gpschart", "GPS-chart");
        QMdiSubWindow* sheet = f.AddChild("gpstrack", "GPS-tracksheet");
        QMdiSubWindow* closed = f.AddChild("gpsloc", "GPS-RMC");
        // A closed window must get no entry: three are added and two are listed.
        closed->close();
        f.mdi->setActiveSubWindow(sheet);

        f.menu->UpdateWindowList();
        const QList<QAction*> entries = f.menu->WindowListActions();
        QCOMPARE(entries.size(), 2);
        // The number counts the listed windows, and the ampersand makes it the key for the entry.
        QCOMPARE(entries[0]->text(), QString("&1 GPS-chart"));
        QCOMPARE(entries[1]->text(), QString("&2 GPS-tracksheet"));
        QVERIFY(!entries[0]->isChecked());
        QVERIFY(entries[1]->isChecked());
        const QList<QAction*> inMenu = f.menu->Menu("w_window")->actions();
        // The entries have to be the last ones of the window menu, in the same order.
        QCOMPARE(inMenu.mid(inMenu.size() - 2), entries);

        chart->showMinimized();
        // Choosing a minimized window must restore it as well as make it current.
        entries[0]->trigger();
        QCOMPARE(f.mdi->currentSubWindow(), chart);
        QVERIFY(!chart->isMinimized());

        sheet->close();
        // The list is brought up to date by this call, so it is made again after the close.
        f.menu->UpdateWindowList();
        QCOMPARE(f.menu->WindowListActions().size(), 1);
    }

    void F1OnAHighlightedItemAsksForItsHelpTopic_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("context");
        QTest::newRow("own number") << "m_file"
                                    << "wp_load" << 101;
        // This item has no number of its own, so F1 must fall back on the 200 of its menu.
        QTest::newRow("menu's number") << "m_communication"
                                       << "c_disp" << 200;
    }

    void F1OnAHighlightedItemAsksForItsHelpTopic() {
        QFETCH(QString, menu);
        QFETCH(QString, item);
        QFETCH(int, context);
        MenuFixture f;
        f.Show();
        QSignalSpy help(f.menu, &app::MainMenu::helpRequested);
        QMenu* opened = f.menu->Menu(menu);
        opened->popup(f.window.mapToGlobal(QPoint(10, 10)));
        // The menu has to be on the screen before it can take the key.
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        opened->setActiveAction(f.menu->Action(item));
        QTest::keyClick(opened, Qt::Key_F1);
        // wait() counts only signals that arrive while it waits, so this also checks that the
        // request comes after the key has been handled.
        QVERIFY(help.wait(1000));
        QCOMPARE(help.size(), 1);
        QCOMPARE(help.first().first().toInt(), context);
        // A taken F1 must close the menu.
        QVERIFY(!opened->isVisible());
    }

    void F1WithoutAnyHelpNumberIsIgnored() {
        MenuFixture f;
        f.Show();
        QSignalSpy help(f.menu, &app::MainMenu::helpRequested);
        QMenu* opened = f.menu->Menu("w_window");
        opened->popup(f.window.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        // Neither w_tile nor its menu has a help number, so there is nothing to fall back on.
        opened->setActiveAction(f.menu->Action("w_tile"));
        QTest::keyClick(opened, Qt::Key_F1);
        QVERIFY(opened->isVisible());  // a taken F1 closes the menu before asking for help
        // The help request would be queued by the key; a call queued after it runs later.
        bool flushed = false;
        QTimer::singleShot(0, f.menu, [&flushed] { flushed = true; });
        QTRY_VERIFY(flushed);
        QCOMPARE(help.size(), 0);
        // The ignored key left the menu open; it is closed here so that no popup outlives the
        // test.
        opened->hide();
    }

    void ExitClosesTheMainWindow() {
        MenuFixture f;
        f.Show();
        // The command must close the window that was passed to the menu's constructor.
        f.menu->Action("c_exit")->trigger();
        QVERIFY(!f.window.isVisible());
    }
};

QTEST_MAIN(MainMenuTest)
#include "main_menu_test.moc"
