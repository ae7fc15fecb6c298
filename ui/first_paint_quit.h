#pragma once

class QWidget;

namespace ui {

// For timing start-up as a whole process: with VOYAGO_QUIT_WHEN_SHOWN=1 in the environment the
// program quits as soon as `window` has been painted on the screen for the first time. Nothing
// happens without it.
void QuitAfterFirstPaintIfAsked(QWidget& window);

}  // namespace ui
