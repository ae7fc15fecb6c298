/*
 * Runs the waypoint and route menu items of the main window as a user would and checks what they
 * leave behind. A test queues the answers for the file, print and message dialogs first, then
 * triggers an item by name, because the dialogs take their answers from that queue while the
 * command runs. The results are read from the waypoint and route stores, the list of open windows,
 * the recorded messages and the text and picture of the printed PDF. Qt Test runs init before and
 * cleanup after every data row, so no stores, windows or files carry over between rows.
 */
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QSet>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <vector>

#include "nav/goto_request.h"
#include "tests/app/widgets/main_window_harness.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/pdf_reader.h"
#include "tests/waypoints/widgets/modal_helper.h"
#include "ui/printing.h"
#include "waypoints/record_file.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/widgets/file_commands.h"
#include "waypoints/widgets/list_grid_window.h"

namespace {

// Where `cells` stand on a printed line, in order, each whole and apart from the one before by a
// blank at least; empty when they do, otherwise what is wrong.
QString CellsWhole(const QString& line, const QStringList& cells) {
    // `from` is the column just past the last cell found, and 0 while none has been found. With
    // "Buoy 01  52.5" and the cells "Buoy 01" and "52.5", the first is found at 0 and moves `from`
    // to 7; the second is found at 9, after a blank at 8, and moves it to 13.
    qsizetype from = 0;
    for (const QString& cell : cells) {
        // An empty cell leaves nothing on paper. Searched for, it would be found at `from` itself
        // and be reported as touching the cell before it.
        if (cell.isEmpty()) {
            continue;
        }
        // Searching from the end of the previous cell is what enforces the order: the same text
        // further left does not count.
        const qsizetype at = line.indexOf(cell, from);
        if (at < 0) {
            return QStringLiteral("\"%1\" is not whole after column %2 of \"%3\"")
                .arg(cell)
                .arg(from)
                .arg(line);
        }
        // The second test catches a match inside a longer word: after "Buoy" in "Buoy 15" the cell
        // "5" is found at 6, but column 5 holds "1", not a blank. The first is still needed for a
        // cell that itself ends in a blank. The first cell found has no left neighbour, so it may
        // stand anywhere.
        if (from > 0 && (at == from || line[at - 1] != QLatin1Char(' '))) {
            return QStringLiteral("\"%1\" touches the cell before it in \"%2\"").arg(cell, line);
        }
        from = at + cell.size();
    }
    return {};
}

// A waypoint file with one valid record at 53.5 N 5.5 E.
void WriteOneWaypoint(const QString& path, const char* name) {
    // The flag is set by hand because loading takes only flagged records; a file without one
    // counts as holding none. WriteRecordFile must return a value that tests false, which is why
    // its result is negated. A failing QVERIFY leaves only this helper, not the test that called
    // it.
    waypoints::WaypointRecord record = waypoints::MakeWaypoint(name, {53.5f, 5.5f});
    record.Flag = waypoints::kValidFlag;
    QVERIFY(!waypoints::WriteRecordFile(waypoints::FilePath(path),
                                        std::vector<waypoints::WaypointRecord>{record}));
}

// The bytes go out unchanged, since the file is not opened in text mode. QFile closes when it goes
// out of scope, so the content is on disk before the caller triggers a command that reads it.
void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Holds both kinds of data, so importing it touches both stores. The waypoint and the route point
// share a position but not a name, which lets a test tell which one reached which store.
const QByteArray kGpxWaypointAndRoute =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
    "xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
    "<wpt lat=\"53.5\" lon=\"5.5\"><name>Gpx mark</name></wpt>\n"
    "<rte><rtept lat=\"53.5\" lon=\"5.5\"><name>Gpx leg</name></rtept></rte>\n</gpx>\n";
// Has no waypoint, so its import concerns the route alone, even while the waypoint store holds
// unsaved changes.
const QByteArray kGpxRouteOnly =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
    "xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
    "<rte><rtept lat=\"53.5\" lon=\"5.5\"><name>Gpx leg</name></rtept></rte>\n</gpx>\n";

}  // namespace

