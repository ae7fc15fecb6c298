/*
 * Turns positions into points on a Mercator sheet and back, and gathers a whole redraw into one
 * plan. PlanSheet is the main path: it computes size and scale, puts an anchor position at the
 * sheet's centre, then places circles, waypoints and polylines from there. The anchor in
 * SheetPlacement is the shared state: following a polyline moves it from point to point, so the
 * order of the steps matters. Latitudes that fail during placement raise a flag that is reported
 * once at the end. The scale dialog's text functions stand apart and keep no state.
 */
#include "track/sheet_geometry.h"

#include <algorithm>
#include <cmath>

#include "nav/calc.h"
#include "nav/mercator.h"
#include "nav/number_text.h"
#include "track/track_store.h"

namespace track {
namespace {

constexpr std::string_view kWrongLatitude = "Wrong value in latitude detected";

// Passes on the first message only: a redraw places thousands of positions, and one failing
// latitude must not become thousands of message boxes.
class FirstMessage {
  public:
    nav::MessageSink Sink() {
        // The lambda holds a pointer to this object, so the object must outlive the sink it hands
        // out.
        return [this](std::string_view message) {
            if (message_.empty()) {
                message_ = message;
            }
        };
    }
    std::string Take() { return std::move(message_); }

  private:
    std::string message_;
};

// Meridional parts that tell a failure apart from the value 0 of the equator.
std::optional<double> Meridional(double lat) {
    bool failed = false;
    double parts = nav::MeridionalParts(lat, [&failed](std::string_view) { failed = true; });
    if (failed) {
        return std::nullopt;
    }
    return parts;
}

// The anchor the sheet is placed from: the fix, or without one the first plottable point of
// the polylines, so that they are drawn around the sheet's centre.
nav::Position SheetReference(const SheetInput& input, const SheetContent& content) {
    // The optional is tested for presence, not value, so a fix on the equator, whose parts are 0,
    // still qualifies. A fix at a pole falls through to the polylines.
    if (input.fix.IsSet() && IsPlottable(input.fix) && Meridional(input.fix.lat)) {
        return input.fix;
    }
    for (auto points : {content.route, content.trace, content.track}) {
        for (const waypoints::WaypointRecord& point : points) {
            if (IsPlottable(point.Pos()) && Meridional(point.Lat)) {
                return point.Pos();
            }
        }
    }
    return {};
}

// Each mark keeps its index in the full waypoint list, because skipped waypoints would otherwise
// shift the numbering. The placement is const here: placing waypoints does not move the anchor.
std::vector<WaypointMark> PlaceWaypoints(const SheetGeometry& geometry,
                                         const SheetPlacement& placement,
                                         std::span<const waypoints::WaypointRecord> waypoints,
                                         bool& meridionalFailed) {
    std::vector<WaypointMark> marks;
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        std::optional<SheetPoint> p = placement.PointOf(waypoints[i].Pos(), meridionalFailed);
        // The right edge is stricter than the others to leave room for the name: on a sheet 9000
        // wide, a waypoint at x = 8950 is left out because 8950 + 60 exceeds 9000.
        if (p && p->y > 0.0 && p->y < geometry.height && p->x > 0.0 &&
            p->x + kWaypointNameOffset <= geometry.width) {
            marks.push_back({i, *p});
        }
    }
    return marks;
}

}  // namespace

float UsableSheetScale(float storedScale) {
    return std::isfinite(storedScale) && storedScale > 0.0f ? storedScale : kDefaultSheetScale;
}

double MeridionalDegree(double lat, const nav::MessageSink& sink) {
    // Keeps both ends of the degree short of the pole: for 89.5 the degree runs from 88.5 to 89.5,
    // and for exactly 89 from 88 to 89.
    double lower = lat + 1.0 >= 90.0 ? lat - 1.0 : lat;
    std::optional<double> south = Meridional(lower);
    std::optional<double> north = Meridional(lower + 1.0);
    if (!south || !north) {
        nav::Report(sink, kWrongLatitude);
        return 0.0;
    }
    return *north - *south;
}

