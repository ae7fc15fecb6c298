/*
 * Computes the route's leg rows once during construction, then registers the same fill step with
 * the route's change notifications, so opening and refilling share one path.
 */
#include "waypoints/widgets/route_grid_window.h"

#include "nmea/nav_state.h"
#include "settings/app_settings.h"
#include "ui/busy_cursor.h"
#include "ui/change_follower.h"
#include "ui/dialog_service.h"
#include "waypoints/route_grid.h"
#include "waypoints/route_store.h"
#include "waypoints/widgets/grid_inputs.h"

namespace waypoints {

RouteGridWindow::RouteGridWindow(RouteStore& routes, const settings::AppSettings& settings,
                                 const nmea::NavState& navState, ui::DialogService& dialogs,
                                 QWidget* parent)
    : ListGridWindow(QStringLiteral("gpsrshow"), QStringLiteral("GPS-Route"),
                     QStringLiteral("Route"), routes.Grid, parent) {
    // The reference captures bind to the caller's objects, not to the constructor's parameters, so
    // those four objects must outlive the last refill.
    const auto fill = [this, &routes, &settings, &navState, &dialogs] {
        ui::RunBusy(ui::MessageSinkFor(dialogs, this), [&](const nav::MessageSink& collect) {
            SetRows(RouteGridRows(routes.RouteList(), GridInputsFrom(settings, navState), collect));
        });
    };
    fill();
    // A change in settings or navState alone starts no refill here.
    ui::FollowChanges(this, routes.Changes(), fill);
}

}  // namespace waypoints
