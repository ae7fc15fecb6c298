#pragma once

#include <string>
#include <string_view>

#include "nav/calc.h"
#include "nav/coordinates.h"
#include "nav/message_sink.h"
#include "nav/units.h"

// The course calculator's two calculations on the texts of its boxes.
namespace nav {

// A typed number box the calculation reads: a text that is not a number (one decimal comma
// allowed) is replaced by "0" first.
double NumericEntry(std::string& box);
// The value of a typed box, 0 when it is not a number; the box is left as it is.
double EntryValueOr0(std::string_view box);

// The course box carried over into the other as the user types: the magnetic course for a typed
// true course and the true course for a typed magnetic one, as the shortest text of the single.
std::string CarriedMagneticCourse(std::string_view trueText, float variation);
std::string CarriedTrueCourse(std::string_view magneticText, float variation);

// What the calculator's boxes hold.
struct CalculatorBoxes {
    PositionBoxes position1;
    PositionBoxes position2;
    std::string course;  // true course, degrees
    std::string dist;    // in the shown unit
};

// One command's outcome. The calculation runs on `record`, its own, and the messages it reports
// wait in `messages` until the caller has taken the result.
struct CalculatorOutcome {
    bool ok = false;
    std::string failure;  // an entry error that ended the command, when not ok
    CalcRecord record;
    HeldMessages messages;
};

// "&Course/Dist.": reads position 1 (messages with " 1") and position 2 (" 2"), then writes
// `course` ("#0.0") and `dist` ("#0.0", in the shown unit).
CalculatorOutcome CalculateCourseDistance(CalculatorBoxes& boxes, float distanceFactor);

// "End &position": reads position 1, `course` (above 360: "Course must be less 360") and `dist`
// (typed in the shown unit), then shows the end position in position 2.
CalculatorOutcome CalculateEndPosition(CalculatorBoxes& boxes, float distanceFactor);

}  // namespace nav
