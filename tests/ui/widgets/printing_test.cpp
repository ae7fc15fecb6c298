/*
 * Prints tables and pictures through ui::Printing into PDF files in a temporary directory, then
 * reads those files back to check text, fonts, page count and the painted area. The test functions
 * share one scripted dialogs object, one printer and one Printing, which are reset or rebuilt
 * before each function. A print job takes its answer from the dialog script, so a test queues that
 * answer, with the PDF's path, before it prints. After each function the script is checked for
 * dialogs that nobody had queued.
 */
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QPrinter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/pdf_reader.h"
#include "ui/printing.h"
#include "ui/qt_dialogs.h"
#include "ui/scripted_dialogs.h"

namespace {

// A grid like the list windows': a header row and `rows` rows of three columns.
std::unique_ptr<QTableWidget> Grid(int rows) {
    auto grid = std::make_unique<QTableWidget>(rows, 3);
    grid->setHorizontalHeaderLabels({"Name", "Latitude", "Longitude"});
    for (int r = 0; r < rows; ++r) {
        // The number is padded to three digits because the tests compare names exactly: row 0 is
        // WP001 and row 199 is WP200. The table takes ownership of the items, so they need no
        // delete here.
        grid->setItem(r, 0,
                      new QTableWidgetItem(QStringLiteral("WP%1").arg(r + 1, 3, 10, QChar('0'))));
        // The minutes wrap at 60 to stay valid, so row 61 reads 52°1.000'N again. Latitudes repeat
        // in long tables; names do not.
        grid->setItem(r, 1, new QTableWidgetItem(QStringLiteral("52\u00b0%1.000'N").arg(r % 60)));
        grid->setItem(r, 2, new QTableWidgetItem(QStringLiteral("004\u00b012.500'E")));
    }
    for (int c = 0; c < 3; ++c) {
        grid->setColumnWidth(c, 120);
    }
    return grid;
}

QImage Picture(int width, int height) {
    // A new QImage has undefined pixels, so it must be filled. One solid colour up to the edges
    // lets CheckPictureFit take the bounds of the ink for the outline of the picture.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

}  // namespace

class PrintingTest : public QObject {
    Q_OBJECT

  private slots:
    // QTest calls this before every test function. The dialogs object lives through all of them,
    // so answers and records of the previous test have to be cleared. The printer is made first
    // because Printing is built on it.
    void init() {
        QVERIFY(dir_.isValid());
        dialogs_.Clear();
        printer_ = std::make_unique<ui::SystemPrinter>();
        printing_ = std::make_unique<ui::Printing>(*printer_, dialogs_);
    }
    // Runs after every test function, so a dialog that a test did not foresee fails it even when
    // its own checks pass.
    void cleanup() { QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs_); }

