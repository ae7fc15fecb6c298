/*
 * Turns waypoint and route menu items into actions on the stores held by the shared context. File
 * items call the load, append and save commands directly, print items only raise a flag in a
 * store, and window items hand a name and a creating callback to Open. The list and the route
 * editor can ask for their grids too, and those requests take the same path as the menu items.
 * Both ways of marking end in one dialog, which works on the mark already in the waypoint store.
 */
#include "app/widgets/waypoint_commands.h"

#include <QTableWidget>

#include "app/widgets/menu_commands.h"
#include "waypoints/widgets/file_commands.h"
#include "waypoints/widgets/mark_dialog.h"
#include "waypoints/widgets/route_editor_window.h"
#include "waypoints/widgets/route_grid_window.h"
#include "waypoints/widgets/waypoint_grid_window.h"
#include "waypoints/widgets/waypoint_list_window.h"

namespace app {
namespace {

class WaypointCommands : public MenuCommands {
  public:
    WaypointCommands(MainWindow& window, AppContext& context, ui::DialogService& dialogs)
        : MenuCommands(window, context, dialogs) {}

    void Connect() const {
        On("wp_load",
           [this] { waypoints::LoadWaypointsCommand(&window_, context_.waypoints, dialogs_); });
        On("wp_append",
           [this] { waypoints::AppendWaypointsCommand(&window_, context_.waypoints, dialogs_); });
        On("wp_save",
           [this] { waypoints::SaveWaypointsCommand(&window_, context_.waypoints, dialogs_); });
        On("rt_load", [this] { waypoints::LoadRouteCommand(&window_, context_.routes, dialogs_); });
        On("rt_save", [this] { waypoints::SaveRouteCommand(&window_, context_.routes, dialogs_); });
        // Nothing is printed here: the flag is left in the store, and printing happens once a grid
        // window emits printRequested, which PrintsOnRequest has connected.
        On("wp_print", [this] { context_.waypoints.Grid.PrintRequested = true; });
        On("rt_print", [this] { context_.routes.Grid.PrintRequested = true; });
        On("w_waypoints", [this] { OpenWaypointList(); });
        On("wp_wshow", [this] { OpenWaypointGrid(); });
        On("w_route", [this] { OpenRouteEditor(); });
        On("wp_rshow", [this] { OpenRouteGrid(); });
        On("w_mark", [this] { Mark(); });
        // The popup's mark position is the right-clicked one, already stored.
        On("p_mark", [this] { OpenMarkDialog(); });
    }

  private:
    void OpenWaypointList() const {
        Open(QStringLiteral("gpswayp"), [this] {
            auto* list = new waypoints::WaypointListWindow(context_.waypoints, context_.go,
                                                           context_.settings, dialogs_, nullptr,
                                                           context_.decoders.LocalTime);
            // Connected inside the callback, so a newly created list has its grid request wired
            // before Open receives it.
            QObject::connect(list, &waypoints::WaypointListWindow::showGridRequested, this,
                             [this] { OpenWaypointGrid(); });
            return list;
        });
    }

    void OpenWaypointGrid() const {
        Open(QStringLiteral("gpswshow"), [this] {
            return PrintsOnRequest(new waypoints::WaypointGridWindow(
                context_.waypoints, context_.settings, context_.nav, dialogs_));
        });
    }

    void OpenRouteEditor() const {
        Open(QStringLiteral("gpsroute"), [this] {
            auto* editor = new waypoints::RouteEditorWindow(context_.routes, context_.waypoints,
                                                            context_.settings, dialogs_);
            QObject::connect(editor, &waypoints::RouteEditorWindow::showGridRequested, this,
                             [this] { OpenRouteGrid(); });
            return editor;
        });
    }

    void OpenRouteGrid() const {
        Open(QStringLiteral("gpsrshow"), [this] {
            return PrintsOnRequest(new waypoints::RouteGridWindow(
                context_.routes, context_.settings, context_.nav, dialogs_));
        });
    }

    // The grid window's served print request prints its grid with the window's title.
    template <typename GridWindow>
    GridWindow* PrintsOnRequest(GridWindow* grid) const {
        // The grid is also the connection's context object, so the connection ends with the window
        // and the captured pointer is not used after that. Returning the same pointer lets the
        // call wrap the new expression in the callbacks.
        QObject::connect(grid, &waypoints::ListGridWindow::printRequested, grid,
                         [this, grid](const QString& title) {
                             window_.PrintJobs().PrintGrid(&window_, *grid->Grid(), title);
                         });
        return grid;
    }

    void Mark() const {
        // The position has to be stored before the dialog opens, since the dialog is given the
        // store and no separate position.
        context_.waypoints.SetMark({context_.settings.CurLat, context_.settings.CurLon});
        OpenMarkDialog();
    }

    void OpenMarkDialog() const {
        // The dialog lives on the stack: exec blocks until it is closed, and it is destroyed on
        // return.
        waypoints::MarkDialog dialog(context_.waypoints, context_.go, context_.settings, dialogs_,
                                     &window_, context_.decoders.LocalTime);
        dialog.exec();
    }
};

}  // namespace

// The connected handlers use this object long after the call returns, so a local variable would
// leave them with a dangling pointer.
void ConnectWaypointCommands(MainWindow& window, AppContext& context, ui::DialogService& dialogs) {
    (new WaypointCommands(window, context, dialogs))->Connect();
}

}  // namespace app
