/*
 * Checks how chart pictures are recognised, measured and unpacked from raw bytes. Most tests build
 * a well-formed file with the fixture helpers, then shorten it or change a single byte, so that a
 * refusal can be traced to that one change. They follow a picture's path: its kind is told from
 * its first bytes or its name, its DIB header gives the place and size of the pixels, and size
 * checks bound what is read. Bitmaps inside metafiles are located by walking the records, and the
 * last test covers the header and rows of 24-bit files.
 */
#include "chart/picture_formats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/chart/picture_formats_fixtures.h"

namespace {

using chart::PictureKind;
using chart_test::ByteVector;

// A text with a zero byte inside must come as a std::string with its length, since a plain literal
// would end at the first zero.
ByteVector Text(const std::string& text) {
    return {text.begin(), text.end()};
}

// Takes a copy, so the caller's bytes stay whole. The minimum keeps a short input as it is, where
// resize alone would pad it with zeros.
ByteVector Head(ByteVector bytes, std::size_t size) {
    bytes.resize(std::min(bytes.size(), size));
    return bytes;
}

struct SniffCase {
    const char* name;
    ByteVector head;
    PictureKind kind;
};

TEST(SniffPicture, TellsEachLayoutByItsFirstBytes) {
    // The headerless case hands over 40 bytes without palette or pixels, so the information header
    // alone must be enough to recognise a DIB.
    const std::vector<SniffCase> cases{
        {"bitmap file", chart_test::Bmp(chart_test::Rgb24Picture()), PictureKind::Bmp},
        {"run-length bitmap", chart_test::Bmp(chart_test::Rle8Picture()), PictureKind::Bmp},
        {"headerless dib, first 40 bytes only",
         Head(chart_test::Dib(chart_test::Rle4Picture()), 40), PictureKind::HeaderlessDib},
        {"placeable metafile", chart_test::Metafile({}, true), PictureKind::Metafile},
        {"plain metafile", chart_test::Metafile({}, false), PictureKind::Metafile},
        {"png", Text("\x89PNG\r\n\x1a\n...."), PictureKind::Png},
        {"jpeg", Text("\xFF\xD8\xFF\xE0"), PictureKind::Jpeg},
        {"gif", Text("GIF89a"), PictureKind::Gif},
        {"gif of 1987", Text("GIF87a"), PictureKind::Gif},
        {"tiff, little-endian", Text(std::string("II*\0\x08\0\0\0", 8)), PictureKind::Tiff},
        {"tiff, big-endian", Text(std::string("MM\0*\0\0\0\x08", 8)), PictureKind::Tiff},
        {"bigtiff", Text(std::string("II+\0\x08\0\0\0", 8)), PictureKind::Tiff},
        {"kap with a comment first", Text("! chart\r\nVER/3.0\r\n"), PictureKind::Kap},
        {"kap with its version first", Text("VER/3.0\r\nBSB/NA=Bay"), PictureKind::Kap},
        {"mbtiles", Text(std::string("SQLite format 3\0", 16)), PictureKind::TileSet},
        {"text", Text("Charts of the coast"), PictureKind::Unknown},
        {"empty", {}, PictureKind::Unknown},
        {"one byte", Text("B"), PictureKind::Unknown},
        {"dib header size of 40 but two planes",
         [] {
             ByteVector dib = chart_test::Dib(chart_test::Rgb24Picture());
             // Bytes 12 and 13 count the planes, which a DIB sets to 1. Without this check, a file
             // that happens to start with the number 40 would pass for a bitmap.
             dib[12] = 2;
             return dib;
         }(),
         PictureKind::Unknown},
    };
    for (const SniffCase& c : cases) {
        EXPECT_EQ(chart::SniffPicture(c.head), c.kind) << c.name;
    }
}

TEST(KindFromExtension, ReadsTheLastExtensionInEitherCase) {
    // The extension counts only after the last slash or backslash, so the dots in the folders
    // "/charts.bmp" and "C:\Charts.2024" give no kind.
    const std::vector<std::pair<std::string, PictureKind>> cases{
        {"C:\\CHARTS\\BAY.BMP", PictureKind::Bmp},
        {"bay.rle", PictureKind::Bmp},
        {"/charts/bay.Dib", PictureKind::HeaderlessDib},
        {"bay.wmf", PictureKind::Metafile},
        {"bay.png", PictureKind::Png},
        {"bay.jpeg", PictureKind::Jpeg},
        {"BAY.JPG", PictureKind::Jpeg},
        {"bay.gif", PictureKind::Gif},
        {"bay.tif", PictureKind::Tiff},
        {"BAY.TIFF", PictureKind::Tiff},
        {"bay.Kap", PictureKind::Kap},
        {"coast.mbtiles", PictureKind::TileSet},
        {"bay.cht", PictureKind::Unknown},
        {"bay", PictureKind::Unknown},
        {"/charts.bmp/bay", PictureKind::Unknown},
        {"C:\\Charts.2024\\BAY", PictureKind::Unknown},
    };
    for (const auto& [name, kind] : cases) {
        EXPECT_EQ(chart::KindFromExtension(name), kind) << name;
    }
}

TEST(IsGeoreferencedChart, TakesChartFilesByNameAndChartsByTheirBytes) {
    struct Case {
        const char* name;
        std::string fileName;
        ByteVector head;
        bool georeferenced;
    };
    // The .cht name wins over the bytes, as a description may start with "!" like a KAP comment.
    // Otherwise recognised bytes win over the name, so a PNG named .tif is refused, and the
    // extension decides only where the bytes are unknown.
    const std::vector<Case> cases{
        {"a chart file whose description starts like a KAP header", "bay.cht",
         Text("!Bay                     "), false},
        {"a KAP header", "bay.kap", Text("! chart\r\nBSB/NA=Bay"), true},
        {"a KAP header under another name", "bay.dat", Text("VER/3.0\r\n"), true},
        {"a GeoTIFF", "bay.tif", Text(std::string("II*\0\x08\0\0\0", 8)), true},
        {"a tile set", "bay.mbtiles", Text(std::string("SQLite format 3\0", 16)), true},
        {"a PNG named .TIF", "bay.tif", Text("\x89PNG\r\n\x1a\n...."), false},
        {"unknown bytes named .KAP", "bay.KAP", Text("????"), true},
        {"unknown bytes, no extension", "bay", Text("????"), false},
        {"a chart file without extension", "bay", Text("Bay sample                "), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chart::IsGeoreferencedChart(c.fileName, c.head), c.georeferenced) << c.name;
    }
}

TEST(ReadDibHeader, PlacesThePixelsAfterHeaderAndPalette) {
    auto header = chart::ReadDibHeader(chart_test::Dib(chart_test::Rle8Picture()));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 4);
    EXPECT_EQ(header->height, 2);
    EXPECT_EQ(header->bitCount, 8);
    EXPECT_EQ(header->compression, 1u);
    EXPECT_EQ(header->paletteEntries, 4u);
    // The offset counts from the start of the DIB: a 40-byte header and four palette entries of 4
    // bytes.
    EXPECT_EQ(header->pixelOffset, 40u + 16u);
}

