#pragma once

#include <QObject>
#include <QPalette>

class QWidget;

namespace nav {

// Brings a window to the user's eye without taking the focus: shown when hidden, restored to
// normal size when minimised; the active child window and the focus stay where they were.
void ShowWithoutFocus(QWidget* window);

// The beep and flash of an alarm. Each Tick sounds the system beep, inverts the window's colours
// once (the frame's title bar with them: inside the main window the frame is the child window
// round it) and asks the desktop to draw attention to the program without activating it.
class AlarmFlash : public QObject {
    Q_OBJECT

  public:
    explicit AlarmFlash(QWidget* window);

    void Tick();
    // The normal colours again.
    void Reset();

    bool Inverted() const { return inverted_; }
    int Ticks() const { return ticks_; }

  private:
    QWidget* Frame() const;

    QWidget* window_;
    bool inverted_ = false;
    int ticks_ = 0;
    QPalette normal_;
};

}  // namespace nav
