#pragma once

#include <string>
#include <vector>

// Where printed text and pictures go on the page, in the printer's unit (twips), worked out
// before anything is painted so that the arithmetic is the same for every printer and a PDF.
namespace print {

// Printed tables are in 10-point text.
inline constexpr double kPrintFontSize = 10.0;

struct PrintText {
    double x = 0;  // left edge of the text
    double y = 0;  // top of its line
    std::string text;
    bool bold = false;
};

struct PrintPage {
    std::vector<PrintText> texts;
    double fontSize = kPrintFontSize;  // points; smaller for a table scaled to the page
};

// A table window's grid, as `PrintGrid` gets it.
struct GridPrintInput {
    std::string title;                           // "Waypoints", "Route"
    std::vector<std::vector<std::string>> rows;  // row 0 is the header row
    std::vector<double> columnWidths;            // on screen, twips
    double gridFontSize = 8.25;                  // the grid's font on screen, points
    // The widest text of each column, the header's in bold, in the 10-point printer font, twips.
    std::vector<double> textWidths;
    double lineHeight = 240;    // one line of the 10-point printer font
    double pageHeight = 15840;  // printable height
    double pageWidth = 11520;   // printable width
};

// The factor from the grid's column widths on screen to the printer's 10-point text.
double ColumnScale(double gridFontSize);

// The left edge of every column on paper: the widths of the columns before it, scaled.
std::vector<double> ColumnPositions(const std::vector<double>& columnWidths, double scale);

// The bold title, an empty line, the bold header row, an empty line, then a line per row with
// every cell at its column's left edge, the columns placed by PlanColumns so that no cell touches
// the next one or runs off the page. A table longer than a page goes on over the next pages, each
// starting with the header row and an empty line; every page holds at least one row, however
// small it is. A table too wide for the page at a readable size prints its further columns on a
// further set of pages, each set starting again with the title. Where the plan scales the table
// down, each page's font size and the line height go down with it.
std::vector<PrintPage> LayoutGrid(const GridPrintInput& grid);

// A picture control as `PrintPicture` gets it, and the page.
struct PictureFitInput {
    double innerWidth = 0;  // the picture's drawing area, printer units
    double innerHeight = 0;
    double outerWidth = 0;    // the control with its border
    double printerWidth = 0;  // printable width and height
    double printerHeight = 0;
};

struct PrintRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

// The picture scaled to the page width keeping its proportions, and when that makes it taller
// than the page, scaled again to the page height; each scaling leaves a 10-unit margin at the
// right and the bottom. Empty for a picture without size.
PrintRect FitPicture(const PictureFitInput& picture);

}  // namespace print
