#pragma once

// Small picture files built byte by byte, so that every layout a chart picture may come in is
// tested without fixture files.
#include <cstdint>
#include <string>
#include <vector>

namespace chart_test {

using ByteVector = std::vector<std::uint8_t>;

inline void Append16(ByteVector& bytes, std::uint32_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void Append32(ByteVector& bytes, std::uint32_t value) {
    Append16(bytes, value);
    Append16(bytes, value >> 16);
}

inline void AppendBytes(ByteVector& bytes, const ByteVector& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

struct DibPicture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB
    ByteVector pixels;                   // rows as stored, or the run-length codes
};

// A DIB with a 40-byte information header.
inline ByteVector Dib(const DibPicture& picture) {
    ByteVector bytes;
    Append32(bytes, 40);
    Append32(bytes, static_cast<std::uint32_t>(picture.width));
    Append32(bytes, static_cast<std::uint32_t>(picture.height));
    Append16(bytes, 1);
    Append16(bytes, picture.bitCount);
    Append32(bytes, picture.compression);
    Append32(bytes, static_cast<std::uint32_t>(picture.pixels.size()));
    Append32(bytes, 3780);
    Append32(bytes, 3780);
    Append32(bytes, static_cast<std::uint32_t>(picture.palette.size()));
    Append32(bytes, 0);
    for (std::uint32_t colour : picture.palette) {
        Append32(bytes, colour);
    }
    AppendBytes(bytes, picture.pixels);
    return bytes;
}

// The DIB with its 14-byte file header.
inline ByteVector Bmp(const DibPicture& picture) {
    const ByteVector dib = Dib(picture);
    ByteVector bytes{'B', 'M'};
    Append32(bytes, static_cast<std::uint32_t>(14 + dib.size()));
    Append32(bytes, 0);
    Append32(bytes, static_cast<std::uint32_t>(14 + 40 + 4 * picture.palette.size()));
    AppendBytes(bytes, dib);
    return bytes;
}

// Red, green, blue and white, for the palette pictures.
inline const std::vector<std::uint32_t> kFourColours{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

// 4 x 2 pixels, bottom row first: red red green green / blue blue blue blue.
inline DibPicture Rle8Picture() {
    return {4, 2, 8, 1, kFourColours, {2, 0, 2, 1, 0, 0, 4, 2, 0, 1}};
}

// 4 x 2 pixels, bottom row first: red green red green / white white white white.
inline DibPicture Rle4Picture() {
    return {4, 2, 4, 2, kFourColours, {4, 0x01, 0, 0, 4, 0x33, 0, 1}};
}

// 2 x 2 pixels of 24 bits, bottom row first: blue, green / red, white.
inline DibPicture Rgb24Picture() {
    return {2, 2, 24, 0, {}, {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}};
}

inline void AppendRecord(ByteVector& bytes, std::uint16_t function, const ByteVector& parameters) {
    Append32(bytes, static_cast<std::uint32_t>((6 + parameters.size() + 1) / 2));
    Append16(bytes, function);
    AppendBytes(bytes, parameters);
    if (parameters.size() % 2 != 0) {
        bytes.push_back(0);
    }
}

// A metafile of a few records: a window extent, then `records` (function, parameters), then the
// end record; with the 22-byte placeable header in front when asked.
struct MetaRecord {
    std::uint16_t function;
    ByteVector parameters;
};

inline ByteVector Metafile(const std::vector<MetaRecord>& records, bool placeable) {
    ByteVector body;
    AppendRecord(body, 0x020C, {0x10, 0, 0x10, 0});  // META_SETWINDOWEXT
    for (const MetaRecord& record : records) {
        AppendRecord(body, record.function, record.parameters);
    }
    AppendRecord(body, 0x0000, {});
    ByteVector bytes;
    if (placeable) {
        Append32(bytes, 0x9AC6CDD7);
        for (int i = 0; i < 9; ++i) {
            Append16(bytes, i == 5 ? 1440 : 0);
        }
    }
    Append16(bytes, 1);
    Append16(bytes, 9);
    Append16(bytes, 0x0300);
    Append32(bytes, static_cast<std::uint32_t>((18 + body.size()) / 2));
    Append16(bytes, 0);
    Append32(bytes, 0);
    Append16(bytes, 0);
    AppendBytes(bytes, body);
    return bytes;
}

// A META_STRETCHDIB record's parameters round a DIB: rop, colour use, eight coordinates.
inline MetaRecord StretchDib(const ByteVector& dib) {
    ByteVector parameters;
    Append32(parameters, 0x00CC0020);
    Append16(parameters, 0);
    for (int i = 0; i < 8; ++i) {
        Append16(parameters, 2);
    }
    AppendBytes(parameters, dib);
    return {0x0F43, parameters};
}

// A META_DIBSTRETCHBLT record: rop, eight coordinates, the DIB.
inline MetaRecord DibStretchBlt(const ByteVector& dib) {
    ByteVector parameters;
    Append32(parameters, 0x00CC0020);
    for (int i = 0; i < 8; ++i) {
        Append16(parameters, 2);
    }
    AppendBytes(parameters, dib);
    return {0x0B41, parameters};
}

// A rectangle record: a metafile that draws but holds no bitmap.
inline MetaRecord Rectangle() {
    return {0x041B, {0, 0, 0, 0, 8, 0, 8, 0}};
}

}  // namespace chart_test