// A slot whose name ends in _data fills the table for the slot of the same name without the
// ending, which then runs once a row and reads its columns with QFETCH. The column names in both
// must match exactly.
class WaypointCommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void eachItemOpensItsWindowOnce_data();
    void eachItemOpensItsWindowOnce();
    void listWindowAndRouteEditorExcludeEachOther_data();
    void listWindowAndRouteEditorExcludeEachOther();
    void printItemsFollowTheirGrids_data();
    void printItemsFollowTheirGrids();
    void wideListPrintsEveryCellWholeWithinThePage_data();
    void wideListPrintsEveryCellWholeWithinThePage();
    void showButtonsOpenTheGrids_data();
    void showButtonsOpenTheGrids();
    void windowClosingItselfLeavesNoEmptyFrame();
    void waypointsLoadAppendAndSaveThroughTheFileDialog();
    void routeLoadsAndSavesOverAnExistingFileAfterTheQuestion();
    void markTakesTheCurrentPosition();
    void replacingUnsavedWorkAsksFirstAndNoKeepsIt_data();
    void replacingUnsavedWorkAsksFirstAndNoKeepsIt();
    void aGpxFileReplacesBothStoresAfterBothQuestions();
    void aFileWithoutRecordsSaysSoAndKeepsTheStore();

  private:
    QString ActiveName() const;

    // Built anew in init and released in cleanup; no test may keep a pointer into it beyond its
    // own run.
    std::unique_ptr<MainWindowHarness> h_;
};

void WaypointCommandsTest::init() {
    h_ = std::make_unique<MainWindowHarness>();
    QVERIFY(h_->dir.isValid());
    // The vessel's position, which markTakesTheCurrentPosition expects to find in the waypoint it
    // adds.
    h_->context.settings.CurLat = 52.5f;
    h_->context.settings.CurLon = 4.25f;
}

void WaypointCommandsTest::cleanup() {
    // Work that a test left unsaved is marked as saved, so that it cannot bring up a question
    // while the window shuts down. The dialog check comes after the shutdown to cover dialogs
    // raised by closing too, and before the reset because it still needs the harness.
    h_->context.waypoints.WaypointsUnsaved = false;
    h_->context.routes.RouteUnsaved = false;
    h_->ShutDown();
    QVERIFY_NO_UNEXPECTED_DIALOGS(h_->dialogs);
    h_.reset();
}

// Gives the object name of the window in front, or an empty string when there is none or its frame
// has lost its content, so that a comparison with a window name fails instead of following a null
// pointer.
QString WaypointCommandsTest::ActiveName() const {
    QMdiSubWindow* active = h_->window->MdiArea()->activeSubWindow();
    return active != nullptr && active->widget() != nullptr ? active->widget()->objectName()
                                                            : QString();
}

void WaypointCommandsTest::eachItemOpensItsWindowOnce_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    // The window names are the object names of the widgets, which is what ActiveName returns.
    QTest::addColumn<QString>("other");  // an item whose window is opened in between
    // The item opened in between is wp_rshow and not w_route, because w_route is greyed while the
    // waypoint list is open.
    QTest::newRow("w_waypoints") << "w_waypoints"
                                 << "gpswayp"
                                 << "wp_rshow";
    QTest::newRow("wp_wshow") << "wp_wshow"
                              << "gpswshow"
                              << "wp_rshow";
    QTest::newRow("w_route") << "w_route"
                             << "gpsroute"
                             << "wp_wshow";
    QTest::newRow("wp_rshow") << "wp_rshow"
                              << "gpsrshow"
                              << "wp_wshow";
}

void WaypointCommandsTest::eachItemOpensItsWindowOnce() {
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, other);
    h_->Trigger(qPrintable(item));
    QCOMPARE(h_->Open(window).size(), 1u);
    QCOMPARE(ActiveName(), window);
    // Kept to prove that the second trigger brings the same widget forward; a count of one alone
    // would also fit a window that was closed and built again.
    QWidget* first = h_->Open(window).front();

    h_->Trigger(qPrintable(other));
    // Without this the last check would prove nothing: the window could simply have stayed in
    // front all along.
    QVERIFY(ActiveName() != window);
    h_->Trigger(qPrintable(item));
    QCOMPARE(h_->Open(window).size(), 1u);
    QCOMPARE(h_->Open(window).front(), first);
    QCOMPARE(ActiveName(), window);
}

