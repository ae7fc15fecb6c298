#pragma once

#include <array>
#include <string>
#include <string_view>

// Distance units, magnetic variation and course read-outs. Inside the program distances are
// nautical miles and speeds knots; only what is shown or typed is in the user's unit.
namespace nav {

// The degree sign as the program holds it (UTF-8); files convert it at their boundary.
inline constexpr std::string_view kDegreeSign = "\u00B0";

// One of the three distance units the user can choose.
struct UnitDefinition {
    std::string_view name;         // the DistanceUnit value: "Nm", "M", "Km"
    float factor;                  // the DistanceFactor: nautical miles to this unit
    std::string_view speedSuffix;  // " Kts", " M/h", " Km/h"
};

inline constexpr float kNauticalFactor = 1.0f;
inline constexpr float kStatuteFactor = 1.15078f;
inline constexpr float kMetricFactor = 1.852f;

// Nautical, statute, metric: the order of the setup dialog's options.
inline constexpr std::array<UnitDefinition, 3> kDistanceUnits{{
    {"Nm", kNauticalFactor, " Kts"},
    {"M", kStatuteFactor, " M/h"},
    {"Km", kMetricFactor, " Km/h"},
}};

// The unit of that exact name, nullptr for any other text.
const UnitDefinition* FindUnit(std::string_view name);

// The factor of a unit name; 1 for a name that is none of the three (nothing is converted).
float UnitFactor(std::string_view name);

// " Kts", " M/h" or " Km/h" after the unit name; empty for any other name.
std::string_view SpeedSuffix(std::string_view unitName);

// Shown value = internal value x DistanceFactor (also speeds: knots to the unit per hour).
double ShownDistance(double nauticalMiles, float distanceFactor);

// A typed distance or speed back to nautical miles or knots, stored as a single.
float InternalDistance(double shownValue, float distanceFactor);

// A value shown in the unit `fromUnit` re-expressed with `toFactor` (after the user changed the
// unit while a window held a value): back to nautical miles, then into the new unit.
double ChangeUnit(double shownValue, std::string_view fromUnit, float toFactor);

// The user's variation when it is not 0, otherwise the receiver's. East positive.
float EffectiveVariation(float userVariation, float gpsVariation);

// 360 or more loses 360 once, then below 0 gains 360 once. A value just below 360 that rounds
// to 360 as a single becomes 0, so a normalised course is always below 360.
float NormaliseCourse(double course);

float MagneticFromTrue(float course, float variation);  // normalise(course - variation)
float TrueFromMagnetic(float course, float variation);  // normalise(course + variation)

// A typed course above 360 ("360" itself passes).
inline constexpr const char* kCourseTooLarge = "Course must be less 360";

// "123.4° T" and "123.4° M": the pattern "#0.0", the degree sign and the reference letter.
std::string TrueCourseText(float course);
std::string MagneticCourseText(float course);

}  // namespace nav
