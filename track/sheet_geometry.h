#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nav/message_sink.h"
#include "nav/position.h"
#include "waypoints/waypoint_record.h"

// The tracksheet: a plotting sheet drawn in code around the vessel, always Mercator, at a scale
// of SheetScale nautical miles across the window's visible width. Everything here is in twips
// (1/1440 inch) from the sheet's top-left corner; the window converts to pixels and paints.
namespace track {

// A sheet axis is three window sizes long, but no longer than this.
inline constexpr double kSheetLimit = 32700.0;
// The scroll bars' thickness, taken from the window's inner width for the visible width.
inline constexpr double kScrollBarThickness = 264.0;
inline constexpr float kDefaultSheetScale = 10.0f;
// Waypoint circles, and the room a waypoint needs on the right for its name.
inline constexpr double kWaypointRadius = 50.0;
inline constexpr double kWaypointNameOffset = 60.0;

struct SheetPoint {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const SheetPoint&, const SheetPoint&) = default;
};

struct SheetLine {
    SheetPoint from;
    SheetPoint to;
    friend bool operator==(const SheetLine&, const SheetLine&) = default;
};

// The scale the sheet draws at: a stored SheetScale that is not finite or not above 0 (a
// damaged settings file, "Scale=0") would divide by zero or turn the sheet over; the default
// serves then.
float UsableSheetScale(float storedScale);

// Meridional minutes in the degree of latitude at `lat`: MeridionalParts(lat + 1) -
// MeridionalParts(lat), or the degree below when lat + 1 reaches the pole. 0 when the latitude
// itself cannot be evaluated (reported to `sink`).
double MeridionalDegree(double lat, const nav::MessageSink& sink = {});

// What a redraw of the sheet needs to know of its window and the vessel.
struct SheetInput {
    double innerWidth = 0.0;  // the window's inner size, twips
    double innerHeight = 0.0;
    nav::Position fix;  // CurLat, CurLon; (0, 0) is no fix
    float sheetScale = kDefaultSheetScale;
    float gridDist = 1.0f;  // GridDist, in the user's distance unit
    float distanceFactor = 1.0f;
};

// The sheet's size and place in its window and its scale, as a redraw sets them.
struct SheetGeometry {
    double width = 0.0;  // sheet size, twips
    double height = 0.0;
    // The sheet's top-left corner in the window, which is also each scroll bar's value. A sheet
    // of three window sizes sits at minus one window size, so the window shows its middle third;
    // a capped sheet is centred on the window the same way.
    double left = 0.0;
    double top = 0.0;
    // Each scroll bar runs from 0 to window size - sheet size (negative for a sheet larger
    // than the window).
    double horizontalEnd = 0.0;
    double verticalEnd = 0.0;
    // Twips per minute of meridional parts (and of longitude).
    double twipsPerMinute = 0.0;
    // Grid and range-circle spacing, whole twips; 0 when nothing can be drawn at that spacing
    // (not finite or below one twip).
    double gridSpacing = 0.0;
    // False when the window has no visible width or height: nothing is drawn on such a sheet.
    bool drawable = false;
    // True when `fix` placed and scaled the sheet (a latitude other than 0 that can be evaluated).
    bool scaledAtFix = false;

    SheetPoint Centre() const { return {width / 2.0, height / 2.0}; }
    // Strictly inside the sheet, as segments and the circle centre must be.
    bool Inside(SheetPoint p) const {
        return p.x > 0.0 && p.x < width && p.y > 0.0 && p.y < height;
    }
};

SheetGeometry ComputeSheetGeometry(const SheetInput& input, const nav::MessageSink& sink = {});

// A position the sheet can try to place: finite, |lat| at most 90, |lon| at most 180. Others (a
// damaged file, a file of another kind read as a track) are skipped before anything is computed;
// the poles themselves fail in MeridionalParts, which the redraw reports once.
bool IsPlottable(nav::Position position);

// Mercator placement relative to an anchor: a position whose sheet point is known. Every
// position is placed from the anchor, and the anchor follows a drawn polyline.
class SheetPlacement {
  public:
    SheetPlacement() = default;
    SheetPlacement(nav::Position anchor, SheetPoint anchorPoint, double twipsPerMinute);

    // The sheet point of a position; nullopt when it is not plottable or its meridional parts
    // cannot be evaluated (then `meridionalFailed` is set, so the caller can say so once).
    std::optional<SheetPoint> PointOf(nav::Position position, bool& meridionalFailed) const;
    // The position at a sheet point (the pointer read-out); nullopt while the anchor position
    // is (0, 0), when there is nothing to read out, or there is no scale.
    std::optional<nav::Position> PositionAt(SheetPoint point) const;

    void MoveTo(nav::Position position, SheetPoint point);

    // PointOf and MoveTo in one, for following a polyline: the position's meridional parts are
    // computed once. False (nothing moved) when PointOf would give nullopt.
    bool StepTo(nav::Position position, SheetPoint& point, bool& meridionalFailed);

    nav::Position Anchor() const { return anchor_; }
    SheetPoint AnchorPoint() const { return anchorPoint_; }
    double TwipsPerMinute() const { return twipsPerMinute_; }