void WaypointCommandsTest::listWindowAndRouteEditorExcludeEachOther_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("locked");
    // One row for each direction, since either window could be the one opened first.
    QTest::newRow("gpswayp locks w_route") << "w_waypoints"
                                           << "gpswayp"
                                           << "w_route";
    QTest::newRow("gpsroute locks w_waypoints") << "w_route"
                                                << "gpsroute"
                                                << "w_waypoints";
}

void WaypointCommandsTest::listWindowAndRouteEditorExcludeEachOther() {
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, locked);
    // Checked before anything is open, so that the greying below can only come from the window
    // just opened.
    QVERIFY(h_->Item(qPrintable(locked))->isEnabled());
    h_->Trigger(qPrintable(item));
    QVERIFY(!h_->Item(qPrintable(locked))->isEnabled());
    h_->Trigger(qPrintable(locked));  // greyed: nothing opens
    // The one window is the one opened by `item`; a second would mean that the greyed item still
    // worked.
    QCOMPARE(h_->window->MdiArea()->subWindowList().size(), 1);

    h_->CloseWindow(window);
    QVERIFY(h_->Item(qPrintable(locked))->isEnabled());
}

void WaypointCommandsTest::printItemsFollowTheirGrids_data() {
    QTest::addColumn<QString>("show");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("print");
    // Expected twice: as the argument of the grid's print signal and as the first line on paper.
    QTest::addColumn<QString>("title");
    QTest::newRow("waypoints") << "wp_wshow"
                               << "gpswshow"
                               << "wp_print"
                               << "Waypoints";
    QTest::newRow("route") << "wp_rshow"
                           << "gpsrshow"
                           << "rt_print"
                           << "Route";
}

void WaypointCommandsTest::printItemsFollowTheirGrids() {
    QFETCH(QString, show);
    QFETCH(QString, window);
    QFETCH(QString, print);
    QFETCH(QString, title);
    QVERIFY(!h_->Item(qPrintable(print))->isEnabled());
    h_->Trigger(qPrintable(show));
    QVERIFY(h_->Item(qPrintable(print))->isEnabled());

    auto* grid = qobject_cast<waypoints::ListGridWindow*>(h_->Open(window).front());
    QVERIFY(grid != nullptr);
    // The spy must be connected before the print item is triggered, or it could miss the signal.
    QSignalSpy printed(grid, &waypoints::ListGridWindow::printRequested);
    const QString pdf = h_->dir.filePath(QStringLiteral("printed.pdf"));
    h_->dialogs.QueuePrintDialog(true, pdf);
    h_->Trigger(qPrintable(print));
    QTRY_COMPARE(printed.size(), 1);  // served once by the grid's timer
    QCOMPARE(printed.front().front().toString(), title);
    // The grid went to the printer with that title and the grid's header row.
    const QStringList lines = pdf_test::TextLines(pdf);
    QVERIFY(lines.size() >= 3);
    QCOMPARE(lines[0].trimmed(), title);
    QVERIFY(lines[2].contains(grid->Grid()->model()->headerData(0, Qt::Horizontal).toString()));
    // A request left standing after it was served could be served again. Both flags are checked,
    // so a request raised on the wrong grid shows up as well.
    QVERIFY(!h_->context.waypoints.Grid.PrintRequested);
    QVERIFY(!h_->context.routes.Grid.PrintRequested);

    h_->CloseWindow(window);
    QVERIFY(!h_->Item(qPrintable(print))->isEnabled());
}

