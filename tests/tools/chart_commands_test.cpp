/*
 * Drives the tool's chart command through making, dumping, projecting and calibrating charts. Most
 * tests first let the tool make a chart file from a JSON object in the temporary directory and
 * then give that file to another subcommand, so they rely on "chart make" working. The exit status
 * tells the outcomes apart: 0 for a result, 1 for a file or object that is refused, 2 for wrong
 * usage. A calibration that cannot be done is still a result, with status 0 and "ok" false.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chart/chart_record.h"
#include "tests/tools/tool_runner.h"

namespace {

using tools_test::JsonMember;
using tools_test::Lines;
using tools_test::ReadFileBytes;
using tools_test::RunTool;
using tools_test::TempDirectory;
using tools_test::WriteTempFile;

// The description has exactly 25 characters, the most a chart holds, so it needs no padding and
// one more character is too many. RefLat and RefLon are 52°40' and 4°20' as single precision
// prints them, so a dump gives back the same digits.
const std::string kLinearObject =
    R"({"Description":"IJmuiden to Egmond sample","RefLat":52.666668,"RefLon":4.3333335,)"
    R"("RefX":160,"RefY":150,"Scale":-40,"BitmapPath":"chartB-linear.png"})";

// The path is returned even if the tool fails, because EXPECT_EQ does not stop the test; later
// failures on that file then follow from this one.
std::string MakeChart(const std::string& name, const std::string& object) {
    const std::string path = (TempDirectory() / name).string();
    auto run = RunTool({"chart", "make", path}, WriteTempFile(name + ".json", object));
    EXPECT_EQ(run.status, 0) << run.err;
    return path;
}

TEST(ChartMake, WritesTheFileAsTheProgramDoesAndDumpReadsItBack) {
    const std::string path = MakeChart("B.CHT", kLinearObject);
    // The same values go through the chart library directly, and the tool's file must equal its
    // encoding byte for byte.
    chart::ChartRecord expected;
    expected.SetDescription("IJmuiden to Egmond sample");
    expected.RefLat = 52.666668f;
    expected.RefLon = 4.3333335f;
    expected.RefX = 160.0f;
    expected.RefY = 150.0f;
    expected.Scale = -40.0f;
    expected.BitmapPath = "chartB-linear.png";
    auto bytes = chart::EncodeChart(expected);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(ReadFileBytes(path), std::string(bytes->begin(), bytes->end()));

    auto run = RunTool({"chart", "dump", path});
    EXPECT_EQ(run.status, 0) << run.err;
    // "Projection" is not in the object given to make: dump derives it from the sign of Scale,
    // negative for linear and positive for Mercator.
    EXPECT_EQ(Lines(run.out),
              std::vector<std::string>{
                  R"({"Description":"IJmuiden to Egmond sample","RefLat":52.666668,)"
                  R"("RefLon":4.3333335,"RefX":160,"RefY":150,"Scale":-40,"Projection":"linear",)"
                  R"("BitmapPath":"chartB-linear.png"})"});
}

TEST(ChartMake, DescriptionIsPaddedAndTextsAreWindows1252) {
    const std::string path = MakeChart(
        "cafe.CHT",
        R"({"Description":"Côte","RefLat":-33.5,"RefLon":151.25,"RefX":1,"RefY":2,"Scale":0.054,)"
        R"("BitmapPath":"C:\\Kaarten – 2024\\côte.bmp"})");
    std::string bytes = ReadFileBytes(path);
    // The description fills bytes 0 to 24: "Côte" takes 4 in Windows-1252, where ô is the single
    // byte F4, and 21 spaces follow. In UTF-8 it would take 5.
    EXPECT_EQ(bytes.substr(0, 25), "C\xF4te" + std::string(21, ' '));
    // The path runs from byte 47 to the end of the file, with nothing after it.
    EXPECT_EQ(bytes.substr(47), "C:\\Kaarten \x96 2024\\c\xF4te.bmp");
    auto run = RunTool({"chart", "dump", path});
    // The padding belongs to the stored text, so dump prints it and does not trim it.
    EXPECT_EQ(JsonMember(run.out, "Description"), "\"Côte" + std::string(21, ' ') + "\"");
    EXPECT_EQ(JsonMember(run.out, "Scale"), "0.054");
    EXPECT_EQ(JsonMember(run.out, "Projection"), "\"mercator\"");
    EXPECT_EQ(JsonMember(run.out, "BitmapPath"), R"("C:\\Kaarten – 2024\\côte.bmp")");
}

TEST(ChartMake, RefusesWhatTheProgramWouldRefuseAndWritesNothing) {
    struct Case {
        std::string object;
        std::string error;
    };
    // Changes one piece of the valid object, so each case has a single fault. The piece must occur
    // in kLinearObject: otherwise find gives npos and replace throws.
    auto with = [](const std::string& from, const std::string& to) {
        std::string object = kLinearObject;
        object.replace(object.find(from), from.size(), to);
        return object;
    };
    // The limits are tested one step beyond: 82 characters for a path of at most 81, and 26 for a
    // description of at most 25. "Projection" is refused as input although dump prints it, so a
    // dumped object cannot be fed back unchanged.
    const std::vector<Case> cases{
        {with("\"Scale\":-40", "\"Scale\":0"), "Scale must not be 0"},
        {with("\"RefLat\":52.666668", "\"RefLat\":-90"), "RefLat must be less than 90"},
        {with("\"RefX\":160", "\"RefX\":null"), "RefX is not a finite number"},
        {with("chartB-linear.png", std::string(82, 'p')), "longer than the 81 characters"},
        {with("chartB-linear.png", "東京.png"), "characters that a chart file cannot store"},
        {with("IJmuiden to Egmond sample", "IJmuiden to Egmond sample!"), "longer than 25"},
        {with(",\"RefY\":150", ""), "are required"},
        {with("\"RefY\"", "\"Projection\":\"linear\",\"RefY\""), "unknown member \"Projection\""},
        {"", "expected"},
    };
    for (const Case& c : cases) {
        // All cases share this path, so a file left by one of them would also make the later ones
        // fail.
        const std::string path = (TempDirectory() / "refused.CHT").string();
        auto run = RunTool({"chart", "make", path}, WriteTempFile("refused.json", c.object));
        EXPECT_EQ(run.status, 1) << c.object;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.object;
    }
}

TEST(ChartDump, ARefusedFileSaysWhy) {
    const std::string whole = ReadFileBytes(MakeChart("whole.CHT", kLinearObject));
    // Bytes 41 to 44 hold Scale, and four zero bytes read as 0. The other two files lack their
    // last byte or do not exist.
    const std::vector<std::pair<std::string, std::string>> files{
        {WriteTempFile("short.CHT", whole.substr(0, whole.size() - 1)),
         "not a chart file: it ends within its picture path"},
        {WriteTempFile("zero.CHT", whole.substr(0, 41) + std::string(4, '\0') + whole.substr(45)),
         "not a chart file: Scale must not be 0"},
        {(TempDirectory() / "missing.CHT").string(), "File not found"},
    };
    for (const auto& [file, reason] : files) {
        auto run = RunTool({"chart", "dump", file});
        EXPECT_EQ(run.status, 1) << file;
        // The reason goes to the error stream only, so a script that reads the output never gets
        // half a record.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "voyagotool: " + file + ": " + reason + "\n");
    }
}

TEST(ChartProjection, Geo2pxAndPx2geoUseTheFilesReferenceAndScale) {
    const std::string linear = MakeChart("geo.CHT", kLinearObject);
    // 52°28'N 4°36'E: 16 minutes east and 12 south of the reference at 40 px a minute.
    auto px = RunTool({"chart", "geo2px", linear, "52.4666667", "4.6"});
    EXPECT_EQ(px.status, 0) << px.err;
    // 16 minutes at 40 pixels is 640, and 160 + 640 = 800. Y grows to the south: 150 + 12 * 40 =
    // 630.
    EXPECT_NEAR(std::stod(JsonMember(px.out, "X")), 800.0, 0.01);
    EXPECT_NEAR(std::stod(JsonMember(px.out, "Y")), 630.0, 0.01);
    EXPECT_EQ(JsonMember(px.out, "messages"), "[]");
    // The way back, with the pixels just found.
    auto geo = RunTool({"chart", "px2geo", linear, "800", "630"});
    EXPECT_EQ(geo.status, 0) << geo.err;
    EXPECT_NEAR(std::stod(JsonMember(geo.out, "Lat")), 52.4666667, 1e-5);
    EXPECT_NEAR(std::stod(JsonMember(geo.out, "Lon")), 4.6, 1e-5);
}

TEST(ChartProjection, APoleOnAMercatorChartIsInTheMessages) {
    const std::string mercator = MakeChart(
        "A.CHT", R"({"Description":"Dutch coast sample","RefLat":53,"RefLon":3.8333333,)"
                 R"("RefX":210,"RefY":271.02283,"Scale":13.100001,"BitmapPath":"chartA.png"})");
    auto px = RunTool({"chart", "geo2px", mercator, "52.6666667", "4.5"});
    // Longitude is linear here too: 40 minutes at 13.1 pixels is 524, and 210 + 524 = 734.
    // Latitude is stretched: the 20 minutes south count as about 33.1, which gives 704.7 and not
    // 533.
    EXPECT_NEAR(std::stod(JsonMember(px.out, "X")), 734.0, 0.01);
    EXPECT_NEAR(std::stod(JsonMember(px.out, "Y")), 704.701, 0.01);
    auto pole = RunTool({"chart", "geo2px", mercator, "90", "4.5"});
    // The pole has no place on a Mercator chart, but that is reported in the messages and does not
    // make the command fail.
    EXPECT_EQ(pole.status, 0);
    EXPECT_EQ(JsonMember(pole.out, "messages"), R"(["Wrong value in latitude detected"])");
}

TEST(ChartCalibrate, GivesTheRecordAndTheCheck) {
    // Each mark is x, y, latitude and longitude, with x and y in twips, 15 to a pixel by default:
    // 2400 / 15 = 160. The second mark lies at 1040, 790, so 640 pixels for 16 minutes of latitude
    // and 880 for 22 of longitude both give 40, and dx is 0.
    auto run = RunTool({"chart", "calibrate", "--linear", "2400", "2250", "52.6666667", "4.3333333",
                        "15600", "11850", "52.4", "4.7"});
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(Lines(run.out).size(), 1u);
    EXPECT_EQ(JsonMember(run.out, "ok"), "true");
    EXPECT_EQ(JsonMember(run.out, "question"), "false");
    EXPECT_EQ(JsonMember(run.out, "RefX"), "160");
    EXPECT_EQ(JsonMember(run.out, "RefY"), "150");
    EXPECT_EQ(JsonMember(run.out, "RefLat"), "52.666668");
    EXPECT_NEAR(std::stod(JsonMember(run.out, "Scale")), -40.0, 1e-4);
    EXPECT_NEAR(std::stod(JsonMember(run.out, "dx")), 0.0, 0.01);
}

TEST(ChartCalibrate, TwipsPerPixelAndTheQuestion) {
    // Marked as a Mercator chart, the linear sample's marks miss the check by far.
    auto run = RunTool({"chart", "calibrate", "--tpp", "12", "1920", "1800", "52.6666667",
                        "4.3333333", "12480", "9480", "52.4", "4.7"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(JsonMember(run.out, "RefX"), "160");
    EXPECT_EQ(JsonMember(run.out, "question"), "true");
    EXPECT_GT(std::stod(JsonMember(run.out, "Scale")), 0.0);
    EXPECT_GT(std::fabs(std::stod(JsonMember(run.out, "dx"))), 10.0);
}

TEST(ChartCalibrate, RefusalsAreResultsNotFailures) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The scale comes from the difference in height between the marks, so equal latitudes or equal
    // y values leave nothing to measure.
    const std::vector<Case> cases{
        {{"1", "2", "52.5", "4", "3", "4", "52.5", "5"}, "Latitudes cannot be the same"},
        {{"1", "2", "52.5", "4", "3", "2", "52.6", "5"},
         "Position 1 and position 2 are marked at the same height: the scale cannot be measured"},
        {{"1", "2", "91", "4", "3", "4", "52.6", "5"}, "Wrong value in latitude detected"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"chart", "calibrate"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto run = RunTool(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, R"({"ok":false,"message":")" + c.message + "\"}\n");
    }
}

TEST(ChartCommand, UsageFaultsExitWithTwo) {
    // In order: no subcommand, an unknown one, no file, a missing longitude, a word for a number,
    // three values of eight, 0 twips a pixel, and an unknown option, since Mercator is what
    // calibrate assumes without --linear.
    const std::vector<std::vector<std::string>> cases{
        {"chart"},
        {"chart", "draw"},
        {"chart", "dump"},
        {"chart", "geo2px", "a.CHT", "52"},
        {"chart", "px2geo", "a.CHT", "x", "1"},
        {"chart", "calibrate", "1", "2", "3"},
        {"chart", "calibrate", "--tpp", "0", "1", "2", "3", "4", "5", "6", "7", "8"},
        {"chart", "calibrate", "--mercator", "1", "2", "3", "4", "5", "6", "7", "8"},
    };
    for (const auto& args : cases) {
        auto run = RunTool(args);
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_NE(run.err.find("usage: voyagotool chart"), std::string::npos);
    }
}

}  // namespace
