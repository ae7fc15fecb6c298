/*
 * Converts between waypoint, route, track, Garmin text and GPX files by way of one set of stores.
 * Read fills an Exchange from the input format, Write picks the records of the wanted kind and
 * saves them in the output format, and RunConvert prints the counts and messages as JSON. Read and
 * Write return a reason on failure and nullopt on success. Remarks that do not stop the conversion
 * gather in the Exchange and are printed only when both steps succeed.
 */
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "exchange/qt/gpx_file.h"
#include "tools/commands.h"
#include "tools/json_writer.h"
#include "track/track_store.h"
#include "waypoints/garmin_exchange.h"
#include "waypoints/garmin_text.h"
#include "waypoints/record_file.h"

namespace tools {
namespace {

using waypoints::WaypointRecord;

// What is converted, held in the stores the menu commands fill.
struct Exchange {
    waypoints::WaypointStore store;
    waypoints::RouteStore routes;
    std::vector<WaypointRecord> track;
    // Adds up the items left out while reading GPX and those left out while writing it, so one run
    // can add to it twice.
    std::size_t skipped = 0;
    std::vector<std::string> messages;

    // The returned function keeps a pointer to this object. The Exchange must therefore outlive
    // every sink it gives out and must not be moved while one is in use.
    nav::MessageSink Sink() {
        return [this](std::string_view text) { messages.emplace_back(text); };
    }
};

// A reason on standard error and the failure status.
int Failed(const std::string& file, const std::string& reason) {
    std::fprintf(stderr, "voyagotool: %s: %s\n", file.c_str(), reason.c_str());
    return 1;
}

// Where a track's pieces start, found from its time labels as loading a track file finds them.
std::vector<std::size_t> TrackBreaksOf(const std::vector<WaypointRecord>& points) {
    track::Track track;
    track.Replace(points);
    // Copies the breaks out, because the track that owns them ends with this function.
    return {track.Breaks().begin(), track.Breaks().end()};
}

void ReadTrackFile(const std::string& file, Exchange& x) {
    x.track.clear();
    const waypoints::RecordFileRead contents = waypoints::ReadRecords(
        file, [&x](const WaypointRecord& point) { x.track.push_back(point); });
    // A file that ends inside a record is no failure: the whole records are kept and the rest
    // becomes a message. With 34-byte records, a file of 100 bytes gives two records and 32 bytes
    // left over.
    if (contents.TrailingBytes != 0) {
        x.messages.push_back(waypoints::TrailingBytesText(file, contents.TrailingBytes));
    }
}

// Reads `arguments.in` into `x` with the menu commands' code; the reason when it cannot be read.
std::optional<std::string> Read(const ConvertArguments& arguments, Exchange& x) {
    // Checked up front because the loaders below report only through the sink, and nothing they
    // return is looked at here. Without this test an unreadable file would not end in the failure
    // status.
    if (std::optional<waypoints::FileError> error = waypoints::UnreadableFile(arguments.in)) {
        return error->Text;
    }
    const std::string& in = arguments.in;
    switch (arguments.inFormat) {
        case ExchangeFormat::Wp:
            x.store.LoadFile(in, x.Sink());
            break;
        case ExchangeFormat::Rt:
            x.routes.LoadFile(in, x.Sink());
            break;
        case ExchangeFormat::Trc:
            ReadTrackFile(in, x);
            break;
        case ExchangeFormat::Swp:
            waypoints::ImportSwp(in, x.store, x.Sink());
            break;
        case ExchangeFormat::Rwp:
            waypoints::ImportRwp(in, arguments.routeId, x.routes, x.Sink());
            break;
        case ExchangeFormat::Twp:
            waypoints::ImportTwp(in, x.track, x.Sink());
            break;
        case ExchangeFormat::Gpx: {
            exchange::GpxFileRead read = exchange::ReadGpxFile(in);
            if (read.Error) {
                return read.Error;
            }
            // Counted before the contents are applied, so the total includes what the GPX reader
            // itself had to leave out.
            x.skipped += read.Contents.Skipped;
            track::Track trace;
            exchange::ApplyGpxContents(read.Contents, x.store, x.routes, trace, x.Sink());
            // ApplyGpxContents needs a Track, while the Exchange holds plain records, so the
            // points are copied over before the local trace ends.
            if (!trace.Empty()) {
                x.track.assign(trace.Points().begin(), trace.Points().end());
            }
            break;
        }
    }
    return std::nullopt;
}

// The records of the kind being converted.
std::vector<WaypointRecord> Records(const Exchange& x, ExchangeKind kind) {
    switch (kind) {
        case ExchangeKind::Waypoints:
            return x.store.Waypoints();
        case ExchangeKind::Route:
            return x.routes.RouteList();
        case ExchangeKind::Track:
            return x.track;
        case ExchangeKind::All:
            break;
    }
    // Only kind All gets here, as the other kinds have returned. The order is waypoints, route,
    // track: 3 waypoints, 2 route points and 4 track points give 9 records with the track starting
    // at index 5.
    std::vector<WaypointRecord> all = x.store.Waypoints();
    all.insert(all.end(), x.routes.RouteList().begin(), x.routes.RouteList().end());
    all.insert(all.end(), x.track.begin(), x.track.end());
    return all;
}

// Takes the records by value because it changes their flags. Each one is written with the valid
// flag, whatever flag it was loaded with.
std::optional<std::string> WriteRecords(const std::string& file,
                                        std::vector<WaypointRecord> records) {
    for (WaypointRecord& record : records) {
        record.Flag = waypoints::kValidFlag;
    }
    if (std::optional<waypoints::FileError> error = waypoints::WriteRecordFile(file, records)) {
        return error->Text;
    }
    return std::nullopt;
}

// Writes `arguments.out`; the reason when it could not be written. The number of items written
// goes to `items`.
std::optional<std::string> Write(const ConvertArguments& arguments, Exchange& x,
                                 std::size_t& items) {
    std::vector<WaypointRecord> records = Records(x, arguments.kind);
    const std::string& out = arguments.out;
    nmea::Clock clock;
    if (arguments.clock) {
        clock = [fixed = *arguments.clock] { return fixed; };
    }
    items = 0;
    // An empty selection counts as success with 0 items and a message. Returning before the switch
    // leaves an output file from an earlier run as it is.
    if (records.empty()) {
        x.messages.emplace_back("Nothing to convert; " + out + " was not written");
        return std::nullopt;
    }
    switch (arguments.outFormat) {
        case ExchangeFormat::Wp:
        case ExchangeFormat::Rt:
        case ExchangeFormat::Trc:
            if (auto error = WriteRecords(out, records)) {
                return error;
            }
            break;
        case ExchangeFormat::Swp:
        case ExchangeFormat::Rwp: {
            // Only an .RWP file carries the route id from the command line; for .SWP the id is
            // replaced by -1.
            int id = arguments.outFormat == ExchangeFormat::Rwp ? arguments.routeId : -1;
            std::vector<std::string> refused;
            auto sink = [&refused](std::string_view text) { refused.emplace_back(text); };
            std::optional<std::string> text = waypoints::GarminExportText(records, id, clock, sink);
            if (!text) {
                // The first text the export gave becomes the reason. The fixed wording covers an
                // export that yields nothing without saying why.
                return refused.empty() ? std::string("nothing written") : refused.front();
            }
            if (!waypoints::WriteGarminText(out, *text, waypoints::ExistingFile::Overwrite, sink)) {
                return refused.front();
            }
            break;
        }
        case ExchangeFormat::Gpx: {
            exchange::GpxContents contents;
            switch (arguments.kind) {
                case ExchangeKind::Waypoints:
                    contents.Waypoints = records;
                    break;
                case ExchangeKind::Route:
                    contents.Route = records;
                    break;
                case ExchangeKind::Track:
                    contents.Track = records;
                    break;
                case ExchangeKind::All:
                    // Taken from the stores again, because the joined list in records no longer
                    // shows where one kind ends and the next begins.
                    contents = {x.store.Waypoints(), x.routes.RouteList(), x.track};
                    break;
            }
            // Must follow the inner switch, which fills Track. For waypoints or a route the track
            // is empty at this point.
            contents.TrackBreaks = TrackBreaksOf(contents.Track);
            std::size_t skipped = 0;
            if (auto error = exchange::WriteGpxFile(out, contents, skipped)) {
                return error;
            }
            x.skipped += skipped;
            // Returns here because the common count below would include the points that were left
            // out: 10 records with 1 skipped make 9 items.
            items = records.size() - skipped;
            return std::nullopt;
        }
        case ExchangeFormat::Twp:
            return std::string(".TWP files can only be read");
    }
    items = records.size();
    return std::nullopt;
}

}  // namespace

int RunConvert(const ConvertArguments& arguments, OutputBuffer& out) {
    Exchange x;
    if (std::optional<std::string> error = Read(arguments, x)) {
        // A failed read names the input file and a failed write below names the output file.
        // Either way no JSON line is printed.
        return Failed(arguments.in, *error);
    }
    std::size_t items = 0;
    if (std::optional<std::string> error = Write(arguments, x, items)) {
        return Failed(arguments.out, *error);
    }
    JsonWriter json(out.Text());
    json.BeginObject();
    json.Field("items", static_cast<int64_t>(items));
    json.Field("skipped", static_cast<int64_t>(x.skipped));
    json.Key("messages");
    json.BeginArray();
    for (const std::string& message : x.messages) {
        json.String(message);
    }
    json.EndArray();
    json.EndObject();
    out.EndLine();
    return 0;
}

}  // namespace tools
