/*
 * Shows a recorded track as a line figure fitted into a modal dialog, which a click on the picture
 * closes. Each resize, including the one Qt sends when the dialog first appears, lays out the
 * picture widget and draws the figure anew at that size. Painting then only copies the finished
 * image.
 */
#include "chart/widgets/track_trace_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include "chart/trace_fit.h"
#include "track/track_store.h"
#include "ui/busy_cursor.h"
#include "ui/dialog_service.h"
#include "ui/twips.h"

namespace chart {
namespace {

constexpr double kInsetTwips = 100.0;
constexpr int kStartWidthTwips = 7200;
constexpr int kStartHeightTwips = 5400;

}  // namespace

TracePicture::TracePicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chart"));
    // Qt no longer clears the background, so paintEvent has to fill the whole widget itself; an
    // empty track leaves no image to cover it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TracePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.drawImage(0, 0, image_);
}

void TracePicture::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that was pressed even when the pointer has left it, so
    // dragging off the picture cancels the click.
    if (rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

TrackTraceWindow::TrackTraceWindow(const track::Track& recorded, ui::DialogService& dialogs,
                                   QWidget* parent)
    : QDialog(parent), recorded_(recorded), dialogs_(dialogs), picture_(new TracePicture(this)) {
    setObjectName(QStringLiteral("gpstshow"));
    setWindowTitle(QStringLiteral("GPS-Show track trace"));
    setModal(true);
    connect(picture_, &TracePicture::clicked, this, &QDialog::accept);
    // At 15 twips per pixel this is 480 by 360 pixels.
    resize(ui::TwipsToPixelsX(kStartWidthTwips), ui::TwipsToPixelsY(kStartHeightTwips));
}

void TrackTraceWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const ui::TwipMetrics metrics = ui::TwipMetrics::Of(*this);
    const int insetX = ui::TwipsToPixelsX(kInsetTwips, metrics);
    const int insetY = ui::TwipsToPixelsY(kInsetTwips, metrics);
    // A dialog narrower than both insets would give a negative size, so it stops at 0.
    picture_->setGeometry(insetX, insetY, std::max(0, width() - 2 * insetX),
                          std::max(0, height() - 2 * insetY));
    ui::BusyCursor busy;
    DrawFigure();
}

void TrackTraceWindow::DrawFigure() {
    if (recorded_.Empty()) {
        return;
    }
    const QSize size = picture_->size();
    // A zero-sized QImage is null and cannot be painted on, hence at least 1 x 1; the fit still
    // gets the real size.
    QImage image(size.expandedTo({1, 1}), QImage::Format_RGB32);
    image.fill(picture_->palette().color(QPalette::Window));
    const ui::TwipMetrics metrics = ui::TwipMetrics::Of(*picture_);
    // The margin on the narrower of the two axes' pixels, so that at least 50 twips stay free.
    const double margin = ui::TwipsToPixelsX(kTraceMarginTwips, metrics);
    const TraceFigure figure = FitTrace(recorded_.Points(), size.width(), size.height(), margin);
    {
        // The block ends the painter before the image is assigned below, because QImage makes a
        // deep copy while a painter is active on it.
        QPainter painter(&image);
        // Width 0 is a cosmetic pen, always one pixel wide.
        painter.setPen(QPen(picture_->palette().color(QPalette::WindowText), 0));
        for (const TraceLine& line : figure.lines) {
            painter.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
        }
    }
    picture_->Image() = image;
    picture_->update();
    if (!figure.message.empty()) {
        ReportLater(QString::fromStdString(figure.message));
    }
}

// A message box opened inside a resize would run while the window is still being laid out.
void TrackTraceWindow::ReportLater(const QString& message) {
    // The window is the timer's context, so the message is dropped if the window is gone before
    // the event loop gets to it.
    QTimer::singleShot(0, this, [this, message] { dialogs_.ShowMessage(this, message); });
}

void ShowTrackTrace(QWidget* parent, const track::Track& recorded, ui::DialogService& dialogs) {
    TrackTraceWindow window(recorded, dialogs, parent);
    window.exec();
}

}  // namespace chart
