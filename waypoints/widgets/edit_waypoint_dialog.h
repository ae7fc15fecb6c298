#pragma once

#include <QDialog>

#include <memory>

#include "waypoints/waypoint_record.h"

class QCloseEvent;
class QLineEdit;

namespace ui {
class DialogService;
}

namespace waypoints {

class PositionEntry;

// gpsewayp, "GPS-edit waypoint", modal: edits the name and position of a record in place (the
// store's scratch waypoint). "&Ok" and every other way of closing it, the title bar's close
// button included, store the entries and count as confirmed; a position that fails its checks
// or an empty description refuses the close with its message. Only "&Cancel" (or Esc) leaves
// the record as it was.
class EditWaypointDialog : public QDialog {
    Q_OBJECT

  public:
    EditWaypointDialog(WaypointRecord& scratch, ui::DialogService& dialogs,
                       QWidget* parent = nullptr);
    ~EditWaypointDialog() override;

    bool Cancelled() const { return cancelled_; }

  public slots:
    // Esc and "&Cancel".
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    bool Store();

    WaypointRecord& scratch_;
    ui::DialogService& dialogs_;
    QLineEdit* desc_;
    std::unique_ptr<PositionEntry> position_;
    bool cancelled_ = false;
};

}  // namespace waypoints
