#pragma once

#include <QFont>
#include <QString>

#include <functional>
#include <optional>

#include "ui/dialog_service.h"

class QImage;
class QPainter;
class QPrinter;
class QTableView;
class QWidget;

namespace ui {

// The program's printing on its one printer: the printer set-up, the table windows' grids and
// the map windows' pictures, each as one job. A job goes to the chosen printer at once; where no
// printer is installed, or the printer prints to a file, each job first shows the print dialog,
// whose "Print to file" makes a PDF. A job that cannot start or does not finish is reported with
// a message; a cancelled print dialog prints nothing and says nothing.
class Printing {
  public:
    Printing(PrinterHandle& printer, DialogService& dialogs);

    // "Pri&nt setup": the printer-setup dialog. Confirmed, the printer takes the new settings
    // with no page printed; cancelled, printer and font stay as they were.
    bool Setup(QWidget* parent);

    // The grid's header row and rows with a bold title ("Waypoints", "Route"): in 10-point text,
    // every cell at its column's left edge scaled from the screen's font to the paper's and
    // widened where a cell needs it, the header bold and repeated at the top of every further
    // page. A grid wider than the page is scaled down to it (to 7-point text at the least) and
    // what is still too wide goes on a further set of pages (print::PlanColumns). True when
    // printed.
    bool PrintGrid(QWidget* parent, const QTableView& grid, const QString& title);

    // A picture as now drawn (a map window's composite image), fitted to the page width and
    // then, if still too tall, to the page height. True when printed.
    bool PrintPicture(QWidget* parent, const QImage& picture);

    // The printer's font (its size is set to 10 points for tables).
    const QFont& Font() const { return font_; }
    PrinterHandle& Printer() const { return printer_; }

  private:
    bool ChooseJob(QWidget* parent);
    std::optional<QString> Begin(QPainter& painter);
    QString FileOrPrinter() const;
    // Opens the printer, runs `paint` and ends the job; a failure is shown as a message.
    bool RunJob(QWidget* parent, const std::function<bool(QPainter&)>& paint);

    PrinterHandle& printer_;
    DialogService& dialogs_;
    QFont font_;
};

// The one call of a map window's print command: prints `picture` with the program's printing.
bool PrintPicture(Printing& printing, QWidget* parent, const QImage& picture);

}  // namespace ui
