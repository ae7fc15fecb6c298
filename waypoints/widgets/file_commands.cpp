/*
 * Runs the load, append and save commands for waypoint and route files, using the dialog service
 * and the two stores. A command first checks whether it may go ahead (unsaved changes before a
 * load, an empty store before a save), then asks for the file, remembers the chosen name in the
 * store and last does the file work under RunBusy. Errors from that work go to the sink that
 * RunBusy passes to the callback. A return before the name is stored leaves the store as it was.
 */
#include "waypoints/widgets/file_commands.h"

#include <QFile>

#include "ui/busy_cursor.h"
#include "ui/dialog_service.h"
#include "waypoints/record_file.h"
#include "waypoints/route_store.h"
#include "waypoints/waypoint_store.h"

namespace waypoints {
namespace {

ui::FileRequest WaypointFiles(const std::string& fileName) {
    return {QStringLiteral("Waypointfiles (*.WP)|*.WP"), QStringLiteral("WP"),
            QString::fromStdString(fileName), false};
}

ui::FileRequest RouteFiles(const std::string& fileName) {
    return {QStringLiteral("Routefiles (*.RT)|*.RT"), QStringLiteral("RT"),
            QString::fromStdString(fileName), false};
}

// Shared by load and append: `replace` decides both whether the question is asked and which store
// call runs. Appending needs no question because the waypoints already in the store are not
// replaced.
void ReadWaypoints(QWidget* parent, WaypointStore& store, ui::DialogService& dialogs,
                   bool replace) {
    if (replace && !MayReplaceWaypoints(parent, store, dialogs)) {
        return;
    }
    std::optional<QString> chosen = dialogs.OpenFile(parent, WaypointFiles(""));
    if (!chosen) {
        return;
    }
    // The name is kept before the file is read, so it stays changed even when the read reports
    // errors. An append changes it too, and SaveWaypointsCommand later proposes it.
    store.WaypointFileName = chosen->toStdString();
    ui::RunBusy(ui::MessageSinkFor(dialogs, parent), [&](const nav::MessageSink& collect) {
        if (replace) {
            store.LoadFile(FilePath(*chosen), collect);
        } else {
            store.AppendFile(FilePath(*chosen), collect);
        }
    });
}

}  // namespace

std::filesystem::path FilePath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool MayReplaceWaypoints(QWidget* parent, const WaypointStore& store, ui::DialogService& dialogs) {
    return ui::MayDiscard(dialogs, parent, store.WaypointsUnsaved,
                          QString::fromUtf8(kLoadWaypointsAnyway));
}

bool MayReplaceRoute(QWidget* parent, const RouteStore& routes, ui::DialogService& dialogs) {
    return ui::MayDiscard(dialogs, parent, routes.RouteUnsaved,
                          QString::fromUtf8(kLoadRouteAnyway));
}

void LoadWaypointsCommand(QWidget* parent, WaypointStore& store, ui::DialogService& dialogs) {
    ReadWaypoints(parent, store, dialogs, true);
}

void AppendWaypointsCommand(QWidget* parent, WaypointStore& store, ui::DialogService& dialogs) {
    ReadWaypoints(parent, store, dialogs, false);
}

void SaveWaypointsCommand(QWidget* parent, WaypointStore& store, ui::DialogService& dialogs) {
    nav::MessageSink sink = ui::MessageSinkFor(dialogs, parent);
    if (store.Empty()) {
        nav::Report(sink, kNoWaypoints);
        return;
    }
    ui::FileRequest request = WaypointFiles(store.WaypointFileName);
    // Leaves the question about an existing file to the dialog, so this command asks none of its
    // own, unlike SaveRouteCommand.
    request.confirmOverwrite = true;
    std::optional<QString> chosen = dialogs.SaveFile(parent, request);
    if (!chosen) {
        return;
    }
    store.WaypointFileName = chosen->toStdString();
    ui::RunBusy(
        sink, [&](const nav::MessageSink& collect) { store.SaveFile(FilePath(*chosen), collect); });
}

void LoadRouteCommand(QWidget* parent, RouteStore& routes, ui::DialogService& dialogs) {
    if (!MayReplaceRoute(parent, routes, dialogs)) {
        return;
    }
    std::optional<QString> chosen = dialogs.OpenFile(parent, RouteFiles(""));
    if (!chosen) {
        return;
    }
    routes.RouteFileName = chosen->toStdString();
    ui::RunBusy(ui::MessageSinkFor(dialogs, parent), [&](const nav::MessageSink& collect) {
        routes.LoadFile(FilePath(*chosen), collect);
    });
}

void SaveRouteCommand(QWidget* parent, RouteStore& routes, ui::DialogService& dialogs) {
    nav::MessageSink sink = ui::MessageSinkFor(dialogs, parent);
    // Checked before the dialog, so that nobody picks a file for a route that has no points to
    // write.
    if (routes.RouteCount() == 0) {
        nav::Report(sink, kNoRoute);
        return;
    }
    std::optional<QString> chosen = dialogs.SaveFile(parent, RouteFiles(routes.RouteFileName));
    if (!chosen) {
        return;
    }
    routes.RouteFileName = chosen->toStdString();
    // The question appears only for an existing file, and any answer but Yes ends the command
    // before SaveFile can touch that file.
    if (RecordFileExists(FilePath(*chosen)) &&
        dialogs.ShowMessage(parent, QString::fromUtf8(kRouteExists), ui::Buttons::YesNo, true) !=
            ui::Answer::Yes) {
        return;
    }
    ui::RunBusy(sink, [&](const nav::MessageSink& collect) {
        routes.SaveFile(FilePath(*chosen), collect);
    });
}

}  // namespace waypoints
