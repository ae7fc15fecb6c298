/*
 * Checks the tabular view of a log file: its header, its rows and the text copied from it. Rows
 * come either from a full split held in a vector or from LogLines, which is asked for one row at a
 * time. The two paths must agree, because CopyText accepts both.
 */
#include "log/log_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/waypoints/temp_dir.h"

namespace {

TEST(LogTable, TheHeaderNamesTheDistanceColumnByTheCurrentUnit) {
    EXPECT_EQ(logging::LogHeader("Km"),
              (std::array<std::string, 8>{"Date", "Time", "Latitude", "Longitude", "Speed",
                                          "Course", "Km", "Remarks"}));
}

// Lines without TABs and empty lines still take up a row, so row numbers stay in step with the
// file. The last line has no line end and counts as well.
TEST(LogTable, EveryLineIsARowInFileOrder) {
    TempDir dir;
    WriteBytes(dir / "a.log", "1\t2\t\r\nno tabs\r\n\r\nx\ty\tz\t");
    std::string error;
    auto rows = logging::ReadLogTable((dir / "a.log").string(), error);
    ASSERT_TRUE(rows.has_value()) << error;
    ASSERT_EQ(rows->size(), 4u);
    EXPECT_EQ((*rows)[0].cells[1], "2");
    EXPECT_EQ((*rows)[1].tabs, 0u);
    EXPECT_EQ((*rows)[1].cells[0], "");
    EXPECT_EQ((*rows)[3].cells[2], "z");
}

TEST(LogTable, AFileThatCannotBeReadGivesTheSystemsReason) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(logging::ReadLogTable((dir / "none.log").string(), error).has_value());
    EXPECT_EQ(error, "No such file or directory");
}

// The single byte 0xB0 from the file comes out as a UTF-8 degree sign. The row has one filled cell
// but still gets eight TABs, which keeps its columns under the header.
TEST(LogTable, TheCopyHoldsTheHeaderAndEveryCellAsShownEachFollowedByATab) {
    auto rows = logging::SplitLogText("52\xB0N\t\r\n");
    std::string copy = logging::CopyText(logging::LogHeader("Nm"), rows);
    EXPECT_EQ(copy,
              "Date\tTime\tLatitude\tLongitude\tSpeed\tCourse\tNm\tRemarks\t\r\n"
              "52\u00B0N\t\t\t\t\t\t\t\t\r\n");
}

// The text mixes CR LF, LF and CR and ends without a line end, giving six lines, so index 5 is the
// last.
TEST(LogTable, LinesSplitWhenAskedForMatchTheWholeSplitInEveryEnding) {
    const std::string bytes = "1\t2\t\r\nno tabs\r\n\r\nx\ty\tz\t\nlast\rend";
    logging::LogLines lines(bytes);
    std::vector<logging::LogCells> whole = logging::SplitLogText(bytes);
    ASSERT_EQ(lines.Count(), whole.size());
    for (std::size_t r = 0; r < whole.size(); ++r) {
        EXPECT_EQ(lines.Row(r).cells, whole[r].cells) << r;
        EXPECT_EQ(lines.Row(r).tabs, whole[r].tabs) << r;
    }
    EXPECT_EQ(lines.Line(5), "end");
    EXPECT_EQ(logging::CopyText(logging::LogHeader("Nm"), lines),
              logging::CopyText(logging::LogHeader("Nm"), whole));
}

TEST(LogTable, ReadLinesGivesTheSystemsReasonLikeTheTable) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(logging::ReadLogLines((dir / "none.log").string(), error).has_value());
    EXPECT_EQ(error, "No such file or directory");
    WriteBytes(dir / "a.log", "a\tb\t\r\n");
    auto lines = logging::ReadLogLines((dir / "a.log").string(), error);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->Row(0).cells[1], "b");
}

}  // namespace
