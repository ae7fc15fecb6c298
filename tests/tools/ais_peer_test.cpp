// The ais command against gpsd's gpsdecode: the AIS sentences of the receiver corpus, and
// messages of the types the corpus lacks written by a small encoder (checked first to be read
// by gpsdecode as the values meant). Every message both decode must agree on every field both
// print, positions within 1e-6 degree and speeds within 0.05 knot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/ais_encoder.h"
#include "tests/tools/flat_json.h"
#include "tests/tools/tool_runner.h"

namespace {

using tools_test::AisBits;
using tools_test::FlatObject;
using tools_test::FlatValue;

const std::string kCorpus = std::string(VOYAGO_TEST_DATA) + "/nmea-corpus";

// One object per output line, in output order. A line that does not parse fails the test but is
// dropped, so the objects after it move up one place.
std::vector<FlatObject> Objects(const std::string& text) {
    std::vector<FlatObject> objects;
    for (const std::string& line : tools_test::Lines(text)) {
        std::optional<FlatObject> object = tools_test::ParseFlatJson(line);
        EXPECT_TRUE(object.has_value()) << line;
        if (object) {
            objects.push_back(*object);
        }
    }
    return objects;
}

// gpsdecode with type 24's two parts apart, as the tool prints them. Its scaled long-range
// position is rounded to 0.1 degree and its status there is a text: those come from its
// unscaled output.
std::vector<FlatObject> Gpsdecode(const std::string& file) {
    // Both runs read the same file, so message i of one is message i of the other; the loop below
    // patches the scaled objects by that index.
    tools_test::ToolRun run = tools_test::RunProgram("gpsdecode", {"-s"}, file);
    EXPECT_EQ(run.status, 0) << run.err;
    tools_test::ToolRun raw = tools_test::RunProgram("gpsdecode", {"-s", "-u"}, file);
    EXPECT_EQ(raw.status, 0) << raw.err;
    std::vector<FlatObject> scaled = Objects(run.out);
    const std::vector<FlatObject> unscaled = Objects(raw.out);
    // ASSERT_EQ cannot be used in a function that returns a value, so a difference in size is only
    // recorded and the loop stops at the shorter list.
    EXPECT_EQ(scaled.size(), unscaled.size());
    for (std::size_t i = 0; i < scaled.size() && i < unscaled.size(); ++i) {
        if (scaled[i].at("type").number == 27) {
            for (const char* key : {"lat", "lon"}) {
                // The raw long-range position counts tenths of a minute, 600 to the degree: 31482
                // / 600 = 52.47.
                scaled[i][key].number = unscaled[i].at(key).number / 600.0;
            }
            scaled[i]["status"] = unscaled[i].at("status");
        }
    }
    return scaled;
}

std::vector<FlatObject> Voyago(const std::string& file) {
    tools_test::ToolRun run = tools_test::RunTool({"ais", file});
    EXPECT_EQ(run.status, 0) << run.err;
    return Objects(run.out);
}

// What gpsd prints where the tool prints null: the "not available" values.
bool GpsdNotAvailable(const std::string& key, const FlatValue& value) {
    // These are compared with gpsd's scaled output, so the speed is 102.3 knots and not the 1023
    // tenths sent. A key that is not listed has no such value, and a null from the tool then
    // counts as a disagreement.
    static const std::map<std::string, double> kSentinels{{"lat", 91.0},      {"lon", 181.0},
                                                          {"speed", 102.3},   {"course", 360.0},
                                                          {"heading", 511.0}, {"alt", 4095.0}};
    if (value.kind == FlatValue::Kind::String && value.text == "nan") {
        return key == "turn" || key == "speed";
    }
    auto sentinel = kSentinels.find(key);
    return sentinel != kSentinels.end() && value.kind == FlatValue::Kind::Number &&
           std::fabs(value.number - sentinel->second) < 1e-6;
}

// Everything but positions and speeds must match to 1e-9, which for whole numbers such as an MMSI
// or a heading means equality.
double Tolerance(const std::string& key) {
    if (key == "lat" || key == "lon") {
        return 1e-6;
    }
    return key == "speed" ? 0.05 : 1e-9;
}

// The fields both print that differ, as "key: ours vs gpsd"; empty when they agree.
std::string Disagreements(const FlatObject& ours, const FlatObject& gpsd) {
    // Walks over the tool's fields only. A field that gpsd lacks is skipped, and one that only
    // gpsd prints is never looked at, so a field missing from the tool's output has to be caught
    // elsewhere.
    std::ostringstream out;
    for (const auto& [key, value] : ours) {
        auto theirs = gpsd.find(key);
        if (theirs == gpsd.end()) {
            continue;
        }
        const FlatValue& g = theirs->second;
        // Stays false when the two values are of different kinds, apart from the pairs that the
        // switch accepts: null against a "not available" value, and 102.2 against "fast".
        bool same = false;
        switch (value.kind) {
            case FlatValue::Kind::Null:
                same = GpsdNotAvailable(key, g);
                break;
            case FlatValue::Kind::Number:
                same = g.kind == FlatValue::Kind::Number
                           ? std::fabs(value.number - g.number) <= Tolerance(key)
                           // gpsd's word for the class A speed "102.2 knots or more"
                           : key == "speed" && g.text == "fast" && value.number == 102.2;
                break;
            case FlatValue::Kind::String:
                same = g.kind == FlatValue::Kind::String && value.text == g.text;
                break;
            case FlatValue::Kind::Bool:
                same = g.kind == FlatValue::Kind::Bool && value.flag == g.flag;
                break;
        }
        if (!same) {
            out << key << ": " << value.text << value.number << " vs " << g.text << g.number
                << "; ";
        }
    }
    return out.str();
}

// An object without a type gives -1, which IsReadType rejects, so ComparePairs passes over it on
// gpsd's side.
int Type(const FlatObject& object) {
    auto type = object.find("type");
    return type == object.end() ? -1 : static_cast<int>(type->second.number);
}

bool IsReadType(int type) {
    // Must list the types that the tool prints. If the tool printed one that is not here,
    // ComparePairs would skip gpsd's message of that type and pair the tool's with a later one.
    for (int read : {1, 2, 3, 4, 5, 9, 18, 19, 21, 24, 27}) {
        if (type == read) {
            return true;
        }
    }
    return false;
}

// Pairs the messages in order (gpsd also prints the types the tool does not read) and checks
// each pair; returns the number of pairs.
std::size_t ComparePairs(const std::vector<FlatObject>& ours, const std::vector<FlatObject>& gpsd) {
    // g only moves forward, and that keeps the two lists in step. With types 1, 5 from the tool
    // and 1, 8, 5 from gpsd, the 8 is skipped and two pairs are compared.
    std::size_t g = 0;
    std::size_t pairs = 0;
    for (const FlatObject& mine : ours) {
        while (g < gpsd.size() && !IsReadType(Type(gpsd[g]))) {
            ++g;
        }
        // Nothing is left to pair with, so the tool's remaining messages are not looked at and the
        // returned count stays below their number.
        if (g == gpsd.size()) {
            ADD_FAILURE() << "gpsdecode has no message for the tool's message of MMSI "
                          << mine.at("mmsi").number;
            break;
        }
        // Type and MMSI come first because they show whether the lists are still in step. After
        // one message is lost, the following pairs may all fail, so the first failure is the one
        // to read.
        EXPECT_EQ(Type(mine), Type(gpsd[g]));
        EXPECT_EQ(mine.at("mmsi").number, gpsd[g].at("mmsi").number);
        EXPECT_EQ(Disagreements(mine, gpsd[g]), "")
            << "message " << pairs << ", type " << Type(mine) << ", MMSI "
            << mine.at("mmsi").number;
        ++g;
        ++pairs;
    }
    // What remains of gpsd's list may only be types that the tool does not read; otherwise the
    // tool has lost messages at the end, which the loop above cannot notice.
    for (; g < gpsd.size(); ++g) {
        EXPECT_FALSE(IsReadType(Type(gpsd[g])))
            << "the tool left out a message of type " << Type(gpsd[g]);
    }
    return pairs;
}

std::string CorpusAisLines() {
    std::vector<std::filesystem::path> logs;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
        if (entry.path().extension() == ".nmea") {
            logs.push_back(entry.path());
        }
    }
    // The order of a directory iterator is unspecified. Sorting gives the same input on each
    // machine, and so the same neighbours where one log ends and the next begins.
    std::sort(logs.begin(), logs.end());
    std::string lines;
    for (const auto& log : logs) {
        // Binary mode with getline leaves a carriage return at the end of the line, so a sentence
        // that ended in CR LF still does after the line feed is put back.
        std::ifstream in(log, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            // AIS sentences start with "!"; the "$" sentences of the receivers are left out.
            if (!line.empty() && line[0] == '!') {
                lines += line + "\n";
            }
        }
    }
    return lines;
}

