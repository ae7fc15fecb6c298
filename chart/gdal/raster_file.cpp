/*
 * Reads chart pictures and their georeferencing from GDAL datasets and hands them on as plain
 * types. Open sets GDAL up once, opens the file with one of three drivers and, for a tile set,
 * steps down through the zoom levels until the picture fits. The resulting dataset lives in Impl,
 * and the other methods query it on demand. Pixels are read straight into the caller's buffer,
 * either as palette indices or as interleaved colour channels, while ToWgs84 builds a transformer
 * for each call.
 */
#include "chart/gdal/raster_file.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal_alg.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <bit>
#include <fstream>
#include <mutex>

#include "chart/kap_header.h"

namespace chart::gdal {
namespace {

// GDAL keeps decoded blocks in a cache of its own; the picture is read once into the caller's
// buffer, so a small cache keeps a big chart from being held twice.
constexpr GIntBig kBlockCacheBytes = GIntBig{16} << 20;

// Must run before the first dataset is opened, because the drivers are registered here. call_once
// lets several threads open files at the same time.
void StartGdal() {
    static std::once_flag started;
    std::call_once(started, [] {
        GDALAllRegister();
        GDALSetCacheMax64(kBlockCacheBytes);
        // Failures are told by what the calls return; GDAL's own messages would only clutter
        // the tool's standard error.
        CPLSetErrorHandler(CPLQuietErrorHandler);
    });
}

struct TransformerDeleter {
    void operator()(void* transformer) const { GDALDestroyGenImgProjTransformer(transformer); }
};

GDALDatasetUniquePtr OpenDataset(const std::filesystem::path& path, const char* zoomLevel) {
    const char* const drivers[] = {"GTiff", "BSB", "MBTiles", nullptr};
    // Both lists end in a null pointer, as GDAL expects. `option` has to outlive the open call
    // because `options` points into it; without a zoom level the list is simply empty.
    std::string option = zoomLevel ? std::string("ZOOM_LEVEL=") + zoomLevel : std::string();
    const char* const options[] = {zoomLevel ? option.c_str() : nullptr, nullptr};
    return GDALDatasetUniquePtr(GDALDataset::FromHandle(
        GDALOpenEx(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, drivers, options, nullptr)));
}

bool IsDriver(const GDALDataset& dataset, const char* name) {
    const GDALDriver* driver = const_cast<GDALDataset&>(dataset).GetDriver();
    return driver && EQUAL(driver->GetDescription(), name);
}

int ZoomLevel(GDALDataset& dataset) {
    const char* zoom = dataset.GetMetadataItem("ZOOM_LEVEL");
    return zoom ? std::atoi(zoom) : -1;
}

bool Fits(GDALDataset& dataset, const PictureLimits& limits) {
    return FitsLimits(dataset.GetRasterXSize(), dataset.GetRasterYSize(), limits);
}

// A tile set at its deepest zoom level whose picture fits `limits`.
GDALDatasetUniquePtr FittingZoom(GDALDatasetUniquePtr dataset, const std::filesystem::path& path,
                                 const PictureLimits& limits) {
    // A tile set opened at level 14 that is too big is tried at 13, then 12, and so on. Without
    // zoom metadata the start value is -2 and the loop does not run. If level 0 is passed or a
    // level fails to open, the last dataset opened is returned, whatever its size.
    for (int zoom = ZoomLevel(*dataset) - 1; !Fits(*dataset, limits) && zoom >= 0; --zoom) {
        GDALDatasetUniquePtr lower = OpenDataset(path, std::to_string(zoom).c_str());
        if (!lower) {
            break;
        }
        dataset = std::move(lower);
    }
    return dataset;
}

ReferenceSystem SystemOf(const OGRSpatialReference* srs) {
    if (!srs) {
        return ReferenceSystem::Other;
    }
    // Axis order is left out of the comparison, so a geographic system listed longitude first
    // still matches EPSG:4326, which lists latitude first.
    const char* const criteria[] = {"IGNORE_DATA_AXIS_TO_SRS_AXIS_MAPPING=YES",
                                    "CRITERION=EQUIVALENT_EXCEPT_AXIS_ORDER_GEOGCRS", nullptr};
    for (auto [code, system] : {std::pair{3857, ReferenceSystem::WebMercator},
                                std::pair{4326, ReferenceSystem::Geographic}}) {
        OGRSpatialReference known;
        // If the EPSG definition cannot be loaded, the candidate is skipped. A system that ends up
        // as Other is fitted from sampled points.
        if (known.importFromEPSG(code) == OGRERR_NONE && srs->IsSame(&known, criteria)) {
            return system;
        }
    }
    return ReferenceSystem::Other;
}

std::optional<std::string> KapName(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(kKapHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cut to the bytes really read, so a file shorter than the head leaves no padding zeros, and
    // one that cannot be opened gives an empty string.
    head.resize(static_cast<std::size_t>(in.gcount()));
    return KapChartName(head);
}

// The Windows-1252 bytes of a KAP header as UTF-8.
std::string Utf8FromCp1252(const std::string& bytes) {
    char* converted = CPLRecode(bytes.c_str(), "CP1252", CPL_ENC_UTF8);
    std::string text = converted;
    CPLFree(converted);
    return text;
}

}  // namespace

// The path is kept beside the dataset because Name reads the KAP header from the file itself and
// falls back on the file name.
struct RasterFile::Impl {
    GDALDatasetUniquePtr dataset;
    std::filesystem::path path;
};

RasterFile::RasterFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RasterFile::RasterFile(RasterFile&&) noexcept = default;
RasterFile& RasterFile::operator=(RasterFile&&) noexcept = default;
RasterFile::~RasterFile() = default;

std::optional<RasterFile> RasterFile::Open(const std::filesystem::path& path,
                                           const PictureLimits& limits) {
    StartGdal();
    GDALDatasetUniquePtr dataset = OpenDataset(path, nullptr);
    // At least one band is required here, since later methods fetch band 1 without checking that
    // it exists.
    if (!dataset || dataset->GetRasterCount() < 1) {
        return std::nullopt;
    }
    if (IsDriver(*dataset, "MBTiles")) {
        dataset = FittingZoom(std::move(dataset), path, limits);
    }
    auto impl = std::make_unique<Impl>();
    impl->dataset = std::move(dataset);
    impl->path = path;
    return RasterFile(std::move(impl));
}

PixelSize RasterFile::Size() const {
    return {impl_->dataset->GetRasterXSize(), impl_->dataset->GetRasterYSize()};
}

bool RasterFile::IsPalette() const {
    GDALRasterBand* band = impl_->dataset->GetRasterBand(1);
    // All four conditions must hold for a picture to be handled as indices. A single grey band
    // without a colour table, for example, goes the ARGB way.
    return impl_->dataset->GetRasterCount() == 1 && band->GetRasterDataType() == GDT_Byte &&
           band->GetColorInterpretation() == GCI_PaletteIndex && band->GetColorTable();
}

std::string RasterFile::Name() const {
    GDALDataset& dataset = *impl_->dataset;
    if (IsDriver(dataset, "BSB")) {
        if (auto name = KapName(impl_->path)) {
            return Utf8FromCp1252(*name);
        }
    }
    // The first item that is present and not empty wins, so the order of the list is the order of
    // preference.
    for (const char* item : {"name", "TIFFTAG_DOCUMENTNAME", "TIFFTAG_IMAGEDESCRIPTION"}) {
        const char* value = dataset.GetMetadataItem(item);
        if (value && *value) {
            return value;
        }
    }
    return impl_->path.stem().string();
}

Georeferencing RasterFile::Georef() const {
    GDALDataset& dataset = *impl_->dataset;
    Georeferencing georef;
    georef.zoomLevel = IsDriver(dataset, "MBTiles") ? ZoomLevel(dataset) : -1;
    // A geotransform counts only together with a reference system; otherwise control points are
    // tried.
    if (dataset.GetGeoTransform(georef.transform.data()) == CE_None && dataset.GetSpatialRef()) {
        georef.kind = GeoKind::Transform;
        georef.system = SystemOf(dataset.GetSpatialRef());
        return georef;
    }
    // An affine transform has six unknowns and each point supplies two equations, hence at least
    // three points. TRUE accepts an approximate fit when the points do not agree exactly. `system`
    // stays Other, and `kind` stays None if this fails too.
    if (dataset.GetGCPCount() >= 3 && dataset.GetGCPSpatialRef() &&
        GDALGCPsToGeoTransform(dataset.GetGCPCount(), dataset.GetGCPs(), georef.transform.data(),
                               TRUE)) {
        georef.kind = GeoKind::ControlPoints;
    }
    return georef;
}

bool RasterFile::ToWgs84(std::span<GeoSample> samples) const {
    OGRSpatialReference wgs84;
    wgs84.importFromEPSG(4326);
    char* wkt = nullptr;
    wgs84.exportToWkt(&wkt);
    const std::string option = std::string("DST_SRS=") + wkt;
    CPLFree(wkt);
    const char* const options[] = {option.c_str(), nullptr};
    // With no destination dataset the output is a position in DST_SRS and not a pixel of another
    // picture.
    std::unique_ptr<void, TransformerDeleter> transformer(GDALCreateGenImgProjTransformer2(
        GDALDataset::ToHandle(impl_->dataset.get()), nullptr, const_cast<char**>(options)));
    if (!transformer) {
        return false;
    }
    for (GeoSample& sample : samples) {
        // Sample positions name pixel centres, while GDAL counts from the corner of the picture:
        // sample 0 is 0.5 to GDAL.
        double x = sample.x + 0.5;
        double y = sample.y + 0.5;
        double z = 0.0;
        int ok = FALSE;
        // FALSE selects the direction from picture to ground. Both the call and the point's own
        // flag must succeed. One failure ends the loop with earlier samples already filled in, so
        // a caller has to discard them all.
        if (!GDALGenImgProjTransform(transformer.get(), FALSE, 1, &x, &y, &z, &ok) || !ok) {
            return false;
        }
        // The transformer gives positions in the traditional order, longitude first.
        sample.lon = x;
        sample.lat = y;
    }
    return true;
}

std::vector<std::uint32_t> RasterFile::Palette() const {
    std::vector<std::uint32_t> palette;
    if (!IsPalette()) {
        return palette;
    }
    const GDALColorTable* table = impl_->dataset->GetRasterBand(1)->GetColorTable();
    for (int i = 0; i < table->GetColorEntryCount(); ++i) {
        GDALColorEntry rgb{};
        table->GetColorEntryAsRGB(i, &rgb);
        // Each component is narrowed to eight bits before shifting, so it cannot spill into its
        // neighbour. Red 255, green 128, blue 0 and alpha 255 give 0xFFFF8000.
        palette.push_back(std::uint32_t{static_cast<std::uint8_t>(rgb.c4)} << 24 |
                          std::uint32_t{static_cast<std::uint8_t>(rgb.c1)} << 16 |
                          std::uint32_t{static_cast<std::uint8_t>(rgb.c2)} << 8 |
                          static_cast<std::uint8_t>(rgb.c3));
    }
    return palette;
}

bool RasterFile::ReadIndices(std::uint8_t* pixels, std::size_t bytesPerLine) const {
    const PixelSize size = Size();
    // The spacings are one byte per pixel and `bytesPerLine` per row, so the buffer must hold
    // `height` such rows; padding at the end of a row is left as it was.
    return impl_->dataset->GetRasterBand(1)->RasterIO(
               GF_Read, 0, 0, size.width, size.height, pixels, size.width, size.height, GDT_Byte, 1,
               static_cast<GSpacing>(bytesPerLine), nullptr) == CE_None;
}

bool RasterFile::ReadArgb(std::uint32_t* pixels, std::size_t bytesPerLine) const {
    GDALDataset& dataset = *impl_->dataset;
    const PixelSize size = Size();
    const int bands = dataset.GetRasterCount();
    // The bytes of a 0xAARRGGBB word in memory, blue first on a little-endian machine.
    constexpr bool little = std::endian::native == std::endian::little;
    const int blueByte = little ? 0 : 3;
    const int greenByte = little ? 1 : 2;
    const int redByte = little ? 2 : 1;
    const int alphaByte = little ? 3 : 0;
    auto* bytes = reinterpret_cast<std::uint8_t*>(pixels);
    const GSpacing line = static_cast<GSpacing>(bytesPerLine);
    // Writes one band into every fourth byte, starting at the channel's offset, so successive
    // calls interleave the channels in place.
    auto readBand = [&](int band, int byte) {
        return dataset.GetRasterBand(band)->RasterIO(GF_Read, 0, 0, size.width, size.height,
                                                     bytes + byte, size.width, size.height,
                                                     GDT_Byte, 4, line, nullptr) == CE_None;
    };
    const int red = 1;
    // With one or two bands, band 1 is read into red, green and blue alike, which gives grey.
    const int green = bands >= 3 ? 2 : 1;
    const int blue = bands >= 3 ? 3 : 1;
    if (!readBand(red, redByte) || !readBand(green, greenByte) || !readBand(blue, blueByte)) {
        return false;
    }
    // Band 2 of two or band 4 of four is taken as alpha. Other band counts have no alpha here and
    // are made opaque below.
    const int alpha = bands == 4 ? 4 : bands == 2 ? 2 : 0;
    if (alpha != 0) {
        return readBand(alpha, alphaByte);
    }
    for (int y = 0; y < size.height; ++y) {
        // Widened before multiplying, so that the offset of a late row in a big picture does not
        // overflow int.
        std::uint8_t* row = bytes + static_cast<std::size_t>(y) * bytesPerLine;
        for (int x = 0; x < size.width; ++x) {
            row[4 * x + alphaByte] = 0xff;
        }
    }
    return true;
}

}  // namespace chart::gdal
