#include "ui/picture_files.h"

#include <QBuffer>
#include <QByteArray>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "chart/gdal/raster_file.h"
#include "nav/replace_file.h"

namespace ui {
namespace {

constexpr qint64 kHeadBytes = 128;

chart::Bytes BytesOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

LoadedPicture Failed(PictureLoadStatus status) {
    LoadedPicture result;
    result.status = status;
    result.message = status == PictureLoadStatus::TooLarge ? kChartTooLarge : kWrongFileFormat;
    return result;
}

QByteArray QtFormat(chart::PictureKind kind) {
    switch (kind) {
        case chart::PictureKind::Bmp:
            return "bmp";
        case chart::PictureKind::Png:
            return "png";
        case chart::PictureKind::Jpeg:
            return "jpeg";
        case chart::PictureKind::Gif:
            return "gif";
        default:
            return {};
    }
}

// Decodes what `reader` reads, once its declared size is known to fit.
LoadedPicture Decode(QImageReader& reader, const chart::PictureLimits& limits) {
    const QSize size = reader.size();
    if (size.isValid() && !chart::FitsLimits(size.width(), size.height(), limits)) {
        return Failed(PictureLoadStatus::TooLarge);
    }
    // The reader's own limit stands below the pictures a chart may be; the limits above are
    // the program's.
    constexpr std::int64_t kMegabyte = 1 << 20;
    QImageReader::setAllocationLimit(static_cast<int>(limits.maxBytes / kMegabyte + 1));
    QImage image = reader.read();
    if (image.isNull()) {
        return Failed(PictureLoadStatus::WrongFormat);
    }
    LoadedPicture result;
    result.status = PictureLoadStatus::Loaded;
    result.image = DrawablePicture(image);
    return result;
}

LoadedPicture DecodeDib(chart::Bytes dib, const chart::PictureLimits& limits) {
    auto header = chart::ReadDibHeader(dib);
    if (!header) {
        return Failed(PictureLoadStatus::WrongFormat);
    }
    if (!chart::FitsLimits(header->width, header->AbsoluteHeight(), limits)) {
        return Failed(PictureLoadStatus::TooLarge);
    }
    if (!chart::HoldsAllRows(*header, header->pixelOffset, dib.size())) {
        return Failed(PictureLoadStatus::WrongFormat);
    }
    auto bmp = chart::BmpFromDib(dib);
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(bmp->data()),
                                               static_cast<qsizetype>(bmp->size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    return Decode(reader, limits);
}

std::filesystem::path NativePath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

LoadedPicture Loaded(QImage image) {
    if (image.isNull()) {
        return Failed(PictureLoadStatus::WrongFormat);
    }
    LoadedPicture result;
    result.status = PictureLoadStatus::Loaded;
    result.image = std::move(image);
    return result;
}

// A palette picture stays 8-bit, with its palette; the window makes the copy it draws on.
QImage ReadPalettePicture(const chart::gdal::RasterFile& file) {
    const chart::PixelSize size = file.Size();
    QImage image(size.width, size.height, QImage::Format_Indexed8);
    if (image.isNull()) {
        return image;
    }
    QList<QRgb> colours;
    for (std::uint32_t argb : file.Palette()) {
        colours.append(argb);
    }
    colours.resize(256, qRgb(255, 255, 255));
    image.setColorTable(colours);
    if (!file.ReadIndices(image.bits(), static_cast<std::size_t>(image.bytesPerLine()))) {
        return {};
    }
    return image;
}

QImage ReadColourPicture(const chart::gdal::RasterFile& file) {
    const chart::PixelSize size = file.Size();
    QImage image(size.width, size.height, QImage::Format_ARGB32);
    if (image.isNull() || !file.ReadArgb(reinterpret_cast<std::uint32_t*>(image.bits()),
                                         static_cast<std::size_t>(image.bytesPerLine()))) {
        return {};
    }
    // Parts without pixels (tiles missing from a tile set, the corners of a warped picture)
    // are transparent and so show the background.
    return DrawablePicture(image);
}

// GeoTIFF, BSB/KAP and MBTiles through GDAL: the size GDAL declares from the headers is checked
// before any pixel is read.
LoadedPicture DecodeGeoreferenced(const QString& path, const chart::PictureLimits& limits) {
    const std::optional<chart::gdal::RasterFile> file =
        chart::gdal::RasterFile::Open(NativePath(path), limits);
    if (!file) {
        return Failed(PictureLoadStatus::WrongFormat);
    }
    const chart::PixelSize size = file->Size();
    if (!chart::FitsLimits(size.width, size.height, limits)) {
        return Failed(PictureLoadStatus::TooLarge);
    }
    return Loaded(file->IsPalette() ? ReadPalettePicture(*file) : ReadColourPicture(*file));
}

LoadedPicture DecodeWhole(QFile& file, chart::PictureKind kind,
                          const chart::PictureLimits& limits) {
    file.seek(0);
    const QByteArray bytes = file.readAll();
    if (kind == chart::PictureKind::HeaderlessDib) {
        return DecodeDib(BytesOf(bytes), limits);
    }
    chart::MetafileBitmap bitmap = chart::FindMetafileBitmap(BytesOf(bytes));
    if (bitmap.status != chart::MetafileBitmapStatus::Found) {
        return Failed(PictureLoadStatus::WrongFormat);
    }
    return DecodeDib(bitmap.dib, limits);
}

LoadedPicture DecodeFile(QFile& file, const QByteArray& head, chart::PictureKind kind,
                         const chart::PictureLimits& limits) {
    if (kind == chart::PictureKind::Bmp) {
        // The bitmap reader refuses very large pictures in its header check, and shows a file cut
        // short with black rows; both are told here from the header.
        auto header = chart::ReadBmpHeader(BytesOf(head));
        if (header && !chart::FitsLimits(header->width, header->AbsoluteHeight(), limits)) {
            return Failed(PictureLoadStatus::TooLarge);
        }
        if (header && !chart::HoldsAllRows(*header, 14 + header->pixelOffset,
                                           static_cast<std::uint64_t>(file.size()))) {
            return Failed(PictureLoadStatus::WrongFormat);
        }
    }
    file.seek(0);
    QImageReader reader(&file, QtFormat(kind));
    return Decode(reader, limits);
}

bool WriteBmp24(const QImage& picture, std::FILE* file) {
    const auto header = chart::Bmp24Header(picture.width(), picture.height());
    if (std::fwrite(header.data(), 1, header.size(), file) != header.size()) {
        return false;
    }
    std::vector<std::uint8_t> row(chart::BmpRowBytes(picture.width()));
    for (int y = picture.height() - 1; y >= 0; --y) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
        chart::PackBmp24Row({pixels, static_cast<std::size_t>(picture.width())}, row);
        if (std::fwrite(row.data(), 1, row.size(), file) != row.size()) {
            return false;
        }
    }
    return true;
}

}  // namespace

LoadedPicture LoadPicture(const QString& path, const chart::PictureLimits& limits) {
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        LoadedPicture result = Failed(PictureLoadStatus::Unreadable);
        result.errorNumber = errno != 0 ? errno : ENOENT;
        return result;
    }
    const QByteArray head = file.read(kHeadBytes);
    chart::PictureKind kind = chart::SniffPicture(BytesOf(head));
    if (kind == chart::PictureKind::Unknown) {
        kind = chart::KindFromExtension(QFile::encodeName(path).toStdString());
    }
    if (kind == chart::PictureKind::HeaderlessDib || kind == chart::PictureKind::Metafile) {
        return DecodeWhole(file, kind, limits);
    }
    if (chart::IsGeoreferencedKind(kind)) {
        file.close();
        return DecodeGeoreferenced(path, limits);
    }
    return DecodeFile(file, head, kind, limits);
}