// The later info headers (with masks, alpha, colour space) are longer; the pixels follow them.
TEST(ReadDibHeader, LongerInfoHeadersPlaceThePixelsAfterThem) {
    for (std::uint8_t size : {52, 56, 64, 108, 124}) {
        ByteVector dib = chart_test::Dib(chart_test::Rgb24Picture());
        // The size field is little-endian and these sizes lie below 256, so changing its lowest
        // byte is enough.
        dib[0] = size;
        // This picture has no palette, so its pixels start at byte 40 and the added bytes push
        // them back; size 108 inserts 68 bytes.
        dib.insert(dib.begin() + 40, size - 40, 0);
        auto header = chart::ReadDibHeader(dib);
        // The conversion to int prints the size as a number; a std::uint8_t would print as a
        // character.
        ASSERT_TRUE(header) << int{size};
        EXPECT_EQ(header->width, chart_test::Rgb24Picture().width) << int{size};
        EXPECT_EQ(header->pixelOffset, std::uint32_t{size}) << int{size};
    }
}

TEST(ReadDibHeader, AFullPaletteIsTakenWhenTheHeaderCountsNone) {
    chart_test::DibPicture picture = chart_test::Rle4Picture();
    // Sixteen entries are what 4 bits can address, so the data really holds the palette that a
    // count of 0 stands for.
    picture.palette.resize(16, 0);
    ByteVector dib = chart_test::Dib(picture);
    dib[32] = 0;  // colours used: 0 means all sixteen
    auto header = chart::ReadDibHeader(dib);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->paletteEntries, 16u);
    EXPECT_EQ(header->pixelOffset, 40u + 64u);
}

