#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/projection.h"
#include "nav/position.h"

// The pointer read-out and the drawing tool of the map windows (the chart window and the
// tracksheet). The user measures courses, distances and sailing times by drawing on the
// picture: in track mode a polyline of legs from a start point, in fix mode one line from a
// chosen point to the pointer. The figures are drawn in exclusive-or mode, so drawing a line a
// second time removes it; the tool says which lines to draw, the window draws them.
namespace chart {

struct PictureLine {
    PicturePoint from;
    PicturePoint to;
    friend bool operator==(const PictureLine&, const PictureLine&) = default;
};

// The geographic position at a picture point, as the window's projection has it (the chart's
// calibration, the tracksheet's Mercator placement); nullopt while the window has no anchor
// position (0, 0) or no scale, when the pointer is read out nowhere.
class PictureConverter {
  public:
    virtual ~PictureConverter() = default;
    virtual std::optional<nav::Position> PositionAt(PicturePoint point) const = 0;
};

enum class ToolMode { Track, Fix };

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
// Yellow in track mode, white in fix mode.
Rgb ToolColour(ToolMode mode);

// The values of the other subsystems a leg read-out needs, read at each pointer move.
struct LegSettings {
    float variation = 0.0f;  // the effective variation, east positive
    float distanceFactor = 1.0f;
    std::string distanceUnit = "Nm";
    float vesselSpeed = 0.0f;  // VesselSpeed, knots; 0: the speed over ground plans
    float speedKnots = 0.0f;   // SpeedKnots
};

// " 12.0°M / 10.0°T / 3.2Nm / 0:32h  (7.5Nm / 1:15h )": the leg from the last vertex, then the
// sum of all legs when there is more than one vertex. Times only in track mode and at a planning
// speed above 0.
std::string DirectionText(float trueCourse, float legDistance, float totalDistance, int vertexCount,
                          ToolMode mode, const LegSettings& settings);

// "h:mmh " for a distance at a speed, minutes rounded and carried into the hours.
std::string SailingTime(double distance, double speed);

// The tool's vertices: picture point, position and the distance of the leg that starts there.
struct Vertex {
    PicturePoint point;
    nav::Position position;
    float legDistance = 0.0f;  // nautical miles
};

// What the window does after a pointer move.
struct PointerResult {
    bool readOut = false;      // false: the move was ignored (click pending, no anchor)
    std::string positionText;  // the `position` label: "52° 14.33' N / 4° 2.10' E"
    // Lines to draw in exclusive-or in ToolColour(Mode()), in this order: the old rubber band
    // (removing it), then the new one.
    std::vector<PictureLine> xorLines;
};

// What the window does after a toggle.
struct ToggleResult {
    // Lines to draw in exclusive-or in ToolColour(mode) to remove the figure (track mode).
    std::vector<PictureLine> xorLines;
    ToolMode mode = ToolMode::Track;  // the mode of those lines
};

class DrawingTool {
  public:
    DrawingTool() { Reset(); }

    // The state after opening and whenever the window's picture is cleared or rebuilt (actual
    // size, zoom, redraw): inactive, one vertex, no rubber band, `direction` hidden. Nothing is
    // removed from the picture, which no longer holds the figure.
    void Reset();

    // A pointer move over the picture. Ignored while a single click waits for its delay (so the
    // vertex that click adds is where it was clicked) and while there is no position to read.
    PointerResult PointerMoved(PicturePoint point, const PictureConverter& converter,
                               const LegSettings& settings);

    // The popup requests, a double click (fix mode with Shift) and Enter. Inactive: becomes
    // active in `mode` with no rubber band and `direction` shown. Active: the figure is removed
    // in track mode and the vertices return to one; in fix mode the last line stays on the
    // picture; either way `direction` is hidden and the tool becomes inactive.
    ToggleResult Toggle(ToolMode mode);

    // A single click starts the click delay, during which pointer moves are ignored; a double
    // click cancels it (CancelClick) before toggling.
    void ClickStarted() { clickPending_ = true; }
    void CancelClick() { clickPending_ = false; }
    bool ClickPending() const { return clickPending_; }
    // The delay ran out: an active tool in track mode appends a vertex at the pointer (the end
    // of the rubber band, which stays on the picture as the new leg).
    void ClickDelayElapsed();

    // The pointer's position as last read out: the right mouse button stores it as the mark.
    nav::Position PointerPosition() const { return pointerPosition_; }

    bool Active() const { return active_; }
    ToolMode Mode() const { return mode_; }
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    std::optional<PictureLine> RubberBand() const { return rubberBand_; }
    bool DirectionVisible() const { return active_; }
    const std::string& DirectionLabel() const { return direction_; }
    float TotalDistance() const;

  private:
    std::vector<Vertex> vertices_;
    bool active_ = false;
    ToolMode mode_ = ToolMode::Track;
    bool clickPending_ = false;
    std::optional<PictureLine> rubberBand_;  // as drawn: from the pointer to the last vertex
    std::optional<PicturePoint> pointerPoint_;
    nav::Position pointerPosition_;
    std::string direction_;
};

// The window the tool serves: the differences between the chart window and the tracksheet.
enum class MapWindow { Chart, Sheet };
// PopupSource after a right click: "chart" or "track".
std::string_view PopupSource(MapWindow window);

// The click delay: the system's double-click time, or 500 ms when it cannot be read (0), so
// that single clicks still add vertices.
int ClickDelay(int doubleClickMilliseconds);

// The arrow keys.
enum class ArrowKey { Up, Down, Left, Right };
struct KeyModifiers {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
};
// A double click on the picture, and Enter, toggle the tool: fix mode when Shift is held.
ToolMode DoubleClickMode(KeyModifiers modifiers);

// A scroll bar's value and the far end of its range; the value runs from 0 down to `end`
// (end <= 0) as the picture scrolls up or left.
struct ScrollAxis {
    int value = 0;
    int end = 0;
};
struct ArrowResult {
    // Ctrl: the mouse pointer moves by one pixel (dx, dy) instead of scrolling.
    bool movePointer = false;
    int dx = 0;
    int dy = 0;
    // Otherwise the new value of the bar the key scrolls; nullopt when the step would leave
    // its range (the key then does nothing).
    std::optional<int> horizontal;
    std::optional<int> vertical;
};
// Steps of 100 twips, 1000 with Shift: `twipsPerUnit` is 1 for the tracksheet's twip values and
// the screen's twips per pixel for the chart window's pixel values.
ArrowResult ArrowKeyAction(ArrowKey key, KeyModifiers modifiers, ScrollAxis horizontal,
                           ScrollAxis vertical, double twipsPerUnit);

}  // namespace chart