QImage DrawablePicture(const QImage& picture) {
    if (picture.format() == QImage::Format_RGB32) {
        return picture;
    }
    if (!picture.hasAlphaChannel()) {
        return picture.convertToFormat(QImage::Format_RGB32);
    }
    QImage drawable(picture.size(), QImage::Format_RGB32);
    drawable.fill(Qt::white);
    QPainter painter(&drawable);
    painter.drawImage(0, 0, picture);
    return drawable;
}

std::optional<QString> SaveBitmapFile(const QImage& picture, const QString& path) {
    const QImage rgb = DrawablePicture(picture);
    auto failed = nav::ReplaceFile(NativePath(path), ".tmp",
                                   [&rgb](std::FILE* file) { return WriteBmp24(rgb, file); });
    if (failed) {
        return SystemErrorText(failed->error.value());
    }
    return std::nullopt;
}

FileRequest ChartPictureRequest() {
    FileRequest request;
    request.filter = QStringLiteral(
        "Bitmaps|*.BMP;*.WMF;*.DIB;*.RLE;*.PNG;*.JPG;*.JPEG;*.GIF;*.TIF;*.TIFF;*.KAP;*.MBTILES");
    request.defaultExtension = QStringLiteral("BMP");
    return request;
}

FileRequest BitmapSaveRequest() {
    FileRequest request;
    request.filter = QStringLiteral("Bitmaps (*.BMP)|*.BMP");
    request.defaultExtension = QStringLiteral("BMP");
    return request;
}

bool SaveDrawnPicture(QWidget* parent, DialogService& dialogs, const QImage& picture) {
    const std::optional<QString> path = dialogs.SaveFile(parent, BitmapSaveRequest());
    if (!path) {
        return false;
    }
    if (QFileInfo::exists(*path) &&
        dialogs.ShowMessage(parent, QStringLiteral("Bitmapfile exists, overwrite?"),
                            Buttons::YesNo) != Answer::Yes) {
        return false;
    }
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const std::optional<QString> error = SaveBitmapFile(picture, *path);
    QGuiApplication::restoreOverrideCursor();
    if (error) {
        dialogs.ShowMessage(parent, *error);
        return false;
    }
    return true;
}

}  // namespace ui
