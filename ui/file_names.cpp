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

QString CaseInsensitiveMask(const QString& mask) {
    if (mask.contains(QLatin1Char('['))) {
        return mask;
    }
    QString result;
    for (const QChar c : mask) {
        const QChar lower = c.toLower();
        const QChar upper = c.toUpper();
        if (lower == upper) {
            result += c;
        } else {
            result += QLatin1Char('[') + lower + upper + QLatin1Char(']');
        }
    }
    return result;
}

QStringList QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList nameFilters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList masks;
        for (const QString& mask : parts[i + 1].split(QLatin1Char(';'))) {
            // Qt separates the masks of one filter by blanks, so a mask cannot hold one.
            const QString trimmed = mask.trimmed();
            if (!trimmed.isEmpty() && !trimmed.contains(QLatin1Char(' '))) {
                masks.append(CaseInsensitiveMask(trimmed));
            }
        }
        if (masks.isEmpty()) {
            continue;
        }
        QString description = parts[i].trimmed();
        if (description.isEmpty()) {
            description = parts[i + 1].trimmed();
        }
        nameFilters.append(description + QStringLiteral(" (") + masks.join(QLatin1Char(' ')) +
                           QLatin1Char(')'));
    }
    return nameFilters;
}

}  // namespace ui
