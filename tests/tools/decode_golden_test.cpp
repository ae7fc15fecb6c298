// The decode command's whole output over every log of the receiver corpus and over a long
// generated mix of fix sentences, held against fingerprints of outputs that were checked once:
// any change of a byte anywhere in a line shows. Set VOYAGO_UPDATE_GOLDEN=1 to rewrite
// decode_golden.tsv after an intended change of the output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/tool_runner.h"

namespace {

using tools_test::DataPath;
using tools_test::RunTool;
using tools_test::WriteTempFile;

const std::string kCorpus = std::string(VOYAGO_TEST_DATA) + "/nmea-corpus";
const std::string kGolden = DataPath("decode_golden.tsv");

// A fixed clock: RMA takes the computer's date and time, a GGA before any RMC its date.
const std::vector<std::string> kClock = {"--clock", "2026-12-20T09:05:07"};
const std::vector<std::string> kAllOptions = {"--nmea23", "--checksum", "--skip-void", "--unit",
                                              "Km"};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// 64-bit FNV-1a with the length: enough to notice a changed byte, small enough to commit.
std::string Fingerprint(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : bytes) {
        hash = (hash ^ c) * 0x100000001b3ULL;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%016llx/%zu", static_cast<unsigned long long>(hash),
                  bytes.size());
    return text;
}

std::vector<std::filesystem::path> CorpusLogs() {
    std::vector<std::filesystem::path> logs;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
        if (entry.path().extension() == ".nmea") {
            logs.push_back(entry.path());
        }
    }
    std::sort(logs.begin(), logs.end());
    return logs;
}

// The corpus's RMC, GGA and VTG lines (CR LF kept), in log order, repeated to `lines` lines.
std::string FixMix(std::size_t lines) {
    std::vector<std::string> fixes;
    for (const auto& log : CorpusLogs()) {
        std::istringstream in(ReadFile(log));
        std::string line;
        while (std::getline(in, line)) {
            std::string_view type = std::string_view(line).substr(0, 7);
            if (type.size() == 7 && type[0] == '$' && type[6] == ',' &&
                (type.substr(3, 3) == "RMC" || type.substr(3, 3) == "GGA" ||
                 type.substr(3, 3) == "VTG")) {
                fixes.push_back(line + "\n");
            }
        }
    }
    std::string mix;
    for (std::size_t i = 0; i < lines && !fixes.empty(); ++i) {
        mix += fixes[i % fixes.size()];
    }
    return mix;
}

using Fingerprints = std::map<std::string, std::string>;

Fingerprints ReadGolden() {
    Fingerprints golden;
    std::istringstream in(ReadFile(kGolden));
    std::string name;
    std::string print;
    while (in >> name >> print) {
        golden[name] = print;
    }
    return golden;
}

// Every run the fingerprints cover: name, arguments.
std::vector<std::pair<std::string, std::vector<std::string>>> Runs() {
    std::vector<std::pair<std::string, std::vector<std::string>>> runs;
    auto add = [&runs](const std::string& name, const std::string& file, bool options) {
        std::vector<std::string> args = {"decode"};
        args.insert(args.end(), kClock.begin(), kClock.end());
        if (options) {
            args.insert(args.end(), kAllOptions.begin(), kAllOptions.end());
        }
        args.push_back(file);
        runs.emplace_back(name + (options ? ".options" : ".plain"), args);
    };
    for (const auto& log : CorpusLogs()) {
        add(log.stem().string(), log.string(), false);
        add(log.stem().string(), log.string(), true);
    }
    std::string mix = WriteTempFile("fix_mix.nmea", FixMix(50000));
    add("fix-mix-50000", mix, false);
    add("fix-mix-50000", mix, true);
    return runs;
}

TEST(DecodeGolden, WholeOutputOfTheCorpusAndAFixMixIsUnchanged) {
    Fingerprints seen;
    for (const auto& [name, args] : Runs()) {
        tools_test::ToolRun run = RunTool(args);
        ASSERT_EQ(run.status, 0) << name << ": " << run.err;
        seen[name] = Fingerprint(run.out);
    }
    if (std::getenv("VOYAGO_UPDATE_GOLDEN") != nullptr) {
        std::ofstream out(kGolden, std::ios::binary);
        for (const auto& [name, print] : seen) {
            out << name << '\t' << print << '\n';
        }
        GTEST_SKIP() << "rewrote " << kGolden;
    }
    Fingerprints golden = ReadGolden();
    EXPECT_EQ(golden.size(), seen.size());
    for (const auto& [name, print] : seen) {
        EXPECT_EQ(print, golden[name]) << name;
    }
}

}  // namespace
