#include "nmea/simulator.h"

#include <cmath>

#include "nav/calc.h"
#include "nav/number_text.h"
#include "nav/units.h"

namespace nmea {

namespace {

constexpr double kSecondsPerHour = 3600.0;

// Below this cosine of the course (within about 6 degrees of east or west) see Step.
constexpr float kSteepCosine = 0.1f;

// The value of a box that holds a number, or nothing (the box is then to show "0"). Infinite
// values count as no number: they would carry the vessel off the globe. The boxes are typed, so
// one decimal comma reads as a point.
std::optional<double> NumberIn(std::string_view text) {
    if (!nav::IsTypedNumeric(text)) {
        return std::nullopt;
    }
    double value = nav::TypedValueOf(text);
    if (!std::isfinite(static_cast<float>(value))) {
        return std::nullopt;
    }
    return value;
}

double NumberOrZero(std::string& text) {
    std::optional<double> value = NumberIn(text);
    if (!value) {
        text = "0";
        return 0.0;
    }
    return *value;
}

double BoxValue(std::string_view text) {
    return NumberIn(text).value_or(0.0);
}

double WrapLongitude(double lon) {
    if (lon > 180.0) {
        lon -= 360.0;
    }
    if (lon < -180.0) {
        lon += 360.0;
    }
    return lon;
}

nav::PositionBoxes BoxesFor(double lat, double lon) {
    nav::PositionBoxes boxes;
    nav::ShowPosition(boxes, {static_cast<float>(lat), static_cast<float>(lon)});
    return boxes;
}

}  // namespace

// The live panel's speed suffix without its leading blank.
std::string_view SpeedUnitLabel(std::string_view distanceUnit) {
    std::string_view suffix = nav::SpeedSuffix(distanceUnit);
    return suffix.empty() ? "Kts" : suffix.substr(1);
}

SimulatorOpening Simulator::Open() {
    const settings::AppSettings& s = context_.Settings;
    SimulatorOpening opening;
    opening.measure = SpeedUnitLabel(s.DistanceUnit);
    state_.SimDistanceUnit = s.DistanceUnit;
    if (s.CurLat != 0.0f || s.CurLon != 0.0f) {
        opening.position = BoxesFor(s.CurLat, s.CurLon);
    }
    opening.speed = nav::FormatPattern(nav::ShownDistance(s.VesselSpeed, s.DistanceFactor), "#0.0");
    state_.SimVariation = nav::EffectiveVariation(s.UserVariation, context_.State.GpsVariation);
    return opening;
}

std::optional<std::string> Simulator::TrueCourseFor(std::string_view magneticText) const {
    if (state_.FocusedCourseBox == "course") {
        return std::nullopt;
    }
    return nav::PlainFloatText(nav::NormaliseCourse(BoxValue(magneticText) + state_.SimVariation));
}

std::optional<std::string> Simulator::MagneticCourseFor(std::string_view trueText) const {
    if (state_.FocusedCourseBox == "course_m") {
        return std::nullopt;
    }
    return nav::PlainFloatText(nav::NormaliseCourse(BoxValue(trueText) - state_.SimVariation));
}

std::string Simulator::Start(SimulatorEntry& entry, bool running) {
    nav::ReadPositionResult read = nav::ReadPosition(entry.position);
    if (!read.ok) {
        return read.message;
    }
    if (!nav::IsTypedNumeric(entry.course)) {
        entry.course = "0";
    }
    double course = nav::TypedValueOf(entry.course);
    if (course > 360.0) {
        return kCourseTooLarge;
    }
    if (!std::isfinite(static_cast<float>(course))) {
        entry.course = "0";
        course = 0.0;
    }
    if (!running) {
        state_.SimLat = read.position.lat;
        state_.SimLon = read.position.lon;
    }
    state_.SimCourse = static_cast<float>(course);
    state_.SimSpeed = static_cast<float>(NumberOrZero(entry.speed));
    return {};
}

SimulatorTick Simulator::Tick() {
    SimulatorTick tick;
    ConvertUnit(tick);
    tick.latitudeFailed = !Step();
    tick.position = BoxesFor(state_.SimLat, state_.SimLon);
    WriteLabels(tick.position);
    return tick;
}

void Simulator::ConvertUnit(SimulatorTick& tick) {
    const settings::AppSettings& s = context_.Settings;
    if (state_.SimDistanceUnit == s.DistanceUnit) {
        return;
    }
    state_.SimSpeed = static_cast<float>(
        nav::ChangeUnit(state_.SimSpeed, state_.SimDistanceUnit, s.DistanceFactor));
    tick.measure = std::string(SpeedUnitLabel(s.DistanceUnit));
    tick.speed = nav::PlainFloatText(state_.SimSpeed);
    state_.SimDistanceUnit = s.DistanceUnit;
}

// EndPosition from the single-precision start gives the longitude step with the full relative
// precision of a single when it starts from longitude 0; the latitude step is EndPosition's own
// dLat, kept in double. Within about 6 degrees of east or west the step's tiny meridional
// difference drowns in rounding (a few percent at half a knot), so there the longitude step is
// the departure over the cosine of the middle latitude, which is what EndPosition tends to for
// a step this short. False, and no move, when the end would lie at or beyond a pole.
bool Simulator::Step() {
    settings::AppSettings& s = context_.Settings;
    nav::CalcRecord& calc = context_.Calc;
    const float startLon = static_cast<float>(state_.SimLon);
    calc.Lat1 = static_cast<float>(state_.SimLat);
    calc.Lon1 = 0.0f;
    calc.Course = state_.SimCourse;
    calc.Distance = static_cast<float>(state_.SimSpeed / kSecondsPerHour / s.DistanceFactor);
    const float cosCourse = nav::CosDeg(calc.Course);
    const double dLat = static_cast<double>(calc.Distance) * cosCourse / 60.0;
    const double lat = state_.SimLat + dLat;
    const bool moved = std::fabs(lat) < 90.0;
    if (moved) {
        double dLon = 0.0;
        if (std::fabs(cosCourse) >= kSteepCosine) {
            nav::EndPosition(calc);
            dLon = calc.Lon2;
        } else {
            const double middle = state_.SimLat + dLat / 2.0;
            dLon = calc.Distance * nav::SinDeg(calc.Course) / nav::CosDeg(middle) / 60.0;
        }
        state_.SimLat = lat;
        state_.SimLon = WrapLongitude(state_.SimLon + dLon);
    }
    calc.Lon1 = startLon;
    calc.Lat2 = static_cast<float>(state_.SimLat);
    calc.Lon2 = static_cast<float>(state_.SimLon);
    s.CurLat = calc.Lat2;
    s.CurLon = calc.Lon2;
    ++context_.PositionUpdates;
    return moved;
}

void Simulator::WriteLabels(const nav::PositionBoxes& boxes) {
    const settings::AppSettings& s = context_.Settings;
    NavState& nav = context_.State;
    LiveLabels& labels = context_.Labels;
    labels.latitude = boxes.latd + std::string(nav::kDegreeSign) + boxes.latm + "'" + boxes.latns;
    labels.longitude = boxes.lond + std::string(nav::kDegreeSign) + boxes.lonm + "'" + boxes.lonwe;
    nav.SpeedKnots = static_cast<float>(state_.SimSpeed / s.DistanceFactor);
    labels.speed =
        nav::FormatPattern(state_.SimSpeed, "#0.0 ").append(SpeedUnitLabel(s.DistanceUnit));
    labels.course = nav::TrueCourseText(state_.SimCourse);
    nav.CourseTrue = state_.SimCourse;
    const LocalDateTime now = context_.LocalTime();
    std::string text;
    SetTimeText(text, now);
    labels.tijd = text;
    SetDateText(text, now);
    labels.datum = text;
}

void Simulator::Close() {
    context_.State.SpeedKnots = 0.0f;
    context_.State.GpsVariation = 0.0f;
}

}  // namespace nmea
