#pragma once

#include <QString>

#include <functional>

class QMdiArea;
class QWidget;

namespace ui {

// The child window of that object name inside `area`, or nullptr when none is open.
QWidget* FindMdiWindow(const QMdiArea& area, const QString& name);

// The child window of that object name inside `area` brought to the front, or, when none is
// open, the one `create` makes (parented to nothing; the area takes it) shown there in a frame
// with the main window's icon. Returns the window.
QWidget* OpenOrRaise(QMdiArea& area, const QString& name, const std::function<QWidget*()>& create);

}  // namespace ui
