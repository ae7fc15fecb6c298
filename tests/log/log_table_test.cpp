#include "log/log_table.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/waypoints/temp_dir.h"

namespace {

TEST(LogTable, TheHeaderNamesTheDistanceColumnByTheCurrentUnit) {
    EXPECT_EQ(logging::LogHeader("Km"),
              (std::array<std::string, 8>{"Date", "Time", "Latitude", "Longitude", "Speed",
                                          "Course", "Km", "Remarks"}));
}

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

TEST(LogTable, TheCopyHoldsTheHeaderAndEveryCellAsShownEachFollowedByATab) {
    auto rows = logging::SplitLogText("52\xB0N\t\r\n");
    std::string copy = logging::CopyText(logging::LogHeader("Nm"), rows);
    EXPECT_EQ(copy,
              "Date\tTime\tLatitude\tLongitude\tSpeed\tCourse\tNm\tRemarks\t\r\n"
              "52\u00B0N\t\t\t\t\t\t\t\t\r\n");
}

}  // namespace
