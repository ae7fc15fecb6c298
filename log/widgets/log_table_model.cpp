/*
 * Serves the lines of a log to a Qt view, read-only. Nothing is cached: each displayed cell splits
 * its line afresh, which keeps memory low at the price of repeated work on the visible rows.
 */
#include "log/widgets/log_table_model.h"

#include <utility>

namespace logging {
namespace {

// Positions in the order of LogHeader; they have to move with it if a column is added or shifted.
constexpr int kFirstRightAligned = 2;
constexpr int kLastRightAligned = 5;

QVariant Alignment(int column) {
    const bool right = column >= kFirstRightAligned && column <= kLastRightAligned;
    return QVariant::fromValue(
        Qt::Alignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
}

}  // namespace

LogTableModel::LogTableModel(LogLines lines, std::string_view distanceUnit, QObject* parent)
    : QAbstractTableModel(parent), lines_(std::move(lines)), header_(LogHeader(distanceUnit)) {}

int LogTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(lines_.Count());
}

int LogTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kLogFields);
}

QVariant LogTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    // Answered before the line is split, as alignment depends on the column alone.
    if (role == Qt::TextAlignmentRole) {
        return Alignment(index.column());
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    const LogCells row = lines_.Row(static_cast<std::size_t>(index.row()));
    return QString::fromStdString(ShownCell(row.cells[static_cast<std::size_t>(index.column())]));
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return Alignment(section);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    return QString::fromStdString(header_[static_cast<std::size_t>(section)]);
}

std::string LogTableModel::CopyText() const {
    // Qualified because the member of the same name hides the namespace's functions.
    return logging::CopyText(header_, lines_);
}

}  // namespace logging
