#pragma once

#include <QList>
#include <QPoint>

namespace ui {

// The mouse pointer's place on the screen, read and set through one seam so that tests check
// pointer moves offscreen and a platform that keeps the pointer to itself (Wayland) makes a move
// do nothing instead of failing.
class PointerSeam {
  public:
    virtual ~PointerSeam() = default;
    // Global screen coordinates.
    virtual QPoint Position() const = 0;
    // False when the platform does not let programs move the pointer.
    virtual bool MoveTo(QPoint global) = 0;
};

// The real pointer.
class ScreenPointer : public PointerSeam {
  public:
    QPoint Position() const override;
    bool MoveTo(QPoint global) override;
};

// A pointer that stays where tests put it and remembers every move.
class FakePointer : public PointerSeam {
  public:
    QPoint position;
    bool movable = true;
    QList<QPoint> moves;

    QPoint Position() const override { return position; }
    bool MoveTo(QPoint global) override;
};

// Moves the pointer by `delta` pixels from where it is.
bool MovePointerBy(PointerSeam& pointer, QPoint delta);

}  // namespace ui
