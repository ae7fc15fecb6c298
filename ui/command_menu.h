#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMdiArea;
class QMenu;
class QWidget;

namespace ui {

// What the menu's command groups need of the menu they serve: its items by name, the popup
// menu of the map windows, the area the child windows open in, the window that owns the
// dialogs, and the enable rules that follow windows and the recorded track. The main menu is
// the one; a group knows only this.
class CommandMenu : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    // The action of that item name; an unknown name is a programming error and aborts.
    virtual QAction* Action(const QString& name) const = 0;
    // The context menu of the chart and tracksheet windows, shown by them at the pointer.
    virtual QMenu* PopupMenu() const = 0;
    // The main window's area, where the child windows open.
    virtual QMdiArea& WindowArea() const = 0;
    // The main window: the parent of the commands' dialogs and of the groups themselves.
    virtual QWidget& Owner() const = 0;

    // The rules of a window opening or closing, by its object name.
    virtual void WindowOpened(const QString& window) = 0;
    virtual void WindowClosed(const QString& window) = 0;
    // The rules of the track having recorded a point (it can now be saved).
    virtual void TrackPointRecorded() = 0;
};

}  // namespace ui
