#include "log/log_table.h"

#include <cerrno>
#include <fstream>
#include <iterator>

#include "log/log_file.h"
#include "waypoints/cp1252.h"

namespace logging {

std::array<std::string, kLogFields> LogHeader(std::string_view distanceUnit) {
    return {"Date",   "Time", "Latitude", "Longitude", "Speed", "Course", std::string(distanceUnit),
            "Remarks"};
}

std::vector<LogCells> SplitLogText(std::string_view bytes) {
    std::vector<LogCells> rows;
    ForEachLogLine(bytes, [&rows](std::string_view line) { rows.push_back(SplitLogLine(line)); });
    return rows;
}

std::optional<std::vector<LogCells>> ReadLogTable(const std::string& path, std::string& error) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = SystemErrorText(errno != 0 ? errno : EIO);
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = SystemErrorText(errno != 0 ? errno : EIO);
        return std::nullopt;
    }
    return SplitLogText(bytes);
}

std::string ShownCell(std::string_view bytes) {
    return waypoints::Cp1252ToUtf8(bytes);
}

std::string CopyText(const std::array<std::string, kLogFields>& header,
                     const std::vector<LogCells>& rows) {
    std::string text;
    for (const std::string& cell : header) {
        text += cell;
        text += '\t';
    }
    text += "\r\n";
    for (const LogCells& row : rows) {
        for (const std::string& cell : row.cells) {
            text += ShownCell(cell);
            text += '\t';
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace logging
