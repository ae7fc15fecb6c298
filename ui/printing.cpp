/*
 * Prints a table or an image as one job on the shared printer. A job first settles its destination
 * through ChooseJob, then works out its layout in twips from the printer's resolution and page,
 * and last hands a paint callback to RunJob, which opens the painter, paints, ends the job and
 * reports a failure. The order matters: a print dialog can change the printer, so measuring comes
 * after it. Layout functions work in twips, and PrinterScale converts to and from device pixels.
 */
#include "ui/printing.h"

#include <QAbstractItemModel>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTableView>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "print/print_layout.h"
#include "ui/busy_cursor.h"
#include "ui/twips.h"

namespace ui {
namespace {

constexpr double kTwipsPerInch = 1440.0;

// The printer's device pixels and twips, both ways.
struct PrinterScale {
    double dotsPerInch;

    // At 600 dots per inch, 720 twips (half an inch) become 300 device pixels, and ToTwips turns
    // 300 back into 720.
    double ToDevice(double twips) const { return twips * dotsPerInch / kTwipsPerInch; }
    double ToTwips(double device) const { return device * kTwipsPerInch / dotsPerInch; }
};

// One resolution serves both axes. It is read afresh on each call, since a dialog may have changed
// the printer in between.
PrinterScale ScaleOf(const QPrinter& printer) {
    return {static_cast<double>(printer.resolution())};
}

QSizeF PrintableTwips(const QPrinter& printer) {
    const PrinterScale scale = ScaleOf(printer);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    return {scale.ToTwips(page.width()), scale.ToTwips(page.height())};
}

// Copies the grid into plain strings, row 0 being the header. Only what the grid itself knows is
// filled in; PrintGrid adds the printer's measurements. Without a model the rows stay empty.
print::GridPrintInput GridInput(const QTableView& grid, const QString& title) {
    print::GridPrintInput input;
    input.title = title.toStdString();
    input.gridFontSize = grid.font().pointSizeF();
    const QAbstractItemModel* model = grid.model();
    if (model == nullptr) {
        return input;
    }
    const int columns = model->columnCount();
    std::vector<std::string> header;
    for (int c = 0; c < columns; ++c) {
        header.push_back(model->headerData(c, Qt::Horizontal).toString().toStdString());
        // Screen pixels become twips here, so that column widths share a unit with the text widths
        // measured on the printer. On a 96 dpi screen a 96-pixel column gives 1440.
        input.columnWidths.push_back(PixelsToTwipsX(grid.columnWidth(c)));
    }
    input.rows.push_back(std::move(header));
    for (int r = 0; r < model->rowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < columns; ++c) {
            row.push_back(model->index(r, c).data().toString().toStdString());
        }
        input.rows.push_back(std::move(row));
    }
    return input;
}

QFont Bold(QFont font) {
    font.setBold(true);
    return font;
}

// The widest text of each column in the printer's font, the header row's in bold, twips.
std::vector<double> TextWidths(const print::GridPrintInput& input, const QFont& font,
                               QPrinter& printer) {
    const PrinterScale scale = ScaleOf(printer);
    // Measured against the printer, because the same font has other advances there than on the
    // screen.
    const QFontMetricsF regular(font, &printer);
    const QFontMetricsF bold(Bold(font), &printer);
    std::vector<double> widths;
    for (std::size_t r = 0; r < input.rows.size(); ++r) {
        const QFontMetricsF& metrics = r == 0 ? bold : regular;
        const std::vector<std::string>& row = input.rows[r];
        // Rows may differ in length: the result grows to the longest one and keeps the maxima
        // found so far.
        widths.resize(std::max(widths.size(), row.size()), 0.0);
        for (std::size_t c = 0; c < row.size(); ++c) {
            const double width = metrics.horizontalAdvance(QString::fromStdString(row[c]));
            widths[c] = std::max(widths[c], scale.ToTwips(width));
        }
    }
    return widths;
}

// `font` is a copy, so setting each page's size below leaves the caller's font alone. An empty
// page list returns true.
bool PaintTextPages(QPainter& painter, QPrinter& printer, QFont font,
                    const std::vector<print::PrintPage>& pages) {
    const PrinterScale scale = ScaleOf(printer);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // An opened painter already stands on the first page, so three pages need only two
        // newPage() calls.
        if (p > 0 && !printer.newPage()) {
            return false;
        }
        font.setPointSizeF(pages[p].fontSize);
        const QFont bold = Bold(font);
        const double ascent = QFontMetricsF(font, &printer).ascent();
        for (const print::PrintText& text : pages[p].texts) {
            painter.setFont(text.bold ? bold : font);
            // drawText takes the baseline, while text.y is the top of the line. The ascent is
            // already in device pixels, so it is added after the conversion: a top at 100 with an
            // ascent of 30 draws at 130.
            painter.drawText(QPointF(scale.ToDevice(text.x), scale.ToDevice(text.y) + ascent),
                             QString::fromStdString(text.text));
        }
    }
    return true;
}

}  // namespace

// Only references are kept, so the printer handle and the dialog service must outlive this object.
Printing::Printing(PrinterHandle& printer, DialogService& dialogs)
    : printer_(printer), dialogs_(dialogs) {}

