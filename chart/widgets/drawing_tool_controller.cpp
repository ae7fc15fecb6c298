/*
 * Feeds the mouse and key signals of a picture view to a DrawingTool and puts what the tool
 * returns on the screen. A pointer move is turned into twips, placed by the window's converter and
 * answered with read-out text and lines. DrawExclusive adds or removes those lines as overlay
 * figures, and ShowDirection sets the second label beside the first. drawn_ mirrors the lines now
 * shown, so a change to them has to go through DrawExclusive or Reset. A left press only starts
 * the click delay; a toggle or a reset that comes before the timeout drops the click.
 */
#include "chart/widgets/drawing_tool_controller.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "nav/units.h"
#include "nmea/nav_state.h"
#include "settings/app_settings.h"
#include "ui/qt_text.h"
#include "ui/twips.h"

namespace chart {
namespace {

constexpr double kDirectionGapTwips = 50.0;

QColor ColourOf(ToolMode mode) {
    const Rgb rgb = ToolColour(mode);
    return {rgb.red, rgb.green, rgb.blue};
}

PicturePoint TwipPoint(const ui::PicturePoint& at) {
    return {static_cast<float>(at.twips.x()), static_cast<float>(at.twips.y())};
}

KeyModifiers ModifiersOf(Qt::KeyboardModifiers modifiers) {
    return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier),
            modifiers.testFlag(Qt::ControlModifier)};
}

// None for other keys lets OnKey go on to test for Enter and Escape.
std::optional<ArrowKey> ArrowOf(int key) {
    switch (key) {
        case Qt::Key_Up:
            return ArrowKey::Up;
        case Qt::Key_Down:
            return ArrowKey::Down;
        case Qt::Key_Left:
            return ArrowKey::Left;
        case Qt::Key_Right:
            return ArrowKey::Right;
        default:
            return std::nullopt;
    }
}

}  // namespace

// The scale needs the finite test besides the sign test, because NaN <= 0.0 is false and would
// pass. The result is tested too, since finite input alone does not promise a finite position.
std::optional<nav::Position> FrameConverter::PositionAt(PicturePoint point) const {
    const double scale = frame_.unitsPerMinute;
    if (!frame_.refPos.IsSet() || !std::isfinite(scale) || scale <= 0.0 ||
        !std::isfinite(point.x) || !std::isfinite(point.y)) {
        return std::nullopt;
    }
    const nav::Position position = ChartToGeo(frame_, point);
    if (!std::isfinite(position.lat) || !std::isfinite(position.lon)) {
        return std::nullopt;
    }
    return position;
}

// OnMoved calls this on each pointer move, so a changed setting or a new speed counts from the
// next move on.
LegSettings LegSettingsOf(const settings::AppSettings& settings, const nmea::NavState& nav) {
    return {nav::EffectiveVariation(settings.UserVariation, nav.GpsVariation),
            settings.DistanceFactor, settings.DistanceUnit, settings.VesselSpeed, nav.SpeedKnots};
}

DrawingToolController::DrawingToolController(ui::PictureView& view,
                                             const PictureConverter& converter, QLabel& position,
                                             QLabel& direction, MapWindow window,
                                             const settings::AppSettings& settings,
                                             const nmea::NavState& nav, QObject* parent)
    : QObject(parent),
      view_(view),
      converter_(converter),
      position_(position),
      direction_(direction),
      window_(window),
      settings_(settings),
      nav_(nav) {
    clickTimer_.setObjectName(QStringLiteral("Timer3"));
    // The timer is a member and is destroyed before the QObject base, which takes it off the child
    // list, so having a parent does not delete it twice.
    clickTimer_.setParent(this);
    clickTimer_.setSingleShot(true);
    clickTimer_.setInterval(ClickDelay(QApplication::doubleClickInterval()));
    connect(&clickTimer_, &QTimer::timeout, this, &DrawingToolController::ClickDelayElapsed);
    // Without tracking, Qt reports moves only while a button is held, and the read-out would stand
    // still.
    view_.viewport()->setMouseTracking(true);
    view_.setFocusPolicy(Qt::StrongFocus);
    connect(&view_, &ui::PictureView::moved, this,
            [this](const ui::PicturePoint& at) { OnMoved(at); });
    connect(&view_, &ui::PictureView::pressed, this,
            [this](const ui::PicturePoint&, Qt::MouseButton button) { OnPressed(button); });
    connect(&view_, &ui::PictureView::released, this,
            [this](const ui::PicturePoint& at, Qt::MouseButton button) { OnReleased(at, button); });
    connect(&view_, &ui::PictureView::doubleClicked, this,
            [this](const ui::PicturePoint&, Qt::MouseButton button,
                   Qt::KeyboardModifiers modifiers) { OnDoubleClicked(button, modifiers); });
    connect(&view_, &ui::PictureView::keyPressed, this, &DrawingToolController::OnKey);
    direction_.hide();
}

