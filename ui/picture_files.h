#pragma once

#include <QImage>
#include <QString>

#include <optional>

#include "chart/picture_formats.h"
#include "ui/dialog_service.h"

namespace ui {

inline const QString kWrongFileFormat = QStringLiteral("Wrong file format");
inline const QString kChartTooLarge = QStringLiteral("Chart to large");

enum class PictureLoadStatus { Loaded, Unreadable, WrongFormat, TooLarge };

struct LoadedPicture {
    PictureLoadStatus status = PictureLoadStatus::Unreadable;
    // 32 bits a pixel without alpha, ready to be drawn on, or 8-bit with its palette for a
    // palette chart read through GDAL (see DrawablePicture); null unless loaded
    QImage image;
    QString
        message;  // empty when loaded, "Chart to large" when too large, else "Wrong file format"
    int errorNumber = 0;  // errno when the file could not be read
};

// Reads a chart picture: a bitmap file (also run-length encoded, whatever its extension), a DIB
// without file header, a metafile that wraps a bitmap, PNG, JPEG or GIF, and through GDAL a
// GeoTIFF, a BSB/KAP chart or an MBTiles tile set (its deepest zoom level that fits `limits`).
// The bytes decide the format, the extension only when they match none. A picture beyond
// `limits` is refused from its header, before any pixel is decoded.
LoadedPicture LoadPicture(const QString& path, const chart::PictureLimits& limits = {});

// A picture as the drawing base: 32-bit RGB, palette pictures expanded and transparent parts
// laid on white, since painting on an indexed picture does nothing.
QImage DrawablePicture(const QImage& picture);

// Writes `picture` as a 24-bit bitmap file through a new file renamed over `path`; on failure
// the system's text for the error, and the file at `path` is as it was.
std::optional<QString> SaveBitmapFile(const QImage& picture, const QString& path);

// The open dialog for a chart picture: the four bitmap kinds first, then today's formats.
FileRequest ChartPictureRequest();
// The save dialog for a drawn picture.
FileRequest BitmapSaveRequest();

// Saving a map window's picture as drawn: the save dialog, "Bitmapfile exists, overwrite?" for
// an existing file, then the bitmap written under the hourglass; a failure is reported. True
// when the file was written.
bool SaveDrawnPicture(QWidget* parent, DialogService& dialogs, const QImage& picture);

}  // namespace ui
