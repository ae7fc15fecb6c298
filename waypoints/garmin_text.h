#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "waypoints/record_file.h"

// Reading the Garmin text files as other programs write them.
namespace waypoints {

// Longer lines are cut here; no exchange line needs more than a hundred bytes.
inline constexpr std::size_t kMaxGarminLineLength = 1024;

// The lines of a text file: ended by CR LF, LF or a lone CR (a last line without an ending
// counts, an ending at the very end adds no empty line), a UTF-8 byte-order mark at the start
// dropped, every UTF-8 "°" (C2 B0) turned into the degree byte 0xB0 so that the columns after it
// do not shift, and each line cut to kMaxGarminLineLength bytes.
std::vector<std::string> GarminTextLines(std::string_view bytes);

struct FileBytes {
    std::string Bytes;
    std::optional<FileError> Error;  // the file could not be opened or read to its end
};

// The whole file; nothing when it cannot be read to its end.
FileBytes ReadFileBytes(const std::filesystem::path& path);

struct GarminTextFile {
    std::vector<std::string> Lines;
    std::optional<FileError> Error;  // the file could not be opened or read to its end
};

GarminTextFile ReadGarminTextFile(const std::filesystem::path& path);

}  // namespace waypoints
