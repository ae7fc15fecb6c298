#pragma once

#include <QAbstractTableModel>

#include <array>
#include <string>
#include <string_view>

#include "log/log_line.h"
#include "log/log_table.h"

namespace logging {

// The log viewer's table: the header row and one row of eight cells per line of the file, each
// line split only when its row is drawn, so a year of entries opens at once. Columns 2 to 5
// (latitude, longitude, speed, course) are right-aligned.
class LogTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    LogTableModel(LogLines lines, std::string_view distanceUnit, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The whole table as the clipboard gets it: every cell followed by a TAB, each row by CR LF.
    std::string CopyText() const;

  private:
    LogLines lines_;
    std::array<std::string, kLogFields> header_;
};

}  // namespace logging
