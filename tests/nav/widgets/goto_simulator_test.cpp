/*
 * Sails a simulated vessel with the real simulator window and checks what the go-to window and the
 * anchor watch make of its positions. The windows are linked through one AppContext, which must
 * outlive them. StartSimulator() comes first in each test; then the test calls Tick() for each
 * second of sailing and Update() or Measure() on the window under test. No event loop runs in
 * between, so the windows' own timers do not fire and a minute of sailing passes at once.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <memory>

#include "app/app_context.h"
#include "nav/widgets/anchor_watch_window.h"
#include "nav/widgets/goto_window.h"
#include "nmea/widgets/simulator_window.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "ui/scripted_dialogs.h"
#include "waypoints/waypoint_record.h"

using namespace std::chrono_literals;

namespace {

void SetBox(QWidget* window, const char* name, const QString& text) {
    QLineEdit* box = window->findChild<QLineEdit*>(QLatin1String(name));
    // On a missing box this fails the test and returns, so setText() is not reached with a null
    // pointer.
    QVERIFY2(box != nullptr, name);
    box->setText(text);
}

QString Label(QWidget* window, const char* name) {
    return window->findChild<QLabel*>(QLatin1String(name))->text();
}

}  // namespace

// The go-to window and the anchor watch fed by the simulator, second by second, as the main
// window's timers would run them.
class GotoSimulatorTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<ui::ScriptedDialogs> dialogs;
    std::unique_ptr<app::AppContext> context;
    // Declared after the context and dialogs, whose objects it is given, so it is also destroyed
    // before them.
    std::unique_ptr<nmea::SimulatorWindow> simulator;

    // The simulated vessel leaves 52°35.40'N 4°E due north at 36 knots: 0.01 miles a second.
    void StartSimulator() {
        simulator = std::make_unique<nmea::SimulatorWindow>(context->decoders, context->waypoints,
                                                            context->sources, *dialogs);
        simulator->show();
        SetBox(simulator.get(), "latd", QStringLiteral("52"));
        SetBox(simulator.get(), "latm", QStringLiteral("35.40"));
        SetBox(simulator.get(), "latns", QStringLiteral("N"));
        SetBox(simulator.get(), "lond", QStringLiteral("4"));
        SetBox(simulator.get(), "lonm", QStringLiteral("0"));
        SetBox(simulator.get(), "lonwe", QStringLiteral("E"));
        SetBox(simulator.get(), "course", QStringLiteral("0"));
        SetBox(simulator.get(), "speed", QStringLiteral("36"));
        simulator->findChild<QPushButton*>(QStringLiteral("ok"))->click();
        QVERIFY(simulator->Running());
        QCOMPARE(context->labels.inputlab, std::string("Simul"));
    }

  private slots:
    void init() {
        dialogs = std::make_unique<ui::ScriptedDialogs>();
        context = std::make_unique<app::AppContext>();
    }

    void cleanup() {
        if (simulator && simulator->Running()) {
            // Destroying a running simulator asks its question, so the answer has to be queued
            // before reset(). A simulator that was stopped by the test, or never started, gets no
            // answer queued.
            dialogs->QueueAnswer(ui::Answer::Yes);  // "Cancel simulation?"
        }
        simulator.reset();
        QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs);
    }

    void SailingOntoAWaypointRunsThroughEveryBand() {
        // 52.6° is 52°36.00', so the buoy lies 0.6 miles due north of the start, just outside the
        // widest alarm band of 0.5 miles.
        context->waypoints.Append(waypoints::MakeWaypoint("Buoy", {52.6f, 4.0f}));
        StartSimulator();
        // The request has to be filled before the window is built, since the window takes its
        // destination from it.
        context->go.GotoLat = 52.6f;
        context->go.GotoLon = 4.0f;
        nav::GotoWindow window(
            {context->settings, context->nav, context->go, context->goLeg, context->calc,
             context->requests.GotoLinePending, context->waypoints, context->routes, context->fix},
            *dialogs);
        window.show();
        auto* timer2 = window.findChild<QTimer*>(QStringLiteral("Timer2"));

        QList<int> rates;
        // 58 steps of 0.01 miles end just short of the buoy. Sailing past it would turn the
        // bearing round and change the steering picture.
        for (int second = 0; second < 58; ++second) {
            simulator->Tick();
            window.Update();
            QCOMPARE(
                window.findChild<QLabel*>(QStringLiteral("steer"))->property("picture").toString(),
                QStringLiteral("none"));
            // Notes the alarm interval only when it changes, which leaves the order in which the
            // bands were entered. The leading 0 is the interval of a timer not yet set.
            if (rates.isEmpty() || rates.back() != timer2->interval()) {
                rates << timer2->interval();
            }
        }
        QVERIFY(context->requests.GotoLinePending.Any());
        // From 0.5 miles inwards each band of 0.1 miles takes 200 ms off the interval, and none
        // may be skipped.
        QCOMPARE(rates, (QList<int>{0, 1000, 800, 600, 400, 200}));
        QCOMPARE(window.windowTitle(), QStringLiteral("Approaching < 0.1M"));
        // The vessel heads straight for the buoy, so its speed towards it is the full 36 knots.
        QCOMPARE(Label(&window, "vmg"), QStringLiteral("36.0 Kts"));
        QCOMPARE(Label(&window, "ete"), QStringLiteral("0:00"));
        QCOMPARE(Label(&window, "xte"), QStringLiteral("0.0Nm"));
    }

    void AnchorWatchFollowsTheSimulatedFixes() {
        StartSimulator();
        simulator->Tick();  // the first simulated position: the anchor position
        nav::SteadyTime now{};
        // The watch reads its time from this function. It returns the local variable by reference
        // capture, so the test moves the clock by adding to `now`.
        nav::AnchorWatchWindow watch({context->settings, context->nav, context->labels,
                                      context->decoders.PositionUpdates, context->calc},
                                     *dialogs, nullptr, [&now] { return now; });
        watch.show();
        SetBox(&watch, "range", QStringLiteral("0.25"));
        watch.findChild<QPushButton*>(QStringLiteral("ok"))->click();
        auto* alarm = watch.findChild<QTimer*>(QStringLiteral("Timer2"));
        // Ten ticks move the vessel 0.10 miles and the clock ten seconds, then the watch measures
        // once. Both must advance together for the fixes to look fresh.
        auto tenSeconds = [&] {
            for (int second = 0; second < 10; ++second) {
                simulator->Tick();
                now += 1s;
            }
            watch.Measure();
        };
        tenSeconds();
        // 0.10 miles is inside the range of 0.25, so the alarm is silent; two more rounds give
        // 0.30, outside it.
        QCOMPARE(Label(&watch, "distance"), QStringLiteral("0.10 Nm"));
        QVERIFY(!alarm->isActive());
        tenSeconds();
        tenSeconds();  // 0.30 miles from where the watch was opened
        QCOMPARE(Label(&watch, "distance"), QStringLiteral("0.30 Nm"));
        QVERIFY(alarm->isActive());

        // The simulator stops: no input source, no fix, the alarm stays on.
        dialogs->QueueAnswer(ui::Answer::Yes);
        // Closing a running simulator asks first, so the answer is already queued.
        simulator->close();
        QVERIFY(context->labels.inputlab.empty());
        // Time goes on without a tick, so no new position arrives for the next measurement.
        now += 10s;
        watch.Measure();
        QCOMPARE(Label(&watch, "distance"), QStringLiteral("No fix"));
        QVERIFY(alarm->isActive());
    }
};

QTEST_MAIN(GotoSimulatorTest)
#include "goto_simulator_test.moc"
