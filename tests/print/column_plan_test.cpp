#include "print/column_plan.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using print::ColumnInput;
using print::ColumnPlan;
using print::PlanColumns;

// Printable widths, twips: the paper less half an inch at either side.
constexpr double kA4Portrait = 11906 - 1440;
constexpr double kA4Landscape = 16838 - 1440;
constexpr double kLetterPortrait = 12240 - 1440;
constexpr double kLetterLandscape = 15840 - 1440;

// The waypoint grid of a list with 25-character names, wider than a portrait page: the name
// column, latitude and longitude (whose screen widths leave their cells touching), the two
// bearings, the distance and the time.
ColumnInput LongNames(double pageWidth) {
    return {{3800, 1900, 2000, 1200, 1200, 1000, 1000},
            {3700, 1800, 1900, 900, 900, 500, 700},
            pageWidth};
}

// Twelve columns, far too wide for any page at a readable size.
ColumnInput TwelveColumns(double pageWidth) {
    return {std::vector<double>(12, 2000), std::vector<double>(12, 1900), pageWidth};
}

// A column wider than the page even at the smallest size.
ColumnInput OneHugeColumn(double pageWidth) {
    return {{1000, 20000, 1000}, {}, pageWidth};
}

std::vector<std::size_t> Range(std::size_t first, std::size_t last) {
    std::vector<std::size_t> columns;
    for (std::size_t c = first; c <= last; ++c) {
        columns.push_back(c);
    }
    return columns;
}

std::vector<std::size_t> FirstAnd(std::size_t first, std::size_t last) {
    std::vector<std::size_t> columns{0};
    for (std::size_t c : Range(first, last)) {
        columns.push_back(c);
    }
    return columns;
}

struct Case {
    const char* name;
    ColumnInput input;
    double scale;
    std::vector<std::vector<std::size_t>> sets;
};

const std::vector<Case> kCases{
    // Widened to 3880 + 1980 + 2080 + 1200 + 1200 + 1000 + 1000 = 12340 twips.
    {"long names, A4 portrait", LongNames(kA4Portrait), kA4Portrait / 12340, {Range(0, 6)}},
    {"long names, Letter portrait",
     LongNames(kLetterPortrait),
     kLetterPortrait / 12340,
     {Range(0, 6)}},
    {"long names, A4 landscape", LongNames(kA4Landscape), 1.0, {Range(0, 6)}},
    {"long names, Letter landscape", LongNames(kLetterLandscape), 1.0, {Range(0, 6)}},
    // 12 x 2080 twips: 7-point text, as many columns as fit, the name column again after.
    {"twelve columns, A4 portrait",
     TwelveColumns(kA4Portrait),
     0.7,
     {Range(0, 6), FirstAnd(7, 11)}},
    {"twelve columns, Letter portrait",
     TwelveColumns(kLetterPortrait),
     0.7,
     {Range(0, 6), FirstAnd(7, 11)}},
    {"twelve columns, A4 landscape",
     TwelveColumns(kA4Landscape),
     0.7,
     {Range(0, 9), FirstAnd(10, 11)}},
    {"twelve columns, Letter landscape",
     TwelveColumns(kLetterLandscape),
     0.7,
     {Range(0, 8), FirstAnd(9, 11)}},
    // No room for the first column beside the huge one: each set takes what fits, at least one.
    {"a column wider than the page", OneHugeColumn(kA4Portrait), 0.7, {{0}, {1}, {2}}},
    {"a narrow table keeps its screen widths",
     {{1000, 1500}, {600, 900}, kA4Portrait},
     1.0,
     {{0, 1}}},
};

std::vector<std::vector<std::size_t>> Sets(const ColumnPlan& plan) {
    std::vector<std::vector<std::size_t>> sets;
    for (const print::PageSet& set : plan.sets) {
        sets.push_back(set.columns);
    }
    return sets;
}

TEST(PlanColumns, ScalesToThePageThenGoesOnOverFurtherPageSets) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const ColumnPlan plan = PlanColumns(c.input);
        EXPECT_DOUBLE_EQ(plan.scale, c.scale);
        EXPECT_EQ(Sets(plan), c.sets);
    }
}

// Whatever the grid and the page: the text at 7 points or more, every cell clear of the next
// column by a gap, and every cell on the page, unless its column alone is wider than the page.
TEST(PlanColumns, NoCellTouchesTheNextOrRunsOffThePage) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const ColumnPlan plan = PlanColumns(c.input);
        EXPECT_GE(plan.scale * 10.0, print::kMinPrintFontSize);
        const auto text = [&](std::size_t column) {
            return column < c.input.textWidths.size() ? c.input.textWidths[column] : 0.0;
        };
        for (const print::PageSet& set : plan.sets) {
            ASSERT_EQ(set.left.size(), set.columns.size());
            EXPECT_EQ(set.left.front(), 0.0);
            for (std::size_t i = 0; i + 1 < set.columns.size(); ++i) {
                const double room = set.left[i + 1] - set.left[i];
                EXPECT_GE(room + 1e-9, (text(set.columns[i]) + print::kCellGap) * plan.scale)
                    << "column " << set.columns[i];
                EXPECT_GE(room + 1e-9, c.input.screenWidths[set.columns[i]] * plan.scale);
            }
            const std::size_t last = set.columns.back();
            const double end = set.left.back() + (text(last) + print::kCellGap) * plan.scale;
            if (set.columns.size() > 1 ||
                (c.input.screenWidths[last] * plan.scale <= c.input.pageWidth)) {
                EXPECT_LE(end, c.input.pageWidth + 1e-9) << "column " << last;
            }
        }
    }
}

TEST(PlanColumns, NoColumnsNoSets) {
    EXPECT_TRUE(PlanColumns({{}, {}, kA4Portrait}).sets.empty());
}

}  // namespace
