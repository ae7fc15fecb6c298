#pragma once

#include <QDialog>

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
// bar's close button drop the mark.
class MarkDialog : public QDialog {
    Q_OBJECT

  public:
    MarkDialog(WaypointStore& store, nav::GotoRequest& go, const settings::AppSettings& settings,
               ui::DialogService& dialogs, QWidget* parent = nullptr);

  public slots:
    void reject() override;

  private:
    void OnOk();
    void OnGoTo();

    WaypointStore& store_;
    nav::GotoRequest& go_;
    ui::DialogService& dialogs_;
    QLineEdit* mark_;
    QLabel* position_;
};

}  // namespace waypoints
