/*
 * Checks how the bytes of a Garmin text file become lines, first from strings in memory through
 * GarminTextLines and then from disk through ReadGarminTextFile. The cases cover line endings, a
 * leading byte order mark, the two-byte degree sign, overlong lines and files that cannot be read.
 */
#include "waypoints/garmin_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/waypoints/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

TEST(GarminText, EveryLineEndingCounts) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // An ending closes a line and does not open another, so "a\nb\n" gives two lines, not three.
    // CR LF is one ending, but "\n\r" is two and gives two empty lines.
    const std::vector<Case> cases{
        {"a\r\nb\r\n", {"a", "b"}},   {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},       {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n\r\nb", {"a", "", "b"}}, {"\r\n\r\n", {"", ""}},
        {"\n\r", {"", ""}},           {"", {}},
        {"last", {"last"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(waypoints::GarminTextLines(c.bytes), c.lines) << c.bytes;
    }
}

TEST(GarminText, ByteOrderMarkIsDroppedAndUtf8DegreeIsOneByte) {
    // The literal is split after \xB0 because a hex escape takes in every hex digit that follows,
    // and the "30" would become part of it.
    Lines lines = waypoints::GarminTextLines(
        "\xEF\xBB\xBFWP1    052\xC2\xB0"
        "30.000'N\r\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "WP1    052\xB0"
              "30.000'N");
    EXPECT_EQ(lines[0][10], '\xB0');
    // A mark later in the file is text, and a lone C2 stays as it is.
    EXPECT_EQ(waypoints::GarminTextLines("a\n\xEF\xBB\xBF\xC2x"),
              (Lines{"a", "\xEF\xBB\xBF\xC2x"}));
}

TEST(GarminText, LongLinesAreCut) {
    std::string longLine(5000, 'x');
    // The part beyond the limit is dropped, not carried into a line of its own, so "next" is still
    // the second line.
    Lines lines = waypoints::GarminTextLines(longLine + "\nnext");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), waypoints::kMaxGarminLineLength);
    EXPECT_EQ(lines[1], "next");
}

TEST(GarminText, FileErrorsAreReportedWithoutLines) {
    TempDir dir;
    auto missing = waypoints::ReadGarminTextFile(dir / "none.SWP");
    ASSERT_TRUE(missing.Error);
    EXPECT_EQ(missing.Error->Text, "No such file or directory");
    // A directory stands in for a file that exists but cannot be read as one.
    auto directory = waypoints::ReadGarminTextFile(dir.Path());
    EXPECT_TRUE(directory.Error);
    EXPECT_TRUE(directory.Lines.empty());
    WriteBytes(dir / "ok.SWP", "one\r\ntwo");
    EXPECT_EQ(waypoints::ReadGarminTextFile(dir / "ok.SWP").Lines, (Lines{"one", "two"}));
}

}  // namespace
