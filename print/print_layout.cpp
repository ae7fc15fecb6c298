#include "print/print_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace print {
namespace {

constexpr double kPictureMargin = 10.0;

// Lays out lines from the top of each page, starting a page when the next line does not fit.
class PageWriter {
  public:
    PageWriter(std::vector<PrintPage>& pages, double lineHeight, double pageHeight)
        : pages_(pages), lineHeight_(lineHeight), pageHeight_(pageHeight) {
        pages_.emplace_back();
    }

    bool Fits(int lines) const { return (line_ + lines) * lineHeight_ <= pageHeight_; }

    void NewPage() {
        pages_.emplace_back();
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
    int line_ = 0;
};

void WriteRow(PageWriter& page, const std::vector<std::string>& row,
              const std::vector<double>& positions, bool bold) {
    for (std::size_t c = 0; c < row.size(); ++c) {
        double x = c < positions.size() ? positions[c] : positions.empty() ? 0 : positions.back();
        page.Text(x, row[c], bold);
    }
    page.EndLine();
}

void WriteHeader(PageWriter& page, const std::vector<std::string>& header,
                 const std::vector<double>& positions) {
    WriteRow(page, header, positions, true);
    page.EndLine();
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
    PageWriter page(pages, grid.lineHeight, grid.pageHeight);
    page.Text(0, grid.title, true);
    page.EndLine();
    page.EndLine();
    if (grid.rows.empty()) {
        return pages;
    }
    std::vector<double> positions =
        ColumnPositions(grid.columnWidths, ColumnScale(grid.gridFontSize));
    const std::vector<std::string>& header = grid.rows.front();
    WriteHeader(page, header, positions);
    int rowsOnPage = 0;
    for (std::size_t r = 1; r < grid.rows.size(); ++r) {
        // A page without a row takes one whatever its height, so the layout always ends.
        if (rowsOnPage > 0 && !page.Fits(1)) {
            page.NewPage();
            WriteHeader(page, header, positions);
            rowsOnPage = 0;
        }
        WriteRow(page, grid.rows[r], positions, false);
        ++rowsOnPage;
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
