#include "app/widgets/waypoint_commands.h"

#include <QAction>
#include <QMdiArea>

#include "app/app_context.h"
#include "app/widgets/main_menu.h"
#include "app/widgets/main_window.h"
#include "ui/mdi_windows.h"
#include "waypoints/widgets/file_commands.h"
#include "waypoints/widgets/mark_dialog.h"
#include "waypoints/widgets/route_editor_window.h"
#include "waypoints/widgets/route_grid_window.h"
#include "waypoints/widgets/waypoint_grid_window.h"
#include "waypoints/widgets/waypoint_list_window.h"

namespace app {
namespace {

// Keeps the menu's enable rules in step with the window; connected before it is shown, because
// it reports its opening from its first show.
void FollowInMenu(waypoints::ChildWindow* child, MainMenu& menu) {
    QObject::connect(child, &waypoints::ChildWindow::opened, &menu, &MainMenu::WindowOpened);
    QObject::connect(child, &waypoints::ChildWindow::closed, &menu, &MainMenu::WindowClosed);
}

// The handlers' state; a child of the main window, so it lives as long as the menu it serves.
class WaypointCommands : public QObject {
  public:
    WaypointCommands(MainWindow& window, AppContext& context, ui::DialogService& dialogs)
        : QObject(&window), window_(window), context_(context), dialogs_(dialogs) {}

    void Connect() const {
        On("wp_load",
           [this] { waypoints::LoadWaypointsCommand(&window_, context_.waypoints, dialogs_); });
        On("wp_append",
           [this] { waypoints::AppendWaypointsCommand(&window_, context_.waypoints, dialogs_); });
        On("wp_save",
           [this] { waypoints::SaveWaypointsCommand(&window_, context_.waypoints, dialogs_); });
        On("rt_load", [this] { waypoints::LoadRouteCommand(&window_, context_.routes, dialogs_); });
        On("rt_save", [this] { waypoints::SaveRouteCommand(&window_, context_.routes, dialogs_); });
        On("wp_print", [this] { context_.waypoints.Grid.PrintRequested = true; });
        On("rt_print", [this] { context_.routes.Grid.PrintRequested = true; });
        On("w_waypoints", [this] { OpenWaypointList(); });
        On("wp_wshow", [this] { OpenWaypointGrid(); });
        On("w_route", [this] { OpenRouteEditor(); });
        On("wp_rshow", [this] { OpenRouteGrid(); });
        On("w_mark", [this] { Mark(); });
    }

  private:
    template <typename Handler>
    void On(const char* item, Handler handler) const {
        QObject::connect(window_.Menu().Action(QString::fromLatin1(item)), &QAction::triggered,
                         this, handler);
    }

    // Opens the window `create` makes, or brings the open one to the front.
    template <typename Create>
    void Open(const char* name, Create create) const {
        ui::OpenOrRaise(*window_.MdiArea(), QString::fromLatin1(name),
                        [this, create]() -> QWidget* {
                            waypoints::ChildWindow* child = create();
                            FollowInMenu(child, window_.Menu());
                            return child;
                        });
    }

    void OpenWaypointList() const {
        Open("gpswayp", [this] {
            auto* list = new waypoints::WaypointListWindow(context_.waypoints, context_.go,
                                                           context_.settings, dialogs_);
            QObject::connect(list, &waypoints::WaypointListWindow::showGridRequested, this,
                             [this] { OpenWaypointGrid(); });
            return list;
        });
    }

    void OpenWaypointGrid() const {
        Open("gpswshow", [this] {
            return new waypoints::WaypointGridWindow(context_.waypoints, context_.settings,
                                                     context_.nav, dialogs_);
        });
    }

    void OpenRouteEditor() const {
        Open("gpsroute", [this] {
            auto* editor = new waypoints::RouteEditorWindow(context_.routes, context_.waypoints,
                                                            context_.settings, dialogs_);
            QObject::connect(editor, &waypoints::RouteEditorWindow::showGridRequested, this,
                             [this] { OpenRouteGrid(); });
            return editor;
        });
    }

    void OpenRouteGrid() const {
        Open("gpsrshow", [this] {
            return new waypoints::RouteGridWindow(context_.routes, context_.settings, context_.nav,
                                                  dialogs_);
        });
    }

    void Mark() const {
        context_.waypoints.SetMark({context_.settings.CurLat, context_.settings.CurLon});
        waypoints::MarkDialog dialog(context_.waypoints, context_.go, context_.settings, dialogs_,
                                     &window_);
        dialog.exec();
    }

    MainWindow& window_;
    AppContext& context_;
    ui::DialogService& dialogs_;
};

}  // namespace

void ConnectWaypointCommands(MainWindow& window, AppContext& context, ui::DialogService& dialogs) {
    (new WaypointCommands(window, context, dialogs))->Connect();
}

}  // namespace app
