#include "print/print_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "print/column_plan.h"

namespace print {
namespace {

constexpr double kPictureMargin = 10.0;

// Lays out lines from the top of each page, starting a page when the next line does not fit;
// every page it starts prints at `fontSize`.
class PageWriter {
  public:
    PageWriter(std::vector<PrintPage>& pages, double lineHeight, double pageHeight,
               double fontSize = kPrintFontSize)
        : pages_(pages), lineHeight_(lineHeight), pageHeight_(pageHeight), fontSize_(fontSize) {
        NewPage();
    }

    bool Fits(int lines) const { return (line_ + lines) * lineHeight_ <= pageHeight_; }

    void NewPage() {
        pages_.emplace_back();
        pages_.back().fontSize = fontSize_;
        line_ = 0;
    }

    void Text(double x, const std::string& text, bool bold) {
        pages_.back().texts.push_back({x, line_ * lineHeight_, text, bold});
    }
    void EndLine() { ++line_; }

  private:
    std::vector<PrintPage>& pages_;
    double lineHeight_;
    double pageHeight_;
    double fontSize_;
    int line_ = 0;
};

// The cells of `row` that `set` prints, each at its column's left edge.
void WriteRow(PageWriter& page, const std::vector<std::string>& row, const PageSet& set,
              bool bold) {
    for (std::size_t i = 0; i < set.columns.size(); ++i) {
        const std::size_t c = set.columns[i];
        if (c < row.size()) {
            page.Text(set.left[i], row[c], bold);
        }
    }
    page.EndLine();
}

void WriteHeader(PageWriter& page, const std::vector<std::string>& header, const PageSet& set) {
    WriteRow(page, header, set, true);
    page.EndLine();
}

// The columns at their screen widths scaled to paper; a column that only some rows fill counts
// with no width of its own.
ColumnInput ColumnsOf(const GridPrintInput& grid) {
    std::size_t columns = grid.columnWidths.size();
    for (const std::vector<std::string>& row : grid.rows) {
        columns = std::max(columns, row.size());
    }
    ColumnInput input;
    const double scale = ColumnScale(grid.gridFontSize);
    for (std::size_t c = 0; c < columns; ++c) {
        input.screenWidths.push_back(c < grid.columnWidths.size() ? grid.columnWidths[c] * scale
                                                                  : 0.0);
    }
    input.textWidths = grid.textWidths;
    input.pageWidth = grid.pageWidth;
    return input;
}

// One set of pages: the title, an empty line, the header, an empty line and the rows, each
// further page starting with the header again.
void WriteSet(std::vector<PrintPage>& pages, const GridPrintInput& grid, const PageSet& set,
              double scale) {
    PageWriter page(pages, grid.lineHeight * scale, grid.pageHeight, kPrintFontSize * scale);
    page.Text(0, grid.title, true);
    page.EndLine();
    page.EndLine();
    const std::vector<std::string>& header = grid.rows.front();
    WriteHeader(page, header, set);
    int rowsOnPage = 0;
    for (std::size_t r = 1; r < grid.rows.size(); ++r) {
        // A page without a row takes one whatever its height, so the layout always ends.
        if (rowsOnPage > 0 && !page.Fits(1)) {
            page.NewPage();
            WriteHeader(page, header, set);
            rowsOnPage = 0;
        }
        WriteRow(page, grid.rows[r], set, false);
        ++rowsOnPage;
    }
}

int WholeUnits(double value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

double ColumnScale(double gridFontSize) {
    return gridFontSize > 0 ? kPrintFontSize / gridFontSize : 1.0;
}

std::vector<double> ColumnPositions(const std::vector<double>& columnWidths, double scale) {
    std::vector<double> positions;
    double left = 0;
    for (double width : columnWidths) {
        positions.push_back(left * scale);
        left += width;
    }
    return positions;
}

std::vector<PrintPage> LayoutGrid(const GridPrintInput& grid) {
    std::vector<PrintPage> pages;
    const ColumnPlan plan = grid.rows.empty() ? ColumnPlan{} : PlanColumns(ColumnsOf(grid));
    if (plan.sets.empty()) {
        PageWriter page(pages, grid.lineHeight, grid.pageHeight);
        page.Text(0, grid.title, true);
        return pages;
    }
    for (const PageSet& set : plan.sets) {
        WriteSet(pages, grid, set, plan.scale);
    }
    return pages;
}

PrintRect FitPicture(const PictureFitInput& picture) {
    if (picture.outerWidth <= 0 || picture.innerWidth <= 0 || picture.innerHeight <= 0) {
        return {};
    }
    double w = std::floor(picture.innerWidth);
    double h = std::floor(picture.innerHeight);
    double toWidth = picture.printerWidth / picture.outerWidth;
    int width = WholeUnits(w * toWidth - kPictureMargin);
    int height = WholeUnits(h * toWidth - kPictureMargin);
    if (height > picture.printerHeight && height > 0) {
        double toHeight = picture.printerHeight / height;
        int tallWidth = WholeUnits(width * toHeight - kPictureMargin);
        height = WholeUnits(height * toHeight - kPictureMargin);
        width = tallWidth;
    }
    return {0, 0, std::max(width, 0), std::max(height, 0)};
}

}  // namespace print
