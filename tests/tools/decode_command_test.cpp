/*
 * Feeds NMEA sentences to the tool's decode command, from data files, standard input or small
 * temporary files, and checks the JSON it prints, one line per completed sentence. A line holds
 * the sentence and its result together with the navigation state, labels and counters after it, so
 * later lines also depend on the sentences before them; --summary keeps just the last. JsonMember
 * picks single members out of a line as raw JSON text, which is why expected strings carry their
 * own quotes. Several tests address options.tst by position, so inserting a sentence there shifts
 * their indexes and result tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/tool_runner.h"

namespace {

using tools_test::CaseIndexName;
using tools_test::DataPath;
using tools_test::JsonMember;
using tools_test::Lines;
using tools_test::RunTool;
using tools_test::WriteTempFile;

// The navigation state, labels and counters of start-up, as a summary of no input shows them.
constexpr std::string_view kEmptyState =
    R"("state":{"FixTime":"","FixDate":"","LatText":"","LonText":"","SpeedKnots":0,)"
    R"("CourseTrue":0,"GpsVariation":0,"RmaTimeDiffA":"","RmaTimeDiffB":"","GgaQuality":"",)"
    R"("GgaSatellites":"","GgaHdop":"","GgaAltitude":"","GgaAltitudeUnit":"","GgaSeparation":"",)"
    R"("GgaSeparationUnit":"","GgaAge":"","GgaStation":"","GgaPrevLat":0,"GgaPrevLon":0,)"
    R"("GgaPrevSeconds":0,"RmbXte":0,"RmbDestId":"","RmbDestLatText":"","RmbDestLonText":"",)"
    R"("RmbDestLat":0,"RmbDestLon":0,"RmbRange":0,"RmbBearing":0,"RmbClosing":0,"RmbArrival":"",)"
    R"("VtgTrueRef":"","VtgKnotsRef":"","VtgKmh":"","VtgKmhRef":"","CurLat":0,"CurLon":0,)"
    R"("GotoLat":0,"GotoLon":0,"RmbGotoTaken":false},)"
    R"("labels":{"latitude":"","longitude":"","tijd":"","datum":"","course":"","speed":""},)"
    R"("counters":{"RMC":{"Received":0,"Discarded":0},"RMB":{"Received":0,"Discarded":0},)"
    R"("RMA":{"Received":0,"Discarded":0},"GGA":{"Received":0,"Discarded":0},)"
    R"("VTG":{"Received":0,"Discarded":0}})";

// Gives one entry per output line, in input order, still in JSON quotes.
std::vector<std::string> Results(const std::string& out) {
    std::vector<std::string> results;
    for (const std::string& line : Lines(out)) {
        results.push_back(JsonMember(line, "result"));
    }
    return results;
}

// Pins member order and number format as well as values. Degrees and minutes are split before
// conversion: 4807.038 is 48 + 7.038 / 60 = 48.1173, and 01131.000 is 11 + 31 / 60, shown as
// 11.516666 in single precision. The western variation turns negative. The labels keep three
// decimals of a minute for latitude but two for longitude.
TEST(DecodeCommand, WorkedRmcExampleShowsEveryFieldAndLabel) {
    auto run = RunTool({"decode", DataPath("rmc_example.tst")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(
        run.out,
        R"({"sentence":"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",)"
        R"("type":"RMC","result":"decoded",)"
        R"("state":{"FixTime":"12:35:19","FixDate":"23-03-94","LatText":"4807.038N",)"
        R"("LonText":"01131.000E","SpeedKnots":22.4,"CourseTrue":84.4,"GpsVariation":-3.1,)"
        R"("RmaTimeDiffA":"","RmaTimeDiffB":"","GgaQuality":"","GgaSatellites":"","GgaHdop":"",)"
        R"("GgaAltitude":"","GgaAltitudeUnit":"","GgaSeparation":"","GgaSeparationUnit":"",)"
        R"("GgaAge":"","GgaStation":"","GgaPrevLat":0,"GgaPrevLon":0,"GgaPrevSeconds":0,)"
        R"("RmbXte":0,"RmbDestId":"","RmbDestLatText":"","RmbDestLonText":"","RmbDestLat":0,)"
        R"("RmbDestLon":0,"RmbRange":0,"RmbBearing":0,"RmbClosing":0,"RmbArrival":"",)"
        R"("VtgTrueRef":"","VtgKnotsRef":"","VtgKmh":"","VtgKmhRef":"","CurLat":48.1173,)"
        R"("CurLon":11.516666,"GotoLat":0,"GotoLon":0,"RmbGotoTaken":false},)"
        R"("labels":{"latitude":"48°07.038'N","longitude":"011°31.00'E","tijd":"12:35:19",)"
        R"("datum":"23-03-94","course":"84.4° T","speed":"22.4 Kts"},)"
        R"("counters":{"RMC":{"Received":1,"Discarded":0},"RMB":{"Received":0,"Discarded":0},)"
        R"("RMA":{"Received":0,"Discarded":0},"GGA":{"Received":0,"Discarded":0},)"
        R"("VTG":{"Received":0,"Discarded":0}}})"
        "\n");
}

// The second argument of RunTool is the file given as standard input. A dash and a missing file
// argument must both read it.
TEST(DecodeCommand, StandardInputGivesTheSameLines) {
    auto fromFile = RunTool({"decode", DataPath("options.tst")});
    auto fromDash = RunTool({"decode", "-"}, DataPath("options.tst"));
    auto fromNothing = RunTool({"decode"}, DataPath("options.tst"));
    ASSERT_EQ(fromFile.status, 0);
    // Without a fixed count, three equally empty outputs would pass the comparisons below.
    EXPECT_EQ(Lines(fromFile.out).size(), 10u);
    EXPECT_EQ(fromDash.out, fromFile.out);
    EXPECT_EQ(fromNothing.out, fromFile.out);
}

TEST(DecodeCommand, SummaryIsTheLastLineAlone) {
    // Both runs get the same clock so that the time of day cannot make their lines differ.
    auto all = RunTool({"decode", "--clock", "2026-07-04T09:08:07", DataPath("options.tst")});
    auto summary =
        RunTool({"decode", "--summary", "--clock", "2026-07-04T09:08:07", DataPath("options.tst")});
    ASSERT_EQ(summary.status, 0);
    std::vector<std::string> lines = Lines(all.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(summary.out, lines.back() + "\n");
    // Received includes the discarded ones: of the four RMC sentences two are refused, giving 4
    // and 2, not 2 and 2. The GSV sentence and the lone "$" have no counter and leave no trace
    // here.
    EXPECT_EQ(JsonMember(summary.out, "counters"),
              R"({"RMC":{"Received":4,"Discarded":2},"RMB":{"Received":1,"Discarded":0},)"
              R"("RMA":{"Received":0,"Discarded":0},"GGA":{"Received":2,"Discarded":0},)"
              R"("VTG":{"Received":1,"Discarded":1}})");
}

TEST(DecodeCommand, SummaryOfNoSentenceHasNullsAndTheStartUpState) {
    // The input does hold a "$", but no carriage return follows, so no sentence is ever completed.
    // The summary still prints one line, with nulls in place of a sentence.
    auto run = RunTool({"decode", "--summary", WriteTempFile("nosentence.tst", "no $")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              R"({"sentence":null,"type":null,"result":null,)" + std::string(kEmptyState) + "}\n");
    // Without --summary there is a line only for a completed sentence, so empty input prints
    // nothing at all and still succeeds.
    auto lines = RunTool({"decode", WriteTempFile("nosentence2.tst", "")});
    EXPECT_EQ(lines.status, 0);
    EXPECT_EQ(lines.out, "");
}

// The label is converted from knots: 22.4 * 1.852 = 41.5 km/h and 22.4 * 1.151 = 25.8 statute
// miles per hour, both rounded to one decimal. The state keeps its knots whatever the unit.
TEST(DecodeCommand, UnitKmChangesTheSpeedLabelOnly) {
    auto run = RunTool({"decode", "--unit", "Km", DataPath("rmc_example.tst")});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(JsonMember(run.out, "speed"), R"("41.5 Km/h")");
    EXPECT_EQ(JsonMember(run.out, "SpeedKnots"), "22.4");
    auto statute = RunTool({"decode", "--unit", "M", DataPath("rmc_example.tst")});
    EXPECT_EQ(JsonMember(statute.out, "speed"), R"("25.8 M/h")");
}

// options.tst, line by line: RMC with the 2.3 mode field (12 commas), VTG with 9 commas, RMC
// with a wrong checksum, RMC without "*", void RMC, GGA of quality 0, a good GGA with a
// lower-case checksum, RMB, GSV, "$" alone.
struct OptionsCase {
    // Placed between the command name and the file; empty means the tool's defaults.
    std::vector<std::string> options;
    // One result for each sentence of options.tst, in file order, without JSON quotes.
    std::vector<std::string> results;
};

class DecodeOptionsTest : public testing::TestWithParam<OptionsCase> {};

TEST_P(DecodeOptionsTest, DecideEachSentence) {
    std::vector<std::string> args{"decode"};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    args.push_back(DataPath("options.tst"));
    auto run = RunTool(args);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> expected;
    // Results returns raw JSON, so the quotes have to be added before the lists can be compared.
    for (const std::string& result : GetParam().results) {
        expected.push_back("\"" + result + "\"");
    }
    EXPECT_EQ(Results(run.out), expected);
}

// In these tests "discarded" is a sentence of a counted type that was refused, while "ignored" is
// a type that has no counter, such as GSV or an incomplete type.
const std::string dec = "decoded";
const std::string dis = "discarded";
const std::string ign = "ignored";

// By default the first two sentences fail on their comma counts and the fourth on its missing "*".
// --nmea23 lets the first two in, --checksum also refuses the third, and --skip-void also refuses
// the void RMC and the GGA of quality 0, the fifth and sixth. The last row combines these effects;
// the sentence without "*" is refused in every row.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeOptionsTest,
    testing::Values(OptionsCase{{}, {dis, dis, dec, dis, dec, dec, dec, dec, ign, ign}},
                    OptionsCase{{"--nmea23"}, {dec, dec, dec, dis, dec, dec, dec, dec, ign, ign}},
                    OptionsCase{{"--checksum"}, {dis, dis, dis, dis, dec, dec, dec, dec, ign, ign}},
                    OptionsCase{{"--skip-void"},
                                {dis, dis, dec, dis, dis, dis, dec, dec, ign, ign}},
                    OptionsCase{{"--nmea23", "--checksum", "--skip-void"},
                                {dec, dec, dis, dis, dis, dis, dec, dec, ign, ign}}),
    CaseIndexName);

// This first sentence is discarded without the option, so labels that are filled in at all show
// that it was accepted. The added mode field must not shift the ones before it.
TEST(DecodeCommand, Nmea23ReadsTheClassicFieldsOfALongerRmc) {
    auto run = RunTool({"decode", "--nmea23", DataPath("options.tst")});
    std::string first = Lines(run.out).at(0);
    EXPECT_EQ(JsonMember(first, "labels"),
              R"({"latitude":"37°47.087'S","longitude":"175°18.89'E","tijd":"03:07:19",)"
              R"("datum":"31-12-14","course":"181.4° T","speed":"0.7 Kts"})");
}

TEST(DecodeCommand, ClockFixesTheComputerTimeOfGgaAndRma) {
    auto run = RunTool({"decode", "--clock", "2026-07-04T09:08:07", DataPath("clock.tst")});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u);
    // The first GGA has no previous fix; the second gives 1 minute south in 60 seconds.
    EXPECT_EQ(JsonMember(lines[0], "labels"),
              R"({"latitude":"52°00.000'N","longitude":"004°00.00'E","tijd":"12:00:00",)"
              R"("datum":"04-07-26","course":"0.0° T","speed":"0.0 Kts"})");
    // One minute of latitude is one nautical mile, so a minute of time gives 60 knots, and
    // southward is 180 degrees. A GGA has no date, so the date comes from the given clock.
    EXPECT_EQ(JsonMember(lines[1], "labels"),
              R"({"latitude":"51°59.000'N","longitude":"004°00.00'E","tijd":"12:01:00",)"
              R"("datum":"04-07-26","course":"180.0° T","speed":"60.0 Kts"})");
    // The third sentence is an RMA, which carries no time: both time and date are the clock's. Its
    // speed and course do not come from comparing positions with the GGA before it.
    EXPECT_EQ(JsonMember(lines[2], "labels"),
              R"({"latitude":"52°00.000'N","longitude":"004°00.00'E","tijd":"09:08:07",)"
              R"("datum":"04-07-26","course":"90.0° T","speed":"5.5 Kts"})");
    EXPECT_EQ(JsonMember(lines[2], "FixTime"), R"("09:08:07")");
    EXPECT_EQ(JsonMember(lines[2], "RmaTimeDiffB"), R"("23456.7")");
    EXPECT_EQ(JsonMember(lines[2], "GpsVariation"), "2");
}

TEST(DecodeCommand, RmbHandsOverTheGotoDestinationOnce) {
    auto run = RunTool({"decode", DataPath("options.tst")});
    // The RMB is the eighth sentence of options.tst.
    std::string rmb = Lines(run.out).at(7);
    EXPECT_EQ(JsonMember(rmb, "RmbDestLat"), "49.287334");
    EXPECT_EQ(JsonMember(rmb, "RmbDestLon"), "-123.1595");
    // The Goto position stays 0 until an RMB supplies it, as the RMC example shows. Here it must
    // equal the RMB destination and the flag must have turned true.
    EXPECT_EQ(JsonMember(rmb, "GotoLat"), "49.287334");
    EXPECT_EQ(JsonMember(rmb, "GotoLon"), "-123.1595");
    EXPECT_EQ(JsonMember(rmb, "RmbGotoTaken"), "true");
    EXPECT_EQ(JsonMember(rmb, "RmbXte"), "-0.66");  // steer left
    EXPECT_EQ(JsonMember(rmb, "RmbBearing"), "5.25");
}

// The serial port's view of the input: only a carriage return completes a sentence, a
// sentence may straddle two reads, and bytes between sentences are dropped.
TEST(DecodeCommand, AssemblesAcrossReadsAndLineEnds) {
    std::string rmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
    // The filler has no "$" and is dropped. It leaves 20 bytes of the first read for the
    // 68-character sentence, so "$GPRMC,123519,A,4807" arrives in one read and the other 48
    // characters in the next.
    std::string bytes(1048576 - 20, 'x');  // the sentence crosses the tool's 1 MiB read
    bytes += rmc + "\r\n";
    bytes += "$GPR" + rmc + "\r";  // broken start: only the complete one decodes
    bytes += rmc + "\n";           // a line feed alone ends nothing: it is kept ...
    bytes += "\r\n" + rmc;         // ... up to the carriage return; the last stays open
    auto run = RunTool({"decode", WriteTempFile("straddle.tst", bytes)});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = Lines(run.out);
    // Four full copies of the sentence go in, but the last never gets its carriage return. A file
    // needs that character, whereas the TCP test in decode_source_test.cpp gets by with line feeds
    // alone.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(JsonMember(lines[0], "sentence"), "\"" + rmc + "\"");
    EXPECT_EQ(JsonMember(lines[1], "sentence"), "\"" + rmc + "\"");
    // The line feed before the carriage return stays part of the sentence and is escaped in the
    // output, yet the sentence still decodes.
    EXPECT_EQ(JsonMember(lines[2], "sentence"), "\"" + rmc + "\\n\"");
    EXPECT_EQ(JsonMember(lines[2], "RMC"), R"({"Received":3,"Discarded":0})");
}

TEST(DecodeCommand, SentenceTextIsEscapedAsValidUtf8) {
    // Quote, backslash, control characters, a valid UTF-8 e-acute, and the Windows-1252 degree
    // sign and A-tilde bytes that are no UTF-8 on their own.
    std::string bytes = "$GPTXT,a\"b\\c\x01\t\x7f\xc3\xa9\xb0\xc3*00\r\n";
    auto run = RunTool({"decode", WriteTempFile("escape.tst", bytes)});
    ASSERT_EQ(run.status, 0);
    // Control bytes become JSON escapes and the valid two-byte e-acute passes unchanged. The lone
    // bytes are read as Windows-1252 and re-encoded: B0 becomes C2 B0, and C3, followed by "*" and
    // so no start of a pair, becomes C3 83.
    EXPECT_EQ(JsonMember(run.out, "sentence"),
              "\"$GPTXT,a\\\"b\\\\c\\u0001\\t\\u007f\xc3\xa9\xc2\xb0\xc3\x83*00\"");
    EXPECT_EQ(JsonMember(run.out, "type"), R"("TXT")");
    EXPECT_EQ(JsonMember(run.out, "result"), R"("ignored")");
}

// The type is up to three characters after the "$" and the two-letter talker. "$GPR" therefore
// leaves "R" and "$" leaves nothing; a short sentence must not be read past its end.
TEST(DecodeCommand, ShortTypesAreTakenAsTheyAre) {
    auto run = RunTool({"decode", WriteTempFile("short.tst", "$\r$GPR\r$GPRM\r")});
    std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(JsonMember(lines[0], "type"), R"("")");
    EXPECT_EQ(JsonMember(lines[1], "type"), R"("R")");
    EXPECT_EQ(JsonMember(lines[2], "type"), R"("RM")");
    EXPECT_EQ(JsonMember(lines[2], "result"), R"("ignored")");
}

// A field beyond the single range gives an infinite speed; JSON has no infinity, so it is null.
TEST(DecodeCommand, InfiniteValuesAreNull) {
    // An infinite speed or course is rejected; a range is stored as received.
    auto run =
        RunTool({"decode", WriteTempFile("inf.tst",
                                         "$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,1e999,"
                                         "052.5,000.5,V*20\r\n")});
    // 1e999 is beyond double precision as well as single, so the stored range is infinite.
    EXPECT_EQ(JsonMember(run.out, "RmbRange"), "null");
    // An infinite range does not stop the fields after it from being read.
    EXPECT_EQ(JsonMember(run.out, "RmbBearing"), "5.25");
}

}  // namespace
