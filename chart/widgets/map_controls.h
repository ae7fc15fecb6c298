#pragma once

#include <QImage>

class QLabel;
class QPointF;
class QWidget;

namespace ui {
class PictureView;
}

namespace chart {

// The picture view filling `window` edge to edge (`chart`, its bars `HScroll1` and `VScroll1`, the
// corner between them `blok`), owned by `window`.
ui::PictureView* ChartPictureView(QWidget* window);

// The controls the chart window and the tracksheet share on their picture's viewport.

// `curpos`, the vessel marker: a 32 x 32 red arrow with a white outline pointing up-left, its tip
// on the top-left pixel, the rest transparent; hidden until the first fix is placed.
QLabel* VesselMarkerLabel(QWidget* viewport);
inline constexpr int kVesselMarkerSize = 32;

// `picture` with the vessel marker over it, its tip on the pixel `tip` as `curpos` stands over the
// shown picture: the picture as now drawn that printing and saving put out. The marker lies over
// the picture on the screen, so it is only in such a copy, never in the picture itself.
QImage WithVesselMarker(QImage picture, QPointF tip);

// A read-out (`position`, `direction`): plain text on its own background, so it stays legible
// over the picture, and transparent for the mouse, so the picture under it gets the clicks.
QLabel* ReadOutLabel(QWidget* viewport, const char* name);

}  // namespace chart
