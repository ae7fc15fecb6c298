#pragma once

#include <QTimer>

#include "ui/child_window.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace app {
class AppContext;
}
namespace nav {
class AlarmFlash;
}

namespace ais {

// "GPS-AIS targets" (object name `gpsais`): the table of targets (`ais_targets`), dangerous ones
// first in red, lost ones grey, then by range, rewritten every second by Timer1. While a
// dangerous target is not acknowledged the window beeps and flashes at each tick;
// "&Acknowledge" (`ais_ack`) silences it until that target leaves the dangerous state. A double
// click on a row centres the chart window on the target.
class AisWindow : public ui::ChildWindow {
    Q_OBJECT

  public:
    explicit AisWindow(app::AppContext& context, QWidget* parent = nullptr);

    // Timer1's tick: the table again, and the alarm's beep and flash.
    void Refresh();

    // Room for every column of a typical target, so the window opens with nothing cut off.
    QSize sizeHint() const override;

  protected:
    void OnOpened() override;
    void OnClosing() override;

  private:
    void CentreOn(QTableWidgetItem* item);

    app::AppContext& context_;
    QTableWidget* table_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* acknowledge_ = nullptr;
    nav::AlarmFlash* flash_ = nullptr;
    QTimer timer1_;
};

}  // namespace ais
