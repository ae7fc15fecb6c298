#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/log_line.h"

// What the log viewer shows: a header row and one row of eight cells per line of the file.
namespace logging {

// "Date", "Time", "Latitude", "Longitude", "Speed", "Course", the distance unit, "Remarks".
std::array<std::string, kLogFields> LogHeader(std::string_view distanceUnit);

// Every line of a log file's bytes, split as the viewer shows it, in file order.
std::vector<LogCells> SplitLogText(std::string_view bytes);

// A log file's bytes with the place of every line; a line is split into its cells only when its
// row is asked for, so that a year of entries opens at once and takes little more memory than
// the file.
class LogLines {
  public:
    LogLines() = default;
    explicit LogLines(std::string bytes);

    std::size_t Count() const { return lines_.size(); }
    // Line `index` (below Count()) without its line end.
    std::string_view Line(std::size_t index) const;
    LogCells Row(std::size_t index) const { return SplitLogLine(Line(index)); }

  private:
    struct Span {
        std::size_t start;
        std::size_t size;
    };
    std::string bytes_;
    std::vector<Span> lines_;
};

// Reads the file through a handle of its own, so the log being written stays open; every entry
// written so far is there, since each is flushed at once. Nullopt with the system's reason in
// `error` when the file cannot be read.
std::optional<std::vector<LogCells>> ReadLogTable(const std::string& path, std::string& error);
// The same, with the lines split only when shown.
std::optional<LogLines> ReadLogLines(const std::string& path, std::string& error);

// A cell's file bytes as the program shows them (Windows-1252 read into UTF-8).
std::string ShownCell(std::string_view bytes);

// The viewer's copy to the clipboard: every cell of the header and of each row as shown, each
// followed by a TAB, every row ended by CR LF.
std::string CopyText(const std::array<std::string, kLogFields>& header,
                     const std::vector<LogCells>& rows);
std::string CopyText(const std::array<std::string, kLogFields>& header, const LogLines& lines);

}  // namespace logging