// The paper and orientation enums travel through the table as plain ints and are cast back in the
// test. The rows differ in the width they leave: A4 portrait is 210 mm wide and keeps 159.2 mm
// between inch margins, A4 landscape keeps 277 mm of 297, and A6 portrait only 85 mm of 105.
void WaypointCommandsTest::wideListPrintsEveryCellWholeWithinThePage_data() {
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("margin");  // millimetres at every edge
    QTest::newRow("A4 portrait, inch margins")
        << int(QPageSize::A4) << int(QPageLayout::Portrait) << 25.4;
    QTest::newRow("Letter portrait, inch margins")
        << int(QPageSize::Letter) << int(QPageLayout::Portrait) << 25.4;
    QTest::newRow("A4 landscape") << int(QPageSize::A4) << int(QPageLayout::Landscape) << 10.0;
    QTest::newRow("A6 portrait, page sets")
        << int(QPageSize::A6) << int(QPageLayout::Portrait) << 10.0;
}

// Names of 25 characters make the waypoint grid wider than a portrait page with the margins of
// many printers at 10 points, and far wider than a small one: read back, every header and every
// cell stands whole and apart from its neighbours, and nothing is printed off the printable area.
void WaypointCommandsTest::wideListPrintsEveryCellWholeWithinThePage() {
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(double, margin);
    for (int i = 0; i < 30; ++i) {
        // The number is padded to three digits so that no name is the beginning of another. The
        // lines are matched to rows by their start further down, and an unpadded "buoy 1" would
        // also match the line of "buoy 10".
        const QString name = QStringLiteral("Harbour entrance buoy %1").arg(i, 3, 10, QChar('0'));
        h_->context.waypoints.Append(waypoints::MakeWaypoint(
            name.toStdString(), {52.0f + 0.011f * static_cast<float>(i), 4.1f}));
    }
    h_->Trigger("wp_wshow");
    auto* window = qobject_cast<waypoints::ListGridWindow*>(h_->Open("gpswshow").front());
    QSignalSpy printed(window, &waypoints::ListGridWindow::printRequested);
    // This is the application's own printer object. The page is set on it before the command runs,
    // and the printable area is read from the same object afterwards, so the layout and the check
    // use the same page.
    QPrinter& printer = *h_->window->PrintJobs().Printer().Printer();
    printer.setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
    printer.setPageOrientation(QPageLayout::Orientation(orientation));
    printer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
    const QString pdf = h_->dir.filePath(QStringLiteral("wide.pdf"));
    h_->dialogs.QueuePrintDialog(true, pdf);
    h_->Trigger("wp_print");
    QTRY_COMPARE(printed.size(), 1);

    // What must be on paper is taken from the grid on the screen, so the test needs no list of
    // columns or cell texts of its own.
    const QAbstractItemModel& grid = *window->Grid()->model();
    const int columns = grid.columnCount();
    QStringList header;
    for (int c = 0; c < columns; ++c) {
        header << grid.headerData(c, Qt::Horizontal).toString();
    }
    const auto cell = [&grid](int r, int c) { return grid.index(r, c).data().toString(); };
    // Which headers and cells were found whole, on whichever set of pages.
    QSet<int> headersFound;
    QSet<QPair<int, int>> cellsFound;
    const int pages = pdf_test::Pages(pdf);
    for (int p = 1; p <= pages; ++p) {
        const QStringList lines = pdf_test::TextLines(pdf, p);
        // The page's columns: the name column and those whose header the header line holds,
        // below the title on the first page of each set of pages.
        QVERIFY(!lines.isEmpty());
        const qsizetype headerLine = lines[0].trimmed() == QStringLiteral("Waypoints") ? 2 : 0;
        QVERIFY(lines.size() > headerLine);
        // Column 0 is taken as shown without looking for its header, which is blank and could not
        // be found. This also demands that the row's name is repeated on every set of pages.
        QList<int> shown{0};
        QStringList shownHeaders{header[0]};
        for (int c = 1; c < columns; ++c) {
            // A header that was cut off is not found, so its column is left out for this page and
            // is missed in the count at the end unless another page holds it whole.
            if (lines[headerLine].contains(header[c])) {
                shown << c;
                shownHeaders << header[c];
                headersFound << c;
            }
        }
        // Finding each header somewhere on the line is not enough; this also requires them in grid
        // order with a blank between neighbours.
        const QString wrongHeader = CellsWhole(lines[headerLine], shownHeaders);
        QVERIFY2(wrongHeader.isEmpty(), qPrintable(wrongHeader));
        for (const QString& line : lines) {
            for (int r = 0; r < grid.rowCount(); ++r) {
                // A line belongs to the row whose name it starts with. The title and the header
                // start with no row's name and are passed over.
                if (!line.trimmed().startsWith(cell(r, 0))) {
                    continue;
                }
                QStringList cells;
                // Only the columns of this page are required of the line. Marking a cell before it
                // is checked does no harm, because a bad line ends the test at once.
                for (int c : shown) {
                    cells << cell(r, c);
                    cellsFound << qMakePair(r, c);
                }
                const QString wrong = CellsWhole(line, cells);
                QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            }
        }
        // Nothing is printed beyond the printable area.
        constexpr int dpi = 72;
        const QImage image =
            pdf_test::PageImage(pdf, p, dpi, h_->dir.filePath(QStringLiteral("wide")));
        const QRectF printable = printer.pageRect(QPrinter::Point);
        const QRect ink = pdf_test::InkBounds(image);
        QVERIFY2(ink.right() <= printable.right() + 1,
                 qPrintable(QStringLiteral("page %1: ink to %2, printable to %3")
                                .arg(p)
                                .arg(ink.right())
                                .arg(printable.right())));
    }
    QCOMPARE(headersFound.size(), columns - 1);  // every header but the name column's blank one
    // The headers alone do not show that the rows are complete: a row dropped at a page break
    // would only be noticed here. Empty cells are exempt, as there is nothing to find on paper.
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < columns; ++c) {
            QVERIFY2(cell(r, c).isEmpty() || cellsFound.contains(qMakePair(r, c)),
                     qPrintable(QStringLiteral("row %1 column %2 \"%3\" was not printed")
                                    .arg(r)
                                    .arg(c)
                                    .arg(cell(r, c))));
        }
    }
}

