/*
 * Checks what the tool does when its command line or its input file is no good. The tests tell two
 * outcomes apart: status 2 with the usage text for arguments that are refused, and status 1 with a
 * reason for a file that cannot be read. RunTool runs the tool and hands back its exit status and
 * its captured standard output and standard error. Failures must leave standard output empty, so
 * that a script reading the records never takes an error text for data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/tool_runner.h"

namespace {

using tools_test::CaseIndexName;
using tools_test::RunTool;

constexpr std::string_view kUsageStart = "usage: voyagotool decode ";

TEST(ToolArguments, HelpPrintsTheUsageOnStandardErrorWithStatus2) {
    auto run = RunTool({"--help"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with(kUsageStart)) << run.err;
}

// Each of these is refused before anything runs: a reason line, then the usage, status 2.
class BadArgumentsTest : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadArgumentsTest, PrintUsageWithStatus2) {
    auto run = RunTool(GetParam());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("voyagotool: ")) << run.err;
    EXPECT_NE(run.err.find(kUsageStart), std::string::npos) << run.err;
}

// The clock cases sit just past a rule: 2026 is no leap year, 1900 is divisible by 100 but not by
// 400, April has 30 days, year 0000 is refused, a blank cannot stand for the T, and hour 24 is out
// of range. For course, which takes four numbers, both three and five are tried.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadArgumentsTest,
    testing::Values(std::vector<std::string>{}, std::vector<std::string>{"sail"},
                    std::vector<std::string>{"course", "52", "4", "51"},
                    std::vector<std::string>{"course", "52", "4", "51", "3", "0"},
                    std::vector<std::string>{"course", "52N", "4", "51", "3"},
                    std::vector<std::string>{"endpos", "", "4", "90", "10"},
                    std::vector<std::string>{"showpos", "52"},
                    std::vector<std::string>{"readpos", "52", "0", "N", "4", "0"},
                    std::vector<std::string>{"readpos", "--suffix", "3", "52", "0", "N", "4", "0",
                                             "E"},
                    std::vector<std::string>{"decode", "--unit", "km"},
                    std::vector<std::string>{"decode", "--unit"},
                    std::vector<std::string>{"decode", "--clock", "2026-02-29T12:00:00"},
                    std::vector<std::string>{"decode", "--clock", "1900-02-29T12:00:00"},
                    std::vector<std::string>{"decode", "--clock", "2026-04-31T12:00:00"},
                    std::vector<std::string>{"decode", "--clock", "0000-01-01T12:00:00"},
                    std::vector<std::string>{"decode", "--clock", "2026-01-01 12:00:00"},
                    std::vector<std::string>{"decode", "--clock", "2026-01-01T24:00:00"},
                    std::vector<std::string>{"decode", "--fast"},
                    std::vector<std::string>{"decode", "--count", "0"},
                    std::vector<std::string>{"decode", "--count", "2.5"},
                    std::vector<std::string>{"decode", "--count"},
                    std::vector<std::string>{"decode", "--seconds", "-1"},
                    std::vector<std::string>{"decode", "--seconds", "soon"},
                    std::vector<std::string>{"decode", "a.tst", "b.tst"}),
    CaseIndexName);

// The accepting side of the clock cases above: 2024 is divisible by 4, and 2000 by 400, so both
// have a 29 February.
TEST(ToolArguments, ClockTakesLeapDaysAndTheLastSecondOfTheYear) {
    for (const char* clock :
         {"2024-02-29T00:00:00", "2000-02-29T12:00:00", "2026-12-31T23:59:59"}) {
        auto run = RunTool({"decode", "--summary", "--clock", clock});
        EXPECT_EQ(run.status, 0) << clock << ": " << run.err;
        EXPECT_EQ(run.err, "") << clock;
    }
}

TEST(ToolArguments, MissingFileIsStatus1WithAMessage) {
    auto run = RunTool({"decode", tools_test::DataPath("no_such_file.tst")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("no_such_file.tst"), std::string::npos) << run.err;
}

// Only an absent FILE or "-" means standard input: an empty text is a file name like any other,
// so a script's empty variable fails instead of waiting for input.
TEST(ToolArguments, EmptyFileNameIsAnUnreadableFile) {
    // Standard input is a readable file here, so falling back to it would end with status 0 and
    // records on standard output.
    auto run = RunTool({"decode", ""}, tools_test::DataPath("options.tst"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("cannot read"), std::string::npos) << run.err;
}

TEST(ToolArguments, DirectoryIsAnUnreadableFile) {
    // On Linux a directory can be opened for reading and only the read fails, so a check of the
    // open alone would give the summary of an empty input with status 0.
    auto run = RunTool({"decode", "--summary", VOYAGO_TEST_DATA});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err, "");
}

}  // namespace
