#pragma once

// The Mercator sailing's plane: meridional parts (MeridionalParts, in nav/calc.h) northwards and
// minutes of longitude eastwards. The chart window, the tracksheet and the track trace all place
// positions on it.
namespace nav {

// The latitude whose meridional parts are `m` minutes.
double InverseMeridionalParts(double m);

// Degrees east from `from` to `to`, -180 to 180, also across the 180th meridian:
// LongitudeDifference(179.5, -179.5) is 1.
double LongitudeDifference(double from, double to);

// A longitude brought into -180..180 by one subtraction or addition of 360.
double ReduceLongitude(double lon);

}  // namespace nav
