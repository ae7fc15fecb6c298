// Position log files: any bytes cut into lines and split into the viewer's cells. The cells must
// give back the line up to its eighth TAB, and any text as a remark must still write a line of
// exactly eight fields that splits back into that remark.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "log/log_line.h"
#include "log/log_table.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

void CheckCells(std::string_view line) {
    Check(line.find_first_of("\r\n") == std::string_view::npos, "a line holds no line end");
    logging::LogCells split = logging::SplitLogLine(line);
    Check(split.tabs == static_cast<size_t>(std::count(line.begin(), line.end(), '\t')),
          "every TAB is counted");
    std::string prefix;
    for (size_t i = 0; i < logging::kLogFields; ++i) {
        const std::string& cell = split.cells[i];
        Check(cell.find('\t') == std::string::npos, "no cell holds a TAB");
        if (i < split.tabs) {
            prefix += cell;
            prefix += '\t';
        } else {
            Check(cell.empty(), "a column without a TAB after it is empty");
        }
    }
    Check(line.starts_with(prefix), "the cells are the line up to its eighth TAB");
}

void CheckRemark(std::string_view line) {
    logging::LogEntryTexts entry;
    entry.remark = logging::ShownCell(line);
    std::string written = logging::FormatLogLine(entry);
    Check(written.ends_with("\t\r\n"), "a written line ends with its last TAB and CR LF");
    std::string_view body(written.data(), written.size() - 2);
    Check(body.find_first_of("\r\n") == std::string_view::npos, "a remark cannot end the line");
    logging::LogCells split = logging::SplitLogLine(body);
    Check(split.tabs == logging::kLogFields, "a remark keeps the line at eight fields");
    Check(split.cells[7].size() == line.size() || split.cells[7].find('?') != std::string::npos,
          "the remark is written byte for byte where Windows-1252 holds it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t lines = 0;
    size_t bytes = 0;
    logging::ForEachLogLine(input, [&](std::string_view line) {
        ++lines;
        bytes += line.size();
        CheckCells(line);
        CheckRemark(line);
    });
    Check(bytes <= size, "lines are parts of the input");
    Check(lines == logging::SplitLogText(input).size(), "the table has a row per line");
    return 0;
}
