/*
 * Moves GPX data between files and the program's waypoint store, route list and track. An import
 * reads and parses the complete file into a GpxContents first, and only then does ApplyGpxContents
 * change the stores. An export gathers the three lists into a GpxContents and has the finished
 * document written in one go. Problems go to the message sink, and a false result means that
 * something was reported, not that nothing was loaded or written.
 */
#include "exchange/qt/gpx_file.h"

#include <cstdio>

#include "exchange/qt/gpx_xml.h"
#include "nav/replace_file.h"
#include "waypoints/garmin_text.h"
#include "waypoints/record_list.h"

namespace exchange {
namespace {

// Replaces `list` by `records`, at most `capacity` of them; the rest is reported.
bool ReplaceList(std::vector<waypoints::WaypointRecord>& list,
                 const std::vector<waypoints::WaypointRecord>& records, std::size_t capacity,
                 std::string_view entriesName, const nav::MessageSink& sink) {
    // The smaller of the two sizes keeps the end iterator inside `records` when the list is
    // shorter than the capacity.
    list.assign(records.begin(),
                records.begin() + static_cast<std::ptrdiff_t>(std::min(capacity, records.size())));
    if (records.size() > capacity) {
        nav::Report(sink,
                    waypoints::NotLoadedText(capacity, entriesName, records.size() - capacity));
        return false;
    }
    return true;
}

}  // namespace

GpxFileRead ReadGpxFile(const std::filesystem::path& path) {
    GpxFileRead result;
    waypoints::FileBytes file = waypoints::ReadFileBytes(path);
    if (file.Error) {
        result.Error = waypoints::FileErrorText(path, file.Error->Text);
        return result;
    }
    GpxParse parse = ParseGpx(file.Bytes);
    if (parse.Error) {
        // The parser's text already starts with the line number, so only the file name is put
        // before it.
        result.Error = path.filename().string() + ", " + *parse.Error;
        return result;
    }
    result.Contents = std::move(parse.Contents);
    return result;
}

std::optional<std::string> WriteGpxFile(const std::filesystem::path& path,
                                        const GpxContents& contents, std::size_t& skipped) {
    // The document is complete in memory before the file is touched, and `skipped` is set even
    // when the writing then fails.
    const std::string document = GpxDocument(contents, skipped);
    auto failed = nav::ReplaceFile(path, ".voyago-new", [&document](std::FILE* file) {
        // A short write returns false, which marks the replacement as failed.
        return std::fwrite(document.data(), 1, document.size(), file) == document.size();
    });
    if (failed) {
        return failed->error.message();
    }
    return std::nullopt;
}

bool ImportGpx(const std::filesystem::path& path, waypoints::WaypointStore& store,
               waypoints::RouteStore& routes, track::Track& trace, const nav::MessageSink& sink) {
    GpxFileRead read = ReadGpxFile(path);
    if (read.Error) {
        nav::Report(sink, *read.Error);
        return false;
    }
    return ApplyGpxContents(read.Contents, store, routes, trace, sink);
}

bool ApplyGpxContents(const GpxContents& contents, waypoints::WaypointStore& store,
                      waypoints::RouteStore& routes, track::Track& trace,
                      const nav::MessageSink& sink) {
    bool clean = true;
    if (!contents.Waypoints.empty()) {
        store.Clear();
        std::size_t taken = 0;
        // Append returning false ends the loop, so `taken` is the number stored; the rest is
        // reported as not loaded.
        while (taken < contents.Waypoints.size() && store.Append(contents.Waypoints[taken])) {
            ++taken;
        }
        if (taken < contents.Waypoints.size()) {
            nav::Report(sink, waypoints::NotLoadedText(waypoints::kMaxWaypoints, "waypoints",
                                                       contents.Waypoints.size() - taken));
            clean = false;
        }
        store.WaypointsUnsaved = true;
    }
    // HasRoute is tested, not the number of entries: an empty <rte> clears the present route,
    // while a file without one leaves it alone.
    if (contents.HasRoute) {
        std::vector<waypoints::WaypointRecord> route;
        // ReplaceList stands left of && so that it runs even when `clean` is already false; the
        // other way round the route would stay empty.
        clean = ReplaceList(route, contents.Route, waypoints::kMaxRouteEntries, "route entries",
                            sink) &&
                clean;
        routes.ClearRouteList();
        for (const waypoints::WaypointRecord& entry : route) {
            routes.AddEntry(entry);
        }
        routes.RouteUnsaved = true;
    }
    if (!contents.Track.empty()) {
        trace.Clear();
        track::PieceStarts pieces(contents.TrackBreaks);
        for (std::size_t i = 0; i < contents.Track.size(); ++i) {
            // With five points and TrackBreaks {3}, points 0 to 2 form one piece and 3 to 4 the
            // next. Point 0 needs no break before it.
            if (pieces.At(i) && i != 0) {
                trace.Break();
            }
            trace.Append(contents.Track[i]);
        }
    }
    if (contents.RoutesLeftOut != 0) {
        nav::Report(sink, RoutesLeftOutText(contents.RoutesLeftOut));
        clean = false;
    }
    if (contents.Skipped != 0) {
        nav::Report(sink, SkippedText(contents.Skipped));
        clean = false;
    }
    return clean;
}

bool ExportGpx(const std::filesystem::path& path, const waypoints::WaypointStore& store,
               const waypoints::RouteStore& routes, const track::Track& track,
               const nav::MessageSink& sink) {
    if (store.Empty() && routes.RouteCount() == 0 && track.Empty()) {
        nav::Report(sink, kNothingToExport);
        return false;
    }
    const std::span<const waypoints::WaypointRecord> points = track.Points();
    // The lists are matched to the members by position and share one type, so reordering
    // GpxContents would swap them without a compile error. HasRoute stays false, as GpxDocument
    // looks only at Route.
    GpxContents contents{store.Waypoints(), routes.RouteList(), {points.begin(), points.end()}};
    contents.TrackBreaks.assign(track.Breaks().begin(), track.Breaks().end());
    std::size_t skipped = 0;
    if (std::optional<std::string> error = WriteGpxFile(path, contents, skipped)) {
        nav::Report(sink, *error);
        return false;
    }
    // The file has been written by now, just without these records.
    if (skipped != 0) {
        nav::Report(sink, SkippedText(skipped));
        return false;
    }
    return true;
}

}  // namespace exchange
