// Real receivers' logs through assembly and decoding, with the default decoder options and with
// all of them on. EXPECTED.tsv holds the counters and final labels of every run; set
// VOYAGO_UPDATE_GOLDEN=1 to rewrite it after an intended change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "nav/calc.h"
#include "nmea/assembler.h"
#include "nmea/decoders.h"

namespace {

// Defined ahead of its users in this file, so it is initialised before the parameter list below is
// set up.
const std::string kCorpus = std::string(VOYAGO_TEST_DATA) + "/nmea-corpus/";

// Binary mode keeps the carriage returns that end sentences in the logs. A file that cannot be
// opened gives an empty string, so callers have to check for that where it matters.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Empty cells between tabs are kept, but a tab at the very end adds no cell: "a\t\tb" gives three
// cells and "a\t" gives one.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    std::string cell;
    while (std::getline(in, cell, '\t')) {
        cells.push_back(cell);
    }
    return cells;
}

// One row of INDEX.tsv, by column name.
using IndexRow = std::map<std::string, std::string>;

// The first line names the columns. A row shorter than the header lacks its last columns
// altogether, and cells beyond the header are ignored. The file is read as binary, so its lines
// must end in a plain line feed, or a carriage return would stick to the last column's name.
std::vector<IndexRow> ReadIndex() {
    std::istringstream in(ReadFile(kCorpus + "INDEX.tsv"));
    std::string line;
    std::getline(in, line);
    std::vector<std::string> header = SplitTabs(line);
    std::vector<IndexRow> rows;
    while (std::getline(in, line)) {
        std::vector<std::string> cells = SplitTabs(line);
        IndexRow row;
        for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) {
            row[header[i]] = cells[i];
        }
        rows.push_back(row);
    }
    return rows;
}

// A missing column gives -1, which no count can equal, so a misspelt name fails the comparison
// instead of passing as zero. An empty cell reads as 0.
int Column(const IndexRow& row, const std::string& name) {
    auto found = row.find(name);
    return found == row.end() ? -1 : std::atoi(found->second.c_str());
}

// What one pass over a log leaves behind. The decoders write into counters and labels by reference
// while RunLog runs.
struct FileRun {
    nmea::SentenceCounters counters;
    nmea::LiveLabels labels;
    std::vector<std::string> sentences;  // every completed sentence, in order
    int positionsOutOfRange = 0;
};

// Feeds the file in pieces of about one serial notification, assembling after each.
FileRun RunLog(const std::string& bytes, bool allOptions) {
    FileRun run;
    nmea::NavState state;
    settings::AppSettings settings;
    // All three options switch together; the other settings keep their defaults in both runs.
    settings.AcceptNmea23 = settings.VerifyChecksum = settings.SkipVoidFixes = allOptions;
    nav::GotoRequest go;
    nav::CalcRecord calc;
    // A fixed time for both the local and the UTC clock keeps anything the decoders take from the
    // clock the same in each run, which the golden comparison needs.
    auto clock = [] { return nmea::LocalDateTime{2026, 12, 20, 9, 5, 7}; };
    nmea::DecoderContext context{state, run.counters, settings, run.labels, go, calc, clock};
    context.UtcTime = clock;
    nmea::SentenceAssembler assembler([&](std::string_view sentence) {
        run.sentences.emplace_back(sentence);
        // Written as a negated "within range" so that a NaN counts as out of range too; testing
        // for "greater than 90" would let it through. The current position is looked at after each
        // decoded sentence, also one that carries no position.
        if (nmea::DecodeSentence(context, sentence) == nmea::DecodeResult::Decoded &&
            !(std::fabs(settings.CurLat) <= 90.0f && std::fabs(settings.CurLon) <= 180.0f)) {
            ++run.positionsOutOfRange;
        }
    });
    // Pieces of 100 bytes cut sentences at arbitrary places, so the open sentence has to carry
    // over from one piece to the next.
    for (std::size_t at = 0; at < bytes.size(); at += 100) {
        assembler.Append(std::string_view(bytes).substr(at, 100));
        assembler.AssembleSentences();
    }
    return run;
}

// Writes the file name, the option set, a received/discarded pair such as "12/3" for each of the
// five types, and six labels. The order is part of the golden format: changing it means rewriting
// EXPECTED.tsv.
std::string GoldenLine(const std::string& file, bool allOptions, const FileRun& run) {
    const nmea::SentenceCounters& c = run.counters;
    std::ostringstream line;
    line << file << '\t' << (allOptions ? "all" : "default");
    for (const nmea::SentenceCount* count : {&c.RMC, &c.GGA, &c.VTG, &c.RMB, &c.RMA}) {
        line << '\t' << count->Received << '/' << count->Discarded;
    }
    line << '\t' << run.labels.latitude << '\t' << run.labels.longitude << '\t' << run.labels.speed
         << '\t' << run.labels.course << '\t' << run.labels.tijd << '\t' << run.labels.datum;
    return line.str();
}

class CorpusTest : public ::testing::TestWithParam<IndexRow> {};

