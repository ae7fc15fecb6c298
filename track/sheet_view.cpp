/*
 * Keeps the tracksheet's view state in step with the vessel and decides what the window should
 * draw or scroll to. A redraw hands its plan to TakePlan; from then on SheetTrackingTick records
 * fixes, measures the distance run and moves the anchor in the shared SheetView. The course line,
 * centring, following and range circles only read that state. Scroll positions are 0 or negative,
 * the sheet's corner relative to the window, while visible starts used in calculations are their
 * negatives.
 */
#include "track/sheet_view.h"

#include <algorithm>
#include <cmath>

#include "nav/calc.h"
#include "nav/number_text.h"
#include "track/follow_view.h"

namespace track {
namespace {

// Looser than SheetGeometry::Inside: the absolute values also admit points up to one sheet size to
// the left of or above the sheet.
bool WithinExtent(const SheetGeometry& geometry, SheetPoint p) {
    return std::fabs(p.x) <= geometry.width && std::fabs(p.y) <= geometry.height;
}

// The scroll value that centres `at` in `visible`, kept within the sheet.
double CentredOffset(double at, double visible, double sheet) {
    // For a point at 9000 in a view of 6000 on a sheet of 18000 the visible part starts at 6000,
    // so the scroll value is -6000.
    double start = std::clamp(at - visible / 2.0, 0.0, std::max(0.0, sheet - visible));
    return -start;
}

}  // namespace

// Geometry and placement are left alone here; TakePlan sets them from a redraw.
void OpenSheetView(SheetView& view, Track& recorded) {
    view.reanchor = true;
    view.distanceRun = 0.0f;
    view.recorder.Reset();
    view.pieces.Reset();
    recorded.Clear();
}

void TakePlan(SheetView& view, const SheetPlan& plan, const Track& recorded) {
    view.geometry = plan.geometry;
    view.placement = plan.placement;
    view.pieces.Reset();
    if (plan.anchoredOnTrack) {
        view.reanchor = false;
        view.pieces.Sync(recorded);
    }
}

std::string SheetCaption(float distanceRun, std::string_view distanceUnit) {
    std::string caption = "GPS-track : " + nav::FormatFixed(distanceRun, 1, 2);
    caption += distanceUnit;
    return caption;
}

SheetTickResult SheetTrackingTick(SheetView& view, const SheetTickInput& input, Track& recorded) {
    SheetTickResult result;
    // The tick is counted before the fix is looked at, so ticks without a usable fix count towards
    // the interval too.
    if (!view.recorder.Tick(input.trackInterval)) {
        return result;
    }
    if (!CanRecord({input.fix, input.inputRuns, input.datum, input.tijd, input.fixStale})) {
        return result;
    }
    bool failed = false;
    if (view.reanchor) {
        if (!view.placement.Anchor().IsSet()) {
            // Without an anchor position there is nothing to measure from, so the fix simply takes
            // over the sheet point the anchor already has.
            view.placement.MoveTo(input.fix, view.placement.AnchorPoint());
        } else if (std::optional<SheetPoint> p = view.placement.PointOf(input.fix, failed)) {
            // Moving the anchor onto the fix before the distance is measured keeps the leap from
            // the old anchor out of the distance run.
            view.placement.MoveTo(input.fix, *p);
        }
        view.distanceRun = 0.0f;
        view.reanchor = false;
    }
    RecordFix(recorded, {input.fix, input.inputRuns, input.datum, input.tijd, input.fixStale},
              input.trackInterval);
    // Asked after RecordFix, so that the answer takes in the point just added.
    const bool joined = view.pieces.Continues(recorded);
    nav::CalcRecord calc;
    // The distance runs from the anchor, the last point placed, to the fix. This must happen
    // before SegmentTo moves the anchor there, or the distance would be 0.
    nav::SetPositions(calc, view.placement.Anchor(), input.fix);
    nav::CourseDistance(calc);
    if (joined && std::isfinite(calc.Distance)) {
        view.distanceRun += calc.Distance * input.distanceFactor;
    }
    result.caption = SheetCaption(view.distanceRun, input.distanceUnit);
    // Called even when the segment will not be shown, because this call is what moves the anchor
    // to the fix.
    std::optional<SheetLine> segment = SegmentTo(view.geometry, view.placement, input.fix, failed);
    if (joined && input.showTrack && !input.minimised) {
        result.segment = segment;
    }
    result.recorded = true;
    result.marker = view.placement.AnchorPoint();
    result.markerVisible = view.geometry.Inside(result.marker);
    // A fix that cannot be placed asks for no redraw, since a new sheet could not be centred on it
    // either.
    result.redraw =
        !result.markerVisible && view.geometry.drawable && !failed && IsPlottable(input.fix);
    return result;
}

std::optional<SheetLine> SheetCourseLine(const SheetView& view, const nav::GotoLeg& leg) {
    if (!view.placement.Anchor().IsSet() || !leg.LegStart().IsSet() || !leg.Destination().IsSet()) {
        return std::nullopt;
    }
    bool failed = false;
    std::optional<SheetPoint> from = view.placement.PointOf(leg.LegStart(), failed);
    std::optional<SheetPoint> to = view.placement.PointOf(leg.Destination(), failed);
    if (!from || !to || !WithinExtent(view.geometry, *from) || !WithinExtent(view.geometry, *to)) {
        return std::nullopt;
    }
    return SheetLine{*from, *to};
}

SheetCentring CentreSheetOnVessel(const SheetView& view, nav::Position fix, double visibleWidth,
                                  double visibleHeight) {
    SheetCentring centring;
    if (!fix.IsSet() || !IsPlottable(fix)) {
        return centring;
    }
    if (!view.placement.Anchor().IsSet()) {
        // `change` stays false: until the redraw has given the sheet an anchor there is no scroll
        // position to compute.
        centring.redraw = view.geometry.drawable;
        return centring;
    }
    bool failed = false;
    std::optional<SheetPoint> p = view.placement.PointOf(fix, failed);
    if (!p) {
        return centring;
    }
    centring.change = true;
    // The scroll and marker fields keep their defaults here; the redraw determines the new
    // position.
    if (!view.geometry.Inside(*p)) {
        centring.redraw = view.geometry.drawable;
        return centring;
    }
    centring.markerVisible = true;
    centring.marker = *p;
    centring.left = CentredOffset(p->x, visibleWidth, view.geometry.width);
    centring.top = CentredOffset(p->y, visibleHeight, view.geometry.height);
    return centring;
}

std::optional<SheetPoint> FollowSheetVessel(const SheetView& view, SheetPoint vessel,
                                            SheetPoint scroll, double visibleWidth,
                                            double visibleHeight) {
    // The middle half: a quarter of the view in from each edge.
    constexpr double kMargin = 0.25;
    const SheetGeometry& g = view.geometry;
    if (!g.Inside(vessel)) {
        return std::nullopt;
    }
    // FollowAxis wants the start of the visible part, hence the sign change here and back below.
    // With a sheet of 18000, 6000 visible, a scroll of -6000 and the vessel at 11000, the limit is
    // 12000 - 1500 = 10500, so the new start is 8000 and the scroll -8000.
    const std::optional<double> left =
        FollowAxis(vessel.x, -scroll.x, visibleWidth, g.width, kMargin);
    const std::optional<double> top =
        FollowAxis(vessel.y, -scroll.y, visibleHeight, g.height, kMargin);
    if (!left && !top) {
        return std::nullopt;
    }
    // An axis that needs no move keeps its present scroll value, so the view shifts only in the
    // direction the vessel has strayed.
    return SheetPoint{left ? -*left : scroll.x, top ? -*top : scroll.y};
}

SheetShortcut SheetShortcutFor(char letter, bool ctrl, bool otherModifiers) {
    if (!ctrl || otherModifiers) {
        return SheetShortcut::None;
    }
    switch (letter) {
        case 'P':
            return SheetShortcut::Position;
        case 'D':
            return SheetShortcut::Refresh;
        default:
            return SheetShortcut::None;
    }
}

CircleFigure SheetCirclesNow(const SheetView& view, bool show, float courseTrue) {
    if (!show) {
        return {};
    }
    // After a tick the anchor point may lie off the sheet; SheetCircles then returns an empty
    // figure.
    return SheetCircles(view.geometry, view.placement.AnchorPoint(), courseTrue);
}

}  // namespace track
