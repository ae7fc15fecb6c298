#pragma once

#include <QObject>

#include <QPoint>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>

#include <optional>
#include <utility>
#include <vector>

#include "chart/drawing_tool.h"
#include "chart/projection.h"
#include "nav/position.h"
#include "ui/picture_view.h"
#include "ui/pointer_seam.h"

class QLabel;

namespace nmea {
struct NavState;
}
namespace settings {
struct AppSettings;
}

namespace chart {

// The position at a picture point (twips) of a map window that places positions by a frame:
// the chart window's anchor with its TwipsPerMinute and projection (the tracksheet reads its
// Mercator placement instead). The window keeps the frame up to date; nothing is read out while
// the anchor position is 0, 0 or there is no scale.
class FrameConverter : public PictureConverter {
  public:
    explicit FrameConverter(const ChartFrame& frame) : frame_(frame) {}
    std::optional<nav::Position> PositionAt(PicturePoint point) const override;

  private:
    const ChartFrame& frame_;
};

// The leg read-out's values as the program has them now.
LegSettings LegSettingsOf(const settings::AppSettings& settings, const nmea::NavState& nav);

// The pointer read-out and the drawing tool on a map window's picture view: maps the view's
// mouse and key signals onto DrawingTool, keeps the `position` and `direction` labels and draws
// the tool's lines as exclusive-or figures over the picture. Timer3, the single-click delay, is
// its child. The window calls Reset whenever it clears or rebuilds its picture, Toggle for its
// drawing-tool requests, and connects popupRequested and closeRequested.
class DrawingToolController : public QObject {
    Q_OBJECT

  public:
    // Everything given must outlive the controller; `parent` is the window.
    DrawingToolController(ui::PictureView& view, const PictureConverter& converter,
                          QLabel& position, QLabel& direction, MapWindow window,
                          const settings::AppSettings& settings, const nmea::NavState& nav,
                          QObject* parent = nullptr);

    // The picture was cleared or rebuilt (load, actual size, zoom, redraw): the tool becomes
    // inactive with one vertex and no figure, `direction` is hidden and a pending click is
    // dropped.
    void Reset();

    // The Draw Track and Draw Fix requests: the click delay stops first.
    void Toggle(ToolMode mode);

    // The delay after a single click ran out (Timer3's timeout).
    void ClickDelayElapsed();

    // What lies under the pointer besides the position (an AIS target's name), shown after it;
    // empty for nothing.
    void SetNameAt(std::function<std::string(QPointF shown)> nameAt) {
        nameAt_ = std::move(nameAt);
    }

    // Tests put a FakePointer here; the screen's pointer otherwise.
    void SetPointer(ui::PointerSeam& pointer) { pointer_ = &pointer; }

    QTimer& ClickTimer() { return clickTimer_; }
    const DrawingTool& Tool() const { return tool_; }

  signals:
    // The right button was released over the picture at `position` (`global`: screen pixels).
    void popupRequested(nav::Position position, QPoint global);
    // Escape in the picture.
    void closeRequested();

  private:
    void OnMoved(const ui::PicturePoint& at);
    void OnPressed(Qt::MouseButton button);
    void OnReleased(const ui::PicturePoint& at, Qt::MouseButton button);
    void OnDoubleClicked(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void OnKey(int key, Qt::KeyboardModifiers modifiers);
    void ToggleFromPicture(Qt::KeyboardModifiers modifiers);
    void OnArrowKey(ArrowKey key, Qt::KeyboardModifiers modifiers);
    void DrawExclusive(const std::vector<PictureLine>& lines, ToolMode mode);
    void ShowDirection();

    ui::PictureView& view_;
    const PictureConverter& converter_;
    QLabel& position_;
    QLabel& direction_;
    MapWindow window_;
    const settings::AppSettings& settings_;
    const nmea::NavState& nav_;
    DrawingTool tool_;
    std::function<std::string(QPointF shown)> nameAt_;
    QTimer clickTimer_;
    ui::ScreenPointer screenPointer_;
    ui::PointerSeam* pointer_ = &screenPointer_;
    // The tool's lines now over the picture: drawing one again takes it off.
    std::vector<std::pair<PictureLine, ui::FigureId>> drawn_;
};

}  // namespace chart
