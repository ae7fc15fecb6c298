#pragma once

#include <QPixmap>

namespace ui {

// The program's logo, a compass rose on a sea-blue disc, drawn at the given size in pixels. The
// splash window, the information window and the window icon use it.
QPixmap ProgramLogo(int size);

}  // namespace ui
