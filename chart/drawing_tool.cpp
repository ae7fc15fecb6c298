#include "chart/drawing_tool.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "nav/calc.h"
#include "nav/coordinates.h"
#include "nav/number_text.h"
#include "nav/units.h"

namespace chart {
namespace {

constexpr int kDefaultClickDelay = 500;  // milliseconds
constexpr double kSmallKeyStep = 100.0;  // twips
constexpr double kLargeKeyStep = 1000.0;

// VesselSpeed plans when it is set, otherwise the speed over ground; no time without a speed
// above 0 (a negative setting would give negative hours).
std::optional<double> PlanningSpeed(const LegSettings& settings) {
    double speed = settings.vesselSpeed != 0.0f ? settings.vesselSpeed : settings.speedKnots;
    if (std::isfinite(speed) && speed > 0.0) {
        return speed;
    }
    return std::nullopt;
}

void AppendDistance(std::string& text, double nauticalMiles, const LegSettings& settings) {
    text += nav::FormatFixed(nav::ShownDistance(nauticalMiles, settings.distanceFactor), 1, 1);
    text += settings.distanceUnit;
}

void AppendTime(std::string& text, double nauticalMiles, ToolMode mode,
                const LegSettings& settings) {
    std::optional<double> speed = PlanningSpeed(settings);
    if (mode != ToolMode::Track || !speed) {
        return;
    }
    std::string time = SailingTime(nauticalMiles, *speed);
    if (!time.empty()) {
        text += " / " + time + " ";
    }
}

// A value within the range from 0 to `end`, whichever sign `end` has.
bool WithinRange(long value, int end) {
    return value >= std::min(0, end) && value <= std::max(0, end);
}

std::optional<int> Stepped(ScrollAxis axis, long step) {
    long value = axis.value + step;
    if (!WithinRange(value, axis.end)) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace

Rgb ToolColour(ToolMode mode) {
    return mode == ToolMode::Track ? Rgb{255, 255, 0} : Rgb{255, 255, 255};
}

std::string SailingTime(double distance, double speed) {
    double minutes = std::round(distance / speed * 60.0);
    if (!std::isfinite(minutes) || std::fabs(minutes) > 1e15) {
        return {};
    }
    auto total = static_cast<int64_t>(minutes);
    return std::to_string(total / 60) + ":" +
           nav::FormatFixed(static_cast<double>(total % 60), 2, 0) + "h";
}

std::string DirectionText(float trueCourse, float legDistance, float totalDistance, int vertexCount,
                          ToolMode mode, const LegSettings& settings) {
    std::string text = " ";
    text += nav::FormatFixed(nav::MagneticFromTrue(trueCourse, settings.variation), 1, 1);
    text += std::string(nav::kDegreeSign) + "M / ";
    text += nav::FormatFixed(trueCourse, 1, 1);
    text += std::string(nav::kDegreeSign) + "T / ";
    AppendDistance(text, legDistance, settings);
    AppendTime(text, legDistance, mode, settings);
    if (vertexCount > 1) {
        text += " (";
        AppendDistance(text, totalDistance, settings);
        AppendTime(text, totalDistance, mode, settings);
        text += ")";
    }
    return text;
}

void DrawingTool::Reset() {
    vertices_.assign(1, Vertex{});
    active_ = false;
    mode_ = ToolMode::Track;
    clickPending_ = false;
    rubberBand_.reset();
    pointerPoint_.reset();
    direction_.clear();
}

float DrawingTool::TotalDistance() const {
    double total = 0.0;
    for (const Vertex& vertex : vertices_) {
        total += vertex.legDistance;
    }
    return static_cast<float>(total);
}

PointerResult DrawingTool::PointerMoved(PicturePoint point, const PictureConverter& converter,
                                        const LegSettings& settings) {
    PointerResult result;
    std::optional<nav::Position> position =
        clickPending_ ? std::nullopt : converter.PositionAt(point);
    if (!position) {
        return result;
    }
    result.readOut = true;
    result.positionText = nav::FormatPosition(*position);
    pointerPoint_ = point;
    pointerPosition_ = *position;
    Vertex& last = vertices_.back();
    if (!active_) {
        last.point = point;
        last.position = *position;
        return result;
    }
    if (rubberBand_) {
        result.xorLines.push_back(*rubberBand_);
    }
    rubberBand_ = PictureLine{point, last.point};
    result.xorLines.push_back(*rubberBand_);

    nav::CalcRecord leg;
    if (mode_ == ToolMode::Track) {
        nav::SetPositions(leg, last.position, *position);
    } else {
        nav::SetPositions(leg, *position, last.position);
    }
    nav::CourseDistance(leg);
    last.legDistance = leg.Distance;
    direction_ = DirectionText(leg.Course, leg.Distance, TotalDistance(),
                               static_cast<int>(vertices_.size()), mode_, settings);
    return result;
}

ToggleResult DrawingTool::Toggle(ToolMode mode) {
    ToggleResult result;
    if (!active_) {
        active_ = true;
        mode_ = mode;
        rubberBand_.reset();
        direction_.clear();
        result.mode = mode;
        return result;
    }
    result.mode = mode_;
    if (mode_ == ToolMode::Track) {
        // Each leg was drawn as a rubber band from its end back to its start; drawing it the
        // same way round covers the same pixels.
        for (std::size_t i = 1; i < vertices_.size(); ++i) {
            result.xorLines.push_back({vertices_[i].point, vertices_[i - 1].point});
        }
        if (rubberBand_) {
            result.xorLines.push_back(*rubberBand_);
        }
        vertices_.resize(1);
        vertices_[0].legDistance = 0.0f;
    }
    rubberBand_.reset();
    active_ = false;
    direction_.clear();
    return result;
}

void DrawingTool::ClickDelayElapsed() {
    clickPending_ = false;
    // Only a drawn rubber band becomes a leg: a click before the pointer moved would add a leg
    // that is on no picture, which removing the figure would then draw in.
    if (!active_ || mode_ != ToolMode::Track || !rubberBand_) {
        return;
    }
    vertices_.push_back({rubberBand_->from, pointerPosition_, 0.0f});
    rubberBand_.reset();
}

std::string_view PopupSource(MapWindow window) {
    return window == MapWindow::Sheet ? "track" : "chart";
}

ToolMode DoubleClickMode(KeyModifiers modifiers) {
    return modifiers.shift ? ToolMode::Fix : ToolMode::Track;
}

int ClickDelay(int doubleClickMilliseconds) {
    return doubleClickMilliseconds > 0 ? doubleClickMilliseconds : kDefaultClickDelay;
}

ArrowResult ArrowKeyAction(ArrowKey key, KeyModifiers modifiers, ScrollAxis horizontal,
                           ScrollAxis vertical, double twipsPerUnit) {
    ArrowResult result;
    int sign = key == ArrowKey::Down || key == ArrowKey::Right ? 1 : -1;
    bool across = key == ArrowKey::Left || key == ArrowKey::Right;
    if (modifiers.ctrl) {
        result.movePointer = true;
        (across ? result.dx : result.dy) = sign;
        return result;
    }
    double twips = modifiers.shift ? kLargeKeyStep : kSmallKeyStep;
    if (twipsPerUnit > 0.0 && std::isfinite(twipsPerUnit)) {
        twips /= twipsPerUnit;
    }
    long step = -sign * std::lround(twips);
    if (across) {
        result.horizontal = Stepped(horizontal, step);
    } else {
        result.vertical = Stepped(vertical, step);
    }
    return result;
}

}  // namespace chart
