/*
 * Turns Qt's show and close events, which can arrive repeatedly, into one opening and at most one
 * closing notice per window.
 */
#include "nmea/widgets/nmea_window.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace nmea {

NmeaWindow::NmeaWindow(const QString& objectName, const QString& caption, QWidget* parent)
    : QWidget(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
}

void NmeaWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) {
        return;
    }
    shown_ = true;
    OnOpening();
    emit opened(objectName());
}

void NmeaWindow::closeEvent(QCloseEvent* event) {
    // A repeated close is accepted at once, so MayClose() is not asked again and `closed` is not
    // emitted twice.
    if (closed_) {
        event->accept();
        return;
    }
    if (!MayClose()) {
        event->ignore();
        return;
    }
    event->accept();
    closed_ = true;
    if (shown_) {
        OnClosing();
        emit closed(objectName());
    }
}

}  // namespace nmea
