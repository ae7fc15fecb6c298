#include "waypoints/waypoint_grid.h"

#include <cmath>
#include <limits>
#include <vector>

#include "nav/calc.h"
#include "nav/number_text.h"
#include "nav/units.h"

namespace waypoints {
namespace {

struct Placed {
    GridRow row;
    double shown = 0.0;  // Distance x DistanceFactor, before the cell rounds it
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
    placed.shown = nav::ShownDistance(calc.Distance, inputs.DistanceFactor);
    row[kDistanceColumn] = nav::FormatPattern(placed.shown, "#0.0");
    if (inputs.Speed != 0.0f) {
        row[6] = TimeCell(static_cast<double>(calc.Distance) / inputs.Speed);
    }
    return placed;
}

// The value a filled row's distance cell gives the scan: its number, or NaN for a cell that is no
// number, where every scan stops.
double CellKey(const std::string& cell) {
    return nav::IsNumeric(cell) ? nav::ValueOf(cell) : std::numeric_limits<double>::quiet_NaN();
}

// The row a waypoint goes into: the first filled row whose distance cell is no number or reads
// more than the waypoint's unrounded shown distance, else the first empty row. A cell that reads
// the same as this distance rounded may therefore stay above it or go below it.
std::size_t InsertionRow(const std::vector<double>& keys, double shown) {
    for (std::size_t row = 0; row < keys.size(); ++row) {
        if (std::isnan(keys[row]) || keys[row] > shown) {
            return row;
        }
    }
    return keys.size();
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
    // Each waypoint in store order is inserted above the rows its scan stops at, as rows move
    // down in a grid; only the keys and the order are moved, the rows are placed at the end.
    std::vector<Placed> placed;
    placed.reserve(waypoints.size());
    std::vector<double> keys;
    keys.reserve(waypoints.size());
    std::vector<std::size_t> order;
    order.reserve(waypoints.size());
    for (const WaypointRecord& waypoint : waypoints) {
        placed.push_back(WaypointRow(waypoint, inputs, onceSink));
        const std::size_t at = InsertionRow(keys, placed.back().shown);
        keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(at),
                    CellKey(placed.back().row[kDistanceColumn]));
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), placed.size() - 1);
    }
    for (std::size_t index : order) {
        rows.push_back(std::move(placed[index].row));
    }
    return rows;
}

}  // namespace waypoints
