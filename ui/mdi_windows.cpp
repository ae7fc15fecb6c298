#include "ui/mdi_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace ui {
namespace {

QMdiSubWindow* FindFrame(const QMdiArea& area, const QString& name) {
    for (QMdiSubWindow* sub : area.subWindowList()) {
        if (sub->widget() != nullptr && sub->widget()->objectName() == name) {
            return sub;
        }
    }
    return nullptr;
}

}  // namespace

QWidget* FindMdiWindow(const QMdiArea& area, const QString& name) {
    QMdiSubWindow* sub = FindFrame(area, name);
    return sub != nullptr ? sub->widget() : nullptr;
}

QWidget* OpenOrRaise(QMdiArea& area, const QString& name, const std::function<QWidget*()>& create) {
    if (QMdiSubWindow* sub = FindFrame(area, name)) {
        if (sub->isMinimized()) {
            sub->showNormal();
        }
        area.setActiveSubWindow(sub);
        sub->raise();
        return sub->widget();
    }
    QWidget* child = create();
    if (child == nullptr) {
        return nullptr;
    }
    QMdiSubWindow* sub = area.addSubWindow(child);
    sub->setWindowIcon(area.window()->windowIcon());
    // A window that closes itself (a "Cancel" button, gpswayp's "&GoTo") is deleted without its
    // frame; the frame must follow, or an empty one stays behind in the area and the window list.
    QObject::connect(child, &QObject::destroyed, sub, &QMdiSubWindow::close);
    sub->show();
    area.setActiveSubWindow(sub);
    return child;
}

}  // namespace ui
