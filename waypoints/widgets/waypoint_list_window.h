#pragma once

#include "nmea/clock.h"
#include "ui/child_window.h"

class QListWidget;

namespace nav {
struct GotoRequest;
}
namespace settings {
struct AppSettings;
}
namespace ui {
class DialogService;
}

namespace waypoints {

class WaypointStore;

// gpswayp, "GPS-waypoints": the waypoint names in store order with add, edit, delete, show
// (the grid), clear and go-to. While it is open the route editor cannot be opened (w_route).
// Becoming active or closing asks an open waypoint grid to close, as the grid would no longer
// match the store. The list follows the store: whatever replaces it (a load, an import) fills
// the list again, so the buttons always act on the waypoint whose name is shown.
class WaypointListWindow : public ui::ChildWindow {
    Q_OBJECT

  public:
    // "&Add" names the new waypoint by the date and time of `clock` ("dd-mm-yy hh:mm:ss"; the
    // computer's clock when empty).
    WaypointListWindow(WaypointStore& store, nav::GotoRequest& go,
                       const settings::AppSettings& settings, ui::DialogService& dialogs,
                       QWidget* parent = nullptr, nmea::Clock clock = {});

  signals:
    // "&Show": the opener opens the waypoint grid gpswshow.
    void showGridRequested();

  protected:
    void OnActivated() override;
    void OnClosing() override;

  private:
    enum class Select { IfMoreThanOne, IfAny };
    void Refill(Select select);
    // The store index of the selected entry, -1 without a selection.
    int SelectedIndex() const;
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnClear();
    void OnGoTo();
    bool EditScratch();
    void OnStoreChanged();

    WaypointStore& store_;
    nav::GotoRequest& go_;
    const settings::AppSettings& settings_;
    ui::DialogService& dialogs_;
    nmea::Clock clock_;
    QListWidget* wplist_;
    bool ownChange_ = false;  // the window's own edit, which refills by its own rule
};

}  // namespace waypoints
