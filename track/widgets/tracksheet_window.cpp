/*
 * Draws the plotting sheet around the vessel and keeps it current while the window is open. Redraw
 * gathers settings and stores into a plan, stores the plan in view_ and paints a fresh base
 * picture; later steps read view_ to place things on that picture. Menu, key and store changes
 * only raise flags, which the 100 ms poll turns into drawing, while the one-second tick records
 * track points and moves the marker. Lines are painted into the base and stay until the next
 * Redraw, whereas circles are removable figures and the vessel marker is a label over the
 * viewport.
 */
#include "track/widgets/tracksheet_window.h"

#include "ais/widgets/target_marks.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

#include "app/request_flags.h"
#include "chart/widgets/drawing_tool_controller.h"
#include "chart/widgets/map_controls.h"
#include "chart/widgets/popup_menu.h"
#include "nav/goto.h"
#include "nmea/fix_watch.h"
#include "nmea/live_labels.h"
#include "nmea/nav_state.h"
#include "settings/app_settings.h"
#include "track/widgets/sheet_painter.h"
#include "ui/busy_cursor.h"
#include "ui/change_follower.h"
#include "ui/dialog_service.h"
#include "ui/picture_files.h"
#include "waypoints/route_store.h"
#include "waypoints/waypoint_store.h"

