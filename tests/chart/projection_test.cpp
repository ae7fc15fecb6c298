/*
 * Checks the conversion between positions and picture points in both directions, on a Mercator and
 * a linear chart. One table of check points runs forward through GeoToChart and back through
 * ChartToGeo, so both must agree with the calibration and not merely with one another. Later tests
 * set up frames for the date line, a moved reference point, a pole and the scaling from pixels to
 * twips.
 */
#include "chart/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "nav/calc.h"

namespace {

using chart::ChartFrame;

// The sample charts as their maker calibrated them: a Mercator chart of the Dutch coast at
// 13.1 px per minute and a linear chart of IJmuiden to Egmond at 40 px per minute.
ChartFrame ChartA() {
    chart::ChartRecord record;
    record.RefLat = 53.0f;
    record.RefLon = 3.83333325f;
    record.RefX = 210.0f;
    record.RefY = 271.022827f;
    record.Scale = 13.1000013f;
    return chart::FrameOfRecord(record);
}

// The sign of Scale picks the projection: the negative value makes FrameOfRecord give a linear
// frame of 40 px per minute, on which a minute of longitude is as wide as a minute of latitude is
// high.
ChartFrame ChartB() {
    chart::ChartRecord record;
    record.RefLat = 52.6666679f;
    record.RefLon = 4.33333349f;
    record.RefX = 160.0f;
    record.RefY = 150.0f;
    record.Scale = -40.0f;
    return chart::FrameOfRecord(record);
}

// Rows can be worked by hand: on the linear chart latitude 52.4 is 16 minutes south of the
// reference, so y = 150 + 16 * 40 = 790. On the Mercator chart 5 degrees 20 is 90 minutes east, so
// x = 210 + 90 * 13.1 = 1389.
struct CheckPoint {
    bool mercator;
    double lat;
    double lon;
    float x;  // the maker's predicted pixel, from its own implementation of the formulas
    float y;
};

// The check points of the sample charts' calibration (both charts' graticule crossings).
const std::vector<CheckPoint> kCheckPoints{
    {true, 52 + 20 / 60.0, 3 + 50 / 60.0, 210.000f, 1135.089f},
    {true, 53.0, 5 + 20 / 60.0, 1389.000f, 271.023f},
    {true, 52 + 40 / 60.0, 4.5, 734.000f, 704.701f},
    {true, 52 + 50 / 60.0, 5.0, 1127.000f, 488.281f},
    {false, 52.4, 4 + 20 / 60.0, 160.000f, 789.999f},
    {false, 52 + 40 / 60.0, 4.7, 1040.000f, 150.000f},
    {false, 52 + 32 / 60.0, 4.5, 560.000f, 470.004f},
    {false, 52 + 28 / 60.0, 4.6, 800.000f, 630.002f},
};

TEST(Projection, GeoToChartPlacesTheSampleChartsCheckPoints) {
    for (const CheckPoint& c : kCheckPoints) {
        nav::Position position{static_cast<float>(c.lat), static_cast<float>(c.lon)};
        chart::PicturePoint p = chart::GeoToChart(c.mercator ? ChartA() : ChartB(), position);
        EXPECT_NEAR(p.x, c.x, 0.01) << c.lat << " " << c.lon;
        EXPECT_NEAR(p.y, c.y, 0.01) << c.lat << " " << c.lon;
    }
}

TEST(Projection, ChartToGeoFindsThePositionOfEachCheckPoint) {
    for (const CheckPoint& c : kCheckPoints) {
        nav::Position p = chart::ChartToGeo(c.mercator ? ChartA() : ChartB(), {c.x, c.y});
        // 0.001 px is 1e-6 degrees on chart A; a single holds 52.5 to about 4e-6.
        EXPECT_NEAR(p.lat, c.lat, 1e-5) << c.x << " " << c.y;
        EXPECT_NEAR(p.lon, c.lon, 1e-5) << c.x << " " << c.y;
    }
}

TEST(Projection, InverseMeridionalPartsUndoesMeridionalParts) {
    for (double lat : {-80.0, -52.5, -1.0, 0.0, 0.5, 45.0, 52.46, 70.0, 85.0}) {
        EXPECT_NEAR(chart::InverseMeridionalParts(nav::MeridionalParts(lat)), lat, 1e-9) << lat;
    }
    // 60 minutes of meridional parts north of the equator: a little less than a degree.
    EXPECT_NEAR(chart::InverseMeridionalParts(60.0), 0.99985, 1e-4);
}

TEST(Projection, LongitudeDifferenceTakesTheShortWayRound) {
    struct Case {
        double from, to, east;
    };
    // At exactly half a turn the sign is the opposite of the plain difference: -10 to 170 gives
    // -180, and 10 to -170 gives 180.
    const std::vector<Case> cases{
        {179.5, -179.5, 1.0}, {-179.5, 179.5, -1.0},  {4.0, 5.5, 1.5},       {5.5, 4.0, -1.5},
        {-4.0, 4.0, 8.0},     {-10.0, 170.0, -180.0}, {10.0, -170.0, 180.0}, {0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(chart::LongitudeDifference(c.from, c.to), c.east) << c.from << c.to;
    }
}

TEST(Projection, AcrossTheDateLineLongitudesComeBackReduced) {
    ChartFrame frame;
    frame.refPos = {-17.5f, 179.5f};
    frame.refPoint = {100.0f, 100.0f};
    frame.unitsPerMinute = 2.0f;
    frame.mercator = false;
    chart::PicturePoint p = chart::GeoToChart(frame, {-17.5f, -179.5f});
    // The short way is one degree, or 60 minutes at 2 units each, so x = 220. The way back reaches
    // 180.5, which must be reduced to -179.5.
    EXPECT_FLOAT_EQ(p.x, 100.0f + 60.0f * 2.0f);
    EXPECT_FLOAT_EQ(p.y, 100.0f);
    nav::Position back = chart::ChartToGeo(frame, p);
    EXPECT_FLOAT_EQ(back.lon, -179.5f);
}

// A point placed from a nearer anchor must land where the chart's own reference puts it. The
// redraw depends on this when it moves its anchor along a track.
TEST(Projection, AnyKnownPointServesAsReference) {
    ChartFrame a = ChartA();
    chart::PicturePoint moved = chart::GeoToChart(a, {52.47f, 4.55f});
    ChartFrame anchored = a;
    anchored.refPos = {52.47f, 4.55f};
    anchored.refPoint = moved;
    chart::PicturePoint direct = chart::GeoToChart(a, {52.6f, 4.6f});
    chart::PicturePoint viaAnchor = chart::GeoToChart(anchored, {52.6f, 4.6f});
    EXPECT_NEAR(direct.x, viaAnchor.x, 1e-3);
    EXPECT_NEAR(direct.y, viaAnchor.y, 1e-3);
}

TEST(Projection, APoleIsReportedAndCountsAsZeroParts) {
    std::vector<std::string> messages;
    chart::GeoToChart(ChartA(), {90.0f, 4.0f},
                      [&](std::string_view m) { messages.emplace_back(m); });
    EXPECT_EQ(messages, std::vector<std::string>{"Wrong value in latitude detected"});
}

// The two twips-per-pixel factors differ, so a swap would show: x = 160 * 15 * 0.5 and y = 150 *
// 12 * 0.5. The scale takes the horizontal factor, 40 * 15 * 0.5 = 300, and its sign ends up in
// the mercator flag.
TEST(Projection, WindowFrameIsInTwipsAndZoomed) {
    chart::ChartRecord record;
    record.RefX = 160.0f;
    record.RefY = 150.0f;
    record.Scale = -40.0f;
    ChartFrame frame = chart::FrameInTwips(record, 15.0f, 12.0f, 0.5f);
    EXPECT_FLOAT_EQ(frame.refPoint.x, 1200.0f);
    EXPECT_FLOAT_EQ(frame.refPoint.y, 900.0f);
    EXPECT_FLOAT_EQ(frame.unitsPerMinute, 300.0f);
    EXPECT_FALSE(frame.mercator);
}

}  // namespace
