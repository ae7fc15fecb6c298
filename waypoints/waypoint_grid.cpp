#include "waypoints/waypoint_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "nav/calc.h"
#include "nav/number_text.h"
#include "nav/units.h"

namespace waypoints {
namespace {

struct Placed {
    GridRow row;
    double key = 0.0;  // the distance as its cell shows it
};

Placed WaypointRow(const WaypointRecord& waypoint, const GridInputs& inputs,
                   const nav::MessageSink& sink) {
    nav::CalcRecord calc{.Lat1 = inputs.Current.lat,
                         .Lon1 = inputs.Current.lon,
                         .Lat2 = waypoint.Lat,
                         .Lon2 = waypoint.Lon};
    nav::CourseDistance(calc, sink);
    Placed placed;
    GridRow& row = placed.row;
    row[0] = waypoint.NameText();
    row[1] = LatitudeCell(waypoint.Lat);
    row[2] = LongitudeCell(waypoint.Lon);
    row[3] = BearingCell(nav::MagneticFromTrue(calc.Course, inputs.Variation));
    row[4] = BearingCell(calc.Course);
    row[kDistanceColumn] =
        nav::FormatPattern(nav::ShownDistance(calc.Distance, inputs.DistanceFactor), "#0.0");
    if (inputs.Speed != 0.0f) {
        row[6] = TimeCell(static_cast<double>(calc.Distance) / inputs.Speed);
    }
    // Ordering by the shown text keeps rows that read the same in store order; a distance that
    // is no number goes last.
    placed.key = nav::IsNumeric(row[kDistanceColumn]) ? nav::ValueOf(row[kDistanceColumn])
                                                      : std::numeric_limits<double>::infinity();
    return placed;
}

}  // namespace

GridRows WaypointGridRows(std::span<const WaypointRecord> waypoints, const GridInputs& inputs,
                          const nav::MessageSink& sink) {
    GridRows rows;
    rows.reserve(waypoints.size() + 2);
    rows.push_back(GridHeader(inputs.DistanceUnit));
    if (waypoints.empty()) {
        rows.emplace_back();
        return rows;
    }
    rows.push_back({"Current position", LatitudeCell(inputs.Current.lat),
                    LongitudeCell(inputs.Current.lon), "", "", "", ""});

    OnceEachSink once(sink);
    nav::MessageSink onceSink = once.Sink();
    std::vector<Placed> placed;
    placed.reserve(waypoints.size());
    for (const WaypointRecord& waypoint : waypoints) {
        placed.push_back(WaypointRow(waypoint, inputs, onceSink));
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.key < b.key; });
    for (Placed& p : placed) {
        rows.push_back(std::move(p.row));
    }
    return rows;
}

}  // namespace waypoints
