/*
 * Loads chart pictures of several formats into a QImage and saves drawn ones as 24-bit BMP.
 * LoadPicture tells the kind from the first bytes, or failing that from the extension, and takes
 * one of four routes: a bare DIB, the bitmap inside a metafile, GDAL, or Qt's own readers. A size
 * known from the headers is held against the limits, and a large picture is put to the user,
 * before the pixels are decoded. Failures come back as a status in LoadedPicture. For saving,
 * SaveDrawnPicture asks for the name and SaveBitmapFile converts the picture and replaces the
 * file.
 */
#include "ui/picture_files.h"

#include <QBuffer>
#include <QByteArray>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "chart/gdal/raster_file.h"
#include "nav/replace_file.h"

namespace ui {
namespace {

// Read once by LoadPicture and used twice: to recognise the kind and, for a BMP, to parse its
// header in DecodeFile.
constexpr qint64 kHeadBytes = 128;

chart::Bytes BytesOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

LoadedPicture Failed(PictureLoadStatus status) {
    LoadedPicture result;
    result.status = status;
    // Every status but TooLarge gets the wrong-format text, Unreadable too; for that one
    // LoadPicture adds the error number.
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
            // An empty format makes QImageReader detect the format from the content.
            return {};
    }
}

// What LoadPicture was asked to respect.
struct Request {
    // Both members are references to LoadPicture's arguments, so a Request must not outlive that
    // call.
    const chart::PictureLimits& limits;
    const LargePictureQuestion& ask;
};

// Why a picture of this size is not decoded, if it is not: beyond the limits.
std::optional<LoadedPicture> TooLarge(std::int64_t width, std::int64_t height,
                                      const Request& request) {
    if (!chart::FitsLimits(width, height, request.limits)) {
        return Failed(PictureLoadStatus::TooLarge);
    }
    return std::nullopt;
}

// Or large, and declined.
std::optional<LoadedPicture> Declined(std::int64_t width, std::int64_t height,
                                      const Request& request) {
    // Four bytes for each pixel, as in a 32-bit image: 10000 by 5000 pixels give 200,000,000
    // bytes. The callers check the limits first, so the user is not asked about a picture that
    // would be refused anyway. Without a question function a large picture is accepted.
    const std::int64_t bytes = width * height * 4;
    if (bytes > kAskAbovePictureBytes && request.ask && !request.ask(bytes)) {
        LoadedPicture declined;
        declined.status = PictureLoadStatus::Declined;
        return declined;
    }
    return std::nullopt;
}

// Either, the limits first.
std::optional<LoadedPicture> NotAdmitted(std::int64_t width, std::int64_t height,
                                         const Request& request) {
    if (auto refused = TooLarge(width, height, request)) {
        return refused;
    }
    return Declined(width, height, request);
}

// Decodes what `reader` reads, once its declared size has been admitted.
LoadedPicture Decode(QImageReader& reader, const chart::PictureLimits& limits) {
    // The reader's own limit stands below the pictures a chart may be; the limits above are
    // the program's.
    constexpr std::int64_t kMegabyte = 1 << 20;
    // Qt takes whole megabytes and keeps the limit for the whole process. The division rounds
    // down, so one is added: 1,500,000 bytes give 1 + 1 = 2. It also keeps the value from being 0,
    // which would switch Qt's check off.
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

QByteArray ReadAt(QFile& file, std::uint64_t offset, std::uint64_t size) {
    // A failed seek gives an empty array and a read near the end gives a short one, so callers
    // have to check what they got.
    if (!file.seek(static_cast<qint64>(offset))) {
        return {};
    }
    return file.read(static_cast<qint64>(size));
}

// A DIB at `offset` of the file, with `available` bytes from there to the end of what holds it:
// its header first, then no more than its size can need.
LoadedPicture LoadDib(QFile& file, std::uint64_t offset, std::uint64_t available,
                      const Request& request) {
    const QByteArray head =
        ReadAt(file, offset, std::min<std::uint64_t>(available, chart::kDibHeadBytes));
    // The checks run from cheap to costly: header, limits, completeness, and only then the
    // question, so the user is never asked about a DIB that is cut short.
    auto header = chart::ReadDibHeader(BytesOf(head));
    if (!header) {
        return Failed(PictureLoadStatus::WrongFormat);
    }
    if (auto refused = TooLarge(header->width, header->AbsoluteHeight(), request)) {
        return *refused;
    }
    if (!chart::HoldsAllRows(*header, header->pixelOffset, available)) {
        return Failed(PictureLoadStatus::WrongFormat);
    }
    if (auto refused = Declined(header->width, header->AbsoluteHeight(), request)) {
        return *refused;
    }
    // The smaller of the two sizes keeps trailing data out of memory and the read within the part
    // that holds the DIB.
    const QByteArray dib =
        ReadAt(file, offset, std::min(available, chart::DibBytesNeeded(*header)));
    // Qt's "bmp" reader expects a complete BMP file, which a bare DIB is not, so it is converted
    // first.
    auto bmp = chart::BmpFromDib(BytesOf(dib));
    if (!bmp) {
        return Failed(PictureLoadStatus::WrongFormat);
    }
    // fromRawData does not copy: `bmp` must stay alive and unchanged while the buffer and the
    // reader use it, which holds because decoding ends inside this function.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(bmp->data()),
                                               static_cast<qsizetype>(bmp->size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    return Decode(reader, request.limits);
}

// The metafile's record headers are walked on the file, and only its bitmap is read.
LoadedPicture LoadMetafile(QFile& file, const Request& request) {
    // LocateMetafileBitmap fetches what it needs through this callback. A read past the end
    // returns fewer bytes than asked for, possibly none.
    const auto read = [&file](std::uint64_t offset, std::size_t size) {
        const QByteArray bytes = ReadAt(file, offset, size);
        const chart::Bytes view = BytesOf(bytes);
        return std::vector<std::uint8_t>(view.begin(), view.end());
    };
    const chart::MetafileBitmapPlace place =
        chart::LocateMetafileBitmap(read, static_cast<std::uint64_t>(file.size()));
    if (place.status != chart::MetafileBitmapStatus::Found) {
        return Failed(PictureLoadStatus::WrongFormat);
    }
    // The size of the place found, not that of the file, bounds the DIB, so its rows cannot run on
    // into later records.
    return LoadDib(file, place.offset, place.size, request);
}

LoadedPicture DecodeFile(QFile& file, const QByteArray& head, chart::PictureKind kind,
                         const Request& request) {
    // LoadPicture has already read the head, and the reader starts at the file's current position.
    file.seek(0);
    QImageReader reader(&file, QtFormat(kind));
    auto header =
        kind == chart::PictureKind::Bmp ? chart::ReadBmpHeader(BytesOf(head)) : std::nullopt;
    if (header) {
        // The bitmap reader refuses very large pictures in its header check, and shows a file cut
        // short with black rows; both are told here from the header.
        if (auto refused = TooLarge(header->width, header->AbsoluteHeight(), request)) {
            return *refused;
        }
        // The pixel offset counts from the DIB header, so the 14 bytes of the BMP file header are
        // added: an offset of 40 becomes 54 in the file. LoadDib adds nothing, since its data
        // begins at the DIB header.
        if (!chart::HoldsAllRows(*header, 14 + header->pixelOffset,
                                 static_cast<std::uint64_t>(file.size()))) {
            return Failed(PictureLoadStatus::WrongFormat);
        }
        if (auto refused = Declined(header->width, header->AbsoluteHeight(), request)) {
            return *refused;
        }
    } else if (const QSize size = reader.size(); size.isValid()) {
        // The size comes from the reader here, for the other formats and for a BMP whose header
        // could not be parsed.
        if (auto refused = NotAdmitted(size.width(), size.height(), request)) {
            return *refused;
        }
    }
    return Decode(reader, request.limits);
}

std::filesystem::path NativePath(const QString& path) {
    // Uses Qt's 8-bit encoding of file names, so that the standard library gets the name as Qt
    // would encode it.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

LoadedPicture Loaded(QImage image) {
    // The two GDAL readers signal failure by a null image, whether memory or the read failed; both
    // become WrongFormat.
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
    // Fills the table up to 256 entries with white, so an index beyond the file's palette still
    // has a colour. A palette of 12 colours gets 244 white ones.
    colours.resize(256, qRgb(255, 255, 255));
    image.setColorTable(colours);
    // The line length is passed along because QImage pads its lines to four bytes: a width of 1001
    // takes 1004.
    if (!file.ReadIndices(image.bits(), static_cast<std::size_t>(image.bytesPerLine()))) {
        return {};
    }
    return image;
}

// Lays each pixel over white where it is not opaque, in place, so that the picture needs no
// second copy to become drawable.
void LayOnWhite(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x, ++pixel) {
            const int alpha = qAlpha(*pixel);
            if (alpha == 255) {
                continue;
            }
            const auto over = [alpha](int channel) {
                // Weighs the channel against white by alpha; the 127 rounds the division to the
                // nearest value. Black at alpha 128 gives (0 + 255 * 127 + 127) / 255 = 127, and
                // alpha 0 gives 255 whatever the channel holds.
                return (channel * alpha + 255 * (255 - alpha) + 127) / 255;
            };
            *pixel = qRgb(over(qRed(*pixel)), over(qGreen(*pixel)), over(qBlue(*pixel)));
        }
    }
    // Each pixel is opaque by now, either from the start or through qRgb, which is what RGB32
    // requires. Only the format label changes, not the data.
    image.reinterpretAsFormat(QImage::Format_RGB32);
}

// Parts without pixels (tiles missing from a tile set, the corners of a warped picture) are
// transparent and so show the background.
QImage ReadColourPicture(const chart::gdal::RasterFile& file) {
    const chart::PixelSize size = file.Size();
    QImage image(size.width, size.height, QImage::Format_ARGB32);
    // The null test must come first: an image that could not be allocated has no bits to read
    // into.
    if (image.isNull() || !file.ReadArgb(reinterpret_cast<std::uint32_t*>(image.bits()),
                                         static_cast<std::size_t>(image.bytesPerLine()))) {
        return {};
    }
    LayOnWhite(image);
    return image;
}

// GeoTIFF, BSB/KAP and MBTiles through GDAL: the size GDAL declares from the headers is
// admitted (limits, then the question for a large one) before any pixel is read.
LoadedPicture LoadGeoreferenced(const QString& path, const Request& request) {
    const std::optional<chart::gdal::RasterFile> file =
        chart::gdal::RasterFile::Open(NativePath(path), request.limits);
    // A file that GDAL cannot open as a raster is reported like a damaged one, as WrongFormat.
    if (!file) {
        return Failed(PictureLoadStatus::WrongFormat);
    }
    const chart::PixelSize size = file->Size();
    if (auto refused = NotAdmitted(size.width, size.height, request)) {
        return *refused;
    }
    return Loaded(file->IsPalette() ? ReadPalettePicture(*file) : ReadColourPicture(*file));
}

// Needs a picture of 32 bits a pixel, since the lines are read as 32-bit values; SaveBitmapFile
// sees to that. Returns false at the first short write.
bool WriteBmp24(const QImage& picture, std::FILE* file) {
    const auto header = chart::Bmp24Header(picture.width(), picture.height());
    if (std::fwrite(header.data(), 1, header.size(), file) != header.size()) {
        return false;
    }
    // One buffer serves all rows. A BMP row is padded to a multiple of four bytes, so 5 pixels
    // take 16 bytes instead of 15.
    std::vector<std::uint8_t> row(chart::BmpRowBytes(picture.width()));
    // BMP stores the bottom row first, so the picture is written from its last line up.
    for (int y = picture.height() - 1; y >= 0; --y) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
        chart::PackBmp24Row({pixels, static_cast<std::size_t>(picture.width())}, row);
        if (std::fwrite(row.data(), 1, row.size(), file) != row.size()) {
            return false;
        }
    }
    return true;
}

// A device, a pipe or a folder is never opened: reading one may not end, or wait for a writer.
bool NotRegularFile(const QString& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(NativePath(path), error);
    // A missing file or a failed query gives false and is left for the open in LoadPicture to
    // report. Links are followed, so a link to a regular file passes.
    return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

}  // namespace

LoadedPicture LoadPicture(const QString& path, const chart::PictureLimits& limits,
                          const LargePictureQuestion& ask) {
    if (NotRegularFile(path)) {
        LoadedPicture result;
        result.status = PictureLoadStatus::NotRegular;
        result.message = NotRegularText(path);
        return result;
    }
    QFile file(path);
    // Cleared so that an older error is not taken for this one. If the open fails without setting
    // errno, ENOENT is reported.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        LoadedPicture result = Failed(PictureLoadStatus::Unreadable);
        result.errorNumber = errno != 0 ? errno : ENOENT;
        return result;
    }
    const QByteArray head = file.read(kHeadBytes);
    chart::PictureKind kind = chart::SniffPicture(BytesOf(head));
    // The content goes before the name: a PNG named "chart.bmp" is read as PNG. If the extension
    // does not help either, DecodeFile lets Qt detect the format.
    if (kind == chart::PictureKind::Unknown) {
        kind = chart::KindFromExtension(QFile::encodeName(path).toStdString());
    }
    const Request request{limits, ask};
    switch (kind) {
        case chart::PictureKind::HeaderlessDib:
            return LoadDib(file, 0, static_cast<std::uint64_t>(file.size()), request);
        case chart::PictureKind::Metafile:
            return LoadMetafile(file, request);
        case chart::PictureKind::Tiff:
        case chart::PictureKind::Kap:
        case chart::PictureKind::TileSet:
            // GDAL opens the file itself by its path, so this handle is no longer needed.
            file.close();
            return LoadGeoreferenced(path, request);
        default:
            return DecodeFile(file, head, kind, request);
    }
}

