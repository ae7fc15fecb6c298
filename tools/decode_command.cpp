#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/app_context.h"
#include "nav/units.h"
#include "nmea/decoders.h"
#include "settings/app_settings.h"
#include "tools/commands.h"
#include "tools/decode_json.h"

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
        context.decoders.LocalTime = [fixed = *arguments.clock] { return fixed; };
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

int ReportUnreadable(const InputFile& input, int error) {
    std::fprintf(stderr, "voyagotool: cannot read %s: %s\n", input.Name().c_str(),
                 std::strerror(error));
    return 1;
}

}  // namespace

int RunDecode(const DecodeArguments& arguments, OutputBuffer& out) {
    InputFile input(arguments.file);
    if (!input.IsOpen()) {
        return ReportUnreadable(input, errno);
    }
    app::AppContext context;
    ApplyArguments(arguments, context);
    // With --summary only the last result is kept; the assembler keeps the last sentence.
    std::optional<nmea::DecodeResult> lastResult;
    context.assembler.SetHandler([&](std::string_view sentence) {
        nmea::DecodeResult result = nmea::DecodeSentence(context.decoders, sentence);
        if (arguments.summary) {
            lastResult = result;
        } else {
            SentenceOutcome outcome{sentence, result};
            WriteDecodedLine(out, &outcome, context);
        }
    });

    auto buffer = std::make_unique<char[]>(kChunkSize);
    while (true) {
        ssize_t n = input.Read(buffer.get(), kChunkSize);
        if (n < 0) {
            int error = errno;
            out.Flush();
            return ReportUnreadable(input, error);
        }
        if (n == 0) {
            break;
        }
        context.assembler.AssembleText(std::string_view(buffer.get(), static_cast<std::size_t>(n)));
    }
    if (arguments.summary) {
        SentenceOutcome last{context.assembler.LastSentence(),
                             lastResult.value_or(nmea::DecodeResult::Ignored)};
        WriteDecodedLine(out, lastResult ? &last : nullptr, context);
    }
    return 0;
}

}  // namespace tools
