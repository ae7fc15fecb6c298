#pragma once

#include <QDialog>

class QLineEdit;

namespace ui {
class DialogService;
}

namespace waypoints {

// gpsrtnr, "Garmin route id", modal: asks for the number of the route that a Garmin route file
// holds. "&Ok" takes a number from 0 to 99, rounded to a whole one; anything else is refused and
// the dialog stays open. "&Cancel", Esc and the title bar's close button give -1.
class RouteIdDialog : public QDialog {
    Q_OBJECT

  public:
    explicit RouteIdDialog(ui::DialogService& dialogs, QWidget* parent = nullptr);

    // The chosen route number, or kRouteIdCancelled.
    int GarminRouteId() const { return garminRouteId_; }

  public slots:
    void reject() override;

  private:
    void OnOk();

    ui::DialogService& dialogs_;
    QLineEdit* routenr_;
    int garminRouteId_;
};

// Shows the dialog modally; the route number, or kRouteIdCancelled.
int AskGarminRouteId(ui::DialogService& dialogs, QWidget* parent);

}  // namespace waypoints
