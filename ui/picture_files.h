#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "chart/picture_formats.h"
#include "ui/dialog_service.h"

namespace ui {

inline const QString kWrongFileFormat = QStringLiteral("Wrong file format");
inline const QString kChartTooLarge = QStringLiteral("Chart to large");

enum class PictureLoadStatus { Loaded, Unreadable, NotRegular, WrongFormat, TooLarge, Declined };

struct LoadedPicture {
    PictureLoadStatus status = PictureLoadStatus::Unreadable;
    // 32 bits a pixel without alpha, ready to be drawn on, or 8-bit with its palette for a
    // palette chart read through GDAL (see DrawablePicture); null unless loaded
    QImage image;
    // Empty when loaded or declined, "Chart to large" when too large, "PATH is not a regular
    // file" for a device, pipe or folder, else "Wrong file format".
    QString message;
    int errorNumber = 0;  // errno when the file could not be read
};

// A picture within the limits may still need far more memory than its file's size suggests (a
// few bytes of GIF can declare 16000 x 16000 pixels): above this the user is asked first.
constexpr std::int64_t kAskAbovePictureBytes = std::int64_t{256} << 20;
// Asked with the bytes the decoded picture needs; false leaves it undecoded.
using LargePictureQuestion = std::function<bool(std::int64_t bytes)>;

// Reads a chart picture: a bitmap file (also run-length encoded, whatever its extension), a DIB
// without file header, a metafile that wraps a bitmap, PNG, JPEG or GIF, and through GDAL a
// GeoTIFF, a BSB/KAP chart or an MBTiles tile set (its deepest zoom level that fits `limits`).
// The bytes decide the format, the extension only when they match none. Only a regular file is
// opened. A picture
// beyond `limits` is refused from its header, before any pixel is read, and no more of the file
// is read than its declared size can need. One above kAskAbovePictureBytes is decoded only when
// `ask` says yes (always, without one).
LoadedPicture LoadPicture(const QString& path, const chart::PictureLimits& limits = {},
                          const LargePictureQuestion& ask = {});

// "PATH is not a regular file".
QString NotRegularText(const QString& path);

// The question for LoadPicture: "The picture needs N MB of memory. Load it?", Yes or No.
LargePictureQuestion AskBeforeLargePicture(QWidget* parent, DialogService& dialogs);
QString LargePictureText(std::int64_t bytes);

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
