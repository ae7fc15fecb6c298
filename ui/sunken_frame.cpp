/*
 * Draws one-pixel sunken frames in two ways: an event filter paints them on a container around its
 * child controls, and a label paints one along its own edge. Both hand a rectangle to the same
 * routine, which draws just outside it. The filter runs before the container's own paint handler,
 * so whatever that handler draws lands on top of the frames.
 */
#include "ui/sunken_frame.h"

#include <QEvent>
#include <QPainter>

namespace ui {
namespace {

const QColor kWhite{0xFF, 0xFF, 0xFF};

}  // namespace

void DrawSunkenFrame(QPainter& painter, const QRect& control, const QColor& dark) {
    const int left = control.left() - 1;
    const int top = control.top() - 1;
    // QRect::right() is left + width - 1, so this sum is the column just past the control: left 10
    // and width 5 cover 10 to 14 and give 15.
    const int right = control.left() + control.width();
    const int bottom = control.top() + control.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A pen of width 0 is cosmetic and stays one pixel wide even when the painter is scaled.
    painter.setPen(QPen(dark, 0));
    painter.drawLine(left, top, right, top);
    painter.setPen(QPen(kWhite, 0));
    painter.drawLine(right, top, right, bottom);
    painter.drawLine(right, bottom, left, bottom);
    painter.setPen(QPen(dark, 0));
    painter.drawLine(left, bottom, left, top);
    painter.restore();
}

SunkenFrames::SunkenFrames(QWidget* container, const QColor& dark)
    : QObject(container), container_(container), dark_(dark) {
    container_->installEventFilter(this);
}

void SunkenFrames::Add(QWidget* control) {
    controls_.append(control);
    container_->update();
}

bool SunkenFrames::eventFilter(QObject* watched, QEvent* event) {
    if (watched == container_ && event->type() == QEvent::Paint) {
        // The background is already filled; the container's own painting follows.
        QPainter painter(container_);
        for (const QPointer<QWidget>& control : controls_) {
            if (control && control->isVisibleTo(container_)) {
                DrawSunkenFrame(painter, control->geometry(), dark_);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

SunkenLabel::SunkenLabel(QWidget* parent, const QColor& dark) : QLabel(parent), dark_(dark) {
    setContentsMargins(1, 1, 1, 1);
}

void SunkenLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    QPainter painter(this);
    // The frame goes outside the rectangle it is given, so the rectangle is shrunk first: a label
    // 20 wide passes columns 1 to 18 and the lines fall on 0 and 19.
    DrawSunkenFrame(painter, rect().adjusted(1, 1, -1, -1), dark_);
}

}  // namespace ui
