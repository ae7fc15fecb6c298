/*
 * Recognises chart pictures by their bytes or extension, reads DIB headers from bitmap files, bare
 * DIBs and metafile records, and builds bitmap files. The header readers all go through
 * DibHeaderFields, which refuses impossible sizes; ReadDibHeader and ReadBmpHeader then settle
 * where the pixels start. LocateMetafileBitmap walks the records through a callback and tries
 * ReadDibHeader on each candidate, and FindMetafileBitmap runs the same walk over memory. For a
 * 24-bit file, Bmp24Header gives the bytes that come first and PackBmp24Row each row after them.
 * The functions share constants but no changing state.
 */
#include "chart/picture_formats.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>

namespace chart {
namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr std::size_t kMetaHeaderSize = 18;
constexpr std::size_t kRecordHeaderSize = 6;

// Compression codes of the Windows bitmap header. Codes 4 and 5, embedded JPEG and PNG data, are
// left out, so CompressionFits refuses them.
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiAlphaBitfields = 6;

// Little-endian, with no bounds check here or in U32 and I32: the caller must first make sure that
// the whole value lies within the bytes. Putting it together byte by byte also works at odd
// offsets.
std::uint16_t U16(Bytes bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t U32(Bytes bytes, std::size_t at) {
    return static_cast<std::uint32_t>(U16(bytes, at)) |
           (static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16);
}

std::int32_t I32(Bytes bytes, std::size_t at) {
    return static_cast<std::int32_t>(U32(bytes, at));
}

void Put16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t value) {
    Put16(at, value);
    Put16(at + 2, value >> 16);
}

// The prefix is compared as unsigned bytes; where char is signed, 0x89 or 0xFF would otherwise be
// negative and never match. Input shorter than the prefix does not match.
bool StartsWith(Bytes bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

bool KnownInfoHeaderSize(std::uint32_t size) {
    return size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124;
}

bool KnownBitCount(std::uint16_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// A code paired with a bit count it is not meant for makes the header unreadable. This also helps
// SniffPicture turn away files that merely start with a plausible header size.
bool CompressionFits(std::uint32_t compression, std::uint16_t bits) {
    switch (compression) {
        case kBiRgb:
            return true;
        case kBiRle8:
            return bits == 8;
        case kBiRle4:
            return bits == 4;
        case kBiBitfields:
        case kBiAlphaBitfields:
            return bits == 16 || bits == 32;
        default:
            return false;
    }
}

// 1, 4 and 8 bits give 2, 16 and 256 entries; deeper pixels hold their colour themselves and need
// no palette.
std::uint32_t DefaultPaletteEntries(std::uint16_t bits) {
    return bits <= 8 ? (1u << bits) : 0u;
}

// The old 12-byte header: 16-bit sizes, three-byte palette entries.
std::optional<DibHeader> CoreHeaderFields(Bytes dib) {
    if (dib.size() < 12 || U16(dib, 8) != 1 || !KnownBitCount(U16(dib, 10))) {
        return std::nullopt;
    }
    DibHeader header;
    header.headerSize = 12;
    header.width = U16(dib, 4);
    header.height = U16(dib, 6);
    header.bitCount = U16(dib, 10);
    header.paletteEntries = DefaultPaletteEntries(header.bitCount);
    // With 8 bits a pixel the pixels start at 12 + 3 * 256 = 780.
    header.pixelOffset = 12 + 3 * header.paletteEntries;
    return header;
}

std::optional<DibHeader> InfoHeaderFields(Bytes dib, std::uint32_t size) {
    // 36 bytes reach the end of the last field read here, the number of colours used at offset 32.
    // The plane count at offset 12 must be 1.
    if (dib.size() < 36 || U16(dib, 12) != 1) {
        return std::nullopt;
    }
    DibHeader header;
    header.headerSize = size;
    header.width = I32(dib, 4);
    header.height = I32(dib, 8);
    header.bitCount = U16(dib, 14);
    header.compression = U32(dib, 16);
    if (!KnownBitCount(header.bitCount) || !CompressionFits(header.compression, header.bitCount)) {
        return std::nullopt;
    }
    const std::uint32_t used = U32(dib, 32);
    // The bound keeps the palette within 1024 bytes, so the sum for pixelOffset cannot wrap.
    // Pictures deeper than 8 bits may still carry a palette of up to 256 entries.
    const std::uint32_t most = header.bitCount <= 8 ? DefaultPaletteEntries(header.bitCount) : 256;
    if (used > most) {
        return std::nullopt;
    }
    // A count of zero stands for the full palette: 256 entries at 8 bits, none at 24.
    header.paletteEntries = used != 0 ? used : DefaultPaletteEntries(header.bitCount);
    std::uint32_t masks = 0;
    // Masks are added only for the 40-byte header, which they follow as three or four 4-byte
    // values. A 16-bit picture with kBiBitfields and no palette starts its pixels at 40 + 12 = 52.
    if (size == 40 && header.compression == kBiBitfields) {
        masks = 12;
    } else if (size == 40 && header.compression == kBiAlphaBitfields) {
        masks = 16;
    }
    header.pixelOffset = size + masks + 4 * header.paletteEntries;
    return header;
}

// The header's fixed fields, without looking at what follows them.
std::optional<DibHeader> DibHeaderFields(Bytes dib) {
    if (dib.size() < 4) {
        return std::nullopt;
    }
    const std::uint32_t size = U32(dib, 0);
    std::optional<DibHeader> header;
    if (size == 12) {
        header = CoreHeaderFields(dib);
    } else if (KnownInfoHeaderSize(size)) {
        header = InfoHeaderFields(dib, size);
    }
    // Later arithmetic relies on these limits: a zero width would make HoldsAllRows divide by
    // zero, and without the lowest int32 value a height's absolute value stays below 2^31.
    if (!header || header->width <= 0 || header->height == 0 ||
        header->height == std::numeric_limits<std::int32_t>::min()) {
        return std::nullopt;
    }
    return header;
}

// The size field at offset 2 counts 16-bit words, so 9 means the 18 bytes of kMetaHeaderSize. `at`
// is 22 behind a placeable header and 0 without one.
bool IsMetaHeader(Bytes bytes, std::size_t at) {
    if (bytes.size() < at + kMetaHeaderSize) {
        return false;
    }
    const std::uint16_t type = U16(bytes, at);
    const std::uint16_t version = U16(bytes, at + 4);
    return (type == 1 || type == 2) && U16(bytes, at + 2) == 9 &&
           (version == 0x0100 || version == 0x0300);
}

// Bytes of parameters before the DIB in the records that carry one.
std::optional<std::size_t> DibParameterBytes(std::uint16_t function) {
    // Counted from the end of the 6-byte record header: the DIB of a META_STRETCHDIB lies 6 + 22 =
    // 28 bytes into its record.
    switch (function) {
        case 0x0F43:  // META_STRETCHDIB: rop, colour use, 8 coordinates
            return 4 + 2 + 16;
        case 0x0B41:  // META_DIBSTRETCHBLT: rop, 8 coordinates
            return 4 + 16;
        case 0x0940:  // META_DIBBITBLT: rop, 6 coordinates
            return 4 + 12;
        default:
            return std::nullopt;
    }
}

// The letters after the last dot of a file name, in capitals; empty without one.
std::string UpperExtension(std::string_view fileName) {
    const std::size_t dot = fileName.find_last_of('.');
    const std::size_t slash = fileName.find_last_of("/\\");
    // A dot before the last slash belongs to a folder, so "maps.v2/harbour" has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && slash > dot)) {
        return {};
    }
    std::string extension(fileName.substr(dot + 1));
    // The lambda takes unsigned char because std::toupper is undefined for negative values other
    // than EOF, which bytes above 127 could become.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return extension;
}

}  // namespace

std::uint32_t DibHeader::AbsoluteHeight() const {
    // Widened to 64 bits before the sign is turned, as the lowest int32 value has no positive
    // counterpart in 32 bits.
    return height < 0 ? static_cast<std::uint32_t>(-static_cast<std::int64_t>(height))
                      : static_cast<std::uint32_t>(height);
}

PictureKind SniffPicture(Bytes head) {
    if (StartsWith(head, "BM")) {
        return PictureKind::Bmp;
    }
    if (StartsWith(head, "\x89PNG\r\n\x1a\n")) {
        return PictureKind::Png;
    }
    if (StartsWith(head, "\xFF\xD8\xFF")) {
        return PictureKind::Jpeg;
    }
    if (StartsWith(head, "GIF87a") || StartsWith(head, "GIF89a")) {
        return PictureKind::Gif;
    }
    if (StartsWith(head, "II*\0") || StartsWith(head, "MM\0*") || StartsWith(head, "II+\0") ||
        StartsWith(head, "MM\0+")) {
        return PictureKind::Tiff;
    }
    if (StartsWith(head, "SQLite format 3")) {
        return PictureKind::TileSet;
    }
    // A KAP header starts with comment lines ("!") or its first record.
    for (const char* start : {"!", "VER/", "BSB/", "NOS/", "CRR/"}) {
        if (StartsWith(head, start)) {
            return PictureKind::Kap;
        }
    }
    if ((head.size() >= 4 && U32(head, 0) == kPlaceableKey) || IsMetaHeader(head, 0)) {
        return PictureKind::Metafile;
    }
    // Tried last because a bare DIB has no signature, only fields that make sense together.
    // DibHeaderFields is used rather than ReadDibHeader since `head` may end before the palette
    // does.
    if (DibHeaderFields(head)) {
        return PictureKind::HeaderlessDib;
    }
    return PictureKind::Unknown;
}

PictureKind KindFromExtension(std::string_view fileName) {
    const std::string extension = UpperExtension(fileName);
    if (extension == "BMP" || extension == "RLE") {
        return PictureKind::Bmp;
    }
    if (extension == "DIB") {
        return PictureKind::HeaderlessDib;
    }
    if (extension == "WMF") {
        return PictureKind::Metafile;
    }
    if (extension == "PNG") {
        return PictureKind::Png;
    }
    if (extension == "JPG" || extension == "JPEG") {
        return PictureKind::Jpeg;
    }
    if (extension == "GIF") {
        return PictureKind::Gif;
    }
    if (extension == "TIF" || extension == "TIFF") {
        return PictureKind::Tiff;
    }
    if (extension == "KAP") {
        return PictureKind::Kap;
    }
    if (extension == "MBTILES") {
        return PictureKind::TileSet;
    }
    return PictureKind::Unknown;
}

bool IsGeoreferencedKind(PictureKind kind) {
    return kind == PictureKind::Tiff || kind == PictureKind::Kap || kind == PictureKind::TileSet;
}

bool IsGeoreferencedChart(std::string_view fileName, Bytes head) {
    if (UpperExtension(fileName) == "CHT") {
        return false;
    }
    PictureKind kind = SniffPicture(head);
    // The name counts only when the bytes say nothing: a PNG named "harbour.tif" stays a PNG and
    // is not taken as georeferenced.
    if (kind == PictureKind::Unknown) {
        kind = KindFromExtension(fileName);
    }
    return IsGeoreferencedKind(kind);
}

std::optional<DibHeader> ReadDibHeader(Bytes dib) {
    auto header = DibHeaderFields(dib);
    // An offset equal to the size passes, so the headers and palette are there but the pixels need
    // not be; HoldsAllRows checks those.
    if (!header || header->pixelOffset > dib.size()) {
        return std::nullopt;
    }
    return header;
}

std::optional<DibHeader> ReadBmpHeader(Bytes bmp) {
    constexpr std::size_t kFileHeaderSize = 14;
    if (!StartsWith(bmp, "BM") || bmp.size() < kFileHeaderSize) {
        return std::nullopt;
    }
    auto header = DibHeaderFields(bmp.subspan(kFileHeaderSize));
    const std::uint32_t pixelStart = U32(bmp, 10);
    // The file header counts from the start of the file, pixelOffset from the DIB header: 1078
    // becomes 1064. A start that would fall inside the headers is ignored, and the offset worked
    // out from the palette stays.
    if (header && pixelStart >= kFileHeaderSize + header->headerSize) {
        header->pixelOffset = pixelStart - static_cast<std::uint32_t>(kFileHeaderSize);
    }
    return header;
}

bool HoldsAllRows(const DibHeader& header, std::uint64_t pixelStart, std::uint64_t size) {
    if (header.compression == kBiRle8 || header.compression == kBiRle4) {
        return true;
    }
    // Rows are padded to whole 32-bit units: 10 pixels at 24 bits are 240 bits, which take 32
    // bytes.
    const std::uint64_t rowBytes =
        (std::uint64_t{static_cast<std::uint32_t>(header.width)} * header.bitCount + 31) / 32 * 4;
    // The first test keeps the subtraction from wrapping below zero. Dividing the bytes left by
    // the row size avoids a product of declared sizes.
    return pixelStart <= size && (size - pixelStart) / rowBytes >= header.AbsoluteHeight();
}

std::uint64_t DibBytesNeeded(const DibHeader& header) {
    const std::uint64_t width = static_cast<std::uint32_t>(header.width);
    const std::uint64_t height = header.AbsoluteHeight();
    if (header.compression == kBiRle8 || header.compression == kBiRle4) {
        // For 10 by 5 pixels this is 100 bytes of runs, 10 of line ends and 2 for the end of the
        // bitmap, 112 after pixelOffset.
        return header.pixelOffset + 2 * width * height + 2 * height + 2;
    }
    const std::uint64_t rowBytes = (width * header.bitCount + 31) / 32 * 4;
    // The sum fits 64 bits for a header from DibHeaderFields: both sides are below 2^31 and a
    // pixel takes at most 4 bytes.
    return header.pixelOffset + rowBytes * height;
}

std::optional<std::vector<std::uint8_t>> BmpFromDib(Bytes dib) {
    auto header = ReadDibHeader(dib);
    // The file size field has 32 bits, so the DIB and the 14 bytes in front of it must fit in them
    // together.
    if (!header || dib.size() > 0xFFFFFFFFu - 14) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bmp(14 + dib.size());
    bmp[0] = 'B';
    bmp[1] = 'M';
    Put32(&bmp[2], static_cast<std::uint32_t>(bmp.size()));
    Put32(&bmp[10], 14 + header->pixelOffset);
    std::copy(dib.begin(), dib.end(), bmp.begin() + 14);
    return bmp;
}

MetafileBitmapPlace LocateMetafileBitmap(const ReadAt& read, std::uint64_t fileSize) {
    const std::vector<std::uint8_t> head = read(0, kPlaceableHeaderSize + kMetaHeaderSize);
    std::size_t at = 0;
    if (head.size() >= 4 && U32(head, 0) == kPlaceableKey) {
        at = kPlaceableHeaderSize;
    }
    if (!IsMetaHeader(head, at)) {
        return {};
    }
    std::uint64_t record = at + kMetaHeaderSize;
    while (record + kRecordHeaderSize <= fileSize) {
        const std::vector<std::uint8_t> header = read(record, kRecordHeaderSize);
        if (header.size() < kRecordHeaderSize) {
            break;
        }
        // Record sizes count 16-bit words. Doubling in 64 bits keeps a huge declared size from
        // wrapping to a small one that would pass the check below.
        const std::uint64_t recordBytes = std::uint64_t{U32(header, 0)} * 2;
        const std::uint16_t function = U16(header, 4);
        // Function 0 is the end record. A record shorter than its own header is refused too, since
        // a size of zero would keep the walk at the same place for ever.
        if (function == 0 || recordBytes < kRecordHeaderSize || record + recordBytes > fileSize) {
            break;
        }
        if (auto parameters = DibParameterBytes(function)) {
            const std::uint64_t dibAt = record + kRecordHeaderSize + *parameters;
            const std::uint64_t end = record + recordBytes;
            if (dibAt < end) {
                const std::uint64_t size = end - dibAt;
                // Cut at the record's end, so a palette that runs past it makes ReadDibHeader
                // refuse the DIB. kDibHeadBytes is enough for the largest headers and palette
                // accepted.
                const std::vector<std::uint8_t> dibHead = read(
                    dibAt, static_cast<std::size_t>(std::min<std::uint64_t>(size, kDibHeadBytes)));
                if (ReadDibHeader(dibHead)) {
                    return {MetafileBitmapStatus::Found, dibAt, size};
                }
            }
        }
        // Also reached when a record's DIB cannot be read: the search goes on with the next
        // record.
        record += recordBytes;
    }
    return {MetafileBitmapStatus::NoBitmap, 0, 0};
}

MetafileBitmap FindMetafileBitmap(Bytes metafile) {
    const auto read = [metafile](std::uint64_t offset, std::size_t size) {
        if (offset >= metafile.size()) {
            return std::vector<std::uint8_t>{};
        }
        // The early return above keeps the offset inside the metafile, so the cast loses nothing
        // and the remaining length is above zero.
        const Bytes part = metafile.subspan(
            static_cast<std::size_t>(offset),
            std::min<std::size_t>(size, metafile.size() - static_cast<std::size_t>(offset)));
        return std::vector<std::uint8_t>(part.begin(), part.end());
    };
    const MetafileBitmapPlace place = LocateMetafileBitmap(read, metafile.size());
    if (place.status != MetafileBitmapStatus::Found) {
        return {place.status, {}};
    }
    return {place.status, metafile.subspan(static_cast<std::size_t>(place.offset),
                                           static_cast<std::size_t>(place.size))};
}

bool FitsLimits(std::int64_t width, std::int64_t height, const PictureLimits& limits) {
    // The sides are bounded before they are multiplied. At four bytes a pixel the default limits
    // allow 2^28 pixels: 32767 by 8192 passes, 32767 by 8193 does not.
    return width > 0 && height > 0 && width <= limits.maxSide && height <= limits.maxSide &&
           width * height <= limits.maxBytes / 4;
}

std::size_t BmpRowBytes(std::int32_t width) {
    // Rounds up to a multiple of 4: a width of 5 gives 15 bytes, stored as 16.
    return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
}

std::array<std::uint8_t, kBmp24HeaderSize> Bmp24Header(std::int32_t width, std::int32_t height) {
    constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dots per inch
    const auto imageBytes = static_cast<std::uint32_t>(BmpRowBytes(width) * height);
    std::array<std::uint8_t, kBmp24HeaderSize> header{};
    header[0] = 'B';
    header[1] = 'M';
    Put32(&header[2], kBmp24HeaderSize + imageBytes);
    Put32(&header[10], kBmp24HeaderSize);
    Put32(&header[14], 40);
    Put32(&header[18], static_cast<std::uint32_t>(width));
    // A positive height declares the rows bottom-up, so the picture's last row has to be written
    // first.
    Put32(&header[22], static_cast<std::uint32_t>(height));
    Put16(&header[26], 1);
    Put16(&header[28], 24);
    Put32(&header[34], imageBytes);
    Put32(&header[38], kPixelsPerMetre);
    Put32(&header[42], kPixelsPerMetre);
    return header;
}

void PackBmp24Row(std::span<const std::uint32_t> pixels, std::span<std::uint8_t> row) {
    std::size_t at = 0;
    for (std::uint32_t pixel : pixels) {
        // The lowest byte is blue, so 0xFF102030 is stored as 30 20 10; the alpha byte is dropped.
        row[at++] = static_cast<std::uint8_t>(pixel);
        row[at++] = static_cast<std::uint8_t>(pixel >> 8);
        row[at++] = static_cast<std::uint8_t>(pixel >> 16);
    }
    // Clears the padding so that no earlier contents of `row` reach the file.
    std::fill(row.begin() + static_cast<std::ptrdiff_t>(at), row.end(), std::uint8_t{0});
}

}  // namespace chart
