#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

// Mouse events sent straight to a widget (a picture view's viewport), so that a double click is
// exactly the sequence the test writes, whatever the platform's double-click time.
inline void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {}) {
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, buttons,
                      modifiers);
    QApplication::sendEvent(target, &event);
}

inline void MoveMouse(QWidget* target, QPoint at) {
    SendMouse(target, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

inline void ClickMouse(QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    SendMouse(target, QEvent::MouseButtonPress, at, button, button);
    SendMouse(target, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

// Press, release, double click, release: as the platform reports a double click.
inline void DoubleClickMouse(QWidget* target, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
    ClickMouse(target, at);
    SendMouse(target, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    SendMouse(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
}
