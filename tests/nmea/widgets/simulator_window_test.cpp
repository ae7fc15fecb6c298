/*
 * Operates the simulator window as a user would: opens it from the menu, fills its boxes, presses
 * its two buttons and lets it tick. Starting takes the course, speed and position from the boxes,
 * each tick writes the new state to the boxes and to the shared context, and closing a running
 * simulation asks first and then clears the labels. The checks therefore look at the boxes, the
 * context and the menu actions that are locked while the window is open. A fixed local time makes
 * the time and date labels predictable.
 */
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "nmea/widgets/simulator_window.h"
#include "tests/nmea/widgets/nmea_harness.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "waypoints/waypoint_record.h"

class SimulatorWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        harness_ = std::make_unique<NmeaHarness>();
        // Replaces the clock, so that a tick must show 09:08:07 and 04-07-26.
        harness_->context.decoders.LocalTime = [] {
            return nmea::LocalDateTime{2026, 7, 4, 9, 8, 7};
        };
    }
    void cleanup() {
        // Only a running simulator asks before it closes, so only then is a Yes queued; for an
        // idle one the answer would be left over.
        if (auto* window = Window(); window != nullptr && window->Running()) {
            harness_->dialogs.QueueAnswer(ui::Answer::Yes);
            harness_->Frame("gpssimul")->close();
        }
        QVERIFY_NO_UNEXPECTED_DIALOGS(harness_->dialogs);
        harness_.reset();
    }

    void openingFillsTheWindowAndLocksTheTestFiles();
    void aWaypointFillsThePositionBoxes();
    void courseBoxesFollowEachOtherAsTyped();
    void startRunsAndTicksMoveTheVessel();
    void aCourseAbove360IsRefusedWhileTheOldOneRuns();
    void aPositionErrorIsShown();
    void anEmptySpeedBecomesZero();
    void aUnitChangeWhileRunningConvertsTheSpeed();
    void noToCancelSimulationKeepsItRunning();
    void closingAnIdleSimulatorAsksNothing();

  private:
    // Null when the simulator is not open, so the helpers below may be used only between opening
    // and closing it.
    nmea::SimulatorWindow* Window() const {
        return harness_->Window<nmea::SimulatorWindow>("gpssimul");
    }
    nmea::SimulatorWindow* Open() {
        harness_->Action("t_simulate")->trigger();
        return Window();
    }
    QLineEdit* Box(const char* name) const { return Child(Window(), name); }
    QPushButton* Button(const char* name) const { return Child<QPushButton>(Window(), name); }
    // Sends real key events, because setText does not emit the textEdited signal that typing does.
    void Type(const char* box, const QString& text) {
        QLineEdit* edit = Box(box);
        harness_->main.activateWindow();
        // Needed even when the box already has the focus, as setFocus would then do nothing:
        // typing "1" after "359" in the same box would give "3591".
        edit->clearFocus();  // the focus selects the whole text, so the typing replaces it
        edit->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClicks(edit, text);
    }
    // The position needs six entries in the order of the names below: degrees, minutes and letter
    // for latitude, then for longitude.
    void Fill(const QStringList& position, const QString& course, const QString& speed) {
        const char* names[] = {"latd", "latm", "latns", "lond", "lonm", "lonwe"};
        for (int i = 0; i < 6; ++i) {
            Box(names[i])->setText(position[i]);
        }
        Box("course")->setText(course);
        Box("speed")->setText(speed);
    }

    std::unique_ptr<NmeaHarness> harness_;
};