SheetGeometry ComputeSheetGeometry(const SheetInput& input, const nav::MessageSink& sink) {
    SheetGeometry g;
    g.width = std::clamp(3.0 * input.innerWidth, 0.0, kSheetLimit);
    g.height = std::clamp(3.0 * input.innerHeight, 0.0, kSheetLimit);
    if (!std::isfinite(g.width) || !std::isfinite(g.height)) {
        return {};
    }
    // A window 6000 wide gets a sheet of 18000, an end of -12000 and a left of -6000. One 12000
    // wide is capped at 32700, which gives -20700 and -10350.
    g.horizontalEnd = input.innerWidth - g.width;
    g.verticalEnd = input.innerHeight - g.height;
    g.left = g.horizontalEnd / 2.0;
    g.top = g.verticalEnd / 2.0;
    double visibleWidth = input.innerWidth - kScrollBarThickness;
    // Written as negated comparisons so that NaN is refused too. The size and scroll values set so
    // far are still returned, with `drawable` left false.
    if (!(visibleWidth > 0.0) || !(input.innerHeight > 0.0)) {
        return g;
    }
    g.drawable = true;
    // With 6000 twips visible and a scale of 10 this is 600 twips per nautical mile. It serves
    // unchanged for both directions at latitude 0 or when the degree below cannot be evaluated.
    g.twipsPerMinute = visibleWidth / UsableSheetScale(input.sheetScale);
    double minuteOfLatitude = g.twipsPerMinute;
    if (input.fix.lat != 0.0f) {
        double degree = MeridionalDegree(input.fix.lat, sink);
        if (degree > 0.0 && std::isfinite(degree)) {
            // Mercator stretches a degree of latitude to `degree` meridional minutes instead of
            // 60, so the scale shrinks by that ratio to keep a mile at the fix the wanted length.
            // If degree were 120, 600 twips per minute would become 300, and a minute of latitude
            // would again measure 300 * 120 / 60 = 600.
            g.twipsPerMinute /= degree / 60.0;
            minuteOfLatitude = g.twipsPerMinute * degree / 60.0;
            g.scaledAtFix = true;
        }
    }
    // Dividing by the distance factor turns the grid distance from the user's unit into nautical
    // miles. A factor of 0 gives a spacing that is not finite, which the next line turns into 0.
    double spacing =
        std::round(minuteOfLatitude * input.gridDist / static_cast<double>(input.distanceFactor));
    g.gridSpacing = std::isfinite(spacing) && spacing >= 1.0 ? spacing : 0.0;
    return g;
}

bool IsPlottable(nav::Position position) {
    return std::isfinite(position.lat) && std::isfinite(position.lon) &&
           std::fabs(position.lat) <= 90.0f && std::fabs(position.lon) <= 180.0f;
}

// An anchor whose latitude cannot be evaluated is given the meridional parts of the equator, so
// construction does not fail.
SheetPlacement::SheetPlacement(nav::Position anchor, SheetPoint anchorPoint, double twipsPerMinute)
    : anchor_(anchor),
      anchorPoint_(anchorPoint),
      anchorMeridional_(Meridional(anchor.lat).value_or(0.0)),
      twipsPerMinute_(twipsPerMinute) {}

// Shared by PointOf and StepTo. `parts` hands back the meridional parts so that StepTo can store
// them without a second computation. `meridionalFailed` is raised but not cleared, which lets a
// caller collect failures over many calls in one flag.
std::optional<SheetPoint> SheetPlacement::Locate(nav::Position position, double& parts,
                                                 bool& meridionalFailed) const {
    if (!IsPlottable(position)) {
        return std::nullopt;
    }
    std::optional<double> meridional = Meridional(position.lat);
    if (!meridional) {
        meridionalFailed = true;
        return std::nullopt;
    }
    parts = *meridional;
    // Longitude in degrees times 60 gives minutes, in the same unit as meridional parts. y is
    // subtracted because the sheet's y grows downwards: 10 parts north of the anchor at 300 twips
    // per minute lies 3000 twips higher up.
    return SheetPoint{anchorPoint_.x + nav::LongitudeDifference(anchor_.lon, position.lon) * 60.0 *
                                           twipsPerMinute_,
                      anchorPoint_.y - (parts - anchorMeridional_) * twipsPerMinute_};
}

std::optional<SheetPoint> SheetPlacement::PointOf(nav::Position position,
                                                  bool& meridionalFailed) const {
    double parts = 0.0;
    return Locate(position, parts, meridionalFailed);
}

