#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "chart/chart_record.h"
#include "chart/widgets/chart_window.h"
#include "tests/app/widgets/main_window_harness.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/pdf_reader.h"
#include "track/widgets/tracksheet_window.h"
#include "ui/picture_view.h"
#include "ui/printing.h"

namespace {

constexpr int kDpi = 150;

// The bounds of the clearly red pixels of a page: the vessel marker's arrow, where nothing else
// is red.
QRect RedBounds(const QImage& page) {
    QRect bounds;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// Where the vessel marker of a map window lies on its printed page (rendered at kDpi): the
// picture is fitted into the printable area from its top-left corner, keeping its proportions.
// Empty when the page has no red or the red is not at the marker's place and size.
QString MarkerPrintedAt(const QImage& page, const QPrinter& printer, QSize picture,
                        const ui::PictureView& view, const QLabel& curpos) {
    if (!curpos.isVisible()) {
        return QStringLiteral("the window shows no vessel");
    }
    const QRectF printable = printer.pageRect(QPrinter::Point);
    const double pointsPerPixel =
        std::min(printable.width() / picture.width(), printable.height() / picture.height());
    const double toPage = kDpi / 72.0;
    const QPointF tip = QPointF(curpos.pos() + view.ScrollPixels());
    const QPointF expected = (printable.topLeft() + tip * pointsPerPixel) * toPage;
    const double markerOnPage = 32 * pointsPerPixel * toPage;
    const QRect red = RedBounds(page);
    const QString found = QStringLiteral(
                              "red at %1,%2 size %3x%4, the marker expected at %5,%6 "
                              "size %7")
                              .arg(red.x())
                              .arg(red.y())
                              .arg(red.width())
                              .arg(red.height())
                              .arg(expected.x())
                              .arg(expected.y())
                              .arg(markerOnPage);
    // The red arrow lies inside the marker's square, its tip at the square's corner, and fills
    // most of it (the rest is its white outline and the transparent corners).
    const QRectF square(expected, QSizeF(markerOnPage, markerOnPage));
    const QRectF allowed = square.adjusted(-2, -2, 2, 2);
    const double tipSlack = markerOnPage * 0.2;
    if (red.isEmpty() || !allowed.contains(QRectF(red)) || red.left() - expected.x() > tipSlack ||
        red.top() - expected.y() > tipSlack || red.width() < markerOnPage * 0.5 ||
        red.height() < markerOnPage * 0.5) {
        return found;
    }
    return {};
}

}  // namespace

// Printing a map window sends its picture as now drawn to the printer, fitted to the page.
class PicturePrintCommandsTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<MainWindowHarness> main;

  private slots:
    void init() { main = std::make_unique<MainWindowHarness>(); }

    void cleanup() {
        main->ShutDown();
        QVERIFY_NO_UNEXPECTED_DIALOGS(main->dialogs);
        main.reset();
    }

    void printChartFillsThePageWidthWithTheChart() {
        QVERIFY(!main->Item("ch_print")->isEnabled());
        // A fix at sea, and no input running, so that no track is drawn: the only red is the
        // vessel.
        main->context.settings.CurLat = 52.5f;
        main->context.settings.CurLon = 4.45f;
        QVERIFY(chart::LoadChartFile(main->context.chart,
                                     VOYAGO_TEST_DATA "/../../samples/chartB-linear.CHT", {}));
        main->Trigger("ch_start");
        QVERIFY(main->Item("ch_print")->isEnabled());

        const QString pdf = main->dir.filePath(QStringLiteral("chart.pdf"));
        main->dialogs.QueuePrintDialog(true, pdf);
        main->Trigger("ch_print");
        QCOMPARE(pdf_test::Pages(pdf), 1);
        const QImage page =
            pdf_test::PageImage(pdf, 1, kDpi, main->dir.filePath(QStringLiteral("chart")));
        QVERIFY(!page.isNull());
        // The sample chart is wider than a portrait page is tall in proportion: it fills the
        // width between the margins.
        const QRect ink = pdf_test::InkBounds(page);
        QVERIFY2(ink.width() > page.width() * 8 / 10,
                 qPrintable(QStringLiteral("ink %1 wide on a page %2 wide")
                                .arg(ink.width())
                                .arg(page.width())));
        // The vessel is printed where the window shows it.
        auto* chart = qobject_cast<chart::ChartWindow*>(main->Open("gpschart").front());
        const QString marker = MarkerPrintedAt(
            page, *main->window->PrintJobs().Printer().Printer(), chart->PictureAsDrawn().size(),
            chart->Picture(), *chart->findChild<QLabel*>(QStringLiteral("curpos")));
        QVERIFY2(marker.isEmpty(), qPrintable(marker));

        main->dialogs.QueueAnswer(ui::Answer::Yes);  // "Cancel tracking?"
        main->CloseWindow(QStringLiteral("gpschart"));
        QVERIFY(!main->Item("ch_print")->isEnabled());
    }

    void printTracksheetFillsThePageWithTheSheet() {
        QVERIFY(!main->Item("t_print_sheet")->isEnabled());
        main->context.settings.CurLat = 52.5f;
        main->context.settings.CurLon = 4.5f;
        main->context.settings.ShowSheetGrid = true;
        main->Trigger("t_start");
        QVERIFY(main->Item("t_print_sheet")->isEnabled());

        const QString pdf = main->dir.filePath(QStringLiteral("sheet.pdf"));
        main->dialogs.QueuePrintDialog(true, pdf);
        main->Trigger("t_print_sheet");
        QCOMPARE(pdf_test::Pages(pdf), 1);
        const QImage page =
            pdf_test::PageImage(pdf, 1, kDpi, main->dir.filePath(QStringLiteral("sheet")));
        QVERIFY(!page.isNull());
        // The grid lines run across the whole picture, so the ink spans the page's width or
        // its height, whichever the picture was fitted to.
        const QRect ink = pdf_test::InkBounds(page);
        QVERIFY2(ink.width() > page.width() * 8 / 10 || ink.height() > page.height() * 8 / 10,
                 qPrintable(QStringLiteral("ink %1x%2 on a page of %3x%4")
                                .arg(ink.width())
                                .arg(ink.height())
                                .arg(page.width())
                                .arg(page.height())));
        auto* sheet = qobject_cast<track::TracksheetWindow*>(main->Open("gpstrack").front());
        const QString marker = MarkerPrintedAt(
            page, *main->window->PrintJobs().Printer().Printer(), sheet->SheetPicture().size(),
            sheet->Picture(), *sheet->findChild<QLabel*>(QStringLiteral("curpos")));
        QVERIFY2(marker.isEmpty(), qPrintable(marker));

        main->dialogs.QueueAnswer(ui::Answer::Yes);  // "Cancel tracking?"
        main->CloseWindow(QStringLiteral("gpstrack"));
        QVERIFY(!main->Item("t_print_sheet")->isEnabled());
    }
};

QTEST_MAIN(PicturePrintCommandsTest)
#include "picture_print_commands_test.moc"
