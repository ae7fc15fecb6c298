/*
 * Finds the reference point and scale that make the program's own projection match a georeferenced
 * picture. ExactFit converts a north-up geotransform with square pixels directly; FitChart fits
 * sampled positions by least squares, once per projection, and keeps the better result. Both
 * routes round the reference position to single precision before computing its picture point, then
 * measure the error with Residuals. The sign of Scale tells the projections apart: positive for
 * Mercator, negative for plain latitude and longitude.
 */
#include "chart/georeference.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "chart/projection.h"
#include "nav/calc.h"
#include "nav/number_text.h"

namespace chart {
namespace {

constexpr double kEarthRadius = 6378137.0;  // the sphere of EPSG:3857
constexpr double kMinutesPerRadian = 10800.0 / std::numbers::pi;
// How closely a geotransform must be north-up with square pixels, in pixels over the picture,
// to count as the program's projection exactly.
constexpr double kExactPixels = 0.01;

struct Centre {
    double x = 0.0;
    double y = 0.0;
};

Centre CentreOf(PixelSize size) {
    // Rounded down to a whole pixel: a width of 5 and a width of 4 both give 2.
    return {std::floor(size.width / 2.0), std::floor(size.height / 2.0)};
}

int Longest(PixelSize size) {
    return std::max(size.width, size.height);
}

// Picture x and y to the geotransform's coordinates, and back (north-up only).
double CoordinateX(const GeoTransform& t, double x) {
    // The transform refers to pixel edges and x to pixel centres, hence the half pixel. With t[0]
    // = 100 and t[1] = 10, x = 0 gives 105, and PictureX turns 105 back into 0.
    return t[0] + (x + 0.5) * t[1];
}
double CoordinateY(const GeoTransform& t, double y) {
    return t[3] + (y + 0.5) * t[5];
}
double PictureX(const GeoTransform& t, double coordinate) {
    return (coordinate - t[0]) / t[1] - 0.5;
}
double PictureY(const GeoTransform& t, double coordinate) {
    return (coordinate - t[3]) / t[5] - 0.5;
}

double MercatorNorthing(double lat) {
    return kEarthRadius * std::log(std::tan(std::numbers::pi / 4 + lat * std::numbers::pi / 360));
}
double MercatorLatitude(double northing) {
    return std::atan(std::sinh(northing / kEarthRadius)) * 180 / std::numbers::pi;
}

// Conversions between degrees and the geotransform's coordinates. Each to/from pair must be
// mutually inverse, because MappedFit goes through both directions.
struct Mapping {
    double (*toLat)(double);
    double (*fromLat)(double);
    double (*toLon)(double);
    double (*fromLon)(double);
};

double Identity(double value) {
    return value;
}
double Easting(double lon) {
    return kEarthRadius * lon * std::numbers::pi / 180;
}
double EastingLongitude(double easting) {
    return easting / kEarthRadius * 180 / std::numbers::pi;
}

ChartFit MappedFit(const GeoTransform& t, PixelSize size, const Mapping& mapping, float scale) {
    const Centre centre = CentreOf(size);
    ChartFit fit;
    fit.exact = true;
    // The reference position is taken as singles first and its picture position computed for
    // it, so that the stored record holds one consistent point.
    fit.RefLat = static_cast<float>(mapping.toLat(CoordinateY(t, centre.y)));
    fit.RefLon = static_cast<float>(mapping.toLon(CoordinateX(t, centre.x)));
    fit.RefX = static_cast<float>(PictureX(t, mapping.fromLon(fit.RefLon)));
    fit.RefY = static_cast<float>(PictureY(t, mapping.fromLat(fit.RefLat)));
    fit.Scale = scale;
    std::vector<GeoSample> samples = SampleGrid(size);
    for (GeoSample& sample : samples) {
        sample.lat = mapping.toLat(CoordinateY(t, sample.y));
        sample.lon = mapping.toLon(CoordinateX(t, sample.x));
    }
    // Even an exact fit is measured, which shows what rounding to single precision costs.
    const std::vector<double> residuals = Residuals(fit, samples);
    for (double r : residuals) {
        fit.largest = std::max(fit.largest, r);
        fit.mean += r / static_cast<double>(residuals.size());
    }
    return fit;
}

// Minutes eastwards and the projection's minutes northwards of a position.
struct PlanePoint {
    double u = 0.0;
    double v = 0.0;
};

double Northwards(double lat, bool mercator) {
    return mercator ? nav::MeridionalParts(lat) : lat * 60.0;
}

double LatitudeOf(double northwards, bool mercator) {
    return mercator ? InverseMeridionalParts(northwards) : northwards / 60.0;
}

// x = a + s u, y = b - s v, by least squares over the samples.
std::optional<ChartFit> FitProjection(std::span<const GeoSample> samples, PixelSize size,
                                      bool mercator) {
    // Longitudes enter as differences from this sample. The list must not be empty, which FitChart
    // ensures.
    const double lon0 = samples[samples.size() / 2].lon;
    std::vector<PlanePoint> plane;
    double mx = 0, my = 0, mu = 0, mv = 0;
    const double n = static_cast<double>(samples.size());
    for (const GeoSample& s : samples) {
        const PlanePoint p{60.0 * LongitudeDifference(lon0, s.lon), Northwards(s.lat, mercator)};
        plane.push_back(p);
        mx += s.x / n;
        my += s.y / n;
        mu += p.u / n;
        mv += p.v / n;
    }
    double numerator = 0, denominator = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Working from the means takes the offsets a and b out of the problem and leaves the scale
        // as the one unknown.
        const double du = plane[i].u - mu;
        const double dv = plane[i].v - mv;
        // The y term is subtracted because picture y grows downwards while v grows northwards.
        // Take samples (0, 0) at u 0, v 10 and (20, 20) at u 10, v 0: the sums are 200 and 100, so
        // s = 2 pixels a minute, a = 0 and b = 20.
        numerator += (samples[i].x - mx) * du - (samples[i].y - my) * dv;
        denominator += du * du + dv * dv;
    }
    const double s = numerator / denominator;
    // Samples that share one position give 0/0, which fails the finite test. Zero or negative s
    // means no upright, unmirrored scale fits.
    if (!std::isfinite(s) || s <= 0.0) {
        return std::nullopt;
    }
    const double a = mx - s * mu;
    const double b = my + s * mv;
    const Centre centre = CentreOf(size);
    ChartFit fit;
    // The ground position under the picture's centre is found first; RefX and RefY are then
    // recomputed from its rounded values, so the two describe the same point.
    fit.RefLon = static_cast<float>(ReduceLongitude(lon0 + (centre.x - a) / s / 60.0));
    fit.RefLat = static_cast<float>(LatitudeOf((b - centre.y) / s, mercator));
    fit.RefX = static_cast<float>(a + s * 60.0 * LongitudeDifference(lon0, fit.RefLon));
    fit.RefY = static_cast<float>(b - s * Northwards(fit.RefLat, mercator));
    fit.Scale = static_cast<float>(mercator ? s : -s);
    if (std::fabs(fit.RefLat) >= 90.0f || !std::isfinite(fit.RefX) || !std::isfinite(fit.RefY)) {
        return std::nullopt;
    }
    const std::vector<double> residuals = Residuals(fit, samples);
    for (double r : residuals) {
        fit.largest = std::max(fit.largest, r);
        fit.mean += r / n;
    }
    return fit;
}

}  // namespace