TEST(AisPeer, CorpusAgreesWithGpsdecode) {
    const std::string file = tools_test::WriteTempFile("ais_corpus.nmea", CorpusAisLines());
    const std::vector<FlatObject> ours = Voyago(file);
    // The pairs equal the sum of the types below: 130 + 21 + 12 + 7 + 9 = 179. Both expectations
    // depend on the logs in the corpus and change together when a log with AIS messages is added
    // or removed.
    EXPECT_EQ(ComparePairs(ours, Gpsdecode(file)), 179u);
    std::map<int, int> types;
    for (const FlatObject& object : ours) {
        ++types[Type(object)];
    }
    EXPECT_EQ(types, (std::map<int, int>{{1, 130}, {3, 21}, {5, 12}, {18, 7}, {24, 9}}));
}

struct Encoded {
    const char* name;
    AisBits bits;
    // What gpsdecode must read: the values meant.
    std::map<std::string, std::string> expected;
};

// clang-format off
std::vector<Encoded> EncodedMessages() {
    // Each chain must write its fields in layout order and with their full widths, spare bits
    // included, since one left out shifts all that follow. Positions are in 1/600000 degree
    // (2700000 is 4.5), except for 1/600 in the long-range message. Speeds are in tenths of a knot
    // (123 is 12.3), but in whole knots for the aircraft and the long-range message. A turn of 40
    // means (40 / 4.733) squared, about 71 degrees a minute. The static message has 424 bits, or
    // 71 characters, and at 60 a sentence it needs two.
    return {
        {"class A turning", AisBits().U(1, 6).U(0, 2).U(244123456, 30).U(7, 4).S(40, 8)
             .U(123, 10).U(1, 1).S(2700000, 28).S(31500000, 27).U(2345, 12).U(233, 9)
             .U(30, 6).U(0, 2).U(0, 3).U(0, 1).U(0, 19),
         {{"status", "7"}, {"turn", "71"}, {"speed", "12.3"}, {"lon", "4.5"}, {"lat", "52.5"},
          {"course", "234.5"}, {"heading", "233"}, {"second", "30"}}},
        {"class A south west", AisBits().U(3, 6).U(0, 2).U(725000001, 30).U(0, 4).S(-127, 8)
             .U(1022, 10).U(0, 1).S(-42150000, 28).S(-20100000, 27).U(0, 12).U(0, 9)
             .U(59, 6).U(0, 2).U(0, 3).U(1, 1).U(0, 19),
         {{"turn", "fastleft"}, {"speed", "fast"}, {"lon", "-70.25"}, {"lat", "-33.5"}}},
        {"base station", AisBits().U(4, 6).U(0, 2).U(2442000, 30).U(2026, 14).U(12, 4)
             .U(31, 5).U(23, 5).U(59, 6).U(58, 6).U(1, 1).S(2760000, 28).S(31476000, 27)
             .U(1, 4).U(0, 10).U(0, 1).U(0, 19),
         {{"timestamp", "2026-12-31T23:59:58Z"}, {"lon", "4.6"}, {"lat", "52.46"},
          {"epfd", "1"}}},
        {"static in two fragments", AisBits().U(5, 6).U(0, 2).U(244555000, 30).U(0, 2)
             .U(9123456, 30).T("PA1234", 7).T("TEST VESSEL", 20).U(70, 8).U(100, 9).U(20, 9)
             .U(5, 6).U(10, 6).U(1, 4).U(6, 4).U(15, 5).U(14, 5).U(30, 6).U(65, 8)
             .T("IJMUIDEN", 20).U(0, 1).U(0, 1),
         {{"shipname", "TEST VESSEL"}, {"callsign", "PA1234"}, {"destination", "IJMUIDEN"},
          {"shiptype", "70"}, {"to_bow", "100"}, {"eta", "06-15T14:30Z"}, {"draught", "6.5"},
          {"imo", "9123456"}}},
        {"SAR aircraft", AisBits().U(9, 6).U(0, 2).U(111244001, 30).U(300, 12).U(140, 10)
             .U(0, 1).S(2580000, 28).S(31560000, 27).U(900, 12).U(12, 6).U(0, 8).U(0, 1)
             .U(0, 3).U(0, 1).U(0, 1).U(0, 20),
         {{"alt", "300"}, {"speed", "140"}, {"lon", "4.3"}, {"lat", "52.6"}, {"course", "90"}}},
        {"class B", AisBits().U(18, 6).U(0, 2).U(244777000, 30).U(0, 8).U(65, 10).U(1, 1)
             .S(2754000, 28).S(31488000, 27).U(1800, 12).U(181, 9).U(20, 6).U(0, 2).U(1, 1)
             .U(0, 1).U(1, 1).U(1, 1).U(1, 1).U(0, 1).U(0, 1).U(0, 20),
         {{"speed", "6.5"}, {"lon", "4.59"}, {"lat", "52.48"}, {"course", "180"},
          {"heading", "181"}}},
        {"class B extended", AisBits().U(19, 6).U(0, 2).U(244888000, 30).U(0, 8).U(52, 10)
             .U(0, 1).S(2748000, 28).S(31494000, 27).U(2700, 12).U(268, 9).U(40, 6).U(0, 4)
             .T("SAILOR", 20).U(36, 8).U(8, 9).U(2, 9).U(1, 6).U(2, 6).U(1, 4).U(0, 1)
             .U(1, 1).U(0, 1).U(0, 4),
         {{"shipname", "SAILOR"}, {"shiptype", "36"}, {"speed", "5.2"}, {"lon", "4.58"},
          {"lat", "52.49"}, {"to_stern", "2"}}},
        {"aid to navigation", AisBits().U(21, 6).U(0, 2).U(992446000, 30).U(14, 5)
             .T("IJMUIDEN NOORD PIER", 20).U(1, 1).S(2745000, 28).S(31482000, 27).U(0, 9)
             .U(0, 9).U(0, 6).U(0, 6).U(7, 4).U(60, 6).U(0, 1).U(0, 8).U(0, 1).U(1, 1)
             .U(0, 1).U(0, 1),
         {{"aid_type", "14"}, {"name", "IJMUIDEN NOORD PIER"}, {"lon", "4.575"},
          {"lat", "52.47"}, {"virtual_aid", "true"}}},
        {"long range", AisBits().U(27, 6).U(0, 2).U(244999000, 30).U(1, 1).U(0, 1).U(0, 4)
             .S(2730, 18).S(31482, 17).U(12, 6).U(270, 9).U(0, 1).U(1, 1),
         {{"lon", "4.55"}, {"lat", "52.47"}, {"speed", "12"}, {"course", "270"}}},
    };
}
// clang-format on

