/*
 * Takes a chart file from path to finished chart record. The file is opened, turned away if it has
 * no georeferencing or is too rotated, and then given a reference point and scale. Each refusal
 * returns a fresh result, so a half-filled record does not leave with an error status.
 */
#include "chart/gdal/chart_import.h"

#include "chart/gdal/raster_file.h"

namespace chart::gdal {
namespace {

ChartImport Refused(ImportStatus status, std::string message) {
    ChartImport result;
    result.status = status;
    result.message = std::move(message);
    return result;
}

std::optional<ChartFit> FitOf(const RasterFile& file, const Georeferencing& georef) {
    const PixelSize size = file.Size();
    // Control points go straight to sampling, because their transform is only an affine
    // approximation. A geotransform that ExactFit declines also falls through to the sampled fit.
    if (georef.kind == GeoKind::Transform) {
        if (auto exact = ExactFit(georef.transform, georef.system, size)) {
            return exact;
        }
    }
    std::vector<GeoSample> samples = SampleGrid(size);
    if (!file.ToWgs84(samples)) {
        return std::nullopt;
    }
    return FitChart(samples, size);
}

}  // namespace

ChartImport ImportChart(const std::filesystem::path& path, const PictureLimits& limits) {
    const std::optional<RasterFile> file = RasterFile::Open(path, limits);
    if (!file) {
        return Refused(ImportStatus::Unreadable, std::string(kFileNotFound));
    }
    const Georeferencing georef = file->Georef();
    if (georef.kind == GeoKind::None) {
        return Refused(ImportStatus::NotGeoreferenced, kNotGeoreferenced);
    }
    // Control points are judged by their affine fit here. The None case has to be gone by now, as
    // its transform carries no meaning.
    if (RotationPixels(georef.transform, file->Size()) > kMostRotationPixels) {
        return Refused(ImportStatus::Rotated, kRotatedChart);
    }
    const std::optional<ChartFit> fit = FitOf(*file, georef);
    ChartImport result;
    if (!fit) {
        return Refused(ImportStatus::NoFit, kNotGeoreferenced);
    }
    result.fit = *fit;
    fit->ApplyTo(result.record);
    result.record.SetDescription(file->Name());
    result.record.BitmapPath = path.string();
    // Checked after description and path are filled in, so that the complete record is judged.
    if (RecordFault(result.record)) {
        return Refused(ImportStatus::NoFit, kNotGeoreferenced);
    }
    result.status = ImportStatus::Imported;
    result.size = file->Size();
    result.zoomLevel = georef.zoomLevel;
    return result;
}

}  // namespace chart::gdal
