#pragma once

#include <cstddef>
#include <vector>

// How a table's columns go across the printed page: each column as wide as it is on the screen
// (scaled to the printer's text) or as its widest cell and a gap, whichever is wider, so that no
// cell touches the next; a table wider than the page is scaled down to the page's width, its text
// with it, but not below a readable size; what does not fit then goes on a further set of pages.
namespace print {

// The text of a printed table is at least this many points, however wide the table.
inline constexpr double kMinPrintFontSize = 7.0;

// The room left between a cell and the next column, twips at the full text size.
inline constexpr double kCellGap = 180.0;

struct ColumnInput {
    std::vector<double> screenWidths;  // each column on screen, twips, already scaled to paper
    std::vector<double> textWidths;    // each column's widest text (header bold), twips, 10 points
    double pageWidth = 0;              // printable width, twips
};

// One set of pages: the columns it prints, in order, and their left edges, twips.
struct PageSet {
    std::vector<std::size_t> columns;
    std::vector<double> left;
};

struct ColumnPlan {
    double scale = 1.0;  // of the text and the column widths; the text is 10 points x scale
    std::vector<PageSet> sets;
};

// Every column in one page set where the whole table fits at a readable size, otherwise the
// columns in order over as many sets as they need at the smallest readable size, each later set
// beginning with the first column again (the name that tells the lines apart) where that leaves
// room for any other column beside it. A set always takes at least one column of its own, so
// even a page narrower than one column ends the plan. No columns, no sets.
ColumnPlan PlanColumns(const ColumnInput& input);

}  // namespace print
