#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_view.h"
#include "nav/position.h"

// The pointer read-out and the drawing tool shared by the chart window and the tracksheet,
// without a window: where the pointer is on the earth, and the legs the user draws to measure
// courses, distances and sailing times.
namespace chart {

// The position under the pointer at picture point `at` (twips), relative to the anchor; none
// before the window has an anchor.
std::optional<nav::Position> PointerPosition(const ChartView& view, PicturePoint at);

// The read-out of `position`: "52° 14.33' N / 4° 2.10' E" (minutes that round to 60 carry).
std::string PointerText(nav::Position position);

struct Vertex {
    PicturePoint at;  // twips
    nav::Position position;
    float legMiles = 0.0f;  // the leg that starts here, nautical miles
};

// What the read-out of a leg needs besides the legs.
struct LegSettings {
    float variation = 0.0f;      // the effective variation, east positive
    float planningSpeed = 0.0f;  // VesselSpeed when not 0, else SpeedKnots
    float distanceFactor = 1.0f;
    std::string_view distanceUnit = "Nm";
};

// The legs being drawn. Track mode draws a polyline of legs from a start point (yellow), fix mode
// one line from a chosen point to the pointer (white). Removable figures are the window's
// overlay: the legs and the rubber band are shown while the tool is active and dropped when it
// stops, except the last line of fix mode, which stays on the picture.
class DrawingTool {
  public:
    DrawingTool() : vertices_(1) {}

    bool Active() const { return active_; }
    bool FixMode() const { return fixMode_; }
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    // The line from the pointer to the last vertex, once the pointer moved while active.
    const std::optional<Segment>& RubberBand() const { return rubberBand_; }

    // Every pointer move while inactive: the last vertex follows the pointer, so that a new
    // drawing starts where the pointer is.
    void Follow(PicturePoint at, nav::Position position);

    // Starts in the mode asked for when inactive; when active, stops. The line that stays on
    // the picture (fix mode) is returned; in track mode the legs go and one vertex is left.
    std::optional<Segment> Toggle(bool fixMode);

    // The single click of track mode: a vertex at the rubber band's end with the pointer's
    // position and no leg yet.
    void AddVertex(nav::Position pointer);

    // A pointer move while active: the new rubber band, the leg's distance stored in the last
    // vertex, and the text of the `direction` read-out.
    std::string Move(PicturePoint at, nav::Position pointer, const LegSettings& settings);

  private:
    std::vector<Vertex> vertices_;
    std::optional<Segment> rubberBand_;
    bool active_ = false;
    bool fixMode_ = false;
};

// " 123.4°M / 125.7°T / 2.3Nm / 0:22h  (5.6Nm / 0:54h )": the `direction` read-out of a leg
// with its true course and distance. The sailing times are given in track mode at a planning
// speed above 0; the sum when more than one vertex is drawn.
std::string DirectionText(float trueCourse, float legMiles, float totalMiles, bool manyVertices,
                          bool fixMode, const LegSettings& settings);

}  // namespace chart
