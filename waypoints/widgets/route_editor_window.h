#pragma once

#include <vector>

#include "ui/child_window.h"
#include "waypoints/waypoint_record.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace settings {
struct AppSettings;
}
namespace ui {
class DialogService;
}

namespace waypoints {

class RouteStore;
class WaypointStore;

// gpsroute, "GPS-Route": builds RouteList from copies of stored waypoints, shows its length,
// activates it for navigation and opens the route grid. While it is open the waypoint list
// window cannot be opened (w_waypoints). Becoming active or closing asks an open route grid to
// close. Both lists follow their stores, so "Add >>" copies the waypoint whose name is shown and
// "<< Remove" removes the entry shown.
class RouteEditorWindow : public ui::ChildWindow {
    Q_OBJECT

  public:
    RouteEditorWindow(RouteStore& routes, const WaypointStore& store,
                      const settings::AppSettings& settings, ui::DialogService& dialogs,
                      QWidget* parent = nullptr);

  signals:
    // "&Show": the opener opens the route grid gpsrshow.
    void showGridRequested();

  protected:
    void OnActivated() override;
    void OnClosing() override;

  private:
    void OnAdd();
    void OnRemove();
    void OnActivate();
    void OnClear();
    void ShowLength();
    void OnWaypointsChanged();
    void OnRouteChanged();

    RouteStore& routes_;
    const settings::AppSettings& settings_;
    ui::DialogService& dialogs_;
    const WaypointStore& store_;
    // The waypoints as listed: "Add >>" copies exactly what is shown.
    std::vector<WaypointRecord> listed_;
    QListWidget* wplist_;
    QListWidget* rlist_;
    QLabel* rlength_;
    bool ownChange_ = false;  // the window's own edit of the route, which keeps its list itself
};

}  // namespace waypoints
