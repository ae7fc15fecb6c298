// Filling the waypoint grid from a full store: 32767 waypoints, placed by the grid's scan.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "waypoints/waypoint_grid.h"

namespace {

constexpr int kFullStore = 32767;

// Waypoints due north of the vessel, each farther than the one before (every scan runs to the
// end), or in a random order.
std::vector<waypoints::WaypointRecord> Store(bool shuffled) {
    std::vector<waypoints::WaypointRecord> store(kFullStore);
    for (int i = 0; i < kFullStore; ++i) {
        store[i].Lat = 50.0f + static_cast<float>(i) * 0.0003f;
        store[i].Lon = 4.0f;
    }
    if (shuffled) {
        std::shuffle(store.begin(), store.end(), std::mt19937(7));
    }
    return store;
}

void Fill(benchmark::State& state, bool shuffled) {
    const std::vector<waypoints::WaypointRecord> store = Store(shuffled);
    waypoints::GridInputs inputs;
    inputs.Current = {50.0f, 4.0f};
    inputs.Speed = 5.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(waypoints::WaypointGridRows(store, inputs, {}));
    }
    state.SetItemsProcessed(state.iterations() * kFullStore);
}

void BM_WaypointGridAscending(benchmark::State& state) {
    Fill(state, false);
}
void BM_WaypointGridShuffled(benchmark::State& state) {
    Fill(state, true);
}

}  // namespace

BENCHMARK(BM_WaypointGridAscending)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WaypointGridShuffled)->Unit(benchmark::kMillisecond);
