// Garmin exchange text: any bytes as a file. Every line reads as finite numbers in bounded
// columns, a route line only with a route number in front, and whatever position a line gives
// is written again as a line of fixed width that reads back to it within a thousandth of a
// minute. A line the import's check passes lies on the globe; one it refuses says why.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "waypoints/garmin_lines.h"
#include "waypoints/garmin_name.h"
#include "waypoints/garmin_text.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

bool Finite(nav::Position p) {
    return std::isfinite(p.lat) && std::isfinite(p.lon);
}

// Half a thousandth of a minute, and the single's rounding at 180 degrees.
bool Near(float a, float b) {
    return std::fabs(a - b) <= 0.0005 / 60 + 2e-5;
}

void CheckWrittenAgain(const waypoints::WaypointRecord& record, int routeId) {
    const nmea::LocalDateTime now{2026, 12, 21, 2, 3, 4};
    std::string cleaned = waypoints::CleanedName(record.Name);
    std::optional<std::string> line = waypoints::WaypointLine(cleaned, record.Pos(), now);
    bool onGlobe = std::fabs(record.Lat) <= 90 && std::fabs(record.Lon) <= 180;
    Check(line.has_value() == onGlobe, "every position on the globe is written, no other");
    if (!line) {
        return;
    }
    Check(line->size() == 70 && line->ends_with("\r\n"), "a waypoint line has 68 columns");
    waypoints::WaypointRecord back = waypoints::SwpWaypoint(*line);
    Check(Near(back.Lat, record.Lat) && Near(back.Lon, record.Lon), "the line reads back");
    std::optional<std::string> routeLine =
        waypoints::RouteLine(routeId, cleaned, record.Pos(), now);
    Check(routeLine.has_value(), "a route line for every written position");
    std::optional<waypoints::RwpEntry> entry = waypoints::RwpRouteEntry(*routeLine);
    Check(entry && entry->RouteId == routeId, "a route line reads back with its number");
    Check(Near(entry->Entry.Lat, record.Lat) && Near(entry->Entry.Lon, record.Lon),
          "the route line reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines = waypoints::GarminTextLines(input);
    Check(lines.size() <= size, "no more lines than bytes");
    int routeId = size % 100;
    for (const std::string& line : lines) {
        Check(line.size() <= waypoints::kMaxGarminLineLength, "lines are cut");
        Check(line.find_first_of("\r\n") == std::string::npos, "no line ending inside a line");
        waypoints::WaypointRecord waypoint = waypoints::SwpWaypoint(line);
        Check(Finite(waypoint.Pos()), "a waypoint line gives a finite position");
        Check(Finite(waypoints::TwpPosition(line)), "a track line gives a finite position");
        // A line that passes the check holds a position on the globe, and gives its reason when
        // it does not.
        const waypoints::LineVerdict verdict = waypoints::CheckWaypointLine(line);
        Check(verdict.Check != waypoints::LineCheck::Position ||
                  (std::fabs(waypoint.Lat) < 90 && std::fabs(waypoint.Lon) < 180),
              "a checked waypoint line lies on the globe");
        Check((verdict.Check == waypoints::LineCheck::Faulty) == !verdict.Reason.empty(),
              "a faulty line says why, no other");
        const nav::Position track = waypoints::TwpPosition(line);
        Check(waypoints::CheckTwpLine(line).Check != waypoints::LineCheck::Position ||
                  (std::fabs(track.lat) < 90 && std::fabs(track.lon) < 180),
              "a checked track line lies on the globe");
        if (std::optional<waypoints::RwpEntry> entry = waypoints::RwpRouteEntry(line)) {
            Check(entry->RouteId >= 0 && entry->RouteId <= 99, "route numbers have two digits");
            Check(line[0] >= '0' && line[0] <= '9', "a route line starts with a digit");
            Check(Finite(entry->Entry.Pos()), "a route line gives a finite position");
        }
        CheckWrittenAgain(waypoint, routeId);
    }
    return 0;
}