void SimulatorWindowTest::openingFillsTheWindowAndLocksTheTestFiles() {
    app::AppContext& context = harness_->context;
    // Set before opening, since that is when the boxes are filled. The fraction 0.357666 times 60
    // gives 21.46 minutes, and 0.8855 times 60 gives 53.13.
    context.settings.CurLat = 52.357666f;
    context.settings.CurLon = 4.8855f;
    context.settings.DistanceUnit = "Km";
    context.settings.DistanceFactor = 1.852f;
    context.settings.VesselSpeed = 5.0f;
    context.waypoints.Append(waypoints::MakeWaypoint("IJmuiden", {52.4667f, 4.55f}));
    context.waypoints.Append(waypoints::MakeWaypoint("Texel", {53.0f, 4.75f}));

    nmea::SimulatorWindow* window = Open();
    QVERIFY(window != nullptr);
    QCOMPARE(window->windowTitle(), QStringLiteral("GPS-simulation"));
    QCOMPARE(Child<QLabel>(window, "measure")->text(), QStringLiteral("Km/h"));
    // The vessel speed is kept in knots and shown in the chosen unit: 5.0 * 1.852 = 9.26, rounded
    // to 9.3.
    QCOMPARE(Box("speed")->text(), QStringLiteral("9.3"));
    QCOMPARE(Box("latd")->text(), QStringLiteral("52"));
    QCOMPARE(Box("latm")->text(), QStringLiteral("21.46"));
    QCOMPARE(Box("latns")->text(), QStringLiteral("N"));
    QCOMPARE(Box("lond")->text(), QStringLiteral("4"));
    QCOMPARE(Box("lonm")->text(), QStringLiteral("53.13"));
    QCOMPARE(Box("lonwe")->text(), QStringLiteral("E"));
    auto* list = Child<QComboBox>(window, "wplist");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->itemText(1), QStringLiteral("Texel"));
    // No waypoint is selected at first; the boxes were filled from the current position.
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(Button("ok")->text(), QStringLiteral("&Start"));
    QCOMPARE(Button("cancel")->text(), QStringLiteral("&Cancel"));
    QVERIFY(!harness_->Action("t_input")->isEnabled());
    QVERIFY(!harness_->Action("t_output")->isEnabled());

    QVERIFY(harness_->Frame("gpssimul")->close());
    QVERIFY(harness_->Action("t_input")->isEnabled());
    QVERIFY(harness_->Action("t_output")->isEnabled());
}

void SimulatorWindowTest::aWaypointFillsThePositionBoxes() {
    // Negative values mean south and west, and the boxes show the digits without a sign: 0.98 * 60
    // = 58.80 and 0.2667 * 60 = 16.00.
    harness_->context.waypoints.Append(waypoints::MakeWaypoint("Cape Horn", {-55.98f, -67.2667f}));
    Open();
    QVERIFY(Box("latd")->text().isEmpty());  // no position known
    auto* list = Child<QComboBox>(Window(), "wplist");
    list->setCurrentIndex(0);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it itself.
    emit list->activated(0);
    QCOMPARE(Box("latd")->text(), QStringLiteral("55"));
    QCOMPARE(Box("latm")->text(), QStringLiteral("58.80"));
    QCOMPARE(Box("latns")->text(), QStringLiteral("S"));
    QCOMPARE(Box("lond")->text(), QStringLiteral("67"));
    QCOMPARE(Box("lonm")->text(), QStringLiteral("16.00"));
    QCOMPARE(Box("lonwe")->text(), QStringLiteral("W"));
}

void SimulatorWindowTest::courseBoxesFollowEachOtherAsTyped() {
    harness_->context.settings.UserVariation = 2.0f;
    Open();
    // With a variation of 2 the true course is the magnetic one plus 2, so 10 gives 12, and typing
    // 359 as the true course gives 357.
    Type("course_m", QStringLiteral("10"));
    QCOMPARE(Box("course")->text(), QStringLiteral("12"));
    QCOMPARE(Box("course_m")->text(), QStringLiteral("10"));
    Type("course", QStringLiteral("359"));
    QCOMPARE(Box("course_m")->text(), QStringLiteral("357"));
    // The result wraps around: 1 - 2 = -1 becomes 359. The box being typed in keeps its own text.
    Type("course", QStringLiteral("1"));
    QCOMPARE(Box("course_m")->text(), QStringLiteral("359"));
    QCOMPARE(Box("course")->text(), QStringLiteral("1"));
    Type("latns", QStringLiteral("s"));
    QCOMPARE(Box("latns")->text(), QStringLiteral("S"));
}

