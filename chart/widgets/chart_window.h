#pragma once

#include <QImage>
#include <QString>
#include <QTimer>

#include <optional>
#include <vector>

#include "ais/target_figures.h"
#include "chart/chart_view.h"
#include "chart/drawing_tool.h"
#include "chart/zoom_plan.h"
#include "ui/child_window.h"
#include "ui/picture_view.h"

class QLabel;
class QMenu;
class QResizeEvent;

namespace app {
class AppContext;
}
namespace ui {
class DialogService;
}

namespace chart {

class DrawingToolController;
struct TwipScale;

// The picture position of a point of the shown picture (twips) as the window places it: relative
// to its anchor, at the anchor's scale and projection. None before the window has an anchor.
class AnchorConverter : public PictureConverter {
  public:
    explicit AnchorConverter(const ChartView& view) : view_(view) {}
    std::optional<nav::Position> PositionAt(PicturePoint point) const override;

  private:
    const ChartView& view_;
};

// gpschart, "GPS-chart": the current chart's picture with the vessel, its track, the waypoints,
// the active route, the loaded trace, the course line and the range circles drawn live. Commands
// reach it through the request flags that Timer2 polls; Timer1 is the tracking tick. The pointer
// read-out, the drawing tool (with Timer3, its click delay) and the keys are its one
// DrawingToolController's.
class ChartWindow : public ui::ChildWindow {
    Q_OBJECT

  public:
    ChartWindow(app::AppContext& context, ui::DialogService& dialogs, QWidget* parent = nullptr);
    ~ChartWindow() override;

    // The timers' work, callable directly.
    void TrackingTick();
    void PollRequests();

    // The operations the requests start.
    void LoadChartIntoWindow(CurrentChart chart);
    void Redraw();
    void CentreOnVessel();
    void DrawCircles();
    void DrawCourseLine();
    void ActualSize();
    void Zoom();
    // Ctrl+wheel: `steps` up or down the zoom ladder about the picture point under the pointer.
    void ZoomStep(int steps, QPointF original, QPoint viewportPoint);
    // "S&ave chart".
    void SaveChartBitmap();

    // The picture as now drawn (chart, tracks, marks, removable figures and the vessel marker, at
    // the current zoom): what saving writes and printing prints.
    QImage PictureAsDrawn() const;

    // A right click on the picture stores the mark and opens `popup` (w_popup) at the pointer
    // with PopupSource "chart". `popup` must outlive the window.
    void ConnectPopup(QMenu& popup);

    // The picture, the two read-out labels, the drawing tool with its single-click delay timer
    // (Timer3) and the window's placement of positions.
    ui::PictureView& Picture() const { return *chart_; }
    QLabel& PositionLabel() const { return *position_; }
    QLabel& DirectionLabel() const { return *direction_; }
    DrawingToolController& Tool() const { return *tool_; }
    QTimer& ClickTimer() const;
    const PictureConverter& Converter() const { return converter_; }
    const ChartView& View() const { return view_; }

    bool MarkerVisible() const;
    // The marker's tip, pixels of the shown picture.
    QPointF MarkerAt() const { return markerShown_; }

  signals:
    // The window sets the zoom items (and t_save after a recording) itself.
    void menuItemEnabled(const QString& item, bool enabled);
    // The picture of the chart could not be read: let the user pick another chart file.
    void loadChartRequested();
    // The picture was drawn anew from the chart and the stores (Redraw).
    void pictureRebuilt();

  protected:
    void OnOpened() override;
    bool MayClose() override;
    void OnClosing() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void BuildControls();
    void AttachDrawingTool();
    void FollowStores();
    void RedrawInPlace();
    void PlaceReadOuts();
    void ClearPicture();
    PictureSize PictureTwips() const;
    PixelSize InnerPixels() const;
    TwipScale Scale() const;
    // The AIS targets over the picture again (each tracking tick and after a redraw).
  public:
    void DrawTargets();
    const std::vector<ais::TargetSymbol>& TargetSymbols() const { return targets_; }

  private:
    // Scrolls `position` to the middle of the view; for the vessel also its marker and circles.
    void CentreOn(nav::Position position, bool vessel);
    void ShowMarker(bool show, PicturePoint twips);
    void PlaceMarker();
    void ApplyZoom(const ZoomPlan& plan, std::optional<std::pair<QPointF, QPoint>> about);
    void RebuildFromZoom(float zoom, bool keepView = false);
    void FollowVesselIfAsked();
    void SetZoomItems(bool actualSize, bool fit, bool zoom);
    void PaintSegment(const Segment& segment, int figureWidth, bool courseLine);
    void Fail(const QString& text);

    app::AppContext& context_;
    ui::DialogService& dialogs_;

    ui::PictureView* chart_ = nullptr;
    QLabel* curpos_ = nullptr;
    QLabel* position_ = nullptr;
    QLabel* direction_ = nullptr;
    QTimer timer1_;
    QTimer timer2_;

    ChartView view_;
    AnchorConverter converter_{view_};
    std::vector<ui::FigureId> circleFigures_;
    QPointF markerShown_;
    std::vector<ais::TargetSymbol> targets_;
    bool markerVisible_ = false;
    bool busy_ = false;           // a tick or a request runs (a message box may let the timers in)
    bool storesChanged_ = false;  // what the picture shows changed since it was drawn
    // The pending reload comes from the window's own save, so it reads the window's own copy of
    // the chart: closing the calibration window meanwhile has emptied the program's current one.
    bool reloadOwnChart_ = false;
    DrawingToolController* tool_ = nullptr;  // a child of the window
};

}  // namespace chart
