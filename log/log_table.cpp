/*
 * Reads a log file whole into memory and turns its lines into rows of cells, either all at once or
 * one row at a time through LogLines. Both ways share one reader, and both forms of clipboard copy
 * share one row loop. Cells hold the file's own bytes until ShownCell converts them for display or
 * copying.
 */
#include "log/log_table.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <utility>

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

// Places are kept as offsets, not as views, so they stay right when the object is copied or moved
// and its bytes get another address. The subtraction needs lines that point into bytes_ itself,
// hence the base is taken after the move.
LogLines::LogLines(std::string bytes) : bytes_(std::move(bytes)) {
    const char* base = bytes_.data();
    ForEachLogLine(bytes_, [this, base](std::string_view line) {
        lines_.push_back({static_cast<std::size_t>(line.data() - base), line.size()});
    });
}

std::string_view LogLines::Line(std::size_t index) const {
    // An index at or past Count() throws std::out_of_range.
    const Span& span = lines_.at(index);
    return std::string_view(bytes_).substr(span.start, span.size);
}

namespace {

std::optional<std::string> ReadLogBytes(const std::string& path, std::string& error) {
    // Cleared so that an older failure is not reported as this one's; EIO stands in when the
    // stream fails without leaving a reason.
    errno = 0;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = SystemErrorText(errno != 0 ? errno : EIO);
        return std::nullopt;
    }
    // One read of the whole file: a year of entries is tens of megabytes.
    const std::streamoff size = in.tellg();
    in.seekg(0);
    std::string bytes;
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), size);
        // A file that shrank meanwhile gives a short read. The text is cut to what arrived, and
        // since that does not set the bad bit, it is still returned as a success.
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    // Whatever the size did not tell: a device, or lines written since.
    if (in.good()) {
        bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (in.bad()) {
        error = SystemErrorText(errno != 0 ? errno : EIO);
        return std::nullopt;
    }
    return bytes;
}

template <typename RowAt>
std::string CopyRows(const std::array<std::string, kLogFields>& header, std::size_t count,
                     RowAt rowAt) {
    std::string text;
    for (const std::string& cell : header) {
        text += cell;
        text += '\t';
    }
    text += "\r\n";
    for (std::size_t r = 0; r < count; ++r) {
        // The const reference serves both callers: it binds to a stored row without a copy, or
        // keeps a row split on the spot alive until the next turn, so LogLines never has all its
        // rows split at once.
        const LogCells& row = rowAt(r);
        for (const std::string& cell : row.cells) {
            text += ShownCell(cell);
            text += '\t';
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace

std::optional<std::vector<LogCells>> ReadLogTable(const std::string& path, std::string& error) {
    std::optional<std::string> bytes = ReadLogBytes(path, error);
    if (!bytes) {
        return std::nullopt;
    }
    return SplitLogText(*bytes);
}

std::optional<LogLines> ReadLogLines(const std::string& path, std::string& error) {
    std::optional<std::string> bytes = ReadLogBytes(path, error);
    if (!bytes) {
        return std::nullopt;
    }
    // Moved, so the file's bytes are not held twice.
    return LogLines(std::move(*bytes));
}

std::string ShownCell(std::string_view bytes) {
    return waypoints::Cp1252ToUtf8(bytes);
}

std::string CopyText(const std::array<std::string, kLogFields>& header,
                     const std::vector<LogCells>& rows) {
    return CopyRows(header, rows.size(),
                    [&rows](std::size_t r) -> const LogCells& { return rows[r]; });
}

std::string CopyText(const std::array<std::string, kLogFields>& header, const LogLines& lines) {
    return CopyRows(header, lines.Count(), [&lines](std::size_t r) { return lines.Row(r); });
}

}  // namespace logging
