#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "exchange/gpx_rules.h"
#include "nav/message_sink.h"
#include "track/track_store.h"
#include "waypoints/route_store.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoint_store.h"

// GPX files: reading one whole before anything changes, writing one so that a failed write
// keeps the old file.
namespace exchange {

struct GpxFileRead {
    GpxContents Contents;
    // The system's text for a file error, or "NAME.GPX, line 7: ..." for a document the reader
    // refused; the contents are empty then.
    std::optional<std::string> Error;
};

GpxFileRead ReadGpxFile(const std::filesystem::path& path);

// Writes GpxDocument(contents) as a new file renamed over `path`; the system's text when that
// failed. `skipped` counts the records left out.
std::optional<std::string> WriteGpxFile(const std::filesystem::path& path,
                                        const GpxContents& contents, std::size_t& skipped);

// The import: the file's waypoints replace the store, its first route RouteList and its track
// points the trace (each segment a piece of its own), each only when the file holds any of that
// kind, so that a file of a track alone keeps the waypoints. Routes after the first are
// reported. Bad files are reported and change nothing; points off the globe and
// entries beyond the capacity are reported. False when anything was reported.
bool ImportGpx(const std::filesystem::path& path, waypoints::WaypointStore& store,
               waypoints::RouteStore& routes, track::Track& trace, const nav::MessageSink& sink);

// The part of the import after the reading: `contents` into the stores by the rules above.
bool ApplyGpxContents(const GpxContents& contents, waypoints::WaypointStore& store,
                      waypoints::RouteStore& routes, track::Track& trace,
                      const nav::MessageSink& sink);

// The export of the store, RouteList and the recorded track, each piece of the track as its own
// <trkseg>; nothing to export is reported ("No waypoints, route or track to export"), so are
// records left out. False when anything was reported.
bool ExportGpx(const std::filesystem::path& path, const waypoints::WaypointStore& store,
               const waypoints::RouteStore& routes, const track::Track& track,
               const nav::MessageSink& sink);

inline constexpr const char* kNothingToExport = "No waypoints, route or track to export";

}  // namespace exchange