void DrawingToolController::Reset() {
    clickTimer_.stop();
    tool_.Reset();
    // A rebuilt picture has dropped the figures already; removing an id it no longer knows
    // does nothing.
    for (const auto& [line, id] : drawn_) {
        view_.RemoveFigure(id);
    }
    drawn_.clear();
    ShowDirection();
}

// A double click starts with an ordinary press, which has already started the click delay. Both
// the timer and the tool's pending click are dropped first, or that press would still count as a
// single click after the toggle.
void DrawingToolController::Toggle(ToolMode mode) {
    clickTimer_.stop();
    tool_.CancelClick();
    const ToggleResult result = tool_.Toggle(mode);
    DrawExclusive(result.xorLines, result.mode);
    ShowDirection();
}

void DrawingToolController::ClickDelayElapsed() {
    clickTimer_.stop();
    tool_.ClickDelayElapsed();
}

void DrawingToolController::OnMoved(const ui::PicturePoint& at) {
    const PointerResult result =
        tool_.PointerMoved(TwipPoint(at), converter_, LegSettingsOf(settings_, nav_));
    // With no read-out, the labels and figures stay as they were.
    if (!result.readOut) {
        return;
    }
    std::string text = result.positionText;
    // Calling an empty std::function throws, so a window that sets no name lookup is handled here.
    if (nameAt_) {
        if (const std::string name = nameAt_(at.shown); !name.empty()) {
            text += "  " + name;
        }
    }
    position_.setText(ui::ToQString(text));
    // The label takes its new size before ShowDirection runs, which places the other label from
    // this one's right edge.
    position_.adjustSize();
    DrawExclusive(result.xorLines, tool_.Mode());
    ShowDirection();
}

void DrawingToolController::OnPressed(Qt::MouseButton button) {
    if (button != Qt::LeftButton) {
        return;
    }
    tool_.ClickStarted();
    clickTimer_.start();
}

// The popup opens on release, not on press. Where the converter gives no position, the tool's last
// pointer position is used, so a request is always emitted.
void DrawingToolController::OnReleased(const ui::PicturePoint& at, Qt::MouseButton button) {
    if (button != Qt::RightButton) {
        return;
    }
    // Where the button came up, even when a pending click kept the read-out from following.
    const nav::Position mark =
        converter_.PositionAt(TwipPoint(at)).value_or(tool_.PointerPosition());
    emit popupRequested(mark, view_.viewport()->mapToGlobal(view_.ViewportFromShown(at.shown)));
}

void DrawingToolController::OnDoubleClicked(Qt::MouseButton button,
                                            Qt::KeyboardModifiers modifiers) {
    if (button == Qt::LeftButton) {
        ToggleFromPicture(modifiers);
    }
}

void DrawingToolController::ToggleFromPicture(Qt::KeyboardModifiers modifiers) {
    Toggle(DoubleClickMode(ModifiersOf(modifiers)));
}

void DrawingToolController::OnKey(int key, Qt::KeyboardModifiers modifiers) {
    if (const std::optional<ArrowKey> arrow = ArrowOf(key)) {
        OnArrowKey(*arrow, modifiers);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ToggleFromPicture(modifiers);
    } else if (key == Qt::Key_Escape) {
        emit closeRequested();
    }
}

