#pragma once

#include <QString>
#include <QStringList>

namespace ui {

// The typed name with ".<defaultExtension>" appended when its last path component has no
// extension; unchanged when it has one or when there is no default.
QString WithDefaultExtension(const QString& typedName, const QString& defaultExtension);

// A mask whose letters match in either case: "*.TRC" -> "*.[tT][rR][cC]". Masks that already hold
// a bracket class are returned unchanged.
QString CaseInsensitiveMask(const QString& mask);

// Converts the program's filter form, description and pattern pairs separated by "|" with the
// masks of a pattern separated by ";" ("Bitmaps|*.BMP;*.WMF"), into Qt name filters, one per pair,
// whose masks match either case ("Bitmaps (*.[bB][mM][pP] *.[wW][mM][fF])"). Blank masks are
// dropped; a description without a pattern, or a pair without masks, gives no filter.
QStringList QtNameFilters(const QString& filter);

}  // namespace ui
