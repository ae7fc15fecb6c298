// Waypoint, route and track files: any bytes. A load keeps only whole records flagged "A" with a
// possible position, never more than the store holds, and a saved store loads to itself.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "nav/message_sink.h"
#include "waypoints/waypoint_store.h"

namespace {

// Failures of the scratch files come through here as well, so an unwritable temporary directory
// also ends the run as a crash.
void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

// The process id in the name keeps fuzzers running side by side from overwriting each other's
// files.
std::filesystem::path ScratchFile(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string(name) + "-" + std::to_string(getpid()) + ".WP");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so the paths are built once per process and each run truncates and reuses the same
    // input file.
    static const std::filesystem::path input = ScratchFile("record_file_fuzz");
    static const std::filesystem::path output = ScratchFile("record_file_fuzz_saved");
    std::FILE* file = std::fopen(input.c_str(), "wb");
    Check(file != nullptr, "the scratch file opens");
    Check(std::fwrite(data, 1, size, file) == size, "the scratch file is written");
    // Closing pushes the buffered bytes out before LoadFile opens the file by its path.
    std::fclose(file);

    const nav::MessageSink quiet = [](std::string_view) {};
    waypoints::WaypointStore store;
    store.LoadFile(input, quiet);
    for (const waypoints::WaypointRecord& record : store.Waypoints()) {
        Check(std::isfinite(record.Lat) && std::fabs(record.Lat) <= 90.0f, "a possible latitude");
        Check(std::isfinite(record.Lon) && std::fabs(record.Lon) <= 180.0f, "a possible longitude");
    }
    // Each record must account for 34 bytes of input: 100 bytes allow two records at most, since
    // three would need 102.
    Check(store.Waypoints().size() * 34 <= size, "no more records than the file holds");

    if (store.Waypoints().empty()) {
        return 0;
    }
    Check(store.SaveFile(output, quiet), "the loaded store saves");
    waypoints::WaypointStore reloaded;
    reloaded.LoadFile(output, quiet);
    // NaN never equals itself, but the checks above have already ruled it out for Lat and Lon.
    Check(reloaded.Waypoints() == store.Waypoints(), "a saved store loads to itself");
    return 0;
}
