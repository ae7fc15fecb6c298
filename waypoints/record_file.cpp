#include "waypoints/record_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>

#include "nav/replace_file.h"

namespace waypoints {
namespace {

constexpr std::size_t kRecordsPerChunk = 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

FileHandle Open(const std::filesystem::path& path, const char* mode) {
    return FileHandle(nav::OpenFile(path, mode));
}

// Writes every record; false at the first failed write.
bool WriteAll(std::FILE* file, std::span<const WaypointRecord> records) {
    for (const WaypointRecord& record : records) {
        RecordBytes bytes = EncodeRecord(record);
        if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
            return false;
        }
    }
    return true;
}

}  // namespace

FileError FileErrorFromErrno(int errorNumber) {
    return {errorNumber, std::generic_category().message(errorNumber)};
}

RecordFileRead ReadRecords(const std::filesystem::path& path,
                           const std::function<void(const WaypointRecord&)>& take) {
    RecordFileRead read;
    errno = 0;
    FileHandle file = Open(path, "rb");
    if (!file) {
        read.Error = FileErrorFromErrno(errno != 0 ? errno : ENOENT);
        return read;
    }
    std::vector<unsigned char> chunk(kRecordSize * kRecordsPerChunk);
    std::size_t pending = 0;  // bytes of an incomplete record carried to the next chunk
    for (;;) {
        std::size_t got = std::fread(chunk.data() + pending, 1, chunk.size() - pending, file.get());
        std::size_t available = pending + got;
        std::size_t whole = available / kRecordSize;
        for (std::size_t i = 0; i < whole; ++i) {
            take(DecodeRecord(chunk.data() + i * kRecordSize));
        }
        read.Records += whole;
        pending = available - whole * kRecordSize;
        std::copy_n(chunk.begin() + static_cast<std::ptrdiff_t>(whole * kRecordSize), pending,
                    chunk.begin());
        if (got == 0 || std::feof(file.get()) || std::ferror(file.get())) {
            break;
        }
    }
    if (std::ferror(file.get())) {
        read.Error = FileErrorFromErrno(errno != 0 ? errno : EIO);
    }
    read.TrailingBytes = pending;
    return read;
}

RecordFileContents ReadRecordFile(const std::filesystem::path& path) {
    RecordFileContents contents;
    RecordFileRead read = ReadRecords(
        path, [&contents](const WaypointRecord& record) { contents.Records.push_back(record); });
    contents.TrailingBytes = read.TrailingBytes;
    contents.Error = std::move(read.Error);
    return contents;
}

std::optional<FileError> UnreadableFile(const std::filesystem::path& path) {
    errno = 0;
    FileHandle file = Open(path, "rb");
    if (!file) {
        return FileErrorFromErrno(errno != 0 ? errno : ENOENT);
    }
    unsigned char first = 0;
    if (std::fread(&first, 1, 1, file.get()) == 0 && std::ferror(file.get())) {
        return FileErrorFromErrno(errno != 0 ? errno : EIO);
    }
    return std::nullopt;
}

std::optional<FileError> WriteRecordFile(const std::filesystem::path& chosen,
                                         std::span<const WaypointRecord> records) {
    auto failed = nav::ReplaceFile(chosen, ".voyago-new",
                                   [records](std::FILE* file) { return WriteAll(file, records); });
    if (failed) {
        return FileError{failed->error.value(), failed->error.message()};
    }
    return std::nullopt;
}

bool RecordFileExists(const std::filesystem::path& path) {
    // The temporary handle closes the file again at once; a file that exists but may not be read
    // also gives false.
    return Open(path, "rb") != nullptr;
}

std::string TrailingBytesText(const std::filesystem::path& path, std::size_t trailingBytes) {
    return "The last " + std::to_string(trailingBytes) + " bytes of " + path.filename().string() +
           " do not make a whole record; they were not loaded";
}

}  // namespace waypoints
