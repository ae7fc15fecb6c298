#pragma once

#include <QString>

#include <array>
#include <memory>

#include "chart/calibration.h"
#include "ui/child_window.h"
#include "ui/picture_view.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace nav {
class PositionGroup;
}
namespace ui {
class DialogService;
}
namespace waypoints {
class WaypointStore;
}

namespace chart {

// What the calibration window reads and writes; both must outlive it.
struct CalibrationWindowState {
    CurrentChart& chart;                        // filled by Save Chart, its picture path emptied on
                                                // closing
    const waypoints::WaypointStore& waypoints;  // the two waypoint lists
};

// gpscalib, "GPS-calibrate": the user loads a chart picture ("&Load Bitmap"), clicks two points
// on it, gives their positions (typed, or taken from a stored waypoint) and the projection, and
// "&Save Chart" writes the chart file. The marks are kept in twips of the picture at its actual
// size and shown as crosses over it.
class CalibrationWindow : public ui::ChildWindow {
    Q_OBJECT

  public:
    CalibrationWindow(const CalibrationWindowState& state, ui::DialogService& dialogs,
                      QWidget* parent = nullptr);
    ~CalibrationWindow() override;

    // The picture the marks are made on: the path given by "&Load Bitmap", empty before.
    const QString& PicturePath() const { return picturePath_; }

  protected:
    void OnOpened() override;
    void OnClosing() override;

  private:
    void BuildControls();
    QWidget* BuildPositionPanel(int number);
    QWidget* BuildProjectionFrame();
    void LoadBitmapCommand();
    void ShowPicture(const QImage& picture, const QString& path);
    void ClearEntries();
    void OnPicturePressed(const ui::PicturePoint& at, Qt::MouseButton button);
    void OnPictureReleased(Qt::MouseButton button);
    void SetMark(int index, QPointF twips);
    void ShowMarkCross(int index, QPointF twips);
    void SaveChartCommand();
    CalibrationForm Form() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    CalibrationWindowState state_;
    ui::DialogService& dialogs_;
    QString picturePath_;
    QPointF pointer_;              // the last pointer position over the picture, twips
    bool clickOnPicture_ = false;  // the left button went down on the picture

    ui::PictureView* pic1_ = nullptr;
    QPushButton* load_ = nullptr;
    QPushButton* save_ = nullptr;
    QRadioButton* pos1_ = nullptr;
    QRadioButton* pos2_ = nullptr;
    QRadioButton* linear_ = nullptr;
    QRadioButton* mercator_ = nullptr;
    QLineEdit* desc_ = nullptr;
    std::array<std::unique_ptr<nav::PositionGroup>, 2> positions_;
    std::array<QComboBox*, 2> wplists_{};
    std::array<QLabel*, 2> xLabels_{};
    std::array<QLabel*, 2> yLabels_{};
    std::array<std::array<ui::FigureId, 2>, 2> crosses_{};  // per mark: across, down; 0 = none
};

}  // namespace chart
