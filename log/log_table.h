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

// Reads the file through a handle of its own, so the log being written stays open; every entry
// written so far is there, since each is flushed at once. Nullopt with the system's reason in
// `error` when the file cannot be read.
std::optional<std::vector<LogCells>> ReadLogTable(const std::string& path, std::string& error);

// A cell's file bytes as the program shows them (Windows-1252 read into UTF-8).
std::string ShownCell(std::string_view bytes);

// The viewer's copy to the clipboard: every cell of the header and of each row as shown, each
// followed by a TAB, every row ended by CR LF.
std::string CopyText(const std::array<std::string, kLogFields>& header,
                     const std::vector<LogCells>& rows);

}  // namespace logging
