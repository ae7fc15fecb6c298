// Picture file headers: any bytes as a bitmap, a headerless DIB or a metafile. Whatever is read
// must lie within the bytes given, a bitmap file made of a DIB must read back the same, and the
// bytes a DIB is read to must hold its rows.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "chart/picture_formats.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

void CheckDib(chart::Bytes dib) {
    auto header = chart::ReadDibHeader(dib);
    auto bmp = chart::BmpFromDib(dib);
    Check(header.has_value() == bmp.has_value(), "a readable DIB makes a bitmap file");
    if (!header) {
        return;
    }
    Check(header->pixelOffset <= dib.size(), "the pixels start within the DIB");
    Check(header->width > 0 && header->AbsoluteHeight() > 0, "a DIB has pixels");
    Check(chart::HoldsAllRows(*header, header->pixelOffset, chart::DibBytesNeeded(*header)),
          "the bytes a DIB can need hold all its rows");
    auto again = chart::ReadBmpHeader(*bmp);
    Check(again && again->width == header->width && again->height == header->height,
          "the bitmap file reads back the DIB's size");
    Check(chart::SniffPicture(*bmp) == chart::PictureKind::Bmp, "the bitmap file is one");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const chart::Bytes bytes(data, size);
    chart::SniffPicture(bytes);
    if (auto bmp = chart::ReadBmpHeader(bytes)) {
        chart::HoldsAllRows(*bmp, 14 + std::uint64_t{bmp->pixelOffset}, size);
    }
    CheckDib(bytes);
    chart::MetafileBitmap found = chart::FindMetafileBitmap(bytes);
    if (found.status == chart::MetafileBitmapStatus::Found) {
        Check(found.dib.data() >= data && found.dib.data() + found.dib.size() <= data + size,
              "the bitmap lies within the metafile");
        Check(chart::ReadDibHeader(found.dib).has_value(), "the bitmap found is readable");
        CheckDib(found.dib);
    } else {
        Check(found.dib.empty(), "no bitmap, no bytes");
    }
    return 0;
}
