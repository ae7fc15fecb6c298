#pragma once

#include <span>
#include <string>
#include <vector>

#include "chart/chart_view.h"
#include "nav/message_sink.h"
#include "track/track_store.h"
#include "waypoints/waypoint_record.h"

// What a redraw of the chart window puts on its base image, in the order it is drawn, worked
// out without a window.
namespace chart {

// Waypoints are green circles of this radius (twips) with their name beside them; only those
// with room for the circle inside the picture are drawn.
inline constexpr float kWaypointRadius = 50.0f;
inline constexpr float kWaypointNameOffset = 60.0f;

struct WaypointMark {
    PicturePoint centre;     // twips
    PicturePoint namePixel;  // top-left of the name, pixels of the shown picture
    std::string name;        // all 25 characters, UTF-8
};

// Route green width 1, trace blue width 1, track red width 2.
enum class Figure { Route, Trace, Track };
int FigureWidth(Figure figure);

// Consecutive drawn segments of one figure, as one polyline (twips). A segment with an end
// outside the picture is left out and starts a new stroke.
struct Stroke {
    Figure figure = Figure::Track;
    std::vector<PicturePoint> points;  // at least two
};

struct RedrawInput {
    std::span<const waypoints::WaypointRecord> waypoints;  // in store order
    std::span<const waypoints::WaypointRecord> route;      // the active route
    std::span<const track::TrackPoint> trace;
    std::span<const std::size_t> traceBreaks;  // where its pieces start (Track::Breaks)
    const track::Track* track = nullptr;       // the recorded track, drawn piece by piece
    bool showTrack = false;                    // ShowChartTrack: trace and track drawn
    bool minimised = false;
    PictureSize picture;
    float distanceFactor = 1.0f;
    std::string_view distanceUnit = "Nm";
};

struct RedrawPlan {
    std::vector<WaypointMark> waypoints;  // drawn first
    std::vector<Stroke> strokes;          // then route, trace and track, in this order
    std::string caption;
};

// Redraw up to its caption: waypoints, the active route, the trace and the recorded track.
// Each walk starts by moving the anchor to the list's first point (and to the first point of
// each later piece of a track, without a line) and is skipped when the list
// is empty, so an empty route or trace leaves the anchor where it was. A recorded track clears
// the re-anchor flag and leaves the anchor at its last point; the distance run is counted along
// it. The window then centres on the vessel and draws the range circles. A latitude at a pole is
// reported to `sink` once.
RedrawPlan PlanRedraw(ChartView& view, const RedrawInput& input, const nav::MessageSink& sink = {});

}  // namespace chart
