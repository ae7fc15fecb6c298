/*
 * Feeds an InputRun from a file, standard input or a network source. ReadInput chooses the path by
 * looking for "://" in the name; ReadFile and ReadSource then pass each piece to the run until it
 * is done or the input ends. Both call Finish on a normal end but not after a read error, where
 * the output so far is flushed and status 1 returned.
 */
#include "tools/input_reader.h"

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

#include "nmea/comm_source.h"
#include "nmea/gpsd_relay.h"
#include "tools/network_reader.h"

namespace tools {
namespace {

// Large reads: the assembler takes any piece size, and a few big ones keep a long file cheap.
constexpr std::size_t kChunkSize = 1 << 20;

// The input file as a descriptor, closed on every way out.
class InputFile {
  public:
    explicit InputFile(const std::string& path) : path_(path) {
        fd_ = UsesStandardInput() ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    ~InputFile() {
        // Standard input was not opened here, so it is left open for the rest of the process.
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
            // A signal can interrupt a read before any byte has arrived. That is no fault of the
            // input, so the read is simply repeated.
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

int ReadFile(const std::string& file, InputRun& run, OutputBuffer& out) {
    InputFile input(file);
    if (!input.IsOpen()) {
        return ReportUnreadable(input.Name(), errno);
    }
    // One mebibyte is too much to put on the stack without risk, so the buffer lives on the heap
    // and is reused for each read.
    auto buffer = std::make_unique<char[]>(kChunkSize);
    while (!run.Done()) {
        ssize_t n = input.Read(buffer.get(), kChunkSize);
        if (n < 0) {
            // Saved first, because the flush may make system calls that overwrite errno. Flushing
            // before the report puts the finished lines ahead of the fault message.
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
    // Held at 0 because a negative wait means no limit. A deadline passed by 40 ms gives 0, not
    // -40, and one 2.5 ms ahead is cut to 2.
    return static_cast<int>(std::max<std::int64_t>(0, left.count()));
}

int ReadSource(const nmea::CommSource& source, double seconds, InputRun& run, OutputBuffer& out) {
    const std::string name = nmea::DescribeSource(source);
    NetworkReader reader;
    std::string error;
    if (!reader.Open(source, error)) {
        std::fprintf(stderr, "voyagotool: cannot open %s: %s\n", name.c_str(), error.c_str());
        return 1;
    }
    const bool gpsd = source.kind == nmea::CommSourceKind::Gpsd;
    // A gpsd server reports nothing until it is asked to, so the watch request has to go out
    // before the first read.
    if (gpsd && !reader.Send(std::string(nmea::kGpsdWatch))) {
        return ReportUnreadable(name, errno);
    }
    std::optional<std::chrono::steady_clock::time_point> deadline;
    // Zero or less sets no deadline, and the loop then waits as long as the source stays open. The
    // steady clock keeps the limit right when the system time is changed.
    if (seconds > 0.0) {
        deadline = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(seconds));
    }
    run.SetLineFeedEnds(true);
    // Lives outside the loop so that one relay sees the whole stream, as a read can end in the
    // middle of a report.
    nmea::GpsdRelay relay;
    std::string relayed;
    auto buffer = std::make_unique<char[]>(kChunkSize);
    while (!run.Done()) {
        const int wait = MillisecondsLeft(deadline);
        if (wait == 0) {
            break;
        }
        ssize_t n = reader.Read(buffer.get(), kChunkSize, wait);
        // Tested ahead of the error check so that running out of time ends the run normally, with
        // Finish and status 0.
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
            // Emptied for each read, so the run is not given text from an earlier read again.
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

int ReadInput(const std::string& file, double seconds, InputRun& run, OutputBuffer& out) {
    // Any name containing "://" is taken as a source and never tried as a file. If it does not
    // parse, the result is the usage status 2, not the 1 of an unreadable input.
    if (file.find("://") != std::string::npos) {
        const std::optional<nmea::CommSource> source = nmea::ParseSourceUrl(file);
        if (!source) {
            std::fprintf(stderr,
                         "voyagotool: %s is no source: tcp://HOST:PORT, udp://:PORT or "
                         "gpsd://HOST[:PORT] with a port from 1 to 65535\n",
                         file.c_str());
            return 2;
        }
        return ReadSource(*source, seconds, run, out);
    }
    return ReadFile(file, run, out);
}

}  // namespace tools
