#include "log/widgets/log_viewer.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "log/widgets/log_table_model.h"
#include "ui/busy_cursor.h"
#include "ui/twips.h"

namespace logging {
namespace {

constexpr double kWidthTwips = 9135;
constexpr double kHeightTwips = 3372;
constexpr int kColumnWidthInA = 8;
constexpr int kDistanceColumn = 6;
constexpr int kCellPadding = 8;

// The widest texts the live panel writes into each column, so that no date, position, speed or
// course is cut off where this font is wider than the letters "A" allow.
const char* const kWidestTexts[] = {
    "88-88-88",      "88:88:88", "88\u00b088.888'N", "888\u00b088.888'W", "888.8 Km/h",
    "888.8\u00b0 T", nullptr,    "Start logging",
};

}  // namespace

LogViewer::LogViewer(LogLines lines, std::string_view distanceUnit, QWidget* parent)
    : QDialog(parent),
      model_(new LogTableModel(std::move(lines), distanceUnit, this)),
      grid_(new QTableView(this)) {
    setObjectName(QStringLiteral("gpslshow"));
    setWindowTitle(QStringLiteral("GPS-Show log"));
    setModal(true);

    grid_->setObjectName(QStringLiteral("Grid1"));
    // Rows of one height, set before the rows come, so that the view never measures or visits
    // the rows it does not show.
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->setModel(model_);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);
    SetColumnWidths();
    connect(grid_, &QTableView::doubleClicked, this, &LogViewer::CopyToClipboard);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    resize(ui::TwipsToPixelsX(kWidthTwips), ui::TwipsToPixelsY(kHeightTwips));
}

void LogViewer::SetColumnWidths() {
    const QFontMetrics metrics = grid_->fontMetrics();
    const int widthOfA = metrics.horizontalAdvance(QLatin1Char('A'));
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (c == kDistanceColumn) {
            continue;
        }
        int width = kColumnWidthInA * widthOfA;
        if (const char* widest = kWidestTexts[c]) {
            width = std::max(width,
                             metrics.horizontalAdvance(QString::fromUtf8(widest)) + kCellPadding);
        }
        grid_->setColumnWidth(c, width);
    }
    // The remarks keep at least the width of the program's own; a longer one is scrolled to.
    grid_->horizontalHeader()->setStretchLastSection(false);
}

void LogViewer::CopyToClipboard() {
    ui::BusyCursor busy;
    QGuiApplication::clipboard()->setText(QString::fromStdString(model_->CopyText()));
}

bool LogViewer::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        wasActive_ = true;
    } else if (event->type() == QEvent::WindowDeactivate && wasActive_ && isVisible()) {
        reject();
    }
    return QDialog::event(event);
}

}  // namespace logging
