#pragma once

#include <functional>

namespace bench {

// Runs `cleanup` once the benchmarks have run, while the QApplication still exists: a shared
// window made on first use must be destroyed before the application is, not among the
// static objects after main returns.
void AtBenchmarkEnd(std::function<void()> cleanup);

}  // namespace bench
