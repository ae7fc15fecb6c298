/*
 * Turns the texts of the calculator's boxes into a calculation record, runs the rhumb-line
 * calculation on it and writes the result back as text. Both commands read their entries first and
 * return early with `failure` set, so the result boxes change only after every entry has passed.
 * Distances are converted between the shown unit and nautical miles just where a box is read or
 * written; the record itself stays in nautical miles.
 */
#include "nav/calculator.h"

#include "nav/number_text.h"
#include "nav/units.h"

namespace nav {

double NumericEntry(std::string& box) {
    if (!IsTypedFiniteNumber(box)) {
        box = std::string(1, '0');
    }
    return TypedValueOf(box);
}

double EntryValueOr0(std::string_view box) {
    return IsTypedFiniteNumber(box) ? TypedValueOf(box) : 0.0;
}

std::string CarriedMagneticCourse(std::string_view trueText, float variation) {
    // Reads without touching the typed text, so the box is not rewritten under the user's cursor;
    // a text that is no number converts as course 0.
    const auto course = static_cast<float>(EntryValueOr0(trueText));
    return ShortestFloatText(MagneticFromTrue(course, variation));
}

std::string CarriedTrueCourse(std::string_view magneticText, float variation) {
    const auto course = static_cast<float>(EntryValueOr0(magneticText));
    return ShortestFloatText(TrueFromMagnetic(course, variation));
}

namespace {

bool Read(PositionBoxes& boxes, std::string_view suffix, Position& position,
          CalculatorOutcome& outcome) {
    const ReadPositionResult read = ReadPosition(boxes, suffix);
    if (!read.ok) {
        outcome.failure = read.message;
        return false;
    }
    position = read.position;
    return true;
}

}  // namespace

CalculatorOutcome CalculateCourseDistance(CalculatorBoxes& boxes, float distanceFactor) {
    CalculatorOutcome outcome;
    Position from;
    Position to;
    // When position 1 fails, the || skips position 2, whose boxes are then neither checked nor
    // reset.
    if (!Read(boxes.position1, "1", from, outcome) || !Read(boxes.position2, "2", to, outcome)) {
        return outcome;
    }
    CalcRecord& calc = outcome.record;
    SetPositions(calc, from, to);
    CourseDistance(calc, outcome.messages.Sink());
    boxes.course = FormatPattern(calc.Course, "#0.0");
    boxes.dist = FormatPattern(ShownDistance(calc.Distance, distanceFactor), "#0.0");
    outcome.ok = true;
    return outcome;
}

CalculatorOutcome CalculateEndPosition(CalculatorBoxes& boxes, float distanceFactor) {
    CalculatorOutcome outcome;
    Position from;
    if (!Read(boxes.position1, "1", from, outcome)) {
        return outcome;
    }
    const double course = NumericEntry(boxes.course);
    // Exactly 360 passes. A failure here comes before `dist` is read, so that box keeps its text.
    if (course > 360.0) {
        outcome.failure = kCourseTooLarge;
        return outcome;
    }
    const double distance = NumericEntry(boxes.dist);
    CalcRecord& calc = outcome.record;
    calc.Lat1 = from.lat;
    calc.Lon1 = from.lon;
    calc.Course = static_cast<float>(course);
    calc.Distance = InternalDistance(distance, distanceFactor);
    EndPosition(calc, outcome.messages.Sink());
    ShowPosition(boxes.position2, {calc.Lat2, calc.Lon2});
    outcome.ok = true;
    return outcome;
}

}  // namespace nav
