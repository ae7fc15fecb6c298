/*
 * Turns pointer moves into the course, distance and sailing time of the leg being drawn. While the
 * tool is inactive, Follow keeps the last vertex under the pointer, so the figure begins there
 * once Toggle activates it; Move then measures between that vertex and the pointer, and AddVertex
 * ends the leg. Follow and Move both use the last element of vertices_, so the list must hold at
 * least one vertex.
 */
#include "chart/drawing_tool.h"

#include "nav/calc.h"
#include "nav/coordinates.h"
#include "nav/goto.h"
#include "nav/number_text.h"
#include "nav/units.h"

namespace chart {
namespace {

// " / 0:22h ": the time to sail `miles` at `speed`, the minutes rounded before they are split
// off so that 59.7 minutes make the next hour.
std::string SailingTime(float miles, float speed) {
    return " / " + nav::TimeToGoText(miles, speed) + "h ";
}

std::string Distance(float miles, const LegSettings& settings) {
    return nav::FormatFixed(nav::ShownDistance(miles, settings.distanceFactor), 1, 1) +
           std::string(settings.distanceUnit);
}

}  // namespace

std::optional<nav::Position> PointerPosition(const ChartView& view, PicturePoint at) {
    if (!view.anchorSet) {
        return std::nullopt;
    }
    return ChartToGeo(view.anchor, at);
}

std::string PointerText(nav::Position position) {
    return nav::FormatPosition(position);
}

void DrawingTool::Follow(PicturePoint at, nav::Position position) {
    if (!active_) {
        vertices_.back().at = at;
        vertices_.back().position = position;
    }
}

std::optional<Segment> DrawingTool::Toggle(bool fixMode) {
    if (!active_) {
        active_ = true;
        fixMode_ = fixMode;
        rubberBand_.reset();
        return std::nullopt;
    }
    active_ = false;
    // Copied before the reset below clears it. Only fix mode hands its line back, and the result
    // is empty when no Move came since activation.
    std::optional<Segment> kept = fixMode_ ? rubberBand_ : std::nullopt;
    rubberBand_.reset();
    if (!fixMode_) {
        // One blank vertex stays in the list for Follow to fill at the next pointer move.
        vertices_.assign(1, Vertex{});
    }
    return kept;
}

void DrawingTool::AddVertex(nav::Position pointer) {
    if (!active_ || fixMode_ || !rubberBand_) {
        return;
    }
    // The band's `from` end is the pointer's end, so the new vertex joins the line last measured.
    vertices_.push_back({rubberBand_->from, pointer, 0.0f});
}

std::string DrawingTool::Move(PicturePoint at, nav::Position pointer, const LegSettings& settings) {
    Vertex& last = vertices_.back();
    rubberBand_ = Segment{at, last.at};
    nav::CalcRecord calc;
    // In fix mode the course runs from the pointer to the chosen point, the reverse of track mode.
    if (fixMode_) {
        nav::SetPositions(calc, pointer, last.position);
    } else {
        nav::SetPositions(calc, last.position, pointer);
    }
    nav::CourseDistance(calc);
    // Each move overwrites the last vertex's leg; AddVertex freezes it by appending a new last
    // vertex. A finished leg of 3.2 and a current one of 4.3 total 7.5.
    last.legMiles = calc.Distance;
    float total = 0.0f;
    for (const Vertex& vertex : vertices_) {
        total += vertex.legMiles;
    }
    return DirectionText(calc.Course, calc.Distance, total, vertices_.size() > 1, fixMode_,
                         settings);
}

std::string DirectionText(float trueCourse, float legMiles, float totalMiles, bool manyVertices,
                          bool fixMode, const LegSettings& settings) {
    float magnetic = nav::MagneticFromTrue(trueCourse, settings.variation);
    std::string text = " " + nav::FormatFixed(magnetic, 1, 1) + std::string(nav::kDegreeSign) +
                       "M / " + nav::FormatFixed(trueCourse, 1, 1) + std::string(nav::kDegreeSign) +
                       "T / " + Distance(legMiles, settings);
    // A planning speed of 0 leaves the times out. Otherwise they come from the miles, not from the
    // converted distance shown.
    bool timed = !fixMode && settings.planningSpeed != 0.0f;
    if (timed) {
        text += SailingTime(legMiles, settings.planningSpeed);
    }
    if (manyVertices) {
        text += " (" + Distance(totalMiles, settings);
        if (timed) {
            text += SailingTime(totalMiles, settings.planningSpeed);
        }
        text += ")";
    }
    return text;
}

}  // namespace chart