// The `print` column names the item that must come alive with the grid, which shows that opening
// it by button has the same effect as opening it from the menu.
void WaypointCommandsTest::showButtonsOpenTheGrids_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("print");
    QTest::newRow("gpswayp") << "w_waypoints"
                             << "gpswshow"
                             << "wp_print";
    QTest::newRow("gpsroute") << "w_route"
                              << "gpsrshow"
                              << "rt_print";
}

void WaypointCommandsTest::showButtonsOpenTheGrids() {
    QFETCH(QString, item);
    QFETCH(QString, grid);
    QFETCH(QString, print);
    h_->Trigger(qPrintable(item));
    // The editor was opened a moment ago and is therefore the active window; its button is then
    // looked up by object name.
    QWidget* editor = h_->window->MdiArea()->activeSubWindow()->widget();
    Click(editor, item == "w_waypoints" ? "wp_show" : "r_show");
    QCOMPARE(h_->Open(grid).size(), 1u);
    QVERIFY(h_->Item(qPrintable(print))->isEnabled());
}

void WaypointCommandsTest::windowClosingItselfLeavesNoEmptyFrame() {
    h_->context.waypoints.Append(waypoints::MakeWaypoint("Buoy", {52.0f, 4.0f}));
    h_->Trigger("w_waypoints");
    QWidget* list = h_->Open(QStringLiteral("gpswayp")).front();
    // A row is selected first, so that the button has a waypoint to go to.
    list->findChild<QListWidget*>(QStringLiteral("wplist"))->setCurrentRow(0);
    Click(list, "wp_go");  // sets the go-to request and closes the list window itself
    // The count is polled because the frame may only disappear once the event loop has run.
    QTRY_COMPARE(h_->window->MdiArea()->subWindowList().size(), 0);
    // Closing from within must lift the lock on the route editor just as closing the frame does.
    QVERIFY(h_->Item("w_route")->isEnabled());
    // Opening the list again shows that the main window does not hold on to the one that has gone.
    h_->Trigger("w_waypoints");
    QCOMPARE(h_->Open(QStringLiteral("gpswayp")).size(), 1u);
    // Clears the request that the button set, so that it is not still pending when cleanup shuts
    // the window down.
    h_->context.go = nav::GotoRequest{};
}

