// Rhumb-line calculations per second. The windows run CourseDistance for every waypoint and
// route leg on each update, so a varied set of pairs (every quadrant, the date line, equal
// latitudes, short and ocean-wide legs) is cycled rather than one pair repeated.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "nav/calc.h"

namespace {

constexpr size_t kPairs = 4096;

// A small linear congruential generator: the same pairs on every run, no library state.
class Pseudorandom {
  public:
    float Uniform(float low, float high) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        double unit = static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53);
        return static_cast<float>(low + (high - low) * unit);
    }

  private:
    uint64_t state_ = 0x5DEECE66DULL;
};

std::vector<nav::CalcRecord> PositionPairs() {
    Pseudorandom random;
    std::vector<nav::CalcRecord> pairs(kPairs);
    for (size_t i = 0; i < pairs.size(); ++i) {
        nav::CalcRecord& r = pairs[i];
        r.Lat1 = random.Uniform(-75, 75);
        r.Lon1 = random.Uniform(-180, 180);
        switch (i % 4) {
            case 0:  // a coastal leg
                r.Lat2 = r.Lat1 + random.Uniform(-0.5f, 0.5f);
                r.Lon2 = r.Lon1 + random.Uniform(-0.5f, 0.5f);
                break;
            case 1:  // anywhere
                r.Lat2 = random.Uniform(-75, 75);
                r.Lon2 = random.Uniform(-180, 180);
                break;
            case 2:  // along a parallel
                r.Lat2 = r.Lat1;
                r.Lon2 = random.Uniform(-180, 180);
                break;
            default:  // across the date line
                r.Lat2 = random.Uniform(-75, 75);
                r.Lon1 = random.Uniform(170, 180);
                r.Lon2 = random.Uniform(-180, -170);
                break;
        }
    }
    return pairs;
}

std::vector<nav::CalcRecord> Runs() {
    Pseudorandom random;
    std::vector<nav::CalcRecord> runs(kPairs);
    for (auto& r : runs) {
        r.Lat1 = random.Uniform(-70, 70);
        r.Lon1 = random.Uniform(-180, 180);
        r.Course = random.Uniform(0, 360);
        r.Distance = random.Uniform(0.001f, 600);
    }
    return runs;
}

void BM_CourseDistance(benchmark::State& state) {
    std::vector<nav::CalcRecord> pairs = PositionPairs();
    size_t i = 0;
    for (auto _ : state) {
        nav::CalcRecord& r = pairs[i++ % kPairs];
        nav::CourseDistance(r);
        benchmark::DoNotOptimize(r.Distance);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CourseDistance);

void BM_EndPosition(benchmark::State& state) {
    std::vector<nav::CalcRecord> runs = Runs();
    size_t i = 0;
    for (auto _ : state) {
        nav::CalcRecord& r = runs[i++ % kPairs];
        nav::EndPosition(r);
        benchmark::DoNotOptimize(r.Lon2);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EndPosition);

}  // namespace
