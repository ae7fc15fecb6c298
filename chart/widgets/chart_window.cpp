/*
 * Shows the current chart with the vessel, track, route, waypoints, range circles and AIS targets
 * over it. One timer polls the request flags in the application context every 100 ms, the other
 * advances the tracking every second; busy_ keeps either from starting work while the other's is
 * unfinished, for instance behind a message box. Planning functions work out positions in twips
 * from view_, and this class gathers their input and paints the results. Strokes go into a
 * restorable picture, circles are separate figures, and the vessel marker is a label. Loading,
 * zooming and redrawing therefore have to keep view_, the picture and the figure ids in step.
 */
#include "chart/widgets/chart_window.h"

#include "ais/widgets/target_marks.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include "app/app_context.h"
#include "chart/projection.h"
#include "chart/redraw_plan.h"
#include "chart/view_figures.h"
#include "chart/widgets/chart_window_drawing.h"
#include "chart/widgets/drawing_tool_controller.h"
#include "chart/widgets/map_controls.h"
#include "chart/widgets/popup_menu.h"
#include "ui/busy_cursor.h"
#include "ui/change_follower.h"
#include "ui/dialog_service.h"
#include "ui/picture_files.h"
#include "ui/qt_text.h"

namespace chart {
namespace {

const QString kCaption = QStringLiteral("GPS-chart");
const QString kCancelTracking = QStringLiteral("Cancel tracking?");
const QString kBitmapExists = QStringLiteral("Bitmapfile exists, overwrite?");
constexpr double kLabelInset = 10.0;  // twips from the visible top-left

}  // namespace

// Gives no position until a chart has been anchored with a scale above zero, so callers must
// handle the empty result.
std::optional<nav::Position> AnchorConverter::PositionAt(PicturePoint point) const {
    if (!view_.anchorSet || view_.anchor.unitsPerMinute <= 0.0f) {
        return std::nullopt;
    }
    return ChartToGeo(view_.anchor, point);
}

// The order matters: BuildControls creates the picture view and the labels that the twip metrics
// and the drawing tool then use. The timers are only set up here; OnOpened starts the polling, and
// a successful load starts the tracking.
ChartWindow::ChartWindow(app::AppContext& context, ui::DialogService& dialogs, QWidget* parent)
    : ui::ChildWindow(QStringLiteral("gpschart"), kCaption, parent),
      context_(context),
      dialogs_(dialogs) {
    BuildControls();
    SetUpTimer(timer1_, "Timer1", 1000, [this] { TrackingTick(); });
    SetUpTimer(timer2_, "Timer2", 100, [this] { PollRequests(); });
    const ui::TwipMetrics metrics = ui::TwipMetrics::Screen();
    chart_->SetTwipMetrics(metrics);
    view_.twipsPerPixelX = static_cast<float>(metrics.TwipsPerPixelX());
    view_.twipsPerPixelY = static_cast<float>(metrics.TwipsPerPixelY());
    AttachDrawingTool();
    FollowStores();
}

ChartWindow::~ChartWindow() = default;

// The waypoints, the active route or the trace changed behind the window (an import, a loaded
// track, the mark dialog): the next poll draws them again, once however many changed.
void ChartWindow::FollowStores() {
    const auto redrawSoon = [this] { storesChanged_ = true; };
    ui::FollowChanges(this, context_.waypoints.Changes(), redrawSoon);
    ui::FollowChanges(this, context_.routes.ActiveRouteChanges(), redrawSoon);
    ui::FollowChanges(this, context_.tracks.Trace.Changes(), redrawSoon);
}

void ChartWindow::BuildControls() {
    chart_ = ChartPictureView(this);

    curpos_ = VesselMarkerLabel(chart_->viewport());
    position_ = ReadOutLabel(chart_->viewport(), "position");
    direction_ = ReadOutLabel(chart_->viewport(), "direction");
    direction_->hide();
    PlaceReadOuts();
    // The marker is a child of the viewport, not part of the picture, so it has to be moved after
    // every scroll to stay on its chart position.
    connect(chart_, &ui::PictureView::scrolled, this, [this] { PlaceMarker(); });
    connect(chart_, &ui::PictureView::zoomStepRequested, this,
            [this](int steps, const ui::PicturePoint& at, QPoint viewportPoint) {
                ZoomStep(steps, at.original, viewportPoint);
            });
    resize(640, 480);
}

void ChartWindow::resizeEvent(QResizeEvent* event) {
    ui::ChildWindow::resizeEvent(event);
    // A fitted picture no longer fits a resized window: "&Fit in window" may fit it again.
    if (!Minimised() && view_.anchorSet) {
        emit menuItemEnabled(QStringLiteral("ch_zoomout"), true);
    }
}

void ChartWindow::AttachDrawingTool() {
    tool_ = new DrawingToolController(*chart_, converter_, *position_, *direction_,
                                      MapWindow::Chart, context_.settings, context_.nav, this);
    // targets_ is read at the moment of the call, so the names match the marks that DrawTargets
    // drew last.
    tool_->SetNameAt([this](QPointF shown) { return ais::NameAt(targets_, shown); });
    connect(tool_, &DrawingToolController::closeRequested, this, [this] { CloseWindow(); });
}

void ChartWindow::ConnectPopup(QMenu& popup) {
    ConnectMapPopup(*tool_, popup, context_.requests.PopupSource, context_.waypoints,
                    MapWindow::Chart);
}

QTimer& ChartWindow::ClickTimer() const {
    return tool_->ClickTimer();
}

// Requests left from before the window opened are dropped, since loading draws everything afresh.
// Polling starts last, so no poll can run while the first load is still showing a question or a
// message.
void ChartWindow::OnOpened() {
    auto& requests = context_.requests;
    requests.ChartRefreshRequest = false;
    requests.ChartPositionRequest = false;
    requests.ChartCirclesToggled = false;
    OpenChartView(view_, context_.tracks.Recorded);
    LoadChartIntoWindow(context_.chart);
    timer2_.start();
}

bool ChartWindow::MayClose() {
    return dialogs_.ShowMessage(this, kCancelTracking, ui::Buttons::YesNo) == ui::Answer::Yes;
}

// The click timer belongs to the tool but is stopped here too, so that none of the three fires
// into a closing window.
void ChartWindow::OnClosing() {
    timer1_.stop();
    timer2_.stop();
    tool_->ClickTimer().stop();
}

TwipScale ChartWindow::Scale() const {
    return {view_.twipsPerPixelX, view_.twipsPerPixelY};
}

// Measures the picture as shown, zoom included, so a change of zoom must reach chart_ before
// anything is planned with this. At 15 twips per pixel, a picture shown 640 pixels wide gives
// 9600.
PictureSize ChartWindow::PictureTwips() const {
    const QSize shown = chart_->ShownSize();
    return {static_cast<float>(shown.width() * view_.twipsPerPixelX),
            static_cast<float>(shown.height() * view_.twipsPerPixelY)};
}

// The viewport size as it would be without scroll bars, so that the fit does not depend on whether
// they happen to be visible. VisibleSize is used instead where the area really in view counts.
PixelSize ChartWindow::InnerPixels() const {
    const QSize inner = chart_->maximumViewportSize();
    return {inner.width(), inner.height()};
}

// The item ids read differently from their use: ch_zoomin is the actual-size item and ch_zoomout
// the fit item.
void ChartWindow::SetZoomItems(bool actualSize, bool fit, bool zoom) {
    emit menuItemEnabled(QStringLiteral("ch_zoomin"), actualSize);
    emit menuItemEnabled(QStringLiteral("ch_zoomout"), fit);
    emit menuItemEnabled(QStringLiteral("ch_zoom"), zoom);
}

void ChartWindow::Fail(const QString& text) {
    dialogs_.ShowMessage(this, text);
}

// The chart is taken by value, so that a change to the context or to view_ while a dialog is open
// does not alter the one being loaded. The request is cleared first: a failed load is then not
// repeated on every poll, and a request raised meanwhile is kept for the next one.
void ChartWindow::LoadChartIntoWindow(CurrentChart chart) {
    context_.requests.ChartReloadRequest = false;
    reloadOwnChart_ = false;
    const std::filesystem::path picturePath = PicturePath(chart.FilePath, chart.Record.BitmapPath);
    const QString path = QString::fromStdString(picturePath.string());
    const ui::LoadedPicture loaded = [this, &path] {
        ui::BusyCursor busy;
        return ui::LoadPicture(path, {}, ui::AskBeforeLargePicture(this, dialogs_));
    }();
    // Declining a large picture keeps the previous picture, its anchor and its tracking as they
    // were.
    if (loaded.status == ui::PictureLoadStatus::Declined) {
        return;
    }
    if (loaded.status == ui::PictureLoadStatus::TooLarge) {
        ClearPicture();
        Fail(loaded.message);
        return;
    }
    // Only this kind of failure goes on to ask for another chart; a picture that is too large just
    // leaves the window empty.
    if (loaded.status != ui::PictureLoadStatus::Loaded) {
        ClearPicture();
        Fail(loaded.status == ui::PictureLoadStatus::NotRegular
                 ? loaded.message
                 : ui::ToQString(LoadingFailedText(picturePath)));
        emit loadChartRequested();
        return;
    }
    const PixelSize picture{loaded.image.width(), loaded.image.height()};
    if (PictureTooLarge(picture, InnerPixels())) {
        ClearPicture();
        Fail(ui::kChartTooLarge);
        return;
    }
    // Tracking pauses while picture and anchor are exchanged and starts again with a full second's
    // wait. The early returns above do not touch this timer.
    timer1_.stop();
    chart_->SetPicture(loaded.image);
    circleFigures_.clear();
    AnchorAtReference(view_, chart, 1.0f);
    Redraw();
    // A new picture is shown at actual size, so that item is disabled while fit and zoom are
    // offered.
    SetZoomItems(false, true, true);
    timer1_.start();
}

// A picture that could not be shown leaves the window empty, and the tool with nothing drawn.
void ChartWindow::ClearPicture() {
    chart_->SetPicture(QImage());
    circleFigures_.clear();
    tool_->Reset();
}

// Rebuilds everything drawn over the chart from the stores and the settings. The flags are cleared
// before the work, so a request or store change that arrives during it causes another redraw
// instead of being lost.
void ChartWindow::Redraw() {
    auto& requests = context_.requests;
    requests.ChartTrackToggled = false;
    requests.ChartRefreshRequest = false;
    storesChanged_ = false;
    // Callers may or may not hold busy_ already: a poll does, the first load does not. Restoring
    // the earlier value keeps a poll protected until it has finished its remaining requests.
    const bool wasBusy = busy_;
    busy_ = true;
    ui::BusyCursor hourglass;
    const auto& settings = context_.settings;
    RedrawInput input;
    input.waypoints = context_.waypoints.Waypoints();
    input.route = context_.routes.ActiveRoute();
    input.trace = context_.tracks.Trace.Points();
    input.traceBreaks = context_.tracks.Trace.Breaks();
    input.track = &context_.tracks.Recorded;
    input.showTrack = settings.ShowChartTrack;
    input.minimised = Minimised();
    input.picture = PictureTwips();
    input.distanceFactor = settings.DistanceFactor;
    input.distanceUnit = settings.DistanceUnit;
    const RedrawPlan plan = PlanRedraw(view_, input, ui::MessageSinkFor(dialogs_, this));

    // The picture starts again from the chart itself, so that what is no longer shown (a track
    // turned off) is gone.
    chart_->RestoreBase();
    // ClearFigures removes the circles as well, so their ids are forgotten with them; DrawCircles
    // would otherwise try to remove figures that are gone.
    circleFigures_.clear();
    chart_->ClearFigures();
    tool_->Reset();
    if (!plan.waypoints.empty() || !plan.strokes.empty()) {
        // Painting copies the base first, which on a huge picture takes a while.
        chart_->PaintOnBase([&](QPainter& painter) { DrawRedrawPlan(painter, plan, Scale()); });
    }
    if (const auto line = PlanCourseLine(view_, context_.goLeg, PictureTwips())) {
        PaintSegment(*line, 1, true);
    }
    // Besides scrolling, this places the marker and draws the range circles again, which were
    // cleared above.
    CentreOnVessel();
    setWindowTitle(ui::ToQString(plan.caption));
    DrawTargets();
    busy_ = wasBusy;
    emit pictureRebuilt();
}

// The stores changed, not the view: the user keeps looking where he was.
void ChartWindow::RedrawInPlace() {
    const QPoint scroll = chart_->ScrollPixels();
    Redraw();
    chart_->SetScrollPixels(scroll);
}

// Paints one line into the picture without a full redraw. The bounds passed along are widened by
// the figure's width and must cover the whole stroke.
void ChartWindow::PaintSegment(const Segment& segment, int figureWidth, bool courseLine) {
    const TwipScale scale = Scale();
    chart_->PaintOnBase(
        [&](QPainter& painter) {
            // The chart:: prefix is needed because the member function of the same name hides the
            // free one here.
            if (courseLine) {
                chart::DrawCourseLine(painter, segment, scale);
            } else {
                chart::DrawSegment(painter, segment, Figure::Track, scale);
            }
        },
        SegmentBounds(segment, figureWidth, scale));
}

void ChartWindow::CentreOnVessel() {
    context_.requests.ChartPositionRequest = false;
    CentreOn({context_.settings.CurLat, context_.settings.CurLon}, true);
}

// Scrolls to a position; with `vessel` false the marker and the circles stay as they are, which
// lets a request look at another place without moving the vessel.
void ChartWindow::CentreOn(nav::Position position, bool vessel) {
    const QSize visible = chart_->VisibleSize();
    CentreInput input;
    input.fix = position;
    input.picture = PictureTwips();
    input.inner = {static_cast<float>(visible.width() * view_.twipsPerPixelX),
                   static_cast<float>(visible.height() * view_.twipsPerPixelY)};
    // A scroll bar with a range above zero means that the picture is larger than the view in that
    // direction.
    input.verticalBar = chart_->verticalScrollBar()->maximum() > 0;
    input.horizontalBar = chart_->horizontalScrollBar()->maximum() > 0;
    const Centring centring = chart::CentreOnVessel(view_, input);
    QPoint scroll = chart_->ScrollPixels();
    // The plan gives the picture's offset, which runs opposite to the scroll position: a
    // horizontal value of -300 becomes a scroll of 300. An axis without a value keeps its present
    // scroll.
    if (centring.horizontalValue) {
        scroll.setX(-*centring.horizontalValue);
    }
    if (centring.verticalValue) {
        scroll.setY(-*centring.verticalValue);
    }
    chart_->SetScrollPixels(scroll);
    if (!vessel) {
        return;
    }
    if (centring.marker != MarkerChange::Keep) {
        ShowMarker(centring.marker == MarkerChange::Show, centring.markerAt);
    }
    DrawCircles();
}

// Keeps the position in pixels of the shown picture, not of the viewport, so PlaceMarker can work
// out the label's place again after each scroll.
void ChartWindow::ShowMarker(bool show, PicturePoint twips) {
    markerVisible_ = show;
    markerShown_ = Scale().Pixels(twips);
    PlaceMarker();
}

void ChartWindow::PlaceMarker() {
    if (!markerVisible_) {
        curpos_->hide();
        return;
    }
    curpos_->move(chart_->ViewportFromShown(markerShown_));
    curpos_->show();
    // The marker is raised first and the read-outs after it, so that they stay readable when the
    // vessel lies beneath them.
    curpos_->raise();
    position_->raise();
    direction_->raise();
}

// `position` at the visible top-left; the labels lie over the viewport, so scrolling leaves
// them in place. The tool keeps `direction` beside `position` whenever it changes a text.
void ChartWindow::PlaceReadOuts() {
    position_->adjustSize();
    position_->move(ui::TwipsToPixelsX(kLabelInset), ui::TwipsToPixelsY(kLabelInset));
}

bool ChartWindow::MarkerVisible() const {
    return markerVisible_;
}

// Old circles are removed by id before the new ones are planned, so when the plan gives none,
// because they are turned off for example, none remain.
void ChartWindow::DrawCircles() {
    context_.requests.ChartCirclesToggled = false;
    for (const ui::FigureId id : circleFigures_) {
        chart_->RemoveFigure(id);
    }
    circleFigures_.clear();
    const auto& settings = context_.settings;
    CircleInput input;
    input.fix = {settings.CurLat, settings.CurLon};
    input.show = settings.ShowChartCircles;
    input.gridDist = settings.GridDist;
    input.distanceFactor = settings.DistanceFactor;
    input.courseTrue = context_.nav.CourseTrue;
    input.picture = PictureTwips();
    const auto circles = PlanRangeCircles(view_, input, ui::MessageSinkFor(dialogs_, this));
    if (!circles) {
        return;
    }
    for (const ui::OverlayFigure& figure : CircleFigures(*circles, Scale())) {
        circleFigures_.push_back(chart_->AddFigure(figure));
    }
}

// Adds the line to the picture as it stands; a line painted earlier stays until Redraw restores
// the base.
void ChartWindow::DrawCourseLine() {
    context_.requests.GotoLinePending.Chart = false;
    if (const auto line = PlanCourseLine(view_, context_.goLeg, PictureTwips())) {
        PaintSegment(*line, 1, true);
    }
}

// A tick that comes while other work is running is skipped, not made up later; the next one
// follows a second afterwards.
void ChartWindow::TrackingTick() {
    if (busy_) {
        return;
    }
    busy_ = true;
    if (context_.requests.GotoLinePending.Chart) {
        DrawCourseLine();
    }
    const auto& settings = context_.settings;
    TickInput input;
    input.fix = {settings.CurLat, settings.CurLon};
    // A non-empty input label is what counts as running input.
    input.inputRuns = !context_.labels.inputlab.empty();
    input.fixStale = context_.fix.Stale();
    input.datum = context_.labels.datum.Text();
    input.tijd = context_.labels.tijd.Text();
    input.trackInterval = settings.TrackInterval;
    input.showTrack = settings.ShowChartTrack;
    input.minimised = Minimised();
    input.distanceFactor = settings.DistanceFactor;
    input.distanceUnit = settings.DistanceUnit;
    input.picture = PictureTwips();
    const TickResult result = chart::TrackingTick(view_, input, context_.tracks.Recorded);
    if (result.intervalDone) {
        PlaceReadOuts();
    }
    // Only the newest piece of track is painted, which spares a full redraw on each tick.
    if (result.segment) {
        PaintSegment(*result.segment, FigureWidth(Figure::Track), false);
    }
    if (result.recorded) {
        setWindowTitle(ui::ToQString(result.caption));
        // The marker has to be placed before FollowVesselIfAsked, which decides from the marker's
        // visibility and position.
        ShowMarker(result.markerVisible, result.marker);
        DrawCircles();
        FollowVesselIfAsked();
        emit menuItemEnabled(QStringLiteral("t_save"), true);
    }
    // Outside the test above, because targets move whether or not a track point was recorded.
    DrawTargets();
    busy_ = false;
}

// Targets are shown only when the setting is on and a chart is anchored, since their positions are
// converted through that anchor. The result is kept for the drawing tool's name lookup.
void ChartWindow::DrawTargets() {
    const TwipScale scale = Scale();
    targets_ =
        ais::ShowTargets(*chart_, context_.ais, context_.settings.ShowChartAis && view_.anchorSet,
                         [&](double lat, double lon) {
                             const QPointF p = scale.Pixels(GeoToChart(
                                 view_.anchor, {static_cast<float>(lat), static_cast<float>(lon)}));
                             return ais::Pixel{p.x(), p.y()};
                         });
}

void ChartWindow::FollowVesselIfAsked() {
    if (!context_.settings.FollowVessel || !markerVisible_) {
        return;
    }
    const QPointF scroll = chart_->ScrollTwips();
    const QSize visible = chart_->VisibleSize();
    const VisibleArea area{static_cast<float>(scroll.x()), static_cast<float>(scroll.y()),
                           static_cast<float>(visible.width() * view_.twipsPerPixelX),
                           static_cast<float>(visible.height() * view_.twipsPerPixelY)};
    // The marker is kept in pixels while the plan works in twips: at 15 twips per pixel, x 400
    // becomes 6000. The view scrolls only when the plan returns a new top-left corner.
    const PicturePoint vessel{static_cast<float>(markerShown_.x() * view_.twipsPerPixelX),
                              static_cast<float>(markerShown_.y() * view_.twipsPerPixelY)};
    if (const auto topLeft = FollowVessel(vessel, area, PictureTwips())) {
        chart_->SetScrollTwips(QPointF(topLeft->x, topLeft->y));
    }
}

// Serves the pending requests in a fixed order. Reloading comes first because a successful load
// redraws and clears the track, refresh and store flags, so the same work is not done again
// further down.
void ChartWindow::PollRequests() {
    if (busy_) {
        return;
    }
    busy_ = true;
    auto& requests = context_.requests;
    if (requests.ChartReloadRequest) {
        // After the picture has been saved, the window reloads the chart it is showing, even if
        // another has become current in the context. The choice is made before LoadChartIntoWindow
        // resets the flag.
        LoadChartIntoWindow(reloadOwnChart_ ? view_.chart : context_.chart);
    }
    if (requests.ChartTrackToggled || requests.ChartRefreshRequest) {
        Redraw();
    }
    // While the window is minimised the flag stays set, so a store change is drawn once the window
    // is restored.
    if (storesChanged_ && !Minimised()) {
        RedrawInPlace();
    }
    if (requests.ChartPositionRequest) {
        CentreOnVessel();
    }
    if (requests.ChartCentreOn) {
        CentreOn(*requests.ChartCentreOn, false);
        requests.ChartCentreOn.reset();
    }
    if (requests.ChartActualSizeRequest) {
        ActualSize();
    }
    if (requests.ChartZoomRequest != 0) {
        Zoom();
    }
    if (requests.ChartCirclesToggled) {
        DrawCircles();
    }
    if (requests.ChartDrawTrackRequest) {
        requests.ChartDrawTrackRequest = false;
        tool_->Toggle(ToolMode::Track);
    }
    if (requests.ChartDrawFixRequest) {
        requests.ChartDrawFixRequest = false;
        tool_->Toggle(ToolMode::Fix);
    }
    busy_ = false;
}

// A zoom about the pointer keeps the spot under the pointer where it is; only "&Follow vessel"
// may then scroll, to bring the vessel back into view. Other zooms centre on the vessel.
void ChartWindow::RebuildFromZoom(float zoom, bool keepView) {
    circleFigures_.clear();
    // The anchor is worked out again from the chart at the new zoom. The picture must already have
    // that zoom, because the redraw measures its shown size.
    AnchorAtReference(view_, view_.chart, zoom);
    if (!keepView) {
        Redraw();
        return;
    }
    RedrawInPlace();
    FollowVesselIfAsked();
}

void ChartWindow::ActualSize() {
    context_.requests.ChartActualSizeRequest = false;
    chart_->SetZoom(1.0);
    chart_->SetScrollPixels({0, 0});
    RebuildFromZoom(1.0f);
    emit menuItemEnabled(QStringLiteral("ch_zoomin"), false);
    emit menuItemEnabled(QStringLiteral("ch_zoomout"), true);
}

// Zero means no request, so the value is copied and the field reset before the work; a refused
// zoom is then reported once and not on every poll.
void ChartWindow::Zoom() {
    const int request = context_.requests.ChartZoomRequest;
    context_.requests.ChartZoomRequest = 0;
    const QSize original = chart_->Original().size();
    ApplyZoom(PlanZoom(request, {original.width(), original.height()}, InnerPixels()),
              std::nullopt);
}

// Zoom steps come from the picture view, outside the poll, so this takes busy_ itself; a step that
// arrives during other work is dropped.
void ChartWindow::ZoomStep(int steps, QPointF original, QPoint viewportPoint) {
    if (busy_ || steps == 0) {
        return;
    }
    busy_ = true;
    const QSize size = chart_->Original().size();
    const int percent = ZoomStepPercent(view_.zoom, steps);
    ApplyZoom(PlanZoom(percent, {size.width(), size.height()}, InnerPixels()),
              std::make_pair(original, viewportPoint));
    busy_ = false;
}

void ChartWindow::ApplyZoom(const ZoomPlan& plan, std::optional<std::pair<QPointF, QPoint>> about) {
    switch (plan.action) {
        case ZoomPlan::Action::None:
            return;
        case ZoomPlan::Action::Refuse:
            Fail(ui::ToQString(plan.message));
            return;
        case ZoomPlan::Action::ActualSize:
            // Without a point to hold, ActualSize does the whole job. With one, the code goes on
            // with factor 1.0, so that the spot under the pointer stays in place at actual size
            // too.
            if (!about) {
                ActualSize();
                return;
            }
            break;
        case ZoomPlan::Action::Zoom:
            break;
    }
    const double factor = plan.action == ZoomPlan::Action::ActualSize ? 1.0 : plan.factor;
    const bool zoomed = [&] {
        ui::BusyCursor busy;
        return about ? chart_->ZoomAbout(factor, about->first, about->second)
                     : chart_->SetZoom(factor);
    }();
    // view_ is not yet changed at this point, so after a failed zoom the anchor still belongs to
    // the earlier one.
    if (!zoomed) {
        Fail(ui::ToQString(std::string(kZoomTooLarge)));
        return;
    }
    if (!about) {
        chart_->SetScrollPixels({0, 0});
    }
    RebuildFromZoom(static_cast<float>(factor), about.has_value());
    // The item for the state just reached is disabled: fit after a fitting zoom, actual size when
    // the factor is exactly 1.0.
    emit menuItemEnabled(QStringLiteral("ch_zoomout"), !plan.fit);
    emit menuItemEnabled(QStringLiteral("ch_zoomin"), factor != 1.0);
}

void ChartWindow::SaveChartBitmap() {
    const auto chosen = dialogs_.SaveFile(this, ui::BitmapSaveRequest());
    if (!chosen) {
        return;
    }
    if (QFileInfo::exists(*chosen) &&
        dialogs_.ShowMessage(this, kBitmapExists, ui::Buttons::YesNo) != ui::Answer::Yes) {
        return;
    }
    const auto error = [&] {
        ui::BusyCursor busy;
        // The picture is put together only after the questions are answered, so it includes track
        // painted while they were open.
        return ui::SaveBitmapFile(PictureAsDrawn(), *chosen);
    }();
    if (error) {
        Fail(*error);
        return;
    }
    // The next poll does the reload, from view_.chart and not from the context's chart.
    reloadOwnChart_ = true;
    context_.requests.ChartReloadRequest = true;
}

// The marker is a label over the viewport and so not part of the composite; it is painted in here
// when it is visible.
QImage ChartWindow::PictureAsDrawn() const {
    QImage picture = chart_->Composite();
    return markerVisible_ ? WithVesselMarker(std::move(picture), markerShown_) : picture;
}

}  // namespace chart
