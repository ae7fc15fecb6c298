/*
 * Binds the import and export items to the waypoint module's commands. Each handler passes the
 * main window as parent, the stores the command reads or fills, and the dialog service. Route and
 * track commands get the waypoint store as well as their own data. As with the other command
 * classes, the object must outlive the function that creates it, since the handlers capture this.
 */
#include "app/widgets/exchange_commands.h"

#include "app/widgets/menu_commands.h"
#include "waypoints/widgets/garmin_commands.h"
#include "waypoints/widgets/gpx_commands.h"

namespace app {
namespace {

class ExchangeCommands : public MenuCommands {
  public:
    ExchangeCommands(MainWindow& window, AppContext& context, ui::DialogService& dialogs)
        : MenuCommands(window, context, dialogs) {}

    void Connect() const {
        On("g_imp_wp", [this] { waypoints::ImportSwpCommand(&window_, Waypoints(), dialogs_); });
        On("g_exp_wp",
           [this] { waypoints::ExportSwpCommand(&window_, Waypoints(), dialogs_, Clock()); });
        On("g_inp_route", [this] {
            waypoints::ImportRwpCommand(&window_, context_.routes, Waypoints(), dialogs_);
        });
        On("g_exp_route", [this] {
            waypoints::ExportRwpCommand(&window_, context_.routes, Waypoints(), dialogs_, Clock());
        });
        On("g_inp_track", [this] {
            waypoints::ImportTwpCommand(&window_, context_.tracks.Trace, Waypoints(), dialogs_);
        });
        // GPX covers waypoints, routes and a track in one command. Import is given Trace and
        // export is given Recorded, the same split as in the track file items.
        On("g_imp_gpx", [this] {
            waypoints::ImportGpxCommand(&window_, Waypoints(), context_.routes,
                                        context_.tracks.Trace, dialogs_);
        });
        On("g_exp_gpx", [this] {
            waypoints::ExportGpxCommand(&window_, Waypoints(), context_.routes,
                                        context_.tracks.Recorded, dialogs_);
        });
    }

  private:
    waypoints::WaypointStore& Waypoints() const { return context_.waypoints; }
    // Handed to the two text exports, g_exp_wp and g_exp_route; the GPX export takes no clock.
    const nmea::Clock& Clock() const { return context_.decoders.LocalTime; }
};

}  // namespace

void ConnectExchangeCommands(MainWindow& window, AppContext& context, ui::DialogService& dialogs) {
    (new ExchangeCommands(window, context, dialogs))->Connect();
}

}  // namespace app
