/*
 * Checks the main window from construction to exit: panel layout, live labels, timers, the order
 * of start-up, files named on the command line, and the questions and saving on close. init()
 * prepares a fresh folder, settings path, scripted dialogs and context but no window, so that a
 * test can write a settings file before Make() or StartQuietly() builds the window over them. The
 * tests then act through menu actions, timers and close(), and read the outcome from labels,
 * recorded messages, the context and the settings file. cleanup() closes and deletes the window
 * while the context and dialogs it refers to still exist.
 */
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "app/app_context.h"
#include "app/widgets/main_menu.h"
#include "app/widgets/main_window.h"
#include "nmea/widgets/serial_input.h"
#include "nmea/widgets/simulator_window.h"
#include "tests/nmea/widgets/pty_pair.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/timer_tick.h"
#include "ui/scripted_dialogs.h"
#include "ui/twips.h"
#include "waypoints/route_store.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoint_store.h"

namespace {

// A child window whose close can be refused, like one that asks "cancel tracking?".
class StubbornWindow : public QWidget {
  public:
    // Starts as true, so a test must set it to false before cleanup() closes the main window.
    bool refuse = true;

  protected:
    void closeEvent(QCloseEvent* event) override {
        if (refuse) {
            // An ignored close event makes QWidget::close() return false and leaves the widget
            // open; the surrounding QMdiSubWindow then refuses its own close as well.
            event->ignore();
        } else {
            event->accept();
        }
    }
};

// What the start-up had done when a modal window came up.
struct ModalSeen {
    // Object name of the modal window that was up when the snapshot was taken.
    QString name;
    // Tells whether start-up had already reached the point where Timer1 runs.
    bool timer1Active = false;
    // Texts of the messages shown so far, which places each message before or after this window.
    QStringList messages;
    // Taken from the context, so a value that comes from the file proves the settings were loaded
    // by then.
    QString baudrate;
};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void captionAndPanels();
    void liveLabels_data();
    void liveLabels();
    void liveLabelsShowTheirLongestTexts_data();
    void liveLabelsShowTheirLongestTexts();
    void timers();
    void timer1AsksForTheGotoWindow();
    void rectimerShowsAssembledFix();
    void splashComesFirstAndInfoAfterTheCommandLine();
    void laterStartsShowNoInformationWindow();
    void checkMarksFollowTheLoadedSettings();
    void commandLineLoadsWaypointsAndRoute();
    void unreadableCommandLineFileIsReportedAndStartUpGoesOn();
    void waypointQuestionNoKeepsRunningAndSavesNothing();
    void routeQuestionNoKeepsRunning();
    void windowsNoLeavesEverythingAsItWas();
    void theSimulatorAndTheReceiverExcludeEachOther();
    void quitQuestionsYesSaveTheSettings();
    void exitClosesChildWindowsAndSaves();
    void refusingChildWindowCancelsTheExit();
    void failedSaveIsReported();
    void setupOpensOnceWithoutModality();
    void setupOkSavesTheSettingsAtOnce();
    void exitCommandRunsTheShutDown();
    void printSetupRunsThePrinterSetupDialog();

  private:
    // Builds the window without calling StartUp(), for tests that look at the state before
    // start-up or choose the options themselves.
    void Make();
    // Builds the window and runs StartUp() with its option off, so no splash or information window
    // waits for a click.
    void StartQuietly(const char* commandLine = "");
    void WriteSettings(const QByteArray& text);
    QByteArray SettingsText() const;
    QLabel* Label(const char* name) const;
    void RunSimulator(nmea::SimulatorWindow* simulator) const;
    QTimer* Timer(const char* name) const;

    // The window holds references to the context and the dialogs. Being declared last, it is also
    // destroyed first if the members ever go without cleanup().
    std::unique_ptr<QTemporaryDir> dir_;
    QString iniPath_;
    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
    std::unique_ptr<app::AppContext> context_;
    std::unique_ptr<app::MainWindow> window_;
};

void MainWindowTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    iniPath_ = dir_->filePath(QStringLiteral("GPS.ini"));
    // Set before any window exists, so that start-up reads the settings from this test's own
    // folder.
    qputenv("VOYAGO_INI", iniPath_.toLocal8Bit());
    dialogs_ = std::make_unique<ui::ScriptedDialogs>();
    context_ = std::make_unique<app::AppContext>();
}

