#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The open log file. Every line goes to the disk as it is written (write, then flush), so a
// crash or a power cut loses nothing already logged, and every failure comes back as the
// system's own error text instead of being noticed only at close.
namespace logging {

enum class OpenMode { Append, Overwrite };

class LogFile {
  public:
    LogFile() = default;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile() { Close(); }

    // Empty on success, otherwise why the file could not be opened ("Permission denied").
    std::string Open(const std::string& path, OpenMode mode);
    // Writes and flushes the bytes; empty on success, otherwise the system's error text.
    std::string Write(std::string_view bytes);
    // Empty on success (or when nothing was open), otherwise why the last bytes did not reach
    // the file.
    std::string Close();

    bool IsOpen() const { return file_ != nullptr; }

  private:
    std::FILE* file_ = nullptr;
};

// The system's text for an errno value.
std::string SystemErrorText(int error);

}  // namespace logging