void WaypointCommandsTest::waypointsLoadAppendAndSaveThroughTheFileDialog() {
    const std::vector<waypoints::WaypointRecord> records{
        waypoints::MakeWaypoint("North pier", {52.1f, 4.2f}),
        waypoints::MakeWaypoint("Ijmuiden", {52.46f, 4.55f}),
    };
    std::vector<waypoints::WaypointRecord> flagged = records;
    // Without the flag the records would be written but not taken up again on loading.
    for (auto& record : flagged) {
        record.Flag = waypoints::kValidFlag;
    }
    const QString source = h_->dir.filePath(QStringLiteral("SOURCE.WP"));
    QVERIFY(!waypoints::WriteRecordFile(waypoints::FilePath(source), flagged));

    h_->dialogs.QueueFile(source);
    h_->Trigger("wp_load");
    QCOMPARE(h_->context.waypoints.WaypointCount(), 2u);
    h_->dialogs.QueueFile(source);
    // The same file is added to itself: two records become four, and equal records are not merged.
    h_->Trigger("wp_append");
    QCOMPARE(h_->context.waypoints.WaypointCount(), 4u);
    h_->dialogs.QueueCancel();
    h_->Trigger("wp_load");  // cancelled: the store stays
    QCOMPARE(h_->context.waypoints.WaypointCount(), 4u);

    // Raised by hand, so that only the save can be what clears it.
    h_->context.waypoints.WaypointsUnsaved = true;
    const QString target = h_->dir.filePath(QStringLiteral("TARGET"));  // the dialog adds ".WP"
    h_->dialogs.QueueFile(target);
    h_->Trigger("wp_save");
    QVERIFY(!h_->context.waypoints.WaypointsUnsaved);
    QFile saved(target + ".WP");
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QFile original(source);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray once = original.readAll();
    // The file is nothing but its records, one after another with no header or count, so saving
    // the list that was loaded and then appended gives the source's bytes twice over.
    QCOMPARE(saved.readAll(), once + once);
    // Nothing was asked along the way: the appended records did not count as unsaved when wp_load
    // came again, and the target did not exist yet, so there was nothing to overwrite.
    QVERIFY(h_->dialogs.Messages().empty());
}

void WaypointCommandsTest::routeLoadsAndSavesOverAnExistingFileAfterTheQuestion() {
    std::vector<waypoints::WaypointRecord> route{
        waypoints::MakeWaypoint("Start", {52.0f, 4.0f}),
        waypoints::MakeWaypoint("End", {53.0f, 5.0f}),
    };
    for (auto& record : route) {
        record.Flag = waypoints::kValidFlag;
    }
    const QString path = h_->dir.filePath(QStringLiteral("TRIP.RT"));
    QVERIFY(!waypoints::WriteRecordFile(waypoints::FilePath(path), route));

    h_->dialogs.QueueFile(path);
    h_->Trigger("rt_load");
    QCOMPARE(h_->context.routes.RouteCount(), 2u);
    // Raised by hand so that the save has a flag to clear.
    h_->context.routes.RouteUnsaved = true;

    // The answers are queued for two different dialogs: the file is chosen first, and the question
    // follows because that file is already there.
    h_->dialogs.QueueFile(path);
    h_->dialogs.QueueAnswer(ui::Answer::Yes);
    h_->Trigger("rt_save");
    // The whole list is compared, so this also shows that loading into the empty store asked
    // nothing.
    QCOMPARE(h_->dialogs.MessageTexts(), QStringList{QStringLiteral("Route exists, overwrite?")});
    QVERIFY(!h_->context.routes.RouteUnsaved);
    // Compares the records read back in full, not just their number, so a damaged rewrite would be
    // noticed.
    QCOMPARE(waypoints::ReadRecordFile(waypoints::FilePath(path)).Records, route);
}

