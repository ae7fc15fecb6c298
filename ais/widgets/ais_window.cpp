/*
 * Shows the targets as a table and lets the user acknowledge the alarm or centre the chart on a
 * target. A one-second timer, started in OnOpened and stopped in OnClosing, calls Refresh, which
 * rewrites the texts from the current traffic state and drives the button and the flash. The
 * window keeps no targets of its own: each cell carries its row's MMSI, and CentreOn looks that up
 * afresh in the target table.
 */
#include "ais/widgets/ais_window.h"

#include <array>
#include <string_view>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ais/target_rows.h"
#include "app/app_context.h"
#include "nav/widgets/alarm_flash.h"

namespace ais {
namespace {

// Held by every cell, not just those of the MMSI column, so a double click anywhere in a row finds
// its target.
constexpr int kMmsiRole = Qt::UserRole + 1;

const QColor kDangerous(200, 0, 0);
const QColor kLost(128, 128, 128);

}  // namespace

AisWindow::AisWindow(app::AppContext& context, QWidget* parent)
    : ui::ChildWindow(QStringLiteral("gpsais"), QStringLiteral("GPS-AIS targets"), parent),
      context_(context) {
    table_ = new QTableWidget(0, static_cast<int>(kColumnTitles.size()));
    table_->setObjectName("ais_targets");
    QStringList titles;
    for (std::string_view title : kColumnTitles) {
        titles << QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
    }
    table_->setHorizontalHeaderLabels(titles);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setWordWrap(false);
    connect(table_, &QTableWidget::itemDoubleClicked, this, &AisWindow::CentreOn);

    status_ = new QLabel;
    status_->setObjectName("ais_status");
    acknowledge_ = new QPushButton("&Acknowledge");
    acknowledge_->setObjectName("ais_ack");
    connect(acknowledge_, &QPushButton::clicked, this, [this] {
        context_.ais.Acknowledge();
        // Greys the button and resets the flash at once instead of at the next timer tick.
        Refresh();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(acknowledge_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(buttons);

    flash_ = new nav::AlarmFlash(this);
    SetUpTimer(timer1_, "Timer1", 1000, [this] { Refresh(); });
    // Must follow the creation of the table and the layout, as sizeHint reads both.
    resize(sizeHint());
}

QSize AisWindow::sizeHint() const {
    // The widest texts a row can show, with a cell's padding each.
    const QFontMetrics metrics = table_->fontMetrics();
    // One text per column, in the order of kColumnTitles; the last is the title itself, which is
    // wider than a text such as "12 s".
    constexpr std::array<std::string_view, 10> kWidest{"999999999",
                                                       "NOORDZEE FERRY LINES",
                                                       "Aid to navigation",
                                                       "99.99",
                                                       "359.9",
                                                       "99.99",
                                                       "-99.9",
                                                       "102.2",
                                                       "359.9",
                                                       "Last heard"};
    int width = 0;
    for (std::string_view text : kWidest) {
        width += metrics.horizontalAdvance(QString::fromUtf8(text.data(), text.size())) +
                 3 * metrics.averageCharWidth();
    }
    const QMargins margins = layout()->contentsMargins();
    width += margins.left() + margins.right() + 2 * table_->frameWidth() +
             table_->verticalScrollBar()->sizeHint().width();
    return {width, 12 * metrics.height()};
}

void AisWindow::OnOpened() {
    Refresh();
    timer1_.start();
}

void AisWindow::OnClosing() {
    timer1_.stop();
}

void AisWindow::Refresh() {
    const AisTraffic& traffic = context_.ais;
    const std::vector<TargetRow> rows = TargetRows(traffic.Targets(), traffic.Watch(),
                                                   traffic.Now(), context_.settings.DistanceFactor);
    // Rows that remain keep their items, which are reused below; only added rows start with null
    // cells. Surplus rows are deleted with their items.
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const TargetRow& row = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.cells.size()); ++c) {
            QTableWidgetItem* item = table_->item(r, c);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                table_->setItem(r, c, item);
            }
            item->setText(QString::fromStdString(row.cells[static_cast<std::size_t>(c)]));
            // Set again on every refresh, since the order of the targets changes and a row may now
            // hold another ship.
            item->setData(kMmsiRole, static_cast<qulonglong>(row.mmsi));
            // The normal colour is set too, as a reused item may still be red or grey.
            item->setForeground(row.dangerous ? kDangerous
                                : row.lost    ? kLost
                                              : palette().color(QPalette::Text));
        }
    }
    const bool alarming = traffic.Watch().Alarming();
    status_->setText(QStringLiteral("%1 targets").arg(rows.size()));
    acknowledge_->setEnabled(alarming);
    if (alarming) {
        flash_->Tick();
    } else {
        flash_->Reset();
    }
}

void AisWindow::CentreOn(QTableWidgetItem* item) {
    const auto mmsi = static_cast<std::uint32_t>(item->data(kMmsiRole).toULongLong());
    const Target* target = context_.ais.Targets().Find(mmsi);
    // The target may have been removed since the last refresh, or be known from static data alone,
    // without a position.
    if (target == nullptr || !target->HasPosition()) {
        return;
    }
    context_.requests.ChartCentreOn =
        nav::Position{static_cast<float>(*target->Lat), static_cast<float>(*target->Lon)};
}

}  // namespace ais
