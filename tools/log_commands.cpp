/*
 * Prints a log table as JSON, one line per row with its cells and its tab count. The table is read
 * in full before the first row is printed, so a failed read gives a message on stderr, status 1
 * and no rows.
 */
#include <cstdio>
#include <string>

#include "log/log_table.h"
#include "tools/commands.h"
#include "tools/json_writer.h"

namespace tools {

int RunLogDump(const std::string& file, OutputBuffer& out) {
    std::string error;
    auto rows = logging::ReadLogTable(file, error);
    if (!rows) {
        std::fprintf(stderr, "voyagotool: %s: %s\n", file.c_str(), error.c_str());
        return 1;
    }
    for (const logging::LogCells& row : *rows) {
        JsonWriter json(out.Text());
        json.BeginObject();
        json.Key("cells");
        json.BeginArray();
        for (const std::string& cell : row.cells) {
            json.String(logging::ShownCell(cell));
        }
        json.EndArray();
        json.Key("tabs");
        json.Integer(static_cast<int64_t>(row.tabs));
        json.EndObject();
        out.EndLine();
    }
    return 0;
}

}  // namespace tools