void WaypointCommandsTest::markTakesTheCurrentPosition() {
    // Must be set up before the trigger: the dialog is modal, so Trigger does not return until it
    // is closed, and the callback has to fill it in and press the button meanwhile.
    WhenDialogOpens(QStringLiteral("gpsmark"), [](QDialog* dialog) {
        SetText(dialog, "mark", QStringLiteral("Anchorage"));
        Click(dialog, "ok");
    });
    h_->context.waypoints.SetMark({10.0f, 10.0f});  // the menu item replaces any pending mark
    h_->Trigger("w_mark");
    QCOMPARE(h_->context.waypoints.WaypointCount(), 1u);
    const waypoints::WaypointRecord& added = h_->context.waypoints.At(0);
    QCOMPARE(QString::fromStdString(added.TrimmedName()), QStringLiteral("Anchorage"));
    // The position from init. Had the pending mark been used, both values would be 10.
    QCOMPARE(added.Lat, 52.5f);
    QCOMPARE(added.Lon, 4.25f);
    QVERIFY(h_->context.waypoints.WaypointsUnsaved);
}

// The tests defined below this still run: Qt Test finds them as private slots through the class's
// meta-object, whatever their place in the source. The included moc output is needed because the
// class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(WaypointCommandsTest)
#include "waypoint_commands_test.moc"

// Every command that replaces the waypoint store or RouteList asks first while it holds unsaved
// changes; No keeps both stores and their flags. The GPX import reads its file first and asks
// only about what the file holds.
void WaypointCommandsTest::replacingUnsavedWorkAsksFirstAndNoKeepsIt_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("file");  // written and chosen in the file dialog; empty: none opens
    QTest::addColumn<QByteArray>("gpx");
    QTest::addColumn<QString>("question");
    const QString waypointsQuestion = QStringLiteral("Waypoints are not saved, load anyway?");
    const QString routeQuestion = QStringLiteral("Route is not saved, load anyway?");
    QTest::newRow("wp_load") << "wp_load" << QString() << QByteArray() << waypointsQuestion;
    QTest::newRow("g_imp_wp") << "g_imp_wp" << QString() << QByteArray() << waypointsQuestion;
    QTest::newRow("rt_load") << "rt_load" << QString() << QByteArray() << routeQuestion;
    QTest::newRow("g_inp_route") << "g_inp_route" << QString() << QByteArray() << routeQuestion;
    // In this row the No to the waypoint question ends the whole import, so the route question
    // never comes. In the next one the file has no waypoints and only the route question comes,
    // although both stores are unsaved.
    QTest::newRow("g_imp_gpx waypoints") << "g_imp_gpx"
                                         << "BOTH.GPX" << kGpxWaypointAndRoute << waypointsQuestion;
    QTest::newRow("g_imp_gpx route") << "g_imp_gpx"
                                     << "ROUTE.GPX" << kGpxRouteOnly << routeQuestion;
}

void WaypointCommandsTest::replacingUnsavedWorkAsksFirstAndNoKeepsIt() {
    QFETCH(QString, item);
    QFETCH(QString, file);
    QFETCH(QByteArray, gpx);
    QFETCH(QString, question);
    waypoints::WaypointStore& store = h_->context.waypoints;
    waypoints::RouteStore& routes = h_->context.routes;
    store.Append(waypoints::MakeWaypoint("Afternoon mark", {52.0f, 4.0f}));
    routes.AddEntry(waypoints::MakeWaypoint("Afternoon leg", {52.0f, 4.0f}));
    // Both stores are marked unsaved although most commands here replace only one, so a question
    // about the wrong store would show up in the message list.
    store.WaypointsUnsaved = routes.RouteUnsaved = true;
    if (!file.isEmpty()) {
        WriteText(h_->dir.filePath(file), gpx);
        h_->dialogs.QueueFile(h_->dir.filePath(file));
    }
    h_->dialogs.QueueAnswer(ui::Answer::No);
    h_->Trigger(item.toLatin1().constData());
    QCOMPARE(h_->dialogs.MessageTexts(), QStringList{question});
    // The number of file dialogs shows the order of steps: none where the question comes first and
    // No ends the command, one for GPX, where the file has to be chosen and read before anything
    // is asked.
    QCOMPARE(h_->dialogs.FileDialogs().size(), std::size_t{file.isEmpty() ? 0u : 1u});
    QCOMPARE(store.WaypointCount(), 1u);
    QCOMPARE(QString::fromStdString(store.At(0).TrimmedName()), QStringLiteral("Afternoon mark"));
    QCOMPARE(routes.RouteCount(), 1u);
    QCOMPARE(QString::fromStdString(routes.RouteList()[0].TrimmedName()),
             QStringLiteral("Afternoon leg"));
    QVERIFY(store.WaypointsUnsaved && routes.RouteUnsaved);
}

