#pragma once

#include "chart/chart_record.h"
#include "nav/mercator.h"
#include "nav/message_sink.h"
#include "nav/position.h"

// The two projections of a chart picture, linear and Mercator, and the mapping between a point
// of the picture and a position on the earth. Any picture point whose position is known serves
// as reference, because the formulas compose: the chart window moves its reference (the anchor)
// along the vessel's track.
namespace chart {

// A point of the picture: x to the right, y downwards, in the unit of the frame's scale (pixels
// in a chart file, twips in the windows).
struct PicturePoint {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const PicturePoint&, const PicturePoint&) = default;
};

// A reference point with its position, and the scale in picture units per minute of arc.
struct ChartFrame {
    nav::Position refPos;
    PicturePoint refPoint;
    float unitsPerMinute = 0.0f;  // the size of the scale; the projection is `mercator`
    bool mercator = true;
};

// The Mercator plane's helpers, shared with the tracksheet and the track trace.
using nav::InverseMeridionalParts;
using nav::LongitudeDifference;
using nav::ReduceLongitude;

// The picture position of a geographic position. Meridional parts at a pole report "Wrong value
// in latitude detected" to `sink` and count as 0.
PicturePoint GeoToChart(const ChartFrame& frame, nav::Position position,
                        const nav::MessageSink& sink = {});

// The geographic position of a picture point.
nav::Position ChartToGeo(const ChartFrame& frame, PicturePoint point,
                         const nav::MessageSink& sink = {});

// The frame of a chart record, in pixels of the picture at 100 %.
ChartFrame FrameOfRecord(const ChartRecord& record);

// The frame of a chart record as a window shows it: picture units of `twipsPerPixelX` and
// `twipsPerPixelY` twips, the picture stretched by `zoom`.
ChartFrame FrameInTwips(const ChartRecord& record, float twipsPerPixelX, float twipsPerPixelY,
                        float zoom = 1.0f);

}  // namespace chart
