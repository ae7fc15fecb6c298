/*
 * Converts between the texts of an entry and the bytes of a log line. On the way out,
 * FormatLogLine passes the label texts and the distance through LabelField, which drops what it
 * cannot keep exactly, and the remark through RemarkField, which alters it instead. On the way
 * back, SplitLogLine cuts at the TABs and leaves the bytes unconverted.
 */
#include "log/log_line.h"

#include "nav/number_text.h"
#include "waypoints/cp1252.h"

namespace logging {
namespace {

bool EndsField(char c) {
    return c == '\t' || c == '\r' || c == '\n';
}

void AppendField(std::string& line, std::string_view bytes) {
    line.append(bytes);
    line.push_back('\t');
}

}  // namespace

std::string DistanceText(float distance, std::string_view unit) {
    std::string text = nav::FormatPattern(distance, "0.00");
    text.append(unit);
    return text;
}

std::string LabelField(std::string_view text) {
    std::string bytes = waypoints::Utf8ToCp1252(text);
    for (char c : bytes) {
        if (EndsField(c)) {
            return {};
        }
    }
    // The conversion puts "?" for a character it cannot hold, so reading the bytes back is what
    // shows a loss; a real "?" survives the round trip and is kept.
    if (waypoints::Cp1252ToUtf8(bytes) != text) {
        return {};
    }
    return bytes;
}

std::string RemarkField(std::string_view text) {
    std::string bytes = waypoints::Utf8ToCp1252(text);
    for (char& c : bytes) {
        if (EndsField(c)) {
            c = ' ';
        }
    }
    return bytes;
}

std::string RemarkWithFixNote(std::string_view remark, std::string_view fixNote) {
    std::string text(remark);
    if (!fixNote.empty()) {
        if (!text.empty()) {
            text += "; ";
        }
        text += fixNote;
    }
    return text;
}

std::string FormatLogLine(const LogEntryTexts& entry) {
    std::string line;
    line.reserve(96 + entry.remark.size());
    AppendField(line, LabelField(entry.datum));
    AppendField(line, LabelField(entry.tijd));
    AppendField(line, LabelField(entry.latitude));
    AppendField(line, LabelField(entry.longitude));
    AppendField(line, LabelField(entry.speed));
    AppendField(line, LabelField(entry.course));
    AppendField(line, LabelField(entry.distance));
    AppendField(line, RemarkField(entry.remark));
    line.append("\r\n");
    return line;
}

LogCells SplitLogLine(std::string_view line) {
    LogCells result;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\t') {
            continue;
        }
        // TABs past the eighth are still counted but store nothing, which keeps the index inside
        // the array: ten TABs fill eight cells and give tabs = 10.
        if (result.tabs < kLogFields) {
            result.cells[result.tabs] = std::string(line.substr(start, i - start));
        }
        ++result.tabs;
        start = i + 1;
    }
    return result;
}

}  // namespace logging