bool Printing::Setup(QWidget* parent) {
    // The dialog writes into the printer only when confirmed and starts no document, so no
    // page comes out; the font is the program's own and is put back whatever the dialog did.
    const QFont font = font_;
    const bool confirmed = dialogs_.PrinterSetup(parent, printer_);
    font_ = font;
    return confirmed;
}

// True when the job may go ahead; false means that the user cancelled, and callers then stop
// without a message.
bool Printing::ChooseJob(QWidget* parent) {
    const QPrinter& printer = *printer_.Printer();
    const bool toFile =
        printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
    if (!toFile && !QPrinterInfo::availablePrinterNames().isEmpty()) {
        return true;
    }
    // A file is chosen for every job, so that no job silently replaces the last one's file.
    return dialogs_.PrintDialog(parent, printer_);
}

QString Printing::FileOrPrinter() const {
    const QPrinter& printer = *printer_.Printer();
    return printer.outputFileName().isEmpty() ? QStringLiteral("the printer")
                                              : printer.outputFileName();
}

// Nothing when the painter is printing, otherwise why the printer could not be opened.
std::optional<QString> Printing::Begin(QPainter& painter) {
    // begin() only tells success or failure. Clearing errno first means that a non-zero value
    // afterwards comes from this attempt and not from an earlier call.
    errno = 0;
    if (painter.begin(printer_.Printer())) {
        return std::nullopt;
    }
    // Saved before the message is built, since library calls made there may change errno.
    const int error = errno;
    QString message = QStringLiteral("Cannot print to ") + FileOrPrinter();
    if (error != 0) {
        message += QStringLiteral(": ") + SystemErrorText(error);
    }
    return message;
}

bool Printing::RunJob(QWidget* parent, const std::function<bool(QPainter&)>& paint) {
    std::optional<QString> failure;
    {
        ui::BusyCursor busy;
        QPainter painter;
        failure = Begin(painter);
        if (!failure) {
            const bool painted = paint(painter);
            // Read while the job is still open, because ending it can change the state.
            const QPrinter::PrinterState state = printer_.Printer()->printerState();
            // end() stands first in the condition, so that `||` cannot skip it and the job is
            // closed even when painting failed.
            if (!painter.end() || !painted || state == QPrinter::Error ||
                state == QPrinter::Aborted) {
                failure = QStringLiteral("Printing to ") + FileOrPrinter() +
                          QStringLiteral(" failed: the job did not finish");
            }
        }
    }
    // The message waits until the hourglass is gone.
    if (failure) {
        dialogs_.ShowMessage(parent, *failure, Buttons::Ok, true);
        return false;
    }
    return true;
}

bool Printing::PrintGrid(QWidget* parent, const QTableView& grid, const QString& title) {
    if (!ChooseJob(parent)) {
        return false;
    }
    QPrinter& printer = *printer_.Printer();
    // Must come before the measurements below, which all use font_.
    font_.setPointSizeF(print::kPrintFontSize);
    print::GridPrintInput input = GridInput(grid, title);
    input.lineHeight = ScaleOf(printer).ToTwips(QFontMetricsF(font_, &printer).lineSpacing());
    // Needs the rows filled by GridInput, and the font size set above.
    input.textWidths = TextWidths(input, font_, printer);
    input.pageHeight = PrintableTwips(printer).height();
    input.pageWidth = PrintableTwips(printer).width();
    const std::vector<print::PrintPage> pages = print::LayoutGrid(input);
    // Capturing `pages` by reference works because RunJob calls the function before it returns.
    return RunJob(parent, [this, &printer, &pages](QPainter& painter) {
        return PaintTextPages(painter, printer, font_, pages);
    });
}

bool Printing::PrintPicture(QWidget* parent, const QImage& picture) {
    // A null image ends here before any dialog opens.
    if (picture.isNull() || !ChooseJob(parent)) {
        return false;
    }
    QPrinter& printer = *printer_.Printer();
    const QSizeF page = PrintableTwips(printer);
    print::PictureFitInput input;
    // Image pixels count as screen pixels, so the picture enters the fitting at its on-screen
    // size: at 96 dpi, 960 pixels are 14400 twips, or ten inches.
    input.innerWidth = PixelsToTwipsX(picture.width());
    input.innerHeight = PixelsToTwipsY(picture.height());
    input.outerWidth = input.innerWidth;  // a composite image has no border
    input.printerWidth = page.width();
    input.printerHeight = page.height();
    const print::PrintRect fit = print::FitPicture(input);
    const PrinterScale scale = ScaleOf(printer);
    const QRectF target(scale.ToDevice(fit.left), scale.ToDevice(fit.top),
                        scale.ToDevice(fit.width), scale.ToDevice(fit.height));
    return RunJob(parent, [&picture, &target](QPainter& painter) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture);
        // drawImage returns nothing, so a failure here shows only in the end() result or printer
        // state that RunJob checks.
        return true;
    });
}

bool PrintPicture(Printing& printing, QWidget* parent, const QImage& picture) {
    return printing.PrintPicture(parent, picture);
}

}  // namespace ui
