/*
 * Shows a fixed set of text rows in a read-only table and lets the user copy it. A derived class
 * hands the rows to SetRows, which keeps them in rows_ and builds the cells from them; copying
 * reads rows_, not the table. Other code talks to the window through the shared GridState, whose
 * print and close requests are polled by the timer.
 */
#include "waypoints/widgets/list_grid_window.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/busy_cursor.h"
#include "ui/twips.h"

namespace waypoints {
namespace {

constexpr double kWidthTwips = 9300;
constexpr double kHeightTwips = 3372;
constexpr int kFirstRightAligned = 3;

QTableWidgetItem* Cell(const std::string& text, int column) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (column >= kFirstRightAligned) {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else {
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return item;
}

}  // namespace

ListGridWindow::ListGridWindow(const QString& objectName, const QString& caption,
                               const QString& printTitle, GridState& state, QWidget* parent)
    : ui::ChildWindow(objectName, caption, parent),
      state_(state),
      printTitle_(printTitle),
      grid_(new QTableWidget(0, kGridColumns, this)) {
    // Requests left over from an earlier window are dropped here, or the first timer tick would
    // print or close this one. The state must outlive the window, because the destructor still
    // writes to it.
    state_.GridOpen = true;
    state_.PrintRequested = false;
    state_.CloseRequested = false;

    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->installEventFilter(this);

    auto* copy = new QAction(QStringLiteral("&Copy"), grid_);
    copy->setObjectName(QStringLiteral("grid_copy"));
    connect(copy, &QAction::triggered, this, &ListGridWindow::CopyToClipboard);
    grid_->addAction(copy);
    // Builds the context menu from the grid's own actions, so adding the action above is all that
    // "&Copy" needs.
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    resize(sizeHint());

    SetUpTimer(timer1_, "Timer1", 100, [this] { OnTimer1(); });
    timer1_.start();
}

ListGridWindow::~ListGridWindow() {
    // Repeats what OnClosing does, so the flag also falls when the window is destroyed without
    // being closed.
    state_.GridOpen = false;
}

QSize ListGridWindow::sizeHint() const {
    // A twip is 1/1440 inch, so at 96 dots per inch a pixel is 15 twips and the width of 9300
    // comes to 620 pixels.
    return {ui::TwipsToPixelsX(kWidthTwips), ui::TwipsToPixelsY(kHeightTwips)};
}

void ListGridWindow::SetRows(GridRows rows) {
    rows_ = std::move(rows);
    grid_->setUpdatesEnabled(false);
    grid_->clearContents();
    // The header row is not counted: five rows give four table rows, with rows_[1] in table row 0.
    // The test for empty is needed because size() is unsigned and 0 - 1 would wrap around.
    grid_->setRowCount(rows_.empty() ? 0 : static_cast<int>(rows_.size() - 1));
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            QTableWidgetItem* item = Cell(rows_[r][c], c);
            if (r == 0) {
                grid_->setHorizontalHeaderItem(c, item);
            } else {
                grid_->setItem(static_cast<int>(r - 1), c, item);
            }
        }
    }
    SetColumnWidths();
    grid_->setUpdatesEnabled(true);
}

void ListGridWindow::SetColumnWidths() {
    // The widths are given in letters "A"; where this font needs more for a cell's text the
    // column grows, so that no position or name is cut off.
    const int widthOfA = grid_->fontMetrics().horizontalAdvance(QLatin1Char('A'));
    for (int c = 0; c < kGridColumns; ++c) {
        grid_->resizeColumnToContents(c);
        // Takes the larger of the two widths. If an "A" is 9 pixels wide, column 0 gets at least
        // 15 * 9 = 135 pixels, but 150 if its text needs that.
        grid_->setColumnWidth(c, std::max(grid_->columnWidth(c), kColumnWidthsInA[c] * widthOfA));
    }
}

void ListGridWindow::CopyToClipboard() {
    ui::BusyCursor busy;
    QGuiApplication::clipboard()->setText(QString::fromStdString(GridClipboardText(rows_)));
}

void ListGridWindow::OnTimer1() {
    // Close goes before print, so when both are requested nothing is printed.
    if (state_.CloseRequested) {
        state_.CloseRequested = false;
        close();
        return;
    }
    if (state_.PrintRequested) {
        // Cleared before the signal, so that a receiver that runs its own event loop, such as a
        // print dialog, does not get the same request again at the next tick.
        state_.PrintRequested = false;
        emit printRequested(printTitle_);
    }
}

void ListGridWindow::OnClosing() {
    timer1_.stop();
    state_.GridOpen = false;
    state_.CloseRequested = false;
}

bool ListGridWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // Taking the override keeps the main menu's Ctrl+C ("&Calculations") from firing while
        // the grid has the focus.
        event->accept();
        // One key stroke can arrive first as the override and then as a key press; copying only on
        // the press avoids doing it twice.
        if (event->type() == QEvent::KeyPress) {
            CopyToClipboard();
        }
        // Keeps the event from the table, whose own copy key handling would put just the current
        // cell on the clipboard.
        return true;
    }
    return ui::ChildWindow::eventFilter(watched, event);
}

}  // namespace waypoints
