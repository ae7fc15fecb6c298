// The chart window's redraw plan for a long passage: a 100,000-point recorded track, 1,000
// stored waypoints and a 100-leg route on the Mercator sample chart, all inside the picture.
#include <benchmark/benchmark.h>

#include "bench/chart_passage.h"
#include "chart/redraw_plan.h"

namespace {

chart::ChartView MercatorSample() {
    chart::CurrentChart current;
    current.Record = bench::MercatorSampleRecord();
    chart::ChartView view;
    chart::AnchorAtReference(view, current, 1.0f);
    return view;
}

void BM_ChartRedrawPlan(benchmark::State& state) {
    track::Track track;
    for (const waypoints::WaypointRecord& point : bench::Walk(100000, 0.0005f, 1)) {
        track.Append(point);
    }
    const auto stored = bench::Walk(1000, 0.02f, 2);
    const auto route = bench::Walk(101, 0.05f, 3);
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
