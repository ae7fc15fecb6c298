#pragma once

#include <cstdio>
#include <string>

namespace tools {

// The tool's one writer to standard output: lines collect in memory and go out in large
// writes, so a decode of a long file costs a few system calls instead of one per line.
class OutputBuffer {
  public:
    explicit OutputBuffer(std::FILE* stream);
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    // Append to it, then call EndLine, which adds the line feed and writes when enough is due.
    std::string& Text() { return text_; }
    void EndLine();

    // Writes what is left; false when any write failed (a full disk, a closed pipe).
    bool Flush();

  private:
    static constexpr std::size_t kFlushSize = 1 << 20;

    std::FILE* stream_;
    std::string text_;
    bool failed_ = false;
};

}  // namespace tools
