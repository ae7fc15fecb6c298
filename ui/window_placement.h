#pragma once

class QApplication;
class QWidget;

namespace ui {

// The area a window opened over `owner` is centred on: the client area of a main window (its
// central widget), otherwise the owner itself; null without an owner.
QWidget* ClientAreaOf(QWidget* owner);

// Moves the top-level `window` so that its frame is centred over `area`; over the screen when
// `area` is null.
void CentreOver(QWidget& window, const QWidget* area);

// Keeps a shown top-level window inside the available area of its screen (a HiDPI laptop at a
// scale factor of 2 has room for little more than 640 by 450 pixels): a larger window is made
// smaller and moved in. When its controls need more room than the screen has, the first widget
// of its layout (the page of controls above the buttons) goes into a scroll area, so the window
// can always be made smaller than the screen and its buttons stay in sight.
void FitWithinScreen(QWidget& window);

// From now on every dialog and every other top-level window of `application` is fitted within
// its screen (FitWithinScreen) each time it is shown, so that at a large scale factor no window
// opens with its buttons or its bottom off-screen.
void FitDialogsWithinScreen(QApplication& application);

}  // namespace ui
