#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "chart/gdal/chart_import.h"
#include "chart/gdal/raster_file.h"

// The table of functions libvoyago_gdal.so hands the program: the GDAL adapter behind plain
// function pointers, so that the program loads GDAL only when it first opens such a chart. Both
// sides are built together, with the same compiler and standard library, so the chart core's
// plain types cross it. A raster is the module's own RasterFile, opaque to the program.
namespace chart::gdal::module {

inline constexpr int kTableVersion = 1;
inline constexpr const char* kEntryName = "voyago_gdal_functions";
inline constexpr const char* kFileName = "libvoyago_gdal.so";

struct Functions {
    int version = kTableVersion;
    void* (*open)(const std::filesystem::path& path, const PictureLimits& limits) = nullptr;
    void (*close)(void* raster) = nullptr;
    PixelSize (*size)(const void* raster) = nullptr;
    bool (*isPalette)(const void* raster) = nullptr;
    std::string (*name)(const void* raster) = nullptr;
    Georeferencing (*georef)(const void* raster) = nullptr;
    bool (*toWgs84)(const void* raster, std::span<GeoSample> samples) = nullptr;
    std::vector<std::uint32_t> (*palette)(const void* raster) = nullptr;
    bool (*readIndices)(const void* raster, std::uint8_t* pixels,
                        std::size_t bytesPerLine) = nullptr;
    bool (*readArgb)(const void* raster, std::uint32_t* pixels, std::size_t bytesPerLine) = nullptr;
    ChartImport (*importChart)(const std::filesystem::path& path,
                               const PictureLimits& limits) = nullptr;
};

using EntryFunction = const Functions* (*)();

}  // namespace chart::gdal::module
