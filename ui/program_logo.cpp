/*
 * Paints a compass rose into a transparent square pixmap. The origin is moved to the centre and
 * the shapes are sized as fractions of the disc's radius, so the picture scales with the requested
 * size. Later shapes cover earlier ones, which is why the short diagonal points come before the
 * long ones and the hub comes last.
 */
#include "ui/program_logo.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace ui {
namespace {

// A rose point from the centre outwards, as two halves so that one side can be shaded.
void DrawRosePoint(QPainter& painter, double angleDegrees, double length, double width,
                   const QColor& light, const QColor& dark) {
    painter.save();
    // Positive angles turn clockwise and -length points up, so 0 is north and 90 is east. The save
    // and restore keep the turns from adding up.
    painter.rotate(angleDegrees);
    painter.setBrush(light);
    painter.drawPolygon(QPolygonF({{0.0, 0.0}, {0.0, -length}, {width, -width}}));
    painter.setBrush(dark);
    painter.drawPolygon(QPolygonF({{0.0, 0.0}, {0.0, -length}, {-width, -width}}));
    painter.restore();
}

}  // namespace

QPixmap ProgramLogo(int size) {
    QPixmap logo(size, size);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(size / 2.0, size / 2.0);
    // Leaves room for the outline, half of which lies outside the ellipse. At size 96 the radius
    // is 47 and the pen 2 wide, so the outline ends exactly at 48.
    const double radius = size / 2.0 - 1.0;

    painter.setPen(QPen(QColor(0x10, 0x30, 0x60), std::max(1.0, size / 48.0)));
    painter.setBrush(QColor(0x1E, 0x5A, 0x96));
    painter.drawEllipse(QPointF(0, 0), radius, radius);
    painter.setPen(QPen(QColor(0xE0, 0xE8, 0xF0), std::max(1.0, size / 64.0)));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(0, 0), radius * 0.82, radius * 0.82);

    painter.setPen(Qt::NoPen);
    const QColor white(0xFF, 0xFF, 0xFF);
    const QColor grey(0xA8, 0xB4, 0xC0);
    for (int i = 0; i < 4; ++i) {
        DrawRosePoint(painter, 45.0 + 90.0 * i, radius * 0.5, radius * 0.09, white, grey);
    }
    // Starts at 1 because north, at angle 0, gets its own colours below.
    for (int i = 1; i < 4; ++i) {
        DrawRosePoint(painter, 90.0 * i, radius * 0.78, radius * 0.14, white, grey);
    }
    // North in red, as on a compass card.
    DrawRosePoint(painter, 0.0, radius * 0.78, radius * 0.14, QColor(0xE0, 0x30, 0x30),
                  QColor(0xA0, 0x10, 0x10));
    painter.setBrush(white);
    painter.drawEllipse(QPointF(0, 0), radius * 0.06, radius * 0.06);
    return logo;
}

}  // namespace ui