void MainWindowTest::cleanup() {
    if (window_) {
        window_->close();  // whatever a test left, nothing may ask a question unscripted
    }
    // The window is deleted before the dialogs are checked, so messages raised during closing are
    // included, and before the context and dialogs it uses are released.
    window_.reset();
    QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs_);
    context_.reset();
    dialogs_.reset();
    dir_.reset();
}

void MainWindowTest::Make() {
    window_ = std::make_unique<app::MainWindow>(*context_, *dialogs_);
}

void MainWindowTest::StartQuietly(const char* commandLine) {
    Make();
    window_->StartUp(commandLine, app::StartUpOptions{false});
}

void MainWindowTest::WriteSettings(const QByteArray& text) {
    QFile file(iniPath_);
    // WriteOnly truncates an existing file. The QFile destructor closes it on return, so the whole
    // text is on disk before a window reads it.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray MainWindowTest::SettingsText() const {
    QFile file(iniPath_);
    // A file that cannot be opened reads as empty, the same as an empty one; tests that need to
    // know whether anything was saved ask QFile::exists() instead.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

QLabel* MainWindowTest::Label(const char* name) const {
    // Searches all descendants and returns null when no label has that name.
    return window_->findChild<QLabel*>(QString::fromLatin1(name));
}

// Starts the open simulator due east from 52 N 4 E at 6 knots and lets it tick once.
void MainWindowTest::RunSimulator(nmea::SimulatorWindow* simulator) const {
    // The first element spells out std::pair so that the type of the list can be deduced; the
    // braced pairs after it are converted to that type.
    for (const auto& [box, text] : {std::pair{"latd", "52"},
                                    {"latm", "0"},
                                    {"latns", "N"},
                                    {"lond", "4"},
                                    {"lonm", "0"},
                                    {"lonwe", "E"},
                                    {"course", "90"},
                                    {"speed", "6"}}) {
        simulator->findChild<QLineEdit*>(QLatin1String(box))->setText(QLatin1String(text));
    }
    simulator->findChild<QPushButton*>(QStringLiteral("ok"))->click();
    // Called directly, so the first position arrives at once instead of after the simulator's own
    // timer.
    simulator->Tick();
}

QTimer* MainWindowTest::Timer(const char* name) const {
    return window_->findChild<QTimer*>(QString::fromLatin1(name));
}

void MainWindowTest::captionAndPanels() {
    StartQuietly();
    QCOMPARE(window_->objectName(), QStringLiteral("MDIForm1"));
    QCOMPARE(window_->windowTitle(), QStringLiteral("VOYAGO 3.0 "));
    QCOMPARE(window_->pos(), QPoint(0, 0));

    auto* top = window_->findChild<QWidget*>(QStringLiteral("Picture2"));
    auto* line = window_->findChild<QWidget*>(QStringLiteral("Picture1"));
    auto* live = window_->findChild<QWidget*>(QStringLiteral("Picture3"));
    QVERIFY(top && line && live);
    // Sizes are given in twips, 1440 to the inch. At 96 dpi that is 15 to a pixel, so 432 twips
    // are 28.8 pixels; the test uses the same conversion function as the layout instead of fixing
    // a rounded number.
    QCOMPARE(top->height(), ui::TwipsToPixelsY(432));
    QCOMPARE(line->height(), ui::TwipsToPixelsY(12));
    QCOMPARE(live->height(), ui::TwipsToPixelsY(312));
    QCOMPARE(top->y(), 0);
    QCOMPARE(line->y(), top->height());
    // QRect::bottom() is the last row inside the rectangle, y + height - 1. The live panel
    // therefore has to end on the last row of the central widget, and the MDI area on the row just
    // above the panel.
    QCOMPARE(live->geometry().bottom(), window_->centralWidget()->height() - 1);
    QCOMPARE(window_->MdiArea()->geometry().bottom(), live->y() - 1);
    QCOMPARE(live->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
}

void MainWindowTest::liveLabels_data() {
    // Left edge and width are in twips, and the row name is the object name of the label. The rows
    // do not overlap: inputlab, for instance, ends at 50 + 432 = 482, before latitude starts at
    // 600.
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("centred");
    QTest::newRow("inputlab") << 50 << 432 << false;
    QTest::newRow("latitude") << 600 << 1188 << true;
    QTest::newRow("longitude") << 1944 << 1188 << true;
    QTest::newRow("tijd") << 3300 << 1008 << true;
    QTest::newRow("datum") << 4464 << 1008 << true;
    QTest::newRow("course") << 5640 << 828 << true;
    QTest::newRow("speed") << 6624 << 828 << true;
    QTest::newRow("logfile") << 7620 << 1908 << false;
}

void MainWindowTest::liveLabels() {
    QFETCH(int, left);
    QFETCH(int, width);
    QFETCH(bool, centred);
    StartQuietly();
    // The data tag doubles as the object name, so a new row must be named after an existing label.
    QLabel* label = Label(QTest::currentDataTag());
    QVERIFY(label);
    QCOMPARE(label->parentWidget()->objectName(), QStringLiteral("Picture3"));
    // The position is relative to Picture3. All labels share top 48 and height 192, which end at
    // 240 of the panel's 312 twips.
    QCOMPARE(label->geometry(), ui::TwipRect(left, 48, width, 192));
    // The mask drops the vertical flags, so only the horizontal alignment is compared.
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
             centred ? Qt::AlignHCenter : Qt::AlignLeft);
    QVERIFY(label->text().isEmpty());
    QCOMPARE(label->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
}

void MainWindowTest::liveLabelsShowTheirLongestTexts_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // Three rows for one label, since inputlab shows any of these source names.
    for (const char* source : {"GPS", "Test", "Simul"}) {
        QTest::newRow(source) << "inputlab" << source;
    }
    QTest::newRow("latitude") << "latitude" << QStringLiteral("52\u00b021.456'N");
    QTest::newRow("longitude") << "longitude" << QStringLiteral("004\u00b053.120'W");
    QTest::newRow("speed") << "speed" << QStringLiteral("888.8 Km/h");
    QTest::newRow("course") << "course" << QStringLiteral("359.9\u00b0 T");
}

// The whole text fits inside the label's frame, with the left-aligned ones kept off the frame.
void MainWindowTest::liveLabelsShowTheirLongestTexts() {
    QFETCH(QString, label);
    QFETCH(QString, text);
    StartQuietly();
    QLabel* shown = Label(label.toLatin1().constData());
    shown->setText(text);
    const bool left = (shown->alignment() & Qt::AlignLeft) != 0;
    // A left-aligned text is asked to leave one more pixel free. With indent 1 and a text 25
    // pixels wide, 1 + 25 + 1 = 27 pixels must fit.
    const int needed = QFontMetrics(shown->font()).horizontalAdvance(text) + (left ? 1 : 0);
    // QLabel reports a negative indent when none was set; it counts as 0 here and then fails the
    // last check, which wants at least 1.
    const int indent = left ? std::max(shown->indent(), 0) : 0;
    // contentsRect() excludes the frame, so a text that would run under the border fails too.
    QVERIFY2(indent + needed <= shown->contentsRect().width(),
             qPrintable(QStringLiteral("%1 + %2 > %3")
                            .arg(indent)
                            .arg(needed)
                            .arg(shown->contentsRect().width())));
    QVERIFY(!left || indent >= 1);
}

void MainWindowTest::timers() {
    // Just Make(), because the first round of checks is about the timers before StartUp():
    // rectimer already runs, the other three wait.
    Make();
    struct Expected {
        const char* name;
        int interval;
        bool active;
    };
    for (const Expected& e :
         {Expected{"Timer1", 1000, false}, Expected{"logtimer", 1000, false},
          Expected{"testtimer", 100, false}, Expected{"rectimer", 1000, true}}) {
        QTimer* timer = Timer(e.name);
        QVERIFY2(timer, e.name);
        QCOMPARE(timer->interval(), e.interval);
        QCOMPARE(timer->isActive(), e.active);
    }
    window_->StartUp("", app::StartUpOptions{false});
    // StartUp() starts Timer1 and leaves logtimer and testtimer stopped.
    QVERIFY(Timer("Timer1")->isActive());
    QVERIFY(!Timer("logtimer")->isActive());
    QVERIFY(!Timer("testtimer")->isActive());
}

void MainWindowTest::timer1AsksForTheGotoWindow() {
    StartQuietly();
    QSignalSpy requests(window_.get(), &app::MainWindow::gotoRequested);
    // No go-to target is set yet, so this tick must not ask for the window.
    Tick(*Timer("Timer1"));
    QCOMPARE(requests.count(), 0);
    context_->go.GotoLat = 52.5f;
    Timer("Timer1")->setInterval(10);  // its second (checked above) shortened for the wait
    QVERIFY(requests.wait(3000));      // the real Timer1 asks
    // The go-to window opened for it and took it (its reappearance: nav_commands_test).
    QCOMPARE(requests.count(), 1);
    // Taking the target also clears it. As the first tick showed, Timer1 stays quiet while no
    // target is set, so the request does not repeat.
    QVERIFY(!context_->go.IsSet());
}

void MainWindowTest::rectimerShowsAssembledFix() {
    StartQuietly();
    // The sentence goes straight into the assembler, so no serial port is needed; rectimer then
    // picks up the finished fix.
    context_->assembler.Append(
        "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n");
    Timer("rectimer")->setInterval(10);  // its second (checked above) shortened for the wait
    QSignalSpy ticks(Timer("rectimer"), &QTimer::timeout);
    QVERIFY(ticks.wait(3000));
    // NMEA writes latitude as degrees and minutes run together: 4807.038 is 48 degrees and 07.038
    // minutes. The speed 022.4 loses its leading zero on the label.
    QCOMPARE(Label("latitude")->text(), QString::fromUtf8("48\u00b007.038'N"));
    QCOMPARE(Label("speed")->text(), QStringLiteral("22.4 Kts"));
}

void MainWindowTest::splashComesFirstAndInfoAfterTheCommandLine() {
    // First start (no FirstTime key) with a missing waypoint file and "g" on a port that cannot
    // open: both failure messages must come after the splash and before the information window.
    WriteSettings("[Comm]\nBaudrate=9600\nDevice1=/nonexistent/voyago-tty\n");
    const std::string commandLine =
        "/w " + dir_->filePath(QStringLiteral("missing.wp")).toStdString() + " /g";
    Make();
    QList<ModalSeen> seen;
    // StartUp() blocks while a modal window is open, but the nested event loop still fires timers.
    // This one looks for the window, records the state and clicks it away so that start-up can
    // continue.
    QTimer watcher;
    watcher.setInterval(10);
    connect(&watcher, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == window_.get()) {
            return;
        }
        // Both windows name their button Command1. A window that is not visible yet is left for
        // the next tick, 10 ms later.
        auto* ok = modal->findChild<QPushButton*>(QStringLiteral("Command1"));
        if (!ok || !modal->isVisible()) {
            return;
        }
        // The snapshot is taken before the click, because the click lets start-up run on and
        // change what is recorded.
        seen.append({modal->objectName(), Timer("Timer1")->isActive(), dialogs_->MessageTexts(),
                     QString::fromStdString(context_->settings.Baudrate)});
        ok->click();
    });
    watcher.start();
    // Called with the default options, so the modal windows appear; it returns once the watcher
    // has clicked both away.
    window_->StartUp(commandLine);
    watcher.stop();

    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].name, QStringLiteral("gpslogo"));
    QCOMPARE(seen[0].baudrate, QStringLiteral("9600"));  // settings are loaded before it
    QVERIFY(!seen[0].timer1Active);
    // Neither the file nor the port has been tried while the splash is up.
    QVERIFY(seen[0].messages.isEmpty());
    QCOMPARE(seen[1].name, QStringLiteral("gpsinfo"));
    QVERIFY(seen[1].timer1Active);
    QCOMPARE(seen[1].messages.size(), 2);  // the file's error, then the port's
    QVERIFY(!seen[1].messages[0].isEmpty());
    QCOMPARE(seen[1].messages[1], QStringLiteral("Comm settings not correct, please run setup"));
    // The first start is over, so the flag is cleared and a later save writes FirstTime=0.
    QVERIFY(!context_->settings.FirstTime);
    // A port that failed to open leaves the start command enabled, so the user can try again after
    // the setup.
    QVERIFY(window_->Menu().Action(QStringLiteral("c_start"))->isEnabled());
}

