#include "ui/child_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShowEvent>
#include <QTimer>

namespace ui {

ChildWindow::ChildWindow(const QString& objectName, const QString& caption, QWidget* parent)
    : QWidget(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
}

void ChildWindow::CloseWindow() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        frame->close();
    } else {
        close();
    }
}

void ChildWindow::CloseAgreed() {
    closeAgreed_ = true;
    CloseWindow();
}

void ChildWindow::SetUpTimer(QTimer& timer, const char* name, int intervalMs,
                             std::function<void()> onTimeout) {
    timer.setParent(this);
    timer.setObjectName(QLatin1String(name));
    timer.setInterval(intervalMs);
    connect(&timer, &QTimer::timeout, this, std::move(onTimeout));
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
    OnOpened();
    if (auto* subWindow = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        inSubWindow_ = true;
        connect(subWindow, &QMdiSubWindow::aboutToActivate, this, [this] { OnActivated(); });
        if (subWindow->mdiArea() != nullptr &&
            subWindow->mdiArea()->activeSubWindow() == subWindow) {
            OnActivated();
        }
    }
    emit opened(objectName());
}

void ChildWindow::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    if (!closeAgreed_ && !MayClose()) {
        event->ignore();
        return;
    }
    event->accept();
    closing_ = true;
    if (shown_) {
        OnClosing();
        emit closed(objectName());
    }
}

}  // namespace ui
