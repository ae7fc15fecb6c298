#pragma once

#include <QDialog>

#include <cstdint>

class QLineEdit;

namespace ui {
class DialogService;
}

namespace chart {

// gpszoom, "GPS-zoomfactor": asks for a zoom percentage. "&Ok" sets `request` (the chart
// window's ChartZoomRequest) to the percentage rounded to a whole number and closes; what rounds
// outside 1 to 32767 gives "No factor" and the dialog stays. "&Cancel" requests nothing.
class ZoomDialog : public QDialog {
    Q_OBJECT

  public:
    ZoomDialog(std::int16_t& request, ui::DialogService& dialogs, QWidget* parent = nullptr);

  private:
    void OnOk();

    std::int16_t& request_;
    ui::DialogService& dialogs_;
    QLineEdit* factor_ = nullptr;
};

}  // namespace chart