// The received counts are checked against two sources, the sentences seen in this run and
// INDEX.tsv. They are the same with and without options, because a discarded sentence still counts
// as received.
TEST_P(CorpusTest, CountsAndPositionsHoldWithAndWithoutOptions) {
    const IndexRow& row = GetParam();
    const std::string bytes = ReadFile(kCorpus + row.at("file"));
    ASSERT_FALSE(bytes.empty());
    for (bool allOptions : {false, true}) {
        SCOPED_TRACE(allOptions ? "all options" : "default options");
        FileRun run = RunLog(bytes, allOptions);
        const nmea::SentenceCounters& c = run.counters;
        const std::vector<std::pair<const char*, const nmea::SentenceCount*>> types{
            {"RMC", &c.RMC}, {"GGA", &c.GGA}, {"VTG", &c.VTG}, {"RMB", &c.RMB}, {"RMA", &c.RMA}};
        for (const auto& [type, count] : types) {
            int inFile = 0;
            for (const std::string& sentence : run.sentences) {
                // Proprietary sentences are left out because their letters can look like a type:
                // characters four to six of "$PGRMC" are "RMC".
                inFile += !nmea::IsProprietary(sentence) && nmea::SentenceType(sentence) == type;
            }
            EXPECT_EQ(count->Received, inFile) << type;
            EXPECT_EQ(count->Received, Column(row, type)) << type << " against INDEX.tsv";
            EXPECT_LE(count->Discarded, count->Received) << type;
        }
        EXPECT_EQ(run.positionsOutOfRange, 0);
    }
}

// GoogleTest allows only letters, digits and underscores in a parameter name, so "log-1.txt"
// becomes "log_1". Names must also be unique, so two logs may not differ only in their extension
// or punctuation.
std::string ParamName(const ::testing::TestParamInfo<IndexRow>& info) {
    std::string name;
    for (char ch : info.param.at("file").substr(0, info.param.at("file").rfind('.'))) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Logs, CorpusTest, ::testing::ValuesIn(ReadIndex()), ParamName);

TEST(Corpus, MatchesTheGoldenCountersAndLabels) {
    std::ostringstream actual;
    for (const IndexRow& row : ReadIndex()) {
        const std::string bytes = ReadFile(kCorpus + row.at("file"));
        for (bool allOptions : {false, true}) {
            actual << GoldenLine(row.at("file"), allOptions, RunLog(bytes, allOptions)) << '\n';
        }
    }
    const std::string golden = kCorpus + "EXPECTED.tsv";
    // Being set is enough, whatever the value: "0" rewrites the file as well.
    if (std::getenv("VOYAGO_UPDATE_GOLDEN") != nullptr) {
        // The temporary stream is closed at the end of this statement, so the comparison below
        // already reads the new contents.
        std::ofstream(golden, std::ios::binary) << actual.str();
    }
    EXPECT_EQ(actual.str(), ReadFile(golden));
}

// The share of RMC and VTG sentences that the comma-count rule alone discards (with the default
// options), checked against the comma columns of INDEX.tsv and printed as a table.
TEST(Corpus, CommaRuleShareAgreesWithTheIndex) {
    std::ostringstream table;
    table << std::left << std::setw(26) << "file"
          << "RMC  by-commas  share   VTG  by-commas  share\n";
    int rmcAll = 0, rmcCut = 0, vtgAll = 0, vtgCut = 0;
    for (const IndexRow& row : ReadIndex()) {
        FileRun run = RunLog(ReadFile(kCorpus + row.at("file")), false);
        int rmc = 0, rmcWrong = 0, vtg = 0, vtgWrong = 0;
        for (const std::string& sentence : run.sentences) {
            // The empty type keeps proprietary sentences out of both counts.
            std::string_view type =
                nmea::IsProprietary(sentence) ? "" : nmea::SentenceType(sentence);
            int commas = nmea::CountCommas(sentence);
            if (type == "RMC") {
                ++rmc;
                // Adds one for each sentence whose comma count is off.
                rmcWrong += commas != nmea::ExpectedCommas("RMC");
            } else if (type == "VTG") {
                ++vtg;
                vtgWrong += commas != nmea::ExpectedCommas("VTG");
            }
        }
        // The index counts the sentences that do have the classic number of commas, 11 for RMC and
        // 8 for VTG, so the wrong ones are subtracted first.
        EXPECT_EQ(rmc - rmcWrong, Column(row, "RMC_11c")) << row.at("file");
        EXPECT_EQ(vtg - vtgWrong, Column(row, "VTG_8c")) << row.at("file");
        // Only an upper bound holds here, since sentences are discarded for other reasons too,
        // such as empty fields.
        EXPECT_LE(rmcWrong, run.counters.RMC.Discarded);
        EXPECT_LE(vtgWrong, run.counters.VTG.Discarded);
        auto share = [](int part, int whole) {
            // A log without sentences of the type shows "-" and avoids a division by zero.
            // Otherwise 1 of 8 gives "12.5%".
            if (whole == 0) {
                return std::string("-");
            }
            std::ostringstream text;
            text << std::fixed << std::setprecision(1) << 100.0 * part / whole << '%';
            return text.str();
        };
        table << std::left << std::setw(26) << row.at("file") << std::right << std::setw(3) << rmc
              << std::setw(11) << rmcWrong << std::setw(8) << share(rmcWrong, rmc) << std::setw(6)
              << vtg << std::setw(11) << vtgWrong << std::setw(8) << share(vtgWrong, vtg) << '\n';
        rmcAll += rmc;
        rmcCut += rmcWrong;
        vtgAll += vtg;
        vtgCut += vtgWrong;
    }
    table << std::left << std::setw(26) << "all" << std::right << std::setw(3) << rmcAll
          << std::setw(11) << rmcCut << std::setw(8) << "" << std::setw(6) << vtgAll
          << std::setw(11) << vtgCut << '\n';
    // The table is for reading only; nothing compares it.
    std::cout << table.str();
}

}  // namespace
