#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace app {
struct RequestFlags;
}
namespace settings {
struct AppSettings;
}
namespace ui {
class DialogService;
}

namespace track {

// gpsscale, "GPS-tracksheet scale": the tracksheet's scale in the user's distance unit across
// the sheet's visible width. "&Ok" stores a changed scale in SheetScale and raises
// SheetScaleChanged; a scale that is not above 0 is refused with "Invalid scale".
class ScaleDialog : public QDialog {
    Q_OBJECT

  public:
    ScaleDialog(settings::AppSettings& settings, app::RequestFlags& requests,
                ui::DialogService& dialogs, QWidget* parent = nullptr);

  private:
    void OnOk();

    settings::AppSettings& settings_;
    app::RequestFlags& requests_;
    ui::DialogService& dialogs_;
    QLineEdit* scalelen_ = nullptr;
};

}  // namespace track
