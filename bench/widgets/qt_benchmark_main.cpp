// The one main of the window benchmarks: windows need a QApplication, and the offscreen platform
// lets them run without a display.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <functional>
#include <utility>
#include <vector>

#include "bench/widgets/benchmark_end.h"

namespace {

std::vector<std::function<void()>>& Cleanups() {
    static std::vector<std::function<void()>> cleanups;
    return cleanups;
}

}  // namespace

void bench::AtBenchmarkEnd(std::function<void()> cleanup) {
    Cleanups().push_back(std::move(cleanup));
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto cleanup = Cleanups().rbegin(); cleanup != Cleanups().rend(); ++cleanup) {
        (*cleanup)();
    }
    return 0;
}
