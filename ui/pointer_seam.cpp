/*
 * Reads and moves the mouse pointer through Qt, or through a fake that tests can inspect, with
 * relative moves built on the absolute ones.
 */
#include "ui/pointer_seam.h"

#include <QCursor>
#include <QGuiApplication>

namespace ui {
namespace {

bool PlatformMovesPointer() {
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

}  // namespace

QPoint ScreenPointer::Position() const {
    return QCursor::pos();
}

bool ScreenPointer::MoveTo(QPoint global) {
    if (!PlatformMovesPointer()) {
        return false;
    }
    QCursor::setPos(global);
    return true;
}

bool FakePointer::MoveTo(QPoint global) {
    // A refused move changes neither the position nor the list of moves.
    if (!movable) {
        return false;
    }
    position = global;
    moves.append(global);
    return true;
}

bool MovePointerBy(PointerSeam& pointer, QPoint delta) {
    return pointer.MoveTo(pointer.Position() + delta);
}

}  // namespace ui
