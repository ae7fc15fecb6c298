#include "nmea/test_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <utility>

namespace nmea {

namespace {

// The directory entry of a new file reaches the disk only with its directory; without this a
// power cut right after the start of a recording could lose the whole file.
void SyncDirectoryOf(const std::filesystem::path& path) {
    std::filesystem::path directory = path.parent_path();
    if (directory.empty()) {
        directory = ".";
    }
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool TestFileExists(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return file.is_open();
}

TestFileRecorder::TestFileRecorder(SteadyClock clock)
    : clock_(clock ? std::move(clock) : SteadyClock(&std::chrono::steady_clock::now)) {}

TestFileRecorder::~TestFileRecorder() {
    Close();
}

bool TestFileRecorder::Open(const std::filesystem::path& path, TestFileError& error) {
    Close();
    failed_ = false;
    lastError_ = {};
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        error.Number = errno;
        return false;
    }
    ::fsync(fd_);
    SyncDirectoryOf(path);
    lastSync_ = clock_();
    unsynced_ = false;
    return true;
}

void TestFileRecorder::Close() {
    if (fd_ >= 0) {
        if (unsynced_) {
            ::fdatasync(fd_);
            unsynced_ = false;
        }
        ::close(fd_);
        fd_ = -1;
    }
}

bool TestFileRecorder::Fail() {
    lastError_.Number = errno;
    failed_ = true;
    unsynced_ = false;  // nothing more can reach the disk through this file
    Close();
    return false;
}

bool TestFileRecorder::SyncIfDue() {
    const auto now = clock_();
    if (now - lastSync_ < kSyncInterval) {
        return true;
    }
    if (::fdatasync(fd_) != 0) {
        return false;
    }
    lastSync_ = now;
    unsynced_ = false;
    return true;
}

bool TestFileRecorder::Write(std::string_view sentence) {
    if (fd_ < 0) {
        return false;
    }
    line_.assign(sentence);
    line_.append(kLineEnd);
    if (!WriteAll(fd_, line_.data(), line_.size())) {
        return Fail();
    }
    unsynced_ = true;
    if (!SyncIfDue()) {
        return Fail();
    }
    return true;
}

TestFileReader::~TestFileReader() {
    Close();
}

bool TestFileReader::Open(const std::filesystem::path& path, TestFileError& error) {
    Close();
    failed_ = false;
    lastError_ = {};
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) {
        error.Number = errno;
        return false;
    }
    return true;
}

void TestFileReader::Close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

bool TestFileReader::AtEnd() {
    if (file_ == nullptr || failed_) {
        return true;
    }
    int c = std::getc(file_);
    if (c == EOF) {
        if (std::ferror(file_)) {
            failed_ = true;
            lastError_.Number = errno;
        }
        return true;
    }
    std::ungetc(c, file_);
    return false;
}

std::string TestFileReader::NextText() {
    std::string text;
    if (file_ == nullptr || failed_) {
        return text;
    }
    while (text.size() < kMaxPiece) {
        int c = std::getc(file_);
        if (c == EOF) {
            if (std::ferror(file_)) {
                failed_ = true;
                lastError_.Number = errno;
                text.clear();
                return text;
            }
            if (text.empty()) {
                return text;  // nothing was left: not a line
            }
            break;
        }
        if (c == '\n') {
            break;
        }
        if (c == '\r') {
            int next = std::getc(file_);
            if (next != '\n' && next != EOF) {
                std::ungetc(next, file_);
            }
            break;
        }
        text.push_back(static_cast<char>(c));
    }
    if (text.size() == kMaxPiece) {
        // A full piece that the file ends right after is the line's last piece, so it carries
        // the line end as a short last line does; a later call would find nothing to end.
        int next = std::getc(file_);
        if (next != EOF) {
            std::ungetc(next, file_);
            return text;
        }
        if (std::ferror(file_)) {
            return text;  // reported by the next call
        }
    }
    text.append(kLineEnd);
    return text;
}

}  // namespace nmea
