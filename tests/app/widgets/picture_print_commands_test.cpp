#include <QImage>
#include <QtTest>

#include <memory>

#include "chart/chart_record.h"
#include "tests/app/widgets/main_window_harness.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/pdf_reader.h"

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
        QVERIFY(chart::LoadChartFile(main->context.chart,
                                     VOYAGO_TEST_DATA "/../../samples/chartB-linear.CHT", {}));
        main->Trigger("ch_start");
        QVERIFY(main->Item("ch_print")->isEnabled());

        const QString pdf = main->dir.filePath(QStringLiteral("chart.pdf"));
        main->dialogs.QueuePrintDialog(true, pdf);
        main->Trigger("ch_print");
        QCOMPARE(pdf_test::Pages(pdf), 1);
        const QImage page =
            pdf_test::PageImage(pdf, 1, 30, main->dir.filePath(QStringLiteral("chart")));
        QVERIFY(!page.isNull());
        // The sample chart is wider than a portrait page is tall in proportion: it fills the
        // width between the margins.
        const QRect ink = pdf_test::InkBounds(page);
        QVERIFY2(ink.width() > page.width() * 8 / 10,
                 qPrintable(QStringLiteral("ink %1 wide on a page %2 wide")
                                .arg(ink.width())
                                .arg(page.width())));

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
            pdf_test::PageImage(pdf, 1, 30, main->dir.filePath(QStringLiteral("sheet")));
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

        main->dialogs.QueueAnswer(ui::Answer::Yes);  // "Cancel tracking?"
        main->CloseWindow(QStringLiteral("gpstrack"));
        QVERIFY(!main->Item("t_print_sheet")->isEnabled());
    }
};

QTEST_MAIN(PicturePrintCommandsTest)
#include "picture_print_commands_test.moc"