void MainWindowTest::laterStartsShowNoInformationWindow() {
    // With FirstTime=0 in the file this counts as a later start.
    WriteSettings("[VOYAGO]\nFirstTime=0\n");
    Make();
    QStringList seen;
    QTimer watcher;
    watcher.setInterval(10);
    connect(&watcher, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* ok = modal ? modal->findChild<QPushButton*>(QStringLiteral("Command1")) : nullptr;
        if (ok && modal->isVisible()) {
            seen.append(modal->objectName());
            ok->click();
        }
    });
    watcher.start();
    window_->StartUp("");
    watcher.stop();
    // The watcher would have recorded and closed an information window too, so a list with the
    // splash alone shows that none came up.
    QCOMPARE(seen, QStringList{QStringLiteral("gpslogo")});
}

void MainWindowTest::checkMarksFollowTheLoadedSettings() {
    // The settings file writes a switched-on flag as -1. Circles has no entry here and has to stay
    // unchecked.
    WriteSettings("[Tracksheet]\nGrid=-1\n[Chart]\nTrack=-1\n");
    StartQuietly();
    QVERIFY(window_->Menu().Action(QStringLiteral("t_grid"))->isChecked());
    QVERIFY(window_->Menu().Action(QStringLiteral("ch_tracking"))->isChecked());
    QVERIFY(!window_->Menu().Action(QStringLiteral("t_circles"))->isChecked());
}

