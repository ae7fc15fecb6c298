/*
 * Turns the waypoints, route, trace and recorded track into marks, polylines and a caption, all
 * placed through the view's one anchor. PlanRedraw places the waypoints from the anchor as it
 * stands, then a single AnchorWalk goes through the three lists in drawing order, moving the
 * anchor point by point and appending to the plan's strokes. The caption comes last because it
 * shows the distance run that the track has just set.
 */
#include "chart/redraw_plan.h"

#include <cmath>
#include <optional>

#include "nav/calc.h"

namespace chart {
namespace {

// Walks the anchor along a list of points. The meridional parts of the anchor are those of the
// previous point, so each step works out one latitude only: a long track redraws quickly.
class AnchorWalk {
  public:
    AnchorWalk(ChartView& view, PictureSize picture, const nav::MessageSink& sink)
        : view_(view), picture_(picture), sink_(sink) {}

    // The anchor to `first` without drawing; the start of a new figure.
    void MoveTo(nav::Position first) {
        Advance(first);
        stroke_.reset();
    }

    // The anchor to `next`, extending `strokes` with the segment when it is drawn.
    void LineTo(nav::Position next, bool draw, Figure figure, std::vector<Stroke>& strokes) {
        PicturePoint from = view_.anchor.refPoint;
        Advance(next);
        PicturePoint to = view_.anchor.refPoint;
        // The anchor has moved by now, so a segment left out still settles where the next one
        // starts. With A, B, C, E and F inside and D outside, the strokes are A-B-C and E-F.
        if (!draw || !StrictlyInside(from, picture_) || !StrictlyInside(to, picture_)) {
            stroke_.reset();
            return;
        }
        if (!stroke_) {
            // An index, because growing the vector can move the strokes in memory.
            stroke_ = strokes.size();
            strokes.push_back({figure, {from}});
        }
        strokes[*stroke_].points.push_back(to);
    }

  private:
    void Advance(nav::Position next) {
        ChartFrame& a = view_.anchor;
        // Half a degree east at 10 units per minute moves x by 0.5 * 60 * 10 = 300.
        double x =
            a.refPoint.x + LongitudeDifference(a.refPos.lon, next.lon) * 60.0 * a.unitsPerMinute;
        double north = 0.0;
        if (a.mercator) {
            double parts = Parts(next.lat);
            // The old parts must be read before the new ones replace them and before refPos
            // changes below, since AnchorParts may still have to work them out from it.
            north = parts - AnchorParts();
            anchorParts_ = parts;
        } else {
            north = (static_cast<double>(next.lat) - a.refPos.lat) * 60.0;
            // Parts kept from an earlier Mercator step would belong to another latitude.
            anchorParts_.reset();
        }
        double y = a.refPoint.y - north * a.unitsPerMinute;
        a.refPoint = {static_cast<float>(x), static_cast<float>(y)};
        a.refPos = next;
        view_.anchorSet = true;
    }

    double AnchorParts() {
        if (!anchorParts_) {
            anchorParts_ = Parts(view_.anchor.refPos.lat);
        }
        return *anchorParts_;
    }

    double Parts(float lat) {
        return nav::MeridionalParts(lat, [this](std::string_view message) {
            if (!reported_) {
                nav::Report(sink_, message);
                reported_ = true;
            }
        });
    }

    ChartView& view_;
    PictureSize picture_;
    const nav::MessageSink& sink_;
    std::optional<double> anchorParts_;
    std::optional<std::size_t> stroke_;  // the stroke the next drawn segment extends
    bool reported_ = false;
};

void PlanWaypoints(const ChartView& view, const RedrawInput& input, RedrawPlan& plan) {
    for (const waypoints::WaypointRecord& waypoint : input.waypoints) {
        PicturePoint p = GeoToChart(view.anchor, waypoint.Pos());
        if (std::fabs(p.x) + kWaypointNameOffset <= input.picture.width &&
            std::fabs(p.y) + kWaypointNameOffset <= input.picture.height) {
            // The centre stays in twips but the name is in pixels: at 15 twips per pixel, a centre
            // at x 1500 puts the name at (1500 + 60) / 15 = 104.
            plan.waypoints.push_back(
                {p,
                 {(p.x + kWaypointNameOffset) / view.twipsPerPixelX, p.y / view.twipsPerPixelY},
                 waypoint.NameText()});
        }
    }
}

void Walk(AnchorWalk& walk, std::span<const waypoints::WaypointRecord> points, bool draw,
          Figure figure, std::vector<Stroke>& strokes, std::span<const std::size_t> breaks = {}) {
    track::PieceStarts pieces(breaks);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (pieces.At(i)) {
            walk.MoveTo(points[i].Pos());
        } else {
            walk.LineTo(points[i].Pos(), draw, figure, strokes);
        }
    }
}

}  // namespace

int FigureWidth(Figure figure) {
    return figure == Figure::Track ? 2 : 1;
}

RedrawPlan PlanRedraw(ChartView& view, const RedrawInput& input, const nav::MessageSink& sink) {
    RedrawPlan plan;
    PlanWaypoints(view, input, plan);
    bool visible = !input.minimised;
    AnchorWalk walk(view, input.picture, sink);
    Walk(walk, input.route, visible, Figure::Route, plan.strokes);
    Walk(walk, input.trace, visible && input.showTrack, Figure::Trace, plan.strokes,
         input.traceBreaks);
    // Cleared before the track is looked at, so a missing or empty one gives a distance of zero in
    // the caption.
    view.distanceRun = 0.0f;
    view.pieces.Reset();
    if (input.track != nullptr && !input.track->Empty()) {
        view.reanchor = false;
        Walk(walk, input.track->Points(), visible && input.showTrack, Figure::Track, plan.strokes,
             input.track->Breaks());
        view.distanceRun = input.track->DistanceRun(input.distanceFactor);
        view.pieces.Sync(*input.track);
    }
    plan.caption =
        RedrawCaption(view.chart.Record, view.zoom, view.distanceRun, input.distanceUnit);
    return plan;
}

}  // namespace chart
