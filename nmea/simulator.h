#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "nav/coordinates.h"
#include "nav/units.h"
#include "nmea/decoders.h"

// The NMEA simulator: a vessel moved once a second along a course at a speed, written straight
// into the current position, the navigation state and the live panel as decoded sentences
// would be. It makes no NMEA text; the sentence assembly and the counters are not involved.
namespace nmea {

// The speed unit label of the simulator and of the live panel: "Kts", "Km/h" or "M/h" for the
// distance units "Nm", "Km" and "M"; "Kts" for any other text.
std::string_view SpeedUnitLabel(std::string_view distanceUnit);

// The simulator window's state.
struct SimulatorState {
    // The simulated position in double precision: a one-second step of a single at 52 degrees
    // is about 0.4 m, so single steps would stall below about half a knot. CurLat and CurLon
    // receive them as singles.
    double SimLat = 0.0;
    double SimLon = 0.0;
    float SimCourse = 0.0f;        // degrees true
    float SimSpeed = 0.0f;         // in the display unit, per hour
    std::string SimDistanceUnit;   // the DistanceUnit SimSpeed is given in
    float SimVariation = 0.0f;     // between the true and the magnetic course box
    std::string FocusedCourseBox;  // "course" or "course_m": the one that last had the focus
};

// What the window shows when it opens.
struct SimulatorOpening {
    std::string measure;                         // "Kts", "Km/h" or "M/h"
    std::optional<nav::PositionBoxes> position;  // the current position; none without one
    std::string speed;                           // VesselSpeed in the display unit, "#0.0"
};

// The texts of the boxes that "&Start" reads; texts that are no number come back as "0".
struct SimulatorEntry {
    nav::PositionBoxes position;
    std::string course;  // true course
    std::string speed;   // in the display unit
};

// What a one-second tick changes in the window besides the position boxes.
struct SimulatorTick {
    nav::PositionBoxes position;         // the new position, as the boxes show it
    std::optional<std::string> measure;  // the new unit label after a change of unit
    std::optional<std::string> speed;    // the speed box after a change of unit
    bool latitudeFailed = false;         // the step would cross a pole: the vessel stands
};

using nav::kCourseTooLarge;

class Simulator {
  public:
    // Works on the current position, the navigation state, the live labels, the calculation
    // record and the clock of `context`, which must outlive the simulator.
    explicit Simulator(DecoderContext& context) : context_(context) {}

    // The window opens: takes the unit and the variation in force.
    SimulatorOpening Open();

    // The other course box when one changes; nothing when the change must not be passed on
    // because the other box has the focus (so typing never echoes back).
    std::optional<std::string> TrueCourseFor(std::string_view magneticText) const;
    std::optional<std::string> MagneticCourseFor(std::string_view trueText) const;
    void SetFocusedCourseBox(std::string_view box) { state_.FocusedCourseBox = box; }

    // "&Start" and "&Ajust": checks the entry (position first, then the course) and, when it
    // passes, takes position, course and speed and returns an empty text; otherwise returns the
    // message and changes nothing. `entry` gets "0" for texts that are no number. A running
    // simulation ("&Ajust") keeps its own position: the boxes show it rounded.
    std::string Start(SimulatorEntry& entry, bool running);

    // The one-second step; the time and date labels come from the context's clock.
    SimulatorTick Tick();

    // The window closes: speed and variation are zeroed (the input sources clear the live
    // panel).
    void Close();

    const SimulatorState& State() const { return state_; }

  private:
    void ConvertUnit(SimulatorTick& tick);
    bool Step();
    void WriteLabels(const nav::PositionBoxes& boxes);

    DecoderContext& context_;
    SimulatorState state_;
};

}  // namespace nmea
