#pragma once

#include <QColor>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QPointer>

class QPainter;

namespace ui {

// The dark side of the live panel's frames; the read-out labels of the navigation windows use
// the softer grey.
inline const QColor kSunkenFrameBlack{0, 0, 0};
inline const QColor kSunkenFrameGrey{0x80, 0x80, 0x80};

// Draws a one-pixel frame just outside `control` (a rectangle in the painter's pixels): dark
// above and to the left, white below and to the right, so the control looks sunken.
void DrawSunkenFrame(QPainter& painter, const QRect& control, const QColor& dark);

// Paints the sunken frames of some child controls on their container, under the container's own
// paint event, as the live panel needs. Lives as a child of the container; controls that are
// deleted or hidden get no frame.
class SunkenFrames : public QObject {
  public:
    SunkenFrames(QWidget* container, const QColor& dark);
    void Add(QWidget* control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* container_;
    QColor dark_;
    QList<QPointer<QWidget>> controls_;
};

// A label that draws the sunken frame on its own outermost pixels, for read-outs placed in
// layouts where the container cannot paint round them.
class SunkenLabel : public QLabel {
  public:
    explicit SunkenLabel(QWidget* parent = nullptr, const QColor& dark = kSunkenFrameGrey);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor dark_;
};

}  // namespace ui
