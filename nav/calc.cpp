#include "nav/calc.h"

#include <cmath>

namespace nav {
namespace {

constexpr double kRadiansPerDegree = kPi / 180.0;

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
    double tangent = std::tan((45.0 + 0.5 * lat) * kRadiansPerDegree);
    if (!std::isfinite(tangent) || !(tangent > 0.0)) {
        Report(sink, "Wrong value in latitude detected");
        return 0.0;
    }
    return 7915.7 * std::log10(tangent);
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
        r.Distance = static_cast<float>(dLat / CosDeg(r.Course));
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
    double dLat = static_cast<double>(r.Distance) * CosDeg(r.Course);
    // The meridional difference is taken from the unrounded end latitude: rounding it to a
    // single first would swamp the tiny dLat of courses near east and west, where TanDeg is huge.
    double lat2 = r.Lat1 + dLat / 60.0;
    r.Lat2 = static_cast<float>(lat2);
    auto dMP = static_cast<float>(MeridionalParts(lat2, sink) - MeridionalParts(r.Lat1, sink));
    double dLon = 0.0;
    if (dMP == 0.0f) {
        dLon = r.Distance / CosDeg(std::fabs(r.Lat1));
        if (SinDeg(r.Course) < 0.0) {
            dLon = -dLon;
        }
    } else {
        dLon = dMP * TanDeg(r.Course);
    }
    double lon2 = r.Lon1 + dLon / 60.0;
    if (lon2 > 180.0) {
        lon2 -= 360.0;
    }
    if (lon2 < -180.0) {
        lon2 += 360.0;
    }
    r.Lon2 = static_cast<float>(lon2);
}

}  // namespace nav
