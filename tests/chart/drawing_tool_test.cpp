/*
 * Drives chart::DrawingTool through pointer moves, clicks and toggles, and checks its vertices,
 * its direction label and the lines it hands back for exclusive-or drawing. The tool draws nothing
 * itself: a line is removed by handing it back a second time, which XorPicture plays out as the
 * screen would. DegreePicture lets picture points be read as degrees, so expected courses and
 * distances follow from the coordinates. A figure needs a move before the toggle, since the idle
 * tool's single vertex follows the pointer and becomes the start. The remaining tests cover
 * sailing times, colours, the click delay and the arrow keys.
 */
#include "chart/drawing_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using chart::DrawingTool;
using chart::LegSettings;
using chart::PictureLine;
using chart::PicturePoint;
using chart::ToolMode;

// Parameterised cases are named by their index: their values print as raw bytes.
constexpr auto CaseName = [](const auto& info) { return "Case" + std::to_string(info.index); };

// A picture whose points are positions: x is the longitude and y the latitude, in degrees.
class DegreePicture : public chart::PictureConverter {
  public:
    // Clearing this makes the picture give no position, as for a chart that is not placed yet.
    bool anchored = true;
    std::optional<nav::Position> PositionAt(PicturePoint p) const override {
        if (!anchored) {
            return std::nullopt;
        }
        // The order turns round here: a picture point has the longitude first, a position the
        // latitude.
        return nav::Position{static_cast<float>(p.y), static_cast<float>(p.x)};
    }
};

// The lines on the picture after exclusive-or drawing: a line drawn twice is gone.
class XorPicture {
  public:
    // Takes the lines in the order given, so one call can remove the old rubber band and draw the
    // new one. What is left are the lines drawn an odd number of times.
    void Draw(const std::vector<PictureLine>& lines) {
        for (const PictureLine& line : lines) {
            auto found = std::find(lines_.begin(), lines_.end(), line);
            if (found != lines_.end()) {
                lines_.erase(found);
            } else {
                lines_.push_back(line);
            }
        }
    }
    void Clear() { lines_.clear(); }
    const std::vector<PictureLine>& Lines() const { return lines_; }

  private:
    std::vector<PictureLine> lines_;
};

// Sets just the vessel speed; the labels expected below rely on the defaults of the other settings
// being no variation, a factor of 1 and nautical miles.
LegSettings Nautical(float vesselSpeed = 5.0f) {
    LegSettings settings;
    settings.vesselSpeed = vesselSpeed;
    return settings;
}

// Longitude first, as x, although the names give the latitude first.
constexpr PicturePoint k52N4E{4, 52};
constexpr PicturePoint k51N3E{3, 51};
constexpr PicturePoint k50N3E{3, 50};

// Moves to `from`, toggles on in `mode`, moves to `to`.
DrawingTool ToolWithLeg(ToolMode mode, PicturePoint from, PicturePoint to,
                        const LegSettings& settings = Nautical()) {
    DegreePicture picture;
    DrawingTool tool;
    // This move has to come before the toggle: it puts the first vertex at `from`, where the leg
    // will start.
    tool.PointerMoved(from, picture, settings);
    tool.Toggle(mode);
    tool.PointerMoved(to, picture, settings);
    return tool;
}

// Clicks where the pointer is and lets the click delay run out.
void Click(DrawingTool& tool) {
    // The start alone adds no vertex. It comes when the delay runs out, because until then the
    // click may turn out to be the first half of a double click.
    tool.ClickStarted();
    tool.ClickDelayElapsed();
}

TEST(PointerReadOut, ShowsThePositionAndLeadsTheFirstVertex) {
    DegreePicture picture;
    DrawingTool tool;
    // 0.23883333 degrees are 14.33 minutes and 0.035 degrees are 2.10 minutes.
    chart::PointerResult r = tool.PointerMoved({4.035, 52.23883333}, picture, Nautical());
    EXPECT_TRUE(r.readOut);
    EXPECT_EQ(r.positionText, "52° 14.33' N / 4° 2.10' E");
    EXPECT_TRUE(r.xorLines.empty());
    ASSERT_EQ(tool.Vertices().size(), 1u);
    EXPECT_EQ(tool.Vertices()[0].point, (PicturePoint{4.035, 52.23883333}));
    EXPECT_FALSE(tool.DirectionVisible());

    // Negative degrees turn into S and W with the minutes counted away from zero: -33.25 reads 33°
    // 15.00' S.
    r = tool.PointerMoved({-70.5, -33.25}, picture, Nautical());
    EXPECT_EQ(r.positionText, "33° 15.00' S / 70° 30.00' W");
    EXPECT_EQ(tool.PointerPosition(), (nav::Position{-33.25f, -70.5f}));
}

