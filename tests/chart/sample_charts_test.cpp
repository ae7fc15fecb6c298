/*
 * Checks the sample files themselves: that each chart file holds its calibration, that its picture
 * lies beside it, and that the sample voyage fits on both charts. Chart records are read from disk
 * and made into frames, and the voyage's NMEA lines are parsed here into positions and then
 * projected through those frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chart/chart_record.h"
#include "chart/projection.h"
#include "nav/number_text.h"

namespace {

namespace fs = std::filesystem;

// VOYAGO_TEST_DATA is a path supplied by the build; the samples folder is found two levels above
// it.
const fs::path kSamples = fs::path(VOYAGO_TEST_DATA) / ".." / ".." / "samples";

// An unreadable record fails the test but does not stop it: the default record stands in, so an
// empty optional is never dereferenced.
chart::ChartRecord Sample(const std::string& name) {
    chart::ChartFileContents contents = chart::ReadChartFile(kSamples / (name + ".CHT"));
    EXPECT_TRUE(contents.Record) << name;
    return contents.Record.value_or(chart::ChartRecord{});
}

TEST(SampleCharts, HoldTheirMakersCalibration) {
    chart::ChartRecord a = Sample("chartA-mercator");
    EXPECT_EQ(a.TrimmedDescription(), "Dutch coast sample");
    EXPECT_EQ(a.RefLat, 53.0f);
    EXPECT_EQ(a.RefLon, 3.83333325f);
    EXPECT_EQ(a.RefX, 210.0f);
    EXPECT_EQ(a.RefY, 271.022827f);
    EXPECT_EQ(a.Scale, 13.1000013f);
    chart::ChartRecord b = Sample("chartB-linear");
    EXPECT_EQ(b.TrimmedDescription(), "IJmuiden to Egmond sample");
    EXPECT_EQ(b.RefLat, 52.6666679f);
    EXPECT_EQ(b.RefLon, 4.33333349f);
    EXPECT_EQ(b.RefX, 160.0f);
    EXPECT_EQ(b.RefY, 150.0f);
    EXPECT_EQ(b.Scale, -40.0f);
}

TEST(SampleCharts, FindTheirPicturesBesideThem) {
    for (const std::string name : {"chartA-mercator", "chartB-linear"}) {
        const fs::path chartFile = kSamples / (name + ".CHT");
        fs::path picture = chart::PicturePath(chartFile, Sample(name).BitmapPath);
        EXPECT_EQ(picture.filename(), name + ".png");
        EXPECT_TRUE(fs::exists(picture)) << picture;
    }
}

// The RMC positions of the sample voyage.
std::vector<nav::Position> VoyageFixes() {
    std::ifstream in(kSamples / "IJMUIDEN.TST");
    std::vector<nav::Position> fixes;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("$GPRMC,")) {
            continue;
        }
        std::vector<std::string> f;
        // The last field has no comma after it: find returns npos, substr takes the rest of the
        // line, and the condition then ends the loop.
        for (std::size_t start = 0, comma = 0; comma != std::string::npos; start = comma + 1) {
            comma = line.find(',', start);
            f.push_back(line.substr(start, comma - start));
        }
        // RMC gives degrees and minutes run together, with two digits of degrees for latitude and
        // three for longitude: 5228.12 becomes 52 + 28.12 / 60. The hemisphere letters are not
        // read, so the result holds for north and east, where this voyage lies.
        fixes.push_back({static_cast<float>(nav::ValueOf(f[3].substr(0, 2)) +
                                            nav::ValueOf(f[3].substr(2)) / 60),
                         static_cast<float>(nav::ValueOf(f[5].substr(0, 3)) +
                                            nav::ValueOf(f[5].substr(3)) / 60)});
    }
    return fixes;
}

TEST(SampleCharts, TheSampleVoyageLiesInsideBothMapFrames) {
    struct Frame {
        std::string name;
        float left, top, right, bottom;
    };
    // Edges of the mapped area in picture pixels. On the linear chart the top, 110, is one minute
    // north of the reference and the bottom, 830, is 17 minutes south, so latitudes from 52
    // degrees 23 to 52 degrees 41 fit.
    const std::vector<Frame> frames{{"chartA-mercator", 79.0f, 140.266f, 1520.0f, 1306.333f},
                                    {"chartB-linear", 120.0f, 110.0f, 1080.0f, 830.0f}};
    const std::vector<nav::Position> fixes = VoyageFixes();
    // This has to be an ASSERT: a voyage file that fails to open gives no fixes, and front() and
    // back() need at least one.
    ASSERT_GT(fixes.size(), 300u);
    EXPECT_NEAR(fixes.front().lat, 52 + 28.12 / 60, 1e-3);  // the harbour mouth
    EXPECT_NEAR(fixes.back().lat, 52 + 37.0 / 60, 1e-3);    // off Egmond aan Zee
    for (const Frame& frame : frames) {
        chart::ChartFrame projection = chart::FrameOfRecord(Sample(frame.name));
        for (nav::Position fix : fixes) {
            chart::PicturePoint p = chart::GeoToChart(projection, fix);
            ASSERT_TRUE(p.x > frame.left && p.x < frame.right && p.y > frame.top &&
                        p.y < frame.bottom)
                << frame.name << " " << fix.lat << " " << fix.lon;
        }
    }
}

}  // namespace