TEST(ReadDibHeader, ATopDownPictureHasANegativeHeight) {
    chart_test::DibPicture picture = chart_test::Rgb24Picture();
    // A negative height marks rows stored from the top down; the sign must not reach size
    // calculations.
    picture.height = -2;
    auto header = chart::ReadDibHeader(chart_test::Dib(picture));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->AbsoluteHeight(), 2u);
}

TEST(ReadDibHeader, TheOldCoreHeaderHasThreeBytePaletteEntries) {
    // This header is 12 bytes long and has 16-bit sides, then planes and bit count. One bit a
    // pixel means two palette entries of 3 bytes, so the pixels start at 12 + 6 = 18.
    ByteVector dib;
    chart_test::Append32(dib, 12);
    chart_test::Append16(dib, 3);
    chart_test::Append16(dib, 5);
    chart_test::Append16(dib, 1);
    chart_test::Append16(dib, 1);
    dib.resize(12 + 6 + 8, 0);
    auto header = chart::ReadDibHeader(dib);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 3);
    EXPECT_EQ(header->height, 5);
    EXPECT_EQ(header->pixelOffset, 12u + 6u);
}

TEST(ReadDibHeader, RefusesHeadersThatNoReaderCouldDecode) {
    struct Case {
        const char* name;
        chart_test::DibPicture picture;
        std::size_t offset;  // the byte changed, and its new value
        std::uint8_t value;
    };
    // The offsets follow the 40-byte header: width at 4, height at 8, bit count at 14, compression
    // at 16, colours used at 32. Setting byte 33 to 2 adds 512 to the four colours, and 516 is
    // more than the 256 that 8 bits can address.
    const std::vector<Case> cases{
        {"zero width", chart_test::Rle4Picture(), 4, 0},
        {"zero height", chart_test::Rle4Picture(), 8, 0},
        {"three bits a pixel", chart_test::Rle4Picture(), 14, 3},
        {"run-length 8 on 4 bits", chart_test::Rle4Picture(), 16, 1},
        {"run-length 4 on 24 bits", chart_test::Rgb24Picture(), 16, 2},
        {"jpeg inside", chart_test::Rgb24Picture(), 16, 4},
        {"more colours than 8 bits hold", chart_test::Rle8Picture(), 33, 2},
        {"header size 41", chart_test::Rgb24Picture(), 0, 41},
    };
    for (const Case& c : cases) {
        ByteVector dib = chart_test::Dib(c.picture);
        // The unchanged header must be accepted first, or the refusal below could have another
        // cause than the changed byte.
        ASSERT_TRUE(chart::ReadDibHeader(dib)) << c.name;
        dib[c.offset] = c.value;
        EXPECT_FALSE(chart::ReadDibHeader(dib)) << c.name;
    }
}

TEST(ReadDibHeader, APaletteThatRunsPastTheEndIsRefused) {
    ByteVector dib = chart_test::Dib(chart_test::Rle8Picture());
    // The palette ends at byte 56. Exactly that many bytes suffice, without a pixel; one less cuts
    // the last entry, and 20 cut the header itself.
    EXPECT_TRUE(chart::ReadDibHeader(Head(dib, 40 + 16)));
    EXPECT_FALSE(chart::ReadDibHeader(Head(dib, 40 + 15)));
    EXPECT_FALSE(chart::ReadDibHeader(Head(dib, 20)));
}

TEST(ReadBmpHeader, ReadsTheSizeBehindTheFileHeader) {
    chart_test::DibPicture picture = chart_test::Rgb24Picture();
    picture.width = 40000;
    picture.height = 30000;
    // 54 bytes are the 14-byte file header and the 40-byte information header, so the size is
    // known without the pixels. A width of 40000 is read although FitsLimits would refuse it:
    // reading a header and limiting a picture are separate steps.
    auto header = chart::ReadBmpHeader(Head(chart_test::Bmp(picture), 54));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 40000);
    EXPECT_EQ(header->height, 30000);
    EXPECT_FALSE(chart::ReadBmpHeader(chart_test::Dib(picture)));
}

