#pragma once

#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

#include "ais/target_figures.h"
#include "chart/drawing_tool.h"
#include "track/sheet_view.h"
#include "ui/child_window.h"
#include "ui/picture_view.h"

class QLabel;
class QMenu;
class QResizeEvent;

namespace app {
struct RequestFlags;
}
namespace chart {
class DrawingToolController;
}
namespace nav {
struct GotoLeg;
}
namespace nmea {
class FixWatch;
struct LiveLabels;
struct NavState;
}  // namespace nmea
namespace settings {
struct AppSettings;
}
namespace ui {
class DialogService;
class PointerSeam;
}  // namespace ui
namespace waypoints {
class RouteStore;
class WaypointStore;
}  // namespace waypoints

namespace ais {
class AisTraffic;
}

namespace track {

// What the tracksheet reads and writes; everything must outlive the window.
struct TracksheetState {
    settings::AppSettings& settings;       // CurLat, CurLon, SheetScale, the Show options, GridDist
    const nmea::NavState& nav;             // CourseTrue
    const nmea::LiveLabels& labels;        // inputlab, datum, tijd
    app::RequestFlags& requests;           // the Sheet requests, GotoLinePending.Sheet, PopupSource
    waypoints::WaypointStore& waypoints;   // drawn; the right-clicked position becomes the mark
    const waypoints::RouteStore& routes;   // the active route
    TrackStore& tracks;                    // the trace drawn, the recorded track drawn and appended
    const nav::GotoLeg& goLeg;             // the course line
    QMenu* popup = nullptr;                // w_popup, opened by the right mouse button
    ui::PointerSeam* pointer = nullptr;    // Ctrl+arrow moves it; none: the screen's
    const ais::AisTraffic* ais = nullptr;  // the AIS targets drawn; none: no targets
    const nmea::FixWatch* fix = nullptr;   // a stale fix records nothing; none: always live
};

// The positions of the sheet as the pointer read-out and the drawing tool see them: Mercator
// from the window's anchor, which follows the vessel.
class SheetConverter : public chart::PictureConverter {
  public:
    explicit SheetConverter(const SheetView& view) : view_(view) {}
    std::optional<nav::Position> PositionAt(chart::PicturePoint point) const override;

  private:
    const SheetView& view_;
};

// gpstrack, "GPS-track": the plotting sheet drawn in code around the vessel, with the waypoints,
// the active route, the trace, the recorded track, the course line, range circles and a grid.
// It follows the receiver once a second (Timer1), serves the menu's requests every 100 ms
// (Timer2) and records the track as the chart window does.
//
// The mouse and the keys on `chart` belong to the map windows' drawing-tool controller: the
// `position` read-out, the drawing tool with its click delay Timer3, the right button's mark and
// popup menu (PopupSource "track"), scrolling by twips, Ctrl+arrow and Escape. The window hands
// it the Draw Track and Draw Fix requests and resets it whenever the sheet is drawn anew.
class TracksheetWindow : public ui::ChildWindow {
    Q_OBJECT

  public:
    TracksheetWindow(const TracksheetState& state, ui::DialogService& dialogs,
                     QWidget* parent = nullptr);
    ~TracksheetWindow() override;

    // The operations the timers run; tests call them directly.
    void TrackingTick();  // Timer1
    void PollRequests();  // Timer2
    void Redraw();
    void DrawGrid();
    void DrawCircles();
    void DrawCourseLine();
    void CentreOnVessel();

    // "Save tracks&heet": the sheet as now drawn, as a bitmap file.
    void SaveSheet();
    // The sheet as now drawn, figures and the vessel marker included: what saving and printing
    // put out.
    QImage SheetPicture() const;

    ui::PictureView& Picture() const { return *chart_; }
    QLabel& PositionLabel() const { return *position_; }
    QLabel& DirectionLabel() const { return *direction_; }
    chart::DrawingToolController& Tool() const { return *tool_; }
    const SheetView& View() const { return view_; }
    bool Loaded() const { return loaded_; }

  signals:
    // The sheet was cleared and drawn anew; the drawing tool has been reset with it.
    void pictureRebuilt();
    // A track point was recorded: "Save trac&k" may run.
    void trackPointRecorded();
    // A click on `blok`: the track trace window.
    void traceRequested();

  protected:
    void OnOpened() override;
    bool MayClose() override;
    void OnClosing() override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool TakeMapShortcut(QEvent* event);
    void BuildControls();
    void AttachDrawingTool();
    void FollowStores();
    void SetUpTimers();
    SheetInput Input() const;
    void ShowMarker(bool visible, SheetPoint at);
    void PlaceMarker();

  public:
    // The AIS targets over the sheet again (each tracking tick and after a redraw).
    void DrawTargets();

  private:
    // "&Follow vessel" of the Tracksheet menu: the vessel back into the middle half of the view.
    void FollowVesselIfAsked();
    void ReportMessage(const std::string& message);

    TracksheetState state_;
    ui::DialogService& dialogs_;
    SheetView view_;
    SheetConverter converter_{view_};
    std::vector<ui::FigureId> circleFigures_;
    std::optional<SheetPoint> marker_;
    std::vector<ais::TargetSymbol> targets_;

    ui::PictureView* chart_ = nullptr;
    QLabel* curpos_ = nullptr;
    QLabel* position_ = nullptr;
    QLabel* direction_ = nullptr;
    QTimer timer1_;
    QTimer timer2_;
    // A child of the window (its Timer3 is found there), destroyed before the converter it reads.
    std::unique_ptr<chart::DrawingToolController> tool_;
    bool busy_ = false;
    bool loaded_ = false;
    bool storesChanged_ = false;  // what the sheet shows changed since it was drawn
};

}  // namespace track
