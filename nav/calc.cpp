#include "nav/calc.h"

#include <cmath>

namespace nav {
namespace {

constexpr double kRadiansPerDegree = kPi / 180.0;

// Below this cosine of the course (within about 6 degrees of east or west) dLat / cos(Course)
// loses the distance: the course is a single, and its rounding swamps the tiny cosine.
constexpr float kSteepCosine = 0.1f;

// Cosines below this are the angle constant's error at 90 or 270 degrees, not a real course.
constexpr float kConstantError = 1e-6f;

// Into -180 to 180. A long rhumb line near a pole can wind round the earth more than once.
double WrapLongitude(double lon) {
    if (std::fabs(lon) > 540.0) {
        lon = std::fmod(lon, 360.0);
    }
    if (lon > 180.0) {
        lon -= 360.0;
    }
    if (lon < -180.0) {
        lon += 360.0;
    }
    return lon;
}

}  // namespace

double SinDeg(double degrees) {
    return std::sin(degrees * kRadiansPerDegree);
}
float CosDeg(double degrees) {
    return static_cast<float>(std::cos(degrees * kRadiansPerDegree));
}
double TanDeg(double degrees) {
    return std::tan(degrees * kRadiansPerDegree);
}
double AtnDeg(double x) {
    return std::atan(x) * 180.0 / kPi;
}

double MeridionalParts(double lat, const MessageSink& sink) {
    // Beyond a pole the tangent turns positive again (latitude 270 would give a value), so the
    // latitude itself is checked too.
    if (!(std::fabs(lat) < 90.0)) {
        Report(sink, "Wrong value in latitude detected");
        return 0.0;
    }
    double tangent = std::tan((45.0 + 0.5 * lat) * kRadiansPerDegree);
    if (!std::isfinite(tangent) || !(tangent > 0.0)) {
        Report(sink, "Wrong value in latitude detected");
        return 0.0;
    }
    return 7915.7 * std::log10(tangent);
}

void SetPositions(CalcRecord& record, Position from, Position to) {
    record.Lat1 = from.lat;
    record.Lon1 = from.lon;
    record.Lat2 = to.lat;
    record.Lon2 = to.lon;
}

void CourseDistance(CalcRecord& r, const MessageSink& sink) {
    double dLat = (static_cast<double>(r.Lat2) - r.Lat1) * 60.0;
    double lon1 = r.Lon1 < 0 ? r.Lon1 + 360.0 : r.Lon1;
    double lon2 = r.Lon2 < 0 ? r.Lon2 + 360.0 : r.Lon2;
    double dLon = lon2 - lon1;
    if (dLon > 180.0) {
        dLon -= 360.0;
    }
    if (dLon < -180.0) {
        dLon += 360.0;
    }
    dLon *= 60.0;
    auto dMP = static_cast<float>(MeridionalParts(r.Lat2, sink) - MeridionalParts(r.Lat1, sink));
    if (dMP != 0.0f) {
        auto quotient = static_cast<float>(dLon / dMP);
        r.Course = static_cast<float>(AtnDeg(quotient));
        if (r.Course < 0.0f) {
            r.Course += 360.0f;
        }
        float cosCourse = CosDeg(r.Course);
        if (std::fabs(cosCourse) >= kSteepCosine) {
            r.Distance = static_cast<float>(dLat / cosCourse);
        } else {
            // Near east and west the departure dLon * dLat / dMP gives the same distance
            // without the course; the sign of dLat tells north from south as dLat / cos would.
            double distance = std::hypot(dLat, dLon * dLat / dMP);
            r.Distance = static_cast<float>(dLat < 0.0 ? -distance : distance);
        }
        if (r.Distance < 0.0f) {
            r.Distance = -r.Distance;
            r.Course += 180.0f;
        }
    } else {
        if (dLon < 0.0) {
            r.Course = 270.0f;
            dLon = -dLon;
        } else {
            r.Course = 90.0f;
        }
        r.Distance = static_cast<float>(dLon * CosDeg(r.Lat1));
    }
    if (r.Course > 360.0f) {
        r.Course -= 360.0f;
    }
}

void EndPosition(CalcRecord& r, const MessageSink& sink) {
    // For a course of exactly east or west CosDeg is only the error of the angle constant
    // (about 1.7e-7): such a course makes no northing, so the latitude stays as it is.
    float cosCourse = CosDeg(r.Course);
    double dLat = std::fabs(cosCourse) < kConstantError ? 0.0 : r.Distance * cosCourse;
    // The meridional difference is taken from the unrounded end latitude: rounding it to a
    // single first would swamp the tiny dLat of courses near east and west, where TanDeg is huge.
    double lat2 = r.Lat1 + dLat / 60.0;
    r.Lat2 = static_cast<float>(lat2);
    auto dMP = static_cast<float>(MeridionalParts(lat2, sink) - MeridionalParts(r.Lat1, sink));
    double dLon = 0.0;
    if (dMP == 0.0f) {
        dLon = r.Distance / CosDeg(std::fabs(r.Lat1));
        // Every westerly course runs west here, not only 270 itself.
        if (SinDeg(r.Course) < 0.0) {
            dLon = -dLon;
        }
    } else {
        dLon = dMP * TanDeg(r.Course);
    }
    r.Lon2 = static_cast<float>(WrapLongitude(r.Lon1 + dLon / 60.0));
}

}  // namespace nav
