/*
 * Exposes the GDAL-side RasterFile and ImportChart as a constant table of plain functions. Opening
 * puts a RasterFile on the heap and returns it as an untyped pointer, which the other raster
 * entries cast back. Each non-null result of Open must go to Close exactly once.
 */
#include "chart/gdal/module/gdal_module.h"

#include <optional>
#include <utility>

// libvoyago_gdal.so: the GDAL adapter of chart/gdal/ behind the function table the program's
// loader asks for. Only the entry function is exported (module/exports.map).
namespace chart::gdal::module {
namespace {

const RasterFile& Raster(const void* raster) {
    return *static_cast<const RasterFile*>(raster);
}

void* Open(const std::filesystem::path& path, const PictureLimits& limits) {
    std::optional<RasterFile> file = RasterFile::Open(path, limits);
    return file ? new RasterFile(std::move(*file)) : nullptr;
}

void Close(void* raster) {
    // The cast restores the type, so that the RasterFile destructor runs and its dataset is
    // released. A null pointer does nothing.
    delete static_cast<RasterFile*>(raster);
}

// Designated initialisers must keep the order in which Functions declares its members.
const Functions kFunctions{
    .version = kTableVersion,
    .open = Open,
    .close = Close,
    .size = [](const void* r) { return Raster(r).Size(); },
    .isPalette = [](const void* r) { return Raster(r).IsPalette(); },
    .name = [](const void* r) { return Raster(r).Name(); },
    .georef = [](const void* r) { return Raster(r).Georef(); },
    .toWgs84 = [](const void* r, std::span<GeoSample> s) { return Raster(r).ToWgs84(s); },
    .palette = [](const void* r) { return Raster(r).Palette(); },
    .readIndices = [](const void* r, std::uint8_t* p,
                      std::size_t line) { return Raster(r).ReadIndices(p, line); },
    .readArgb = [](const void* r, std::uint32_t* p,
                   std::size_t line) { return Raster(r).ReadArgb(p, line); },
    .importChart = [](const std::filesystem::path& path,
                      const PictureLimits& limits) { return ImportChart(path, limits); },
};

}  // namespace
}  // namespace chart::gdal::module

// C linkage keeps the name unmangled, so that dlsym finds it under kEntryName. The table is static
// and stays valid while the library is loaded.
extern "C" const chart::gdal::module::Functions* voyago_gdal_functions() {
    return &chart::gdal::module::kFunctions;
}
