/*
 * Imports and exports waypoints, routes and the track as one GPX file. The import works in two
 * busy phases with the questions between them: the first reads the file into a local result
 * without changing a store, the second applies that result. The export checks that there is
 * something to write, lets the save dialog ask about overwriting, and writes once.
 */
#include "waypoints/widgets/gpx_commands.h"

#include <optional>

#include "exchange/qt/gpx_file.h"
#include "track/track_store.h"
#include "ui/busy_cursor.h"
#include "ui/dialog_service.h"
#include "waypoints/garmin_exchange.h"
#include "waypoints/route_store.h"
#include "waypoints/waypoint_store.h"
#include "waypoints/widgets/file_commands.h"
#include "waypoints/widgets/garmin_commands.h"

namespace waypoints {
namespace {

ui::FileRequest GpxFiles() {
    return {QStringLiteral("GPX files (*.GPX)|*.GPX"), QStringLiteral("GPX"), QString(), false};
}

}  // namespace

// The file is read first, so that only the kinds it holds are asked about; a No to either
// question imports nothing.
void ImportGpxCommand(QWidget* parent, WaypointStore& store, RouteStore& routes,
                      track::Track& trace, ui::DialogService& dialogs) {
    // Stays empty when the dialog is cancelled or the read reports an error; the check after the
    // import treats both alike.
    std::optional<exchange::GpxContents> contents;
    ImportExchangeFile(parent, store, dialogs, GpxFiles(),
                       [&](const std::filesystem::path& path, const nav::MessageSink& sink) {
                           exchange::GpxFileRead read = exchange::ReadGpxFile(path);
                           if (read.Error) {
                               nav::Report(sink, *read.Error);
                           } else {
                               contents = std::move(read.Contents);
                           }
                       });
    // The order of the tests matters: `contents` is checked before it is used, and a No about the
    // waypoints skips the route question. With unsaved waypoints and a file that holds only a
    // route, just the route question can appear. Track points are never asked about.
    if (!contents ||
        (!contents->Waypoints.empty() && !MayReplaceWaypoints(parent, store, dialogs)) ||
        (contents->HasRoute && !MayReplaceRoute(parent, routes, dialogs))) {
        return;
    }
    ui::RunBusy(ui::MessageSinkFor(dialogs, parent), [&](const nav::MessageSink& collect) {
        auto refillWaypointsOnce = store.Changes().Hold();
        auto refillRouteOnce = routes.Changes().Hold();
        // The trace changes only when the file holds track points.
        exchange::ApplyGpxContents(*contents, store, routes, trace, collect);
    });
}

void ExportGpxCommand(QWidget* parent, WaypointStore& store, const RouteStore& routes,
                      const track::Track& recorded, ui::DialogService& dialogs) {
    nav::MessageSink sink = ui::MessageSinkFor(dialogs, parent);
    // All three must be empty to refuse, so a recorded track alone is enough for an export.
    if (store.Empty() && routes.RouteCount() == 0 && recorded.Empty()) {
        nav::Report(sink, exchange::kNothingToExport);
        return;
    }
    ui::FileRequest request = GpxFiles();
    request.confirmOverwrite = true;
    std::optional<QString> chosen = dialogs.SaveFile(parent, request);
    if (!chosen) {
        return;
    }
    const std::filesystem::path path = FilePath(*chosen);
    store.WaypointFileName = WaypointFileNameFor(path);
    ui::RunBusy(sink, [&](const nav::MessageSink& collect) {
        exchange::ExportGpx(path, store, routes, recorded, collect);
    });
}

}  // namespace waypoints
