#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nav/goto_request.h"
#include "nav/position.h"

namespace app {

// The requests that menu commands hand to the windows that poll for them. A command only raises a
// flag; the window's request timer serves it and clears it. Nothing here is pushed to a window,
// so a request raised while its window is closed waits for the next opening, which clears the
// stale ones it does not want.
struct RequestFlags {
    // Chart window.
    bool ChartReloadRequest = false;
    bool ChartTrackToggled = false;
    bool ChartRefreshRequest = false;
    bool ChartPositionRequest = false;
    bool ChartActualSizeRequest = false;
    int16_t ChartZoomRequest = 0;  // 0 none, -1 fit in window, otherwise a percentage
    bool ChartCirclesToggled = false;
    bool ChartDrawTrackRequest = false;
    bool ChartDrawFixRequest = false;
    // A position to bring to the middle of the view (a double click in the AIS targets window).
    std::optional<nav::Position> ChartCentreOn;
    nav::GotoLinePending
        GotoLinePending;  // the go-to leg changed: each map window redraws its line

    // Which map window opened the popup menu: "track" sends its commands to the tracksheet,
    // anything else ("chart") to the chart window.
    std::string PopupSource;

    // Tracksheet window.
    bool SheetScaleChanged = false;
    bool SheetTrackToggled = false;
    bool SheetPositionRequest = false;
    bool SheetRefreshRequest = false;
    bool SheetGridToggled = false;
    bool SheetCirclesToggled = false;
    bool SheetDrawTrackRequest = false;
    bool SheetDrawFixRequest = false;
};

}  // namespace app
