#pragma once

#include <QPixmap>

#include "nav/goto.h"

namespace nav {

// The go-to window's steering pictures, drawn here rather than stored: an arrow straight on
// (keep course), bending to starboard (green) or to port (red), and a bar with heads both ways
// (turn either way, amber). `size` is the side of the square picture in pixels.
QPixmap SteerPixmap(SteerPicture picture, int size);

// "none", "sb", "pt", "both": the names of the hidden pictures the window keeps.
const char* SteerPictureName(SteerPicture picture);

}  // namespace nav
