#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The byte layouts of the chart picture files: what a file holds by its first bytes, the
// device-independent bitmap (DIB) header, bitmaps wrapped in Windows metafiles, and the 24-bit
// bitmap file the program saves. Picture files come from anywhere, so every offset and size is
// checked against the bytes there are.
namespace chart {

using Bytes = std::span<const std::uint8_t>;

enum class PictureKind {
    Unknown,
    Bmp,            // "BM": a bitmap file with its 14-byte file header (also run-length encoded)
    HeaderlessDib,  // a bitmap information header without the file header
    Metafile,       // a Windows metafile, placeable or not
    Png,
    Jpeg,
    Gif,
    // Georeferenced charts, read through GDAL:
    Tiff,     // "II*\0" or "MM\0*" (also BigTIFF): GeoTIFF
    Kap,      // a BSB/KAP raster chart's text header
    TileSet,  // an SQLite database: MBTiles
};

// Whether pictures of this kind come with georeferencing of their own (read through GDAL).
bool IsGeoreferencedKind(PictureKind kind);

// Whether "Load &chart" takes a file as a georeferenced chart (to import) rather than as a chart
// file: a ".CHT" name is always a chart file; otherwise the first bytes decide, the extension
// when they match no picture layout.
bool IsGeoreferencedChart(std::string_view fileName, Bytes head);

// What the first bytes of a file say it is; Unknown when they match no known layout.
PictureKind SniffPicture(Bytes head);

// What a file name's extension says ("BMP", "RLE", "DIB", "WMF", "PNG", "JPG", "JPEG", "GIF",
// "TIF", "TIFF", "KAP", "MBTILES", either case); Unknown for anything else.
PictureKind KindFromExtension(std::string_view fileName);

// The fields of a DIB header that size the picture and place its pixels.
struct DibHeader {
    std::uint32_t headerSize = 0;  // 12 (core header) or 40 and up
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative: rows from the top down
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t paletteEntries = 0;
    std::uint32_t pixelOffset = 0;  // from the start of the header to the first pixel byte

    std::uint32_t AbsoluteHeight() const;
};

// The DIB header at the start of `dib`, when it is one that bitmap readers know and its palette
// and masks lie within `dib`.
std::optional<DibHeader> ReadDibHeader(Bytes dib);

// The DIB header of a bitmap file ("BM" first), its pixel offset taken from the file header.
// Only the header's fixed fields are read, so the first bytes of a file suffice.
std::optional<DibHeader> ReadBmpHeader(Bytes bmp);

// Whether `size` bytes, pixels starting at `pixelStart`, hold every row the header declares.
// Run-length encoded pictures pass: only decoding tells how long their rows are.
bool HoldsAllRows(const DibHeader& header, std::uint64_t pixelStart, std::uint64_t size);

// The most bytes, from the start of the header, that a DIB of this header can need: its
// headers, masks and palette, then its rows; a run-length encoded picture is taken at its
// longest plain encoding, a run of one pixel (two bytes) for every pixel and a line end a row.
// A reader reads no more than this, whatever the file's size.
std::uint64_t DibBytesNeeded(const DibHeader& header);

// The bytes a DIB header and its palette can take at the most: what to read first.
constexpr std::size_t kDibHeadBytes = 124 + 16 + 256 * 4;

// A bitmap file made of a DIB: the 14-byte file header put in front of it.
std::optional<std::vector<std::uint8_t>> BmpFromDib(Bytes dib);

enum class MetafileBitmapStatus { Found, NotMetafile, NoBitmap };

struct MetafileBitmap {
    MetafileBitmapStatus status = MetafileBitmapStatus::NotMetafile;
    Bytes dib;  // within the metafile's bytes, valid while they are
};

// Reads up to `size` bytes at `offset` of a file; fewer where it ends.
using ReadAt = std::function<std::vector<std::uint8_t>(std::uint64_t offset, std::size_t size)>;

// Where the bitmap lies within a metafile of `fileSize` bytes read through ReadAt.
struct MetafileBitmapPlace {
    MetafileBitmapStatus status = MetafileBitmapStatus::NotMetafile;
    std::uint64_t offset = 0;  // of the DIB, from the start of the file
    std::uint64_t size = 0;    // from there to the end of its record
};

// The first bitmap a metafile draws (a META_STRETCHDIB, META_DIBSTRETCHBLT or META_DIBBITBLT
// record carrying a DIB). NoBitmap for a metafile that draws none, or whose records run past its
// end before one is found. Only the record headers and the DIB's header are read, so a huge
// metafile costs no more memory than a small one.
MetafileBitmapPlace LocateMetafileBitmap(const ReadAt& read, std::uint64_t fileSize);
// The same within bytes in memory.
MetafileBitmap FindMetafileBitmap(Bytes metafile);

// Decoded pictures are held as 32 bits a pixel; a picture is refused before decoding when it is
// wider or higher than `maxSide` or would take more than `maxBytes`.
struct PictureLimits {
    std::int64_t maxSide = 32767;
    std::int64_t maxBytes = std::int64_t{1} << 30;
};

bool FitsLimits(std::int64_t width, std::int64_t height, const PictureLimits& limits);

// A 24-bit bottom-up bitmap file: the 54-byte headers, then `height` rows of BmpRowBytes each.
constexpr std::size_t kBmp24HeaderSize = 54;
std::size_t BmpRowBytes(std::int32_t width);
std::array<std::uint8_t, kBmp24HeaderSize> Bmp24Header(std::int32_t width, std::int32_t height);

// One picture row of 0xAARRGGBB pixels as a bitmap row: blue, green, red, padded to 4 bytes.
// `row` holds BmpRowBytes(pixels.size()) bytes.
void PackBmp24Row(std::span<const std::uint32_t> pixels, std::span<std::uint8_t> row);

}  // namespace chart
