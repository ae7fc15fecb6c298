#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/tool_runner.h"

namespace {

using tools_test::CaseIndexName;
using tools_test::RunTool;

struct CalcCase {
    std::vector<std::string> args;
    std::string expected;  // the one output line, without its line feed
};

class CalcCommandTest : public testing::TestWithParam<CalcCase> {};

TEST_P(CalcCommandTest, PrintsTheRecordAndTheMessages) {
    const CalcCase& c = GetParam();
    auto run = RunTool(c.args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.expected + "\n");
    EXPECT_EQ(run.err, "");
}

const std::vector<CalcCase> kCalcCases{
    // 52N 4E to 51N 3E: the first course 31.9 comes with a negative distance and turns south.
    {{"course", "52", "4", "51", "3"}, R"({"Course":211.9015,"Distance":70.6749,"messages":[]})"},
    // Across the date line eastward, equal latitudes: parallel sailing.
    {{"course", "10", "179", "10", "-179"}, R"({"Course":90,"Distance":118.176926,"messages":[]})"},
    // Negative arguments are numbers, not options.
    {{"course", "-52.5", "-4", "0", "0"},
     R"({"Course":3.697139,"Distance":3156.5693,"messages":[]})"},
    // Latitude 90 cannot be evaluated: one message per failing latitude, then 0 for its term.
    {{"course", "90", "0", "51", "3"},
     R"({"Course":182.88739,"Distance":2342.9744,"messages":["Wrong value in latitude detected"]})"},
    {{"course", "90", "0", "90", "10"},
     R"({"Course":90,"Distance":-0.00010392306,"messages":["Wrong value in latitude detected",)"
     R"("Wrong value in latitude detected"]})"},
    // A latitude beyond the single range is infinite; the distance is no number and JSON
    // gets null for it.
    {{"course", "1e39", "0", "0", "0"},
     R"({"Course":180,"Distance":null,"messages":["Wrong value in latitude detected"]})"},
    {{"endpos", "52", "4", "211.9", "70.7"}, R"({"Lat2":50.99963,"Lon2":2.9996908,"messages":[]})"},
    // Due west from 10N: the latitude stays exactly as it was.
    {{"endpos", "10", "0", "270", "60"}, R"({"Lat2":10,"Lon2":-1.0154266,"messages":[]})"},
    // Carried over the pole: the end latitude is not limited, its meridional part fails.
    {{"endpos", "89", "0", "0", "120"},
     R"({"Lat2":91,"Lon2":0,"messages":["Wrong value in latitude detected"]})"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CalcCommandTest, testing::ValuesIn(kCalcCases), CaseIndexName);

}  // namespace
