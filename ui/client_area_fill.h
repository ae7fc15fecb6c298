#pragma once

class QMdiArea;
class QWidget;

namespace ui {

// Puts the MDI frame of `window` over the whole client area of `area`. At start-up the main
// window may get its final size only later (from the window manager), so until the user moves or
// resizes the frame it keeps filling the area as the area changes. Nothing happens for a window
// without an MDI frame.
void FillClientArea(QMdiArea& area, QWidget& window);

}  // namespace ui