void WaypointCommandsTest::aGpxFileReplacesBothStoresAfterBothQuestions() {
    waypoints::WaypointStore& store = h_->context.waypoints;
    waypoints::RouteStore& routes = h_->context.routes;
    store.Append(waypoints::MakeWaypoint("Afternoon mark", {52.0f, 4.0f}));
    routes.AddEntry(waypoints::MakeWaypoint("Afternoon leg", {52.0f, 4.0f}));
    store.WaypointsUnsaved = routes.RouteUnsaved = true;
    WriteText(h_->dir.filePath("BOTH.GPX"), kGpxWaypointAndRoute);
    h_->dialogs.QueueFile(h_->dir.filePath("BOTH.GPX"));
    // One Yes for each store. The message list below fixes their order: waypoints first, then the
    // route.
    h_->dialogs.QueueAnswer(ui::Answer::Yes);
    h_->dialogs.QueueAnswer(ui::Answer::Yes);
    h_->Trigger("g_imp_gpx");
    QCOMPARE(h_->dialogs.MessageTexts(),
             (QStringList{QStringLiteral("Waypoints are not saved, load anyway?"),
                          QStringLiteral("Route is not saved, load anyway?")}));
    // Looking at the first record tells replacing from appending: had the import been added to the
    // end, "Afternoon mark" would still stand here.
    QCOMPARE(QString::fromStdString(store.At(0).TrimmedName()), QStringLiteral("Gpx mark"));
    QCOMPARE(QString::fromStdString(routes.RouteList()[0].TrimmedName()),
             QStringLiteral("Gpx leg"));
}

// A file that opens but holds no "A" record: the store and its unsaved flag stay, and it says so.
void WaypointCommandsTest::aFileWithoutRecordsSaysSoAndKeepsTheStore() {
    waypoints::WaypointStore& store = h_->context.waypoints;
    waypoints::RouteStore& routes = h_->context.routes;
    // One file serves both stores, as waypoints and routes are read from the same record format.
    WriteOneWaypoint(h_->dir.filePath("KEPT.WP"), "Kept");
    h_->dialogs.QueueFile(h_->dir.filePath("KEPT.WP"));
    h_->Trigger("wp_load");
    h_->dialogs.QueueFile(h_->dir.filePath("KEPT.WP"));
    h_->Trigger("rt_load");
    // Two ways of holding no records: a file of no bytes at all, and one long enough for a record
    // that lacks the flag.
    WriteText(h_->dir.filePath("EMPTY.WP"), {});
    WriteText(h_->dir.filePath("EMPTY.RT"), QByteArray(34, ' '));  // one record, not flagged "A"
    h_->dialogs.QueueFile(h_->dir.filePath("EMPTY.WP"));
    h_->Trigger("wp_load");
    h_->dialogs.QueueFile(h_->dir.filePath("EMPTY.RT"));
    h_->Trigger("rt_load");
    // Exactly two messages: the loads of KEPT.WP raised none, and as they left nothing unsaved,
    // the later loads did not ask before replacing.
    QCOMPARE(h_->dialogs.MessageTexts(),
             (QStringList{QStringLiteral("EMPTY.WP holds no waypoints"),
                          QStringLiteral("EMPTY.RT holds no route entries")}));
    QVERIFY(h_->dialogs.Messages().front().beep);
    QCOMPARE(store.WaypointCount(), 1u);
    QCOMPARE(routes.RouteCount(), 1u);
    // The remembered file name follows the file chosen last, even though the records in the store
    // are still those of KEPT.WP.
    QCOMPARE(QString::fromStdString(store.WaypointFileName), h_->dir.filePath("EMPTY.WP"));
}
