/*
 * Turns a planned sheet, given in twips, into pixels on a painter or into overlay figures.
 * PaintSheetPlan paints waypoints, lines and grid into the picture itself, while CircleOverlay
 * only returns figures, so the caller can remove the circles without a redraw. PixelOf converts
 * the points for both. The painting functions other than PaintGrid leave their pen, and
 * PaintWaypoints its font and brush, set on the caller's painter.
 */
#include "track/widgets/sheet_painter.h"

#include <QFont>
#include <QLineF>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace track {

QImage BlankSheet(const SheetGeometry& geometry, const ui::TwipMetrics& metrics) {
    // At 15 twips per pixel a width of 9000 twips gives 600 pixels. A width of 5 twips would round
    // to 0, and an image without pixels is null and cannot be painted on, hence the floor of 1.
    const int width =
        std::max(1, static_cast<int>(std::lround(geometry.width / metrics.TwipsPerPixelX())));
    const int height =
        std::max(1, static_cast<int>(std::lround(geometry.height / metrics.TwipsPerPixelY())));
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    return sheet;
}

QPointF PixelOf(SheetPoint point, const ui::TwipMetrics& metrics) {
    // The fraction is kept: 100 twips at 15 per pixel become 6.67 pixels, and any rounding is left
    // to the painter.
    return {point.x / metrics.TwipsPerPixelX(), point.y / metrics.TwipsPerPixelY()};
}

void PaintLines(QPainter& painter, std::span<const SheetLine> lines, const QColor& colour,
                int width, const ui::TwipMetrics& metrics) {
    // Returns before the pen is set, so an empty list leaves the painter as it was.
    if (lines.empty()) {
        return;
    }
    std::vector<QLineF> pixels;
    pixels.reserve(lines.size());
    for (const SheetLine& line : lines) {
        pixels.emplace_back(PixelOf(line.from, metrics), PixelOf(line.to, metrics));
    }
    painter.setPen(QPen(colour, width));
    painter.drawLines(pixels.data(), static_cast<int>(pixels.size()));
}

void PaintWaypoints(QPainter& painter, std::span<const WaypointMark> marks,
                    std::span<const waypoints::WaypointRecord> waypoints,
                    const ui::TwipMetrics& metrics) {
    if (marks.empty()) {
        return;
    }
    QFont font = painter.font();
    font.setPointSize(6);
    font.setBold(false);
    painter.setFont(font);
    // One radius per axis keeps the circle true in twips where the horizontal and vertical twips
    // per pixel differ.
    const double radiusX = kWaypointRadius / metrics.TwipsPerPixelX();
    const double radiusY = kWaypointRadius / metrics.TwipsPerPixelY();
    for (const WaypointMark& mark : marks) {
        const QPointF centre = PixelOf(mark.centre, metrics);
        painter.setPen(QPen(kRouteGreen, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, radiusX, radiusY);
        // The name offset is in twips, so it is added before the conversion. The point becomes the
        // top left corner of the text, and the 1000 by 100 pixel rectangle only gives the name
        // room.
        const QPointF name = PixelOf({mark.centre.x + kWaypointNameOffset, mark.centre.y}, metrics);
        painter.setPen(Qt::black);
        // The mark's index points into the waypoints passed in, so these must be the same list, in
        // the same order, that the marks were planned from.
        painter.drawText(QRectF(name, QSizeF(1000, 100)), Qt::AlignLeft | Qt::AlignTop,
                         QString::fromStdString(waypoints[mark.index].NameText()));
    }
}

void PaintGrid(QPainter& painter, const GridLines& grid, const SheetGeometry& geometry,
               const ui::TwipMetrics& metrics) {
    if (grid.xs.empty() && grid.ys.empty()) {
        return;
    }
    std::vector<SheetLine> lines;
    lines.reserve(grid.xs.size() + grid.ys.size());
    for (double x : grid.xs) {
        lines.push_back({{x, 0.0}, {x, geometry.height}});
    }
    for (double y : grid.ys) {
        lines.push_back({{0.0, y}, {geometry.width, y}});
    }
    // Exclusive-or with grey 128 turns a white channel of 255 into 127, and a second pass turns
    // 127 back into 255. The save and restore keep this mode from leaking into whatever is painted
    // next.
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    PaintLines(painter, lines, kSheetGrey, 1, metrics);
    painter.restore();
}

void PaintSheetPlan(QPainter& painter, const SheetPlan& plan,
                    std::span<const waypoints::WaypointRecord> waypoints,
                    const ui::TwipMetrics& metrics) {
    // Later figures cover earlier ones, so the recorded track lies over the trace and the route.
    // The grid comes last because its exclusive-or must act on the finished colours: lines painted
    // over it would make a second pass leave marks there.
    PaintWaypoints(painter, plan.waypoints, waypoints, metrics);
    PaintLines(painter, plan.route, kRouteGreen, 1, metrics);
    PaintLines(painter, plan.trace, kTraceBlue, 1, metrics);
    PaintLines(painter, plan.track, kTrackRed, 2, metrics);
    PaintGrid(painter, plan.grid, plan.geometry, metrics);
}

std::vector<ui::OverlayFigure> CircleOverlay(const CircleFigure& circles,
                                             const ui::TwipMetrics& metrics) {
    std::vector<ui::OverlayFigure> figures;
    if (circles.Empty()) {
        return figures;
    }
    const QPointF centre = PixelOf(circles.centre, metrics);
    const double tpp = metrics.TwipsPerPixelX();
    // With 3 rings spaced 1500 twips apart at 15 twips per pixel, the radii are 100, 200 and 300
    // pixels.
    for (int ring = 1; ring <= circles.count; ++ring) {
        figures.push_back(
            ui::OverlayFigure::Circle(centre, ring * circles.spacing / tpp, kSheetGrey));
    }
    // The arc that starts and ends at the course direction is left out: in exclusive-or it would
    // take the outermost ring off again, and the radius line alone shows the course.
    const double outer = circles.count * circles.spacing;
    // The angle runs counter-clockwise from the right, and the sine is subtracted because y grows
    // downwards. With the centre at (5000, 5000) and an outer radius of 4500, an angle of 0 ends
    // at (9500, 5000) and a quarter turn at (5000, 500).
    const SheetPoint end{circles.centre.x + outer * std::cos(circles.courseAngle),
                         circles.centre.y - outer * std::sin(circles.courseAngle)};
    figures.push_back(ui::OverlayFigure::Line(centre, PixelOf(end, metrics), kSheetGrey));
    return figures;
}

}  // namespace track
