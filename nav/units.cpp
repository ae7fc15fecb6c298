/*
 * Converts distances, speeds and courses between the program's internal values and what the user
 * sees. Unit functions look names up in kDistanceUnits through FindUnit, and both magnetic
 * conversions rely on NormaliseCourse to stay on the compass.
 */
#include "nav/units.h"

#include "nav/number_text.h"

namespace nav {
namespace {

std::string CourseText(float course, std::string_view reference) {
    std::string text = FormatPattern(course, "#0.0");
    text += kDegreeSign;
    text += ' ';
    text += reference;
    return text;
}

}  // namespace

const UnitDefinition* FindUnit(std::string_view name) {
    for (const auto& unit : kDistanceUnits) {
        if (unit.name == name) {
            return &unit;
        }
    }
    return nullptr;
}

float UnitFactor(std::string_view name) {
    const UnitDefinition* unit = FindUnit(name);
    return unit ? unit->factor : kNauticalFactor;
}

std::string_view SpeedSuffix(std::string_view unitName) {
    const UnitDefinition* unit = FindUnit(unitName);
    return unit ? unit->speedSuffix : std::string_view{};
}

double ShownDistance(double nauticalMiles, float distanceFactor) {
    return nauticalMiles * distanceFactor;
}

float InternalDistance(double shownValue, float distanceFactor) {
    return static_cast<float>(shownValue / distanceFactor);
}

double ChangeUnit(double shownValue, std::string_view fromUnit, float toFactor) {
    // 18.52 shown in "Km" becomes 18.52 / 1.852 = 10 nautical miles, then is multiplied by the new
    // factor.
    return shownValue / UnitFactor(fromUnit) * toFactor;
}

float EffectiveVariation(float userVariation, float gpsVariation) {
    // 0 stands for "not set", so a user cannot override the receiver with a variation of exactly
    // 0.
    return userVariation != 0.0f ? userVariation : gpsVariation;
}

float NormaliseCourse(double course) {
    if (course >= 360.0) {
        course -= 360.0;
    }
    if (course < 0.0) {
        course += 360.0;
    }
    auto single = static_cast<float>(course);
    // Singles near 360 lie about 0.00003 apart, so 359.99999 would be stored as 360. The second
    // test limits this to values that were below 360 before the conversion.
    if (single == 360.0f && course < 360.0) {
        return 0.0f;
    }
    return single;
}

float MagneticFromTrue(float course, float variation) {
    // With an easterly variation of 7, a true course of 5 gives -2 and wraps to 358 magnetic.
    return NormaliseCourse(static_cast<double>(course) - variation);
}

float TrueFromMagnetic(float course, float variation) {
    return NormaliseCourse(static_cast<double>(course) + variation);
}

std::string TrueCourseText(float course) {
    return CourseText(course, "T");
}

std::string MagneticCourseText(float course) {
    return CourseText(course, "M");
}

}  // namespace nav
