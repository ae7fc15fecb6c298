#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QWidget>

// The colour the user sees at a widget's top-left corner (inside it, where a label's text does
// not reach), grabbed from its top-level window: a label that does not paint its background
// shows its parent's there, whatever its own palette says. Grabbing the widget alone would fill
// it with its palette and restate the palette.
inline QColor PaintedBackground(QWidget& widget) {
    QWidget* top = widget.window();
    const QRect spot(widget.mapTo(top, QPoint(1, 1)), QSize(1, 1));
    return top->grab(spot).toImage().pixelColor(0, 0);
}