TEST(ReadBmpHeader, ThePixelsStartWhereTheFileHeaderSays) {
    ByteVector bmp = chart_test::Bmp(chart_test::Rle8Picture());
    EXPECT_EQ(chart::ReadBmpHeader(bmp)->pixelOffset, 40u + 16u);
    // Byte 10 is the low byte of the pixel offset, which the file counts from its own start. The
    // reader subtracts the 14 bytes of the file header, so 70 became 56 before and 200 becomes 186
    // now.
    bmp[10] = 200;
    EXPECT_EQ(chart::ReadBmpHeader(bmp)->pixelOffset, 200u - 14u);
}

TEST(HoldsAllRows, CountsPaddedRowsOfUncompressedPictures) {
    struct Case {
        const char* name;
        chart::DibHeader header;
        std::uint64_t size;
        bool holds;
    };
    // The pixel offset is left unset here because HoldsAllRows takes it as an argument of its own,
    // 100 in every case.
    const auto dib = [](std::int32_t width, std::int32_t height, std::uint16_t bits,
                        std::uint32_t compression) {
        chart::DibHeader header;
        header.width = width;
        header.height = height;
        header.bitCount = bits;
        header.compression = compression;
        return header;
    };
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 15 bytes, stored as 16,
    // and three rows take 48. In the huge case the rows take just under 2^64 bytes; 32-bit
    // arithmetic would wrap that to 4 and wrongly find room in 1000 bytes.
    const std::vector<Case> cases{
        {"24 bits, 5 wide: 16-byte rows", dib(5, 3, 24, 0), 100 + 48, true},
        {"one byte short", dib(5, 3, 24, 0), 100 + 47, false},
        {"top-down", dib(5, -3, 24, 0), 100 + 47, false},
        {"1 bit, 33 wide: 8-byte rows", dib(33, 2, 1, 0), 100 + 16, true},
        {"1 bit, one byte short", dib(33, 2, 1, 0), 100 + 15, false},
        {"4 bits, 9 wide: 8-byte rows", dib(9, 1, 4, 0), 108, true},
        {"pixels start past the end", dib(1, 1, 8, 0), 99, false},
        {"run-length: decoding tells", dib(100, 100, 8, 1), 101, true},
        {"huge rows do not overflow", dib(0x7FFFFFFF, 0x7FFFFFFF, 32, 0), 1000, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chart::HoldsAllRows(c.header, 100, c.size), c.holds) << c.name;
    }
}

TEST(BmpFromDib, PutsTheFileHeaderABitmapFileHas) {
    for (const auto& picture :
         {chart_test::Rgb24Picture(), chart_test::Rle8Picture(), chart_test::Rle4Picture()}) {
        auto bmp = chart::BmpFromDib(chart_test::Dib(picture));
        ASSERT_TRUE(bmp);
        // Compared byte for byte, which covers the pixel offset both without a palette (54) and
        // with four colours (54 + 16 = 70).
        EXPECT_EQ(*bmp, chart_test::Bmp(picture));
    }
    // The text is 43 bytes long, more than a 40-byte header, so it is refused for its content and
    // not for being short.
    EXPECT_FALSE(chart::BmpFromDib(Text("not a bitmap at all, long enough to look at")));
}

TEST(FindMetafileBitmap, FindsTheBitmapOfEitherRecordWithOrWithoutPlaceableHeader) {
    const ByteVector dib = chart_test::Dib(chart_test::Rgb24Picture());
    for (bool placeable : {false, true}) {
        // The bitmap starts at a different place in the two records, 22 bytes into the parameters
        // of the first and 20 into those of the second, which has no colour use field.
        for (const auto& record : {chart_test::StretchDib(dib), chart_test::DibStretchBlt(dib)}) {
            const ByteVector file =
                chart_test::Metafile({chart_test::Rectangle(), record}, placeable);
            chart::MetafileBitmap found = chart::FindMetafileBitmap(file);
            ASSERT_EQ(found.status, chart::MetafileBitmapStatus::Found);
            EXPECT_EQ(ByteVector(found.dib.begin(), found.dib.end()), dib);
        }
    }
}

TEST(FindMetafileBitmap, SkipsABitBlockRecordThatCarriesNoBitmap) {
    const ByteVector dib = chart_test::Dib(chart_test::Rle8Picture());
    // The 22 zero bytes leave two after the raster operation and the eight coordinates, too few
    // for a DIB. The search must go on to the next record instead of ending here.
    chart_test::MetaRecord empty{0x0B41, ByteVector(4 + 18, 0)};
    const ByteVector file = chart_test::Metafile({empty, chart_test::StretchDib(dib)}, false);
    chart::MetafileBitmap found = chart::FindMetafileBitmap(file);
    ASSERT_EQ(found.status, chart::MetafileBitmapStatus::Found);
    EXPECT_EQ(found.dib.size(), dib.size());
}

