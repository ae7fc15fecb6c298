/*
 * Paints the steering arrows with QPainter on a fixed grid and scales them to the size asked for.
 * SteerPixmap sets up a transparent pixmap and the scale, then Draw strokes a shaft with a wide
 * round pen and adds one or two filled heads. Colour and shape both depend on the picture alone,
 * so the same arguments give the same image.
 */
#include "nav/widgets/steer_pictures.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace nav {
namespace {

const QColor kStraight{0x20, 0x20, 0x20};
const QColor kStarboard{0x00, 0x90, 0x30};
const QColor kPort{0xD0, 0x10, 0x10};
const QColor kEither{0xE0, 0x90, 0x00};

// A filled arrow head whose tip is at `tip`, pointing along (dx, dy) (a unit direction).
void DrawHead(QPainter& painter, QPointF tip, QPointF direction, double length) {
    const QPointF back = tip - direction * length;
    // The direction turned a quarter, giving a base 1.2 times the length. For tip (50, 8),
    // direction (0, -1) and length 28, the base corners are (66.8, 36) and (33.2, 36).
    const QPointF across(-direction.y() * length * 0.6, direction.x() * length * 0.6);
    painter.drawPolygon(QPolygonF({tip, back + across, back - across}));
}

// The picture on a 100 x 100 grid, scaled to the pixmap.
void Draw(QPainter& painter, SteerPicture picture) {
    QPen pen(kStraight, 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QPainterPath shaft;
    switch (picture) {
        case SteerPicture::None:
            shaft.moveTo(50, 90);
            shaft.lineTo(50, 30);
            painter.setPen(pen);
            painter.drawPath(shaft);
            // The head is filled without an outline; the 11-unit pen would make it fatter.
            painter.setPen(Qt::NoPen);
            painter.setBrush(kStraight);
            DrawHead(painter, {50, 8}, {0, -1}, 28);
            return;
        case SteerPicture::Starboard:
        case SteerPicture::Port: {
            // Mirrors the arrow about x = 50: to starboard the shaft starts at x 30 and the tip is
            // at 92, to port they are at 70 and 8.
            const double side = picture == SteerPicture::Starboard ? 1.0 : -1.0;
            const QColor colour = picture == SteerPicture::Starboard ? kStarboard : kPort;
            shaft.moveTo(50 - side * 20, 92);
            shaft.lineTo(50 - side * 20, 55);
            shaft.quadTo(50 - side * 20, 35, 50 + side * 2, 35);
            shaft.lineTo(50 + side * 14, 35);
            pen.setColor(colour);
            painter.setPen(pen);
            painter.drawPath(shaft);
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            DrawHead(painter, {50 + side * 42, 35}, {side, 0}, 28);
            return;
        }
        case SteerPicture::Both:
            shaft.moveTo(50, 92);
            shaft.lineTo(50, 45);
            shaft.moveTo(28, 45);
            shaft.lineTo(72, 45);
            pen.setColor(kEither);
            painter.setPen(pen);
            painter.drawPath(shaft);
            painter.setPen(Qt::NoPen);
            painter.setBrush(kEither);
            DrawHead(painter, {6, 45}, {-1, 0}, 26);
            DrawHead(painter, {94, 45}, {1, 0}, 26);
            return;
    }
}

}  // namespace

QPixmap SteerPixmap(SteerPicture picture, int size) {
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Floating-point division matters here: a size of 32 gives 0.32, where integers would give 0.
    painter.scale(size / 100.0, size / 100.0);
    Draw(painter, picture);
    return pixmap;
}

const char* SteerPictureName(SteerPicture picture) {
    switch (picture) {
        case SteerPicture::Starboard:
            return "sb";
        case SteerPicture::Port:
            return "pt";
        case SteerPicture::Both:
            return "both";
        case SteerPicture::None:
            break;
    }
    return "none";
}

}  // namespace nav