void ChartFit::ApplyTo(ChartRecord& record) const {
    record.RefLat = RefLat;
    record.RefLon = RefLon;
    record.RefX = RefX;
    record.RefY = RefY;
    record.Scale = Scale;
}

double RotationPixels(const GeoTransform& t, PixelSize size) {
    // Written as negated comparisons so that NaN is caught too. Infinity exceeds any finite limit,
    // which rules out pictures that do not run east and south.
    if (!(t[1] > 0.0) || !(t[5] < 0.0)) {
        return std::numeric_limits<double>::infinity();
    }
    // The sideways drift over the full height and the vertical drift over the full width, in
    // pixels. With t[2] = 0.5, t[1] = 10 and a height of 1000 the first is 50.
    return std::max(std::fabs(t[2]) * size.height / t[1], std::fabs(t[4]) * size.width / -t[5]);
}

std::optional<ChartFit> ExactFit(const GeoTransform& t, ReferenceSystem system, PixelSize size) {
    // The last test adds up the difference between pixel width and height along the longer side.
    // With t[1] = 10, t[5] = -10.001 and 1000 pixels it is 0.1, too much for an exact fit.
    if (system == ReferenceSystem::Other || size.width <= 0 || size.height <= 0 ||
        RotationPixels(t, size) > kExactPixels ||
        std::fabs(t[1] + t[5]) / t[1] * Longest(size) > kExactPixels) {
        return std::nullopt;
    }
    if (system == ReferenceSystem::WebMercator) {
        // About 1855.3 metres at the equator, so 10-metre pixels give a scale of about 185.5
        // pixels a minute.
        const double metresPerMinute = kEarthRadius / kMinutesPerRadian;
        return MappedFit(t, size, {MercatorLatitude, MercatorNorthing, EastingLongitude, Easting},
                         static_cast<float>(metresPerMinute / t[1]));
    }
    // t[1] is in degrees per pixel here: 0.001 gives a scale of about -16.67.
    return MappedFit(t, size, {Identity, Identity, Identity, Identity},
                     static_cast<float>(-1.0 / (60.0 * t[1])));
}

