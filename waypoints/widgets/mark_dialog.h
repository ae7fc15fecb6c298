#pragma once

#include <QDialog>

#include "nmea/clock.h"

class QLabel;
class QLineEdit;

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

// gpsmark, "GPS-mark", modal: turns the mark position (the current position when no mark is
// pending) into a waypoint ("&Ok") or a go-to request ("&GoTo"). "&Cancel", Esc and the title
// bar's close button drop the mark. A mark left without a name is named by its date and time
// from `clock` ("dd-mm-yy / hh:mm:ss"; the computer's clock when empty).
class MarkDialog : public QDialog {
    Q_OBJECT

  public:
    MarkDialog(WaypointStore& store, nav::GotoRequest& go, const settings::AppSettings& settings,
               ui::DialogService& dialogs, QWidget* parent = nullptr, nmea::Clock clock = {});

  public slots:
    void reject() override;

  private:
    void OnOk();
    void OnGoTo();

    WaypointStore& store_;
    nav::GotoRequest& go_;
    ui::DialogService& dialogs_;
    nmea::Clock clock_;
    QLineEdit* mark_;
    QLabel* position_;
};

}  // namespace waypoints
