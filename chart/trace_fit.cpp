/*
 * Lays the track out on a plane in Mercator minutes with its first usable point at (0, 0), then
 * scales and shifts it so that its bounding box starts at the picture's top-left corner. Each
 * further usable position is added as a step from the previous usable one. The bounds and the
 * scale need the finished list, so the lines are made in a pass of their own.
 */
#include "chart/trace_fit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "chart/projection.h"
#include "nav/calc.h"
#include "nav/mercator.h"

namespace chart {
namespace {

struct PlanePoint {
    double x = 0.0;  // minutes of arc, eastward
    double y = 0.0;  // minutes of meridional parts, southward
};

bool IsUsable(nav::Position p) {
    return std::isfinite(p.lat) && std::isfinite(p.lon) && std::fabs(p.lat) <= 90.0f &&
           std::fabs(p.lon) <= 180.0f;
}

// The factor that fits `extent` into `room`; none for an axis on which all points are equal.
std::optional<double> AxisFactor(double room, double extent) {
    if (extent > 0.0) {
        return room / extent;
    }
    return std::nullopt;
}

}  // namespace

TraceFigure FitTrace(std::span<const waypoints::WaypointRecord> track, double width, double height,
                     double margin) {
    TraceFigure figure;
    std::vector<PlanePoint> plane;
    plane.reserve(track.size());
    nav::Position previous;
    double previousParts = 0.0;
    bool failed = false;
    for (const waypoints::WaypointRecord& record : track) {
        nav::Position p = record.Pos();
        if (!IsUsable(p)) {
            continue;
        }
        bool thisFailed = false;
        double parts =
            nav::MeridionalParts(p.lat, [&thisFailed](std::string_view) { thisFailed = true; });
        if (thisFailed) {
            failed = true;
            continue;
        }
        if (plane.empty()) {
            plane.push_back({0.0, 0.0});
        } else {
            const PlanePoint& last = plane.back();
            // y falls as the meridional parts grow, since picture y runs downward and north is up.
            plane.push_back({last.x + nav::LongitudeDifference(previous.lon, p.lon) * 60.0,
                             last.y - (parts - previousParts)});
        }
        // Only kept points get here, so the next step bridges any that were skipped.
        previous = p;
        previousParts = parts;
    }
    if (failed) {
        figure.message = "Wrong value in latitude detected";
    }
    if (plane.size() < 2) {
        return figure;
    }
    // Both corners can start at (0, 0) because the first point of the plane lies there.
    PlanePoint low;
    PlanePoint high;
    for (const PlanePoint& p : plane) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    double roomX = width - margin;
    double roomY = height - margin;
    // Written as a negated test so that a NaN size is turned away too.
    if (!(roomX > 0.0) || !(roomY > 0.0)) {
        return figure;
    }
    std::optional<double> kx = AxisFactor(roomX, high.x - low.x);
    std::optional<double> ky = AxisFactor(roomY, high.y - low.y);
    // The smaller factor keeps both axes inside the room: 1000 x 500 with extents of 100 x 100
    // gives 10 and 5, so k = 5. With one axis flat the other decides; with both flat k is 1 and
    // the lines have no length.
    figure.k = kx && ky ? std::min(*kx, *ky) : kx.value_or(ky.value_or(1.0));
    figure.lines.reserve(plane.size() - 1);
    for (std::size_t i = 0; i + 1 < plane.size(); ++i) {
        figure.lines.push_back({(plane[i].x - low.x) * figure.k, (plane[i].y - low.y) * figure.k,
                                (plane[i + 1].x - low.x) * figure.k,
                                (plane[i + 1].y - low.y) * figure.k});
    }
    return figure;
}

}  // namespace chart