    void gridPrintsTitleBlankLineBoldHeaderBlankLineAndRowsInOrder() {
        auto grid = Grid(3);
        dialogs_.QueuePrintDialog(true, Pdf("grid"));
        QVERIFY(printing_->PrintGrid(nullptr, *grid, QStringLiteral("Waypoints")));
        // The lines are kept untrimmed, since the column checks below compare character positions.
        const QStringList lines = pdf_test::TextLines(Pdf("grid"));
        // Title, blank, header, blank and three rows make seven lines, so the rows are at indexes
        // 4 to 6.
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0].trimmed(), QStringLiteral("Waypoints"));
        QVERIFY(lines[1].trimmed().isEmpty());
        QCOMPARE(lines[2].simplified(), QStringLiteral("Name Latitude Longitude"));
        QVERIFY(lines[3].trimmed().isEmpty());
        QCOMPARE(lines[4].simplified(), QStringLiteral("WP001 52\u00b00.000'N 004\u00b012.500'E"));
        QCOMPARE(lines[6].simplified(), QStringLiteral("WP003 52\u00b02.000'N 004\u00b012.500'E"));
        // Every cell starts at its column's left edge.
        QCOMPARE(lines[4].indexOf(QStringLiteral("52")), lines[2].indexOf(QStringLiteral("Lat")));
        QCOMPARE(lines[4].indexOf(QStringLiteral("004")), lines[2].indexOf(QStringLiteral("Lon")));
        QCOMPARE(pdf_test::Pages(Pdf("grid")), 1);
        // Nothing here sets a font, so this is the size a new Printing starts with.
        QCOMPARE(printing_->Font().pointSizeF(), 10.0);
    }

    void onlyTitleAndHeaderAreBold() {
        // Title and header alone use one font, the bold one; rows add a regular one.
        auto empty = Grid(0);
        dialogs_.QueuePrintDialog(true, Pdf("header"));
        QVERIFY(printing_->PrintGrid(nullptr, *empty, QStringLiteral("Route")));
        const QStringList headerFonts = pdf_test::Fonts(Pdf("header"));
        QCOMPARE(headerFonts.size(), 1);
        QVERIFY2(headerFonts.front().contains(QStringLiteral("Bold")),
                 qPrintable(headerFonts.join(',')));

        auto grid = Grid(2);
        dialogs_.QueuePrintDialog(true, Pdf("rows"));
        QVERIFY(printing_->PrintGrid(nullptr, *grid, QStringLiteral("Route")));
        const QStringList fonts = pdf_test::Fonts(Pdf("rows"));
        QCOMPARE(fonts.size(), 2);
        // Two fonts of which one is bold leave exactly one regular font for the rows.
        QCOMPARE(fonts.filter(QStringLiteral("Bold")).size(), 1);
    }

    void longTableContinuesOnNextPagesEachStartingWithTheHeader() {
        // With three pages or more there is a page that is neither first nor last, so page breaks
        // are checked on both of its sides.
        auto grid = Grid(200);
        dialogs_.QueuePrintDialog(true, Pdf("long"));
        QVERIFY(printing_->PrintGrid(nullptr, *grid, QStringLiteral("Waypoints")));
        const int pages = pdf_test::Pages(Pdf("long"));
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        // The waypoint number expected next, carried across the pages. A row lost, doubled or
        // swapped at a page break fails at that row, and after WP200 the counter stands at 201.
        int next = 1;
        for (int page = 1; page <= pages; ++page) {
            QStringList lines = pdf_test::TextLines(Pdf("long"), page);
            // The title and its blank line belong to the first page alone. Once they are taken
            // off, every page has the same form: header, blank line, rows.
            if (page == 1) {
                QCOMPARE(lines.takeFirst().trimmed(), QStringLiteral("Waypoints"));
                QVERIFY(lines.takeFirst().trimmed().isEmpty());
            }
            QCOMPARE(lines.takeFirst().simplified(), QStringLiteral("Name Latitude Longitude"));
            QVERIFY(lines.takeFirst().trimmed().isEmpty());
            for (const QString& line : lines) {
                QCOMPARE(line.simplified().section(' ', 0, 0),
                         QStringLiteral("WP%1").arg(next++, 3, 10, QChar('0')));
            }
        }
        QCOMPARE(next, 201);  // every row once, in order
    }

    // The picture is four times as wide as high, so the page width limits it and the expected
    // height is a quarter of that width.
    void widePictureFillsThePageWidth() { CheckPictureFit(Picture(800, 200), Qt::Horizontal); }

    void tallPictureIsReducedToThePageHeight() {
        // The picture is eight times as high as wide, so the page height limits it and the
        // expected width is an eighth of that height.
        CheckPictureFit(Picture(200, 1600), Qt::Vertical);
    }

    void cancelledPrintDialogPrintsNothingAndSaysNothing() {
        auto grid = Grid(2);
        dialogs_.QueuePrintDialog(false);
        QVERIFY(!printing_->PrintGrid(nullptr, *grid, QStringLiteral("Waypoints")));
        dialogs_.QueuePrintDialog(false);
        QVERIFY(!printing_->PrintPicture(nullptr, Picture(10, 10)));
        // Cancelling is the user's own choice, so it returns false like a failure but shows no
        // message.
        QVERIFY(dialogs_.Messages().empty());
        QCOMPARE(dialogs_.PrintDialogs(), 2);
    }

    void printerThatCannotBeOpenedGivesAMessageNotASilentPrint() {
        // Neither folder is created, so the output file cannot be opened.
        const QString pdf = dir_.filePath(QStringLiteral("missing/folder/out.pdf"));
        auto grid = Grid(2);
        dialogs_.QueuePrintDialog(true, pdf);
        QVERIFY(!printing_->PrintGrid(nullptr, *grid, QStringLiteral("Waypoints")));
        dialogs_.QueuePrintDialog(true, pdf);
        // This goes through the free function, so both it and the PrintGrid member are held to
        // reporting the failure.
        QVERIFY(!ui::PrintPicture(*printing_, nullptr, Picture(10, 10)));
        QCOMPARE(dialogs_.Messages().size(), std::size_t{2});
        for (const ui::ShownMessage& message : dialogs_.Messages()) {
            // Only the start of the text is fixed: it must name the file chosen in the dialog.
            QVERIFY2(message.text.startsWith(QStringLiteral("Cannot print to ") + pdf),
                     qPrintable(message.text));
            QVERIFY(message.beep);
        }
        QVERIFY(!QFile::exists(pdf));
    }

    void everyJobToAFileAsksForItsFile() {
        // A job never silently replaces the file of the one before.
        auto grid = Grid(1);
        dialogs_.QueuePrintDialog(true, Pdf("first"));
        QVERIFY(printing_->PrintGrid(nullptr, *grid, QStringLiteral("Route")));
        dialogs_.QueuePrintDialog(true, Pdf("second"));
        QVERIFY(printing_->PrintGrid(nullptr, *grid, QStringLiteral("Route")));
        // Both jobs use the same printer, which the first one left set to its own file. The count
        // of two shows that the second job asked again.
        QCOMPARE(dialogs_.PrintDialogs(), 2);
        QVERIFY(QFile::exists(Pdf("first")) && QFile::exists(Pdf("second")));
    }

    void setUpKeepsPrinterAndFontWhenCancelledAndNeverPrintsAPage() {
        QPrinter& printer = *printer_->Printer();
        // The settings go straight onto the printer, so that a cancelled setup which altered or
        // reset them would show up below.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Pdf("setup"));
        printer.setPageOrientation(QPageLayout::Landscape);
        const QFont font = printing_->Font();
        dialogs_.QueuePrinterSetup(false);
        QVERIFY(!printing_->Setup(nullptr));
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(printer.outputFileName(), Pdf("setup"));
        QCOMPARE(printing_->Font(), font);
        dialogs_.QueuePrinterSetup(true);
        QVERIFY(printing_->Setup(nullptr));
        QCOMPARE(printing_->Font(), font);
        QVERIFY(!QFile::exists(Pdf("setup")));  // no blank page was ejected
    }

  private:
    // The same name gives the same path, so a job and its checks can each call this. The files
    // vanish with dir_.
    QString Pdf(const char* name) const {
        return dir_.filePath(QString::fromLatin1(name) + QStringLiteral(".pdf"));
    }

    // The picture is painted at the printable area's top left, as wide as it (wide pictures)
    // or as tall (tall ones), keeping its proportions.
    void CheckPictureFit(const QImage& picture, Qt::Orientation fills) {
        // A failing check in here returns from this helper but not from its caller, so the callers
        // do nothing after the call.
        dialogs_.QueuePrintDialog(true, Pdf("picture"));
        QVERIFY(printing_->PrintPicture(nullptr, picture));
        QCOMPARE(pdf_test::Pages(Pdf("picture")), 1);
        constexpr int dpi = 72;  // one pixel per point
        const QImage page = pdf_test::PageImage(Pdf("picture"), 1, dpi, dir_.filePath("page"));
        QVERIFY(!page.isNull());
        // Measured in points, which at 72 dpi equal the pixels of the page image, so both
        // rectangles compare without conversion.
        const QRectF printable = printer_->Printer()->pageRect(QPrinter::Point);
        const QRect ink = pdf_test::InkBounds(page);
        // The tolerances, one pixel for position and two for size, absorb rounding at the edges.
        QVERIFY(qAbs(ink.left() - printable.left()) <= 1);
        QVERIFY(qAbs(ink.top() - printable.top()) <= 1);
        // The cast matters: in whole numbers 200 / 1600 would be 0. As a double it is 0.125, so a
        // printable height of 800 points would ask for a width of 100.
        const double aspect = double(picture.width()) / picture.height();
        if (fills == Qt::Horizontal) {
            QVERIFY2(qAbs(ink.width() - printable.width()) <= 2,
                     qPrintable(QString::number(ink.width())));
            QVERIFY(qAbs(ink.height() - printable.width() / aspect) <= 2);
        } else {
            QVERIFY2(qAbs(ink.height() - printable.height()) <= 2,
                     qPrintable(QString::number(ink.height())));
            QVERIFY(qAbs(ink.width() - printable.height() * aspect) <= 2);
        }
    }

    // Members are destroyed in reverse order, so printing_ goes before the printer and dialogs it
    // was built on, and the directory is removed last.
    QTemporaryDir dir_;
    ui::ScriptedDialogs dialogs_;
    std::unique_ptr<ui::SystemPrinter> printer_;
    std::unique_ptr<ui::Printing> printing_;
};

QTEST_MAIN(PrintingTest)
#include "printing_test.moc"
