#include "ui/child_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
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

bool ChildWindow::Minimised() const {
    const auto* frame = qobject_cast<const QMdiSubWindow*>(parentWidget());
    return isMinimized() || (frame != nullptr && frame->isMinimized());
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

QPushButton* ChildWindow::ButtonWithAccessKey(const QKeyEvent& key) const {
    if (key.modifiers() != Qt::AltModifier || key.key() == Qt::Key_Alt) {
        return nullptr;
    }
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key.key())));
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->isVisible() && button->isEnabled() &&
            QKeySequence::mnemonic(button->text()) == pressed) {
            return button;
        }
    }
    return nullptr;
}

void ChildWindow::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        QPushButton* target = focused != nullptr && isAncestorOf(focused) ? focused : mainButton_;
        if (target != nullptr && target->isVisible() && target->isEnabled()) {
            target->click();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// Taking the shortcut override makes the key arrive as a key press instead of triggering the
// menu bar's shortcut with the same letter; the key press then clicks the button. Both are
// taken before the control with the focus sees them (a text box would take Alt+letter too).
bool ChildWindow::TakeAccessKey(QEvent* event) {
    const bool override = event->type() == QEvent::ShortcutOverride;
    if (!override && event->type() != QEvent::KeyPress) {
        return false;
    }
    QPushButton* button = ButtonWithAccessKey(*static_cast<QKeyEvent*>(event));
    if (button == nullptr) {
        return false;
    }
    event->accept();
    if (!override) {
        button->click();
    }
    return true;
}

bool ChildWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != this && TakeAccessKey(event)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool ChildWindow::event(QEvent* event) {
    if (TakeAccessKey(event)) {
        return true;
    }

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
    // Every control of the window passes its keys by here first (TakeAccessKey).
    for (QWidget* control : findChildren<QWidget*>()) {
        control->installEventFilter(this);
    }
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