void MainWindowTest::commandLineLoadsWaypointsAndRoute() {
    const std::string wp = dir_->filePath(QStringLiteral("home.wp")).toStdString();
    const std::string rt = dir_->filePath(QStringLiteral("trip.rt")).toStdString();
    // The files are written by the stores themselves, so the test depends on their SaveFile() as
    // well as on loading.
    waypoints::WaypointStore store;
    QVERIFY(store.Append(waypoints::MakeWaypoint("Home", {52.5f, 4.25f})));
    QVERIFY(store.Append(waypoints::MakeWaypoint("Buoy", {52.6f, 4.3f})));
    QVERIFY(store.SaveFile(wp, {}));
    waypoints::RouteStore route;
    QVERIFY(route.AddEntry(waypoints::MakeWaypoint("Start", {52.0f, 4.0f})));
    QVERIFY(route.SaveFile(rt, {}));

    // The two options are spelled differently on purpose: a colon right after a small w, and a
    // capital R with spaces around its colon. The temporary string lives until StartQuietly()
    // returns, so c_str() stays valid throughout.
    StartQuietly(("/w:" + wp + " /R :  " + rt).c_str());

    QVERIFY(dialogs_->Messages().empty());
    QCOMPARE(context_->waypoints.WaypointCount(), std::size_t{2});
    QCOMPARE(context_->waypoints.At(1).TrimmedName(), std::string("Buoy"));
    QCOMPARE(context_->waypoints.WaypointFileName, wp);
    QCOMPARE(context_->routes.RouteCount(), std::size_t{1});
    QCOMPARE(context_->routes.RouteFileName, rt);
    // Data that has just been read from a file does not count as unsaved, so an exit now would ask
    // nothing.
    QVERIFY(!context_->waypoints.WaypointsUnsaved);
}

