/*
 * Makes a window noticeable while the user's work goes on undisturbed. ShowWithoutFocus notes the
 * active child window and the focus widget, shows the frame and puts both back if they moved.
 * AlarmFlash is driven from outside by repeated calls to Tick: one tick inverts the frame's
 * palette, the next restores it through Reset. Whoever stops the ticks has to call Reset as well,
 * or the colours may stay inverted.
 */
#include "nav/widgets/alarm_flash.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace nav {

void ShowWithoutFocus(QWidget* window) {
    auto* subWindow = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    QWidget* frame = subWindow != nullptr ? subWindow : window;
    QMdiArea* area = subWindow != nullptr ? subWindow->mdiArea() : nullptr;
    // QPointer turns null if showing the frame leads to either widget being destroyed, so no
    // dangling pointer is used below.
    QPointer<QMdiSubWindow> active = area != nullptr ? area->activeSubWindow() : nullptr;
    QPointer<QWidget> focus = QApplication::focusWidget();

    frame->setAttribute(Qt::WA_ShowWithoutActivating);
    if (frame->isMinimized()) {
        frame->showNormal();
    } else if (!frame->isVisible()) {
        frame->show();
    }
    // Restoring a child window makes the area activate it; the user's window stays active.
    if (area != nullptr && area->activeSubWindow() != active) {
        area->setActiveSubWindow(active);
    }
    if (focus && QApplication::focusWidget() != focus) {
        focus->setFocus(Qt::OtherFocusReason);
    }
}

AlarmFlash::AlarmFlash(QWidget* window) : QObject(window), window_(window) {}

QWidget* AlarmFlash::Frame() const {
    auto* subWindow = qobject_cast<QMdiSubWindow*>(window_->parentWidget());
    return subWindow != nullptr ? static_cast<QWidget*>(subWindow) : window_;
}

void AlarmFlash::Tick() {
    ++ticks_;
    QApplication::beep();
    QWidget* frame = Frame();
    if (!inverted_) {
        // The palette is read anew before each inversion, so a palette set between two flashes is
        // the one restored.
        normal_ = frame->palette();
        QPalette flashed = normal_;
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            flashed.setColor(group, QPalette::Window, normal_.color(group, QPalette::Highlight));
            flashed.setColor(group, QPalette::WindowText,
                             normal_.color(group, QPalette::HighlightedText));
            flashed.setColor(group, QPalette::Highlight, normal_.color(group, QPalette::Window));
            flashed.setColor(group, QPalette::HighlightedText,
                             normal_.color(group, QPalette::WindowText));
        }
        frame->setPalette(flashed);
        inverted_ = true;
    } else {
        Reset();
    }
    QApplication::alert(window_->window());
}

void AlarmFlash::Reset() {
    if (inverted_) {
        Frame()->setPalette(normal_);
        inverted_ = false;
    }
}

}  // namespace nav
