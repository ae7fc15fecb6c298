#include "tools/output_buffer.h"

namespace tools {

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
