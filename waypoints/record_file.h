#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "waypoints/waypoint_record.h"

// Files of 34-byte records without header: waypoint (".WP"), route (".RT") and track (".TRC")
// files all share this reader and writer.
namespace waypoints {

// A failed file operation: the errno value and the system's description of it.
struct FileError {
    int Number = 0;
    std::string Text;
};

FileError FileErrorFromErrno(int errorNumber);

struct RecordFileContents {
    std::vector<WaypointRecord> Records;  // every whole record, in file order, flags untouched
    // Bytes at the end that do not make a whole record (a damaged file); they are dropped.
    std::size_t TrailingBytes = 0;
    // Set when the file could not be opened or not be read to its end; Records then holds what
    // was read before the error.
    std::optional<FileError> Error;
};

RecordFileContents ReadRecordFile(const std::filesystem::path& path);

// What reading a record file gives besides its records.
struct RecordFileRead {
    std::size_t Records = 0;        // whole records read
    std::size_t TrailingBytes = 0;  // as in RecordFileContents
    std::optional<FileError> Error;
};

// Reads the file a chunk at a time and hands each whole record to `take`, in file order,
// keeping none: a reader that stores only some (up to a capacity) uses no more memory for a
// file of millions of records than for a small one.
RecordFileRead ReadRecords(const std::filesystem::path& path,
                           const std::function<void(const WaypointRecord&)>& take);

// Why a file cannot be read, found from its first byte without reading it whole; none when it
// can be.
std::optional<FileError> UnreadableFile(const std::filesystem::path& path);

// Writes the records to a new file beside `path` and renames it over `path` only when every byte
// was written, so that a failed write (full disk, no permission) leaves the old file as it was.
std::optional<FileError> WriteRecordFile(const std::filesystem::path& path,
                                         std::span<const WaypointRecord> records);

// True when the file can be opened for reading.
bool RecordFileExists(const std::filesystem::path& path);

// The message shown for a damaged file: "The last 12 bytes of ... do not make a whole record;
// they were not loaded".
std::string TrailingBytesText(const std::filesystem::path& path, std::size_t trailingBytes);

}  // namespace waypoints
