/*
 * Turns chart records into the bytes of a chart file and back, and works out the file names that
 * tie a chart to its picture. Reading goes from ReadChartFile into DecodeChartOrFault, which
 * checks sizes before it touches the fields and ends with RecordFault. Writing asks RecordFault
 * first, then EncodeChart, which asks PathFault, and only then replaces the file. Both directions
 * walk the five numbers through Singles, so their order is set in one place. LoadChartFile changes
 * the caller's current chart only once a whole record has decoded.
 */
#include "chart/chart_record.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "nav/number_text.h"
#include "nav/replace_file.h"
#include "waypoints/cp1252.h"

namespace chart {
namespace {

// The singles follow the 25 description bytes and take 5 x 4 bytes, so the path length sits at 45
// and the path itself at 47, which is kChartHeaderSize.
constexpr std::size_t kLatOffset = 25;
constexpr std::size_t kLengthOffset = 45;

// Shifts the bits out lowest byte first, so the file is the same whatever the byte order of the
// machine: 1.0f has the bits 0x3F800000 and is written as 00 00 80 3F.
void PutSingle(unsigned char* out, float value) {
    auto bits = std::bit_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<unsigned char>(bits >> (8 * i));
    }
}

float GetSingle(const unsigned char* in) {
    uint32_t bits = 0;
    // Starts at the highest byte, because each round moves the bytes already taken up by eight
    // bits.
    for (int i = 3; i >= 0; --i) {
        bits = (bits << 8) | in[i];
    }
    return std::bit_cast<float>(bits);
}

// The five singles in file order.
std::array<float*, 5> Singles(ChartRecord& record) {
    // The pointers lead into `record` itself and are good only as long as it lives.
    return {&record.RefLat, &record.RefLon, &record.RefX, &record.RefY, &record.Scale};
}

// Lets a unique_ptr close the file on every return; unique_ptr does not call it for a null
// pointer, so a failed open never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

}  // namespace

void ChartRecord::SetDescription(std::string_view utf8) {
    std::string bytes = waypoints::Utf8ToCp1252(utf8);
    // Blanking first keeps the tail of a longer earlier description from showing behind a shorter
    // new one.
    Description = BlankDescription();
    std::memcpy(Description.data(), bytes.data(), std::min(bytes.size(), Description.size()));
}

std::string ChartRecord::DescriptionText() const {
    return waypoints::Cp1252ToUtf8(std::string_view(Description.data(), Description.size()));
}

std::string ChartRecord::TrimmedDescription() const {
    return std::string(nav::TrimBlanks(DescriptionText()));
}

std::optional<std::string> RecordFault(const ChartRecord& record) {
    const std::pair<const char*, float> fields[] = {{"RefLat", record.RefLat},
                                                    {"RefLon", record.RefLon},
                                                    {"RefX", record.RefX},
                                                    {"RefY", record.RefY},
                                                    {"Scale", record.Scale}};
    // Reports the first bad field in this order; the checks further down can then count on finite
    // numbers.
    for (const auto& [name, value] : fields) {
        if (!std::isfinite(value)) {
            return std::string(name) + " is not a finite number";
        }
    }
    if (!(std::fabs(record.RefLat) < 90.0f)) {
        return "RefLat must be less than 90 degrees in size";
    }
    // Also catches -0, which compares equal to 0. Negative scales pass, since they mark a linear
    // chart.
    if (record.Scale == 0.0f) {
        return "Scale must not be 0";
    }
    return std::nullopt;
}

std::optional<std::string> PathFault(std::string_view bitmapPathUtf8) {
    std::optional<std::string> bytes = waypoints::ExactCp1252(bitmapPathUtf8);
    if (!bytes) {
        return "The bitmap path holds characters that a chart file cannot store";
    }
    // Counts the converted bytes, not the UTF-8 ones: an "é" takes two bytes in UTF-8 but one
    // here.
    if (bytes->size() > kMostPathBytes) {
        return "The bitmap path is longer than the 81 characters a chart file can store";
    }
    return std::nullopt;
}

