#pragma once

#include "nav/message_sink.h"
#include "nav/position.h"

// Mercator sailing: rhumb-line course and distance between two positions and the end position
// from a start, a course and a distance. Everything works in minutes of arc (one minute of
// latitude is one nautical mile); no earth radius is used.
namespace nav {

// The angle constant of every calculation, on purpose not a full-precision pi.
inline constexpr double kPi = 3.141593;

// The calculation record: the caller fills it, calls a calculation and reads it back.
struct CalcRecord {
    float Lat1 = 0.0f;
    float Lon1 = 0.0f;
    float Lat2 = 0.0f;
    float Lon2 = 0.0f;
    float Course = 0.0f;    // true course from position 1 to position 2, degrees
    float Distance = 0.0f;  // nautical miles
};

double SinDeg(double degrees);
float CosDeg(double degrees);
double TanDeg(double degrees);
double AtnDeg(double x);  // degrees

// Meridional parts of a latitude in minutes (spherical earth). A latitude whose tangent term
// cannot be evaluated (at or beyond the poles) reports "Wrong value in latitude detected" to
// `sink` and gives 0.
double MeridionalParts(double lat, const MessageSink& sink = {});

// Position 1 and position 2 of the record, for a CourseDistance between them.
void SetPositions(CalcRecord& record, Position from, Position to);

// Reads Lat1, Lon1, Lat2, Lon2; writes Course and Distance.
void CourseDistance(CalcRecord& record, const MessageSink& sink = {});

// Reads Lat1, Lon1, Course, Distance; writes Lat2 and Lon2.
void EndPosition(CalcRecord& record, const MessageSink& sink = {});

}  // namespace nav
