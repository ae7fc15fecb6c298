// The chart window's redraw plan for a long passage: a 100,000-point recorded track, 1,000
// stored waypoints and a 100-leg route on the Mercator sample chart, all inside the picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "chart/redraw_plan.h"

namespace {

chart::ChartView MercatorSample() {
    chart::CurrentChart current;
    current.Record.RefLat = 53.0f;
    current.Record.RefLon = 3.83333325f;
    current.Record.RefX = 210.0f;
    current.Record.RefY = 271.022827f;
    current.Record.Scale = 13.1000013f;
    chart::ChartView view;
    chart::AnchorAtReference(view, current, 1.0f);
    return view;
}

// A random walk about the middle of the chart, kept inside 52.3..52.9 N and 4.2..5.2 E.
std::vector<waypoints::WaypointRecord> Walk(std::size_t count, float step, unsigned seed) {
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

void BM_ChartRedrawPlan(benchmark::State& state) {
    track::Track track;
    for (const waypoints::WaypointRecord& point : Walk(100000, 0.0005f, 1)) {
        track.Append(point);
    }
    const auto stored = Walk(1000, 0.02f, 2);
    const auto route = Walk(101, 0.05f, 3);
    chart::RedrawInput input;
    input.track = &track;
    input.waypoints = stored;
    input.route = route;
    input.showTrack = true;
    input.picture = {1600.0f * 15, 1400.0f * 15};
    for (auto _ : state) {
        chart::ChartView view = MercatorSample();
        benchmark::DoNotOptimize(chart::PlanRedraw(view, input));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(track.Count()));
}
BENCHMARK(BM_ChartRedrawPlan)->Unit(benchmark::kMillisecond);

}  // namespace