std::vector<GeoSample> SampleGrid(PixelSize size, int perSide) {
    std::vector<GeoSample> grid;
    for (int j = 0; j < perSide; ++j) {
        for (int i = 0; i < perSide; ++i) {
            // Both edges are included: a width of 101 with 5 points a side gives 0, 25, 50, 75 and
            // 100. perSide must be at least 2, or the division is by zero. Latitude and longitude
            // start at zero for the caller to fill in.
            grid.push_back({(size.width - 1) * static_cast<double>(i) / (perSide - 1),
                            (size.height - 1) * static_cast<double>(j) / (perSide - 1), 0.0, 0.0});
        }
    }
    return grid;
}

std::optional<ChartFit> FitChart(std::span<const GeoSample> samples, PixelSize size) {
    if (samples.size() < 2) {
        return std::nullopt;
    }
    std::optional<ChartFit> best;
    for (bool mercator : {true, false}) {
        std::optional<ChartFit> fit = FitProjection(samples, size, mercator);
        // Judged by the worst point, not the mean. Mercator is tried first and the comparison is
        // strict, so it wins a tie.
        if (fit && (!best || fit->largest < best->largest)) {
            best = fit;
        }
    }
    return best;
}

std::vector<double> Residuals(const ChartFit& fit, std::span<const GeoSample> samples) {
    // Goes through a real record and single-precision positions, so the distances include the
    // rounding a stored chart has.
    ChartRecord record;
    fit.ApplyTo(record);
    const ChartFrame frame = FrameOfRecord(record);
    std::vector<double> residuals;
    for (const GeoSample& s : samples) {
        const PicturePoint p =
            GeoToChart(frame, {static_cast<float>(s.lat), static_cast<float>(s.lon)});
        residuals.push_back(std::hypot(p.x - s.x, p.y - s.y));
    }
    return residuals;
}

std::string ProjectionQuestion(double largestPixels) {
    return "This chart's projection differs from the program's by up to " +
           nav::FormatPattern(largestPixels, "#0.0") + " pixels, proceed?";
}

bool NeedsProjectionQuestion(const ChartFit& fit) {
    return fit.largest > kMostResidualPixels;
}

}  // namespace chart
