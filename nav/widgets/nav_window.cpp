/*
 * Latches the open and close steps of a window, so that hiding and showing it again, or a second
 * close event, does not repeat the hooks or the signals.
 */
#include "nav/widgets/nav_window.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QShowEvent>
#include <QTimer>

namespace nav {

NavWindow::NavWindow(const QString& objectName, const QString& caption, QWidget* parent)
    : QWidget(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
}

void NavWindow::CloseWindow() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        frame->close();
    } else {
        close();
    }
}

void NavWindow::SetUpTimer(QTimer& timer, const char* name, int intervalMs,
                           std::function<void()> onTimeout) {
    // A timer that is a member of a derived window is destroyed before QWidget deletes its
    // children, so having this parent does not delete it twice.
    timer.setParent(this);
    timer.setObjectName(QLatin1String(name));
    timer.setInterval(intervalMs);
    connect(&timer, &QTimer::timeout, this, std::move(onTimeout));
}

void NavWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        OnOpened();
        emit opened(objectName());
    }
}

void NavWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (closing_) {
        return;
    }
    // Set before the hook, so a close event raised inside OnClosing returns early.
    closing_ = true;
    OnClosing();
    if (shown_) {
        emit closed(objectName());
    }
}

}  // namespace nav