namespace track {
namespace {

constexpr double kLabelInset = 10.0;  // twips from the visible top-left

// Serves a request flag: clears it, then runs what it asks for.
template <typename Handler>
void Serve(bool& request, Handler serve) {
    // The flag is cleared before the handler runs, so a request raised again during the handler
    // survives for the next poll.
    if (request) {
        request = false;
        serve();
    }
}

}  // namespace

// Reads the window's view through a reference, so a conversion after Redraw uses the new placement
// without the converter being told.
std::optional<nav::Position> SheetConverter::PositionAt(chart::PicturePoint point) const {
    return view_.placement.PositionAt({point.x, point.y});
}

TracksheetWindow::TracksheetWindow(const TracksheetState& state, ui::DialogService& dialogs,
                                   QWidget* parent)
    : ui::ChildWindow(QStringLiteral("gpstrack"), QStringLiteral("GPS-track"), parent),
      state_(state),
      dialogs_(dialogs) {
    // The order matters: AttachDrawingTool dereferences the picture and labels that BuildControls
    // creates. The timers are only configured here; OnOpened starts timer2_ and Redraw starts
    // timer1_.
    BuildControls();
    AttachDrawingTool();
    SetUpTimers();
    FollowStores();
}

// As the chart window: a change of the waypoints, the active route or the trace behind the sheet
// is drawn at the next poll, once however many changed (and once the sheet is no longer
// minimised).
void TracksheetWindow::FollowStores() {
    // Only a flag is set, so ten waypoint changes between two polls cost one Redraw. The recorded
    // track is not followed, because TrackingTick paints its new segments itself.
    const auto redrawSoon = [this] { storesChanged_ = true; };
    ui::FollowChanges(this, state_.waypoints.Changes(), redrawSoon);
    ui::FollowChanges(this, state_.routes.ActiveRouteChanges(), redrawSoon);
    ui::FollowChanges(this, state_.tracks.Trace.Changes(), redrawSoon);
}

// Defined here because the header only forward-declares the drawing-tool controller, and
// unique_ptr needs the complete type to delete it.
TracksheetWindow::~TracksheetWindow() = default;

void TracksheetWindow::BuildControls() {
    chart_ = chart::ChartPictureView(this);
    // Both bars stay on so that the corner between them, which takes the trace click, remains
    // visible.
    chart_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    chart_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    chart_->cornerWidget()->installEventFilter(this);

    // The marker is a child of the viewport, so its position is in viewport pixels and does not
    // scroll along with the picture.
    curpos_ = chart::VesselMarkerLabel(chart_->viewport());

    const QPoint inset(ui::TwipsToPixelsX(kLabelInset), ui::TwipsToPixelsY(kLabelInset));
    position_ = chart::ReadOutLabel(chart_->viewport(), "position");
    position_->move(inset);
    // The drawing tool places it beside `position` and shows it while it is active.
    direction_ = chart::ReadOutLabel(chart_->viewport(), "direction");

    // After a scroll the marker has to be moved back over its point on the sheet.
    connect(chart_, &ui::PictureView::scrolled, this, [this] { PlaceMarker(); });
}

void TracksheetWindow::AttachDrawingTool() {
    const chart::MapWindow sheet = chart::MapWindow::Sheet;
    tool_ = std::make_unique<chart::DrawingToolController>(
        *chart_, converter_, *position_, *direction_, sheet, state_.settings, state_.nav, this);
    if (state_.pointer != nullptr) {
        tool_->SetPointer(*state_.pointer);
    }
    // The lambda looks in targets_ when it is called, so it finds the symbols of the latest
    // DrawTargets.
    tool_->SetNameAt([this](QPointF shown) { return ais::NameAt(targets_, shown); });
    if (state_.popup != nullptr) {
        chart::ConnectMapPopup(*tool_, *state_.popup, state_.requests.PopupSource, state_.waypoints,
                               sheet);
    }
    // This goes through the normal close path, so the MayClose question is still asked.
    connect(tool_.get(), &chart::DrawingToolController::closeRequested, this,
            [this] { CloseWindow(); });
}

void TracksheetWindow::SetUpTimers() {
    SetUpTimer(timer1_, "Timer1", 1000, [this] { TrackingTick(); });
    SetUpTimer(timer2_, "Timer2", 100, [this] { PollRequests(); });
}

// Requests left from before the window opened are dropped, as the full draw below already uses the
// current settings. The first Redraw also starts timer1_, so tracking begins only after the sheet
// has been drawn.
void TracksheetWindow::OnOpened() {
    app::RequestFlags& r = state_.requests;
    r.SheetScaleChanged = false;
    r.SheetTrackToggled = false;
    r.SheetGridToggled = false;
    r.SheetCirclesToggled = false;
    tool_->Reset();
    OpenSheetView(view_, state_.tracks.Recorded);
    // Must be set before Redraw, because DrawTargets shows targets only while it is true. Until
    // then resizeEvent draws nothing, as the view is not yet set up.
    loaded_ = true;
    timer2_.start();
    Redraw();
}

bool TracksheetWindow::MayClose() {
    return dialogs_.ShowMessage(this, QStringLiteral("Cancel tracking?"), ui::Buttons::YesNo,
                                true) == ui::Answer::Yes;
}

void TracksheetWindow::OnClosing() {
    // Deletion on close is deferred to the event loop, so the timers are stopped now to keep a
    // tick from running on a closed window. Clearing loaded_ also matters: a late resize would
    // otherwise call Redraw, which starts timer1_ again.
    timer1_.stop();
    timer2_.stop();
    tool_->ClickTimer().stop();
    loaded_ = false;
}

void TracksheetWindow::resizeEvent(QResizeEvent* event) {
    ui::ChildWindow::resizeEvent(event);
    if (loaded_) {
        Redraw();
    }
}

// Taking the shortcut override keeps the main menu's Ctrl+P and Ctrl+D (the chart window's)
// from firing while the sheet has the focus; the key press then raises the sheet's request.
bool TracksheetWindow::TakeMapShortcut(QEvent* event) {
    const bool override = event->type() == QEvent::ShortcutOverride;
    if (!override && event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is removed so that it does not count as an extra modifier in the test below.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    // Letter keys become 'A' to 'Z' and other keys become '\0'. Ctrl+P thus asks for 'P' with
    // control true and others false, while Ctrl+Shift+P passes true for others.
    const char letter = key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z
                            ? static_cast<char>('A' + (key->key() - Qt::Key_A))
                            : '\0';
    const SheetShortcut shortcut = SheetShortcutFor(letter, modifiers & Qt::ControlModifier,
                                                    (modifiers & ~Qt::ControlModifier) != 0);
    if (shortcut == SheetShortcut::None) {
        return false;
    }
    event->accept();
    // The override is only claimed; the key press that follows raises the flag, so one stroke is
    // not counted twice. PollRequests does the work.
    if (!override) {
        bool& request = shortcut == SheetShortcut::Position ? state_.requests.SheetPositionRequest
                                                            : state_.requests.SheetRefreshRequest;
        request = true;
    }
    return true;
}

bool TracksheetWindow::event(QEvent* event) {
    if (TakeMapShortcut(event)) {
        return true;
    }
    return ui::ChildWindow::event(event);
}

// Sees keys on their way to the window's controls, where the base class installs this filter at
// first show; event() handles keys sent to the window itself.
bool TracksheetWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != this && TakeMapShortcut(event)) {
        return true;
    }
    // The release over the corner is consumed here and becomes the request for the trace window.
    if (watched == chart_->cornerWidget() && event->type() == QEvent::MouseButtonRelease) {
        emit traceRequested();
        return true;
    }
    return ui::ChildWindow::eventFilter(watched, event);
}

