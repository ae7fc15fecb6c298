#pragma once

#include <cstdio>
#include <cstdlib>

// A fuzzer's property check: a failed one is reported and ends the run as a crash.
namespace fuzz {

inline void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

}  // namespace fuzz
