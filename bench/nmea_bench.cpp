// Sentence assembly plus decoding over the receivers' logs of the test corpus, repeated to a few
// megabytes and fed in serial-sized pieces; and over only their RMC, GGA and VTG lines, the mix
// that replaying and converting long fix logs sees. Items are sentences.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "nav/calc.h"
#include "nmea/assembler.h"
#include "nmea/decoders.h"

// Every allocation of the program is counted, so the benchmark shows that decoding a stream
// allocates nothing once the strings have their capacity.
namespace {
std::atomic<std::int64_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}
// GCC takes the malloc/free pair of a replaced operator new for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

constexpr std::size_t kStreamBytes = 4 << 20;
constexpr std::size_t kPiece = 1024;

std::vector<std::filesystem::path> CorpusLogs() {
    std::vector<std::filesystem::path> logs;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(VOYAGO_TEST_DATA) + "/nmea-corpus")) {
        if (entry.path().extension() == ".nmea") {
            logs.push_back(entry.path());
        }
    }
    std::sort(logs.begin(), logs.end());
    return logs;
}

std::string ReadLog(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Repeated(const std::string& logs) {
    std::string repeated;
    while (!logs.empty() && repeated.size() < kStreamBytes) {
        repeated += logs;
    }
    return repeated;
}

const std::string& MixedStream() {
    static const std::string stream = [] {
        std::string logs;
        for (const auto& log : CorpusLogs()) {
            logs += ReadLog(log);
        }
        return Repeated(logs);
    }();
    return stream;
}

bool IsFixLine(std::string_view line) {
    if (line.size() < 7 || line[0] != '$' || line[6] != ',') {
        return false;
    }
    std::string_view type = line.substr(3, 3);
    return type == "RMC" || type == "GGA" || type == "VTG";
}

const std::string& FixStream() {
    static const std::string stream = [] {
        std::string fixes;
        for (const auto& log : CorpusLogs()) {
            std::istringstream in(ReadLog(log));
            std::string line;
            while (std::getline(in, line)) {
                if (IsFixLine(line)) {
                    fixes += line + "\n";
                }
            }
        }
        return Repeated(fixes);
    }();
    return stream;
}

void AssembleAndDecode(benchmark::State& benchState, const std::string& stream, bool allOptions) {
    nmea::NavState state;
    nmea::SentenceCounters counters;
    settings::AppSettings settings;
    settings.AcceptNmea23 = settings.VerifyChecksum = settings.SkipVoidFixes = allOptions;
    nmea::LiveLabels labels;
    nav::GotoRequest go;
    nav::CalcRecord calc;
    nmea::DecoderContext context(state, counters, settings, labels, go, calc);
    std::int64_t sentences = 0;
    nmea::SentenceAssembler assembler([&](std::string_view sentence) {
        ++sentences;
        nmea::DecodeSentence(context, sentence);
    });
    auto feedStream = [&] {
        counters = {};
        for (std::size_t at = 0; at < stream.size(); at += kPiece) {
            assembler.Append(std::string_view(stream).substr(at, kPiece));
            assembler.AssembleSentences();
        }
    };
    feedStream();  // gives the buffers and texts their capacity
    sentences = 0;
    std::int64_t allocationsBefore = allocations.load(std::memory_order_relaxed);
    for (auto _ : benchState) {
        feedStream();
        benchmark::DoNotOptimize(settings.CurLat);
    }
    benchState.counters["allocations"] =
        static_cast<double>(allocations.load(std::memory_order_relaxed) - allocationsBefore);
    benchState.SetItemsProcessed(sentences);
    benchState.SetBytesProcessed(
        static_cast<std::int64_t>(benchState.iterations() * stream.size()));
    benchState.counters["decoded"] =
        static_cast<double>(counters.RMC.Received + counters.GGA.Received + counters.VTG.Received +
                            counters.RMB.Received + counters.RMA.Received);
}

void BM_AssembleAndDecode(benchmark::State& state) {
    AssembleAndDecode(state, MixedStream(), false);
}
void BM_AssembleAndDecodeAllOptions(benchmark::State& state) {
    AssembleAndDecode(state, MixedStream(), true);
}
// RMC, GGA and VTG only, with the NMEA 2.3 layouts, the checksum test and void fixes skipped.
void BM_AssembleAndDecodeFixesAllOptions(benchmark::State& state) {
    AssembleAndDecode(state, FixStream(), true);
}

BENCHMARK(BM_AssembleAndDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssembleAndDecodeAllOptions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssembleAndDecodeFixesAllOptions)->Unit(benchmark::kMillisecond);

}  // namespace
