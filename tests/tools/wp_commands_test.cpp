/*
 * Checks both directions between waypoint record files and JSON lines: wp dump prints a file's
 * records, and wp make builds a file from lines on standard input. Files come from the core writer
 * or from literal bytes, and results are checked through the core reader, the raw bytes or the
 * printed lines. Status 0 covers a dump that left out a cut last record, 1 means bad input or a
 * file that could not be used, and 2 a wrong form of the command.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/tools/tool_runner.h"
#include "waypoints/record_file.h"
#include "waypoints/waypoint_record.h"

namespace {

using tools_test::Lines;
using tools_test::ReadFileBytes;
using tools_test::RunTool;
using tools_test::TempDirectory;
using tools_test::WriteTempFile;

// Writes the records just as given, flag included, so a test decides what the tool meets. A false
// result from WriteRecordFile is success.
std::string MakeFile(const std::string& name, std::vector<waypoints::WaypointRecord> records) {
    const std::string path = (TempDirectory() / name).string();
    EXPECT_FALSE(waypoints::WriteRecordFile(path, records));
    return path;
}

// Names fill 25 places, counted in characters and not in UTF-8 bytes: "Café €" has 6 and is
// followed by 19 spaces. The record flagged X is listed too, since dump does not filter on the
// flag.
TEST(WpDump, PrintsEveryRecordOfTheCoreWriterWithItsPadding) {
    waypoints::WaypointRecord skipped = waypoints::MakeWaypoint("Old", {-33.5f, 151.25f});
    skipped.Flag = 'X';
    waypoints::WaypointRecord cafe = waypoints::MakeWaypoint("Café €", {52.37346f, 4.9f});
    cafe.Flag = 'A';
    const std::string path = MakeFile("dump.WP", {cafe, skipped});

    auto run = RunTool({"wp", "dump", path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Lines(run.out),
              (std::vector<std::string>{
                  R"({"Flag":"A","Name":"Café €)" + std::string(19, ' ') +
                      R"(","Lat":52.37346,"Lon":4.9})",
                  R"({"Flag":"X","Name":"Old                      ","Lat":-33.5,"Lon":151.25})",
              }));
}

// Appends the first 12 bytes of the only record to the file, so one whole record and a 12-byte
// tail remain. The tail is worth a notice but does not fail the run.
TEST(WpDump, ShortLastRecordIsLeftOutAndReported) {
    const std::string whole =
        ReadFileBytes(MakeFile("whole.RT", {waypoints::MakeWaypoint("A", {1, 2})}));
    const std::string path = WriteTempFile("short.RT", whole + whole.substr(0, 12));
    auto run = RunTool({"wp", "dump", path});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Lines(run.out).size(), 1u);
    EXPECT_NE(run.err.find("the last 12 bytes do not make a whole record"), std::string::npos)
        << run.err;
}

// The form of the command is right, so the status is 1 and not the 2 of a usage error.
TEST(WpDump, MissingFileFails) {
    auto run = RunTool({"wp", "dump", (TempDirectory() / "none.TRC").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("No such file"), std::string::npos) << run.err;
}

TEST(WpMake, MakeThenDumpRoundTripsByteForByte) {
    // Every byte as flag and in names, the five unassigned Windows-1252 bytes and NUL included,
    // and singles of every kind.
    std::vector<waypoints::WaypointRecord> records;
    // Both zeros, the smallest and largest positive singles, and values with no exact binary form:
    // the printed text must carry enough digits, and the sign of zero, to restore the same bits.
    const float values[] = {0.0f, -0.0f, 1e-45f, 3.4028235e38f, -89.99999f, 0.1f};
    // Eleven records with names starting at 0, 25, up to 250. Each name runs on through 25
    // consecutive values, wrapping past 255, so together the names hold all 256 bytes.
    for (int byte = 0; byte < 256; byte += 25) {
        waypoints::WaypointRecord record;
        record.Flag = static_cast<char>(byte);
        for (std::size_t i = 0; i < record.Name.size(); ++i) {
            record.Name[i] = static_cast<char>(byte + static_cast<int>(i));
        }
        record.Lat = values[(byte / 25) % 6];
        record.Lon = values[(byte / 25 + 1) % 6];
        records.push_back(record);
    }
    // Puts each unassigned byte alone into an otherwise blank name, so a failure is not hidden
    // among its neighbours.
    for (char unassigned : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        waypoints::WaypointRecord record = waypoints::MakeWaypoint("", {1, 2});
        record.Name[3] = unassigned;
        records.push_back(record);
    }
    const std::string original = MakeFile("all.TRC", records);
    auto dump = RunTool({"wp", "dump", original});
    // Stops here on failure, because the dump's output is the input of the make below.
    ASSERT_EQ(dump.status, 0) << dump.err;
    const std::string lines = WriteTempFile("all.jsonl", dump.out);

    const std::string copy = (TempDirectory() / "copy.TRC").string();
    auto make = RunTool({"wp", "make", copy}, lines);
    EXPECT_EQ(make.status, 0) << make.err;
    EXPECT_EQ(make.err, "");
    // Compares bytes and not records, since -0.0 equals 0.0 as a number but is stored differently.
    EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(original));
}

// The first line leaves out Flag and gets 'A'; the empty line makes no record; the last has its
// members in another order, with spaces around them, exponents and an unescaped UTF-8 letter. The
// first name decodes to 9 characters, hence the 16 spaces of padding.
TEST(WpMake, ReadsEscapesPadsNamesAndDefaultsTheFlag) {
    const std::string lines = WriteTempFile(
        "escapes.jsonl",
        "{\"Name\":\"Caf\\u00e9 \\\"\\u20ac\\\"\\t\",\"Lat\":52.5,\"Lon\":-4.25}\n"
        "\n"
        "  { \"Lon\" : 1e1 , \"Lat\" : -0.5E-1, \"Name\" : \"Zo\xc3\xab\", \"Flag\" : \"B\" }  \n");
    const std::string path = (TempDirectory() / "escapes.WP").string();
    auto run = RunTool({"wp", "make", path}, lines);
    ASSERT_EQ(run.status, 0) << run.err;

    waypoints::RecordFileContents contents = waypoints::ReadRecordFile(path);
    ASSERT_EQ(contents.Records.size(), 2u);
    EXPECT_EQ(contents.Records[0].Flag, 'A');
    EXPECT_EQ(contents.Records[0].NameText(), "Café \"€\"\t" + std::string(16, ' '));
    EXPECT_EQ(contents.Records[0].Lat, 52.5f);
    EXPECT_EQ(contents.Records[0].Lon, -4.25f);
    EXPECT_EQ(contents.Records[1].Flag, 'B');
    EXPECT_EQ(contents.Records[1].TrimmedName(), "Zoë");
    EXPECT_EQ(contents.Records[1].Lat, -0.05f);
    EXPECT_EQ(contents.Records[1].Lon, 10.0f);
}

TEST(WpMake, BadLineNamesItsLineAndWritesNothing) {
    struct Case {
        std::string line;
        std::string fault;
    };
    const std::vector<Case> cases{
        {R"({"Name":"A","Lat":1,"Lon":2)", "expected ',' or '}'"},
        {R"({"Name":"A","Lat":1,"Lon":2} x)", "unexpected text"},
        {R"({"Name":"A","Lat":01,"Lon":2})", "expected ',' or '}'"},
        {R"({"Name":"A","Lat":"1","Lon":2})", "Lat must be a number"},
        {R"({"Name":"A","Lat":1e39,"Lon":2})", "Lat must be a number"},
        {R"({"Name":"A","Lat":1})", "required"},
        {R"({"Name":"A","Name":"B","Lat":1,"Lon":2})", "given twice"},
        {R"({"Name":"A","Lat":1,"Lon":2,"Alt":3})", "unknown member \"Alt\""},
        {R"({"Name":"A","Lat":1,"Lon":true})", "expected a string, a number or null"},
        {R"({"Name":"A\q","Lat":1,"Lon":2})", "unknown escape"},
        {R"({"Name":"\ud83d","Lat":1,"Lon":2})", "high surrogate without a low one"},
        {R"({"Name":"\ude00","Lat":1,"Lon":2})", "low surrogate without a high one"},
        {R"({"Name":"\u12","Lat":1,"Lon":2})", "four hex digits"},
        {R"({"Name":"\ud83d\ude00","Lat":1,"Lon":2})", "Windows-1252"},
        {R"({"Name":"12345678901234567890123456","Lat":1,"Lon":2})", "longer than 25"},
        {R"({"Flag":"AB","Name":"A","Lat":1,"Lon":2})", "Flag must be one"},
        {"{\"Name\":\"\xff\",\"Lat\":1,\"Lon\":2}", "Windows-1252"},
        {R"([1,2])", "expected '{'"},
    };
    // The target exists beforehand, so a make that emptied it before finding the fault would show.
    const std::string path = WriteTempFile("keep.WP", "old contents");
    for (const Case& c : cases) {
        const std::string lines = WriteTempFile(
            "bad.jsonl", "{\"Name\":\"Good\",\"Lat\":1,\"Lon\":2}\n\n" + c.line + "\n");
        auto run = RunTool({"wp", "make", path}, lines);
        EXPECT_EQ(run.status, 1) << c.line;
        EXPECT_NE(run.err.find("line 3: "), std::string::npos) << c.line << ": " << run.err;
        EXPECT_NE(run.err.find(c.fault), std::string::npos) << c.line << ": " << run.err;
        EXPECT_EQ(ReadFileBytes(path), "old contents") << c.line;
    }
}

// The directory "no" does not exist, so the first run cannot create its file. In the second,
// standard input is /dev/null: no lines is valid input, and the old contents give way to a file of
// zero bytes, as records have no header before them.
TEST(WpMake, UnwritableFileFailsAndEmptyInputMakesAnEmptyFile) {
    auto failed = RunTool({"wp", "make", (TempDirectory() / "no" / "dir.WP").string()});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err, "");

    const std::string path = WriteTempFile("emptied.WP", "old contents");
    auto run = RunTool({"wp", "make", path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(path), "");
}

// In turn: no subcommand, an unknown one, no file, and one file too many.
TEST(WpArguments, WrongFormsShowTheUsage) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"wp"}, {"wp", "list", "a.WP"}, {"wp", "dump"}, {"wp", "make", "a.WP", "b.WP"}}) {
        auto run = RunTool(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("wp dump FILE"), std::string::npos);
    }
}

}  // namespace