std::optional<std::vector<unsigned char>> EncodeChart(const ChartRecord& record) {
    // The dereference after this relies on it: PathFault reports a fault whenever ExactCp1252
    // gives nothing.
    if (PathFault(record.BitmapPath)) {
        return std::nullopt;
    }
    std::string path = *waypoints::ExactCp1252(record.BitmapPath);
    std::vector<unsigned char> bytes(kChartHeaderSize + path.size());
    std::memcpy(bytes.data(), record.Description.data(), kDescriptionLength);
    // Singles hands out writable pointers, so it needs a copy of the const record.
    ChartRecord copy = record;
    std::size_t offset = kLatOffset;
    for (float* value : Singles(copy)) {
        PutSingle(bytes.data() + offset, *value);
        offset += 4;
    }
    // Low byte first. A path of 10 bytes gives 0A 00 and a file of 57 bytes; within the 81 byte
    // limit the high byte is 0.
    bytes[kLengthOffset] = static_cast<unsigned char>(path.size() & 0xFF);
    bytes[kLengthOffset + 1] = static_cast<unsigned char>(path.size() >> 8);
    std::memcpy(bytes.data() + kChartHeaderSize, path.data(), path.size());
    return bytes;
}

namespace {

// The record in the bytes, or why there is none.
std::optional<ChartRecord> DecodeChartOrFault(std::span<const unsigned char> bytes,
                                              std::string& fault) {
    // Must come before the length is read, as bytes 45 and 46 exist only in a full header.
    if (bytes.size() < kChartHeaderSize) {
        fault = "it holds " + std::to_string(bytes.size()) + " bytes, fewer than the " +
                std::to_string(kChartHeaderSize) + " of a chart record";
        return std::nullopt;
    }
    // The high byte is widened before the shift: 2C 01 reads as 44 + 256 = 300, which the next
    // check refuses.
    std::size_t length = bytes[kLengthOffset] | (std::size_t{bytes[kLengthOffset + 1]} << 8);
    if (length > kMostPathBytes) {
        fault = "its picture path is said to be " + std::to_string(length) +
                " bytes long, more than " + std::to_string(kMostPathBytes);
        return std::nullopt;
    }
    // A length of 20 needs at least 67 bytes; more are allowed and left unread.
    if (bytes.size() < kChartHeaderSize + length) {
        fault = "it ends within its picture path";
        return std::nullopt;
    }
    ChartRecord record;
    std::memcpy(record.Description.data(), bytes.data(), kDescriptionLength);
    std::size_t offset = kLatOffset;
    for (float* value : Singles(record)) {
        *value = GetSingle(bytes.data() + offset);
        offset += 4;
    }
    record.BitmapPath = waypoints::Cp1252ToUtf8(
        std::string_view(reinterpret_cast<const char*>(bytes.data()) + kChartHeaderSize, length));
    // Comes last because it needs all five numbers; a record that fails here is dropped whole.
    if (std::optional<std::string> recordFault = RecordFault(record)) {
        fault = *recordFault;
        return std::nullopt;
    }
    return record;
}

}  // namespace

std::optional<ChartRecord> DecodeChart(std::span<const unsigned char> bytes) {
    std::string fault;
    return DecodeChartOrFault(bytes, fault);
}

std::string NotChartText(const std::filesystem::path& path, std::string_view fault) {
    return path.string() + " is not a chart file: " + std::string(fault);
}

ChartFileContents ReadChartFile(const std::filesystem::path& path) {
    ChartFileContents contents;
    // Cleared so that an error left by an earlier call is not reported as the reason here; where
    // errno stays 0, ENOENT or EIO stands in.
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(nav::OpenFile(path, "rb"));
    if (!file) {
        contents.Error = waypoints::FileErrorFromErrno(errno != 0 ? errno : ENOENT);
        return contents;
    }
    // 128 bytes hold the header and the longest path, 47 + 81, so the cut never loses part of a
    // valid record.
    std::array<unsigned char, kChartRecordSize> buffer{};
    std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
    // A short count alone is no error, since most chart files are shorter than the buffer; ferror
    // tells a failed read from the end of the file.
    if (std::ferror(file.get())) {
        contents.Error = waypoints::FileErrorFromErrno(errno != 0 ? errno : EIO);
        return contents;
    }
    // Only the bytes really read are passed on, so the zeros behind them cannot pass for file
    // content.
    contents.Record = DecodeChartOrFault(std::span(buffer.data(), got), contents.Fault);
    return contents;
}