// The chart window's scroll values are pixels and the tracksheet's twips; either way the values
// run from 0 down to the far end as the picture moves up or left.
void DrawingToolController::OnArrowKey(ArrowKey key, Qt::KeyboardModifiers modifiers) {
    const bool twips = window_ == MapWindow::Sheet;
    const QPointF offset = twips ? view_.ScrollTwips() : QPointF(view_.ScrollPixels());
    // Scroll bar maxima are pixels in both windows; for the tracksheet the next step turns them
    // into twips to match the offset.
    const QPointF end =
        QPointF(view_.horizontalScrollBar()->maximum(), view_.verticalScrollBar()->maximum());
    const QPointF far = twips ? view_.TwipsFromShown(end) : end;
    // The arrow logic counts from 0 downwards, so offset and end are negated: a view scrolled 120
    // of 400 pixels becomes -120 with the end at -400.
    const ScrollAxis horizontal{-static_cast<int>(std::lround(offset.x())),
                                -static_cast<int>(std::lround(far.x()))};
    const ScrollAxis vertical{-static_cast<int>(std::lround(offset.y())),
                              -static_cast<int>(std::lround(far.y()))};
    // Twips per scroll value: 1 where the values are twips already, otherwise the size of a pixel,
    // which is 15 at 96 dpi.
    const double unit = twips ? 1.0 : view_.Metrics().TwipsPerPixelX();
    const ArrowResult result =
        ArrowKeyAction(key, ModifiersOf(modifiers), horizontal, vertical, unit);
    if (result.movePointer) {
        ui::MovePointerBy(*pointer_, {result.dx, result.dy});
        return;
    }
    if (!result.horizontal && !result.vertical) {
        return;
    }
    // Negated back into a scroll offset, so a result of -135 scrolls to 135. An axis without a
    // result keeps its present offset.
    const QPointF moved(result.horizontal ? -*result.horizontal : offset.x(),
                        result.vertical ? -*result.vertical : offset.y());
    if (twips) {
        view_.SetScrollTwips(moved);
    } else {
        view_.SetScrollPixels(moved.toPoint());
    }
}

// Imitates exclusive-or drawing by a lookup. With line A shown, the list A, B removes A and adds
// B, and a later B alone clears the picture. Lines are matched by their twip coordinates, so the
// tool must hand back an equal line to erase it. The mode only colours lines being added.
void DrawingToolController::DrawExclusive(const std::vector<PictureLine>& lines, ToolMode mode) {
    for (const PictureLine& line : lines) {
        auto same = std::find_if(drawn_.begin(), drawn_.end(),
                                 [&line](const auto& entry) { return entry.first == line; });
        if (same != drawn_.end()) {
            view_.RemoveFigure(same->second);
            drawn_.erase(same);
            continue;
        }
        // The figure gets shown pixels at the zoom of this moment, so a figure kept across a zoom
        // change would be misplaced; Reset clears them.
        const QPointF from = view_.ShownFromTwips({line.from.x, line.from.y});
        const QPointF to = view_.ShownFromTwips({line.to.x, line.to.y});
        drawn_.emplace_back(line,
                            view_.AddFigure(ui::OverlayFigure::Line(from, to, ColourOf(mode))));
    }
}

void DrawingToolController::ShowDirection() {
    direction_.setText(ui::ToQString(tool_.DirectionLabel()));
    direction_.adjustSize();
    // Position and move work in the parent's coordinates, so the label is only placed when both
    // share a parent.
    if (direction_.parentWidget() == position_.parentWidget()) {
        const int gap = ui::TwipsToPixelsX(kDirectionGapTwips, view_.Metrics());
        // QRect::right() is the last pixel inside the label, hence the 1: a label at x 10, 80
        // wide, gives 89 and the gap starts at 90.
        direction_.move(position_.geometry().right() + 1 + gap, position_.y());
    }
    direction_.setVisible(tool_.DirectionVisible());
}

}  // namespace chart
