#pragma once

#include <QLatin1String>
#include <QWidget>
#include <QtGlobal>

// The nav window tests find a window's controls by object name; a missing one ends the test
// program at once, since every later step would only report a null pointer.
template <typename T>
T* Control(QWidget* window, const char* name) {
    T* control = window->findChild<T*>(QLatin1String(name));
    if (control == nullptr) {
        qFatal("no control %s", name);
    }
    return control;
}
