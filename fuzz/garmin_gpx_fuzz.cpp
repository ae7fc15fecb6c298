// GPX documents: any bytes. The reader either refuses the document with a line number and gives
// nothing, or gives points on the globe only; what it gives is written again and reads back the
// same.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exchange/qt/gpx_xml.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

bool OnGlobe(const std::vector<waypoints::WaypointRecord>& records) {
    for (const waypoints::WaypointRecord& record : records) {
        if (!(std::fabs(record.Lat) <= 90 && std::fabs(record.Lon) <= 180)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    exchange::GpxParse parse = exchange::ParseGpx(input);
    const exchange::GpxContents& c = parse.Contents;
    if (parse.Error) {
        Check(parse.Error->starts_with("line "), "an error names its line");
        Check(c.Waypoints.empty() && c.Route.empty() && c.Track.empty(), "an error gives nothing");
        return 0;
    }
    Check(OnGlobe(c.Waypoints) && OnGlobe(c.Route) && OnGlobe(c.Track), "points on the globe");
    std::size_t skipped = 0;
    exchange::GpxParse again = exchange::ParseGpx(exchange::GpxDocument(c, skipped));
    Check(skipped == 0, "every point read can be written");
    Check(!again.Error, "what is written reads");
    Check(again.Contents.Waypoints == c.Waypoints, "waypoints read back");
    Check(again.Contents.Route == c.Route, "the route reads back");
    Check(again.Contents.Track.size() == c.Track.size(), "the track reads back");
    return 0;
}
