/*
 * Checks the log dump command, which prints one JSON object for each line of a position log, with
 * eight cells and the number of tabs. The first tests feed it handwritten files and wrong
 * arguments. The last one goes the whole way round: it decodes a sample voyage, feeds the labels
 * to a PositionLog tick by tick, closes the log and compares the dump with the labels kept on the
 * way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log/position_log.h"
#include "tests/tools/tool_runner.h"

namespace {

using tools_test::JsonMember;
using tools_test::Lines;
using tools_test::RunTool;
using tools_test::TempDirectory;
using tools_test::WriteTempFile;

TEST(LogDump, PrintsTheEightCellsAsTheViewerShowsThemAndTheTabs) {
    // The log holds single-byte Windows-1252 text, where B0 is the degree sign, E9 is é and 80 is
    // the euro sign; the dump prints UTF-8. The literals are split after \xB0 because a hex escape
    // would take the digits that follow as its own.
    const std::string path = WriteTempFile("dump.log",
                                           "13-06-26\t10:07:45\t52\xB0"
                                           "29.509'N\t004\xB0"
                                           "31.16'E\t6.0 Kts\t7.1\xB0 T\t0.00Nm\tCaf\xE9 \x80\t\r\n"
                                           "no tabs\r\n"
                                           "a\t\"q\"\tb\t1\t2\t3\t4\t5\t6\tafter\n");
    auto run = RunTool({"log", "dump", path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // A cell is text that a tab ends, so a line without tabs gives eight empty cells. The last
    // line has ten texts and nine tabs: the first eight are printed, the rest dropped, but the
    // tabs are all counted.
    EXPECT_EQ(Lines(run.out),
              (std::vector<std::string>{
                  R"({"cells":["13-06-26","10:07:45","52°29.509'N","004°31.16'E","6.0 Kts",)"
                  R"("7.1° T","0.00Nm","Café €"],"tabs":8})",
                  R"({"cells":["","","","","","","",""],"tabs":0})",
                  R"({"cells":["a","\"q\"","b","1","2","3","4","5"],"tabs":9})",
              }));
}

TEST(LogDump, AnEmptyLogPrintsNothing) {
    auto run = RunTool({"log", "dump", WriteTempFile("empty.log", "")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
}

TEST(LogDump, AFileThatCannotBeReadFailsWithTheReason) {
    const std::string path = (TempDirectory() / "none.log").string();
    auto run = RunTool({"log", "dump", path});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "voyagotool: " + path + ": No such file or directory\n");
}

// Covers a missing subcommand, an unknown one, no file and one file too many.
TEST(LogDump, WrongArgumentsShowTheUsage) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"log"}, {"log", "show", "x"}, {"log", "dump"}, {"log", "dump", "a", "b"}}) {
        auto run = RunTool(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("voyagotool log dump FILE"), std::string::npos) << run.err;
    }
}

// A JSON string member's text; the labels hold no escapes.
std::string Text(const std::string& object, const std::string& key) {
    std::string quoted = JsonMember(object, key);
    // Takes off the two quotes. Anything shorter than two characters gives an empty text instead
    // of a bad substr.
    return quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : "";
}

// The sample voyage replayed through the decoders, one log tick per RMC (one a second, as the
// receiver sends them): the log's lines read back hold the live labels of their tick.
TEST(LogDump, AReplayedVoyageReadsBackWithTheLiveLabels) {
    // The fixed clock keeps the labels the same on any day the test runs.
    auto decoded = RunTool({"decode", "--clock", "2026-06-13T10:00:00",
                            std::string(VOYAGO_TEST_DATA) + "/../../samples/IJMUIDEN.TST"});
    ASSERT_EQ(decoded.status, 0) << decoded.err;

    const std::string path = (TempDirectory() / "voyage.log").string();
    logging::PositionLog log;
    nmea::LiveLabels labels;
    settings::AppSettings settings;
    ASSERT_EQ(log.Start(path, 1, logging::OpenMode::Overwrite, labels), "");
    std::vector<std::vector<std::string>> expected;
    int ticks = 0;
    for (const std::string& line : Lines(decoded.out)) {
        if (Text(line, "type") != "RMC") {
            continue;
        }
        std::string shown = JsonMember(line, "labels");
        labels.inputlab = "Test";
        labels.latitude = Text(shown, "latitude");
        labels.longitude = Text(shown, "longitude");
        labels.tijd = Text(shown, "tijd");
        labels.datum = Text(shown, "datum");
        labels.course = Text(shown, "course");
        labels.speed = Text(shown, "speed");
        settings.CurLat = std::stof(JsonMember(line, "CurLat"));
        settings.CurLon = std::stof(JsonMember(line, "CurLon"));
        ASSERT_TRUE(log.Tick(settings, labels));
        // The first tick writes a line and then every 61st after it, so the labels are kept at
        // ticks 1, 62, 123 and so on.
        if (++ticks % 61 == 1) {
            expected.push_back({labels.datum, labels.tijd, labels.latitude, labels.longitude,
                                labels.speed, labels.course});
        }
    }
    // The log is closed before the tool opens the same file.
    log.Close();
    // Three lines need at least 123 RMC sentences. Together with the size check below, this also
    // makes lines[0] and lines[1] exist.
    ASSERT_GE(expected.size(), 3u);

    auto run = RunTool({"log", "dump", path});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string cells;
        for (const std::string& text : expected[i]) {
            cells += "\"" + text + "\",";
        }
        // Only the first six cells come from the labels. The trailing comma in the prefix makes
        // sure the sixth cell ends there.
        EXPECT_TRUE(lines[i].starts_with("{\"cells\":[" + cells)) << lines[i];
        EXPECT_TRUE(lines[i].ends_with("],\"tabs\":8}")) << lines[i];
    }
    // The first line has no earlier position to measure from, so its distance is zero and its text
    // marks the start. By the second line the distance must have changed.
    EXPECT_NE(lines[0].find("\"0.00Nm\",\"Start logging\"]"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].find("0.00Nm"), std::string::npos) << "the vessel moved: " << lines[1];
}

}  // namespace
