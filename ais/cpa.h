#pragma once

#include <optional>

// The closest point of approach between the own vessel and a target, both moving straight at
// constant speed. Worked in a local plane round the own position: north-south one nautical mile
// per minute of latitude, east-west one per minute of longitude times the cosine of the mean
// latitude of the two positions, the longitude difference taken across the date line the short
// way. Against the great circle that plane is off by under 0.001 nm at 20 nm below 60 degrees of
// latitude (see the README).
namespace ais {

struct Motion {
    double lat = 0.0;  // degrees
    double lon = 0.0;
    double sog = 0.0;   // knots
    double cog = 0.0;   // degrees true
    double time = 0.0;  // seconds (any clock) when the position was true
};

struct Approach {
    double range = 0.0;    // nautical miles now
    double bearing = 0.0;  // true, from the own vessel to the target, 0 to 360
    double cpa = 0.0;      // nautical miles
    double tcpa = 0.0;     // minutes; negative once the closest point is passed
};

// The approach at the own fix's time: the target is first carried along its course and speed
// from its own time to the own fix's. Vessels that keep their distance (no relative motion)
// have TCPA 0 and CPA the range.
Approach ClosestApproach(const Motion& own, const Motion& target);

// The position `seconds` on along course and speed, in the same plane.
Motion CarriedForward(const Motion& motion, double seconds);

}  // namespace ais
