#include "waypoints/widgets/gpx_commands.h"

#include <vector>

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

void ImportGpxCommand(QWidget* parent, WaypointStore& store, RouteStore& routes,
                      track::Track& trace, ui::DialogService& dialogs) {
    ImportExchangeFile(parent, store, dialogs, GpxFiles(),
                       [&](const std::filesystem::path& path, const nav::MessageSink& sink) {
                           auto refillWaypointsOnce = store.Changes().Hold();
                           auto refillRouteOnce = routes.Changes().Hold();
                           // Stays empty unless the file holds track points.
                           std::vector<track::TrackPoint> points;
                           exchange::ImportGpx(path, store, routes, points, sink);
                           if (!points.empty()) {
                               trace.Replace(std::move(points));
                           }
                       });
}

void ExportGpxCommand(QWidget* parent, WaypointStore& store, const RouteStore& routes,
                      const track::Track& recorded, ui::DialogService& dialogs) {
    nav::MessageSink sink = ui::MessageSinkFor(dialogs, parent);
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