std::optional<waypoints::FileError> WriteChartFile(const std::filesystem::path& path,
                                                   const ChartRecord& record) {
    if (std::optional<std::string> fault = RecordFault(record)) {
        return waypoints::FileError{0, *fault};
    }
    std::optional<std::vector<unsigned char>> bytes = EncodeChart(record);
    if (!bytes) {
        // EncodeChart gives nothing only when PathFault refuses the path, so there is a text to
        // dereference.
        return waypoints::FileError{0, *PathFault(record.BitmapPath)};
    }
    auto failed = nav::ReplaceFile(path, ".voyago-new", [&bytes](std::FILE* file) {
        return std::fwrite(bytes->data(), 1, bytes->size(), file) == bytes->size();
    });
    if (failed) {
        return waypoints::FileError{failed->error.value(), failed->error.message()};
    }
    return std::nullopt;
}

bool LoadChartFile(CurrentChart& current, const std::filesystem::path& path,
                   const nav::MessageSink& sink) {
    ChartFileContents contents = ReadChartFile(path);
    if (!contents.Record) {
        nav::Report(
            sink, contents.Error ? std::string(kFileNotFound) : NotChartText(path, contents.Fault));
        return false;
    }
    current.Record = *contents.Record;
    current.FilePath = path;
    return true;
}

std::string LoadingFailedText(const std::filesystem::path& picture) {
    // Copies the UTF-8 bytes one by one, as a u8string does not convert to std::string by itself.
    std::u8string text = picture.u8string();
    return "Loading " + std::string(text.begin(), text.end()) + " failed";
}

std::filesystem::path PicturePath(const std::filesystem::path& chartFile,
                                  std::string_view bitmapPathUtf8) {
    // Cuts at either kind of separator on every platform, so a stored C:\Charts\BAY.BMP yields
    // BAY.BMP anywhere.
    const std::size_t cut = bitmapPathUtf8.find_last_of("\\/");
    const std::string_view name =
        cut == std::string_view::npos ? bitmapPathUtf8 : bitmapPathUtf8.substr(cut + 1);
    std::filesystem::path picture = chartFile.parent_path();
    picture /= std::u8string(name.begin(), name.end());
    // A bare name was once looked for in the working folder only; a chart that relies on that
    // still finds its picture there when none lies beside the chart file.
    std::error_code error;
    // The error_code form of exists does not throw on a file system error; such a picture just
    // counts as not there. A stored "./BAY.BMP" has a separator and so skips this search.
    if (cut == std::string_view::npos && !std::filesystem::exists(picture, error)) {
        std::filesystem::path working(std::u8string(name.begin(), name.end()));
        if (std::filesystem::exists(working, error)) {
            return working;
        }
    }
    return picture;
}

std::string ProposedChartName(std::string_view picturePath) {
    std::size_t nameStart = 0;
    // `i` stays one past the character looked at, so the unsigned index never wraps below 0, and
    // an empty path skips the loop.
    for (std::size_t i = picturePath.size(); i > 0; --i) {
        if (IsSeparator(picturePath[i - 1])) {
            nameStart = i;
            break;
        }
    }
    std::size_t dot = picturePath.rfind('.');
    std::string proposed(picturePath);
    // A dot in a folder name or at the start of the file name begins no extension: in
    // C:\Charts.2024\BAY the dot is at 9 and the name starts at 15, so ".CHT" is appended.
    if (dot == std::string_view::npos || dot <= nameStart) {
        return proposed + ".CHT";
    }
    return proposed.substr(0, dot + 1) + "CHT";
}

std::string StoredPicturePath(std::string_view picturePathUtf8) {
    if (!PathFault(picturePathUtf8)) {
        return std::string(picturePathUtf8);
    }
    std::size_t nameStart = 0;
    for (std::size_t i = picturePathUtf8.size(); i > 0; --i) {
        if (IsSeparator(picturePathUtf8[i - 1])) {
            nameStart = i;
            break;
        }
    }
    // The shortened path is not checked again; a file name that PathFault refuses is still refused
    // when the chart is written.
    return "./" + std::string(picturePathUtf8.substr(nameStart));
}

}  // namespace chart
