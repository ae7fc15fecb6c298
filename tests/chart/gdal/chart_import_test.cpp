// The georeferenced sample charts (made by samples/make_georeferenced_samples.py with GDAL's own
// tools) imported by voyagotool, and checked against gdaltransform: where it puts the
// calibration's check points, and how far the record lies from it over the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart_record.h"
#include "chart/gdal/raster_file.h"
#include "chart/georeference.h"
#include "chart/projection.h"
#include "tests/tools/tool_runner.h"

namespace {

using tools_test::JsonMember;
using tools_test::RunProgram;
using tools_test::RunTool;
using tools_test::TempDirectory;

const std::string kSamples = VOYAGO_GEO_SAMPLES;

struct Check {
    double lat;
    double lon;
};

// The check points of the two charts' calibration (samples/charts-calibration.json).
const std::vector<Check> kChartA{{52.3333333333, 3.8333333333},
                                 {53.0, 5.3333333333},
                                 {52.6666666667, 4.5},
                                 {52.8333333333, 5.0}};
const std::vector<Check> kChartB{
    {52.4, 4.3333333333}, {52.6666666667, 4.7}, {52.5333333333, 4.5}, {52.4666666667, 4.6}};

struct Sample {
    const char* file;
    const std::vector<Check>* checks;
    bool exact;
    const char* projection;
    const char* description;
};

const std::vector<Sample> kImported{
    {"chartA-3857.tif", &kChartA, true, "mercator", "Dutch coast sample"},
    {"chartA-3395.tif", &kChartA, false, "mercator", "Dutch coast sample"},
    {"chartA-utm31.tif", &kChartA, false, "mercator", "Dutch coast sample"},
    {"chartA.mbtiles", &kChartA, true, "mercator", "Dutch coast tiles"},
    {"chartA.KAP", &kChartA, false, "mercator", "Dutch coast KAP sample"},
    {"chartB-4326.tif", &kChartB, true, "linear", "IJmuiden to Egmond sample"},
};

double Number(const std::string& json, const std::string& key) {
    return std::stod(JsonMember(json, key));
}

// Picture positions (x, y, whole numbers at pixel centres) of positions, by gdaltransform,
// which counts from the corner of the top-left pixel.
std::vector<std::pair<double, double>> GdalPixels(const std::string& file,
                                                  const std::vector<Check>& positions) {
    std::ostringstream lines;
    lines.precision(12);
    for (const Check& p : positions) {
        lines << p.lon << ' ' << p.lat << '\n';
    }
    const std::string input = tools_test::WriteTempFile("gdaltransform.in", lines.str());
    const auto run = RunProgram("gdaltransform", {"-i", "-t_srs", "EPSG:4326", file}, input);
    EXPECT_EQ(run.status, 0) << run.err;
    std::istringstream out(run.out);
    std::vector<std::pair<double, double>> pixels;
    double x = 0, y = 0, z = 0;
    while (out >> x >> y >> z) {
        pixels.emplace_back(x - 0.5, y - 0.5);
    }
    return pixels;
}

// The positions gdaltransform gives picture positions.
std::vector<chart::GeoSample> GdalPositions(const std::string& file,
                                            std::vector<chart::GeoSample> samples) {
    std::ostringstream lines;
    lines.precision(12);
    for (const chart::GeoSample& s : samples) {
        lines << s.x + 0.5 << ' ' << s.y + 0.5 << '\n';
    }
    const std::string input = tools_test::WriteTempFile("gdaltransform.in", lines.str());
    const auto run = RunProgram("gdaltransform", {"-t_srs", "EPSG:4326", file}, input);
    EXPECT_EQ(run.status, 0) << run.err;
    std::istringstream out(run.out);
    for (chart::GeoSample& s : samples) {
        double z = 0;
        out >> s.lon >> s.lat >> z;
    }
    return samples;
}

std::string ChartFileOf(const std::string& sample) {
    return (TempDirectory() / (sample + ".CHT")).string();
}

TEST(ChartImport, EverySampleImportsWithItsNameAndProjection) {
    for (const Sample& s : kImported) {
        const auto run = RunTool({"chart", "import", kSamples + "/" + s.file, ChartFileOf(s.file)});
        ASSERT_EQ(run.status, 0) << s.file << run.err;
        EXPECT_EQ(JsonMember(run.out, "ok"), "true") << s.file;
        EXPECT_EQ(JsonMember(run.out, "exact"), s.exact ? "true" : "false") << s.file;
        EXPECT_EQ(JsonMember(run.out, "Projection"), std::string("\"") + s.projection + "\"");
        EXPECT_EQ(chart::ReadChartFile(ChartFileOf(s.file)).Record->TrimmedDescription(),
                  s.description);
        EXPECT_EQ(JsonMember(run.out, "question"),
                  Number(run.out, "largest") > 2.0 ? "true" : "false")
            << s.file;
        std::printf("%-16s largest %.3f px, mean %.3f px\n", s.file, Number(run.out, "largest"),
                    Number(run.out, "mean"));
    }
}

// Within 1 pixel of gdaltransform (and of the fit's largest residual), exact records within 0.1;
// the UTM picture, whose grid is turned against the meridians by their convergence, within the
// largest residual reported.
TEST(ChartImport, CheckPointsLieWhereGdaltransformPutsThem) {
    for (const Sample& s : kImported) {
        const std::string file = kSamples + "/" + s.file;
        const auto imported = RunTool({"chart", "import", file, ChartFileOf(s.file)});
        ASSERT_EQ(imported.status, 0) << s.file;
        // A fitted record lies no farther from the file than its largest residual says, within
        // 1 pixel where that is less.
        const double largest = Number(imported.out, "largest");
        const double tolerance = s.exact         ? 0.1
                                 : largest > 2.0 ? largest
                                                 : std::min(1.0, largest + 0.05);
        const auto gdal = GdalPixels(file, *s.checks);
        ASSERT_EQ(gdal.size(), s.checks->size()) << s.file;
        for (std::size_t i = 0; i < gdal.size(); ++i) {
            const Check& c = (*s.checks)[i];
            const auto run = RunTool({"chart", "geo2px", ChartFileOf(s.file), std::to_string(c.lat),
                                      std::to_string(c.lon)});
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_NEAR(Number(run.out, "X"), gdal[i].first, tolerance) << s.file << " " << i;
            EXPECT_NEAR(Number(run.out, "Y"), gdal[i].second, tolerance) << s.file << " " << i;
        }
    }
}

// The residual reported for the UTM sample, worked out again from gdaltransform's positions of
// the same grid of picture points and the chart file's record through the program's formulas.
TEST(ChartImport, TheUtmResidualIsWhatGdaltransformGives) {
    const std::string file = kSamples + "/chartA-utm31.tif";
    const auto imported = RunTool({"chart", "import", file, ChartFileOf("utm")});
    ASSERT_EQ(imported.status, 0);
    const chart::PixelSize size{std::stoi(JsonMember(imported.out, "Width")),
                                std::stoi(JsonMember(imported.out, "Height"))};
    const auto samples = GdalPositions(file, chart::SampleGrid(size));
    const chart::ChartFrame frame =
        chart::FrameOfRecord(*chart::ReadChartFile(ChartFileOf("utm")).Record);
    double largest = 0, sum = 0;
    for (const chart::GeoSample& s : samples) {
        const chart::PicturePoint p =
            chart::GeoToChart(frame, {static_cast<float>(s.lat), static_cast<float>(s.lon)});
        const double r = std::hypot(p.x - s.x, p.y - s.y);
        largest = std::max(largest, r);
        sum += r;
    }
    EXPECT_NEAR(Number(imported.out, "largest"), largest, 0.01);
    EXPECT_NEAR(Number(imported.out, "mean"), sum / static_cast<double>(samples.size()), 0.01);
    EXPECT_GT(largest, 2.0);  // so the program asks before it opens it
}

TEST(ChartImport, RefusesWhatItCannotShow) {
    struct Case {
        std::string file;
        int status;
        std::string out;
        std::string err;
    };
    const std::string text = tools_test::WriteTempFile("plain.tif", "not a picture");
    const std::vector<Case> cases{
        {kSamples + "/chartB-rotated.tif", 1,
         "{\"ok\":false,\"message\":\"This chart is not north-up (its picture is rotated), it "
         "cannot be shown\"}\n",
         ""},
        {text, 1, "", "voyagotool: " + text + ": File not found\n"},
        {kSamples + "/none.KAP", 1, "", "voyagotool: " + kSamples + "/none.KAP: File not found\n"},
    };
    for (const Case& c : cases) {
        const auto run = RunTool({"chart", "import", c.file, ChartFileOf("refused")});
        EXPECT_EQ(run.status, c.status) << c.file;
        EXPECT_EQ(run.out, c.out) << c.file;
        EXPECT_EQ(run.err, c.err) << c.file;
        EXPECT_FALSE(std::filesystem::exists(ChartFileOf("refused"))) << c.file;
    }
}

TEST(RasterFile, KeepsThePaletteOfAKap) {
    auto file = chart::gdal::RasterFile::Open(kSamples + "/chartA.KAP");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Size(), (chart::PixelSize{1600, 1400}));
    EXPECT_TRUE(file->IsPalette());
    EXPECT_EQ(file->Name(), "Dutch coast KAP sample");
    const auto palette = file->Palette();
    ASSERT_FALSE(palette.empty());
    EXPECT_EQ(palette.front(), 0xffffffffu);  // the first colour of the picture, its white
    std::vector<std::uint8_t> pixels(1600 * 1400);
    ASSERT_TRUE(file->ReadIndices(pixels.data(), 1600));
    EXPECT_LT(*std::max_element(pixels.begin(), pixels.end()), palette.size());
}

TEST(RasterFile, TakesTheDeepestZoomOfATileSetThatFits) {
    struct Case {
        chart::PictureLimits limits;
        int zoom;
    };
    // Zoom 10 is 1482 x 1297 pixels, each level below half as wide and high.
    const std::vector<Case> cases{
        {{}, 10}, {{1000, std::int64_t{1} << 30}, 9}, {{400, 1 << 30}, 8}};
    for (const Case& c : cases) {
        auto file = chart::gdal::RasterFile::Open(kSamples + "/chartA.mbtiles", c.limits);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->Georef().zoomLevel, c.zoom) << c.limits.maxSide;
        EXPECT_LE(file->Size().width, c.limits.maxSide);
    }
}

}  // namespace
