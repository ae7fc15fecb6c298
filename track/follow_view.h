#pragma once

#include <optional>

// Keeping a moving point in view, for both map windows' "&Follow vessel".
namespace track {

// One axis of a view: where the visible part (`visible` long, starting at `start`) of a picture
// `extent` long should start so that the point at `at` stays at least `margin` (a fraction of
// `visible`) in from the visible part's edges. None while it does; otherwise the start that puts
// the point in the middle as far as the picture allows, or none when that is where the visible
// part starts already.
std::optional<double> FollowAxis(double at, double start, double visible, double extent,
                                 double margin);

}  // namespace track
