#include "chart/widgets/chart_window_drawing.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPolygon>

namespace chart {
namespace {

constexpr int kNamePointSize = 6;

QPen FigurePen(Figure figure) {
    QPen pen(FigureColour(figure), FigureWidth(figure));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The stroke's points as whole pixels of the shown picture, where the unsmoothed pen draws
// them. A long track holds many points a pixel apart or less; each run of points on one pixel
// is drawn as that one vertex, which draws the same line to within a pixel and spares the pen's
// stroker most of its work.
void ShownPixels(const std::vector<PicturePoint>& points, const TwipScale& scale, QPolygon& line) {
    line.clear();
    line.reserve(static_cast<qsizetype>(points.size()));
    for (const PicturePoint& p : points) {
        const QPoint pixel = scale.Pixels(p).toPoint();
        if (line.isEmpty() || line.constLast() != pixel) {
            line.append(pixel);
        }
    }
    if (line.size() == 1) {
        line.append(line.constFirst());  // a stroke within one pixel still shows as a dot
    }
}

}  // namespace

QColor FigureColour(Figure figure) {
    switch (figure) {
        case Figure::Route:
            return kRouteGreen;
        case Figure::Trace:
            return kTraceBlue;
        case Figure::Track:
            break;
    }
    return kTrackRed;
}

void DrawRedrawPlan(QPainter& painter, const RedrawPlan& plan, const TwipScale& scale) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (!plan.waypoints.empty()) {
        QFont font = painter.font();
        font.setPointSize(kNamePointSize);
        font.setBold(false);
        painter.setFont(font);
        const double rx = kWaypointRadius / scale.twipsPerPixelX;
        const double ry = kWaypointRadius / scale.twipsPerPixelY;
        const int ascent = painter.fontMetrics().ascent();
        for (const WaypointMark& mark : plan.waypoints) {
            painter.setPen(QPen(kRouteGreen, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(scale.Pixels(mark.centre), rx, ry);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(mark.namePixel.x, mark.namePixel.y + ascent),
                             QString::fromStdString(mark.name));
        }
    }
    QPolygon line;
    for (const Stroke& stroke : plan.strokes) {
        ShownPixels(stroke.points, scale, line);
        painter.setPen(FigurePen(stroke.figure));
        painter.drawPolyline(line);
    }
}

void DrawSegment(QPainter& painter, const Segment& segment, Figure figure, const TwipScale& scale) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(FigurePen(figure));
    painter.drawLine(scale.Pixels(segment.from), scale.Pixels(segment.to));
}

void DrawCourseLine(QPainter& painter, const Segment& line, const TwipScale& scale) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawLine(scale.Pixels(line.from), scale.Pixels(line.to));
}

QRect SegmentBounds(const Segment& segment, int width, const TwipScale& scale) {
    const QRectF box = QRectF(scale.Pixels(segment.from), scale.Pixels(segment.to)).normalized();
    const int margin = width + 1;
    return box.toAlignedRect().adjusted(-margin, -margin, margin, margin);
}

std::vector<ui::OverlayFigure> CircleFigures(const RangeCircles& circles, const TwipScale& scale) {
    std::vector<ui::OverlayFigure> figures;
    const QPointF centre = scale.Pixels(circles.centre);
    for (const float radius : circles.radii) {
        figures.push_back(
            ui::OverlayFigure::Circle(centre, radius / scale.twipsPerPixelX, kCircleGrey));
    }
    if (!circles.radii.empty()) {
        figures.push_back(
            ui::OverlayFigure::Line(centre, scale.Pixels(circles.RadiusLineEnd()), kCircleGrey));
    }
    return figures;
}

}  // namespace chart