TEST(PointerReadOut, NothingMovesWithoutAnAnchorOrWhileAClickWaits) {
    DegreePicture picture;
    DrawingTool tool;
    tool.PointerMoved(k52N4E, picture, Nautical());
    picture.anchored = false;
    EXPECT_FALSE(tool.PointerMoved(k51N3E, picture, Nautical()).readOut);
    picture.anchored = true;
    // While a click waits the pointer is held where it was pressed, so the vertex cannot land
    // somewhere else when the delay runs out.
    tool.ClickStarted();
    EXPECT_FALSE(tool.PointerMoved(k51N3E, picture, Nautical()).readOut);
    EXPECT_EQ(tool.Vertices()[0].point, k52N4E);
    EXPECT_EQ(tool.PointerPosition(), (nav::Position{52, 4}));
}

// The text is the whole label, blanks included: it begins with a blank and ends with one only when
// a sailing time is shown.
struct DirectionCase {
    const char* what;
    ToolMode mode;
    LegSettings settings;
    std::string text;
};

class DirectionTest : public testing::TestWithParam<DirectionCase> {};

// 52N 4E to 51N 3E is 70.7 miles on 211.9 true; the fix mode measures from the pointer.
TEST_P(DirectionTest, OneLeg) {
    const DirectionCase& c = GetParam();
    DrawingTool tool = ToolWithLeg(c.mode, k52N4E, k51N3E, c.settings);
    EXPECT_TRUE(tool.DirectionVisible());
    EXPECT_EQ(tool.DirectionLabel(), c.text) << c.what;
}

// The list follows the field order of LegSettings, where the factor comes before the unit, the
// reverse of the parameters here.
LegSettings With(float variation, const char* unit, float factor, float vesselSpeed,
                 float speedKnots) {
    return {variation, factor, unit, vesselSpeed, speedKnots};
}

