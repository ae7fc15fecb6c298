#include "waypoints/waypoint_grid.h"

#include <algorithm>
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

}  // namespace

std::vector<std::size_t> GridPlacementOrder(std::span<const double> shown,
                                            std::span<const double> cells) {
    // Each waypoint in turn goes above the first row whose cell is no number or reads more than
    // its unrounded distance. The numeric cells above the first one that is no number stay in
    // ascending order (a distance lies within half a step of its own cell, and cells are whole
    // steps apart), so each scan ends at the group of cells that read like its own: above that
    // group when the distance is below the cell, below it otherwise. Rows below their cell thus
    // come in reverse store order, rows at or above it in store order, and rows that are no
    // number last in reverse store order. Sorting by that gives the scan's order without its
    // quadratic cost.
    struct Key {
        bool number;
        double cell;
        bool atOrAbove;
        std::size_t index;
    };
    std::vector<Key> keys(shown.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const bool number = !std::isnan(cells[i]);
        keys[i] = {number, number ? cells[i] : 0.0, number && shown[i] >= cells[i], i};
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.number != b.number) {
            return a.number;
        }
        if (a.cell != b.cell) {
            return a.cell < b.cell;
        }
        if (a.atOrAbove != b.atOrAbove) {
            return b.atOrAbove;
        }
        return a.atOrAbove ? a.index < b.index : a.index > b.index;
    });
    std::vector<std::size_t> order(keys.size());
    std::transform(keys.begin(), keys.end(), order.begin(), [](const Key& k) { return k.index; });
    return order;
}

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
    std::vector<double> shown;
    shown.reserve(waypoints.size());
    std::vector<double> cells;
    cells.reserve(waypoints.size());
    for (const WaypointRecord& waypoint : waypoints) {
        placed.push_back(WaypointRow(waypoint, inputs, onceSink));
        shown.push_back(placed.back().shown);
        cells.push_back(CellKey(placed.back().row[kDistanceColumn]));
    }
    const std::vector<std::size_t> order = GridPlacementOrder(shown, cells);
    for (std::size_t index : order) {
        rows.push_back(std::move(placed[index].row));
    }
    return rows;
}

}  // namespace waypoints
