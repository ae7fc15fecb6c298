/*
 * Shows captured raw input as lines of text, with a nested widget that does the painting. Opening
 * the window raises a flag shared with the input side, which then appends what it receives to a
 * shared buffer. A one-second timer hands that buffer to the capture object, and the picture
 * paints the lines the object holds. Flag and buffer belong to the caller and are held by
 * reference.
 */
#include "nmea/widgets/all_messages_window.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace nmea {

// The white area the lines are printed on, one below the other from the top.
class AllMessagesWindow::Picture : public QWidget {
  public:
    Picture(const MessageCapture& capture, QWidget* parent) : QWidget(parent), capture_(capture) {
        setObjectName(QStringLiteral("Picture1"));
        // paintEvent fills the whole rectangle itself, so Qt need not erase it first; pixels left
        // unpainted there would show stale content.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // The height of one printed line.
    int LineHeight() const { return QFontMetrics(font()).height(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        const QFontMetrics metrics(font());
        const auto& lines = capture_.MessageLines();
        // The line count and the container's size are separate numbers; the smaller one keeps the
        // index in range.
        const int shown = std::min<int>(capture_.LineCount(), static_cast<int>(lines.size()));
        for (int i = 0; i < shown; ++i) {
            const std::string& line = lines[static_cast<std::size_t>(i)];
            painter.drawText(2, i * metrics.height() + metrics.ascent(),
                             QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
        }
    }

  private:
    const MessageCapture& capture_;
};

AllMessagesWindow::AllMessagesWindow(bool& captureOn, std::string& captureBuffer, QWidget* parent)
    : ui::ChildWindow(QStringLiteral("gpsmess"), QStringLiteral("GPS-NMEA messages"), parent),
      captureOn_(captureOn),
      captureBuffer_(captureBuffer) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    picture1_ = new Picture(capture_, this);
    // sizeHint reads picture1_, so the picture has to exist by now.
    resize(sizeHint());

    SetUpTimer(timer1_, "Timer1", 1000, [this] { Tick(); });
}

QSize AllMessagesWindow::sizeHint() const {
    return {picture1_->fontMetrics().horizontalAdvance(QLatin1Char('A')) * 84,
            picture1_->LineHeight() * 17};
}

void AllMessagesWindow::OnOpened() {
    capture_.Reset();
    timer1_.start();
    // Drops text left over from an earlier opening before the flag lets new text in.
    captureBuffer_.clear();
    captureOn_ = true;
}

void AllMessagesWindow::OnClosing() {
    timer1_.stop();
    captureOn_ = false;
}

void AllMessagesWindow::resizeEvent(QResizeEvent* event) {
    ui::ChildWindow::resizeEvent(event);
    picture1_->setGeometry(rect());
    // The line limit follows the picture's new height, so setGeometry comes first.
    capture_.SetMaxLines(MaxLinesFor(picture1_->height(), picture1_->LineHeight()));
    picture1_->update();
}

void AllMessagesWindow::Tick() {
    if (captureBuffer_.empty()) {
        return;
    }
    capture_.Take(captureBuffer_);
    picture1_->update();
}

}  // namespace nmea
