#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "nav/calc.h"
#include "nav/coordinates.h"
#include "nav/message_sink.h"
#include "nav/position.h"
#include "nav/vessel_fix.h"

// Steering to a destination: what the go-to window shows once a second, its approach alarm and
// its walk along the active route. Everything here works on values handed in; the window owns
// the controls and the timers.
namespace nav {

// The go-to leg that the map windows draw as the course line: from where it began to where it
// leads. Process-wide: the go-to window writes it, the chart and the tracksheet read it.
struct GotoLeg {
    float DestLat = 0.0f;  // the destination in use, read from the window's boxes
    float DestLon = 0.0f;
    float LegStartLat = 0.0f;  // the position at the first update of the leg; (0, 0) until then
    float LegStartLon = 0.0f;

    Position Destination() const { return {DestLat, DestLon}; }
    Position LegStart() const { return {LegStartLat, LegStartLon}; }
};

// One band of the approach alarm: at or within `limit` nautical miles the window's caption
// becomes `caption` and the alarm beeps and flashes every `intervalMs`.
struct ApproachBand {
    float limit;
    std::string_view caption;
    int intervalMs;
};

// Nearest first: the first band that holds a distance applies.
inline constexpr std::array<ApproachBand, 5> kApproachBands{{
    {0.1f, "Approaching < 0.1M", 200},
    {0.2f, "Approaching < 0.2M", 400},
    {0.3f, "Approaching < 0.3M", 600},
    {0.4f, "Approaching < 0.4M", 800},
    {0.5f, "Approaching < 0.5M", 1000},
}};

// The band a distance in nautical miles falls in, whatever unit is shown; nullptr beyond 0.5.
const ApproachBand* FindApproachBand(float distanceNm);

// The approach alarm's rate, the window's Timer2: 0 while silent.
class ApproachAlarm {
  public:
    int IntervalMs() const { return intervalMs_; }
    bool Running() const { return intervalMs_ != 0; }

    // The band to switch to when this distance lies in a band of another rate than the one
    // running; the caller then shows the window (without taking the focus) with the band's
    // caption. nullptr when nothing changes: inside the same band, and beyond 0.5 nautical
    // miles, where a started alarm keeps its last rate.
    const ApproachBand* Update(float distanceNm);

    // "&Start"/"&Next": silent again.
    void Stop() { intervalMs_ = 0; }

  private:
    int intervalMs_ = 0;
};

// The steering pictures: keep course, turn to starboard, turn to port, turn either way.
enum class SteerPicture { None, Starboard, Port, Both };

// Which picture the course to the destination and the course over ground call for: their
// difference rounded to a tenth of a degree (half-way to the even tenth), brought into 0 to
// below 360: 0 keeps course, below 180 turns to starboard, above 180 to port, 180 either way.
SteerPicture Steering(float course, float courseOverGround);

// Velocity made good towards the destination, knots: speed x cos(course over ground - course).
float VelocityMadeGood(float speedKnots, float courseOverGround, float course);

// The read-out texts.
// "3.4 Nm": the distance in the shown unit with "#0.0 " and the unit.
std::string GotoDistanceText(float distanceNm, float distanceFactor, std::string_view unit);
// "5.2 Kts", "9.6 Km/h", "6.0 M/h": the VMG in the shown unit per hour.
std::string VmgText(float vmgKnots, float distanceFactor, std::string_view unit);
// "2:05": hours and minutes to go at `vmgKnots`; "--:--" when it is below 0.1 knots. The
// minutes are rounded before they are split off, so 59.7 minutes make the next hour.
std::string TimeToGoText(float distanceNm, float vmgKnots);
// "0.3Nm": the size of the cross-track error, already in the shown unit, and the unit.
std::string XteText(float xteShown, std::string_view unit);

// The remark the position log gets when a leg starts, from the boxes as typed:
// "Goto : 52°12.5'N/ 4°56.78'E".
std::string GotoRemark(const PositionBoxes& boxes);

// What one update reads besides the leg.
struct GotoFix : VesselFix {
    float speedKnots = 0.0f;  // SpeedKnots
    float courseTrue = 0.0f;  // CourseTrue, the course over ground
};

// The course from the leg start to the destination; -1 until the first update takes the leg
// start.
inline constexpr float kNoLegStart = -1.0f;

struct GotoReadout {
    float course = 0.0f;      // true bearing to the destination
    float distance = 0.0f;    // nautical miles
    float vmg = 0.0f;         // knots
    bool legStarted = false;  // this update took the leg start: the course line is to be drawn
    // The figures an autopilot steers by, besides the ones above.
    float xte = 0.0f;        // nautical miles off the leg: above 0 right of it (steer left)
    float legCourse = 0.0f;  // true course from the leg start to the destination
    float variation = 0.0f;  // the effective variation the magnetic bearing was taken with
    bool arrived = false;    // within the approach alarm's half nautical mile
    bool passed = false;     // past the line through the destination square to the leg
    std::string bearingT;    // "123.4° T"
    std::string bearingM;    // "125.4° M"
    std::string distanceText;
    std::string vmgText;
    std::string eteText;
    std::string xteText;
    SteerPicture steer = SteerPicture::None;
};

// One update of the go-to window: course and distance from the vessel to the leg's destination
// (through `calc`, which afterwards holds the course and distance from the vessel back to the
// leg start), the leg start taken when `legStartCourse` is still kNoLegStart, and every
// read-out. The approach alarm is the caller's, on `distance`.
GotoReadout GotoUpdate(const GotoFix& fix, GotoLeg& leg, float& legStartCourse, CalcRecord& calc,
                       const MessageSink& sink = {});

// Whether a vessel whose bearing to the destination is `course` has passed the line through the
// destination square to a leg of `legCourse`: the two differ by more than 90 degrees.
bool PerpendicularPassed(float course, float legCourse);

// What the go-to window steers by after an update, for the NMEA output's autopilot sentences.
struct GotoSteering {
    GotoReadout readout;
    Position destination;
    std::string destinationName;  // the waypoint chosen, or the receiver's RMB destination id
    std::string originName;       // the route entry the leg comes from; empty for a single leg
};

// Forgets the leg start so that the next update takes a new one.
void ResetLegStart(GotoLeg& leg, float& legStartCourse);

// Route mode, one press of "&Next" (and the start at opening, with routeIndex 0): which entry of
// the active route becomes the destination. The index always grows by one.
struct RouteStep {
    bool takeEntry = false;  // entry `entry` is the new destination and the leg starts again
    std::size_t entry = 0;
    bool lastEntry = false;  // that entry is the route's last: "&Next" is disabled
};
RouteStep NextRouteStep(std::int32_t& routeIndex, std::size_t activeRouteCount);

}  // namespace nav
