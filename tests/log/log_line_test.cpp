/*
 * Checks how one log entry becomes a line of text and how such text is taken apart again.
 * FormatLogLine turns eight UTF-8 texts into single-byte fields, each closed by a TAB, and ends
 * the line with CR LF. SplitLogLine expects a line without that end, so the tests that feed a
 * formatted line back cut off its last two characters first. ForEachLogLine does the step before
 * it, finding the lines in a whole text.
 */
#include "log/log_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using logging::FormatLogLine;
using logging::LogEntryTexts;
using logging::SplitLogLine;

const LogEntryTexts kEntry{"21-12-26", "02:05:10",      "52\u00B021.456'N", "004\u00B053.12'E",
                           "5.2 Kts",  "123.4\u00B0 T", "12.40Nm",          "Start logging"};

// The expected text is cut into pieces after \xB0 because a hex escape takes in every hex digit
// that follows it: "\xB021" would be read as one number. A blank after the escape ends it, so the
// course needs no cut.
TEST(LogLine, EightFieldsEachFollowedByATabAndCrLfWithTheDegreeSignAsOneByte) {
    EXPECT_EQ(FormatLogLine(kEntry),
              "21-12-26\t02:05:10\t52\xB0"
              "21.456'N\t004\xB0"
              "53.12'E\t5.2 Kts\t123.4\xB0 T\t12.40Nm\tStart logging\t\r\n");
}

// 0.125 is exact in binary and lies halfway between two results, so "0.13M" fixes that such a tie
// goes up; rounding half to even would give 0.12.
TEST(LogLine, DistanceHasTwoDecimalsAndTheUnitWithoutABlank) {
    struct Case {
        float distance;
        const char* unit;
        const char* text;
    };
    const std::vector<Case> cases{
        {12.4f, "Nm", "12.40Nm"}, {0.0f, "Km", "0.00Km"},         {0.125f, "M", "0.13M"},
        {0.004f, "Nm", "0.00Nm"}, {1234.567f, "Nm", "1234.57Nm"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logging::DistanceText(c.distance, c.unit), c.text) << c.distance;
    }
}

// Each character is replaced by one blank of its own, so CR LF leaves two blanks between b and c.
// A TAB kept in the remark would raise the count to nine.
TEST(LogLine, TabsAndLineEndsInARemarkBecomeBlanksSoTheLineKeepsEightFields) {
    LogEntryTexts entry = kEntry;
    entry.remark = "a\tb\r\nc\nd\re";
    std::string line = FormatLogLine(entry);
    EXPECT_NE(line.find("\ta b  c d e\t\r\n"), std::string::npos) << line;
    EXPECT_EQ(SplitLogLine(line.substr(0, line.size() - 2)).tabs, 8u);
}

// The euro sign at 0x80 is its place in Windows-1252; Latin-1 has no euro sign. Only the character
// that has no byte is replaced, and the rest of the remark stays.
TEST(LogLine, ARemarkCharacterWithoutASingleByteIsAQuestionMark) {
    LogEntryTexts entry = kEntry;
    entry.remark = "Caf\u00E9 \u20AC \u4E2D";
    std::string line = FormatLogLine(entry);
    EXPECT_NE(line.find("\tCaf\xE9 \x80 ?\t\r\n"), std::string::npos);
}

// Unlike a remark, a label is not repaired: one unusable character empties the whole field, so no
// half-true reading gets into the log.
TEST(LogLine, ALabelThatIsNoLabelTextWritesAnEmptyField) {
    struct Case {
        std::string text;
        std::string field;
    };
    const std::vector<Case> cases{
        {"", ""},
        {"52\u00B021.456'N",
         "52\xB0"
         "21.456'N"},
        {"5.2\tKts", ""},     // would add a field
        {"5.2 Kts\r\n", ""},  // would end the line
        {"\u4E2D", ""},       // no single byte for it
        {"\xFF\xFE", ""},     // no UTF-8
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logging::LabelField(c.text), c.field) << c.text;
    }
}

TEST(LogLine, AnEntryWithEmptyLabelsStillHasItsEightFields) {
    LogEntryTexts entry;
    entry.distance = "0.00Nm";
    EXPECT_EQ(FormatLogLine(entry), "\t\t\t\t\t\t0.00Nm\t\t\r\n");
}

// A cell counts only once its TAB has come, so "b" in "a\tb" is dropped. The tab count runs on
// past eight, which lets a caller tell a line with too many fields from a whole one.
TEST(LogSplit, TextBeforeEachOfTheFirstEightTabsIsACell) {
    struct Case {
        std::string line;
        std::vector<std::string> cells;  // the leading cells; the rest are empty
        size_t tabs;
    };
    const std::vector<Case> cases{
        {"", {}, 0},
        {"no tabs at all", {}, 0},
        {"a\tb", {"a"}, 1},
        {"a\tb\t", {"a", "b"}, 2},
        {"\t\t", {"", ""}, 2},
        {"1\t2\t3\t4\t5\t6\t7\t8\t", {"1", "2", "3", "4", "5", "6", "7", "8"}, 8},
        {"1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t", {"1", "2", "3", "4", "5", "6", "7", "8"}, 10},
        {"1\t2\t3\t4\t5\t6\t7\t8\tafter", {"1", "2", "3", "4", "5", "6", "7", "8"}, 8},
    };
    for (const Case& c : cases) {
        logging::LogCells split = SplitLogLine(c.line);
        EXPECT_EQ(split.tabs, c.tabs) << c.line;
        for (size_t i = 0; i < logging::kLogFields; ++i) {
            std::string expected = i < c.cells.size() ? c.cells[i] : "";
            EXPECT_EQ(split.cells[i], expected) << c.line << " column " << i;
        }
    }
}

TEST(LogSplit, AWrittenLineReadsBackAsItsEightFields) {
    std::string line = FormatLogLine(kEntry);
    logging::LogCells split = SplitLogLine(line.substr(0, line.size() - 2));
    EXPECT_EQ(split.tabs, 8u);
    EXPECT_EQ(split.cells[0], "21-12-26");
    EXPECT_EQ(split.cells[2],
              "52\xB0"
              "21.456'N");
    EXPECT_EQ(split.cells[7], "Start logging");
}

// CR LF is one line end, not two, so only the doubled pair after d yields an empty line. An empty
// text has no lines at all.
TEST(LogSplit, LinesEndAtCrLfCrOrLfAndALastLineNeedsNoEnd) {
    std::vector<std::string> lines;
    logging::ForEachLogLine("a\r\nb\rc\nd\r\n\r\ne",
                            [&lines](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
    lines.clear();
    logging::ForEachLogLine("", [&lines](std::string_view line) { lines.emplace_back(line); });
    EXPECT_TRUE(lines.empty());
}

}  // namespace
