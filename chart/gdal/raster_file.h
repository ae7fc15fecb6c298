#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/georeference.h"
#include "chart/picture_formats.h"

// Georeferenced chart pictures read through GDAL: GeoTIFF, BSB/KAP and MBTiles. Only this
// folder sees GDAL; what it hands on are the chart core's plain types.
namespace chart::gdal {

enum class GeoKind {
    None,           // no georeferencing
    Transform,      // a geotransform in a reference system (also a tile set's tile matrix)
    ControlPoints,  // ground control points only; `transform` is their best affine fit
};

struct Georeferencing {
    GeoKind kind = GeoKind::None;
    GeoTransform transform{};
    ReferenceSystem system = ReferenceSystem::Other;
    int zoomLevel = -1;  // the tile set's zoom level shown, -1 for other files
};

// One open raster file. Palette pictures are read as their 8-bit indices with the palette,
// everything else as 0xAARRGGBB pixels.
class RasterFile {
  public:
    // Opens a GeoTIFF, BSB/KAP or MBTiles file (no other GDAL format); of a tile set, the
    // deepest zoom level whose picture fits `limits`. Only headers are read. nullopt when GDAL
    // cannot open the file as one of these.
    static std::optional<RasterFile> Open(const std::filesystem::path& path,
                                          const PictureLimits& limits = {});
    RasterFile(RasterFile&&) noexcept;
    RasterFile& operator=(RasterFile&&) noexcept;
    ~RasterFile();

    PixelSize Size() const;
    bool IsPalette() const;
    // The chart's name as the file gives it (a KAP's NA field, a GeoTIFF's document name or
    // description, a tile set's name), else the file name without its extension. UTF-8.
    std::string Name() const;
    Georeferencing Georef() const;

    // Fills in the WGS84 position of each sample's picture position through GDAL's transformer
    // (and PROJ), as gdaltransform computes it. False when the file cannot be transformed.
    bool ToWgs84(std::span<GeoSample> samples) const;

    // The palette as 0xAARRGGBB, empty for pictures without one.
    std::vector<std::uint32_t> Palette() const;
    // Reads the whole picture into rows of `bytesPerLine` bytes starting at `pixels`: indices
    // (one byte a pixel) of a palette picture, else 0xAARRGGBB words in the machine's order.
    bool ReadIndices(std::uint8_t* pixels, std::size_t bytesPerLine) const;
    bool ReadArgb(std::uint32_t* pixels, std::size_t bytesPerLine) const;

  private:
    struct Impl;
    explicit RasterFile(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace chart::gdal
