/*
 * Checks how a chart's calibration is derived from a geotransform or from sampled positions.
 * Helpers build the geotransforms of two sample charts and the records of charts in the program's
 * own projections, and the tests hand these to ExactFit or FitChart. The exact fits are then
 * written into a ChartRecord and GeoToChart places known positions with it, so they are judged by
 * the pixels a position lands on. FitChart is judged by its scale and residuals, and the largest
 * residual decides whether the projection question is asked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "chart/georeference.h"
#include "chart/projection.h"

namespace {

using chart::ChartFit;
using chart::GeoSample;
using chart::GeoTransform;
using chart::PixelSize;
using chart::ReferenceSystem;

// The radius in metres of the sphere behind EPSG:3857; kRadius * kPi metres span 180 degrees, or
// 10800 minutes, of longitude.
constexpr double kRadius = 6378137.0;
constexpr double kPi = std::numbers::pi;
const PixelSize kChartA{1600, 1400};
const PixelSize kChartB{1200, 900};

// The check points of the sample charts' calibration (samples/charts-calibration.json): their
// positions and the pixels the calibration puts them at.
const std::vector<GeoSample> kChartAChecks{{210.000, 1135.089, 52.3333333333, 3.8333333333},
                                           {1389.000, 271.023, 53.0, 5.3333333333},
                                           {734.000, 704.701, 52.6666666667, 4.5},
                                           {1127.000, 488.281, 52.8333333333, 5.0}};
const std::vector<GeoSample> kChartBChecks{{160.000, 789.999, 52.4, 4.3333333333},
                                           {1040.000, 150.000, 52.6666666667, 4.7},
                                           {560.000, 470.004, 52.5333333333, 4.5},
                                           {800.000, 630.002, 52.4666666667, 4.6}};

// Chart A's corners in EPSG:3857 metres, from its calibrated reference point and scale; the
// geotransform counts from the corner of the top-left pixel, half a pixel before its centre.
GeoTransform ChartAInWebMercator() {
    // The scale counts pixels per minute of longitude. A minute is kRadius * kPi / 10800 = 1855.3
    // metres at the equator, so 13.1 pixels a minute make a pixel about 141.6 metres wide.
    const double metres = kRadius * kPi / 10800 / 13.1000013;
    const double x = kRadius * 3.83333325 * kPi / 180;
    const double y = kRadius * std::log(std::tan(kPi / 4 + 53.0 * kPi / 360));
    // The order is x origin, x per column, x per row, y origin, y per column, y per row. The last
    // is negative because northings shrink down the rows.
    return {x - 210.5 * metres, metres, 0.0, y + 271.5228271 * metres, 0.0, -metres};
}

GeoTransform ChartBInDegrees() {
    // 2400 pixels a degree are 40 a minute, hence the scale of -40 expected below, whose sign
    // marks the linear projection.
    const double degrees = 1.0 / 2400;
    return {4.33333349 - 160.5 * degrees, degrees, 0.0,
            52.6666679 + 150.5 * degrees, 0.0,     -degrees};
}

// Goes through a ChartRecord and singles instead of reading the fit directly, so that the rounding
// of the stored calibration counts in the result.
chart::PicturePoint Place(const ChartFit& fit, const GeoSample& at) {
    chart::ChartRecord record;
    fit.ApplyTo(record);
    return chart::GeoToChart(chart::FrameOfRecord(record),
                             {static_cast<float>(at.lat), static_cast<float>(at.lon)});
}

// The rounding of a latitude to a single already costs up to 0.0046 pixels on chart B (half a step
// of 0.0000038 degrees at 2400 pixels a degree), so a tolerance much below 0.01 would fail.
void ExpectChecksWithin(const ChartFit& fit, const std::vector<GeoSample>& checks, double pixels) {
    for (const GeoSample& check : checks) {
        const chart::PicturePoint p = Place(fit, check);
        EXPECT_NEAR(p.x, check.x, pixels) << check.lat << " " << check.lon;
        EXPECT_NEAR(p.y, check.y, pixels) << check.lat << " " << check.lon;
    }
}

TEST(ExactFit, WebMercatorIsTheProgramsMercator) {
    const auto fit = chart::ExactFit(ChartAInWebMercator(), ReferenceSystem::WebMercator, kChartA);
    ASSERT_TRUE(fit);
    EXPECT_TRUE(fit->exact);
    EXPECT_NEAR(fit->Scale, 13.1000013f, 1e-5f);
    // The reference point is a position that a single holds, near the picture's centre.
    EXPECT_NEAR(fit->RefX, 800.0f, 1.0f);
    EXPECT_NEAR(fit->RefY, 700.0f, 1.0f);
    // The calibration's own reference pixel was (210, 271); the check points prove that moving it
    // to the centre shifts no position.
    ExpectChecksWithin(*fit, kChartAChecks, 0.01);
    EXPECT_LT(fit->largest, 0.01);
}

TEST(ExactFit, SquareDegreesAreTheProgramsLinear) {
    const auto fit = chart::ExactFit(ChartBInDegrees(), ReferenceSystem::Geographic, kChartB);
    ASSERT_TRUE(fit);
    // Compared exactly: 1/2400 has no exact double, yet the scale must come out as the single -40.
    EXPECT_EQ(fit->Scale, -40.0f);
    ExpectChecksWithin(*fit, kChartBChecks, 0.01);
    EXPECT_LT(fit->largest, 0.01);
}

TEST(ExactFit, OnlyNorthUpSquarePixelsInTheTwoSystems) {
    struct Case {
        const char* name;
        GeoTransform transform;
        ReferenceSystem system;
        bool exact;
    };
    GeoTransform rectangular = ChartBInDegrees();
    // 0.1 % over 1400 rows adds up to 1.4 pixels at the far edge.
    rectangular[5] *= 1.001;
    GeoTransform rotated = ChartAInWebMercator();
    // A row shifts by 1e-4 of a pixel, which is 0.14 pixels after 1400 rows and already too much
    // for an exact fit.
    rotated[2] = rotated[1] * 1e-4;
    const std::vector<Case> cases{
        {"web mercator", ChartAInWebMercator(), ReferenceSystem::WebMercator, true},
        {"degrees", ChartBInDegrees(), ReferenceSystem::Geographic, true},
        {"another system", ChartAInWebMercator(), ReferenceSystem::Other, false},
        {"degrees, pixels 0.1 % higher than wide", rectangular, ReferenceSystem::Geographic, false},
        {"turned by a tenth of a pixel over the picture", rotated, ReferenceSystem::WebMercator,
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chart::ExactFit(c.transform, c.system, kChartA).has_value(), c.exact) << c.name;
    }
}

TEST(RotationPixels, MeasuresHowFarTheCornersTurn) {
    struct Case {
        const char* name;
        GeoTransform transform;
        double pixels;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // A shift per row counts over the height and a shift per column over the width, both in pixels
    // and without sign: 0.05 * 1400 / 10 = 7 and 0.1 * 1600 / 10 = 16. Mirrored, upside-down and
    // quarter-turned pictures give infinity, so they exceed every finite limit.
    const std::vector<Case> cases{
        {"north-up", {0, 10, 0, 0, 0, -10}, 0.0},
        {"x shifts with the rows", {0, 10, 0.05, 0, 0, -10}, 0.05 * 1400 / 10},
        {"y shifts with the columns", {0, 10, 0, 0, 0.1, -10}, 0.1 * 1600 / 10},
        {"both, the larger counts", {0, 10, -0.05, 0, 0.1, -10}, 16.0},
        {"mirrored left to right", {0, -10, 0, 0, 0, -10}, inf},
        {"upside down", {0, 10, 0, 0, 0, 10}, inf},
        {"turned a quarter", {0, 0, 10, 0, -10, 0}, inf},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(chart::RotationPixels(c.transform, kChartA), c.pixels) << c.name;
    }
}

// Samples of a chart the program's own formulas describe, as a file would give them.
std::vector<GeoSample> SamplesOf(const chart::ChartRecord& record, PixelSize size) {
    std::vector<GeoSample> samples = chart::SampleGrid(size);
    const chart::ChartFrame frame = chart::FrameOfRecord(record);
    for (GeoSample& s : samples) {
        const nav::Position p =
            chart::ChartToGeo(frame, {static_cast<float>(s.x), static_cast<float>(s.y)});
        s.lat = p.lat;
        s.lon = p.lon;
    }
    return samples;
}

chart::ChartRecord Record(float refLat, float refLon, float refX, float refY, float scale) {
    chart::ChartRecord record;
    record.RefLat = refLat;
    record.RefLon = refLon;
    record.RefX = refX;
    record.RefY = refY;
    record.Scale = scale;
    return record;
}

TEST(FitChart, FindsTheProjectionAndScaleOfTheSamples) {
    struct Case {
        const char* name;
        chart::ChartRecord record;
    };
    // In the last case the reference lies 0.1 degrees, or 6 minutes, west of the 180th meridian.
    // At 20 pixels a minute the meridian crosses the picture 120 pixels further right, at x = 220,
    // where longitudes may jump in sign.
    const std::vector<Case> cases{
        {"mercator", Record(53.0f, 3.83333325f, 210.0f, 271.022827f, 13.1000013f)},
        {"linear", Record(52.6666679f, 4.33333349f, 160.0f, 150.0f, -40.0f)},
        {"across the 180th meridian", Record(-16.5f, 179.9f, 100.0f, 200.0f, 20.0f)},
    };
    for (const Case& c : cases) {
        const std::vector<GeoSample> samples = SamplesOf(c.record, kChartA);
        const auto fit = chart::FitChart(samples, kChartA);
        ASSERT_TRUE(fit) << c.name;
        EXPECT_FALSE(fit->exact);
        EXPECT_EQ(fit->Scale > 0, c.record.Scale > 0) << c.name;
        // The tolerance needs the absolute value, as the linear scale is negative and a negative
        // tolerance would fail every comparison.
        EXPECT_NEAR(fit->Scale, c.record.Scale, std::fabs(c.record.Scale) * 1e-4) << c.name;
        EXPECT_LT(fit->largest, 0.05) << c.name;
        EXPECT_LE(fit->mean, fit->largest) << c.name;
    }
}

TEST(FitChart, ReportsHowFarAnotherProjectionLies) {
    // Latitudes 0.3 % wider apart than the program's Mercator puts them: the best scale splits
    // the difference, so the largest residual lies below the whole difference but well above 0.
    const chart::ChartRecord record = Record(53.0f, 3.83333325f, 210.0f, 271.022827f, 13.1f);
    std::vector<GeoSample> samples = SamplesOf(record, kChartA);
    for (GeoSample& s : samples) {
        // 52.65 is about the middle latitude of the picture, so the stretch grows towards the top
        // and bottom edges.
        s.lat = 52.65 + (s.lat - 52.65) * 1.003;
    }
    const auto fit = chart::FitChart(samples, kChartA);
    ASSERT_TRUE(fit);
    // An edge lies 700 rows from the middle, and 0.3 % of that is 2.1 pixels.
    const double wholeDifference = 0.003 * 1400 / 2;
    EXPECT_GT(fit->largest, wholeDifference / 4);
    EXPECT_LT(fit->largest, wholeDifference);
    const std::vector<double> residuals = chart::Residuals(*fit, samples);
    double largest = 0;
    for (double r : residuals) {
        largest = std::max(largest, r);
    }
    EXPECT_DOUBLE_EQ(fit->largest, largest);
}

TEST(FitChart, NeedsSamplesThatSpread) {
    EXPECT_FALSE(chart::FitChart({}, kChartA));
    // The pixels differ but the position is the same, so no scale can be derived from them.
    const std::vector<GeoSample> onePlace{{0, 0, 52, 4}, {10, 10, 52, 4}};
    EXPECT_FALSE(chart::FitChart(onePlace, kChartA));
}

TEST(ProjectionQuestion, GivesTheLargestResidualToATenth) {
    EXPECT_EQ(chart::ProjectionQuestion(33.216),
              "This chart's projection differs from the program's by up to 33.2 pixels, proceed?");
    // The limit is 2 pixels and itself still passes without a question.
    ChartFit fit;
    fit.largest = 2.0;
    EXPECT_FALSE(chart::NeedsProjectionQuestion(fit));
    fit.largest = 2.01;
    EXPECT_TRUE(chart::NeedsProjectionQuestion(fit));
}

}  // namespace
