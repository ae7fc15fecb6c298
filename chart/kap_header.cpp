/*
 * Finds a chart's name in the text header of a BSB/KAP file. The raw text is first turned into
 * logical lines, then the first BSB/ or NOS/ line is walked field by field, so a name that stands
 * on a continuation line is found as well.
 */
#include "chart/kap_header.h"

#include <vector>

#include "nav/number_text.h"

namespace chart {
namespace {

// The header's logical lines: continuation lines (starting with a blank) joined to the line
// before them, everything from the Ctrl-Z on left out.
std::vector<std::string> HeaderLines(std::string_view head) {
    head = head.substr(0, head.find('\x1a'));
    std::vector<std::string> lines;
    while (!head.empty()) {
        std::size_t end = head.find_first_of("\r\n");
        std::string_view line = head.substr(0, end);
        head = end == std::string_view::npos ? std::string_view() : head.substr(end + 1);
        if (!line.empty() && (line.front() == ' ' || line.front() == '\t') && !lines.empty()) {
            // The comma keeps the last field of one line apart from the first of the next:
            // "BSB/NU=12" followed by " NA=Harbour" becomes "BSB/NU=12,NA=Harbour".
            lines.back() += ',';
            lines.back() += nav::TrimBlanks(line);
        } else if (!line.empty()) {
            lines.emplace_back(line);
        }
    }
    return lines;
}

}  // namespace

std::optional<std::string> KapChartName(std::string_view head) {
    for (const std::string& line : HeaderLines(head)) {
        if (!line.starts_with("BSB/") && !line.starts_with("NOS/")) {
            continue;
        }
        std::string_view fields = std::string_view(line).substr(4);
        while (!fields.empty()) {
            const std::size_t comma = fields.find(',');
            const std::string_view field = nav::TrimBlanks(fields.substr(0, comma));
            if (field.starts_with("NA=")) {
                const std::string_view name = nav::TrimBlanks(field.substr(3));
                return name.empty() ? std::nullopt : std::optional<std::string>(name);
            }
            fields =
                comma == std::string_view::npos ? std::string_view() : fields.substr(comma + 1);
        }
        // The first BSB/ or NOS/ line decides: when it has no NA field, later ones are not
        // searched.
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace chart