  private:
    std::optional<SheetPoint> Locate(nav::Position position, double& parts,
                                     bool& meridionalFailed) const;

    nav::Position anchor_;
    SheetPoint anchorPoint_;
    double anchorMeridional_ = 0.0;
    double twipsPerMinute_ = 0.0;
};

// The range circles around the anchor point: radii spacing, 2 x spacing, ... for `count` rings,
// and the outermost drawn once more as an arc that starts and ends at the course direction
// (radians counter-clockwise from east) with a radius line to its start.
struct CircleFigure {
    SheetPoint centre;
    double spacing = 0.0;
    int count = 0;
    double courseAngle = 0.0;

    bool Empty() const { return count == 0; }
    friend bool operator==(const CircleFigure&, const CircleFigure&) = default;
};

// The rings of spacing `geometry.gridSpacing` while the radius is below both the sheet's width
// and height; none when the centre is not strictly inside the sheet or there is no spacing.
CircleFigure SheetCircles(const SheetGeometry& geometry, SheetPoint centre, float courseTrue);

// The course over ground as an angle counter-clockwise from east, 0 to 2 pi.
double CourseAngle(float courseTrue);

// The grid: vertical lines at x = g, 2g, ... below the sheet's width, then horizontal lines at
// y = g, 2g, ... below its height; none without a spacing.
struct GridLines {
    std::vector<double> xs;
    std::vector<double> ys;
};
GridLines SheetGrid(const SheetGeometry& geometry);

// What a redraw draws, besides the geometry.
struct SheetContent {
    std::span<const waypoints::WaypointRecord> waypoints;
    std::span<const waypoints::WaypointRecord> route;  // the active route
    std::span<const waypoints::WaypointRecord> trace;  // the loaded track
    std::span<const waypoints::WaypointRecord> track;  // the recorded track
    std::span<const std::size_t> traceBreaks;          // where their pieces start (Track::Breaks)
    std::span<const std::size_t> trackBreaks;
    bool showTrack = false;  // ShowSheetTrack: trace and track drawn
    bool showGrid = false;
    bool showCircles = false;
    float courseTrue = 0.0f;
};

struct WaypointMark {
    std::size_t index = 0;  // into SheetContent::waypoints
    SheetPoint centre;  // a circle of kWaypointRadius; the name starts kWaypointNameOffset right
};

// A whole redraw as drawing primitives: the window paints them in this order (circles,
// waypoints, route green, trace blue, track red width 2, grid) and keeps `placement` as its
// anchor for the tracking tick.
struct SheetPlan {
    SheetGeometry geometry;
    CircleFigure circles;
    std::vector<WaypointMark> waypoints;
    std::vector<SheetLine> route;
    std::vector<SheetLine> trace;
    std::vector<SheetLine> track;
    GridLines grid;
    SheetPlacement placement;
    // True when the recorded track placed the anchor, so the next tracking tick continues from
    // its last point instead of re-anchoring on the vessel.
    bool anchoredOnTrack = false;
    // At most one message for the whole redraw ("Wrong value in latitude detected"), however
    // many positions failed; empty when none did.
    std::string message;
};

// Without a fix the sheet is centred on the first plottable point of the route, the trace or
// the recorded track (in that order), and everything, waypoints included, is placed from it.
SheetPlan PlanSheet(const SheetInput& input, const SheetContent& content);

// One segment from the anchor to `position` (a tracking tick, a polyline's next point): the
// anchor moves to the position, and the segment comes back when both ends lie strictly inside
// the sheet. An unplottable position moves nothing and gives no segment.
std::optional<SheetLine> SegmentTo(const SheetGeometry& geometry, SheetPlacement& placement,
                                   nav::Position position, bool& meridionalFailed);

// A polyline from its first plottable point, which the anchor jumps to without a segment, as it
// does to the first plottable point of each later piece (`breaks`, Track::Breaks); segments are
// collected only when `draw` is set, but the anchor follows either way and ends at the last
// plottable point. Returns false when the polyline has no plottable point.
bool FollowPolyline(const SheetGeometry& geometry, SheetPlacement& placement,
                    std::span<const waypoints::WaypointRecord> points, bool draw,
                    std::vector<SheetLine>& lines, bool& meridionalFailed,
                    std::span<const std::size_t> breaks = {});

// The scale dialog `gpsscale`.
inline constexpr std::string_view kInvalidScale = "Invalid scale";
// The text `scalelen` opens with: SheetScale in the user's unit, "#0.00".
std::string ScaleText(float sheetScale, float distanceFactor);
// ">" adds 5 to the text's value; "<" subtracts 5 only from a value above 5 (else the text stays).
std::string ScalePlus(std::string_view text);
std::string ScaleMinus(std::string_view text);

struct ScaleResult {
    bool accepted = false;    // false: beep, `message`, the dialog stays open
    std::string message;      // kInvalidScale when refused
    std::string text;         // the box's text afterwards ("0" for one that was not numeric)
    bool changed = false;     // SheetScaleChanged is to be raised
    float sheetScale = 0.0f;  // the new SheetScale, nautical miles
};
// Ok: a scale that is not a finite number above 0 is refused.
ScaleResult AcceptScale(std::string_view text, float sheetScale, float distanceFactor);

}  // namespace track
