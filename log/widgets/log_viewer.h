#pragma once

#include <QDialog>

#include <string_view>

#include "log/log_table.h"

class QTableView;

namespace logging {

class LogTableModel;

// gpslshow, "GPS-Show log", modal: the log in a grid (Grid1) that fills the window, one row per
// line in file order under the header row. A double click on the grid copies the whole grid,
// header included, to the clipboard. The viewer closes itself once it stops being the active
// window.
class LogViewer : public QDialog {
    Q_OBJECT

  public:
    LogViewer(LogLines lines, std::string_view distanceUnit, QWidget* parent = nullptr);

    QTableView* Grid() const { return grid_; }
    void CopyToClipboard();
    // Whether the viewer has been the active window since it opened.
    bool WasActive() const { return wasActive_; }

  protected:
    bool event(QEvent* event) override;

  private:
    void SetColumnWidths();

    LogTableModel* model_;
    QTableView* grid_;
    bool wasActive_ = false;
};

}  // namespace logging
