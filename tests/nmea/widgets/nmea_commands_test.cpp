/*
 * Starts the main window with a command-line string and checks the panel labels, menu states and
 * timers that result. Replay and simulation move on by ticking named timers: the replay timer
 * supplies lines, rectimer has them decoded, and the simulator's Timer1 produces its own figures.
 * Replay and simulator exclude each other, so the tests also check which menu actions are blocked
 * while one runs and freed when it stops.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/app_context.h"
#include "app/widgets/main_menu.h"
#include "app/widgets/main_window.h"
#include "nmea/widgets/simulator_window.h"
#include "tests/nmea/widgets/main_window_session.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/timer_tick.h"
#include "ui/scripted_dialogs.h"

namespace {

// VOYAGO_TEST_DATA has to be a string literal supplied by the build, because the compiler joins it
// to the relative path.
const QString kSample = QStringLiteral(VOYAGO_TEST_DATA "/../../samples/IJMUIDEN.TST");

}  // namespace

// The NMEA commands in the program's own main window: the command-line options "f" and "s",
// and the live panel that replay and simulator drive.
class NmeaCommandsTest : public QObject, private MainWindowSession {
    Q_OBJECT

  private slots:
    void init() {
        OpenSession();
        // The window is built on the session's context and dialogs, so OpenSession() has to run
        // first.
        window_ = std::make_unique<app::MainWindow>(*context_, *dialogs_);
    }
    void cleanup() { CloseSession(); }

    void optionFReplaysTheSampleOnThePanel();
    void optionSOpensTheSimulatorWhichDrivesThePanel();
    void optionSWaitsForNoReplay();

  private:
    // Gives null for an unknown name, and the tests dereference the result unchecked: a renamed
    // label crashes them instead of failing a check.
    QLabel* Label(const char* name) const {
        return window_->findChild<QLabel*>(QString::fromLatin1(name));
    }
    QAction* Action(const char* name) const {
        return window_->Menu().Action(QString::fromLatin1(name));
    }
    // Null as long as no simulator window exists, which one test relies on to show that none was
    // opened.
    nmea::SimulatorWindow* Simulator() const {
        return window_->findChild<nmea::SimulatorWindow*>(QStringLiteral("gpssimul"));
    }
};

void NmeaCommandsTest::optionFReplaysTheSampleOnThePanel() {
    window_->StartUp(("/f " + kSample).toStdString(), app::StartUpOptions{false});
    QVERIFY(window_->TestTimer().isActive());
    QCOMPARE(window_->TestTimer().interval(), 1000);  // TestRate 1 of a new settings file
    QVERIFY(Action("t_input")->isChecked());
    QVERIFY(!Action("t_output")->isEnabled());
    QVERIFY(!Action("t_simulate")->isEnabled());
    QVERIFY(!Action("c_start")->isEnabled());
    // Three replay ticks bring the first RMC; one assembly tick decodes them.
    for (int i = 0; i < 3; ++i) {
        Tick(window_->TestTimer());
    }
    Tick(*window_->findChild<QTimer*>(QStringLiteral("rectimer")));
    QCOMPARE(Label("inputlab")->text(), QStringLiteral("Test"));
    QCOMPARE(Label("latitude")->text().left(5), QString::fromUtf8("52\u00B028"));
    QVERIFY(context_->counters.RMC.Received > 0);

    // The action that shows the replay as checked also ends it, and the panel is blanked with it.
    Action("t_input")->trigger();
    QVERIFY(!window_->TestTimer().isActive());
    QVERIFY(Label("inputlab")->text().isEmpty());
    QVERIFY(Label("latitude")->text().isEmpty());
    QVERIFY(Action("c_start")->isEnabled());
}

void NmeaCommandsTest::optionSOpensTheSimulatorWhichDrivesThePanel() {
    window_->StartUp("/s", app::StartUpOptions{false});
    nmea::SimulatorWindow* simulator = Simulator();
    QVERIFY(simulator != nullptr);
    QVERIFY(simulator->isVisible());
    QVERIFY(!Action("t_input")->isEnabled());
    QVERIFY(!Action("t_output")->isEnabled());
    // Degrees and minutes go into separate boxes: 52 and 27.70 with N must come back as one
    // latitude, 52°27.70'N.
    const QList<std::pair<const char*, const char*>> entry{
        {"latd", "52"},    {"latm", "27.70"}, {"latns", "N"},   {"lond", "4"},
        {"lonm", "30.00"}, {"lonwe", "E"},    {"course", "10"}, {"speed", "6"}};
    for (const auto& [box, text] : entry) {
        simulator->findChild<QLineEdit*>(QLatin1String(box))->setText(QLatin1String(text));
    }
    simulator->findChild<QPushButton*>(QStringLiteral("ok"))->click();
    QCOMPARE(Label("inputlab")->text(), QStringLiteral("Simul"));
    Tick(*simulator->findChild<QTimer*>(QStringLiteral("Timer1")));
    QCOMPARE(Label("speed")->text(), QStringLiteral("6.0 Kts"));
    QCOMPARE(Label("course")->text(), QString::fromUtf8("10.0\u00B0 T"));
    QCOMPARE(Label("latitude")->text(), QString::fromUtf8("52\u00B027.70'N"));
    QVERIFY(!Label("tijd")->text().isEmpty());

    // The answer is queued before the click, because the question is asked while click() is still
    // running.
    dialogs_->QueueAnswer(ui::Answer::Yes);
    simulator->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
    QCOMPARE(dialogs_->MessageTexts(), QStringList{"Cancel simulation?"});
    QVERIFY(Label("inputlab")->text().isEmpty());
    QVERIFY(Label("speed")->text().isEmpty());
    QVERIFY(Action("t_input")->isEnabled());
}

void NmeaCommandsTest::optionSWaitsForNoReplay() {
    // The replay wins although "/s" stands first: no simulator window is created.
    window_->StartUp(("/s /f " + kSample).toStdString(), app::StartUpOptions{false});
    QVERIFY(window_->TestTimer().isActive());
    QVERIFY(Simulator() == nullptr);
    Action("t_input")->trigger();
}

QTEST_MAIN(NmeaCommandsTest)
#include "nmea_commands_test.moc"