QString NotRegularText(const QString& path) {
    return QStringLiteral("%1 is not a regular file").arg(QDir::toNativeSeparators(path));
}

LargePictureQuestion AskBeforeLargePicture(QWidget* parent, DialogService& dialogs) {
    // The returned function keeps the parent pointer and a reference to the service, so both must
    // still exist when a load calls it.
    return [parent, &dialogs](std::int64_t bytes) {
        // No question waits under the hourglass of the load that asks it.
        const bool busy = QGuiApplication::overrideCursor() != nullptr;
        if (busy) {
            QGuiApplication::restoreOverrideCursor();
        }
        const bool yes =
            dialogs.ShowMessage(parent, LargePictureText(bytes), Buttons::YesNo) == Answer::Yes;
        if (busy) {
            // Puts back one cursor for the one removed, so the caller's own restoreOverrideCursor
            // still finds its match.
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        }
        return yes;
    };
}

QString LargePictureText(std::int64_t bytes) {
    constexpr std::int64_t kMegabyte = std::int64_t{1} << 20;
    // Rounds up to whole megabytes: 200,000,000 bytes are about 190.7 and show as 191.
    return QStringLiteral("The picture needs %1 MB of memory. Load it?")
        .arg((bytes + kMegabyte - 1) / kMegabyte);
}