void MainWindowTest::unreadableCommandLineFileIsReportedAndStartUpGoesOn() {
    const std::string rt = dir_->filePath(QStringLiteral("trip.rt")).toStdString();
    waypoints::RouteStore route;
    QVERIFY(route.AddEntry(waypoints::MakeWaypoint("Start", {52.0f, 4.0f})));
    QVERIFY(route.SaveFile(rt, {}));

    // The failing file comes first, so the route loaded after it proves that the rest of the
    // command line is still handled.
    StartQuietly(("/w missing.wp /r " + rt).c_str());

    QCOMPARE(dialogs_->Messages().size(), std::size_t{1});
    QVERIFY(dialogs_->Messages().front().beep);
    QCOMPARE(context_->waypoints.WaypointCount(), std::size_t{0});
    QCOMPARE(context_->routes.RouteCount(), std::size_t{1});
    QVERIFY(window_->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
}

void MainWindowTest::waypointQuestionNoKeepsRunningAndSavesNothing() {
    // The exact text is kept so that it can be compared byte for byte after the refused exit.
    const QByteArray before = "[VOYAGO]\nFirstTime=0\n[COMM]\nBaudrate=4800\n";
    WriteSettings(before);
    StartQuietly();
    // Makes the settings in memory differ from the file; a save would now change the text and be
    // noticed.
    context_->settings.Baudrate = "9600";
    context_->waypoints.WaypointsUnsaved = true;
    context_->routes.RouteUnsaved = true;
    // One answer is enough although both flags are set: No to the waypoints ends the exit before
    // the route question.
    dialogs_->QueueAnswer(ui::Answer::No);

    QVERIFY(!window_->close());
    QVERIFY(window_->isVisible());
    QCOMPARE(dialogs_->MessageTexts(),
             QStringList{QStringLiteral("Waypoints are not saved, quit anyway?")});
    QCOMPARE(dialogs_->Messages().front().buttons, ui::Buttons::YesNo);
    QVERIFY(context_->waypoints.WaypointsUnsaved);
    QCOMPARE(SettingsText(), before);

    context_->waypoints.WaypointsUnsaved = false;  // let cleanup close without questions
    context_->routes.RouteUnsaved = false;
}

// Yes to the waypoints and No to the route: nothing is given up, the waypoints are still unsaved
// and the next exit asks about them again.
void MainWindowTest::routeQuestionNoKeepsRunning() {
    StartQuietly();
    context_->waypoints.WaypointsUnsaved = true;
    context_->routes.RouteUnsaved = true;
    // Answers are used in the order they were queued: Yes for the waypoints, then No for the
    // route.
    dialogs_->QueueAnswer(ui::Answer::Yes);
    dialogs_->QueueAnswer(ui::Answer::No);

    QVERIFY(!window_->close());
    QVERIFY(window_->isVisible());
    QCOMPARE(dialogs_->MessageTexts(),
             (QStringList{QStringLiteral("Waypoints are not saved, quit anyway?"),
                          QStringLiteral("Route is not saved, quit anyway?")}));
    QVERIFY(context_->waypoints.WaypointsUnsaved);
    QVERIFY(context_->routes.RouteUnsaved);
    // init() creates no settings file, so its absence shows that the refused exit saved nothing.
    QVERIFY(!QFile::exists(iniPath_));

    // Forgets the messages of the first attempt, so the count below covers the second exit alone.
    dialogs_->Clear();
    dialogs_->QueueAnswer(ui::Answer::Yes);
    dialogs_->QueueAnswer(ui::Answer::Yes);
    QVERIFY(window_->close());
    QCOMPARE(dialogs_->Messages().size(), std::size_t{2});
    QVERIFY(QFile::exists(iniPath_));
}

// A window's No ("Cancel simulation?") after Yes to both unsaved-data questions: the flags, every
// window, the simulation and the live panel stay as they were. (The serial port, which cannot run
// beside the simulator, is kept open by a refused close in refusingChildWindowCancelsTheExit.)
void MainWindowTest::windowsNoLeavesEverythingAsItWas() {
    StartQuietly();
    // A second child window besides the simulator, to show that a window which asks nothing is not
    // closed either when another one refuses.
    window_->Menu().Action(QStringLiteral("w_waypoints"))->trigger();
    window_->Menu().Action(QStringLiteral("t_simulate"))->trigger();
    auto* simulator = window_->findChild<nmea::SimulatorWindow*>(QStringLiteral("gpssimul"));
    QVERIFY(simulator != nullptr);
    RunSimulator(simulator);
    QCOMPARE(Label("inputlab")->text(), QStringLiteral("Simul"));
    QVERIFY(!Label("latitude")->text().isEmpty());
    context_->waypoints.WaypointsUnsaved = true;
    context_->routes.RouteUnsaved = true;
    dialogs_->QueueAnswer(ui::Answer::Yes);
    dialogs_->QueueAnswer(ui::Answer::Yes);
    // The third answer is for the simulator's own question, which comes after those about unsaved
    // data.
    dialogs_->QueueAnswer(ui::Answer::No);

    QVERIFY(!window_->close());
    QCOMPARE(dialogs_->MessageTexts(),
             (QStringList{QStringLiteral("Waypoints are not saved, quit anyway?"),
                          QStringLiteral("Route is not saved, quit anyway?"),
                          QStringLiteral("Cancel simulation?")}));
    QVERIFY(context_->waypoints.WaypointsUnsaved);
    QVERIFY(context_->routes.RouteUnsaved);
    QCOMPARE(window_->MdiArea()->subWindowList().size(), 2);
    // This is the simulator's timer, looked up inside its window; the main window has one of the
    // same name.
    QVERIFY(simulator->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    QCOMPARE(Label("inputlab")->text(), QStringLiteral("Simul"));
    QVERIFY(!Label("latitude")->text().isEmpty());
    QVERIFY(!QFile::exists(iniPath_));

    dialogs_->Clear();
    dialogs_->QueueAnswer(ui::Answer::Yes);
    dialogs_->QueueAnswer(ui::Answer::Yes);
    dialogs_->QueueAnswer(ui::Answer::Yes);
    QVERIFY(window_->close());
    QCOMPARE(dialogs_->Messages().size(), std::size_t{3});  // each question once
    // Closed child windows may leave the MDI area a little later, so the list is polled instead of
    // read once.
    QTRY_VERIFY(window_->MdiArea()->subWindowList().isEmpty());
    QVERIFY(QFile::exists(iniPath_));
}

// The simulator and a receiver exclude each other, both ways: the menu greys the other command,
// and a greyed command does nothing, so the panel never shows a blend of two sources.
void MainWindowTest::theSimulatorAndTheReceiverExcludeEachOther() {
    // The pair stands in for a receiver: the program opens one end as its serial device. The test
    // cannot run without it and is skipped then.
    PtyPair pty;
    if (!PtyPair::Available() || !pty.Start()) {
        QSKIP("socat is not installed");
    }
    StartQuietly();
    // The device is set in the context after start-up and is used when c_start is triggered.
    context_->settings.Device1 = pty.programEnd.toStdString();
    QAction* start = window_->Menu().Action(QStringLiteral("c_start"));
    QAction* simulate = window_->Menu().Action(QStringLiteral("t_simulate"));
    start->trigger();
    QCOMPARE(Label("inputlab")->text(), QStringLiteral("GPS"));
    QVERIFY(!simulate->isEnabled());
    // Triggering a disabled QAction does nothing, so this must not create a simulator window.
    simulate->trigger();
    QVERIFY(window_->findChild<nmea::SimulatorWindow*>(QStringLiteral("gpssimul")) == nullptr);
    window_->Menu().Action(QStringLiteral("c_stop"))->trigger();
    QVERIFY(simulate->isEnabled());

    simulate->trigger();
    auto* simulator = window_->findChild<nmea::SimulatorWindow*>(QStringLiteral("gpssimul"));
    QVERIFY(simulator != nullptr);
    QVERIFY(!start->isEnabled());
    start->trigger();
    QVERIFY(!window_->Serial().IsOpen());
    RunSimulator(simulator);
    QCOMPARE(Label("inputlab")->text(), QStringLiteral("Simul"));

    dialogs_->QueueAnswer(ui::Answer::Yes);  // "Cancel simulation?"
    // The parent is the MDI frame; closing it takes the same path as the user's close button and
    // raises the question.
    simulator->parentWidget()->close();
    // Once the simulator is gone neither source is active, so both commands must be available
    // again.
    QVERIFY(start->isEnabled());
    QVERIFY(simulate->isEnabled());
}

void MainWindowTest::quitQuestionsYesSaveTheSettings() {
    StartQuietly();
    context_->waypoints.WaypointsUnsaved = true;
    context_->routes.RouteUnsaved = true;
    dialogs_->QueueAnswer(ui::Answer::Yes);
    dialogs_->QueueAnswer(ui::Answer::Yes);
    QVERIFY(window_->close());
    QCOMPARE(dialogs_->Messages().size(), std::size_t{2});
    // There was no settings file before, so this text can come only from the save on exit.
    QVERIFY(SettingsText().contains("FirstTime=0"));
}

void MainWindowTest::exitClosesChildWindowsAndSaves() {
    StartQuietly();
    // FirstTime is already cleared although the quiet start showed no information window.
    QVERIFY(context_->settings.FirstTime == false);
    // Switches the grid on from its default off, so that the saved file has a changed value to
    // show.
    window_->Menu().Action(QStringLiteral("t_grid"))->trigger();
    QMdiSubWindow* child = window_->MdiArea()->addSubWindow(new QWidget);
    child->show();

    QVERIFY(window_->close());
    // Qt deletes a closed MDI window later, from the event loop, so the pointer can still be read
    // right after close().
    QVERIFY(!child->isVisible());
    const QByteArray saved = SettingsText();
    QVERIFY(saved.startsWith("[VOYAGO]\nFirstTime=0\n[COMM]\nBaudrate=4800\n"));
    QVERIFY(saved.contains("[Tracksheet]\nScale=10\nGrid=-1\n"));
}

void MainWindowTest::refusingChildWindowCancelsTheExit() {
    PtyPair pty;
    // The serial port is an extra here: without the pair the test still runs and simply expects
    // the port to be closed at the end.
    const bool withPort = PtyPair::Available() && pty.Start();
    StartQuietly();
    if (withPort) {
        context_->settings.Device1 = pty.programEnd.toStdString();
        window_->Menu().Action(QStringLiteral("c_start"))->trigger();
        QVERIFY(window_->Serial().IsOpen());
    }
    auto* stubborn = new StubbornWindow;
    QMdiSubWindow* child = window_->MdiArea()->addSubWindow(stubborn);
    child->show();

    QVERIFY(!window_->close());
    QVERIFY(window_->isVisible());
    // An open port must survive the refused exit, so the port may be closed only after all the
    // child windows have agreed.
    QCOMPARE(window_->Serial().IsOpen(), withPort);
    QVERIFY(!QFile::exists(iniPath_));
    // Lets the close in cleanup() go through.
    stubborn->refuse = false;
}

void MainWindowTest::failedSaveIsReported() {
    StartQuietly();
    // From now on the settings file's folder is a file: nothing can be written there.
    const QString blocker = dir_->filePath(QStringLiteral("blocker"));
    // Creates an empty file under the name that the next path uses as a folder.
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Changed after start-up and still effective, because the path is looked up again when the
    // settings are saved.
    qputenv("VOYAGO_INI", (blocker + QStringLiteral("/GPS.ini")).toLocal8Bit());
    // A save that fails does not stop the exit: close() succeeds and one message tells the user.
    QVERIFY(window_->close());
    QCOMPARE(dialogs_->Messages().size(), std::size_t{1});
    QVERIFY(!dialogs_->Messages().front().text.isEmpty());
}

void MainWindowTest::setupOpensOnceWithoutModality() {
    StartQuietly();
    window_->Menu().Action(QStringLiteral("c_setup"))->trigger();
    auto setups = window_->findChildren<QDialog*>(QStringLiteral("GPSsetup"));
    QCOMPARE(setups.size(), 1);
    QVERIFY(setups.front()->isVisible());
    QVERIFY(!setups.front()->isModal());
    // The second trigger has to reuse the open dialog, so the search below still finds just one.
    window_->Menu().Action(QStringLiteral("c_setup"))->trigger();
    QCOMPARE(window_->findChildren<QDialog*>(QStringLiteral("GPSsetup")).size(), 1);

    QVERIFY(window_->close());  // closes the setup dialog with the rest
    QVERIFY(!setups.front()->isVisible());
}

void MainWindowTest::setupOkSavesTheSettingsAtOnce() {
    StartQuietly();
    // Start-up writes no settings file, so the one read below must come from the setup's OK
    // button.
    QVERIFY(!QFile::exists(iniPath_));
    window_->Menu().Action(QStringLiteral("c_setup"))->trigger();
    auto* setup = window_->findChild<QDialog*>(QStringLiteral("GPSsetup"));
    QVERIFY(setup != nullptr);
    setup->findChild<QAbstractButton*>(QStringLiteral("km"))->click();
    setup->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    QVERIFY(dialogs_->Messages().empty());
    // On the disk before any exit: a power cut now loses nothing.
    QFile file(iniPath_);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // 1.852 is the number of kilometres in a nautical mile, so 10 knots become 18.52 km/h.
    QVERIFY2(text.contains("Type=Km\n") && text.contains("Conv=1.852\n"), text.constData());
}

void MainWindowTest::exitCommandRunsTheShutDown() {
    StartQuietly();
    context_->waypoints.WaypointsUnsaved = true;
    // The menu command goes through the same questions as closing the window, so No keeps the
    // program running.
    dialogs_->QueueAnswer(ui::Answer::No);
    window_->Menu().Action(QStringLiteral("c_exit"))->trigger();
    QVERIFY(window_->isVisible());
    QCOMPARE(dialogs_->MessageTexts(),
             QStringList{QStringLiteral("Waypoints are not saved, quit anyway?")});

    // The route is not marked as unsaved, so a single Yes is enough to let the exit finish and
    // save.
    dialogs_->QueueAnswer(ui::Answer::Yes);
    window_->Menu().Action(QStringLiteral("c_exit"))->trigger();
    QVERIFY(!window_->isVisible());
    QVERIFY(QFile::exists(iniPath_));
}

void MainWindowTest::printSetupRunsThePrinterSetupDialog() {
    StartQuietly();
    // Queues the result the scripted dialog hands back; the test checks just that the dialog ran
    // once.
    dialogs_->QueuePrinterSetup(false);
    window_->Menu().Action(QStringLiteral("pr_setup"))->trigger();
    QCOMPARE(dialogs_->PrinterSetups(), 1);
}

// The test class with its Q_OBJECT macro is defined in this .cpp file, so its moc output has to be
// included here.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