void SimulatorWindowTest::startRunsAndTicksMoveTheVessel() {
    Open();
    Fill({"52", "0", "N", "4", "0", "E"}, "0", "6");
    Button("ok")->click();
    QVERIFY(Window()->Running());
    QCOMPARE(Button("ok")->text(), QStringLiteral("&Ajust"));
    QCOMPARE(Button("cancel")->text(), QStringLiteral("&Stop"));
    // While running, the position belongs to the simulation and its boxes are locked; course and
    // speed stay open for adjusting.
    for (const char* name : {"latd", "latm", "latns", "lond", "lonm", "lonwe"}) {
        QVERIFY2(!Box(name)->isEnabled(), name);
    }
    QVERIFY(!Child<QComboBox>(Window(), "wplist")->isEnabled());
    QVERIFY(Box("course")->isEnabled());
    QVERIFY(Box("speed")->isEnabled());
    QCOMPARE(QString::fromStdString(harness_->context.labels.inputlab), QStringLiteral("Simul"));

    // The loop does not return to the event loop, so Timer1 adds no ticks of its own to the 600.
    for (int i = 0; i < 600; ++i) {
        Window()->Tick();  // ten minutes at 6 knots: a mile north
    }
    // Each tick counts as one second: 600 * 6 / 3600 = 1 nautical mile, which is one minute of
    // latitude.
    QCOMPARE(Box("latm")->text(), QStringLiteral("1.00"));
    const nmea::LiveLabels& labels = harness_->context.labels;
    QCOMPARE(QString::fromStdString(labels.latitude), QString::fromUtf8("52\u00B01.00'N"));
    QCOMPARE(QString::fromStdString(labels.longitude), QString::fromUtf8("4\u00B00.00'E"));
    QCOMPARE(QString::fromStdString(labels.speed), QStringLiteral("6.0 Kts"));
    QCOMPARE(QString::fromStdString(labels.course), QString::fromUtf8("0.0\u00B0 T"));
    QCOMPARE(QString::fromStdString(labels.tijd), QStringLiteral("09:08:07"));
    QCOMPARE(QString::fromStdString(labels.datum), QStringLiteral("04-07-26"));
    QCOMPARE(harness_->context.nav.SpeedKnots, 6.0f);
    // Simulated positions do not count as received sentences.
    QCOMPARE(harness_->context.counters.RMC.Received, 0);
    // The real timer keeps it going (its once a second shortened for the wait).
    auto* timer1 = Window()->findChild<QTimer*>(QStringLiteral("Timer1"));
    QCOMPARE(timer1->interval(), 1000);
    timer1->setInterval(10);
    const float lat = harness_->context.settings.CurLat;
    // The wait runs the event loop and with it the timer; on course 0 the vessel's movement shows
    // in the latitude.
    QTRY_VERIFY_WITH_TIMEOUT(harness_->context.settings.CurLat != lat, 3000);
}

void SimulatorWindowTest::aCourseAbove360IsRefusedWhileTheOldOneRuns() {
    Open();
    // Exactly 360 is still accepted; the 360.5 below is refused.
    Fill({"52", "0", "N", "4", "0", "E"}, "360", "6");
    Button("ok")->click();
    QVERIFY(Window()->Running());
    QVERIFY(harness_->dialogs.Messages().empty());
    Box("course")->setText(QStringLiteral("360.5"));
    // The speed is valid, but the refused course must hold it back too, so the simulation goes on
    // with both old values.
    Box("speed")->setText(QStringLiteral("20"));
    Button("ok")->click();
    QCOMPARE(harness_->dialogs.MessageTexts(), QStringList{"Course must be less 360"});
    QVERIFY(harness_->dialogs.Messages().front().beep);
    QVERIFY(Window()->Running());
    QCOMPARE(Window()->Core().State().SimCourse, 360.0f);
    QCOMPARE(Window()->Core().State().SimSpeed, 6.0f);
}

void SimulatorWindowTest::aPositionErrorIsShown() {
    Open();
    // A missing latitude letter stops the start, while the empty degrees box is no error, as the
    // second attempt shows.
    Fill({"", "0", "", "4", "0", "E"}, "0", "6");
    Button("ok")->click();
    QCOMPARE(harness_->dialogs.MessageTexts(), QStringList{"Latitude must be N or S"});
    QVERIFY(!Window()->Running());
    // Empty degrees and a course that is no number both count as 0, and the boxes are rewritten to
    // say so.
    Fill({"", "0", "N", "4", "0", "E"}, "abc", "6");
    Button("ok")->click();
    QVERIFY(Window()->Running());
    QCOMPARE(Box("latd")->text(), QStringLiteral("0"));
    QCOMPARE(Box("course")->text(), QStringLiteral("0"));
}

