/*
 * Checks the two position commands by their exact output line: readpos turns six text boxes into
 * signed degrees or a refusal, and showpos turns signed degrees back into boxes and a formatted
 * text. Both sets of cases run through the same parameterised test, so a new case needs only its
 * arguments and the line expected for them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/tool_runner.h"

namespace {

using tools_test::CaseIndexName;
using tools_test::RunTool;

// The arguments start with the command name.
struct PositionCase {
    std::vector<std::string> args;
    std::string expected;  // the one output line, without its line feed
};

class PositionCommandTest : public testing::TestWithParam<PositionCase> {};

// A refused position is still an answer: it is printed on standard output with ok false, and the
// exit status stays 0 with nothing on the error stream.
TEST_P(PositionCommandTest, PrintsTheBoxesAndTheResult) {
    const PositionCase& c = GetParam();
    auto run = RunTool(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.expected + "\n");
    EXPECT_EQ(run.err, "");
}

// In the first case 52 degrees and 30 minutes make 52 + 30/60 = 52.5, negative for S, and 4 +
// 15/60 = 4.25 is negative for W. In the second, 5/60 prints as 0.083333336, the precision of a
// float. Boxes of both coordinates are turned into "0" before the checks, so "x" for the longitude
// comes back as "0" although the latitude is refused. Cases with two errors fix the order:
// latitude goes before longitude, and for the longitude degrees go before minutes. The letters
// must be capitals, and without a suffix the message has no number.
INSTANTIATE_TEST_SUITE_P(
    ReadPos, PositionCommandTest,
    testing::Values(
        PositionCase{{"readpos", "52", "30", "S", "4", "15", "W"},
                     R"({"ok":true,"lat":-52.5,"lon":-4.25,)"
                     R"("boxes":["52","30","S","4","15","W"]})"},
        // Texts that are no number become "0" before their check and stay so.
        PositionCase{{"readpos", "", "5", "N", "4", "", "E"},
                     R"({"ok":true,"lat":0.083333336,"lon":4,"boxes":["0","5","N","4","0","E"]})"},
        PositionCase{{"readpos", "--suffix", "2", "abc", "60", "N", "x", "0", "E"},
                     R"({"ok":false,"message":"Latitude 2 must be less 60 minutes",)"
                     R"("boxes":["0","60","N","0","0","E"]})"},
        // Each check in its order, with the suffix after the first word.
        PositionCase{{"readpos", "--suffix", "2", "52", "0", "n", "4", "0", "E"},
                     R"({"ok":false,"message":"Latitude 2 must be N or S",)"
                     R"("boxes":["52","0","n","4","0","E"]})"},
        PositionCase{{"readpos", "--suffix", "2", "52", "0", "N", "4", "0", ""},
                     R"({"ok":false,"message":"Longitude 2 must be W or E",)"
                     R"("boxes":["52","0","N","4","0",""]})"},
        PositionCase{{"readpos", "--suffix", "2", "90", "0", "N", "180", "60", "E"},
                     R"({"ok":false,"message":"Latitude 2 must be less 90 degrees",)"
                     R"("boxes":["90","0","N","180","60","E"]})"},
        PositionCase{{"readpos", "--suffix", "2", "89", "59.99", "N", "180", "60", "E"},
                     R"({"ok":false,"message":"Longitude 2 must be less 180 degrees",)"
                     R"("boxes":["89","59.99","N","180","60","E"]})"},
        PositionCase{{"readpos", "--suffix", "2", "89", "60", "N", "179", "60", "E"},
                     R"({"ok":false,"message":"Latitude 2 must be less 60 minutes",)"
                     R"("boxes":["89","60","N","179","60","E"]})"},
        PositionCase{{"readpos", "--suffix", "2", "52", "0", "N", "179", "60", "E"},
                     R"({"ok":false,"message":"Longitude 2 must be less 60 minutes",)"
                     R"("boxes":["52","0","N","179","60","E"]})"},
        PositionCase{{"readpos", "--suffix", "1", "52", "0", "X", "4", "0", "Y"},
                     R"({"ok":false,"message":"Latitude 1 must be N or S",)"
                     R"("boxes":["52","0","X","4","0","Y"]})"},
        PositionCase{{"readpos", "52", "0", "N", "4", "0", "w"},
                     R"({"ok":false,"message":"Longitude must be W or E",)"
                     R"("boxes":["52","0","N","4","0","w"]})"}),
    CaseIndexName);

INSTANTIATE_TEST_SUITE_P(
    ShowPos, PositionCommandTest,
    testing::Values(
        PositionCase{{"showpos", "52.5", "-4.25"},
                     R"({"latd":"52","latm":"30.00","latns":"N","lond":"4","lonm":"15.00",)"
                     R"("lonwe":"W","format":"52° 30.00' N / 4° 15.00' W"})"},
        // Minutes that round to 60.00 carry into the degrees.
        PositionCase{{"showpos", "52.999999", "-0.9999999"},
                     R"({"latd":"53","latm":"0.00","latns":"N","lond":"1","lonm":"0.00",)"
                     R"("lonwe":"W","format":"53° 0.00' N / 1° 0.00' W"})"},
        PositionCase{{"showpos", "-33.8568", "151.2153"},
                     R"({"latd":"33","latm":"51.41","latns":"S","lond":"151","lonm":"12.92",)"
                     R"("lonwe":"E","format":"33° 51.41' S / 151° 12.92' E"})"},
        PositionCase{{"showpos", "0", "0"},
                     R"({"latd":"0","latm":"0.00","latns":"N","lond":"0","lonm":"0.00",)"
                     R"("lonwe":"E","format":"0° 0.00' N / 0° 0.00' E"})"}),
    CaseIndexName);

}  // namespace
