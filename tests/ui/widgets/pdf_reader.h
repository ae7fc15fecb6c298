#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

// Reads printed PDF files back with poppler's tools: the text as laid out, the fonts used, the
// number of pages and a page as a picture.
namespace pdf_test {

inline QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of the pages `first` to `last` (all when 0) as pdftotext -layout lays it out, one
// entry per line; the pages' form feeds are dropped.
inline QStringList TextLines(const QString& pdf, int first = 0, int last = 0) {
    QStringList arguments{QStringLiteral("-layout")};
    if (first > 0) {
        arguments << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l")
                  << QString::number(last > 0 ? last : first);
    }
    arguments << pdf << QStringLiteral("-");
    QString text = Run(QStringLiteral("pdftotext"), arguments);
    text.remove(QLatin1Char('\f'));
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

// The names of the fonts the file uses (pdffonts' first column).
inline QStringList Fonts(const QString& pdf) {
    QStringList names;
    const QStringList lines = Run(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < lines.size(); ++i) {  // after the two heading lines
        const QString name = lines[i].section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        if (!name.isEmpty()) {
            names << name;
        }
    }
    return names;
}

inline int Pages(const QString& pdf) {
    const QStringList lines = Run(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("Pages:"))) {
            return line.mid(6).trimmed().toInt();
        }
    }
    return 0;
}

// Page `page` rendered at `dpi` by pdftoppm; `pngBase` is the file name without ".png".
inline QImage PageImage(const QString& pdf, int page, int dpi, const QString& pngBase) {
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
         QString::number(page), QStringLiteral("-l"), QString::number(page),
         QStringLiteral("-singlefile"), pdf, pngBase});
    return QImage(pngBase + QStringLiteral(".png"));
}

// The smallest rectangle holding every pixel that is not white.
inline QRect InkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.red() < 240 || colour.green() < 240 || colour.blue() < 240) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

}  // namespace pdf_test
