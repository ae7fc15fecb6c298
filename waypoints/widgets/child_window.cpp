/*
 * Turns Qt's show, activate and close events into the opened and closed signals and the two hooks.
 * The first show finds out whether the window sits in an MDI sub-window, and from then on
 * activation is taken from one source only, the sub-window's signal or the WindowActivate event.
 * The flags shown_ and closing_ keep opened and closed to one emission each.
 */
#include "waypoints/widgets/child_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShowEvent>

namespace waypoints {

ChildWindow::ChildWindow(const QString& objectName, const QString& caption, QWidget* parent)
    : QWidget(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
}

bool ChildWindow::event(QEvent* event) {
    // Inside the main window every child receives WindowActivate whenever the main window does;
    // there the sub-window's own activation counts instead (connected in showEvent).
    if (event->type() == QEvent::WindowActivate && !inSubWindow_) {
        OnActivated();
    }
    return QWidget::event(event);
}

void ChildWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) {
        return;
    }
    shown_ = true;
    // Looked up here and not in the constructor, because QMdiArea puts its sub-window around a
    // widget that already exists.
    if (auto* subWindow = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        inSubWindow_ = true;
        connect(subWindow, &QMdiSubWindow::aboutToActivate, this, [this] { OnActivated(); });
        // An activation that came before the connection above was missed, so it is made up for
        // here.
        if (subWindow->mdiArea() != nullptr &&
            subWindow->mdiArea()->activeSubWindow() == subWindow) {
            OnActivated();
        }
    }
    emit opened(objectName());
}

void ChildWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // A window that was never shown has not emitted opened, so it emits no closed either.
    if (closing_ || !shown_) {
        return;
    }
    closing_ = true;
    OnClosing();
    emit closed(objectName());
}

}  // namespace waypoints
