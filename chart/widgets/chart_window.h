#pragma once

#include <QImage>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

#include "chart/chart_view.h"
#include "chart/drawing_tool.h"
#include "chart/zoom_plan.h"
#include "ui/child_window.h"
#include "ui/picture_view.h"

class QLabel;
class QResizeEvent;

namespace app {
class AppContext;
}
namespace ui {
class DialogService;
}

namespace chart {

struct TwipScale;

// What the chart window tells the drawing tool that attaches to it. The tool listens to the
// picture's mouse and key signals itself (ChartWindow::Picture()) and writes the `position` and
// `direction` labels; the window only hands over what its request poll and its redraws decide.
class ChartToolAttachment {
  public:
    virtual ~ChartToolAttachment() = default;
    // ChartDrawTrackRequest (track mode) or ChartDrawFixRequest (fix mode), served by the poll.
    virtual void ToggleRequested(ToolMode mode) = 0;
    // The base picture was rebuilt (load, redraw, zoom, actual size): nothing of the tool's
    // figure is on it any more.
    virtual void PictureRebuilt() = 0;
};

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
// reach it through the request flags that Timer2 polls; Timer1 is the tracking tick.
class ChartWindow : public ui::ChildWindow {
    Q_OBJECT

  public:
    ChartWindow(app::AppContext& context, ui::DialogService& dialogs, QWidget* parent = nullptr);
    ~ChartWindow() override;

    // The timers' work, callable directly.
    void TrackingTick();
    void PollRequests();

    // The operations the requests start.
    void LoadChartIntoWindow();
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

    // The picture as now drawn (chart, tracks, marks and removable figures, at the current zoom):
    // what saving writes and printing prints.
    QImage PictureAsDrawn() const;

    // For the drawing tool: the picture with its mouse signals, the two read-out labels, the
    // single-click delay timer (Timer3) and the window's placement of positions.
    ui::PictureView& Picture() const { return *chart_; }
    QLabel& PositionLabel() const { return *position_; }
    QLabel& DirectionLabel() const { return *direction_; }
    QTimer& ClickTimer() { return timer3_; }
    const PictureConverter& Converter() const { return converter_; }
    const ChartView& View() const { return view_; }
    void AttachDrawingTool(std::unique_ptr<ChartToolAttachment> tool);
    // Puts `position` at the visible top-left and `direction` beside it, sized to their texts:
    // for the tool after it changes a text.
    void PlaceReadOuts();

    bool MarkerVisible() const;
    // The marker's tip, pixels of the shown picture.
    QPointF MarkerAt() const { return markerShown_; }

  signals:
    // The window sets the zoom items (and t_save after a recording) itself.
    void menuItemEnabled(const QString& item, bool enabled);
    // The picture of the chart could not be read: let the user pick another chart file.
    void loadChartRequested();

  protected:
    void OnOpened() override;
    bool MayClose() override;
    void OnClosing() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void BuildControls();
    PictureSize PictureTwips() const;
    PixelSize InnerPixels() const;
    TwipScale Scale() const;
    void ShowMarker(bool show, PicturePoint twips);
    void PlaceMarker();
    void ApplyZoom(const ZoomPlan& plan, std::optional<std::pair<QPointF, QPoint>> about);
    void RebuildFromZoom(float zoom);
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
    QTimer timer3_;

    ChartView view_;
    AnchorConverter converter_{view_};
    std::vector<ui::FigureId> circleFigures_;
    QPointF markerShown_;
    bool markerVisible_ = false;
    bool busy_ = false;  // a tick or a request runs (a message box may let the timers in)
    std::unique_ptr<ChartToolAttachment> tool_;
};

}  // namespace chart