SheetInput TracksheetWindow::Input() const {
    const settings::AppSettings& s = state_.settings;
    SheetInput input;
    const ui::TwipMetrics& metrics = chart_->Metrics();
    // Measures the whole picture widget, scroll bars included, unlike CentreOnVessel, which works
    // with the visible part.
    input.innerWidth = ui::PixelsToTwipsX(chart_->width(), metrics);
    input.innerHeight = ui::PixelsToTwipsY(chart_->height(), metrics);
    input.fix = {s.CurLat, s.CurLon};
    input.sheetScale = s.SheetScale;
    input.gridDist = s.GridDist;
    input.distanceFactor = s.DistanceFactor;
    return input;
}

// Rebuilds the sheet from nothing: plan, blank picture, painted base, targets, scroll position,
// marker, then circles. It does nothing when nested in another Redraw or while minimised; in the
// minimised case storesChanged_ stays set, so the poll tries again until the window is restored.
void TracksheetWindow::Redraw() {
    if (busy_ || Minimised()) {
        return;
    }
    busy_ = true;
    // Cleared before the stores are read, so a change that arrives during the drawing asks for
    // another one.
    storesChanged_ = false;
    // Stopped here and started again at the end, so the next tick comes a full interval after the
    // drawing, however long that took.
    timer1_.stop();
    std::string message;
    {
        ui::BusyCursor busy;
        const settings::AppSettings& s = state_.settings;
        SheetContent content;
        content.waypoints = state_.waypoints.Waypoints();
        content.route = state_.routes.ActiveRoute();
        content.trace = state_.tracks.Trace.Points();
        content.track = state_.tracks.Recorded.Points();
        content.traceBreaks = state_.tracks.Trace.Breaks();
        content.trackBreaks = state_.tracks.Recorded.Breaks();
        content.showTrack = s.ShowSheetTrack;
        content.showGrid = s.ShowSheetGrid;
        content.showCircles = s.ShowSheetCircles;
        content.courseTrue = state_.nav.CourseTrue;
        const SheetPlan plan = PlanSheet(Input(), content);
        // The view must take the plan before anything is placed, since the targets and the pointer
        // read-out convert through view_.
        TakePlan(view_, plan, state_.tracks.Recorded);
        const ui::TwipMetrics& metrics = chart_->Metrics();
        chart_->SetPicture(BlankSheet(plan.geometry, metrics));
        // The ids are forgotten without RemoveFigure because the picture they belonged to has just
        // been replaced; DrawCircles must not find them later.
        circleFigures_.clear();
        // The tool is reset before the signal, so listeners find it already in its starting state.
        tool_->Reset();
        emit pictureRebuilt();
        chart_->PaintOnBase(
            [&](QPainter& painter) { PaintSheetPlan(painter, plan, content.waypoints, metrics); });
        DrawTargets();
        // The sheet's left and top are offsets of the picture and the scroll value is their
        // negative: a left of -3000 twips means scrolling 3000 to the right.
        chart_->SetScrollTwips(QPointF(-plan.geometry.left, -plan.geometry.top));
        ShowMarker(plan.geometry.drawable, plan.geometry.Centre());
        for (const ui::OverlayFigure& figure : CircleOverlay(plan.circles, metrics)) {
            circleFigures_.push_back(chart_->AddFigure(figure));
        }
        // This drawing already used the current scale and track option, so a pending request for
        // either is met and the next poll need not draw again.
        state_.requests.SheetScaleChanged = false;
        state_.requests.SheetTrackToggled = false;
        message = plan.message;
    }
    timer1_.start();
    busy_ = false;
    // Reported last, with the normal pointer back and busy_ cleared, so that a redraw is not
    // refused while the message is up.
    ReportMessage(message);
}

void TracksheetWindow::DrawGrid() {
    state_.requests.SheetGridToggled = false;
    ui::BusyCursor busy;
    const GridLines grid = SheetGrid(view_.geometry);
    chart_->PaintOnBase(
        [&](QPainter& painter) { PaintGrid(painter, grid, view_.geometry, chart_->Metrics()); });
}

