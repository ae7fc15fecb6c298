/*
 * Checks the text of single grid cells, the header row, the clipboard form of whole rows and the
 * sink that filters repeated messages. The cell functions are called directly with numbers, so
 * rounding, signs and values that cannot be shown are tested without building a grid.
 */
#include "waypoints/grid_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace waypoints;

TEST(GridCells, PositionCells) {
    struct Case {
        float value;
        std::string latitude;
        std::string longitude;
    };
    // The sign chooses the letter and the size gives the figures: -4.25 is 4 degrees and 0.25 * 60
    // = 15.00 minutes, S or W. Zero counts as N and E. Both functions get the same values, so
    // LatitudeCell is also seen to format 180 without a range check.
    const std::vector<Case> cases{
        {52.2058333f, "52\u00B0 12.35' N", "52\u00B0 12.35' E"},
        {-4.25f, "4\u00B0 15.00' S", "4\u00B0 15.00' W"},
        {0.0f, "0\u00B0 0.00' N", "0\u00B0 0.00' E"},
        // Minutes that round to 60 carry into the degrees.
        {52.99999f, "53\u00B0 0.00' N", "53\u00B0 0.00' E"},
        {-179.999999f, "180\u00B0 0.00' S", "180\u00B0 0.00' W"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LatitudeCell(c.value), c.latitude) << c.value;
        EXPECT_EQ(LongitudeCell(c.value), c.longitude) << c.value;
    }
}

TEST(GridCells, TimeCells) {
    struct Case {
        double hours;
        std::string text;
    };
    // Minutes are rounded and carry into the hours: 59.7 minutes read 1:00, while 29.4 stay 29.
    // Negative and infinite hours give an empty cell.
    const std::vector<Case> cases{
        {0.0, "0:00"},         {3.0 + 7.0 / 60.0, "3:07"}, {12.0, "12:00"},
        {59.7 / 60.0, "1:00"}, {2.0 + 29.4 / 60, "2:29"},  {-1.0, ""},
        {1.0 / 0.0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeCell(c.hours), c.text) << c.hours;
    }
}

TEST(GridCells, BearingsAndHeader) {
    EXPECT_EQ(BearingCell(0.0f), "0.0\u00B0");
    EXPECT_EQ(BearingCell(211.94f), "211.9\u00B0");
    EXPECT_EQ(GridHeader("Km"),
              (GridRow{"", "Latitude", "Longitude", "Magnetic", "True", "Km", "Time"}));
    // The first speed is used unless it is zero; then the second takes its place.
    EXPECT_EQ(GridSpeed(5.0f, 7.5f), 5.0f);
    EXPECT_EQ(GridSpeed(0.0f, 7.5f), 7.5f);
}

TEST(GridCells, ClipboardTextEndsEveryCellWithATabAndEveryRowWithCrLf) {
    // Empty cells get their tab too, so both rows have seven tabs and the columns stay aligned
    // when pasted.
    GridRows rows{GridHeader("Nm"), GridRow{"a", "", "", "", "", "1.0", ""}};
    EXPECT_EQ(GridClipboardText(rows),
              "\tLatitude\tLongitude\tMagnetic\tTrue\tNm\tTime\t\r\n"
              "a\t\t\t\t\t1.0\t\t\r\n");
}

TEST(GridCells, OnceEachSinkPassesEveryTextOnce) {
    std::vector<std::string> seen;
    nav::MessageSink target = [&](std::string_view text) { seen.emplace_back(text); };
    OnceEachSink once(target);
    nav::MessageSink sink = once.Sink();
    for (const char* text : {"a", "b", "a", "a", "b"}) {
        sink(text);
    }
    // The third "a" comes after a "b" and is still held back, so the sink remembers all earlier
    // texts, not just the last one.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
