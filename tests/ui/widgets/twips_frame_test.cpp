/*
 * Checks the conversion between twips, of which 1440 make an inch, and pixels, and the one-pixel
 * sunken borders drawn around or inside widgets. The conversion tests mostly use fixed
 * dots-per-inch values, so that their results do not depend on the screen. The border tests paint
 * into an image or grab a widget, then compare single pixels at the edges.
 */
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>
#include <QtTest>

#include "ui/sunken_frame.h"
#include "ui/twips.h"

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kGrey = qRgb(0x80, 0x80, 0x80);
const QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);
// Differs from the three border colours, so a pixel that still has it was not painted by a frame.
const QRgb kPanel = qRgb(0xC0, 0xC0, 0xC0);

// Renders the widget without showing it. Format_RGB32 makes pixel() report an alpha of 0xFF, as
// qRgb() does, so colours compare as whole values.
QImage Grab(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TwipsFrameTest : public QObject {
    Q_OBJECT

  private slots:
    void ConvertsTwips_data() {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("inch at 96") << 96.0 << 1440.0 << 96;
        // A pixel is 1440 / dpi twips: here 312 / 15 = 20.8, which rounds to 21.
        QTest::newRow("panel height at 96") << 96.0 << 312.0 << 21;
        QTest::newRow("inch at 120") << 120.0 << 1440.0 << 120;
        QTest::newRow("one pixel at 96") << 96.0 << 15.0 << 1;
        QTest::newRow("label top at 144") << 144.0 << 48.0 << 5;
    }

    void ConvertsTwips() {
        QFETCH(double, dpi);
        QFETCH(double, twips);
        QFETCH(int, pixels);
        const ui::TwipMetrics metrics{dpi, dpi};
        QCOMPARE(ui::TwipsToPixelsX(twips, metrics), pixels);
        QCOMPARE(ui::TwipsToPixelsY(twips, metrics), pixels);
        QCOMPARE(ui::PixelsToTwipsX(dpi, metrics), 1440.0);
    }

    void SeparateAxes() {
        // Across, 1440 / 96 gives 15 twips per pixel; down, 1440 / 72 gives 20.
        const ui::TwipMetrics metrics{96.0, 72.0};
        QCOMPARE(metrics.TwipsPerPixelX(), 15.0);
        QCOMPARE(metrics.TwipsPerPixelY(), 20.0);
        QCOMPARE(ui::PixelsToTwipsY(3, metrics), 60.0);
        QCOMPARE(ui::TwipRect(150, 200, 300, 400, metrics), QRect(10, 10, 20, 20));
    }

    void TouchingRectsStayTouching() {
        // 7 pixels at 96 dpi are 105 twips; a 100-twip strip rounds to 6.67 pixels.
        const ui::TwipMetrics metrics{96.0, 96.0};
        const QRect first = ui::TwipRect(0, 0, 100, 100, metrics);
        const QRect second = ui::TwipRect(100, 0, 100, 100, metrics);
        // QRect::right() is the last column inside, hence the + 1. The edge at 200 twips is 13.33
        // pixels, so 13: the widths must be 7 and 6, where rounding each alone would give 14.
        QCOMPARE(first.right() + 1, second.left());
        QCOMPARE(first.width() + second.width(), ui::TwipsToPixelsX(200, metrics));
    }

    void ScreenAndDeviceMetricsArePositive() {
        QVERIFY(ui::TwipMetrics::Screen().dotsPerInchX > 0);
        QWidget widget;
        const ui::TwipMetrics metrics = ui::TwipMetrics::Of(widget);
        QCOMPARE(metrics.dotsPerInchX, static_cast<double>(widget.logicalDpiX()));
        QCOMPARE(ui::TwipsToPixelsX(1440), ui::TwipsToPixelsX(1440, ui::TwipMetrics::Screen()));
    }

    void FrameIsDarkAboveLeftWhiteBelowRight() {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(kPanel);
        {
            QPainter painter(&image);
            // The rectangle covers columns 10 to 17 and rows 5 to 10, so the frame lies on columns
            // 9 and 18 and rows 4 and 11.
            ui::DrawSunkenFrame(painter, QRect(10, 5, 8, 6), ui::kSunkenFrameGrey);
        }
        QCOMPARE(image.pixel(12, 4), kGrey);    // above
        QCOMPARE(image.pixel(9, 8), kGrey);     // left
        QCOMPARE(image.pixel(12, 11), kWhite);  // below
        QCOMPARE(image.pixel(18, 8), kWhite);   // right
        QCOMPARE(image.pixel(12, 8), kPanel);   // the control itself is left alone
        QCOMPARE(image.pixel(19, 8), kPanel);   // nothing beyond one pixel
        QCOMPARE(image.pixel(12, 3), kPanel);
    }

    void ContainerPaintsFramesOfItsControls() {
        QWidget panel;
        panel.setFixedSize(60, 30);
        panel.setAutoFillBackground(true);
        QPalette palette = panel.palette();
        palette.setColor(QPalette::Window, QColor(kPanel));
        panel.setPalette(palette);
        auto* label = new QLabel(&panel);
        label->setGeometry(10, 10, 20, 10);
        auto* hidden = new QLabel(&panel);
        hidden->setGeometry(40, 10, 10, 10);
        hidden->hide();
        auto* frames = new ui::SunkenFrames(&panel, ui::kSunkenFrameBlack);
        frames->Add(label);
        frames->Add(hidden);
        const QImage image = Grab(panel);
        QCOMPARE(image.pixel(15, 9), kBlack);
        QCOMPARE(image.pixel(9, 15), kBlack);
        QCOMPARE(image.pixel(15, 20), kWhite);
        QCOMPARE(image.pixel(30, 15), kWhite);
        // Row 9 above the hidden label keeps the panel colour: a hidden control gets no frame.
        QCOMPARE(image.pixel(45, 9), kPanel);
    }

    void SunkenLabelFramesItself() {
        ui::SunkenLabel label;
        label.setFixedSize(40, 16);
        label.setText("12.3 Nm");
        const QImage image = Grab(label);
        // Here the border takes the label's own outermost pixels, not those around it.
        QCOMPARE(image.pixel(20, 0), kGrey);
        QCOMPARE(image.pixel(0, 8), kGrey);
        QCOMPARE(image.pixel(20, 15), kWhite);
        QCOMPARE(image.pixel(39, 8), kWhite);
    }
};

QTEST_MAIN(TwipsFrameTest)
#include "twips_frame_test.moc"
