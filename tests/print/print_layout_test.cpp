#include "print/print_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using print::GridPrintInput;
using print::LayoutGrid;
using print::PrintPage;

// The page as lines of "y:x:text" with a "*" for bold, in printing order.
std::vector<std::string> Describe(const PrintPage& page) {
    std::vector<std::string> lines;
    for (const print::PrintText& t : page.texts) {
        lines.push_back(std::to_string(static_cast<int>(t.y)) + ":" +
                        std::to_string(static_cast<int>(t.x)) + ":" + t.text + (t.bold ? "*" : ""));
    }
    return lines;
}

GridPrintInput Waypoints(int rows) {
    GridPrintInput grid;
    grid.title = "Waypoints";
    grid.rows.push_back({"Name", "Latitude", "Longitude"});
    for (int i = 1; i <= rows; ++i) {
        grid.rows.push_back({"WP" + std::to_string(i), "52", "4"});
    }
    grid.columnWidths = {1000, 1500, 1500};
    grid.gridFontSize = 8;  // r = 1.25
    grid.lineHeight = 100;
    grid.pageHeight = 1000;  // ten lines
    return grid;
}

TEST(PrintGrid, TitleBlankLineBoldHeaderBlankLineThenTheRowsAtScaledColumns) {
    std::vector<PrintPage> pages = LayoutGrid(Waypoints(2));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Describe(pages[0]), (std::vector<std::string>{
                                      "0:0:Waypoints*",
                                      "200:0:Name*",
                                      "200:1250:Latitude*",
                                      "200:3125:Longitude*",
                                      "400:0:WP1",
                                      "400:1250:52",
                                      "400:3125:4",
                                      "500:0:WP2",
                                      "500:1250:52",
                                      "500:3125:4",
                                  }));
}

TEST(PrintGrid, TheScaleTurnsTheGridsFontIntoTenPoints) {
    struct Case {
        double fontSize;
        double scale;
    };
    const std::vector<Case> cases{{10, 1}, {8, 1.25}, {12.5, 0.8}, {20, 0.5}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(print::ColumnScale(c.fontSize), c.scale) << c.fontSize;
    }
    EXPECT_EQ(print::ColumnPositions({400, 600, 800}, 0.5), (std::vector<double>{0, 200, 500}));
}

TEST(PrintGrid, ALongTableGoesOnOverPagesEachStartingWithTheHeader) {
    // Page 1: title, blank, header, blank and six rows; later pages: header, blank, eight rows.
    std::vector<PrintPage> pages = LayoutGrid(Waypoints(20));
    ASSERT_EQ(pages.size(), 3u);
    std::vector<int> rowsPerPage;
    int next = 1;
    for (const PrintPage& page : pages) {
        int rows = 0;
        bool first = true;
        for (const print::PrintText& t : page.texts) {
            if (t.text == "Waypoints") {
                continue;
            }
            if (first) {
                EXPECT_EQ(t.text, "Name");
                EXPECT_TRUE(t.bold);
                first = false;
            }
            if (t.x == 0 && !t.bold) {
                EXPECT_EQ(t.text, "WP" + std::to_string(next++));
                EXPECT_LE(t.y + 100, 1000);
                ++rows;
            }
        }
        rowsPerPage.push_back(rows);
    }
    EXPECT_EQ(rowsPerPage, (std::vector<int>{6, 8, 6}));
    EXPECT_EQ(Describe(pages[1])[0], "0:0:Name*");
    EXPECT_EQ(Describe(pages[1])[3], "200:0:WP7");
}

TEST(PrintGrid, APageTooSmallForTheHeaderStillTakesARowSoPrintingEnds) {
    GridPrintInput grid = Waypoints(3);
    grid.pageHeight = 50;
    std::vector<PrintPage> pages = LayoutGrid(grid);
    EXPECT_EQ(pages.size(), 3u);
}

TEST(PrintGrid, AGridWithOnlyTheHeaderPrintsTitleAndHeader) {
    std::vector<PrintPage> pages = LayoutGrid(Waypoints(0));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Describe(pages[0]).size(), 4u);
}

// Four columns of 1000 twips at the printer's size: on a page of 3000 the table and its text are
// scaled to three quarters; on a page of 2000 it would be half, too small to read, so it stays at
// 7 points and the columns beyond the page go on further page sets, the name column first.
TEST(PrintGrid, AGridWiderThanThePageIsScaledDownOrGoesOnOverFurtherPageSets) {
    GridPrintInput grid;
    grid.title = "Waypoints";
    grid.rows = {{"Name", "A", "B", "C"}, {"WP1", "a1", "b1", "c1"}};
    grid.columnWidths = {1000, 1000, 1000, 1000};
    grid.gridFontSize = 10;
    grid.lineHeight = 100;
    grid.pageHeight = 1000;

    grid.pageWidth = 3000;
    std::vector<PrintPage> pages = LayoutGrid(grid);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_DOUBLE_EQ(pages[0].fontSize, 7.5);
    EXPECT_EQ(Describe(pages[0]),
              (std::vector<std::string>{"0:0:Waypoints*", "150:0:Name*", "150:750:A*",
                                        "150:1500:B*", "150:2250:C*", "300:0:WP1", "300:750:a1",
                                        "300:1500:b1", "300:2250:c1"}));

    grid.pageWidth = 2000;
    pages = LayoutGrid(grid);
    ASSERT_EQ(pages.size(), 3u);
    const std::vector<std::vector<std::string>> expected{
        {"0:0:Waypoints*", "140:0:Name*", "140:700:A*", "280:0:WP1", "280:700:a1"},
        {"0:0:Waypoints*", "140:0:Name*", "140:700:B*", "280:0:WP1", "280:700:b1"},
        {"0:0:Waypoints*", "140:0:Name*", "140:700:C*", "280:0:WP1", "280:700:c1"},
    };
    for (std::size_t p = 0; p < pages.size(); ++p) {
        EXPECT_DOUBLE_EQ(pages[p].fontSize, 7.0);
        EXPECT_EQ(Describe(pages[p]), expected[p]) << "page " << p + 1;
    }
}

TEST(PrintPicture, FitsThePageWidthThenThePageHeightWithTenUnitMargins) {
    struct Case {
        print::PictureFitInput picture;
        int width;
        int height;
    };
    const std::vector<Case> cases{
        // Wide: scaled to the page width only (x 2).
        {{4000, 2000, 4000, 8000, 11000}, 7990, 3990},
        // The border counts in the scale: 8000 / 4100.
        {{4000, 2000, 4100, 8000, 11000}, 7795, 3892},
        // Tall: 16000 high at page width, then x 11000 / 15990: 7990 x 0.68793 - 10.
        {{2000, 4000, 2000, 8000, 11000}, 5487, 10990},
        // Exactly the page height after the first scaling is not reduced again.
        {{4000, 5505, 4000, 8000, 11000}, 7990, 11000},
        {{0, 100, 0, 8000, 11000}, 0, 0},
    };
    for (const Case& c : cases) {
        print::PrintRect rect = print::FitPicture(c.picture);
        EXPECT_EQ(rect.left, 0);
        EXPECT_EQ(rect.top, 0);
        EXPECT_EQ(rect.width, c.width) << c.picture.innerWidth << "x" << c.picture.innerHeight;
        EXPECT_EQ(rect.height, c.height) << c.picture.innerWidth << "x" << c.picture.innerHeight;
    }
}

}  // namespace
