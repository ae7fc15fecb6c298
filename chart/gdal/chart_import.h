#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "chart/chart_record.h"
#include "chart/georeference.h"
#include "chart/picture_formats.h"

// A georeferenced chart file (GeoTIFF, BSB/KAP, MBTiles) as the program's chart: the record of
// the reference point and scale that fit its georeferencing best, and how well they fit.
namespace chart::gdal {

enum class ImportStatus {
    Imported,
    Unreadable,        // GDAL cannot open it as one of these files
    NotGeoreferenced,  // it has neither a geotransform nor control points
    Rotated,           // its picture is not north-up
    NoFit,             // its georeferencing gives no usable record
};

inline constexpr const char* kNotGeoreferenced =
    "This chart has no georeferencing, calibrate it first";

struct ChartImport {
    ImportStatus status = ImportStatus::Unreadable;
    ChartRecord record;  // Description the file's chart name, BitmapPath the file itself
    ChartFit fit;
    PixelSize size;
    int zoomLevel = -1;   // of a tile set
    std::string message;  // why it was not imported
};

// Computes the chart record of `path`: directly for a north-up geotransform in EPSG:3857 or in
// EPSG:4326 with square pixels, else by a least-squares fit over a grid of picture points
// transformed to WGS84 with GDAL.
ChartImport ImportChart(const std::filesystem::path& path, const PictureLimits& limits = {});

}  // namespace chart::gdal
