/*
 * Runs the Garmin menu's imports and exports of waypoints, routes and track data. Imports go
 * through ImportExchangeFile, which chooses the file and runs a callback under the busy cursor;
 * the callback fills the store, RouteList or the trace. Exports first refuse an empty source, then
 * get an ExportTarget, which pairs the path with the answer on an existing file, and write it in
 * the same busy manner. Both ways pass through ChooseExchangeFile, which is why even the route and
 * track commands take the waypoint store: it holds the file name that is updated there.
 */
#include "waypoints/widgets/garmin_commands.h"

#include <vector>

#include "track/track_store.h"
#include "ui/busy_cursor.h"
#include "ui/dialog_service.h"
#include "waypoints/garmin_exchange.h"
#include "waypoints/garmin_lines.h"
#include "waypoints/record_file.h"
#include "waypoints/route_store.h"
#include "waypoints/waypoint_store.h"
#include "waypoints/widgets/file_commands.h"
#include "waypoints/widgets/route_id_dialog.h"

namespace waypoints {
namespace {

ui::FileRequest GarminFiles(const char* filter, const char* extension) {
    return {QString::fromLatin1(filter), QString::fromLatin1(extension), QString(), false};
}

ui::FileRequest WaypointFiles() {
    return GarminFiles("Garmin waypoints (*.SWP)|*.SWP", "SWP");
}

ui::FileRequest RouteFiles() {
    return GarminFiles("Garmin routes (*.RWP)|*.RWP", "RWP");
}

ui::FileRequest TrackFiles() {
    return GarminFiles("Garmin trackdata (*.TWP)|*.TWP", "TWP");
}

// The open dialog of an exchange command; the chosen path becomes the waypoint file name (with
// ".WP"). Nothing when it was cancelled.
std::optional<std::filesystem::path> ChooseExchangeFile(QWidget* parent, WaypointStore& store,
                                                        ui::DialogService& dialogs,
                                                        const ui::FileRequest& request) {
    std::optional<QString> chosen = dialogs.OpenFile(parent, request);
    if (!chosen) {
        return std::nullopt;
    }
    std::filesystem::path path = FilePath(*chosen);
    // Set as soon as a file is chosen, before it is read or written, so the name stays changed if
    // the import then fails or the export is cancelled at the next question.
    store.WaypointFileName = WaypointFileNameFor(path);
    return path;
}

// What an export does with `path`: a new file is written; an existing one gets the "File already
// exists" question, whose "&Cancel" exports nothing.
std::optional<ExistingFile> ExistingFileChoice(QWidget* parent, const std::filesystem::path& path,
                                               ui::DialogService& dialogs) {
    if (!RecordFileExists(path)) {
        // With no file there is nothing to append to or to lose, so the user is not asked.
        return ExistingFile::Overwrite;
    }
    switch (dialogs.AskFileExists(parent)) {
        case ui::FileExistsAnswer::Append:
            return ExistingFile::Append;
        case ui::FileExistsAnswer::Overwrite:
            return ExistingFile::Overwrite;
        case ui::FileExistsAnswer::Cancel:
            // Leaves the switch for the empty result below, which ChooseExportTarget passes on and
            // the export command takes as its end.
            break;
    }
    return std::nullopt;
}

// The file and the existing-file answer of an export; nothing when either was cancelled.
struct ExportTarget {
    std::filesystem::path path;
    ExistingFile existing = ExistingFile::Overwrite;
};

// Asks for the path first because the second question depends on it. A caller gets either both
// answers or nothing, so it has a single check to make before it writes.
std::optional<ExportTarget> ChooseExportTarget(QWidget* parent, WaypointStore& store,
                                               ui::DialogService& dialogs,
                                               const ui::FileRequest& request) {
    std::optional<std::filesystem::path> path = ChooseExchangeFile(parent, store, dialogs, request);
    if (!path) {
        return std::nullopt;
    }
    std::optional<ExistingFile> existing = ExistingFileChoice(parent, *path, dialogs);
    if (!existing) {
        return std::nullopt;
    }
    return ExportTarget{*path, *existing};
}

}  // namespace

void ImportExchangeFile(QWidget* parent, WaypointStore& store, ui::DialogService& dialogs,
                        const ui::FileRequest& request, const ExchangeImport& import) {
    std::optional<std::filesystem::path> path = ChooseExchangeFile(parent, store, dialogs, request);
    if (!path) {
        return;
    }
    // The callback has finished when RunBusy returns. The callers depend on this: their callbacks
    // capture locals and parameters by reference, and ImportGpxCommand reads the result from a
    // local variable straight afterwards.
    ui::RunBusy(ui::MessageSinkFor(dialogs, parent),
                [&](const nav::MessageSink& collect) { import(*path, collect); });
}

void ImportSwpCommand(QWidget* parent, WaypointStore& store, ui::DialogService& dialogs) {
    // Asked before the file dialog, since the waypoints in the file are certain to replace the
    // store. A No therefore leaves the waypoint file name alone as well.
    if (!MayReplaceWaypoints(parent, store, dialogs)) {
        return;
    }
    ImportExchangeFile(parent, store, dialogs, WaypointFiles(),
                       [&store](const std::filesystem::path& path, const nav::MessageSink& sink) {
                           // Holds back the store's change notices until the callback ends, so the
                           // lists refill once and not for each waypoint. It must stay a named
                           // variable: an unnamed result would be destroyed at the end of this
                           // statement and hold nothing during the import.
                           auto refillOnce = store.Changes().Hold();
                           ImportSwp(path, store, sink);
                       });
}

void ExportSwpCommand(QWidget* parent, WaypointStore& store, ui::DialogService& dialogs,
                      const nmea::Clock& clock) {
    // Made before the check because it serves twice: directly for the empty-store message and
    // through RunBusy for the messages of the export.
    nav::MessageSink sink = ui::MessageSinkFor(dialogs, parent);
    if (store.Empty()) {
        nav::Report(sink, kNoWaypointsLoaded);
        return;
    }
    std::optional<ExportTarget> target =
        ChooseExportTarget(parent, store, dialogs, WaypointFiles());
    if (!target) {
        return;
    }
    ui::RunBusy(sink, [&](const nav::MessageSink& collect) {
        // Held as in the import, so that any changes the export announces on the store reach the
        // lists together.
        auto refillOnce = store.Changes().Hold();
        ExportSwp(target->path, store, target->existing, clock, collect);
    });
}

void ImportRwpCommand(QWidget* parent, RouteStore& routes, WaypointStore& store,
                      ui::DialogService& dialogs) {
    if (!MayReplaceRoute(parent, routes, dialogs)) {
        return;
    }
    // The id is needed before the file is read, because ImportRwp takes only the lines of that
    // route. The cancel value must be caught here, or it would be passed on as a route id.
    const int routeId = AskGarminRouteId(dialogs, parent);
    if (routeId == kRouteIdCancelled) {
        return;
    }
    // The store is passed only for its file name; the records go to `routes`. The id is captured
    // by value, the route store by reference.
    ImportExchangeFile(
        parent, store, dialogs, RouteFiles(),
        [&routes, routeId](const std::filesystem::path& path, const nav::MessageSink& sink) {
            auto refillOnce = routes.Changes().Hold();
            ImportRwp(path, routeId, routes, sink);
        });
}

void ExportRwpCommand(QWidget* parent, RouteStore& routes, WaypointStore& store,
                      ui::DialogService& dialogs, const nmea::Clock& clock) {
    nav::MessageSink sink = ui::MessageSinkFor(dialogs, parent);
    if (routes.RouteCount() == 0) {
        nav::Report(sink, kNoRoutesLoaded);
        return;
    }
    const int routeId = AskGarminRouteId(dialogs, parent);
    if (routeId == kRouteIdCancelled) {
        return;
    }
    // Comes after the route id, so cancelling the id dialog leaves the waypoint file name
    // unchanged.
    std::optional<ExportTarget> target = ChooseExportTarget(parent, store, dialogs, RouteFiles());
    if (!target) {
        return;
    }
    ui::RunBusy(sink, [&](const nav::MessageSink& collect) {
        auto refillOnce = routes.Changes().Hold();
        ExportRwp(target->path, routeId, routes, target->existing, clock, collect);
    });
}

// Asks no question about unsaved changes, and uses the store only to keep the chosen file name.
void ImportTwpCommand(QWidget* parent, track::Track& trace, WaypointStore& store,
                      ui::DialogService& dialogs) {
    ImportExchangeFile(parent, store, dialogs, TrackFiles(),
                       [&trace](const std::filesystem::path& path, const nav::MessageSink& sink) {
                           std::vector<track::TrackPoint> points;
                           // The points are gathered in a local vector and moved into the trace
                           // only on success, so a failed import leaves the old trace complete.
                           if (ImportTwp(path, points, sink)) {
                               trace.Replace(std::move(points));
                           }
                       });
}

}  // namespace waypoints