// On failure the anchor and `point` both stay untouched, so the next step still starts from the
// last position that could be placed.
bool SheetPlacement::StepTo(nav::Position position, SheetPoint& point, bool& meridionalFailed) {
    double parts = 0.0;
    std::optional<SheetPoint> located = Locate(position, parts, meridionalFailed);
    if (!located) {
        return false;
    }
    point = *located;
    anchor_ = position;
    anchorPoint_ = point;
    anchorMeridional_ = parts;
    return true;
}

std::optional<nav::Position> SheetPlacement::PositionAt(SheetPoint point) const {
    if (!anchor_.IsSet() || !(twipsPerMinute_ > 0.0)) {
        return std::nullopt;
    }
    // The inverse of Locate: at 300 twips per minute, 18000 twips to the right of the anchor are
    // 60 minutes, or one degree east. The sum can pass 180 degrees, hence the reduction.
    double lon =
        nav::ReduceLongitude(anchor_.lon + (point.x - anchorPoint_.x) / twipsPerMinute_ / 60.0);
    double lat = nav::InverseMeridionalParts(anchorMeridional_ +
                                             (anchorPoint_.y - point.y) / twipsPerMinute_);
    return nav::Position{static_cast<float>(lat), static_cast<float>(lon)};
}

// Changes the anchor but not the scale. The caller answers for the position and point belonging
// together; nothing is checked here.
void SheetPlacement::MoveTo(nav::Position position, SheetPoint point) {
    anchor_ = position;
    anchorPoint_ = point;
    anchorMeridional_ = Meridional(position.lat).value_or(0.0);
}

double CourseAngle(float courseTrue) {
    // Compass courses run clockwise from north, the result counter-clockwise from east: course 0
    // gives 90 degrees, 90 gives 0, and 180 gives -90, which becomes 270.
    double degrees = 90.0 - courseTrue;
    if (degrees < 0.0) {
        degrees += 360.0;
    }
    return degrees * nav::kPi / 180.0;
}

CircleFigure SheetCircles(const SheetGeometry& geometry, SheetPoint centre, float courseTrue) {
    CircleFigure figure;
    if (geometry.gridSpacing < 1.0 || !geometry.Inside(centre)) {
        return figure;
    }
    double limit = std::min(geometry.width, geometry.height);
    int count = 0;
    // The radius must stay strictly below the limit: on a sheet of 18000 by 12000 with spacing 600
    // there are 19 rings, as the 20th would reach 12000. The spacing of at least 1 checked above
    // guarantees that the loop ends.
    while ((count + 1) * geometry.gridSpacing < limit) {
        ++count;
    }
    if (count > 0) {
        figure = {centre, geometry.gridSpacing, count, CourseAngle(courseTrue)};
    }
    return figure;
}

GridLines SheetGrid(const SheetGeometry& geometry) {
    GridLines grid;
    double g = geometry.gridSpacing;
    // This also protects the loops below, which would not end with a step of 0.
    if (g < 1.0) {
        return grid;
    }
    for (double x = g; x < geometry.width; x += g) {
        grid.xs.push_back(x);
    }
    for (double y = g; y < geometry.height; y += g) {
        grid.ys.push_back(y);
    }
    return grid;
}

std::optional<SheetLine> SegmentTo(const SheetGeometry& geometry, SheetPlacement& placement,
                                   nav::Position position, bool& meridionalFailed) {
    // Must be read before StepTo, which overwrites the anchor point with the new end.
    SheetPoint from = placement.AnchorPoint();
    SheetPoint to;
    if (!placement.StepTo(position, to, meridionalFailed)) {
        return std::nullopt;
    }
    // By now the anchor has moved, so a segment that leaves the sheet is dropped but the next one
    // still starts from the right place.
    if (geometry.Inside(from) && geometry.Inside(to)) {
        return SheetLine{from, to};
    }
    return std::nullopt;
}

