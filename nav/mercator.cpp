/*
 * Converts between meridional parts and latitude and keeps longitudes and their differences within
 * half a turn. The functions hold no state and work in degrees, except for the minutes
 * InverseMeridionalParts takes.
 */
#include "nav/mercator.h"

#include <cmath>

#include "nav/calc.h"

namespace nav {
namespace {

constexpr double kMeridionalFactor = 7915.7;  // minutes per decade of the Mercator tangent

double ToZeroTo360(double lon) {
    return lon < 0.0 ? lon + 360.0 : lon;
}

}  // namespace

double InverseMeridionalParts(double m) {
    return 2.0 * (std::atan(std::pow(10.0, m / kMeridionalFactor)) * 180.0 / kPi - 45.0);
}

double LongitudeDifference(double from, double to) {
    // From -10 to 10 this gives 10 - 350 = -340, which the wrap below turns into 20.
    double difference = ToZeroTo360(to) - ToZeroTo360(from);
    if (difference > 180.0) {
        difference -= 360.0;
    } else if (difference < -180.0) {
        difference += 360.0;
    }
    return difference;
}

double ReduceLongitude(double lon) {
    if (lon > 180.0) {
        return lon - 360.0;
    }
    if (lon < -180.0) {
        return lon + 360.0;
    }
    return lon;
}

}  // namespace nav
