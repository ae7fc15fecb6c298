#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chart/chart_record.h"
#include "chart/projection.h"
#include "nav/position.h"
#include "track/track_store.h"

// The chart window's state and decisions, free of any window: what the tracking tick records and
// draws, and how the anchor moves. The window owns one ChartView, draws what these functions
// return, and never works anything out itself.
namespace chart {

// The size of the shown picture, or of the window's inner area, in twips.
struct PictureSize {
    float width = 0.0f;
    float height = 0.0f;
};

// 0 < x < width and 0 < y < height: where segments may be drawn.
bool StrictlyInside(PicturePoint p, PictureSize picture);
// |x| < width and |y| < height: where the vessel marker and the range circles go.
bool WithinExtent(PicturePoint p, PictureSize picture);

struct Segment {
    PicturePoint from;
    PicturePoint to;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// One window's state. The anchor is the window's working reference: any picture point whose
// position is known, in twips of the shown picture, with the scale of the shown picture. It
// starts at the chart's reference point and moves along with the vessel and each redraw.
struct ChartView {
    // The chart as the window loaded it; calibrating another picture meanwhile changes the
    // program's current chart, not this copy.
    CurrentChart chart;
    float twipsPerPixelX = 15.0f;
    float twipsPerPixelY = 15.0f;
    float zoom = 1.0f;

    ChartFrame anchor;       // refPos, refPoint: the anchor; unitsPerMinute: TwipsPerMinute
    bool anchorSet = false;  // the anchor holds a real position, whatever its value (0°N 0°E too)
    bool reanchor = true;    // the next tracking tick moves the anchor to the vessel
    nav::Position newPosition;
    float distanceRun = 0.0f;  // in the shown distance unit
    track::TrackRecorder recorder;
    track::PieceFollower pieces;  // the tick joins no piece of the track to the next
};

// Opening the window: the re-anchor flag set, no distance run, zoom 1, the recorded track
// emptied. The chart is taken separately by AnchorAtReference.
void OpenChartView(ChartView& view, track::Track& recorded);

// Takes `chart` as the window's own copy and puts the anchor at its reference point, in twips
// of the picture stretched by `zoom`. Loading, Actual size and Zoom use it; the re-anchor flag
// is set, so that the next tick brings the anchor to the vessel.
void AnchorAtReference(ChartView& view, const CurrentChart& chart, float zoom);

// DrawSegment: the segment from the anchor to `next`, returned when `draw` and both ends lie
// strictly inside the picture; in every case the anchor then moves to `next`.
std::optional<Segment> StepAnchor(ChartView& view, nav::Position next, PictureSize picture,
                                  bool draw);

// What one tracking tick reads.
struct TickInput {
    nav::Position fix;       // CurLat, CurLon; (0, 0) is no fix
    bool inputRuns = false;  // inputlab is not empty
    std::string_view datum;  // the live labels
    std::string_view tijd;
    bool fixStale = false;  // the fix is stale: the tick records and draws nothing
    int trackInterval = 60;
    bool showTrack = false;  // ShowChartTrack
    bool minimised = false;  // a minimised window draws nothing, but the anchor follows
    float distanceFactor = 1.0f;
    std::string_view distanceUnit = "Nm";
    PictureSize picture;
};

// What the window does after the tick.
struct TickResult {
    bool intervalDone = false;  // keep `position` and `direction` at the visible top-left
    bool recorded = false;      // a point was appended: caption, marker, circles, enable t_save
    std::optional<Segment> segment;  // the red track segment, width 2
    std::string caption;             // set when recorded
    bool markerVisible = false;      // when recorded: show `curpos` with its tip at `marker`
    PicturePoint marker;
};

// The tracking tick after the course line (which the window serves first): counts the tick,
// and at the end of each interval, with a fix while input runs, moves the anchor to the fix
// (first the re-anchor), appends the point to `recorded`, adds the distance run and tells the
// window what to draw. A point that starts a new piece of the track (the input restarted, the
// time leapt) is neither joined to the last one nor adds the leap to the distance run.
TickResult TrackingTick(ChartView& view, const TickInput& input, track::Track& recorded);

// "Bay sample               (100%)  1.25Nm": the caption while tracking.
std::string TrackingCaption(const ChartRecord& record, float zoom, float distanceRun,
                            std::string_view distanceUnit);

// "Bay sample (100%)   1.25 Nm": the caption after a redraw.
std::string RedrawCaption(const ChartRecord& record, float zoom, float distanceRun,
                          std::string_view distanceUnit);

}  // namespace chart
