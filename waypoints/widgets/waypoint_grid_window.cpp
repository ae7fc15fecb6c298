/*
 * Builds the waypoint rows through one fill step, run directly in the constructor and then tied to
 * the store's change notifications.
 */
#include "waypoints/widgets/waypoint_grid_window.h"

#include "nmea/nav_state.h"
#include "settings/app_settings.h"
#include "ui/busy_cursor.h"
#include "ui/change_follower.h"
#include "ui/dialog_service.h"
#include "waypoints/waypoint_grid.h"
#include "waypoints/waypoint_store.h"
#include "waypoints/widgets/grid_inputs.h"

namespace waypoints {

WaypointGridWindow::WaypointGridWindow(WaypointStore& store, const settings::AppSettings& settings,
                                       const nmea::NavState& navState, ui::DialogService& dialogs,
                                       QWidget* parent)
    : ListGridWindow(QStringLiteral("gpswshow"),
                     QStringLiteral("GPS-Waypoints from current position"),
                     QStringLiteral("Waypoints"), store.Grid, parent) {
    // Runs again after the constructor has returned, so store, settings, navState and dialogs must
    // still exist at each refill.
    const auto fill = [this, &store, &settings, &navState, &dialogs] {
        ui::RunBusy(ui::MessageSinkFor(dialogs, this), [&](const nav::MessageSink& collect) {
            // The inputs are read anew on every run, not kept from the first.
            SetRows(
                WaypointGridRows(store.Waypoints(), GridInputsFrom(settings, navState), collect));
        });
    };
    fill();
    // Movement alone refreshes nothing here: bearings and distances keep the values of the last
    // fill.
    ui::FollowChanges(this, store.Changes(), fill);
}

}  // namespace waypoints
