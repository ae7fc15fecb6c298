#pragma once

#include <QString>
#include <QTimer>

#include "ui/child_window.h"
#include "waypoints/grid_cells.h"
#include "waypoints/grid_state.h"

class QTableWidget;

namespace waypoints {

// A snapshot grid of seven columns with a fixed header row: the waypoints from the current
// position (gpswshow) and the legs of the route (gpsrshow). It sets the grid-open flag while
// open, and its Timer1 (100 ms) serves the print and close requests of its GridState.
//
// Ctrl+C (the platform's copy key) on the grid, or "&Copy" in the grid's context menu, copies
// the whole grid to the clipboard: every cell followed by a tab, every row by CR LF.
class ListGridWindow : public ui::ChildWindow {
    Q_OBJECT

  public:
    // Column widths in widths of the letter "A", widened where a text needs more; columns 3 to 6
    // are right-aligned.
    static constexpr int kColumnWidthsInA[kGridColumns] = {15, 10, 10, 8, 8, 8, 8};

    ~ListGridWindow() override;

    QTableWidget* Grid() const { return grid_; }
    // The texts shown, the header row first.
    const GridRows& Rows() const { return rows_; }
    // The printed page's title: "Waypoints" or "Route".
    const QString& PrintTitle() const { return printTitle_; }
    void CopyToClipboard();

    QSize sizeHint() const override;

  signals:
    // The print request was served: the grid is to be printed with this title.
    void printRequested(const QString& title);

  protected:
    ListGridWindow(const QString& objectName, const QString& caption, const QString& printTitle,
                   GridState& state, QWidget* parent);
    // Fills the grid; rows[0] is the header row.
    void SetRows(GridRows rows);
    void OnClosing() override;

  private:
    void OnTimer1();
    void SetColumnWidths();
    bool eventFilter(QObject* watched, QEvent* event) override;

    GridState& state_;
    QString printTitle_;
    QTableWidget* grid_;
    QTimer timer1_;
    GridRows rows_;
};

}  // namespace waypoints
