/*
 * Drives the calculator window through its boxes and buttons as a user would, and reads the
 * results back from the same boxes. init() gives each test default records and a store with two
 * waypoints; the test sets what it needs, calls Open(), fills the boxes and presses a button. The
 * window works on the fixture's own settings, navState, calc and store, so a test or a timer can
 * read or change them while it is open. Messages go to scripted dialogs that keep their texts, and
 * the dialogs must be chosen before Open().
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include "nav/calc.h"
#include "nav/units.h"
#include "nav/widgets/calculator_window.h"
#include "nmea/nav_state.h"
#include "settings/app_settings.h"
#include "tests/nav/widgets/window_controls.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "ui/scripted_dialogs.h"
#include "waypoints/waypoint_store.h"

using nav::CalculatorWindow;

namespace {

// Runs code while a message box is open, as the timers of other windows do behind a real one.
class DialogsWithTimers : public ui::ScriptedDialogs {
  public:
    std::function<void(const QString&)> onMessage;

    ui::Answer ShowMessage(QWidget* parent, const QString& text, ui::Buttons buttons,
                           bool beep) override {
        // The hook runs while the window's code is still inside ShowMessage(), so whatever it
        // changes is in place when that code goes on.
        if (onMessage) {
            onMessage(text);
        }
        return ScriptedDialogs::ShowMessage(parent, text, buttons, beep);
    }
};

}  // namespace

class CalculatorWindowTest : public QObject {
    Q_OBJECT

  private:
    // Held by pointer so that a test can swap in another dialogs class. The window is given the
    // object itself, so the swap has to come before Open().
    std::unique_ptr<ui::ScriptedDialogs> dialogs;
    settings::AppSettings settings;
    nmea::NavState navState;
    nav::CalcRecord calc;
    waypoints::WaypointStore store;
    // Turns null when the window is destroyed, so cleanup() can delete it whether or not it still
    // exists.
    QPointer<CalculatorWindow> window;

    void Open() {
        window = new CalculatorWindow({settings, navState, calc, store}, *dialogs);
        window->show();
        // setFocus() takes effect only in an active window, and TypeInto() depends on it.
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    QLineEdit* Box(const char* name) { return Control<QLineEdit>(window, name); }
    QString Text(const char* name) { return Box(name)->text(); }

    // The boxes latd<n> ... lonwe<n> from six texts.
    void Type(int group, const QStringList& texts) {
        // The same order as in Group(), so a list given to Type() and one returned by Group()
        // match position by position.
        const char* names[] = {"latd", "latm", "latns", "lond", "lonm", "lonwe"};
        for (int i = 0; i < 6; ++i) {
            // For "latd" and group 2 this finds "latd2". The joined name is a temporary that lives
            // until the end of the statement, so the pointer from constData() must not be kept.
            Box((QByteArray(names[i]) + QByteArray::number(group)).constData())->setText(texts[i]);
        }
    }

    QStringList Group(int group) {
        QStringList texts;
        for (const char* name : {"latd", "latm", "latns", "lond", "lonm", "lonwe"}) {
            texts << Text((QByteArray(name) + QByteArray::number(group)).constData());
        }
        return texts;
    }

    // click() runs directly connected slots before it returns, message boxes included, so a test
    // can read the result on its next line. On a disabled button it does nothing.
    void Click(const char* name) { Control<QPushButton>(window, name)->click(); }

    // The user enters the box and types over its text.
    void TypeInto(const char* name, const QString& text) {
        // Unlike setText(), this gives the box the focus and sends one key at a time, so the
        // window also reacts to each half-typed text.
        QLineEdit* box = Box(name);
        box->setFocus(Qt::TabFocusReason);
        QVERIFY(box->hasFocus());
        // The first key replaces the selection. Without it "358" typed over "113.3" could end up
        // added to the old text.
        box->selectAll();
        QTest::keyClicks(box, text);
    }

  private slots:
    // Qt Test runs all test functions on one object, so every record is set back here, or one
    // test's settings would leak into the next.
    void init() {
        dialogs = std::make_unique<ui::ScriptedDialogs>();
        settings = settings::AppSettings{};
        navState = nmea::NavState{};
        calc = nav::CalcRecord{};
        store = waypoints::WaypointStore{};
        // The order matters to tests that choose by index: index 1 is "Channel" at 51°N 3°E.
        store.Append(waypoints::MakeWaypoint("North Sea", {52.0f, 4.0f}));
        store.Append(waypoints::MakeWaypoint("Channel", {51.0f, 3.0f}));
    }

    void cleanup() {
        // The window goes before the dialogs are checked, and before the next init() replaces the
        // dialogs object it was given.
        delete window;
        QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs);
    }

    void OpeningShowsTheUnitAndTheWaypoints() {
        settings.DistanceUnit = "Km";
        Open();
        QCOMPARE(window->windowTitle(), QStringLiteral("GPS-calculations"));
        QCOMPARE(Control<QLabel>(window, "measure")->text(), QStringLiteral("Km"));
        QCOMPARE(Control<QComboBox>(window, "wplist1")->count(), 2);
        QCOMPARE(Control<QComboBox>(window, "wplist2")->count(), 2);
        QCOMPARE(Control<QPushButton>(window, "Command1")->text(), QStringLiteral("&Course/Dist."));
        QCOMPARE(Control<QPushButton>(window, "Command2")->text(), QStringLiteral("End &position"));
        QCOMPARE(Control<QPushButton>(window, "Command3")->text(), QStringLiteral("Add &waypoint"));

        auto* list = Control<QComboBox>(window, "wplist2");
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the test emits it itself.
        list->setCurrentIndex(1);
        emit list->activated(1);
        QCOMPARE(Group(2), (QStringList{"51", "0.00", "N", "3", "0.00", "E"}));
    }

    void CourseAndDistance() {
        settings.UserVariation = -2.0f;
        Open();
        Type(1, {"52", "0", "N", "4", "0", "E"});
        Type(2, {"51", "0", "N", "3", "0", "E"});
        Click("Command1");
        // One degree south is 60 miles, and one degree west at the middle latitude of 51.5° is 60
        // * cos 51.5° = 37.4 miles. That gives 180° + 31.9° = 211.9° and a distance of 70.7. The
        // variation is subtracted for the magnetic course: 211.9 - (-2) = 213.9.
        QCOMPARE(Text("course"), QStringLiteral("211.9"));
        QCOMPARE(Text("course_m"), QStringLiteral("213.9"));
        QCOMPARE(Text("dist"), QStringLiteral("70.7"));
        // The button also leaves the typed positions in the shared record.
        QCOMPARE(calc.Lat2, 51.0f);
    }

    void EntryMessagesNameThePosition_data() {
        QTest::addColumn<QStringList>("one");
        QTest::addColumn<QStringList>("two");
        QTest::addColumn<QString>("message");
        // Each row spoils one box of one position and leaves the other position good, so the
        // message has to name the right one. The limits themselves are refused: 60 minutes and 90
        // degrees of latitude are already too much.
        const QStringList good{"52", "0", "N", "4", "0", "E"};
        QTest::newRow("hemisphere 1")
            << QStringList{"52", "0", "X", "4", "0", "E"} << good << "Latitude 1 must be N or S";
        QTest::newRow("minutes 2") << good << QStringList{"51", "0", "N", "3", "60", "E"}
                                   << "Longitude 2 must be less 60 minutes";
        QTest::newRow("degrees 2") << good << QStringList{"90", "0", "N", "3", "0", "W"}
                                   << "Latitude 2 must be less 90 degrees";
        QTest::newRow("negative 1") << QStringList{"-52", "0", "N", "4", "0", "E"} << good
                                    << "Latitude 1 must not be negative, use N or S";
    }

    void EntryMessagesNameThePosition() {
        QFETCH(QStringList, one);
        QFETCH(QStringList, two);
        QFETCH(QString, message);
        Open();
        Type(1, one);
        Type(2, two);
        Click("Command1");
        // Exactly one message is expected, and the course box stays empty because nothing is
        // calculated from a refused entry.
        QCOMPARE(dialogs->MessageTexts(), QStringList{message});
        QVERIFY(dialogs->Messages().front().beep);
        QCOMPARE(Text("course"), QString());
    }

    void EndPosition() {
        settings.DistanceUnit = "Km";
        settings.DistanceFactor = nav::kMetricFactor;
        Open();
        Type(1, {"10", "0", "N", "20", "0", "E"});
        auto* list = Control<QComboBox>(window, "wplist2");
        // Selects an entry without filling the boxes, so that the -1 below proves the button
        // cleared the choice: the calculated position is no longer that waypoint.
        list->setCurrentIndex(0);
        Box("course")->setText(QStringLiteral("90"));
        Box("dist")->setText(QStringLiteral("111.12"));  // 60 nautical miles
        Click("Command2");
        // Along the parallel: 60 / cos 10° minutes of longitude.
        QCOMPARE(Group(2), (QStringList{"10", "0.00", "N", "21", "0.93", "E"}));
        QCOMPARE(list->currentIndex(), -1);
        QVERIFY(dialogs->MessageTexts().isEmpty());
    }

    void DecimalCommasReadAsPoints() {
        Open();
        Type(1, {"10", "0", "N", "20", "0", "E"});
        Box("course")->setText(QStringLiteral("0"));
        Box("dist")->setText(QStringLiteral("7,5"));
        Click("Command2");
        QVERIFY(dialogs->MessageTexts().isEmpty());
        // 7.5 miles due north are 7.5 minutes of latitude. Had reading stopped at the comma, the
        // minutes would be 7.00.
        QCOMPARE(Group(2), (QStringList{"10", "7.50", "N", "20", "0.00", "E"}));

        Type(2, {"10", "37,5", "N", "20", "0", "E"});
        Click("Command1");
        QCOMPARE(Text("course"), QStringLiteral("0.0"));
        QCOMPARE(Text("dist"), QStringLiteral("37.5"));
    }

    void EndPositionKeepsItsResultWhileATimerRunsDuringTheMessage() {
        auto timed = std::make_unique<DialogsWithTimers>();
        // Moving the unique_ptr hands over ownership but leaves the object where it is, so this
        // pointer stays valid for setting the hook.
        DialogsWithTimers* hooked = timed.get();
        dialogs = std::move(timed);
        // The go-to window's tick fills the shared record with the vessel's course to its
        // destination.
        QTimer gotoTick;
        // An interval of 0 fires as soon as the event loop is idle, which here is during the wait
        // inside the message.
        gotoTick.setInterval(0);
        int ticks = 0;
        connect(&gotoTick, &QTimer::timeout, this, [this, &ticks] {
            nav::SetPositions(calc, {52.0f, 4.0f}, {51.0f, 3.0f});
            nav::CourseDistance(calc);
            ++ticks;
        });
        hooked->onMessage = [&](const QString&) {
            gotoTick.start();
            // qWaitFor() runs the event loop; without it the timer could not fire. At least one
            // tick must have overwritten calc before the message returns.
            QVERIFY(QTest::qWaitFor([&ticks] { return ticks > 0; }, 2000));
            gotoTick.stop();
        };
        Open();
        Type(1, {"89", "30", "N", "0", "0", "E"});
        Box("course")->setText(QStringLiteral("0"));
        Box("dist")->setText(QStringLiteral("60"));
        Click("Command2");
        QCOMPARE(dialogs->MessageTexts(),
                 QStringList{QStringLiteral("Wrong value in latitude detected")});
        QVERIFY(ticks > 0);
        // Past the pole by half a degree, on the meridian it started from.
        QCOMPARE(Group(2), (QStringList{"90", "30.00", "N", "0", "0.00", "E"}));
    }

    void EndPositionCourseLimit_data() {
        QTest::addColumn<QString>("course");
        QTest::addColumn<bool>("refused");
        // 360 itself is accepted and means north; anything above it is refused. Text that is no
        // number counts as 0 without a message, and the box is rewritten to "0".
        QTest::newRow("360") << "360" << false;
        QTest::newRow("360.1") << "360.1" << true;
        QTest::newRow("not numeric") << "east" << false;
    }

    void EndPositionCourseLimit() {
        QFETCH(QString, course);
        QFETCH(bool, refused);
        Open();
        Type(1, {"10", "0", "N", "20", "0", "E"});
        Box("course")->setText(course);
        Box("dist")->setText(QStringLiteral("6"));
        Click("Command2");
        if (refused) {
            QCOMPARE(dialogs->MessageTexts(),
                     QStringList{QStringLiteral("Course must be less 360")});
            // A refused course leaves the boxes of position 2 untouched, here still empty.
            QCOMPARE(Text("latd2"), QString());
        } else {
            QVERIFY(dialogs->MessageTexts().isEmpty());
            QCOMPARE(Text("latm2"), QStringLiteral("6.00"));  // north either way
        }
        if (course == QLatin1String("east")) {
            QCOMPARE(Text("course"), QStringLiteral("0"));
        }
    }

    void CourseBoxesFollowEachOtherWithoutEcho() {
        navState.GpsVariation = 5.0f;  // east: the magnetic course is the smaller
        Open();
        TypeInto("course", QStringLiteral("2"));
        QCOMPARE(Text("course"), QStringLiteral("2"));
        // 2 - 5 = -3, which wraps to 357. The other way round, 358 + 5 = 363 wraps to 3. The box
        // being typed in must keep its text, or the user's next key would land in a rewritten
        // number.
        QCOMPARE(Text("course_m"), QStringLiteral("357"));
        TypeInto("course", QStringLiteral("118.3"));
        QCOMPARE(Text("course_m"), QStringLiteral("113.3"));

        TypeInto("course_m", QStringLiteral("358"));
        QCOMPARE(Text("course"), QStringLiteral("3"));
        QCOMPARE(Text("course_m"), QStringLiteral("358"));

        // Set by the program with no box entered yet: one carries over, nothing comes back.
        delete window;
        Open();
        // (More digits than a single holds, so an echo would rewrite the box.)
        Box("course")->setText(QStringLiteral("100.0500001"));
        QCOMPARE(Text("course_m"), QStringLiteral("95.05"));
        // An echo would come back as 95.05 + 5 and leave "100.05" in the box.
        QCOMPARE(Text("course"), QStringLiteral("100.0500001"));
    }

    void AddWaypointHandsPosition2ToTheMarkDialog() {
        Open();
        Type(2, {"53", "30", "N", "5", "15", "W"});
        connect(window, &CalculatorWindow::markDialogRequested, this, [this] {
            // The mark must be set before the signal goes out: 53 + 30/60 = 53.5, and 5 + 15/60 =
            // 5.25, negative for west. The handler stands in for the dialog: it stores a waypoint
            // and clears the mark.
            QCOMPARE(store.Mark(), (nav::Position{53.5f, -5.25f}));
            store.Append(waypoints::MakeWaypoint("New mark", store.Mark()));
            store.SetMark({});
        });
        Click("Command3");
        for (const char* name : {"wplist1", "wplist2"}) {
            auto* list = Control<QComboBox>(window, name);
            // The handler runs inside the click, so both lists have to be filled again after it
            // returns to show the third waypoint.
            QCOMPARE(list->count(), 3);
            QCOMPARE(list->itemText(2).trimmed(), QStringLiteral("New mark"));
        }

        Box("latns2")->setText(QStringLiteral("Q"));
        Click("Command3");
        QCOMPARE(dialogs->MessageTexts(), QStringList{QStringLiteral("Latitude 2 must be N or S")});
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included below, or the program will not link.
QTEST_MAIN(CalculatorWindowTest)
#include "calculator_window_test.moc"
