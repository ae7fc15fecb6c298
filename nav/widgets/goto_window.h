#pragma once

#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <string>

#include "nav/calc.h"
#include "nav/goto.h"
#include "nav/goto_request.h"
#include "ui/child_window.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace nmea {
class FixWatch;
struct NavState;
}  // namespace nmea
namespace settings {
struct AppSettings;
}
namespace ui {
class DialogService;
}
namespace waypoints {
class RouteStore;
class WaypointStore;
}  // namespace waypoints

namespace nav {

class AlarmFlash;
class PositionGroup;

// What the go-to window reads and writes; everything must outlive the window.
struct GotoWindowState {
    const settings::AppSettings& settings;  // CurLat, CurLon, the unit, UserVariation
    const nmea::NavState& nav;              // SpeedKnots, CourseTrue, GpsVariation
    GotoRequest& request;                   // consumed when the window opens
    GotoLeg& leg;                           // the destination and leg start the maps draw
    CalcRecord& calc;
    GotoLinePending& gotoLinePending;  // raised at the first update of each leg
    const waypoints::WaypointStore& waypoints;
    const waypoints::RouteStore& routes;  // the active route
    const nmea::FixWatch& fix;            // whether the fix is stale
};

// gpsgoto, "GPS-Go to ": steers to one destination, or along the active route ("&Next"), with
// bearing, distance, VMG, time to go, cross-track error and a steering picture updated once a
// second, and an approach alarm within half a nautical mile that beeps and flashes without
// taking the focus. Opening takes the pending go-to request, or else starts on the active
// route; with neither it waits for a destination to be typed or chosen.
class GotoWindow : public ui::ChildWindow {
    Q_OBJECT

  public:
    GotoWindow(const GotoWindowState& state, ui::DialogService& dialogs, QWidget* parent = nullptr);
    ~GotoWindow() override;

    // The once-a-second update (Timer1) and one alarm tick (Timer2); the timers call them.
    void Update();
    void AlarmTick();

    std::int32_t RouteIndex() const { return routeIndex_; }
    float LegStartCourse() const { return legStartCourse_; }
    const ApproachAlarm& Alarm() const { return alarm_; }

  signals:
    // A leg has started ("&Start"/"&Next"): the remark the position log writes with its next
    // entry, if it is running ("Goto : 52°12.5'N/ 4°56.78'E").
    void legRemark(const QString& remark);
    // Each update while steering: the figures, for the NMEA output's autopilot sentences.
    void steered(const nav::GotoSteering& steering);
    // The go-to has ended (the window closes after it steered).
    void steeringEnded();

  protected:
    // Loading: the request or the active route is taken when the window is first shown, so that
    // whoever opens it has connected legRemark by then.
    void OnOpened() override;
    void OnClosing() override;

  private:
    void BuildControls();
    void FillWaypointList();
    void ShowDestination(Position position);
    void SelectRouteEntry(std::size_t entry);
    void OnChoose(int index);
    void Start();
    void ShowSteering(SteerPicture picture);
    void ShowFixLook();

    GotoWindowState state_;
    ui::DialogService& dialogs_;

    std::unique_ptr<PositionGroup> destination_;
    QComboBox* wplist_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* bearingT_ = nullptr;
    QLabel* bearingM_ = nullptr;
    QLabel* distance_ = nullptr;
    QLabel* vmg_ = nullptr;
    QLabel* ete_ = nullptr;
    QLabel* xte_ = nullptr;
    QLabel* steer_ = nullptr;
    QLabel* pictures_[4] = {};  // none, sb, pt, both: hidden
    QTimer timer1_;
    QTimer timer2_;
    AlarmFlash* flash_ = nullptr;

    bool routeMode_ = false;  // ok shows "&Next"
    std::int32_t routeIndex_ = 0;
    float legStartCourse_ = kNoLegStart;
    ApproachAlarm alarm_;
    bool updating_ = false;  // an update waits on a message box
    bool steering_ = false;  // an update has run since the window opened
    // The names the autopilot is given: the waypoint chosen or the receiver's RMB destination,
    // and the route entry the leg comes from.
    std::string destinationName_;
    std::string rmbName_;
    std::string originName_;
};

}  // namespace nav

// The steered signal's figures in a QVariant (signal spies, queued connections).
Q_DECLARE_METATYPE(nav::GotoSteering)
