/*
 * Stretches an MDI frame over its area's viewport, and does so again at each viewport resize as
 * long as the frame still has the geometry last set here. The object doing this is a child of the
 * frame and is found by its name, so a second call for the same window replaces it.
 */
#include "ui/client_area_fill.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace ui {
namespace {

const char* const kName = "clientAreaFiller";

// Lives as long as the frame it fills; watches the area's viewport for size changes.
class ClientAreaFiller : public QObject {
  public:
    ClientAreaFiller(QMdiArea& area, QMdiSubWindow& frame) : QObject(&frame), area_(&area) {
        setObjectName(kName);
        area.viewport()->installEventFilter(this);
        Fill();
    }

  private:
    void Fill() {
        auto* frame = static_cast<QMdiSubWindow*>(parent());
        filled_ = area_->viewport()->rect();
        frame->setGeometry(filled_);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* frame = static_cast<QMdiSubWindow*>(parent());
        // A frame the user has moved or resized no longer equals filled_, so later resizes leave
        // it alone. Filled at 800 by 600 and then dragged 10 pixels aside, it stays there when the
        // area grows.
        if (event->type() == QEvent::Resize && area_ != nullptr && watched == area_->viewport() &&
            frame->geometry() == filled_) {
            Fill();
        }
        return QObject::eventFilter(watched, event);
    }

    QPointer<QMdiArea> area_;
    QRect filled_;
};

}  // namespace

void FillClientArea(QMdiArea& area, QWidget& window) {
    auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    if (frame == nullptr) {
        return;
    }
    // On the first call nothing is found, and deleting null does nothing.
    delete frame->findChild<QObject*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly);
    new ClientAreaFiller(area, *frame);
}

}  // namespace ui
