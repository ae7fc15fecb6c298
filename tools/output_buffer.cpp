#include "tools/output_buffer.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace tools {
namespace {

// A pipe holds 64 KiB by default, so a long decode would wait for its reader every 64 KiB;
// a pipe as large as one flush lets each write go through in one piece. Best effort: the
// system may refuse, and then the default stays.
void WidenPipe(std::FILE* stream, std::size_t size) {
#if defined(F_SETPIPE_SZ)
    int fd = fileno(stream);
    struct stat status {};
    if (fd >= 0 && fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode)) {
        (void)fcntl(fd, F_SETPIPE_SZ, static_cast<int>(size));
    }
#else
    (void)stream;
    (void)size;
#endif
}

}  // namespace

OutputBuffer::OutputBuffer(std::FILE* stream) : stream_(stream) {
    text_.reserve(kFlushSize * 2);
    WidenPipe(stream, kFlushSize);
}

void OutputBuffer::EndLine() {
    text_ += '\n';
    if (text_.size() >= kFlushSize) {
        Flush();
    }
}

bool OutputBuffer::Flush() {
    if (!text_.empty() && !failed_) {
        failed_ = std::fwrite(text_.data(), 1, text_.size(), stream_) != text_.size();
    }
    text_.clear();
    failed_ = std::fflush(stream_) != 0 || failed_;
    return !failed_;
}

}  // namespace tools
