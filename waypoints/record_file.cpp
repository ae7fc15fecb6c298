#include "waypoints/record_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>

namespace waypoints {
namespace {

constexpr std::size_t kRecordsPerChunk = 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

FileHandle Open(const std::filesystem::path& path, const char* mode) {
    return FileHandle(std::fopen(path.string().c_str(), mode));
}

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += ".voyago-new";
    return temporary;
}

// Writes every record and closes the file; the first failure's errno, or 0.
int WriteAll(FileHandle file, std::span<const WaypointRecord> records) {
    auto failure = [] { return errno != 0 ? errno : EIO; };
    errno = 0;
    for (const WaypointRecord& record : records) {
        RecordBytes bytes = EncodeRecord(record);
        if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
            return failure();
        }
    }
    if (std::fflush(file.get()) != 0 || std::fclose(file.release()) != 0) {
        return failure();
    }
    return 0;
}

// The new file takes the old one's permissions, so that saving does not change who may read it.
void KeepPermissions(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ignored;
    auto status = std::filesystem::status(from, ignored);
    if (!ignored && std::filesystem::exists(status)) {
        std::filesystem::permissions(to, status.permissions(), ignored);
    }
}

// Saving through a symbolic link replaces the file it points to, not the link, also when that
// file does not exist yet (the link is read rather than resolved, as resolving a dangling link
// gives the link back).
std::filesystem::path FollowLink(const std::filesystem::path& path) {
    constexpr int kMostLinks = 40;
    std::error_code error;
    std::filesystem::path target = path;
    for (int links = 0; links < kMostLinks; ++links) {
        if (!std::filesystem::is_symlink(target, error)) {
            return target;
        }
        std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) {
            return path;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return path;  // links in a loop: the save replaces the link given
}

}  // namespace

FileError FileErrorFromErrno(int errorNumber) {
    return {errorNumber, std::generic_category().message(errorNumber)};
}

RecordFileContents ReadRecordFile(const std::filesystem::path& path) {
    RecordFileContents contents;
    errno = 0;
    FileHandle file = Open(path, "rb");
    if (!file) {
        contents.Error = FileErrorFromErrno(errno != 0 ? errno : ENOENT);
        return contents;
    }
    std::vector<unsigned char> chunk(kRecordSize * kRecordsPerChunk);
    std::size_t pending = 0;  // bytes of an incomplete record carried to the next chunk
    for (;;) {
        std::size_t got = std::fread(chunk.data() + pending, 1, chunk.size() - pending, file.get());
        std::size_t available = pending + got;
        std::size_t whole = available / kRecordSize;
        for (std::size_t i = 0; i < whole; ++i) {
            contents.Records.push_back(DecodeRecord(chunk.data() + i * kRecordSize));
        }
        pending = available - whole * kRecordSize;
        std::copy_n(chunk.begin() + static_cast<std::ptrdiff_t>(whole * kRecordSize), pending,
                    chunk.begin());
        if (got == 0 || std::feof(file.get()) || std::ferror(file.get())) {
            break;
        }
    }
    if (std::ferror(file.get())) {
        contents.Error = FileErrorFromErrno(errno != 0 ? errno : EIO);
    }
    contents.TrailingBytes = pending;
    return contents;
}

std::optional<FileError> WriteRecordFile(const std::filesystem::path& chosen,
                                         std::span<const WaypointRecord> records) {
    const std::filesystem::path path = FollowLink(chosen);
    const std::filesystem::path temporary = TemporaryPathFor(path);
    errno = 0;
    FileHandle file = Open(temporary, "wb");
    if (!file) {
        return FileErrorFromErrno(errno != 0 ? errno : EIO);
    }
    std::error_code ignored;
    if (int error = WriteAll(std::move(file), records); error != 0) {
        std::filesystem::remove(temporary, ignored);
        return FileErrorFromErrno(error);
    }
    KeepPermissions(path, temporary);
    std::error_code renameError;
    std::filesystem::rename(temporary, path, renameError);
    if (renameError) {
        std::filesystem::remove(temporary, ignored);
        return FileError{renameError.value(), renameError.message()};
    }
    return std::nullopt;
}

bool RecordFileExists(const std::filesystem::path& path) {
    return Open(path, "rb") != nullptr;
}

std::string TrailingBytesText(const std::filesystem::path& path, std::size_t trailingBytes) {
    return "The last " + std::to_string(trailingBytes) + " bytes of " + path.filename().string() +
           " do not make a whole record; they were not loaded";
}

}  // namespace waypoints
