#include "print/column_plan.h"

#include <algorithm>

#include "print/print_layout.h"

namespace print {
namespace {

std::vector<double> PaperWidths(const ColumnInput& input) {
    std::vector<double> widths;
    for (std::size_t c = 0; c < input.screenWidths.size(); ++c) {
        const double text = c < input.textWidths.size() ? input.textWidths[c] : 0.0;
        widths.push_back(std::max(input.screenWidths[c], text + kCellGap));
    }
    return widths;
}

double Sum(const std::vector<double>& widths) {
    double sum = 0;
    for (double width : widths) {
        sum += width;
    }
    return sum;
}

// Adds the columns from `first` on that fit beside those already in `set` (at least one);
// returns the first column left for the next set.
std::size_t FillSet(PageSet& set, const std::vector<double>& widths, std::size_t first,
                    double room) {
    double used = 0;
    for (std::size_t c : set.columns) {
        used += widths[c];
    }
    std::size_t c = first;
    while (c < widths.size() && (c == first || used + widths[c] <= room)) {
        set.columns.push_back(c);
        used += widths[c];
        ++c;
    }
    return c;
}

}  // namespace

ColumnPlan PlanColumns(const ColumnInput& input) {
    ColumnPlan plan;
    const std::vector<double> widths = PaperWidths(input);
    if (widths.empty()) {
        return plan;
    }
    const double total = Sum(widths);
    const double minScale = kMinPrintFontSize / kPrintFontSize;
    plan.scale = total <= input.pageWidth ? 1.0 : std::max(input.pageWidth / total, minScale);
    // The room of a page at full size, where the plan works before it scales.
    const double room = input.pageWidth / plan.scale;
    const double widestOther =
        widths.size() > 1 ? *std::max_element(widths.begin() + 1, widths.end()) : 0.0;
    const bool repeatFirst = widths.size() > 1 && widths[0] + widestOther <= room;
    std::size_t next = 0;
    while (next < widths.size()) {
        PageSet set;
        if (next > 0 && repeatFirst) {
            set.columns.push_back(0);
        }
        next = FillSet(set, widths, next, room);
        std::vector<double> setWidths;
        for (std::size_t c : set.columns) {
            setWidths.push_back(widths[c]);
        }
        set.left = ColumnPositions(setWidths, plan.scale);
        plan.sets.push_back(std::move(set));
    }
    return plan;
}

}  // namespace print
