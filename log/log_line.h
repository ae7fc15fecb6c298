#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// One line of the position log file: eight fields, each followed by a TAB, the line ended by
// CR LF, in single-byte text (Windows-1252, so the degree sign is byte 0xB0).
namespace logging {

inline constexpr std::size_t kLogFields = 8;

// The texts of one entry as the program holds them (UTF-8): the main window's labels, the
// distance and the remark.
struct LogEntryTexts {
    std::string datum;
    std::string tijd;
    std::string latitude;
    std::string longitude;
    std::string speed;
    std::string course;
    std::string distance;
    std::string remark;
};

// `LogDistance` in the pattern "0.00" followed by the unit: 12.4 and "Nm" give "12.40Nm".
std::string DistanceText(float distance, std::string_view unit);

// The file bytes of a label's text: the text in Windows-1252, or an empty field when the text
// has a character that Windows-1252 cannot hold or that would end the field (TAB, CR, LF); no
// text of the live panel has one, so it is no label text.
std::string LabelField(std::string_view text);

// The file bytes of a remark: typed text in Windows-1252 ("?" for a character it cannot
// hold), a TAB, CR or LF written as a blank so the line keeps its eight fields.
std::string RemarkField(std::string_view text);

// The remark of an entry written from a stale fix: the remark, then what `fixNote` says of the
// fix ("Start logging; Fix is stale: no sentence decoded since 14:02:55"); the remark alone when
// the fix is live (`fixNote` empty).
std::string RemarkWithFixNote(std::string_view remark, std::string_view fixNote);

// The whole line, CR LF included.
std::string FormatLogLine(const LogEntryTexts& entry);

// A line as the viewer shows it: the text before each of the first eight TABs, one per column;
// the text after the last TAB is not shown, and columns without a TAB after them stay empty.
struct LogCells {
    std::array<std::string, kLogFields> cells;  // the file's bytes, unconverted
    std::size_t tabs = 0;                       // every TAB of the line
};

// `line` without its line end.
LogCells SplitLogLine(std::string_view line);

// Calls `onLine` with every line of `text`, without its line end (CR LF, CR or LF). A last line
// without an end counts; an empty text has no line.
template <typename OnLine>
void ForEachLogLine(std::string_view text, OnLine&& onLine) {
    std::size_t start = 0;
    while (start < text.size()) {
        // A plain scan: find_first_of looks each byte up in the set, which makes a year of
        // entries take seconds.
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
            ++end;
        }
        if (end == text.size()) {
            onLine(text.substr(start));
            return;
        }
        onLine(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
}

}  // namespace logging
