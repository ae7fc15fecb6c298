#include "ui/file_names.h"

namespace ui {

QString WithDefaultExtension(const QString& typedName, const QString& defaultExtension) {
    if (typedName.isEmpty() || defaultExtension.isEmpty()) {
        return typedName;
    }
    const qsizetype slash = typedName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = typedName.lastIndexOf(QLatin1Char('.'));
    // A dot inside a directory name ("charts.old/harbour") is not an extension; a name that ends
    // in a dot was typed with an empty extension on purpose.
    if (dot > slash) {
        return typedName;
    }
    return typedName + QLatin1Char('.') + defaultExtension;
}

}  // namespace ui
