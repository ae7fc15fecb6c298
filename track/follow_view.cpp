/*
 * Decides, one axis at a time, whether a view must scroll to keep a point clear of its edges, and
 * where to.
 */
#include "track/follow_view.h"

#include <algorithm>

namespace track {

std::optional<double> FollowAxis(double at, double start, double visible, double extent,
                                 double margin) {
    const double inset = visible * margin;
    if (at >= start + inset && at <= start + visible - inset) {
        return std::nullopt;
    }
    // The inner max keeps the clamp's bounds in order when the picture is shorter than the view;
    // the start is then 0.
    const double centred = std::clamp(at - visible / 2.0, 0.0, std::max(0.0, extent - visible));
    return centred != start ? std::optional<double>(centred) : std::nullopt;
}

}  // namespace track
