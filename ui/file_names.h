#pragma once

#include <QString>

namespace ui {

// The typed name with ".<defaultExtension>" appended when its last path component has no
// extension; unchanged when it has one or when there is no default.
QString WithDefaultExtension(const QString& typedName, const QString& defaultExtension);

}  // namespace ui