std::string Shown(const FlatValue& value) {
    // Gives a value the spelling used in Encoded::expected, so that texts, flags and numbers can
    // all be compared as strings.
    switch (value.kind) {
        case FlatValue::Kind::String:
            return value.text;
        case FlatValue::Kind::Bool:
            return value.flag ? "true" : "false";
        case FlatValue::Kind::Null:
            return "null";
        // Numbers are formatted below the switch.
        case FlatValue::Kind::Number:
            break;
    }
    std::ostringstream text;
    // The default of 6 digits would turn the IMO number 9123456 into 9.12346e+06; 12 digits show
    // it whole and still print 4.5 as 4.5.
    text.precision(12);
    text << value.number;
    return text.str();
}

// Works in two steps: gpsdecode must read the values meant, which proves the encoder, and then the
// tool must agree with gpsdecode. The tool's values are therefore not compared with the expected
// texts directly.
TEST(AisPeer, EncodedTypesReadAsMeantByGpsdecodeAndTheTool) {
    const std::vector<Encoded> messages = EncodedMessages();
    std::string lines;
    for (const Encoded& message : messages) {
        for (const std::string& sentence : message.bits.Sentences()) {
            lines += sentence + "\r\n";
        }
    }
    const std::string file = tools_test::WriteTempFile("ais_encoded.nmea", lines);
    const std::vector<FlatObject> gpsd = Gpsdecode(file);
    const std::vector<FlatObject> ours = Voyago(file);
    // The loop uses one index for all three lists, so a lost or extra message has to end the test
    // here.
    ASSERT_EQ(gpsd.size(), messages.size());
    ASSERT_EQ(ours.size(), messages.size());
    for (std::size_t i = 0; i < messages.size(); ++i) {
        for (const auto& [key, value] : messages[i].expected) {
            ASSERT_TRUE(gpsd[i].count(key)) << messages[i].name << ": gpsdecode has no " << key;
            EXPECT_EQ(Shown(gpsd[i].at(key)), value) << messages[i].name << " " << key;
            // Disagreements passes over a field that the tool does not print, so its presence is
            // required here.
            ASSERT_TRUE(ours[i].count(key)) << messages[i].name << ": the tool has no " << key;
        }
    }
    // As many pairs as messages means that none was skipped as a type the tool does not read.
    EXPECT_EQ(ComparePairs(ours, gpsd), messages.size());
}

}  // namespace