TEST(FindMetafileBitmap, TellsAMetafileWithoutBitmapFromOtherFiles) {
    // The two failures are kept apart: a metafile that merely draws is a valid file without a
    // bitmap, while a BMP or an empty input is no metafile at all.
    EXPECT_EQ(
        chart::FindMetafileBitmap(chart_test::Metafile({chart_test::Rectangle()}, true)).status,
        chart::MetafileBitmapStatus::NoBitmap);
    EXPECT_EQ(chart::FindMetafileBitmap(chart_test::Bmp(chart_test::Rgb24Picture())).status,
              chart::MetafileBitmapStatus::NotMetafile);
    EXPECT_EQ(chart::FindMetafileBitmap({}).status, chart::MetafileBitmapStatus::NotMetafile);
}

TEST(FindMetafileBitmap, ARecordRunningPastTheEndEndsTheSearch) {
    const ByteVector dib = chart_test::Dib(chart_test::Rgb24Picture());
    ByteVector file = chart_test::Metafile({chart_test::StretchDib(dib)}, false);
    // The metafile header takes 18 bytes and the window extent record 10, a 6-byte record header
    // and 4 bytes of parameters.
    const std::size_t stretchRecord = 18 + 10;
    // This is the third byte of the 32-bit record size, which counts 16-bit words: 0x400000 words
    // are 8 MB.
    file[stretchRecord + 2] = 0x40;  // a record size of megabytes
    EXPECT_EQ(chart::FindMetafileBitmap(file).status, chart::MetafileBitmapStatus::NoBitmap);
    file = chart_test::Metafile({chart_test::StretchDib(dib)}, false);
    // The last 6 bytes are the end record, so cutting 10 also takes 4 bytes off the bitmap. A
    // bitmap that is cut short is not reported as found.
    EXPECT_EQ(chart::FindMetafileBitmap(Head(file, file.size() - 10)).status,
              chart::MetafileBitmapStatus::NoBitmap);
}

// A metafile of `file` bytes read through ReadAt, counting what is read: walking it reads the
// record headers and the bitmap's header, never the records whole nor the pixels.
TEST(LocateMetafileBitmap, ReadsOnlyRecordHeadersAndTheBitmapHeader) {
    chart_test::DibPicture large = chart_test::Rgb24Picture();
    large.width = 400;
    large.height = 300;
    // A row of 400 pixels takes 1200 bytes, already a multiple of 4, so the 360000 bytes need no
    // padding.
    large.pixels.assign(400 * 3 * 300, 0x7F);
    const ByteVector dib = chart_test::Dib(large);
    const chart_test::MetaRecord filler{0x0626, ByteVector(5000, 0)};  // META_ESCAPE
    const ByteVector file =
        chart_test::Metafile({filler, filler, chart_test::StretchDib(dib)}, true);
    std::uint64_t read = 0;
    // Stands in for a file: a request past the end returns fewer bytes, or none, and what is
    // actually returned is what counts.
    const chart::ReadAt counting = [&](std::uint64_t offset, std::size_t size) {
        const std::size_t end = std::min<std::size_t>(file.size(), offset + size);
        const auto first =
            file.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(offset, end));
        read += static_cast<std::uint64_t>(file.begin() + static_cast<std::ptrdiff_t>(end) - first);
        return ByteVector(first, file.begin() + static_cast<std::ptrdiff_t>(end));
    };
    const chart::MetafileBitmapPlace place = chart::LocateMetafileBitmap(counting, file.size());
    ASSERT_EQ(place.status, chart::MetafileBitmapStatus::Found);
    EXPECT_EQ(ByteVector(file.begin() + static_cast<std::ptrdiff_t>(place.offset),
                         file.begin() + static_cast<std::ptrdiff_t>(place.offset + place.size)),
              dib);
    // The 40 bytes of the two headers, four record headers of 6 bytes, the DIB's 40-byte header.
    EXPECT_EQ(read, 40u + 4 * 6 + chart::kDibHeadBytes);
    // The limit is 3600 bytes and 104 are expected. Reading even one filler record whole, 5006
    // bytes, would exceed it.
    EXPECT_LT(read, dib.size() / 100);
}