// Circles are figures above the base, so the old ones can be taken off and new ones added without
// repainting the sheet.
void TracksheetWindow::DrawCircles() {
    state_.requests.SheetCirclesToggled = false;
    for (ui::FigureId id : circleFigures_) {
        chart_->RemoveFigure(id);
    }
    circleFigures_.clear();
    const CircleFigure circles =
        SheetCirclesNow(view_, state_.settings.ShowSheetCircles, state_.nav.CourseTrue);
    for (const ui::OverlayFigure& figure : CircleOverlay(circles, chart_->Metrics())) {
        circleFigures_.push_back(chart_->AddFigure(figure));
    }
}

void TracksheetWindow::DrawCourseLine() {
    // Cleared even when no line results, so the tick does not try again each second.
    state_.requests.GotoLinePending.Sheet = false;
    const std::optional<SheetLine> line = SheetCourseLine(view_, state_.goLeg);
    if (!line) {
        return;
    }
    const ui::TwipMetrics& metrics = chart_->Metrics();
    chart_->PaintOnBase([&](QPainter& painter) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawLine(PixelOf(line->from, metrics), PixelOf(line->to, metrics));
    });
}

// Has three outcomes: a full Redraw, which places marker and circles itself; a moved marker, with
// a scroll if it is visible; or no change of position, where only the circles are renewed.
void TracksheetWindow::CentreOnVessel() {
    state_.requests.SheetPositionRequest = false;
    const settings::AppSettings& s = state_.settings;
    const ui::TwipMetrics& metrics = chart_->Metrics();
    const QSize visible = chart_->VisibleSize();
    const SheetCentring centring = CentreSheetOnVessel(
        view_, {s.CurLat, s.CurLon}, ui::PixelsToTwipsX(visible.width(), metrics),
        ui::PixelsToTwipsY(visible.height(), metrics));
    if (centring.redraw) {
        Redraw();
        return;
    }
    if (centring.change) {
        if (centring.markerVisible) {
            chart_->SetScrollTwips(QPointF(-centring.left, -centring.top));
        }
        ShowMarker(centring.markerVisible, centring.marker);
    }
    DrawCircles();
}

// The course line and the targets are refreshed on each tick, before it is known whether a point
// is recorded. Title, marker, circles and the signal follow only for a recorded point.
void TracksheetWindow::TrackingTick() {
    if (state_.requests.GotoLinePending.Sheet) {
        DrawCourseLine();
    }
    DrawTargets();
    const settings::AppSettings& s = state_.settings;
    SheetTickInput input;
    input.fix = {s.CurLat, s.CurLon};
    input.inputRuns = !state_.labels.inputlab.empty();
    input.fixStale = state_.fix != nullptr && state_.fix->Stale();
    input.datum = state_.labels.datum.Text();
    input.tijd = state_.labels.tijd.Text();
    input.trackInterval = s.TrackInterval;
    input.showTrack = s.ShowSheetTrack;
    input.minimised = Minimised();
    input.distanceFactor = s.DistanceFactor;
    input.distanceUnit = s.DistanceUnit;
    const SheetTickResult result = SheetTrackingTick(view_, input, state_.tracks.Recorded);
    if (!result.recorded) {
        return;
    }
    setWindowTitle(QString::fromStdString(result.caption));
    if (result.redraw) {
        // The vessel has sailed off the sheet: a sheet drawn anew around it shows it again.
        Redraw();
        emit trackPointRecorded();
        return;
    }
    if (result.segment) {
        const SheetLine segment = *result.segment;
        chart_->PaintOnBase([&](QPainter& painter) {
            PaintLines(painter, std::span(&segment, 1), kTrackRed, 2, chart_->Metrics());
        });
    }
    // The marker is set first because FollowVesselIfAsked reads it; if that scrolls, the scrolled
    // signal puts the label in its new place.
    ShowMarker(result.markerVisible, result.marker);
    DrawCircles();
    FollowVesselIfAsked();
    emit trackPointRecorded();
}

