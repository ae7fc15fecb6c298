#include "ui/first_paint_quit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace ui {
namespace {

// Watches every widget's paint events, since the window's own children may cover all of it.
class FirstPaintQuit : public QObject {
  public:
    explicit FirstPaintQuit(QWidget& window) : QObject(&window), window_(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = event->type() == QEvent::Paint ? qobject_cast<QWidget*>(watched) : nullptr;
        if (widget != nullptr && widget->window() == &window_) {
            QCoreApplication::instance()->removeEventFilter(this);
            // After this paint, so that what it painted reaches the screen first.
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget& window_;
};

}  // namespace

void QuitAfterFirstPaintIfAsked(QWidget& window) {
    if (qEnvironmentVariable("VOYAGO_QUIT_WHEN_SHOWN") == QLatin1String("1")) {
        new FirstPaintQuit(window);
    }
}

}  // namespace ui
