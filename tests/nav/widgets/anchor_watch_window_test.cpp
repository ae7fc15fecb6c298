/*
 * Drives the anchor watch window through its own controls, with a clock that the tests move by
 * hand and scripted dialogs. Opening takes the current position as the anchor, and pressing "ok"
 * stores the range in nautical miles and locks the entry. Each Measure then compares the distance
 * from the anchor with the range and switches the alarm on or off; a stopped input or a position
 * that is no longer renewed raises it too. The window sees later changes to the fixture's
 * settings, labels and position counter, which is how the tests feed it.
 */
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <memory>

#include "nav/anchor_watch.h"
#include "nav/calc.h"
#include "nav/units.h"
#include "nav/widgets/anchor_watch_window.h"
#include "nmea/live_labels.h"
#include "nmea/nav_state.h"
#include "settings/app_settings.h"
#include "tests/nav/widgets/window_controls.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "ui/scripted_dialogs.h"

using namespace std::chrono_literals;
using nav::AnchorWatchWindow;

// Qt Test runs the private slots as tests, with init and cleanup around each one and NoRange_data
// supplying the rows for NoRange. Helpers therefore belong in the plain private section, or they
// would be run as tests themselves.
class AnchorWatchWindowTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<ui::ScriptedDialogs> dialogs;
    settings::AppSettings settings;
    nmea::NavState navState;
    nmea::LiveLabels labels;
    // Goes up by one for each new fix. The window judges renewal by this count and not by the
    // coordinates, since a vessel at rest may report the same position again.
    std::uint64_t positionUpdates = 0;
    nav::CalcRecord calc;
    nav::SteadyTime now{};
    // Becomes null when something else destroys the window, such as the MDI area in the focus
    // test, so the delete in cleanup then does nothing.
    QPointer<AnchorWatchWindow> window;

    // The name and the factor are set together so that they cannot disagree.
    void SetUnit(const char* unit) {
        settings.DistanceUnit = unit;
        settings.DistanceFactor = nav::UnitFactor(unit);
    }

    AnchorWatchWindow* Open() {
        // The lambda reads the member on every call, so moving "now" after opening also moves the
        // window's clock.
        window = new AnchorWatchWindow({settings, navState, labels, positionUpdates, calc},
                                       *dialogs, nullptr, [this] { return now; });
        window->show();
        return window;
    }

    QString Text(const char* name) {
        // "range" is an entry box and the other texts are labels, so the box is tried first.
        if (auto* box = window->findChild<QLineEdit*>(QLatin1String(name))) {
            return box->text();
        }
        return Control<QLabel>(window, name)->text();
    }

    void Start(const QString& range) {
        Control<QLineEdit>(window, "range")->setText(range);
        // click() does nothing on a disabled button, and a successful start disables this one, so
        // a window can be started only once.
        Control<QPushButton>(window, "ok")->click();
    }

    // Ten seconds pass with a new fix at `lat` (or none), then the watch measures.
    void MeasureAfter(std::optional<float> lat) {
        now += 10s;
        if (lat) {
            settings.CurLat = *lat;
            ++positionUpdates;
        }
        // Called directly because Timer1 would need ten real seconds, while the window's own clock
        // has already moved on.
        window->Measure();
    }

    bool Alarm() { return Control<QTimer>(window, "Timer2")->isActive(); }

  private slots:
    void init() {
        dialogs = std::make_unique<ui::ScriptedDialogs>();
        settings = settings::AppSettings{};
        navState = nmea::NavState{};
        labels = nmea::LiveLabels{};
        labels.inputlab = "GPS";
        positionUpdates = 100;
        calc = nav::CalcRecord{};
        now = nav::SteadyTime{} + 1000s;
        // Both values are exact in binary, so the minutes come out as whole numbers: 0.25 degrees
        // is 15.00'.
        settings.CurLat = 52.0f;
        settings.CurLon = -4.25f;
    }

    void cleanup() {
        // The window goes first, so that a dialog raised while it is destroyed is still noticed,
        // and before the next init replaces the dialogs it was given.
        delete window;
        QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs);
    }

    void OpeningShowsTheAnchorAndTheKeptRange() {
        SetUnit("Km");
        settings.AnchorWatch = 0.5f;
        Open();
        QCOMPARE(window->windowTitle(), QStringLiteral("GPS-anchor watch"));
        QCOMPARE(Text("measure"), QStringLiteral("Km"));
        // 0.5 nautical miles * 1.852 = 0.926 km.
        QCOMPARE(Text("range"), QStringLiteral("0.926"));
        QCOMPARE(Text("position"), QStringLiteral("52\u00B0 0.00' N / 4\u00B0 15.00' W"));
        QVERIFY(!Control<QTimer>(window, "Timer1")->isActive());
    }

    void RangeInKilometresIsKeptInNauticalMiles() {
        SetUnit("Km");
        Open();
        Start(QStringLiteral("0.1"));
        QCOMPARE(Text("range"), QStringLiteral("0.100"));
        // 0.1 km / 1.852 = 0.054 nautical miles. The next opening multiplies by the factor again
        // and shows 0.100.
        QCOMPARE(QString::number(settings.AnchorWatch, 'f', 3), QStringLiteral("0.054"));
        QVERIFY(!Control<QLineEdit>(window, "range")->isEnabled());
        QVERIFY(!Control<QPushButton>(window, "ok")->isEnabled());
        auto* timer1 = Control<QTimer>(window, "Timer1");
        QVERIFY(timer1->isActive());
        QCOMPARE(timer1->interval(), 10000);
        QCOMPARE(Text("distance"), QString());  // the first measurement comes in ten seconds
        window->CloseWindow();
        delete window;

        Open();  // the next opening offers it again, with a new anchor position
        QCOMPARE(Text("range"), QStringLiteral("0.100"));
    }

    void NoRange_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << ""
                               << "0.000";
        QTest::newRow("letters") << "abc"
                                 << "0.000";
        QTest::newRow("zero") << "0"
                              << "0.000";
        QTest::newRow("negative") << "-0.2"
                                  << "-0.200";
    }

    // A range must be above zero. A refused start rewrites the entry as the number it was read as,
    // with three decimals, but leaves the stored range alone and "ok" enabled for another try.
    void NoRange() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        settings.AnchorWatch = 0.3f;
        Open();
        Start(typed);
        QCOMPARE(dialogs->MessageTexts(), QStringList{QStringLiteral("No range")});
        QVERIFY(dialogs->Messages().front().beep);
        QCOMPARE(Text("range"), shown);
        QVERIFY(!Control<QTimer>(window, "Timer1")->isActive());
        QVERIFY(Control<QPushButton>(window, "ok")->isEnabled());
        QCOMPARE(settings.AnchorWatch, 0.3f);
    }

    void EqualDistanceIsInsideLargerIsOutside() {
        Open();
        // 0.0625 degrees is 1/16 and exact in binary, so 0.0625 * 60 meets the range of 3.75
        // without a rounding error that could tip the comparison.
        Start(QStringLiteral("3.75"));
        MeasureAfter(52.0625f);  // exactly 3.75 nautical miles north
        QCOMPARE(Text("distance"), QStringLiteral("3.75 Nm"));
        QCOMPARE(Text("bearing_t"), QStringLiteral("0.0\u00B0 T"));
        QCOMPARE(Text("bearing_m"), QStringLiteral("0.0\u00B0 M"));
        QVERIFY(!Alarm());

        // 0.0626 * 60 = 3.756, just over the range.
        MeasureAfter(52.0626f);
        QVERIFY(Alarm());
        QCOMPARE(Control<QTimer>(window, "Timer2")->interval(), 200);
        window->AlarmTick();

        MeasureAfter(52.01f);  // back inside: the alarm stops by itself
        QVERIFY(!Alarm());
    }

    void NoFixWhenNoInputRuns() {
        Open();
        Start(QStringLiteral("1"));
        labels.inputlab.clear();
        // The position is renewed and lies on the anchor, so the alarm can only come from the
        // empty input name.
        MeasureAfter(52.0f);
        QCOMPARE(Text("distance"), QStringLiteral("No fix"));
        QCOMPARE(Text("bearing_t"), QString());
        QVERIFY(Alarm());

        labels.inputlab = "Simul";
        MeasureAfter(52.0f);
        QCOMPARE(Text("distance"), QStringLiteral("0.00 Nm"));
        QVERIFY(!Alarm());
    }

    // The watch starts at 1000 s and sees a new count at 1010 s. That fix may have arrived at any
    // time after 1000 s, so its age is reckoned from there: 20 seconds at the second look, which
    // still passes, and 30 at the third, which does not.
    void NoFixWhenThePositionIsNotRenewed() {
        Open();
        Start(QStringLiteral("1"));
        MeasureAfter(52.0f);         // the last fix came some time in these ten seconds
        MeasureAfter(std::nullopt);  // the receiver has gone quiet
        QCOMPARE(Text("distance"), QStringLiteral("0.00 Nm"));
        QVERIFY(!Alarm());
        MeasureAfter(std::nullopt);  // 30 seconds since the look before that fix
        QCOMPARE(Text("distance"), QStringLiteral("No fix"));
        QVERIFY(Alarm());

        MeasureAfter(52.001f);
        QCOMPARE(Text("distance"), QStringLiteral("0.06 Nm"));
        QVERIFY(!Alarm());
    }

    void AlarmShowsAndRestoresTheWindowWithoutTakingTheFocus() {
        QMdiArea area;
        area.resize(800, 600);
        auto* other = area.addSubWindow(new QLineEdit);
        other->show();
        area.show();
        Open();
        QMdiSubWindow* frame = area.addSubWindow(window);
        frame->show();
        Start(QStringLiteral("0.5"));
        frame->showMinimized();
        // Activated after the other frame is minimised, so that this one holds the focus when the
        // alarm goes off.
        area.setActiveSubWindow(other);
        QVERIFY(frame->isMinimized());

        MeasureAfter(52.01f);  // 0.6 nautical miles: outside
        QVERIFY(Alarm());
        QVERIFY(!frame->isMinimized());
        QVERIFY(frame->isVisible());
        QCOMPARE(area.activeSubWindow(), other);
        window->AlarmTick();
        QCOMPARE(area.activeSubWindow(), other);

        frame->hide();  // hidden, too, it comes back
        // The alarm is already running here, so the window has to be brought back by every
        // measurement that finds the vessel outside, not only by the one that starts the alarm.
        MeasureAfter(52.02f);
        QVERIFY(frame->isVisible());
        QCOMPARE(area.activeSubWindow(), other);
        frame->close();
    }

    void UnitChangedWhileWatchingComparesInTheNewUnit() {
        SetUnit("Km");
        Open();
        Start(QStringLiteral("0.1"));  // 0.054 nautical miles
        SetUnit("Nm");
        // The comparison uses the number in the box with the unit now in force: 0.0015 * 60 = 0.09
        // is less than 0.1. Comparing with the stored 0.054 would have raised the alarm.
        MeasureAfter(52.0015f);  // 0.09 nautical miles: outside 0.1 km, inside 0.1 Nm
        QCOMPARE(Text("measure"), QStringLiteral("Nm"));
        QCOMPARE(Text("distance"), QStringLiteral("0.09 Nm"));
        QVERIFY(!Alarm());
    }
};

// Supplies main with the application object that widgets need. The moc file has to be included
// here because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(AnchorWatchWindowTest)
#include "anchor_watch_window_test.moc"
