// Planning a tracksheet redraw and fitting the track trace over a 100,000-point recorded track:
// the core half of a redraw, before any painting.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "chart/trace_fit.h"
#include "track/sheet_geometry.h"

namespace {

constexpr int kTrackPoints = 100000;

// A track that zigzags round the vessel at 52 N 4 E, mostly on the sheet.
std::vector<waypoints::WaypointRecord> Voyage() {
    std::vector<waypoints::WaypointRecord> track(kTrackPoints);
    for (int i = 0; i < kTrackPoints; ++i) {
        double t = i * 0.001;
        track[i].Flag = 'A';
        track[i].Lat = static_cast<float>(52.0 + 0.1 * std::sin(t * 3.0));
        track[i].Lon = static_cast<float>(4.0 + 0.15 * std::cos(t * 2.0));
    }
    return track;
}

void PlanSheetRedraw(benchmark::State& state) {
    const std::vector<waypoints::WaypointRecord> track = Voyage();
    track::SheetInput input;
    input.innerWidth = 15000;
    input.innerHeight = 11000;
    input.fix = {52.0f, 4.0f};
    input.sheetScale = 20.0f;
    input.gridDist = 0.5f;
    track::SheetContent content;
    content.track = track;
    content.showTrack = content.showGrid = content.showCircles = true;
    for (auto _ : state) {
        track::SheetPlan plan = track::PlanSheet(input, content);
        benchmark::DoNotOptimize(plan.track.data());
    }
    state.SetItemsProcessed(state.iterations() * kTrackPoints);
}
BENCHMARK(PlanSheetRedraw)->Unit(benchmark::kMillisecond);

void FitTrackTrace(benchmark::State& state) {
    const std::vector<waypoints::WaypointRecord> track = Voyage();
    for (auto _ : state) {
        chart::TraceFigure figure = chart::FitTrace(track, 1200, 800, 3.3);
        benchmark::DoNotOptimize(figure.lines.data());
    }
    state.SetItemsProcessed(state.iterations() * kTrackPoints);
}
BENCHMARK(FitTrackTrace)->Unit(benchmark::kMillisecond);

}  // namespace
