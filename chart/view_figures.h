#pragma once

#include <optional>
#include <vector>

#include "chart/chart_view.h"
#include "nav/goto.h"
#include "nav/message_sink.h"

// The chart window's figures placed relative to the anchor without moving it: the course line of
// the go-to leg, the centring on the vessel, the range circles and the scroll that keeps the
// vessel in view.
namespace chart {

// The dashed black line from the leg start to the destination; none while the leg has no start
// or destination, or when an end lies farther from the picture's top-left than the picture is
// high or wide.
std::optional<Segment> PlanCourseLine(const ChartView& view, const nav::GotoLeg& leg,
                                      PictureSize picture);

// Scroll values are whole pixels, zero or negative: the picture's left edge sits at the
// horizontal value times twips-per-pixel.
struct CentreInput {
    nav::Position fix;  // (0, 0) is no fix
    PictureSize picture;
    PictureSize inner;  // the window's inner area
    bool verticalBar = false;
    bool horizontalBar = false;
};

enum class MarkerChange { Keep, Show, Hide };

struct Centring {
    std::optional<int> horizontalValue;
    std::optional<int> verticalValue;
    MarkerChange marker = MarkerChange::Keep;
    PicturePoint markerAt;  // the tip of `curpos` when shown
};

// CentreOnVessel: with a fix strictly inside the picture, the scroll values that bring it to the
// middle of the window as far as the picture allows, and the marker shown there; a fix outside
// hides the marker; without a fix nothing changes. The window draws the range circles after.
Centring CentreOnVessel(const ChartView& view, const CentreInput& input);

struct CircleInput {
    nav::Position fix;  // no rings without a fix
    bool show = false;  // ShowChartCircles
    float gridDist = 1.0f;
    float distanceFactor = 1.0f;
    float courseTrue = 0.0f;
    PictureSize picture;
};

// The range circles as an overlay figure: rings around the vessel at every whole multiple of
// the spacing below the picture's width and height, and a radius line from the centre to the
// outermost ring in the direction of the course over ground.
struct RangeCircles {
    PicturePoint centre;
    float spacing = 0.0f;                // whole twips
    std::vector<float> radii;            // spacing, 2 x spacing, ...
    float angle = 0.0f;                  // the course as radians counter-clockwise from east
    PicturePoint RadiusLineEnd() const;  // on the outermost ring
};

// The ring spacing in whole twips: one minute of latitude at the fix (at the anchor's scale and
// projection) times the grid distance in nautical miles; 0 when it rounds below one twip or is
// not finite, which draws no rings.
float RingSpacing(const ChartView& view, nav::Position fix, float gridDist, float distanceFactor,
                  const nav::MessageSink& sink = {});

// DrawCircles: the figure to show, or none (circles off, no fix, the fix outside the picture, a
// spacing below one twip, or no ring that fits).
std::optional<RangeCircles> PlanRangeCircles(const ChartView& view, const CircleInput& input,
                                             const nav::MessageSink& sink = {});

// The part of the picture in view, twips from the picture's top-left.
struct VisibleArea {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Follow vessel: when the marker at `vessel` inside the picture has come closer than a tenth of
// the visible width or height to an edge of the visible part, the new top-left of the visible
// part that puts the vessel in the middle as far as the picture allows; otherwise none.
std::optional<PicturePoint> FollowVessel(PicturePoint vessel, const VisibleArea& visible,
                                         PictureSize picture);

}  // namespace chart
