#pragma once

#include <QColor>
#include <QPointF>

#include <optional>

#include "chart/chart_view.h"
#include "chart/redraw_plan.h"
#include "chart/view_figures.h"
#include "ui/picture_view.h"

class QPainter;

// How the chart window draws its figures, on any paint device: the window's base picture, and
// the benchmark's bare image. Positions come in twips of the shown picture and are drawn in its
// pixels.
namespace chart {

inline const QColor kTrackRed{255, 0, 0};
inline const QColor kRouteGreen{0, 255, 0};
inline const QColor kTraceBlue{0, 0, 255};
inline const QColor kCircleGrey{128, 128, 128};

struct TwipScale {
    double twipsPerPixelX = 15.0;
    double twipsPerPixelY = 15.0;
    QPointF Pixels(PicturePoint twips) const {
        return {twips.x / twipsPerPixelX, twips.y / twipsPerPixelY};
    }
};

QColor FigureColour(Figure figure);

// Waypoints (green rings with their names), then the route, trace and track strokes.
void DrawRedrawPlan(QPainter& painter, const RedrawPlan& plan, const TwipScale& scale);

// One segment of a figure, as the tracking tick draws it.
void DrawSegment(QPainter& painter, const Segment& segment, Figure figure, const TwipScale& scale);

// The course line: dashed black, width 1.
void DrawCourseLine(QPainter& painter, const Segment& line, const TwipScale& scale);

// The shown pixels a segment of `width` may touch.
QRect SegmentBounds(const Segment& segment, int width, const TwipScale& scale);

// The range circles as removable figures: the rings in grey and the radius line along the course.
std::vector<ui::OverlayFigure> CircleFigures(const RangeCircles& circles, const TwipScale& scale);

}  // namespace chart