const std::vector<DirectionCase> kDirectionCases{
    {"track at the vessel speed", ToolMode::Track, With(0, "Nm", 1, 5, 0),
     " 211.9°M / 211.9°T / 70.7Nm / 14:08h "},
    {"east variation", ToolMode::Track, With(2, "Nm", 1, 5, 0),
     " 209.9°M / 211.9°T / 70.7Nm / 14:08h "},
    {"west variation past north", ToolMode::Fix, With(-330, "Nm", 1, 5, 0),
     " 1.9°M / 31.9°T / 70.7Nm"},
    {"kilometres", ToolMode::Track, With(0, "Km", 1.852f, 10, 0),
     " 211.9°M / 211.9°T / 130.9Km / 7:04h "},
    {"speed over ground without a vessel speed", ToolMode::Track, With(0, "Nm", 1, 0, 7.5f),
     " 211.9°M / 211.9°T / 70.7Nm / 9:25h "},
    {"the vessel speed before the speed over ground", ToolMode::Track, With(0, "Nm", 1, 5, 7.5f),
     " 211.9°M / 211.9°T / 70.7Nm / 14:08h "},
    {"no speed: no time", ToolMode::Track, With(0, "Nm", 1, 0, 0), " 211.9°M / 211.9°T / 70.7Nm"},
    {"a negative speed: no time", ToolMode::Track, With(0, "Nm", 1, -5, 0),
     " 211.9°M / 211.9°T / 70.7Nm"},
    {"fix mode has no time", ToolMode::Fix, With(0, "M", 1.15078f, 5, 0),
     " 31.9°M / 31.9°T / 81.3M"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DirectionTest, testing::ValuesIn(kDirectionCases), CaseName);

TEST(SailingTime, MinutesCarryIntoTheHours) {
    struct Case {
        double distance;
        double speed;
        const char* text;
    };
    for (Case c : {Case{5.999, 6, "1:00h"}, Case{6, 6, "1:00h"}, Case{3, 6, "0:30h"},
                   Case{0.99, 6, "0:10h"}, Case{0.004, 6, "0:00h"}, Case{119.999, 6, "20:00h"},
                   Case{125, 5, "25:00h"}, Case{0, 5, "0:00h"}}) {
        EXPECT_EQ(chart::SailingTime(c.distance, c.speed), c.text) << c.distance << " " << c.speed;
    }
}

TEST(DrawingTool, LegsAddUpInTheTotal) {
    DegreePicture picture;
    DrawingTool tool = ToolWithLeg(ToolMode::Track, k52N4E, k51N3E);
    Click(tool);
    ASSERT_EQ(tool.Vertices().size(), 2u);
    EXPECT_EQ(tool.Vertices()[1].point, k51N3E);
    EXPECT_EQ(tool.Vertices()[1].position, (nav::Position{51, 3}));
    // The length of a leg is kept at the vertex where it starts, not at the one just added.
    EXPECT_NEAR(tool.Vertices()[0].legDistance, 70.6749, 1e-3);
    tool.PointerMoved(k50N3E, picture, Nautical());
    // The brackets hold the kept legs plus the one being drawn: 70.67 + 60 = 130.67 miles, which
    // at 5 knots take 26.13 hours, or 26:08h.
    EXPECT_EQ(tool.DirectionLabel(), " 180.0°M / 180.0°T / 60.0Nm / 12:00h  (130.7Nm / 26:08h )");
}

TEST(DrawingTool, RubberBandIsRemovedBeforeTheNextIsDrawn) {
    DegreePicture picture;
    DrawingTool tool;
    tool.PointerMoved(k52N4E, picture, Nautical());
    chart::ToggleResult on = tool.Toggle(ToolMode::Track);
    // Toggling on hands back no line, because the pointer still stands on the first vertex. The
    // label is already visible but stays empty until the next move.
    EXPECT_TRUE(on.xorLines.empty());
    EXPECT_EQ(tool.DirectionLabel(), "");
    EXPECT_TRUE(tool.DirectionVisible());
    auto first = tool.PointerMoved(k51N3E, picture, Nautical());
    EXPECT_EQ(first.xorLines, (std::vector<PictureLine>{{k51N3E, k52N4E}}));
    auto second = tool.PointerMoved(k50N3E, picture, Nautical());
    // The first line repeats the previous rubber band exactly, which erases it; the second is the
    // new one. Both run from the pointer to the last vertex.
    EXPECT_EQ(second.xorLines, (std::vector<PictureLine>{{k51N3E, k52N4E}, {k50N3E, k52N4E}}));
}

TEST(DrawingTool, AClickKeepsTheRubberBandAsALeg) {
    DegreePicture picture;
    DrawingTool tool = ToolWithLeg(ToolMode::Track, k52N4E, k51N3E);
    Click(tool);
    auto next = tool.PointerMoved(k50N3E, picture, Nautical());
    // One line and not two: the band to 51N 3E has become a leg, so it is not handed back for
    // removal, and the new band starts from its end.
    EXPECT_EQ(next.xorLines, (std::vector<PictureLine>{{k50N3E, k51N3E}}));
}

TEST(DrawingTool, DoubleClickAddsNoVertex) {
    DrawingTool tool = ToolWithLeg(ToolMode::Track, k52N4E, k51N3E);
    tool.ClickStarted();
    tool.CancelClick();
    // The tool is active, so this toggle ends the figure whatever mode it is given, and hands back
    // the rubber band to be erased.
    chart::ToggleResult off = tool.Toggle(chart::DoubleClickMode({}));
    EXPECT_EQ(tool.Vertices().size(), 1u);
    EXPECT_EQ(off.xorLines, (std::vector<PictureLine>{{k51N3E, k52N4E}}));
    EXPECT_FALSE(tool.ClickPending());
}

// A click needs a rubber band to turn into a leg. Without this rule a click while idle, or a
// second one on the same spot, would add a vertex with a leg of no length.
TEST(DrawingTool, ClicksAddNothingWithoutADrawnRubberBand) {
    DegreePicture picture;
    DrawingTool tool;
    tool.PointerMoved(k52N4E, picture, Nautical());
    Click(tool);  // inactive
    EXPECT_EQ(tool.Vertices().size(), 1u);
    tool.Toggle(ToolMode::Track);
    Click(tool);  // active, but the pointer has not moved
    EXPECT_EQ(tool.Vertices().size(), 1u);
    tool.PointerMoved(k51N3E, picture, Nautical());
    Click(tool);
    Click(tool);  // again without moving
    EXPECT_EQ(tool.Vertices().size(), 2u);
}

TEST(DrawingTool, FixModeAddsNoVerticesAndLeavesItsLine) {
    DegreePicture picture;
    XorPicture drawn;
    DrawingTool tool;
    tool.PointerMoved(k52N4E, picture, Nautical());
    tool.Toggle(chart::DoubleClickMode({.shift = true}));
    EXPECT_EQ(tool.Mode(), ToolMode::Fix);
    drawn.Draw(tool.PointerMoved(k51N3E, picture, Nautical()).xorLines);
    // The click changes nothing in fix mode: the next move must still remove the band to 51N 3E,
    // or two lines would be left at the end.
    Click(tool);
    drawn.Draw(tool.PointerMoved(k50N3E, picture, Nautical()).xorLines);
    EXPECT_EQ(tool.Vertices().size(), 1u);
    chart::ToggleResult off = tool.Toggle(ToolMode::Track);
    // The result names the mode that has just ended, not the one passed to Toggle.
    EXPECT_EQ(off.mode, ToolMode::Fix);
    drawn.Draw(off.xorLines);
    EXPECT_EQ(drawn.Lines(), (std::vector<PictureLine>{{k50N3E, k52N4E}}));
    EXPECT_FALSE(tool.DirectionVisible());
    // The next figure starts without a rubber band, so that line stays.
    tool.Toggle(ToolMode::Track);
    drawn.Draw(tool.PointerMoved(k51N3E, picture, Nautical()).xorLines);
    EXPECT_EQ(drawn.Lines().size(), 2u);
}

// Whatever was drawn in track mode, toggling off removes exactly that from the picture.
TEST(DrawingTool, TrackModeOffLeavesThePictureAsItWas) {
    // A fixed seed gives the same sequence on every run with the same library, so a failing round
    // can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, 40);
    // Of the ten values, 0 to 5 move the pointer, 6 to 8 click, and 9 is a click that is
    // cancelled.
    std::uniform_int_distribution<int> action(0, 9);
    DegreePicture picture;
    for (int round = 0; round < 200; ++round) {
        XorPicture drawn;
        DrawingTool tool;
        tool.PointerMoved({1, 1}, picture, Nautical());
        tool.Toggle(ToolMode::Track);
        for (int step = 0; step < 30; ++step) {
            int a = action(random);
            if (a < 6) {
                PicturePoint p{static_cast<float>(coordinate(random)),
                               static_cast<float>(coordinate(random))};
                drawn.Draw(tool.PointerMoved(p, picture, Nautical()).xorLines);
            } else if (a < 9) {
                Click(tool);
            } else {
                tool.ClickStarted();  // a double click's first half
                tool.CancelClick();
            }
        }
        // Passing the other mode shows that an active tool is ended, not switched over to fix
        // mode.
        chart::ToggleResult off = tool.Toggle(ToolMode::Fix);
        EXPECT_EQ(off.mode, ToolMode::Track);
        drawn.Draw(off.xorLines);
        // Each kept leg and the last rubber band must come back exactly once: one missing would
        // stay on the picture, and one too many would be drawn anew.
        EXPECT_TRUE(drawn.Lines().empty()) << "round " << round;
        EXPECT_EQ(tool.Vertices().size(), 1u);
        EXPECT_FALSE(tool.Active());
    }
}

// A redraw clears the picture: the tool forgets its figure, so a later toggle does not draw the
// old legs back in.
TEST(DrawingTool, ResetAfterThePictureIsRebuilt) {
    DegreePicture picture;
    DrawingTool tool = ToolWithLeg(ToolMode::Track, k52N4E, k51N3E);
    Click(tool);
    tool.PointerMoved(k50N3E, picture, Nautical());
    // Leaves a click waiting, so that Reset has one to drop; if it survived, its delay would run
    // out on a figure that no longer exists.
    tool.ClickStarted();
    tool.Reset();
    EXPECT_FALSE(tool.Active());
    // One vertex is left, the start for the next figure.
    EXPECT_EQ(tool.Vertices().size(), 1u);
    EXPECT_FALSE(tool.RubberBand());
    EXPECT_FALSE(tool.DirectionVisible());
    EXPECT_EQ(tool.DirectionLabel(), "");
    EXPECT_FALSE(tool.ClickPending());

    XorPicture drawn;
    EXPECT_TRUE(tool.Toggle(ToolMode::Track).xorLines.empty());
    // This second toggle turns the tool off again without a move in between; legs kept from before
    // the reset would come back here.
    EXPECT_TRUE(tool.Toggle(ToolMode::Track).xorLines.empty());
    tool.Toggle(ToolMode::Track);
    drawn.Draw(tool.PointerMoved(k51N3E, picture, Nautical()).xorLines);
    drawn.Draw(tool.Toggle(ToolMode::Track).xorLines);
    EXPECT_TRUE(drawn.Lines().empty());
}

TEST(DrawingTool, ColoursAndPopupSource) {
    EXPECT_EQ(chart::ToolColour(ToolMode::Track), (chart::Rgb{255, 255, 0}));
    EXPECT_EQ(chart::ToolColour(ToolMode::Fix), (chart::Rgb{255, 255, 255}));
    EXPECT_EQ(chart::PopupSource(chart::MapWindow::Chart), "chart");
    EXPECT_EQ(chart::PopupSource(chart::MapWindow::Sheet), "track");
}

// Zero and negative values both count as no delay given and are replaced by 500.
TEST(DrawingTool, ClickDelayFallsBackWhenTheSystemGivesNone) {
    EXPECT_EQ(chart::ClickDelay(400), 400);
    EXPECT_EQ(chart::ClickDelay(0), 500);
    EXPECT_EQ(chart::ClickDelay(-1), 500);
}

// An empty horizontal or vertical means that the scroll bar stays where it is; dx and dy are the
// step of the pointer, with up negative.
struct ArrowCase {
    const char* what;
    chart::ArrowKey key;
    chart::KeyModifiers modifiers;
    double twipsPerUnit;
    std::optional<int> horizontal;
    std::optional<int> vertical;
    int dx;
    int dy;
};

class ArrowKeyTest : public testing::TestWithParam<ArrowCase> {};

// The bars stand at -500 of -5000 (horizontal) and -4950 of -5000 (vertical).
TEST_P(ArrowKeyTest, ScrollsWithinTheRangeOrMovesThePointer) {
    const ArrowCase& c = GetParam();
    chart::ArrowResult r =
        chart::ArrowKeyAction(c.key, c.modifiers, {-500, -5000}, {-4950, -5000}, c.twipsPerUnit);
    EXPECT_EQ(r.horizontal, c.horizontal) << c.what;
    EXPECT_EQ(r.vertical, c.vertical) << c.what;
    // The pointer moves exactly when there is a step; a scroll that is refused must not turn into
    // a pointer move.
    EXPECT_EQ(r.movePointer, c.dx != 0 || c.dy != 0) << c.what;
    EXPECT_EQ(r.dx, c.dx) << c.what;
    EXPECT_EQ(r.dy, c.dy) << c.what;
}

using chart::ArrowKey;
// A step is 100 twips, or 1000 with shift, divided by the twips per unit and rounded: 100 / 15
// gives 7, so -500 becomes -507, and 1000 / 15 gives 67. Right and down go towards -5000, left and
// up towards 0. A step past either end is refused, not shortened: -500 + 1000 would pass 0, and
// -4950 - 100 would pass -5000. With ctrl the pointer moves by 1 instead, and shift does not
// enlarge that.
const std::vector<ArrowCase> kArrowCases{
    {"right scrolls the sheet 100 twips", ArrowKey::Right, {}, 1, -600, std::nullopt, 0, 0},
    {"shift+left 1000 twips would pass 0",
     ArrowKey::Left,
     {.shift = true},
     1,
     std::nullopt,
     std::nullopt,
     0,
     0},
    {"left 100 twips", ArrowKey::Left, {}, 1, -400, std::nullopt, 0, 0},
    {"up 100 twips", ArrowKey::Up, {}, 1, std::nullopt, -4850, 0, 0},
    {"down would pass the end", ArrowKey::Down, {}, 1, std::nullopt, std::nullopt, 0, 0},
    {"chart pixels at 15 twips each", ArrowKey::Right, {}, 15, -507, std::nullopt, 0, 0},
    {"shift+right on the chart", ArrowKey::Right, {.shift = true}, 15, -567, std::nullopt, 0, 0},
    {"ctrl+right moves the pointer",
     ArrowKey::Right,
     {.ctrl = true},
     1,
     std::nullopt,
     std::nullopt,
     1,
     0},
    {"ctrl+up moves the pointer",
     ArrowKey::Up,
     {.shift = true, .ctrl = true},
     1,
     std::nullopt,
     std::nullopt,
     0,
     -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, ArrowKeyTest, testing::ValuesIn(kArrowCases), CaseName);

}  // namespace
