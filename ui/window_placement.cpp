#include "ui/window_placement.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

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
    // For a window, move() places the corner of the frame, title bar included, so the frame
    // rectangle is what gets centred.
    QRect frame = window.frameGeometry();
    frame.moveCenter(target.center());
    window.move(frame.topLeft());
}

namespace {

QRect AvailableArea(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    // The empty rectangle makes FitWithinScreen leave the window as it is.
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void ScrollFirstWidget(QWidget& window, int roomWidth) {
    auto* layout = qobject_cast<QBoxLayout*>(window.layout());
    if (layout == nullptr || layout->count() == 0 || layout->itemAt(0)->widget() == nullptr ||
        qobject_cast<QScrollArea*>(layout->itemAt(0)->widget()) != nullptr) {
        return;
    }
    QWidget* page = layout->itemAt(0)->widget();
    layout->removeWidget(page);
    auto* scroll = new QScrollArea(&window);
    scroll->setObjectName(page->objectName() + QStringLiteral("_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    // Only the height is short: the area keeps the page's width beside its vertical bar where
    // the screen has room for it, so no horizontal bar appears for nothing.
    const int wanted = page->minimumSizeHint().expandedTo(page->minimumSize()).width() +
                       scroll->verticalScrollBar()->sizeHint().width() + 2 * scroll->frameWidth();
    const QMargins margins = layout->contentsMargins();
    const int besides = margins.left() + margins.right();
    scroll->setMinimumWidth(std::min(wanted, std::max(0, roomWidth - besides)));
    layout->insertWidget(0, scroll, 1);
}

}  // namespace

void FitWithinScreen(QWidget& window) {
    const QRect area = AvailableArea(window);
    if (area.isEmpty()) {
        return;
    }
    // The frame the window system adds (none before the window is shown).
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize room = area.size() - frame;
    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
    if (least.width() > room.width() || least.height() > room.height()) {
        ScrollFirstWidget(window, room.width());
        if (window.layout() != nullptr) {
            window.layout()->activate();  // takes the scroll area's small minimum
        }
        if (!QRect(QPoint(), room).contains(QRect(QPoint(), window.minimumSize()))) {
            window.setMinimumSize(window.minimumSize().boundedTo(room));
        }
    }
    window.resize(window.size().boundedTo(room));
    QRect placed = window.frameGeometry();
    placed.moveLeft(std::clamp(placed.left(), area.left(),
                               std::max(area.left(), area.right() - placed.width() + 1)));
    placed.moveTop(std::clamp(placed.top(), area.top(),
                              std::max(area.top(), area.bottom() - placed.height() + 1)));
    window.move(placed.topLeft());
}

namespace {

// Shown windows are fitted after the show, once the window system has given them their frame:
// dialogs and every other top-level window (the help viewer opens at a fixed size), but not
// menus, tooltips and other popups, which place themselves.
class WindowScreenFit : public QObject {
  public:
    using QObject::QObject;

  private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const Qt::WindowType type = widget->windowType();
            if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog)) {
                FitWithinScreen(*widget);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void FitDialogsWithinScreen(QApplication& application) {
    application.installEventFilter(new WindowScreenFit(&application));
}

}  // namespace ui
