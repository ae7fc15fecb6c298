#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "nav/message_sink.h"
#include "nmea/clock.h"
#include "waypoints/record_file.h"
#include "waypoints/route_store.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoint_store.h"

// Importing and exporting the Garmin text files: waypoints (".SWP"), routes (".RWP") and, import
// only, tracks (".TWP"). An import reads the whole file first and replaces the store, the route or
// the trace only when that worked, so a file that cannot be read changes nothing.
namespace waypoints {

inline constexpr const char* kNoWaypointsLoaded = "No waypoints loaded";
inline constexpr const char* kNoRoutesLoaded = "No routes loaded";

// What an export does with a file that exists (the file-exists question answered with
// "&Overwrite" or "&Append"; "&Cancel" exports nothing). A new file is written either way.
enum class ExistingFile { Overwrite, Append };

// The records an import file gives, in file order.
struct GarminRecords {
    std::vector<WaypointRecord> Records;
    std::optional<FileError> Error;  // nothing was taken from the file
    // Lines passed over because they hold no position where one belongs (blank lines and
    // headings are passed over without counting): how many, the first one's number (from 1)
    // and why.
    std::size_t SkippedLines = 0;
    std::size_t FirstSkippedLine = 0;
    std::string FirstSkipReason;
};

// "3 lines of home.SWP hold no position and were skipped; the first, line 2: latitude minutes
// 60 or more".
std::string SkippedLinesText(const std::filesystem::path& path, const GarminRecords& read);

// Every line that holds a position is a waypoint (CheckWaypointLine).
GarminRecords ReadSwpFile(const std::filesystem::path& path);
// The lines that start with the route number `routeId` and hold a position; lines of other
// routes, blank lines and headings are passed over.
GarminRecords ReadRwpFile(const std::filesystem::path& path, int routeId);
// Every line that holds a position is a point with no label (CheckTwpLine).
GarminRecords ReadTwpFile(const std::filesystem::path& path);

// The imports. Each reports a file error (the system's text) and changes nothing, or replaces its
// target and reports the entries beyond 32767 that were not loaded ("Only 32767 waypoints can be
// kept; 3 were not loaded") and the lines skipped (SkippedLinesText); a file whose every line
// was skipped changes nothing either. A waypoint import sets WaypointsUnsaved, a route import
// that found entries RouteUnsaved. False when anything was reported.
bool ImportSwp(const std::filesystem::path& path, WaypointStore& store,
               const nav::MessageSink& sink);
bool ImportRwp(const std::filesystem::path& path, int routeId, RouteStore& routes,
               const nav::MessageSink& sink);
bool ImportTwp(const std::filesystem::path& path, std::vector<WaypointRecord>& trace,
               const nav::MessageSink& sink);

// The lines of an export, one per record with `clock` read for each, or with `routeId` >= 0 as
// route lines. Every name in `records` is upper-cased (the export's side effect). A record
// whose position cannot be written is reported by name and gives nullopt, changing nothing.
std::optional<std::string> GarminExportText(std::vector<WaypointRecord>& records, int routeId,
                                            const nmea::Clock& clock, const nav::MessageSink& sink);

// Writes `text` as `path`: Overwrite writes a new file and renames it over the old one only when
// it was written whole; Append adds to the end. A failed write reports the system's text.
bool WriteGarminText(const std::filesystem::path& path, const std::string& text,
                     ExistingFile existing, const nav::MessageSink& sink);

// The exports: "No waypoints loaded" and "No routes loaded" for an empty store or route (nothing
// written), otherwise the lines written by the rules above, the names upper-cased in the store or
// route. False when anything was reported.
bool ExportSwp(const std::filesystem::path& path, WaypointStore& store, ExistingFile existing,
               const nmea::Clock& clock, const nav::MessageSink& sink);
bool ExportRwp(const std::filesystem::path& path, int routeId, RouteStore& routes,
               ExistingFile existing, const nmea::Clock& clock, const nav::MessageSink& sink);

// The waypoint file name after an exchange command: the chosen path with the extension ".WP",
// so that saving the waypoints later cannot overwrite the exchange file with binary records.
std::string WaypointFileNameFor(const std::filesystem::path& chosen);

}  // namespace waypoints
