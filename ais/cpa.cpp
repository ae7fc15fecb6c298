/*
 * Moves positions along straight courses and finds when two vessels are nearest, using east and
 * north vectors in nautical miles and hours. ClosestApproach first brings the target to the own
 * fix's time through CarriedForward, then works only with the target's position and velocity
 * relative to the own vessel.
 */
#include "ais/cpa.h"

#include <cmath>
#include <numbers>

namespace ais {
namespace {

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The longitude difference b - a, -180 to 180.
double LongitudeDifference(double a, double b) {
    // fmod keeps the sign, so one correction by 360 is enough: from 179 to -179 it gives -358,
    // which becomes 2.
    double d = std::fmod(b - a, 360.0);
    if (d > 180.0) {
        d -= 360.0;
    } else if (d < -180.0) {
        d += 360.0;
    }
    return d;
}

struct Vector {
    double east = 0.0;
    double north = 0.0;
};

Vector Velocity(const Motion& motion) {
    return {motion.sog * std::sin(Radians(motion.cog)), motion.sog * std::cos(Radians(motion.cog))};
}

}  // namespace

Motion CarriedForward(const Motion& motion, double seconds) {
    const Vector v = Velocity(motion);
    const double hours = seconds / 3600.0;
    Motion moved = motion;
    moved.lat = motion.lat + v.north * hours / 60.0;
    const double cosLat = std::cos(Radians((motion.lat + moved.lat) / 2.0));
    // At a pole the division would blow up, so the longitude is left as it was.
    if (cosLat > 1e-9) {
        moved.lon = motion.lon + v.east * hours / (60.0 * cosLat);
        moved.lon = LongitudeDifference(0.0, moved.lon);
    }
    moved.time = motion.time + seconds;
    return moved;
}

Approach ClosestApproach(const Motion& own, const Motion& target) {
    const Motion now = CarriedForward(target, own.time - target.time);
    const double cosLat = std::cos(Radians((own.lat + now.lat) / 2.0));
    const Vector p{LongitudeDifference(own.lon, now.lon) * 60.0 * cosLat,
                   (now.lat - own.lat) * 60.0};
    const Vector vt = Velocity(target);
    const Vector vo = Velocity(own);
    const Vector v{vt.east - vo.east, vt.north - vo.north};

    Approach approach;
    approach.range = std::hypot(p.east, p.north);
    double bearing = std::atan2(p.east, p.north) * 180.0 / std::numbers::pi;
    approach.bearing = bearing < 0.0 ? bearing + 360.0 : bearing;
    const double speed2 = v.east * v.east + v.north * v.north;
    // Guards the division below; tcpa keeps its default of 0.
    if (speed2 < 1e-12) {
        approach.cpa = approach.range;
        return approach;
    }
    // The time at which the relative distance is least. With p (0, 3) and v (0, -12) it is 36 /
    // 144 = 0.25 hours, so TCPA is 15 minutes and CPA 0.
    const double hours = -(p.east * v.east + p.north * v.north) / speed2;
    approach.tcpa = hours * 60.0;
    approach.cpa = std::hypot(p.east + v.east * hours, p.north + v.north * hours);
    return approach;
}

}  // namespace ais
