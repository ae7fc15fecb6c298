#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/app_context.h"
#include "nav/units.h"
#include "nmea/comm_source.h"
#include "nmea/decoders.h"
#include "nmea/fix_watch.h"
#include "nmea/gpsd_relay.h"
#include "settings/app_settings.h"
#include "tools/commands.h"
#include "tools/decode_json.h"
#include "tools/network_reader.h"

namespace tools {
namespace {

// Large reads: the assembler takes any piece size, and a few big ones keep a long file cheap.
constexpr std::size_t kChunkSize = 1 << 20;

// The program's shared state as it starts, with the options the command line gives.
void ApplyArguments(const DecodeArguments& arguments, app::AppContext& context) {
    settings::AppSettings& settings = context.settings;
    settings.DistanceUnit = arguments.unit;
    settings.DistanceFactor = nav::UnitFactor(arguments.unit);
    settings.AcceptNmea23 = arguments.nmea23;
    settings.VerifyChecksum = arguments.checksum;
    settings.SkipVoidFixes = arguments.skipVoid;
    if (arguments.clock) {
        // One fixed time for both clocks: the local one of RMA and the UTC one of GGA.
        context.decoders.LocalTime = [fixed = *arguments.clock] { return fixed; };
        context.decoders.UtcTime = context.decoders.LocalTime;
    }
}

// The input file as a descriptor, closed on every way out.
class InputFile {
  public:
    explicit InputFile(const std::string& path) : path_(path) {
        fd_ = UsesStandardInput() ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    ~InputFile() {
        if (fd_ >= 0 && !UsesStandardInput()) {
            ::close(fd_);
        }
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    std::string Name() const { return UsesStandardInput() ? "standard input" : path_; }

    // Bytes read into `buffer` (0 at the end), or -1 with errno set.
    ssize_t Read(char* buffer, std::size_t size) {
        ssize_t n = 0;
        do {
            n = ::read(fd_, buffer, size);
        } while (n < 0 && errno == EINTR);
        return n;
    }

  private:
    bool UsesStandardInput() const { return path_ == "-"; }

    std::string path_;
    int fd_ = -1;
};

int ReportUnreadable(const std::string& name, int error) {
    std::fprintf(stderr, "voyagotool: cannot read %s: %s\n", name.c_str(), std::strerror(error));
    return 1;
}

// The program's input chain for one run: text in, one JSON line per sentence out (or only
// the last with --summary), and no sentence after --count of them.
class DecodeRun {
  public:
    DecodeRun(const DecodeArguments& arguments, OutputBuffer& out)
        : arguments_(arguments), out_(out) {
        ApplyArguments(arguments, context_);
        context_.assembler.SetHandler([this](std::string_view sentence) { Decode(sentence); });
    }

    void Take(std::string_view text) { context_.assembler.AssembleText(text); }
    bool Done() const { return arguments_.count > 0 && decoded_ >= arguments_.count; }
    app::AppContext& Context() { return context_; }

    std::string_view LastSentence() const { return lastSentence_; }

    void Finish() {
        if (arguments_.summary) {
            SentenceOutcome last{LastSentence(), lastResult_.value_or(nmea::DecodeResult::Ignored)};
            WriteDecodedLine(out_, lastResult_ ? &last : nullptr, context_);
        }
        // Runs longer than any sentence can be were dropped at the assembly's bound.
        const std::string dropped = nmea::DroppedText(context_.assembler.DroppedBytes());
        if (!dropped.empty()) {
            out_.Flush();
            std::fprintf(stderr, "voyagotool: %s\n", dropped.c_str());
        }
    }

  private:
    // The "$" sentences only: AIS and the other encapsulated sentences are the ais command's.
    void Decode(std::string_view sentence) {
        if (Done() || nmea::IsEncapsulated(sentence)) {
            return;
        }
        ++decoded_;
        nmea::DecodeResult result = nmea::DecodeSentence(context_.decoders, sentence);
        if (arguments_.summary) {
            lastResult_ = result;
            lastSentence_.assign(sentence);
        } else {
            SentenceOutcome outcome{sentence, result};
            WriteDecodedLine(out_, &outcome, context_);
        }
    }

    const DecodeArguments& arguments_;
    OutputBuffer& out_;
    app::AppContext context_;
    long decoded_ = 0;
    // With --summary only the last decoded sentence and its result are kept.
    std::optional<nmea::DecodeResult> lastResult_;
    std::string lastSentence_;
};

int DecodeFile(const DecodeArguments& arguments, OutputBuffer& out) {
    InputFile input(arguments.file);
    if (!input.IsOpen()) {
        return ReportUnreadable(input.Name(), errno);
    }
    DecodeRun run(arguments, out);
    auto buffer = std::make_unique<char[]>(kChunkSize);
    while (!run.Done()) {
        ssize_t n = input.Read(buffer.get(), kChunkSize);
        if (n < 0) {
            int error = errno;
            out.Flush();
            return ReportUnreadable(input.Name(), error);
        }
        if (n == 0) {
            break;
        }
        run.Take(std::string_view(buffer.get(), static_cast<std::size_t>(n)));
    }
    run.Finish();
    return 0;
}

// The milliseconds left before --seconds runs out; -1 without a limit.
int MillisecondsLeft(const std::optional<std::chrono::steady_clock::time_point>& deadline) {
    if (!deadline) {
        return -1;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        *deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::int64_t>(0, left.count()));
}

int DecodeSource(const nmea::CommSource& source, const DecodeArguments& arguments,
                 OutputBuffer& out) {
    const std::string name = nmea::DescribeSource(source);
    NetworkReader reader;
    std::string error;
    if (!reader.Open(source, error)) {
        std::fprintf(stderr, "voyagotool: cannot open %s: %s\n", name.c_str(), error.c_str());
        return 1;
    }
    const bool gpsd = source.kind == nmea::CommSourceKind::Gpsd;
    if (gpsd && !reader.Send(std::string(nmea::kGpsdWatch))) {
        return ReportUnreadable(name, errno);
    }
    std::optional<std::chrono::steady_clock::time_point> deadline;
    if (arguments.seconds > 0.0) {
        deadline = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(arguments.seconds));
    }
    DecodeRun run(arguments, out);
    run.Context().assembler.SetLineFeedEnds(true);
    nmea::GpsdRelay relay;
    std::string relayed;
    auto buffer = std::make_unique<char[]>(kChunkSize);
    while (!run.Done()) {
        const int wait = MillisecondsLeft(deadline);
        if (wait == 0) {
            break;
        }
        ssize_t n = reader.Read(buffer.get(), kChunkSize, wait);
        if (n == NetworkReader::kTimedOut) {
            break;
        }
        if (n < 0) {
            int fault = errno;
            out.Flush();
            return ReportUnreadable(name, fault);
        }
        if (n == 0) {
            break;
        }
        const std::string_view text(buffer.get(), static_cast<std::size_t>(n));
        if (gpsd) {
            relayed.clear();
            relay.Take(text, relayed);
            run.Take(relayed);
        } else {
            run.Take(text);
        }
    }
    run.Finish();
    return 0;
}

}  // namespace

int RunDecode(const DecodeArguments& arguments, OutputBuffer& out) {
    if (arguments.file.find("://") != std::string::npos) {
        const std::optional<nmea::CommSource> source = nmea::ParseSourceUrl(arguments.file);
        if (!source) {
            std::fprintf(stderr,
                         "voyagotool: %s is no source: tcp://HOST:PORT, udp://:PORT or "
                         "gpsd://HOST[:PORT] with a port from 1 to 65535\n",
                         arguments.file.c_str());
            return 2;
        }
        return DecodeSource(*source, arguments, out);
    }
    return DecodeFile(arguments, out);
}

}  // namespace tools
