#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nav/message_sink.h"
#include "waypoints/record_file.h"

// The current chart: a picture tied to the earth by one reference point and one scale, and the
// ".CHT" file that holds it. The file is one record, little-endian:
//   0  25 bytes  Description, Windows-1252, space padded
//  25  4 x 5     RefLat, RefLon, RefX, RefY, Scale as IEEE singles
//  45  2         n, the length of BitmapPath, unsigned
//  47  n bytes   BitmapPath, Windows-1252, no terminator
// A file the program writes is 47 + n bytes long; the record must fit 128 bytes.
namespace chart {

inline constexpr std::size_t kDescriptionLength = 25;
inline constexpr std::size_t kChartHeaderSize = 47;
inline constexpr std::size_t kChartRecordSize = 128;
inline constexpr std::size_t kMostPathBytes = kChartRecordSize - kChartHeaderSize;  // 81

// What the user sees when a chart file cannot be taken, whatever the reason.
inline constexpr std::string_view kFileNotFound = "File not found";

struct ChartRecord {
    std::array<char, kDescriptionLength> Description = BlankDescription();  // Windows-1252
    float RefLat = 0.0f;     // degrees, north positive
    float RefLon = 0.0f;     // degrees, east positive
    float RefX = 0.0f;       // picture pixels from the left edge
    float RefY = 0.0f;       // picture pixels from the top edge
    float Scale = 0.0f;      // pixels per minute of arc; positive Mercator, negative linear
    std::string BitmapPath;  // UTF-8; empty: no chart

    bool IsMercator() const { return Scale >= 0.0f; }

    // Stores a UTF-8 text, converted to Windows-1252 ("?" for what it cannot hold), cut to 25
    // characters or padded with spaces.
    void SetDescription(std::string_view utf8);
    // All 25 characters as UTF-8, padding included (the chart window's caption during tracking).
    std::string DescriptionText() const;
    // Without the blanks at either end.
    std::string TrimmedDescription() const;

    static constexpr std::array<char, kDescriptionLength> BlankDescription() {
        std::array<char, kDescriptionLength> blank{};
        blank.fill(' ');
        return blank;
    }
    friend bool operator==(const ChartRecord&, const ChartRecord&) = default;
};

// Why a record is no sound chart: a field that is not finite ("RefX is not a finite number"), a
// reference latitude of 90 degrees or more in size, or a scale of 0. nullopt when it is sound.
std::optional<std::string> RecordFault(const ChartRecord& record);

// Why a record cannot be written as a chart file: its path has a character that Windows-1252
// cannot hold, or is longer than 81 bytes in it. nullopt when it can.
std::optional<std::string> PathFault(std::string_view bitmapPathUtf8);

// The file's bytes (47 + n), or nullopt when PathFault refuses the path.
std::optional<std::vector<unsigned char>> EncodeChart(const ChartRecord& record);

// The record in the bytes of a chart file, or nullopt when they are no sound chart: a path
// longer than 81 bytes or than the file, a field that is not finite, a reference latitude of 90
// degrees or more in size, or a scale of 0. Bytes after the path are ignored.
std::optional<ChartRecord> DecodeChart(std::span<const unsigned char> bytes);

struct ChartFileContents {
    std::optional<ChartRecord> Record;          // set when the file was read and is sound
    std::optional<waypoints::FileError> Error;  // set when it could not be read
    std::string Fault;  // why a file that was read is no sound chart ("Scale must not be 0")
};

// "FILE is not a chart file: " and the fault: a file that was read but holds no sound chart.
std::string NotChartText(const std::filesystem::path& path, std::string_view fault);

// Reads a chart file whole. Files longer than one record are read only as far as a record goes.
ChartFileContents ReadChartFile(const std::filesystem::path& path);

// Writes a new file beside `path` and renames it over `path` only once every byte is written, so
// that a failed write leaves the old file as it was. A record that loading would refuse, or whose
// path the file cannot hold, is refused before anything is written (FileError::Number 0, Text
// from RecordFault or PathFault), so every chart file written can be loaded again.
std::optional<waypoints::FileError> WriteChartFile(const std::filesystem::path& path,
                                                   const ChartRecord& record);

// The current chart record with the path of the chart file it came from. The path is the
// folder where the window looks for the picture.
struct CurrentChart {
    ChartRecord Record;
    std::filesystem::path FilePath;
};

// Load chart: on success the record and the file path are replaced and true is returned (the
// caller raises the reload request); otherwise "File not found" (the file cannot be opened or
// read) or NotChartText (it was read and is no sound chart) goes to `sink` and nothing changes.
bool LoadChartFile(CurrentChart& current, const std::filesystem::path& path,
                   const nav::MessageSink& sink);

// The window's message when the picture of a chart cannot be read: "Loading " + path + " failed".
std::string LoadingFailedText(const std::filesystem::path& picture);

// Where the picture of a chart is looked for: the chart file's folder with the file name of
// BitmapPath, so that a chart file moved together with its picture still finds it. A bare
// BitmapPath (no folder separator) is looked for there too, and in the working folder only when
// no such file lies beside the chart file.
std::filesystem::path PicturePath(const std::filesystem::path& chartFile,
                                  std::string_view bitmapPathUtf8);

// The chart file name Save Chart proposes for a picture: the extension of the file name turned
// into "CHT" (C:\Charts.2024\BAY.BMP gives C:\Charts.2024\BAY.CHT), or ".CHT" appended to a
// file name without one.
std::string ProposedChartName(std::string_view picturePath);

// The picture path a chart file written beside its picture stores: the full path when the
// record can hold it, else "./" and the file name, which the window also finds beside the chart
// file (see PicturePath).
std::string StoredPicturePath(std::string_view picturePathUtf8);

}  // namespace chart
