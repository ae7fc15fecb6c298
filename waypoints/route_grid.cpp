/*
 * Walks the route once, turning each leg into a row of texts while summing distance and time for
 * the closing row. The legs pass their messages through one shared filter, so a repeated text is
 * reported once per grid. The sums use unrounded values, so the total can differ slightly from the
 * sum of the shown rows.
 */
#include "waypoints/route_grid.h"

#include "nav/calc.h"
#include "nav/number_text.h"
#include "nav/units.h"
#include "waypoints/route_store.h"

namespace waypoints {
GridRows RouteGridRows(std::span<const WaypointRecord> route, const GridInputs& inputs,
                       const nav::MessageSink& sink) {
    GridRows rows;
    rows.reserve(route.size() + 2);
    rows.push_back(GridHeader(inputs.DistanceUnit));
    if (route.size() <= 1) {
        // One entry gives three rows, the header and two empty ones.
        rows.resize(route.size() + 2);
        return rows;
    }
    OnceEachSink once(sink);
    nav::MessageSink onceSink = once.Sink();
    double totalDistance = 0.0;  // shown unit
    double totalHours = 0.0;
    for (std::size_t i = 0; i < route.size(); ++i) {
        const WaypointRecord& entry = route[i];
        nav::CalcRecord leg = RouteLeg(route, i, onceSink);
        double shown = nav::ShownDistance(leg.Distance, inputs.DistanceFactor);
        GridRow row;
        row[0] = entry.NameText();
        row[1] = LatitudeCell(entry.Lat);
        row[2] = LongitudeCell(entry.Lon);
        // Without length there is no direction, so the variation is not applied to the zero.
        if (leg.Distance == 0.0f) {
            row[3] = BearingCell(0.0f);
            row[4] = BearingCell(0.0f);
        } else {
            row[3] = BearingCell(nav::MagneticFromTrue(leg.Course, inputs.Variation));
            row[4] = BearingCell(leg.Course);
        }
        row[kDistanceColumn] = nav::FormatPattern(shown, "##0.0");
        if (inputs.Speed != 0.0f) {
            // Nautical miles over knots are hours: 12.5 at speed 5 is 2.5, shown as 2:30.
            double hours = static_cast<double>(leg.Distance) / inputs.Speed;
            row[6] = TimeCell(hours);
            totalHours += hours;
        }
        totalDistance += shown;
        rows.push_back(std::move(row));
    }
    rows.push_back({"Total distance", "", "", "", "", nav::FormatPattern(totalDistance, "##0.0"),
                    TimeCell(totalHours)});
    return rows;
}

}  // namespace waypoints
