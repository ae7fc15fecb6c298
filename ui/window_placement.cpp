#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace ui {

QWidget* ClientAreaOf(QWidget* owner) {
    if (auto* mainWindow = qobject_cast<QMainWindow*>(owner)) {
        if (mainWindow->centralWidget() != nullptr) {
            return mainWindow->centralWidget();
        }
    }
    return owner;
}

void CentreOver(QWidget& window, const QWidget* area) {
    QRect target;
    if (area != nullptr) {
        target = QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        target = screen->availableGeometry();
    } else {
        return;
    }
    QRect frame = window.frameGeometry();
    frame.moveCenter(target.center());
    window.move(frame.topLeft());
}

}  // namespace ui
