#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The chart window's zoom worked out without a window: the zoom request, the zoom dialog's
// entry, the wheel's steps and the scroll that keeps the point under the pointer in place.
namespace chart {

inline constexpr std::string_view kZoomTooLarge = "Zoomfactor to large";
inline constexpr std::string_view kChartTooLarge = "Chart to large";
inline constexpr std::string_view kNoFactor = "No factor";
inline constexpr int16_t kFitInWindow = -1;
// How far a picture may reach beyond the window, in pixels, on either axis.
inline constexpr double kMostOverhang = 32767.0;

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct ZoomPlan {
    enum class Action { None, ActualSize, Zoom, Refuse };
    Action action = Action::None;
    std::string message;  // Refuse: "Zoomfactor to large"
    float factor = 1.0f;  // Zoom: the new zoom factor
    PixelSize chart;      // Zoom: the size of the shown picture
    bool fit = false;     // fitted to the window: "&Fit in window" is disabled
};

// Loading a chart into the window: a picture that reaches more than 32767 pixels beyond the
// window's inner area on either axis is refused ("Chart to large").
bool PictureTooLarge(PixelSize picture, PixelSize inner);

// A ChartZoomRequest: -1 fits the picture to the window's inner width, 100 is Actual size, any
// other positive percentage zooms. The fit factor is worked out before the size check, so a fit
// that would reach too far beyond the window is refused too. Sizes are worked out in double, so
// no percentage overflows.
ZoomPlan PlanZoom(int request, PixelSize original, PixelSize inner);

// The zoom dialog's Ok: the text as its number (what the box then shows), and the request, or
// none when the number rounds outside 1 to 32767 ("No factor").
struct ZoomEntry {
    std::string shown;
    std::optional<int16_t> request;
};
ZoomEntry ReadZoomFactor(std::string_view text);

// The next zoom percentage of the wheel's ladder from `zoom` (1 = 100 %), `steps` up (positive)
// or down, kept within the ladder's ends (5 % to 1600 %).
int ZoomStepPercent(float zoom, int steps);

// Where the visible part's top-left goes (pixels of the shown picture) when the zoom changes
// from `oldZoom` to `newZoom` about the point under the pointer, `pointer` pixels from the
// visible part's top-left. The window clamps it to its scroll range.
struct PixelPoint {
    double x = 0.0;
    double y = 0.0;
};
PixelPoint ZoomAboutPoint(PixelPoint visibleTopLeft, PixelPoint pointer, float oldZoom,
                          float newZoom);

}  // namespace chart
