/*
 * Runs the tool's ais command on small NMEA files and checks the exit status and the printed text.
 * The tests that need input write it with WriteTempFile and hand the path to RunTool. They share
 * one fixed position sentence, so the expected counts, distances and times can be worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/tool_runner.h"

namespace {

using tools_test::RunTool;
using tools_test::WriteTempFile;

// A class A position of MMSI 244660274 at 52.855395 N 5.678283 E, not moving.
constexpr const char* kPosition = "!AIVDM,1,1,,B,13aDp<PP000IwSlN?Wm@0?wN2<1T,0*29\r\n";

TEST(AisCommand, SummaryCountsEveryKindOfFailure) {
    const std::string file = WriteTempFile(
        "ais_summary.nmea",
        std::string(kPosition) +
            "!AIVDM,1,1,,B,13aDp<PP000IwSlN?Wm@0?wN2<1T,0*28\r\n"  // wrong checksum
            "!AIVDM,1,1,,B,13aDp<PP000IwSlN?Wm@0?wN2<1T,0\r\n"     // none
            "!AIVDM,2,2,9,B,`88888888888880,2*76\r\n"              // a second without a first
            "!AIVDM,1,1,,B,839FEj0j2d<dtuuMMj9PqgbP00P0,0*19\r\n"  // type 8: not used
            "!AIGSV,1,1,,A,1,0*0A\r\n"                             // not AIS
            "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n" +
            kPosition);
    // Seven of the eight lines are counted, and the outcomes add up to them: 2 bad checksums, 1
    // not AIS, 1 fragment, 2 messages and 1 not used. A missing checksum counts as a bad one.
    tools_test::ToolRun run = RunTool({"ais", "--summary", file});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\"sentences\":7,\"bad_checksum\":2,\"not_ais\":1,\"fragments_discarded\":1,"
              "\"malformed\":0,\"messages\":2,\"not_used\":1,\"short\":0,\"types\":{\"1\":2}}\n");
}

TEST(AisCommand, OwnVesselGivesCpaAndTcpa) {
    const std::string file = WriteTempFile("ais_own.nmea", kPosition);
    // Two miles south of the target, steering north at 10 knots: it passes over it in 12 min.
    tools_test::ToolRun run =
        RunTool({"ais", "--own", "52.822061667", "5.678283", "0", "10", file});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"cpa\":0.000,\"tcpa\":12.00}"), std::string::npos) << run.out;
    // Without --own there is no vessel to measure from, so the field must be absent, not null.
    EXPECT_EQ(RunTool({"ais", file}).out.find("cpa"), std::string::npos);
}

TEST(AisCommand, CountStopsAfterThatManyMessages) {
    const std::string file =
        WriteTempFile("ais_count.nmea", std::string(kPosition) + kPosition + kPosition);
    EXPECT_EQ(tools_test::Lines(RunTool({"ais", "--count", "2", file}).out).size(), 2u);
}

TEST(AisCommand, BadArgumentsAreUsageErrors) {
    // In order: a course of 400, only three of the four own-vessel values, a count of 0, two
    // files, and the unit "Km".
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"ais", "--own", "52", "4", "400", "5", "-"},
             {"ais", "--own", "52", "4", "90"},
             {"ais", "--count", "0", "-"},
             {"ais", "a", "b"},
             {"ais", "--unit", "Km", "-"},
         }) {
        EXPECT_EQ(RunTool(args).status, 2) << args[1];
    }
}

}  // namespace