QImage DrawablePicture(const QImage& picture) {
    if (picture.format() == QImage::Format_RGB32) {
        // Shares the pixel data with the argument; QImage copies it once either of them is
        // changed.
        return picture;
    }
    if (!picture.hasAlphaChannel()) {
        return picture.convertToFormat(QImage::Format_RGB32);
    }
    QImage drawable(picture.size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the white must be laid down before the picture is
    // blended over it.
    drawable.fill(Qt::white);
    QPainter painter(&drawable);
    painter.drawImage(0, 0, picture);
    return drawable;
}

std::optional<QString> SaveBitmapFile(const QImage& picture, const QString& path) {
    const QImage rgb = DrawablePicture(picture);
    // The pixels are written by the callback into the file that ReplaceFile hands it, and a false
    // return tells ReplaceFile that the writing failed.
    auto failed = nav::ReplaceFile(NativePath(path), ".tmp",
                                   [&rgb](std::FILE* file) { return WriteBmp24(rgb, file); });
    if (failed) {
        return SystemErrorText(failed->error.value());
    }
    return std::nullopt;
}

FileRequest ChartPictureRequest() {
    FileRequest request;
    // The masks affect only what the dialog lists; LoadPicture still judges the chosen file by its
    // content first.
    request.filter = QStringLiteral(
        "Bitmaps|*.BMP;*.WMF;*.DIB;*.RLE;*.PNG;*.JPG;*.JPEG;*.GIF;*.TIF;*.TIFF;*.KAP;*.MBTILES");
    request.defaultExtension = QStringLiteral("BMP");
    return request;
}

FileRequest BitmapSaveRequest() {
    // confirmOverwrite stays off because SaveDrawnPicture asks its own question; with it on, the
    // user would be asked twice.
    FileRequest request;
    request.filter = QStringLiteral("Bitmaps (*.BMP)|*.BMP");
    request.defaultExtension = QStringLiteral("BMP");
    return request;
}

// Returns true only once the file is written; a cancelled dialog, a declined overwrite and a
// failed save all give false.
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
    // The normal cursor returns before an error box can appear, so the box is not shown under the
    // hourglass.
    QGuiApplication::restoreOverrideCursor();
    if (error) {
        dialogs.ShowMessage(parent, *error);
        return false;
    }
    return true;
}

}  // namespace ui
