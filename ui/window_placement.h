#pragma once

class QWidget;

namespace ui {

// The area a window opened over `owner` is centred on: the client area of a main window (its
// central widget), otherwise the owner itself; null without an owner.
QWidget* ClientAreaOf(QWidget* owner);

// Moves the top-level `window` so that its frame is centred over `area`; over the screen when
// `area` is null.
void CentreOver(QWidget& window, const QWidget* area);

}  // namespace ui
