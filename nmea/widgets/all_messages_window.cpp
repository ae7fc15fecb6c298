/*
 * Shows captured sentences as text lines and refreshes them once a second. Opening the window
 * empties the shared capture buffer and raises the capture flag; a tick then hands the buffer's
 * text to the window's own MessageCapture, whose lines Picture paints from the top. Closing stops
 * the timer and lowers the flag. A resize or a changed status line goes through PlaceAreas, which
 * also sets the line limit again.
 */
#include "nmea/widgets/all_messages_window.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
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
        // Qt then erases nothing before paintEvent, so the white fill there must cover the whole
        // widget or old pixels stay.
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
        const int shown = std::min<int>(capture_.LineCount(), static_cast<int>(lines.size()));
        for (int i = 0; i < shown; ++i) {
            const std::string& line = lines[static_cast<std::size_t>(i)];
            // drawText takes the baseline, hence the ascent: with a height of 16 and an ascent of
            // 12 the lines sit at y = 12, 28 and 44.
            painter.drawText(2, i * metrics.height() + metrics.ascent(),
                             QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
        }
    }

  private:
    const MessageCapture& capture_;
};

AllMessagesWindow::AllMessagesWindow(bool& captureOn, std::string& captureBuffer,
                                     const OutputStatus& output, QWidget* parent)
    : ui::ChildWindow(QStringLiteral("gpsmess"), QStringLiteral("GPS-NMEA messages"), parent),
      captureOn_(captureOn),
      captureBuffer_(captureBuffer),
      output_(output) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    picture1_ = new Picture(capture_, this);
    outputStatus_ = new QLabel(this);
    outputStatus_->setObjectName(QStringLiteral("outputstatus"));
    outputStatus_->setTextFormat(Qt::PlainText);
    outputStatus_->setIndent(2);
    outputStatus_->hide();
    resize(sizeHint());

    SetUpTimer(timer1_, "Timer1", 1000, [this] { Tick(); });
}

QSize AllMessagesWindow::sizeHint() const {
    return {picture1_->fontMetrics().horizontalAdvance(QLatin1Char('A')) * 84,
            picture1_->LineHeight() * 17};
}

void AllMessagesWindow::OnOpened() {
    ShowOutputStatus();
    capture_.Reset();
    timer1_.start();
    // Emptied before the flag is raised, so the first tick sees only text received since opening.
    captureBuffer_.clear();
    captureOn_ = true;
}

void AllMessagesWindow::OnClosing() {
    timer1_.stop();
    captureOn_ = false;
}

void AllMessagesWindow::resizeEvent(QResizeEvent* event) {
    ui::ChildWindow::resizeEvent(event);
    PlaceAreas();
}

// The status line, when shown, takes the bottom line; the messages fill the rest.
void AllMessagesWindow::PlaceAreas() {
    QRect area = rect();
    // isHidden tells the explicit hide state, so the layout is right even before the window itself
    // is shown.
    if (!outputStatus_->isHidden()) {
        const int height = outputStatus_->sizeHint().height();
        outputStatus_->setGeometry(0, area.height() - height, area.width(), height);
        area.setHeight(area.height() - height);
    }
    picture1_->setGeometry(area);
    capture_.SetMaxLines(MaxLinesFor(picture1_->height(), picture1_->LineHeight()));
    picture1_->update();
}

void AllMessagesWindow::ShowOutputStatus() {
    const QString text = QString::fromStdString(OutputStatusText(output_));
    // The tick calls this each second; unchanged text with matching visibility returns before a
    // needless new layout.
    if (text == outputStatus_->text() && text.isEmpty() == outputStatus_->isHidden()) {
        return;
    }
    outputStatus_->setText(text);
    outputStatus_->setHidden(text.isEmpty());
    PlaceAreas();
}

void AllMessagesWindow::Tick() {
    ShowOutputStatus();
    if (captureBuffer_.empty()) {
        return;
    }
    capture_.Take(captureBuffer_);
    picture1_->update();
}

}  // namespace nmea
