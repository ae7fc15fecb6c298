#include "chart/drawing_tool.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/chart/chart_view_fixture.h"

namespace {

using chart_test::At;
using chart_test::LoadedView;
using chart_test::SampleTwips;

chart::LegSettings Settings(float speed = 6.0f) {
    chart::LegSettings settings;
    settings.variation = 2.3f;
    settings.planningSpeed = speed;
    return settings;
}

TEST(PointerReadout, ReadsThePositionUnderThePointerFromTheAnchor) {
    chart::ChartView view = LoadedView();
    auto position = chart::PointerPosition(view, SampleTwips(14.33, 2.10));
    ASSERT_TRUE(position);
    EXPECT_EQ(chart::PointerText(*position), "52° 14.33' N / 4° 2.10' E");
    EXPECT_FALSE(chart::PointerPosition(chart::ChartView{}, {100.0f, 100.0f}));
}

TEST(PointerReadout, MinutesThatRoundToSixtyCarryAndTheSouthShowsItsSize) {
    EXPECT_EQ(chart::PointerText({52.99999f, -4.999999f}), "53° 0.00' N / 5° 0.00' W");
    EXPECT_EQ(chart::PointerText({-33.5f, 151.25f}), "33° 30.00' S / 151° 15.00' E");
}

TEST(DrawingTool, TrackModeMeasuresEachLegAndTheirSum) {
    chart::DrawingTool tool;
    tool.Follow(SampleTwips(28, 30), At(28, 30));
    EXPECT_FALSE(tool.Toggle(false));
    EXPECT_TRUE(tool.Active());
    tool.Follow(SampleTwips(40, 40), At(40, 40));  // ignored while active
    EXPECT_EQ(tool.Move(SampleTwips(29, 30), At(29, 30), Settings()),
              " 357.7°M / 0.0°T / 1.0Nm / 0:10h ");
    ASSERT_TRUE(tool.RubberBand());
    EXPECT_EQ(tool.RubberBand()->to, SampleTwips(28, 30));
    tool.AddVertex(At(29, 30));
    ASSERT_EQ(tool.Vertices().size(), 2u);
    EXPECT_EQ(tool.Vertices()[1].at, SampleTwips(29, 30));
    // One minute east at 52°29' is 0.61 miles.
    EXPECT_EQ(tool.Move(SampleTwips(29, 31), At(29, 31), Settings()),
              " 87.7°M / 90.0°T / 0.6Nm / 0:06h  (1.6Nm / 0:16h )");
    EXPECT_FALSE(tool.Toggle(false));  // track mode leaves nothing on the picture
    EXPECT_FALSE(tool.Active());
    EXPECT_EQ(tool.Vertices().size(), 1u);
    EXPECT_FALSE(tool.RubberBand());
}

TEST(DrawingTool, FixModeKeepsItsLastLineAndGivesNoTimes) {
    chart::DrawingTool tool;
    tool.Follow(SampleTwips(28, 30), At(28, 30));
    tool.Toggle(true);
    chart::LegSettings km = Settings();
    km.distanceFactor = 1.852f;
    km.distanceUnit = "Km";
    // From the pointer to the chosen point: due south.
    EXPECT_EQ(tool.Move(SampleTwips(29, 30), At(29, 30), km), " 177.7°M / 180.0°T / 1.9Km");
    tool.AddVertex(At(29, 30));  // a single click adds nothing in fix mode
    EXPECT_EQ(tool.Vertices().size(), 1u);
    auto kept = tool.Toggle(true);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->from, SampleTwips(29, 30));
    EXPECT_EQ(kept->to, SampleTwips(28, 30));
}

TEST(DrawingTool, SailingTimesThatRoundToAnHourCarry) {
    // 1.9995 miles at one knot: 119.97 minutes, shown as 2:00, never 1:60.
    EXPECT_EQ(chart::DirectionText(0.0f, 1.9995f, 1.9995f, false, false, Settings(1.0f)),
              " 357.7°M / 0.0°T / 2.0Nm / 2:00h ");
    EXPECT_EQ(chart::DirectionText(0.0f, 1.0f, 1.0f, false, false, Settings(0.0f)),
              " 357.7°M / 0.0°T / 1.0Nm");
}

}  // namespace
