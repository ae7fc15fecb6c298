/*
 * Maps between positions and picture points in both directions, and builds the frame that both
 * mappings work from. Longitude is handled alike in the two projections; only the north-south
 * distance differs, being meridional parts for Mercator and plain minutes of latitude otherwise.
 * The sums run in double and are narrowed to float at the end.
 */
#include "chart/projection.h"

#include <cmath>

#include "nav/calc.h"

namespace chart {

PicturePoint GeoToChart(const ChartFrame& frame, nav::Position position,
                        const nav::MessageSink& sink) {
    const double s = frame.unitsPerMinute;
    double x = frame.refPoint.x + LongitudeDifference(frame.refPos.lon, position.lon) * 60.0 * s;
    double minutesNorth = frame.mercator
                              ? nav::MeridionalParts(position.lat, sink) -
                                    nav::MeridionalParts(frame.refPos.lat, sink)
                              : (static_cast<double>(position.lat) - frame.refPos.lat) * 60.0;
    // Picture y grows downwards, so north is subtracted: in a linear frame at 10 units a minute,
    // half a degree north lies 300 units higher.
    double y = frame.refPoint.y - minutesNorth * s;
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Undoes GeoToChart step by step. It divides by the scale, so unitsPerMinute must not be 0.
nav::Position ChartToGeo(const ChartFrame& frame, PicturePoint point,
                         const nav::MessageSink& sink) {
    const double s = frame.unitsPerMinute;
    double lon = ReduceLongitude(frame.refPos.lon + (point.x - frame.refPoint.x) / s / 60.0);
    double minutesNorth = (static_cast<double>(frame.refPoint.y) - point.y) / s;
    double lat =
        frame.mercator
            ? InverseMeridionalParts(nav::MeridionalParts(frame.refPos.lat, sink) + minutesNorth)
            : frame.refPos.lat + minutesNorth / 60.0;
    return {static_cast<float>(lat), static_cast<float>(lon)};
}

ChartFrame FrameOfRecord(const ChartRecord& record) {
    // With factors of 1 and the default zoom the record's values stay in pixels.
    return FrameInTwips(record, 1.0f, 1.0f);
}

ChartFrame FrameInTwips(const ChartRecord& record, float twipsPerPixelX, float twipsPerPixelY,
                        float zoom) {
    ChartFrame frame;
    frame.refPos = {record.RefLat, record.RefLon};
    frame.refPoint = {record.RefX * twipsPerPixelX * zoom, record.RefY * twipsPerPixelY * zoom};
    // Only the size of Scale is used, as the projection is asked of the record separately. A Scale
    // of -2 at 15 twips a pixel and zoom 2 gives 60 units a minute.
    frame.unitsPerMinute = std::fabs(record.Scale) * twipsPerPixelX * zoom;
    frame.mercator = record.IsMercator();
    return frame;
}

}  // namespace chart