struct NeededCase {
    const char* name;
    // The values in order are header size, width, height, bit count, compression, palette entries
    // and pixel offset.
    chart::DibHeader header;
    std::uint64_t bytes;
};

TEST(DibBytesNeeded, IsTheHeadersAndPaletteAndTheLongestRows) {
    const std::vector<NeededCase> cases{
        // 3 pixels of 24 bits: 9 bytes padded to 12 a row.
        {"24 bits", {40, 3, 2, 24, 0, 0, 40}, 40 + 12 * 2},
        {"top-down", {40, 3, -2, 24, 0, 0, 40}, 40 + 12 * 2},
        // 33 pixels of one bit: 5 bytes padded to 8.
        {"1 bit", {40, 33, 4, 1, 0, 2, 48}, 48 + 8 * 4},
        // Run-length 8 at its longest: a run of one for each of the 4 x 2 pixels, a line end a
        // row and the picture's end.
        {"run-length 8", {40, 4, 2, 8, 1, 4, 56}, 56 + 2 * 8 + 2 * 2 + 2},
        {"run-length 4", {40, 4, 2, 4, 2, 4, 56}, 56 + 2 * 8 + 2 * 2 + 2},
        {"the largest picture", {40, 32767, 8192, 32, 0, 0, 40}, 40 + 32767ull * 4 * 8192},
    };
    for (const NeededCase& c : cases) {
        // For run-length pictures the result is an upper bound: 4 x 2 pixels need at most 16 bytes
        // of runs, 4 of line ends and 2 for the picture's end, so 56 + 22 = 78.
        EXPECT_EQ(chart::DibBytesNeeded(c.header), c.bytes) << c.name;
    }
}

TEST(FitsLimits, BoundsEachSideAndTheMemory) {
    // The memory is counted at 4 bytes a pixel. The default limits let 32767 x 8192 pass,
    // 1073709056 bytes, but not 8200 rows of that width, although both sides are allowed. The last
    // case sets the limit one byte below the 1600 that 20 x 20 pixels need.
    const chart::PictureLimits limits;
    EXPECT_TRUE(chart::FitsLimits(32767, 8192, limits));
    EXPECT_TRUE(chart::FitsLimits(1, 32767, limits));
    EXPECT_FALSE(chart::FitsLimits(32768, 1, limits));
    EXPECT_FALSE(chart::FitsLimits(1, 32768, limits));
    EXPECT_FALSE(chart::FitsLimits(32767, 8200, limits));
    EXPECT_FALSE(chart::FitsLimits(0, 10, limits));
    EXPECT_FALSE(chart::FitsLimits(20, 20, {32767, 20 * 20 * 4 - 1}));
}

TEST(Bmp24, HeaderAndRowsMakeABottomUpFileOfPaddedRows) {
    EXPECT_EQ(chart::BmpRowBytes(1), 4u);
    EXPECT_EQ(chart::BmpRowBytes(4), 12u);
    EXPECT_EQ(chart::BmpRowBytes(5), 16u);
    const auto header = chart::Bmp24Header(5, 3);
    auto dib = chart::ReadBmpHeader(header);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->width, 5);
    EXPECT_EQ(dib->height, 3);
    EXPECT_EQ(dib->bitCount, 24);
    // Bytes 2 and 3 are the low half of the file size: 54 bytes of headers and three rows of 16
    // give 102.
    EXPECT_EQ(header[2] | (header[3] << 8), 54 + 3 * 16);
    EXPECT_EQ(header[10], 54);

    // Two pixels take 6 of the row's 8 bytes. The row is filled with 0xEE first, so the zeros
    // expected at its end show that the padding is written and not left as it was.
    std::vector<std::uint8_t> row(chart::BmpRowBytes(2), 0xEE);
    // The pixels come as 0xAARRGGBB and are stored blue first without the top byte: 0xFF102030
    // becomes 30 20 10.
    chart::PackBmp24Row(std::vector<std::uint32_t>{0xFF102030, 0xFFA0B0C0}, row);
    EXPECT_EQ(row, (std::vector<std::uint8_t>{0x30, 0x20, 0x10, 0xC0, 0xB0, 0xA0, 0, 0}));
}

}  // namespace
