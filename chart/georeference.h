#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/chart_record.h"
#include "chart/zoom_plan.h"

// From a georeferenced picture (a GeoTIFF, a BSB/KAP chart, a tile set) to the chart record that
// fits it best, and how well. Picture positions here are the chart file's: pixels, x to the
// right and y down, whole numbers at pixel centres. A geotransform counts from the top-left
// corner of the top-left pixel, so its pixel x is this x + 0.5.
namespace chart {

// X = [0] + px [1] + py [2], Y = [3] + px [4] + py [5], px and py from the picture's top-left
// corner: the affine geotransform of GDAL and of world files.
using GeoTransform = std::array<double, 6>;

// The reference systems the program's projections match exactly.
enum class ReferenceSystem {
    WebMercator,  // EPSG:3857, spherical Mercator in metres
    Geographic,   // EPSG:4326, degrees
    Other,
};

// How far, in pixels, a geotransform's rotation terms move a corner of the picture; a
// geotransform whose x grows to the left or y upwards counts as turned over (infinity).
double RotationPixels(const GeoTransform& transform, PixelSize size);

// Pictures whose rotation moves a corner by more than this many pixels are refused.
inline constexpr double kMostRotationPixels = 2.0;
// Charts whose projection differs from the program's by more are imported only when the user
// says so.
inline constexpr double kMostResidualPixels = 2.0;

inline constexpr const char* kRotatedChart =
    "This chart is not north-up (its picture is rotated), it cannot be shown";

// A picture position with the position the file's georeferencing gives it, degrees WGS84.
struct GeoSample {
    double x = 0.0;
    double y = 0.0;
    double lat = 0.0;
    double lon = 0.0;
};

// The record's reference point, scale and projection, and how far the record's positions lie
// from the file's, in pixels, over the samples it was made from.
struct ChartFit {
    float RefLat = 0.0f;
    float RefLon = 0.0f;
    float RefX = 0.0f;
    float RefY = 0.0f;
    float Scale = 0.0f;  // pixels a minute; negative for a linear chart
    double largest = 0.0;
    double mean = 0.0;
    bool exact = false;  // computed from the geotransform, not fitted

    void ApplyTo(ChartRecord& record) const;
};

// The record of a north-up geotransform in EPSG:3857 (Mercator) or in EPSG:4326 with square
// pixels (linear): the program's projections exactly. nullopt for anything else.
std::optional<ChartFit> ExactFit(const GeoTransform& transform, ReferenceSystem system,
                                 PixelSize size);

// `perSide` by `perSide` picture positions spread over the picture, corners included.
std::vector<GeoSample> SampleGrid(PixelSize size, int perSide = 17);

// The reference point (near the picture's centre) and scale that fit the samples best by least
// squares, under Mercator and under linear, whichever lies closer; the residuals are those of
// the record as stored (singles), through the program's own formulas. nullopt for fewer than
// two samples or samples that do not spread in latitude.
std::optional<ChartFit> FitChart(std::span<const GeoSample> samples, PixelSize size);

// The distances, in pixels, from each sample to where the fit's record puts its position.
std::vector<double> Residuals(const ChartFit& fit, std::span<const GeoSample> samples);

// The question asked before a chart whose projection differs from the program's by more than
// kMostResidualPixels is opened.
std::string ProjectionQuestion(double largestPixels);
bool NeedsProjectionQuestion(const ChartFit& fit);

}  // namespace chart