bool FollowPolyline(const SheetGeometry& geometry, SheetPlacement& placement,
                    std::span<const waypoints::WaypointRecord> points, bool draw,
                    std::vector<SheetLine>& lines, bool& meridionalFailed,
                    std::span<const std::size_t> breaks) {
    if (draw) {
        lines.reserve(lines.size() + points.size());
    }
    bool started = false;
    bool any = false;
    PieceStarts pieces(breaks);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const waypoints::WaypointRecord& point = points[i];
        // If the first point of a piece cannot be placed, `started` turns false and the following
        // points are tried as the start, so no segment bridges the break. An unplaceable point
        // further on in a piece is merely passed over, and the next segment joins its neighbours.
        if (!started || pieces.At(i)) {
            SheetPoint first;
            started = placement.StepTo(point.Pos(), first, meridionalFailed);
            // Remembers a success in an earlier piece even when a later piece fails to start.
            any = any || started;
            continue;
        }
        std::optional<SheetLine> line =
            SegmentTo(geometry, placement, point.Pos(), meridionalFailed);
        if (line && draw) {
            lines.push_back(*line);
        }
    }
    return any;
}

SheetPlan PlanSheet(const SheetInput& input, const SheetContent& content) {
    SheetPlan plan;
    FirstMessage message;
    plan.geometry = ComputeSheetGeometry(input, message.Sink());
    const SheetGeometry& geometry = plan.geometry;
    if (!geometry.drawable) {
        plan.message = message.Take();
        return plan;
    }
    // The reference position goes to the sheet's centre. Waypoints are placed from it before the
    // polylines below begin to move the anchor.
    plan.placement =
        SheetPlacement(SheetReference(input, content), geometry.Centre(), geometry.twipsPerMinute);
    if (content.showCircles) {
        plan.circles = SheetCircles(geometry, geometry.Centre(), content.courseTrue);
    }
    bool failed = false;
    plan.waypoints = PlaceWaypoints(geometry, plan.placement, content.waypoints, failed);
    FollowPolyline(geometry, plan.placement, content.route, true, plan.route, failed);
    // Followed even when not shown: only the drawing depends on `showTrack`, not the anchor's
    // movement.
    FollowPolyline(geometry, plan.placement, content.trace, content.showTrack, plan.trace, failed,
                   content.traceBreaks);
    // Comes last so that the anchor kept in the plan is the recorded track's last placeable point,
    // when there is one.
    plan.anchoredOnTrack =
        FollowPolyline(geometry, plan.placement, content.track, content.showTrack, plan.track,
                       failed, content.trackBreaks);
    if (content.showGrid) {
        plan.grid = SheetGrid(geometry);
    }
    if (failed) {
        // Goes through the same FirstMessage, so it is dropped if computing the geometry has
        // already reported something.
        nav::Report(message.Sink(), kWrongLatitude);
    }
    plan.message = message.Take();
    return plan;
}

std::string ScaleText(float sheetScale, float distanceFactor) {
    return nav::FormatPattern(static_cast<double>(sheetScale) * distanceFactor, "#0.00");
}

std::string ScalePlus(std::string_view text) {
    // A text of "10" becomes "15".
    return nav::PlainFloatText(static_cast<float>(nav::TypedValueOf(text) + 5.0));
}

std::string ScaleMinus(std::string_view text) {
    double value = nav::TypedValueOf(text);
    // The strict comparison keeps the result above 0: "12" becomes "7", while "5" is returned as
    // it was typed.
    if (value > 5.0) {
        return nav::PlainFloatText(static_cast<float>(value - 5.0));
    }
    return std::string(text);
}

ScaleResult AcceptScale(std::string_view text, float sheetScale, float distanceFactor) {
    ScaleResult result;
    // The substituted "0" fails the test below, so text that is not numeric is refused in the same
    // way as a typed zero.
    result.text = nav::IsTypedNumeric(text) ? std::string(text) : "0";
    double value = nav::TypedValueOf(result.text);
    auto scale = static_cast<float>(value / distanceFactor);
    // The converted scale is tested as well as the value, because the division and the narrowing
    // to float can turn a positive value into infinity or 0.
    if (!(value > 0.0) || !std::isfinite(scale) || !(scale > 0.0f)) {
        result.message = kInvalidScale;
        return result;
    }
    result.accepted = true;
    // The box shows the scale rounded to two decimals in the user's unit; Ok on a box left as
    // it opened keeps the scale instead of replacing it by that rounded value.
    if (nav::FormatPattern(value, "#0.00") == ScaleText(sheetScale, distanceFactor)) {
        // A stored scale of 10.004 opens as "10.00"; accepting that text returns 10.004 and leaves
        // `changed` false.
        result.sheetScale = sheetScale;
        return result;
    }
    result.sheetScale = scale;
    result.changed = scale != sheetScale;
    return result;
}

}  // namespace track
