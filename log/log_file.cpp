/*
 * Wraps a C stdio stream so that opening, writing and closing each return either an empty string
 * or an error text, with file_ null whenever nothing is open.
 */
#include "log/log_file.h"

#include <cerrno>
#include <cstring>

namespace logging {

std::string SystemErrorText(int error) {
    return std::strerror(error);
}

std::string LogFile::Open(const std::string& path, OpenMode mode) {
    Close();
    // Cleared so that an older error is not reported; EIO serves when the call fails without
    // setting errno.
    errno = 0;
    file_ = std::fopen(path.c_str(), mode == OpenMode::Append ? "ab" : "wb");
    if (file_ == nullptr) {
        return SystemErrorText(errno != 0 ? errno : EIO);
    }
    return {};
}

std::string LogFile::Write(std::string_view bytes) {
    if (file_ == nullptr) {
        return SystemErrorText(EBADF);
    }
    errno = 0;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    // The flush stands first so that it runs even after a short write.
    if (std::fflush(file_) != 0 || !written) {
        return SystemErrorText(errno != 0 ? errno : EIO);
    }
    return {};
}

std::string LogFile::Close() {
    if (file_ == nullptr) {
        return {};
    }
    errno = 0;
    int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) {
        return SystemErrorText(errno != 0 ? errno : EIO);
    }
    return {};
}

}  // namespace logging
