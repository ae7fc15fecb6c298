/*
 * Works out where the course line, vessel marker, range circles and scroll position belong, and
 * returns them as plain values for the window to apply. The planners that start from a geographic
 * position turn it into a picture point with GeoToChart, so they need an anchor that is already
 * set, and they only read it. FollowVessel takes a point already on the picture and needs no
 * anchor. PlanRangeCircles gets its step from RingSpacing and builds the rings outwards from it.
 */
#include "chart/view_figures.h"

#include <algorithm>
#include <cmath>

#include "nav/calc.h"
#include "track/follow_view.h"

namespace chart {
namespace {

// |x| <= width and |y| <= height.
bool WithinLineExtent(PicturePoint p, PictureSize picture) {
    return std::fabs(p.x) <= picture.width && std::fabs(p.y) <= picture.height;
}

// The scroll value that brings `centre` to the middle of an inner extent of `inner` over a
// picture extent of `picture`, in pixels of `twipsPerPixel`.
int CentredValue(float centre, float inner, float picture, float twipsPerPixel) {
    // With the centre at 9000, an inner extent of 6000, a picture of 15000 and 15 twips per pixel,
    // top is 6000 and the value -400. A centre at 14000 is held back to a top of 9000 and gives
    // -600.
    float top = centre - inner / 2.0f;
    if (top < 0.0f) {
        top = 0.0f;
    }
    if (top > picture - inner) {
        top = picture - inner;
    }
    return static_cast<int>(std::lround(-top / twipsPerPixel));
}

// A visible extent's start that keeps `at` at least a tenth of the extent from both its edges,
// or nullopt when it already is.
// The chart keeps the vessel a tenth of the view away from its edges.
std::optional<float> FollowAxis(float at, float start, float extent, float picture) {
    const std::optional<double> moved = track::FollowAxis(at, start, extent, picture, 0.1);
    return moved ? std::optional<float>(static_cast<float>(*moved)) : std::nullopt;
}

}  // namespace

std::optional<Segment> PlanCourseLine(const ChartView& view, const nav::GotoLeg& leg,
                                      PictureSize picture) {
    if (!view.anchorSet || !leg.LegStart().IsSet() || !leg.Destination().IsSet()) {
        return std::nullopt;
    }
    PicturePoint from = GeoToChart(view.anchor, leg.LegStart());
    PicturePoint to = GeoToChart(view.anchor, leg.Destination());
    if (!WithinLineExtent(from, picture) || !WithinLineExtent(to, picture)) {
        return std::nullopt;
    }
    return Segment{from, to};
}

Centring CentreOnVessel(const ChartView& view, const CentreInput& input) {
    Centring centring;
    if (!input.fix.IsSet() || !view.anchorSet) {
        return centring;
    }
    PicturePoint p = GeoToChart(view.anchor, input.fix);
    if (!StrictlyInside(p, input.picture)) {
        centring.marker = MarkerChange::Hide;
        return centring;
    }
    if (input.verticalBar) {
        centring.verticalValue =
            CentredValue(p.y, input.inner.height, input.picture.height, view.twipsPerPixelY);
    }
    if (input.horizontalBar) {
        centring.horizontalValue =
            CentredValue(p.x, input.inner.width, input.picture.width, view.twipsPerPixelX);
    }
    centring.marker = MarkerChange::Show;
    centring.markerAt = p;
    return centring;
}

PicturePoint RangeCircles::RadiusLineEnd() const {
    float r = radii.empty() ? 0.0f : radii.back();
    // y grows downwards, so the sine is subtracted; without radii the end falls on the centre.
    return {centre.x + r * std::cos(angle), centre.y - r * std::sin(angle)};
}

float RingSpacing(const ChartView& view, nav::Position fix, float gridDist, float distanceFactor,
                  const nav::MessageSink& sink) {
    double minute = view.anchor.unitsPerMinute;
    if (view.anchor.mercator && fix.IsSet()) {
        // Mercator stretches a minute of latitude towards the poles, so the mean over the degree
        // north of the fix scales it: about 1 at the equator, about 2 at 60 degrees.
        minute *=
            (nav::MeridionalParts(fix.lat + 1.0, sink) - nav::MeridionalParts(fix.lat, sink)) /
            60.0;
    }
    double spacing = std::round(minute * gridDist / distanceFactor);
    // Also catches the infinity or NaN that a zero distance factor gives.
    if (!std::isfinite(spacing) || spacing < 1.0) {
        return 0.0f;
    }
    return static_cast<float>(spacing);
}

std::optional<RangeCircles> PlanRangeCircles(const ChartView& view, const CircleInput& input,
                                             const nav::MessageSink& sink) {
    if (!input.show || !input.fix.IsSet() || !view.anchorSet) {
        return std::nullopt;
    }
    PicturePoint p = GeoToChart(view.anchor, input.fix, sink);
    if (!WithinExtent(p, input.picture)) {
        return std::nullopt;
    }
    float spacing = RingSpacing(view, input.fix, input.gridDist, input.distanceFactor, sink);
    // A zero spacing would keep the ring loop below from ever moving forward.
    if (spacing == 0.0f) {
        return std::nullopt;
    }
    RangeCircles circles;
    circles.centre = p;
    circles.spacing = spacing;
    // In a picture of 4000 by 3000, a spacing of 1000 gives rings at 1000 and 2000; 3000 reaches
    // the height and is left out.
    for (double r = spacing; r < input.picture.width && r < input.picture.height; r += spacing) {
        circles.radii.push_back(static_cast<float>(r));
    }
    if (circles.radii.empty()) {
        return std::nullopt;
    }
    // A course runs clockwise from north: 90 becomes 0, and 180 becomes -90, then 270.
    double degrees = 90.0 - input.courseTrue;
    if (degrees < 0.0) {
        degrees += 360.0;
    }
    circles.angle = static_cast<float>(degrees * nav::kPi / 180.0);
    return circles;
}

std::optional<PicturePoint> FollowVessel(PicturePoint vessel, const VisibleArea& visible,
                                         PictureSize picture) {
    if (!StrictlyInside(vessel, picture)) {
        return std::nullopt;
    }
    auto left = FollowAxis(vessel.x, visible.left, visible.width, picture.width);
    auto top = FollowAxis(vessel.y, visible.top, visible.height, picture.height);
    if (!left && !top) {
        return std::nullopt;
    }
    // An axis that needs no move keeps its present start.
    return PicturePoint{left.value_or(visible.left), top.value_or(visible.top)};
}

}  // namespace chart
