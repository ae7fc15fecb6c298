/*
 * Tests the go-to window through the state it shares with the rest of the program. A test sets a
 * request or a route, opens the window, moves the vessel and calls Update, then reads labels,
 * title, timers, pending flags and signals. Requests and routes have to be in place before Open,
 * which picks them up, while vessel data is read at each Update. The tests call Update and
 * AlarmTick themselves instead of waiting for Timer1 and Timer2. The alarm tests need distances
 * that fall exactly on a band's edge, so a search over single-precision latitudes supplies the
 * vessel's position.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

#include "nav/calc.h"
#include "nav/goto.h"
#include "nav/goto_request.h"
#include "nav/units.h"
#include "nav/widgets/alarm_flash.h"
#include "nav/widgets/goto_window.h"
#include "nmea/fix_watch.h"
#include "nmea/nav_state.h"
#include "nmea/widgets/fix_look.h"
#include "settings/app_settings.h"
#include "tests/nav/widgets/window_controls.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/painted_colour.h"
#include "ui/scripted_dialogs.h"
#include "waypoints/route_store.h"
#include "waypoints/waypoint_store.h"

using nav::GotoWindow;

namespace {

// Looks for an edit box of that object name first and falls back to a label, so one helper reads
// both the position boxes and the figures.
QString Text(QWidget* window, const char* name) {
    if (auto* box = window->findChild<QLineEdit*>(QLatin1String(name))) {
        return box->text();
    }
    return Control<QLabel>(window, name)->text();
}

// Both longitudes are 0, so the course runs along a meridian and the result depends on the
// latitudes alone.
double DistanceNorth(float lat, float destLat) {
    nav::CalcRecord calc{lat, 0.0f, destLat, 0.0f};
    nav::CourseDistance(calc);
    return calc.Distance;
}

// The latitude from which the rhumb line due north to `destLat` is `nm` nautical miles as
// CourseDistance computes it, exactly where singles allow: typed positions never lie exactly
// 0.1 miles apart, but a vessel's latitude near 0, where singles are fine-grained, can.
float LatitudeAt(float destLat, float nm) {
    // A minute of latitude is about one nautical mile: for a destination of 1/60 degree and 0.25
    // miles the guess is 0.0167 - 0.0042 = 0.0125 degrees. The margin of 1e-5 degrees on either
    // side, some 0.0006 miles, takes up the difference from CourseDistance.
    const double guess = destLat - nm / 60.0;
    float lo = static_cast<float>(guess - 1e-5);  // farther away
    float hi = static_cast<float>(guess + 1e-5);
    for (;;) {
        // The middle is taken in double and rounded to a single. Once it rounds onto an end, no
        // single is left between the two, and the closest one found is returned although its
        // distance is not exact. This also ends the loop.
        const float mid = static_cast<float>((static_cast<double>(lo) + hi) / 2.0);
        if (mid == lo || mid == hi) {
            return mid;
        }
        // The distance shrinks as the latitude rises towards destLat, so too long a distance moves
        // lo north and too short a one moves hi south.
        const double distance = DistanceNorth(mid, destLat);
        if (distance == nm) {
            return mid;
        }
        (distance > nm ? lo : hi) = mid;
    }
}

}  // namespace

// The window works on these members themselves, so a change made after Open shows at its next
// Update, and what the window writes to leg, request or linePending can be checked here.
class GotoWindowTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<ui::ScriptedDialogs> dialogs;
    settings::AppSettings settings;
    nmea::NavState navState;
    nav::GotoRequest request;
    nav::GotoLeg leg;
    nav::CalcRecord calc;
    nav::GotoLinePending linePending;
    waypoints::WaypointStore store;
    waypoints::RouteStore routes;
    nmea::FixWatch fix;
    // Becomes null when the window is destroyed elsewhere, by closing or by a parent that owns it,
    // so the delete in cleanup then does nothing.
    QPointer<GotoWindow> window;

    // Pass false when the window is to be placed in an MDI area first and shown there.
    GotoWindow* Open(bool show = true) {
        window = new GotoWindow(
            {settings, navState, request, leg, calc, linePending, store, routes, fix}, *dialogs);
        if (show) {
            window->show();
        }
        return window;
    }

    // Replaces the whole route, and must run before Open. A failed QVERIFY here records the
    // failure but returns only from this helper, not from the test that called it.
    void Activate(std::initializer_list<nav::Position> entries) {
        routes.Clear();
        for (nav::Position p : entries) {
            routes.AddEntry(waypoints::MakeWaypoint("leg", p));
        }
        QVERIFY(routes.Activate({}));
    }

    // The position travels through the settings, speed and course through the navigation state.
    // Nothing in the window is expected to change until Update is called.
    void SetVessel(nav::Position p, float speed = 0.0f, float cog = 0.0f) {
        settings.CurLat = p.lat;
        settings.CurLon = p.lon;
        navState.SpeedKnots = speed;
        navState.CourseTrue = cog;
    }

    // Timers are found by object name, like the widgets. Timer1 runs while the window steers to a
    // destination; Timer2 runs the approach alarm, and its interval tells which band is in force.
    QTimer* Timer(const char* name) { return Control<QTimer>(window, name); }

  private slots:
    // Qt Test calls this before each test function and again for each data row, so no request, leg
    // or route carries over from one to the next.
    void init() {
        dialogs = std::make_unique<ui::ScriptedDialogs>();
        settings = settings::AppSettings{};
        navState = nmea::NavState{};
        request = nav::GotoRequest{};
        leg = nav::GotoLeg{};
        calc = nav::CalcRecord{};
        linePending = {};
        store = waypoints::WaypointStore{};
        routes = waypoints::RouteStore{};
        fix = nmea::FixWatch{};
    }

    // The window goes first because it was built on *dialogs, which the next init replaces.
    // Checking afterwards also catches a dialog raised while the window is being destroyed.
    void cleanup() {
        delete window;
        QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs);
    }

    void WithoutRequestOrRouteItWaits() {
        store.Append(waypoints::MakeWaypoint("Harbour", {52.5f, 4.25f}));
        Open();
        QCOMPARE(window->windowTitle(), QStringLiteral("GPS-Go to "));
        for (const char* box : {"latd", "latm", "latns", "lond", "lonm", "lonwe"}) {
            QCOMPARE(Text(window, box), QString());
            QVERIFY(Control<QLineEdit>(window, box)->isEnabled());
        }
        QCOMPARE(Control<QComboBox>(window, "wplist")->count(), 1);
        QVERIFY(!Timer("Timer1")->isActive());
        QCOMPARE(Control<QPushButton>(window, "ok")->text(), QStringLiteral("&Start"));

        // Choosing the waypoint fills the boxes; "&Start" then steers to it.
        auto* list = Control<QComboBox>(window, "wplist");
        list->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the test emits it.
        emit list->activated(0);
        QCOMPARE(Text(window, "latm"), QStringLiteral("30.00"));
        // Connected just before the click, so the count of 1 belongs to the start alone.
        QSignalSpy remarks(window, &GotoWindow::legRemark);
        Control<QPushButton>(window, "ok")->click();
        QVERIFY(Timer("Timer1")->isActive());
        QCOMPARE(remarks.count(), 1);
        QCOMPARE(remarks.at(0).at(0).toString(),
                 QStringLiteral("Goto : 52\u00B030.00'N/ 4\u00B015.00'E"));
    }

    void StaleFixColoursTheFigures() {
        request.GotoLat = 52.5f;
        request.GotoLon = 4.25f;
        Open();
        auto* distance = Control<QLabel>(window, "distance");
        // The normal colours are noted before the fix goes stale, both from the palette and as
        // painted. A palette entry can change without the label drawing it, so each is checked in
        // its own right.
        const QColor normal = distance->palette().color(QPalette::Window);
        const QColor normalPainted = PaintedBackground(*distance);
        QVERIFY(normalPainted != nmea::kStaleFixColour);
        // The watch began ten seconds ago and the counters are still empty, which is enough to
        // count as stale.
        fix.Started(nmea::WallClock::now() - std::chrono::seconds(10));
        fix.Observe({}, nmea::WallClock::now());
        window->Update();
        QCOMPARE(distance->palette().color(QPalette::Window), nmea::kStaleFixColour);
        for (const char* name : {"bearing_t", "bearing_m", "distance", "vmg", "ete", "xte"}) {
            QCOMPARE(PaintedBackground(*Control<QLabel>(window, name)), nmea::kStaleFixColour);
        }
        QVERIFY2(distance->toolTip().startsWith(QStringLiteral("No fix: no sentence decoded")),
                 qPrintable(distance->toolTip()));
        // One more RMC sentence than at the last look is what makes the fix fresh again; the
        // colour and the tool tip must both go back.
        nmea::SentenceCounters counters;
        counters.RMC.Received = 1;
        fix.Observe(counters, nmea::WallClock::now());
        window->Update();
        QCOMPARE(distance->palette().color(QPalette::Window), normal);
        QCOMPARE(PaintedBackground(*distance), normalPainted);
        QVERIFY(distance->toolTip().isEmpty());
    }

    void RequestIsTakenAndStarted() {
        // The first and third waypoints share the requested position, which shows which of two
        // equal matches the list selects.
        store.Append(waypoints::MakeWaypoint("First", {52.5f, -4.25f}));
        store.Append(waypoints::MakeWaypoint("Other", {50.0f, 1.0f}));
        store.Append(waypoints::MakeWaypoint("Same place", {52.5f, -4.25f}));
        request.GotoLat = 52.5f;
        request.GotoLon = -4.25f;
        Open();
        // Opening takes the request over and clears it, so it cannot start a second leg later.
        QVERIFY(!request.IsSet());
        QCOMPARE(Control<QComboBox>(window, "wplist")->currentIndex(), 2);  // the last match
        QCOMPARE(Text(window, "latd"), QStringLiteral("52"));
        QCOMPARE(Text(window, "latm"), QStringLiteral("30.00"));
        QCOMPARE(Text(window, "latns"), QStringLiteral("N"));
        QCOMPARE(Text(window, "lond"), QStringLiteral("4"));
        QCOMPARE(Text(window, "lonm"), QStringLiteral("15.00"));
        // The sign of -4.25 ends up in this box alone; degrees and minutes are shown without it,
        // as 4 and 15.00.
        QCOMPARE(Text(window, "lonwe"), QStringLiteral("W"));
        QCOMPARE(window->windowTitle(), QStringLiteral("GPS-Go to waypoint"));
        QVERIFY(Timer("Timer1")->isActive());
        QCOMPARE(Timer("Timer1")->interval(), 1000);
        QVERIFY(!Control<QPushButton>(window, "ok")->isEnabled());
        QVERIFY(!Control<QLineEdit>(window, "latd")->isEnabled());
        QVERIFY(!Control<QComboBox>(window, "wplist")->isEnabled());
        QCOMPARE(leg.Destination(), (nav::Position{52.5f, -4.25f}));

        // The first update takes the leg start and asks the maps for the course line.
        SetVessel({52.0f, -4.25f}, 6.0f, 0.0f);
        window->Update();
        QVERIFY(linePending.Chart && linePending.Sheet);
        QCOMPARE(leg.LegStart(), (nav::Position{52.0f, -4.25f}));
        QCOMPARE(Text(window, "bearing_t"), QStringLiteral("0.0\u00B0 T"));
        // Half a degree due north is 30 minutes of latitude, so 30 miles. At 6 knots straight
        // along the course that takes 5:00 hours.
        QCOMPARE(Text(window, "distance"), QStringLiteral("30.0 Nm"));
        QCOMPARE(Text(window, "vmg"), QStringLiteral("6.0 Kts"));
        QCOMPARE(Text(window, "ete"), QStringLiteral("5:00"));
        QCOMPARE(Text(window, "xte"), QStringLiteral("0.0Nm"));
        // Clears the flags as if the maps had drawn the line, so a second request for the same leg
        // would show.
        linePending = {};
        window->Update();
        QVERIFY(!linePending.Any());  // only once per leg
    }

    void InvalidDestinationDoesNotStart() {
        Open();
        // A small "n" is refused. The longitude letter is valid, so the single message is about
        // the latitude, and the boxes stay open for correction.
        Control<QLineEdit>(window, "latns")->setText(QStringLiteral("n"));
        Control<QLineEdit>(window, "lonwe")->setText(QStringLiteral("E"));
        Control<QPushButton>(window, "ok")->click();
        QCOMPARE(dialogs->MessageTexts(), QStringList{QStringLiteral("Latitude must be N or S")});
        QVERIFY(dialogs->Messages().front().beep);
        QVERIFY(!Timer("Timer1")->isActive());
        QVERIFY(Control<QLineEdit>(window, "latd")->isEnabled());
        QVERIFY(Control<QPushButton>(window, "ok")->isEnabled());
    }

    void AlarmBands_data() {
        QTest::addColumn<float>("distance");
        QTest::addColumn<QString>("unit");
        // An interval of 0 stands for no alarm: Timer2 must then be idle.
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        const QString none = QStringLiteral("GPS-Go to waypoint");
        // A band includes its upper edge. The band is chosen from the unrounded distance, so
        // 0.5001 raises no alarm although it is displayed as 0.5 like the row before it.
        QTest::newRow("0.1 exactly") << 0.1f << "Nm" << 200 << "Approaching < 0.1M"
                                     << "0.1 Nm";
        QTest::newRow("0.5 exactly") << 0.5f << "Nm" << 1000 << "Approaching < 0.5M"
                                     << "0.5 Nm";
        QTest::newRow("0.5001") << 0.5001f << "Nm" << 0 << none << "0.5 Nm";
        // Bands are measured in nautical miles whatever unit is displayed: 0.5 miles is 0.926 km
        // and 0.51 miles is 0.945 km. Both show as 0.9 Km, but only the first raises the alarm.
        QTest::newRow("0.5 in kilometres") << 0.5f << "Km" << 1000 << "Approaching < 0.5M"
                                           << "0.9 Km";
        QTest::newRow("0.51 in kilometres") << 0.51f << "Km" << 0 << none << "0.9 Km";
    }

    void AlarmBands() {
        QFETCH(float, distance);
        QFETCH(QString, unit);
        QFETCH(int, interval);
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        settings.DistanceUnit = unit.toStdString();
        settings.DistanceFactor = nav::UnitFactor(settings.DistanceUnit);
        // The destination that many minutes north of the equator, the vessel near the equator.
        request.GotoLat = static_cast<float>(std::round(distance * 100.0f) / 100.0 / 60.0);
        Open();
        // Measured to the leg's own destination, not the request's, because that is the point the
        // window steers to.
        const float lat = LatitudeAt(leg.DestLat, distance);
        // Makes sure the search hit the distance exactly. A result one single off could fall on
        // the other side of the band's edge and test something else.
        QCOMPARE(DistanceNorth(lat, leg.DestLat), static_cast<double>(distance));
        SetVessel({lat, 0.0f});
        window->Update();
        QCOMPARE(Text(window, "distance"), shown);
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(Timer("Timer2")->isActive(), interval != 0);
        if (interval != 0) {
            QCOMPARE(Timer("Timer2")->interval(), interval);
        }
    }

    void BandChangesOnceAndAStartedAlarmKeepsRunning() {
        // One minute north of the equator, about a mile, which leaves room for the vessel at each
        // distance used below.
        request.GotoLat = 1.0f / 60.0f;
        Open();
        SetVessel({LatitudeAt(leg.DestLat, 0.25f), 0.0f});
        window->Update();
        // 0.25 miles falls in the band up to 0.3, and 0.15 below in the band up to 0.2. The closer
        // band has the shorter interval, so the flashing speeds up.
        QCOMPARE(Timer("Timer2")->interval(), 600);
        SetVessel({LatitudeAt(leg.DestLat, 0.15f), 0.0f});
        window->Update();
        QCOMPARE(Timer("Timer2")->interval(), 400);
        QCOMPARE(window->windowTitle(), QStringLiteral("Approaching < 0.2M"));

        // Within the band nothing is set again.
        window->setWindowTitle(QStringLiteral("marker"));
        // From 0.15 to 0.12 miles the band stays the same; setting the caption again would wipe
        // out the marker.
        SetVessel({LatitudeAt(leg.DestLat, 0.12f), 0.0f});
        window->Update();
        QCOMPARE(window->windowTitle(), QStringLiteral("marker"));

        // Out of every band: the alarm goes on at its last rate.
        SetVessel({LatitudeAt(leg.DestLat, 0.8f), 0.0f});
        window->Update();
        QVERIFY(Timer("Timer2")->isActive());
        QCOMPARE(Timer("Timer2")->interval(), 400);

        auto* flash = window->findChild<nav::AlarmFlash*>();
        QVERIFY(flash != nullptr);
        // Each tick turns the inversion over, so the second one brings the normal look back.
        window->AlarmTick();
        QVERIFY(flash->Inverted());
        window->AlarmTick();
        QVERIFY(!flash->Inverted());
        QCOMPARE(flash->Ticks(), 2);
    }

    void Steering_data() {
        QTest::addColumn<float>("course");  // to the destination
        QTest::addColumn<float>("overGround");
        QTest::addColumn<QString>("picture");
        // The picture follows the shorter turn from the course over ground to the course wanted.
        // From 350 to 10 is 20 degrees clockwise through north, giving sb; from 10 to 350 is 20
        // the other way, giving pt. A turn of exactly 180 has no shorter side and gives both.
        QTest::newRow("10/350") << 10.0f << 350.0f << "sb";
        QTest::newRow("350/10") << 350.0f << 10.0f << "pt";
        QTest::newRow("90/270") << 90.0f << 270.0f << "both";
        QTest::newRow("90/90") << 90.0f << 90.0f << "none";
        QTest::newRow("0/5") << 0.0f << 5.0f << "pt";
    }

    void Steering() {
        QFETCH(float, course);
        QFETCH(float, overGround);
        QFETCH(QString, picture);
        // EndPosition sails 60 miles from 10, 20 on the given course and fills in Lat2 and Lon2.
        // With the vessel placed at that same start, the bearing to the destination is the course
        // of the data row.
        nav::CalcRecord sail{10.0f, 20.0f, 0.0f, 0.0f, course, 60.0f};
        nav::EndPosition(sail);
        request.GotoLat = sail.Lat2;
        request.GotoLon = sail.Lon2;
        Open();
        SetVessel({10.0f, 20.0f}, 5.0f, overGround);
        window->Update();
        auto* steer = Control<QLabel>(window, "steer");
        QCOMPARE(steer->property("picture").toString(), picture);
        auto* shown = Control<QLabel>(window, picture.toLatin1().constData());
        // The four named labels stay hidden and only hold the images; steer shows the one chosen
        // and keeps its name in a property.
        QVERIFY(!shown->isVisible());
        QCOMPARE(steer->pixmap().toImage(), shown->pixmap().toImage());
    }

    // The image comparison in Steering means something only if no two pictures are alike. Starting
    // j at i + 1 compares each of the six pairs once.
    void TheFourPicturesDiffer() {
        Open();
        const char* names[] = {"none", "sb", "pt", "both"};
        for (int i = 0; i < 4; ++i) {
            for (int j = i + 1; j < 4; ++j) {
                QVERIFY(Control<QLabel>(window, names[i])->pixmap().toImage() !=
                        Control<QLabel>(window, names[j])->pixmap().toImage());
            }
        }
    }

    void SpeedZeroHasNoTimeToGo() {
        request.GotoLat = 1.0f;
        request.GotoLon = 1.0f;
        Open();
        // 30 miles remain, but at speed 0 the time would be a division by zero, so dashes are
        // expected in its place.
        SetVessel({0.5f, 1.0f}, 0.0f, 0.0f);
        window->Update();
        QCOMPARE(Text(window, "vmg"), QStringLiteral("0.0 Kts"));
        QCOMPARE(Text(window, "ete"), QStringLiteral("--:--"));
    }

    void OneEntryRouteRestartsTheSameLeg() {
        Activate({{53.0f, 5.0f}});
        Open();
        auto* ok = Control<QPushButton>(window, "ok");
        QCOMPARE(ok->text(), QStringLiteral("&Next"));
        QVERIFY(ok->isEnabled());
        QVERIFY(Timer("Timer1")->isActive());
        QCOMPARE(leg.Destination(), (nav::Position{53.0f, 5.0f}));
        QCOMPARE(Control<QComboBox>(window, "wplist")->currentText().trimmed(),
                 QStringLiteral("leg"));
        // Near latitude 53 neighbouring singles lie roughly 0.0002 miles apart, so the distance
        // may not be exact. 0.05 is far enough inside the band for that not to matter.
        SetVessel({LatitudeAt(53.0f, 0.05f), 5.0f});
        window->Update();
        QCOMPARE(Timer("Timer2")->interval(), 200);

        ok->click();
        QVERIFY(ok->isEnabled());
        QCOMPARE(ok->text(), QStringLiteral("&Next"));
        // The index moves on past the only entry while the destination stays the same, so "&Next"
        // remains available and starts the leg afresh.
        QCOMPARE(window->RouteIndex(), 2);
        QCOMPARE(leg.Destination(), (nav::Position{53.0f, 5.0f}));
        QCOMPARE(window->windowTitle(), QStringLiteral("GPS-Go to waypoint"));
        QVERIFY(!Timer("Timer2")->isActive());  // "&Next" stops the alarm
        QVERIFY(Timer("Timer1")->isActive());
    }

    void RouteWalksEveryEntryThenStops() {
        Activate({{53.0f, 5.0f}, {54.0f, 6.0f}, {55.0f, 7.0f}});
        // Set here only so that the end of the test can show that closing the window clears it.
        request.RmbGotoTaken = true;
        Open();
        auto* ok = Control<QPushButton>(window, "ok");
        SetVessel({52.0f, 4.0f});
        window->Update();
        QVERIFY(linePending.Chart && linePending.Sheet);
        linePending = {};

        // A waypoint's "&GoTo" while the window is open waits for it to close.
        request.GotoLat = 1.0f;
        request.GotoLon = 2.0f;
        ok->click();
        QCOMPARE(leg.Destination(), (nav::Position{54.0f, 6.0f}));
        QVERIFY(ok->isEnabled());
        // "&Next" forgets the old start; the next Update takes a new one from the vessel's
        // position, here 52, 4, and not from the waypoint just left.
        QCOMPARE(window->LegStartCourse(), nav::kNoLegStart);
        window->Update();
        QVERIFY(linePending.Chart && linePending.Sheet);  // a new leg: a new course line
        QCOMPARE(leg.LegStart(), (nav::Position{52.0f, 4.0f}));

        ok->click();
        QCOMPARE(leg.Destination(), (nav::Position{55.0f, 7.0f}));
        // The last of several entries leaves nothing to go on to, unlike the route of one entry,
        // whose button stays enabled.
        QVERIFY(!ok->isEnabled());
        QCOMPARE(Control<QComboBox>(window, "wplist")->count(), 3);
        // The request made while the window was open must come through every "&Next" untouched.
        QCOMPARE(request.GotoLat, 1.0f);
        QCOMPARE(request.GotoLon, 2.0f);

        window->CloseWindow();
        QVERIFY(!request.RmbGotoTaken);
        // Closing may destroy the window or merely hide it; either will do.
        QVERIFY(window.isNull() || !window->isVisible());
    }

    // What the autopilot is given: each update's figures with the names of the leg, and one end.
    void SteeringNamesTheLegAndEndsOnce() {
        routes.Clear();
        routes.AddEntry(waypoints::MakeWaypoint("IJMDN", {53.0f, 5.0f}));
        routes.AddEntry(waypoints::MakeWaypoint("EGMOND", {54.0f, 6.0f}));
        QVERIFY(routes.Activate({}));
        SetVessel({52.0f, 4.0f}, 5.0f, 30.0f);
        Open();
        // The spies are connected after Open, so they count only what the calls below emit.
        QSignalSpy steered(window.data(), &GotoWindow::steered);
        QSignalSpy ended(window.data(), &GotoWindow::steeringEnded);
        window->Update();
        QCOMPARE(steered.count(), 1);
        auto steering = steered.takeFirst().at(0).value<nav::GotoSteering>();
        QCOMPARE(QString::fromStdString(steering.destinationName).trimmed(),
                 QString("IJMDN"));  // padded
        // The first leg starts at the vessel, not at a waypoint, so it has no origin name. After
        // "&Next" the waypoint just left becomes the origin.
        QCOMPARE(steering.originName, std::string());
        QCOMPARE(steering.destination, (nav::Position{53.0f, 5.0f}));
        QCOMPARE(Control<QLabel>(window, "distance")->text(),
                 QString::fromStdString(steering.readout.distanceText));

        Control<QPushButton>(window, "ok")->click();  // "&Next"
        window->Update();
        steering = steered.takeFirst().at(0).value<nav::GotoSteering>();
        QCOMPARE(QString::fromStdString(steering.destinationName).trimmed(), QString("EGMOND"));
        QCOMPARE(QString::fromStdString(steering.originName).trimmed(), QString("IJMDN"));
        // Changing legs is not an end: steeringEnded comes once, when the window closes.
        QCOMPARE(ended.count(), 0);
        window->CloseWindow();
        QCOMPARE(ended.count(), 1);
    }

    // A destination handed over by the receiver's RMB keeps the receiver's name for it.
    void RmbDestinationKeepsItsName() {
        navState.RmbDestId = "EGMOND";
        navState.RmbDestLat = 52.6166667f;
        navState.RmbDestLon = 4.55f;
        // The request holds the very numbers of the RMB destination. The store is empty, so no
        // waypoint can supply the name and it has to come from RmbDestId.
        request = {navState.RmbDestLat, navState.RmbDestLon, true};
        SetVessel({52.5f, 4.55f});
        Open();
        QSignalSpy steered(window.data(), &GotoWindow::steered);
        window->Update();
        QCOMPARE(steered.takeFirst().at(0).value<nav::GotoSteering>().destinationName,
                 std::string("EGMOND"));
    }

    // A window closed before it steered ends nothing.
    void NoEndWithoutSteering() {
        // Update is not called, so nothing has been steered when the window closes.
        Open();
        QSignalSpy ended(window.data(), &GotoWindow::steeringEnded);
        window->CloseWindow();
        QCOMPARE(ended.count(), 0);
    }

    void AlarmShowsTheWindowWithoutTakingTheFocus() {
        QMdiArea area;
        area.resize(800, 600);
        auto* other = area.addSubWindow(new QLineEdit);
        other->show();
        area.show();
        request.GotoLat = 1.0f / 60.0f;
        // Not shown on its own first, because the MDI area takes it over and shows it inside a
        // frame.
        Open(false);
        QMdiSubWindow* frame = area.addSubWindow(window);
        frame->show();
        frame->showMinimized();
        area.setActiveSubWindow(other);
        // Confirms the starting point: the window is minimised and another one is active.
        // Otherwise the checks after Update could pass without the alarm doing anything.
        QVERIFY(frame->isMinimized());
        QCOMPARE(area.activeSubWindow(), other);

        SetVessel({LatitudeAt(leg.DestLat, 0.29f), 0.0f});
        window->Update();
        // Entering the band up to 0.3 miles brings the frame back from minimised, while the other
        // window stays active, so typing there is not interrupted.
        QVERIFY(!frame->isMinimized());
        QCOMPARE(area.activeSubWindow(), other);
        QCOMPARE(window->windowTitle(), QStringLiteral("Approaching < 0.3M"));
        // A later flash must not take the focus either, not just the first alarm.
        window->AlarmTick();
        QCOMPARE(area.activeSubWindow(), other);
        frame->close();
    }
};

QTEST_MAIN(GotoWindowTest)
#include "goto_window_test.moc"
