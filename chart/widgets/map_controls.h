#pragma once

class QLabel;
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

// A read-out (`position`, `direction`): plain text on its own background, so it stays legible
// over the picture, and transparent for the mouse, so the picture under it gets the clicks.
QLabel* ReadOutLabel(QWidget* viewport, const char* name);

}  // namespace chart
