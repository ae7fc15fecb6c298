/*
 * Keeps the anchor, the distance run and the captions of a chart window in step with the vessel.
 * AnchorAtReference ties the view to a chart; TrackingTick then waits for the end of an interval,
 * settles the anchor, records the fix, adds the distance and lets StepAnchor move the anchor on.
 * Each step measures from the anchor the last one left, so their order matters.
 */
#include "chart/chart_view.h"

#include <cmath>

#include "nav/calc.h"
#include "nav/number_text.h"

namespace chart {
namespace {

std::string ZoomText(float zoom) {
    return nav::FormatPattern(static_cast<double>(zoom) * 100.0, "#0");
}

}  // namespace

bool StrictlyInside(PicturePoint p, PictureSize picture) {
    return p.x > 0.0f && p.x < picture.width && p.y > 0.0f && p.y < picture.height;
}

// Wider than StrictlyInside: with a width of 3000, an x of -2000 passes here but not there.
bool WithinExtent(PicturePoint p, PictureSize picture) {
    return std::fabs(p.x) < picture.width && std::fabs(p.y) < picture.height;
}

// Leaves the chart and the anchor alone, so AnchorAtReference has to supply them.
void OpenChartView(ChartView& view, track::Track& recorded) {
    view.reanchor = true;
    view.distanceRun = 0.0f;
    view.zoom = 1.0f;
    view.recorder.Reset();
    view.pieces.Reset();
    recorded.Clear();
}

void AnchorAtReference(ChartView& view, const CurrentChart& chart, float zoom) {
    view.chart = chart;
    view.zoom = zoom;
    view.anchor = FrameInTwips(chart.Record, view.twipsPerPixelX, view.twipsPerPixelY, zoom);
    view.anchorSet = true;
    view.reanchor = true;
}

std::optional<Segment> StepAnchor(ChartView& view, nav::Position next, PictureSize picture,
                                  bool draw) {
    PicturePoint from = view.anchor.refPoint;
    // Projects from the old anchor, so it must run before refPoint and refPos change; the two
    // change together, or later projections would be shifted.
    PicturePoint to = GeoToChart(view.anchor, next);
    view.anchor.refPoint = to;
    view.anchor.refPos = next;
    view.anchorSet = true;
    if (draw && StrictlyInside(from, picture) && StrictlyInside(to, picture)) {
        return Segment{from, to};
    }
    return std::nullopt;
}

TickResult TrackingTick(ChartView& view, const TickInput& input, track::Track& recorded) {
    TickResult result;
    if (!view.recorder.Tick(input.trackInterval)) {
        return result;
    }
    result.intervalDone = true;
    // intervalDone stays true here, though nothing is recorded and the anchor does not move.
    if (!track::CanRecord({input.fix, input.inputRuns, input.datum, input.tijd, input.fixStale})) {
        return result;
    }
    if (view.reanchor) {
        if (view.anchorSet) {
            // Needs the old refPos, which the next statement overwrites. With refPos then equal to
            // the fix, this tick adds no distance for the way from the former anchor.
            view.anchor.refPoint = GeoToChart(view.anchor, input.fix);
        }
        view.anchor.refPos = input.fix;
        view.anchorSet = true;
        view.reanchor = false;
    }
    view.newPosition = input.fix;
    recorded.Append(track::TrackLabel(input.datum, input.tijd), input.fix, input.trackInterval);
    // Asked after Append, so that the track already holds the new point.
    const bool joined = view.pieces.Continues(recorded);
    if (joined) {
        nav::CalcRecord calc;
        // Measures from the anchor, so it must precede StepAnchor, which would make both positions
        // the same.
        nav::SetPositions(calc, view.anchor.refPos, view.newPosition);
        nav::CourseDistance(calc);
        view.distanceRun += calc.Distance * input.distanceFactor;
    }
    result.caption =
        TrackingCaption(view.chart.Record, view.zoom, view.distanceRun, input.distanceUnit);
    // Called even when nothing may be drawn, because the anchor has to follow the vessel.
    result.segment = StepAnchor(view, view.newPosition, input.picture,
                                joined && input.showTrack && !input.minimised);
    result.recorded = true;
    result.marker = view.anchor.refPoint;
    result.markerVisible = WithinExtent(view.anchor.refPoint, input.picture);
    return result;
}

std::string TrackingCaption(const ChartRecord& record, float zoom, float distanceRun,
                            std::string_view distanceUnit) {
    std::string caption = record.DescriptionText();
    caption += " (" + ZoomText(zoom) + "%)  ";
    caption += nav::FormatFixed(distanceRun, 1, 2);
    caption += distanceUnit;
    return caption;
}

std::string RedrawCaption(const ChartRecord& record, float zoom, float distanceRun,
                          std::string_view distanceUnit) {
    std::string caption = record.TrimmedDescription();
    caption += " (" + ZoomText(zoom) + "%) " + "  ";
    caption += nav::FormatFixed(distanceRun, 1, 2);
    caption += " ";
    caption += distanceUnit;
    return caption;
}

}  // namespace chart
