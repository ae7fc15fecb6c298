#pragma once

// A long passage on a Mercator chart of the sample's size (1600 x 1400 pixels), for the chart
// redraw benchmarks of the core and of the window.
#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_record.h"
#include "waypoints/waypoint_record.h"

namespace bench {

inline chart::ChartRecord MercatorSampleRecord(std::string bitmapPath = {}) {
    chart::ChartRecord record;
    record.SetDescription("Benchmark coast");
    record.RefLat = 53.0f;
    record.RefLon = 3.83333325f;
    record.RefX = 210.0f;
    record.RefY = 271.022827f;
    record.Scale = 13.1000013f;
    record.BitmapPath = std::move(bitmapPath);
    return record;
}

// A random walk about the middle of the chart, kept inside 52.3..52.9 N and 4.2..5.2 E.
inline std::vector<waypoints::WaypointRecord> Walk(std::size_t count, float step, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> move(-step, step);
    std::vector<waypoints::WaypointRecord> points;
    points.reserve(count);
    nav::Position p{52.6f, 4.7f};
    for (std::size_t i = 0; i < count; ++i) {
        points.push_back(waypoints::MakeWaypoint("13-06-26  09:30:15", p));
        p.lat = std::clamp(p.lat + move(random), 52.3f, 52.9f);
        p.lon = std::clamp(p.lon + move(random), 4.2f, 5.2f);
    }
    return points;
}

}  // namespace bench