void TracksheetWindow::DrawTargets() {
    if (state_.ais == nullptr) {
        return;
    }
    const ui::TwipMetrics& metrics = chart_->Metrics();
    const bool show = state_.settings.ShowSheetAis && loaded_;
    // The placement's anchor lags behind the vessel between track points: the targets are
    // placed relative to the vessel's marker, as the marker itself is placed.
    bool meridionalFailed = false;
    const std::optional<SheetPoint> vessel =
        view_.placement.PointOf({state_.settings.CurLat, state_.settings.CurLon}, meridionalFailed);
    // With the marker at (300, 0) and the vessel projected to (280, 20), the shift is (20, -20),
    // and a target projected to (100, 100) is drawn at (120, 80). Without a marker or a projected
    // vessel there is no shift.
    const SheetPoint shift = marker_ && vessel
                                 ? SheetPoint{marker_->x - vessel->x, marker_->y - vessel->y}
                                 : SheetPoint{0.0, 0.0};
    targets_ = ais::ShowTargets(*chart_, *state_.ais, show, [&](double lat, double lon) {
        bool failed = false;
        const std::optional<SheetPoint> point =
            view_.placement.PointOf({static_cast<float>(lat), static_cast<float>(lon)}, failed);
        if (!point) {
            // The callback has to return a pixel, so a position that cannot be projected is put a
            // million pixels off the sheet.
            return ais::Pixel{-1e6, -1e6};
        }
        const QPointF shown = PixelOf({point->x + shift.x, point->y + shift.y}, metrics);
        return ais::Pixel{shown.x(), shown.y()};
    });
}

void TracksheetWindow::FollowVesselIfAsked() {
    if (!state_.settings.FollowSheetVessel || !marker_) {
        return;
    }
    const ui::TwipMetrics& metrics = chart_->Metrics();
    const QSize visible = chart_->VisibleSize();
    const QPointF scroll = chart_->ScrollTwips();
    // Scroll values are negated on the way in and out: a scroll of (3000, 1500) is passed as
    // (-3000, -1500), and an answer of (-3600, -1500) scrolls to (3600, 1500). No answer leaves
    // the view where it is.
    if (const std::optional<SheetPoint> to =
            FollowSheetVessel(view_, *marker_, {-scroll.x(), -scroll.y()},
                              ui::PixelsToTwipsX(visible.width(), metrics),
                              ui::PixelsToTwipsY(visible.height(), metrics))) {
        chart_->SetScrollTwips(QPointF(-to->x, -to->y));
    }
}

void TracksheetWindow::PollRequests() {
    app::RequestFlags& r = state_.requests;
    // Redraw also clears the track flag and storesChanged_, so a scale change, a track toggle and
    // a store change found in the same poll normally cost one drawing.
    Serve(r.SheetScaleChanged, [this] { Redraw(); });
    Serve(r.SheetTrackToggled, [this] { Redraw(); });
    Serve(r.SheetPositionRequest, [this] { CentreOnVessel(); });
    Serve(r.SheetRefreshRequest, [this] { Redraw(); });
    // Not passed through Serve, which would clear the flag even if Redraw returned early; Redraw
    // clears it once it really draws.
    if (storesChanged_) {
        Redraw();
    }
    // Grid and circles come after the redraws, since a new blank sheet would wipe out what they
    // had just drawn.
    Serve(r.SheetGridToggled, [this] { DrawGrid(); });
    Serve(r.SheetCirclesToggled, [this] { DrawCircles(); });
    Serve(r.SheetDrawTrackRequest, [this] { tool_->Toggle(chart::ToolMode::Track); });
    Serve(r.SheetDrawFixRequest, [this] { tool_->Toggle(chart::ToolMode::Fix); });
}

void TracksheetWindow::ShowMarker(bool visible, SheetPoint at) {
    // The point is kept in sheet twips rather than viewport pixels, so PlaceMarker can work out
    // the label's place again after a scroll.
    marker_ = visible ? std::optional<SheetPoint>(at) : std::nullopt;
    PlaceMarker();
}

void TracksheetWindow::PlaceMarker() {
    if (!marker_) {
        curpos_->hide();
        return;
    }
    curpos_->move(chart_->ViewportFromShown(PixelOf(*marker_, chart_->Metrics())));
    curpos_->show();
}

void TracksheetWindow::ReportMessage(const std::string& message) {
    if (!message.empty()) {
        dialogs_.ShowMessage(this, QString::fromStdString(message));
    }
}

void TracksheetWindow::SaveSheet() {
    ui::SaveDrawnPicture(this, dialogs_, SheetPicture());
}

QImage TracksheetWindow::SheetPicture() const {
    QImage picture = chart_->Composite();
    if (!marker_) {
        return picture;
    }
    // The marker is a separate label and so is missing from the composite; it is drawn in at its
    // sheet pixel, not its viewport pixel, because the image does not depend on the scroll
    // position.
    return chart::WithVesselMarker(std::move(picture), PixelOf(*marker_, chart_->Metrics()));
}

}  // namespace track