void SimulatorWindowTest::anEmptySpeedBecomesZero() {
    Open();
    Fill({"52", "0", "N", "4", "0", "E"}, "90", "");
    Button("ok")->click();
    QCOMPARE(Box("speed")->text(), QStringLiteral("0"));
    // Even at speed zero a tick still brings the time label up to date.
    Window()->Tick();
    QCOMPARE(Box("lonm")->text(), QStringLiteral("0.00"));
    QCOMPARE(QString::fromStdString(harness_->context.labels.tijd), QStringLiteral("09:08:07"));
}

void SimulatorWindowTest::aUnitChangeWhileRunningConvertsTheSpeed() {
    settings::AppSettings& s = harness_->context.settings;
    s.DistanceUnit = "Km";
    s.DistanceFactor = 1.852f;
    Open();
    // At 1.852 km to the nautical mile, 18.52 Km/h is 10 knots; the label rounds it to 18.5.
    Fill({"52", "0", "N", "4", "0", "E"}, "0", "18.52");
    Button("ok")->click();
    Window()->Tick();
    QCOMPARE(QString::fromStdString(harness_->context.labels.speed), QStringLiteral("18.5 Km/h"));
    // The settings change behind the open window, and the next tick must notice it: the same 10
    // knots now appear in the box, the unit label and the panel.
    s.DistanceUnit = "Nm";
    s.DistanceFactor = 1.0f;
    Window()->Tick();
    QCOMPARE(Box("speed")->text(), QStringLiteral("10"));
    QCOMPARE(Child<QLabel>(Window(), "measure")->text(), QStringLiteral("Kts"));
    QCOMPARE(QString::fromStdString(harness_->context.labels.speed), QStringLiteral("10.0 Kts"));
}

void SimulatorWindowTest::noToCancelSimulationKeepsItRunning() {
    Open();
    Fill({"52", "0", "N", "4", "0", "E"}, "45", "6");
    Button("ok")->click();
    Window()->Tick();
    // Queued before the click, which asks the question at once; No must leave the window open, the
    // simulation running and the test files locked.
    harness_->dialogs.QueueAnswer(ui::Answer::No);
    Button("cancel")->click();
    QCOMPARE(harness_->dialogs.MessageTexts(), QStringList{"Cancel simulation?"});
    QVERIFY(harness_->dialogs.Messages().front().beep);
    QCOMPARE(harness_->dialogs.Messages().front().buttons, ui::Buttons::YesNo);
    QVERIFY(Window() != nullptr);
    QVERIFY(Window()->Running());
    QVERIFY(!harness_->Action("t_input")->isEnabled());

    const float lat = harness_->context.settings.CurLat;
    harness_->dialogs.QueueAnswer(ui::Answer::Yes);
    QVERIFY(harness_->Frame("gpssimul")->close());
    // The window may be deleted only once the event loop runs, so its disappearance is waited for.
    QTRY_VERIFY(Window() == nullptr);
    const nmea::LiveLabels& labels = harness_->context.labels;
    QVERIFY(labels.inputlab.empty() && labels.latitude.empty() && labels.speed.empty() &&
            labels.tijd.empty());
    QCOMPARE(harness_->context.nav.SpeedKnots, 0.0f);
    QCOMPARE(harness_->context.settings.CurLat, lat);  // the last simulated position stays
    QVERIFY(harness_->Action("t_input")->isEnabled());
    QVERIFY(harness_->Action("t_output")->isEnabled());
}

void SimulatorWindowTest::closingAnIdleSimulatorAsksNothing() {
    Open();
    Button("cancel")->click();
    QTRY_VERIFY(Window() == nullptr);
    QTRY_VERIFY(harness_->mdi->subWindowList().isEmpty());  // no empty frame is left
    QVERIFY(harness_->dialogs.Messages().empty());
}

QTEST_MAIN(SimulatorWindowTest)
#include "simulator_window_test.moc"
