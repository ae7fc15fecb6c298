/*
 * Turns zoom input into plain numbers: a percentage or fit request into a plan, typed text into a
 * request, wheel steps into a ladder rung, and a zoom change into a scroll position. The functions
 * keep no state between calls. ReadZoomFactor's request has the form PlanZoom takes, while
 * ZoomStepPercent and ZoomAboutPoint start from the current zoom factor, where 1 is 100 percent.
 */
#include "chart/zoom_plan.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "nav/number_text.h"

namespace chart {
namespace {

constexpr std::array<int, 15> kLadder{5,   10,  15,  25,  33,  50,  67,  100,
                                      150, 200, 300, 400, 600, 800, 1600};

std::string NumberText(double value) {
    // Whole numbers go this way because plain to_chars picks the shorter form and would write
    // 100000 as "1e+05". The 1e15 bound keeps the cast within long long.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    return std::string(buffer, end);
}

}  // namespace

bool PictureTooLarge(PixelSize picture, PixelSize inner) {
    return static_cast<double>(picture.height) - inner.height > kMostOverhang ||
           static_cast<double>(picture.width) - inner.width > kMostOverhang;
}

ZoomPlan PlanZoom(int request, PixelSize original, PixelSize inner) {
    ZoomPlan plan;
    if (request == 0 || original.width <= 0 || original.height <= 0) {
        return plan;
    }
    if (request == 100) {
        plan.action = ZoomPlan::Action::ActualSize;
        return plan;
    }
    plan.fit = request == kFitInWindow;
    double factor = plan.fit ? static_cast<double>(inner.width) / original.width : request / 100.0;
    double width = original.width * factor;
    double height = original.height * factor;
    // A negative request other than the fit one, or a fit into a window of no width, gives no
    // positive factor and is refused here.
    if (!(factor > 0.0) || height - inner.height > kMostOverhang ||
        width - inner.width > kMostOverhang) {
        plan.action = ZoomPlan::Action::Refuse;
        plan.message = std::string(kZoomTooLarge);
        return plan;
    }
    plan.action = ZoomPlan::Action::Zoom;
    plan.factor = static_cast<float>(factor);
    // A thin picture keeps at least one pixel: 8 pixels at 5 percent are 0.4, which rounds to 0
    // and becomes 1.
    plan.chart = {std::max(1, static_cast<int>(std::lround(width))),
                  std::max(1, static_cast<int>(std::lround(height)))};
    return plan;
}

ZoomEntry ReadZoomFactor(std::string_view text) {
    double value = nav::ValueOf(text);
    ZoomEntry entry{NumberText(value), std::nullopt};
    double rounded = std::round(value);
    if (rounded >= 1.0 && rounded <= 32767.0) {
        entry.request = static_cast<int16_t>(rounded);
    }
    return entry;
}

int ZoomStepPercent(float zoom, int steps) {
    double percent = static_cast<double>(zoom) * 100.0;
    // The ladder's place of the current zoom: its own rung, or the rung below it.
    auto above = std::upper_bound(kLadder.begin(), kLadder.end(), percent + 0.5,
                                  [](double p, int rung) { return p < rung; });
    auto index = static_cast<int>(above - kLadder.begin()) - 1;
    bool onRung = index >= 0 && std::fabs(kLadder[static_cast<std::size_t>(index)] - percent) < 0.5;
    if (steps > 0) {
        index += steps;
    } else if (steps < 0) {
        // Between rungs, index is already the rung below, so the first step down is spent on
        // reaching it: one step down gives 67 from 80 percent and also from 100.
        index += onRung ? steps : steps + 1;
    }
    index = std::clamp(index, 0, static_cast<int>(kLadder.size()) - 1);
    return kLadder[static_cast<std::size_t>(index)];
}

PixelPoint ZoomAboutPoint(PixelPoint visibleTopLeft, PixelPoint pointer, float oldZoom,
                          float newZoom) {
    // With the top-left at 100, the pointer at 50 and a zoom from 1 to 2, picture point 150 moves
    // to 300, so the top-left becomes 250.
    double ratio = static_cast<double>(newZoom) / oldZoom;
    return {(visibleTopLeft.x + pointer.x) * ratio - pointer.x,
            (visibleTopLeft.y + pointer.y) * ratio - pointer.y};
}

}  // namespace chart
