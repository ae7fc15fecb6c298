/*
 * Checks loading and saving of picture files by building small fixtures in memory, writing them to
 * a temporary folder and comparing the status, message and pixels that ui::LoadPicture returns.
 * Tests with many cases come in pairs: the function ending in _data fills a table, and its partner
 * runs once for each row. The temporary folder is shared by the whole test object, so a file made
 * by one test is still there for the next, and a reused name is overwritten. The last tests cover
 * saving a bitmap and the filters of the file dialogs.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <cerrno>

#include "tests/chart/picture_formats_fixtures.h"
#include "ui/file_names.h"
#include "ui/picture_files.h"

namespace {

using chart_test::ByteVector;

// qRgb sets alpha to 255, which is also what reading a pixel of an RGB32 image gives, so these
// compare directly with QImage::pixel.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);

// Copies the bytes, so the result stays valid after a temporary vector passed in is gone.
QByteArray Bytes(const ByteVector& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// The pixels row by row from the top, as a picture to compare with.
QImage Pixels(int width, const QList<QRgb>& rows) {
    // The number of colours must be a multiple of the width: 8 colours at width 4 make 2 rows, and
    // colour 5 lands at x 1, y 1. The format is RGB32 because QImage's equality also compares
    // formats, and the loaded pictures are expected in that one.
    QImage image(width, static_cast<int>(rows.size()) / width, QImage::Format_RGB32);
    for (int i = 0; i < rows.size(); ++i) {
        image.setPixel(i % width, i / width, rows[i]);
    }
    return image;
}

QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file extension to take it from. PNG loses
    // nothing, so the loaded pixels can be compared exactly.
    image.save(&buffer, "PNG");
    return bytes;
}

// An 8-bit palette bitmap of 3 x 1 pixels: green, blue, red; rows padded to 4 bytes.
ByteVector Palette8Bmp() {
    // The indices 1, 2, 0 pick green, blue and red; the last 0 is no pixel but the padding that
    // brings the 3-byte row to 4.
    return chart_test::Bmp({3, 1, 8, 0, chart_test::kFourColours, {1, 2, 0, 0}});
}

// A 1 x 1 GIF whose only pixel is red.
const QByteArray kRedGif = QByteArray::fromHex(
    "474946383961010001008000"
    "00ff000000000021f90400000000002c00000000010001000002024401003b");

}  // namespace

// Lets the status be the type of a column in a data table; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(ui::PictureLoadStatus)

class PictureFilesTest : public QObject {
    Q_OBJECT

  private:
    // Deleted with all it holds when the test object goes.
    QTemporaryDir dir_;

    // Opening for writing empties a file already there. A failure aborts the run through qFatal,
    // because QVERIFY returns without a value and so cannot be used in a function that returns a
    // path. The file is closed on return, so the caller can open the path at once.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            qFatal("cannot write the fixture");
        }
        return path;
    }

  private slots:
    void LoadsEveryLayout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QImage>("expected");
        const QImage rgb = Pixels(2, {kRed, kWhite, kBlue, kGreen});
        const QImage rle8 = Pixels(4, {kBlue, kBlue, kBlue, kBlue, kRed, kRed, kGreen, kGreen});
        const QImage rle4 = Pixels(4, {kWhite, kWhite, kWhite, kWhite, kRed, kGreen, kRed, kGreen});
        // The same bytes serve as a bare file and inside a metafile, and both must give the
        // picture of the run-length bitmap file.
        const ByteVector dib8 = chart_test::Dib(chart_test::Rle8Picture());
        QTest::newRow("24-bit bitmap")
            << "RGB.BMP" << Bytes(chart_test::Bmp(chart_test::Rgb24Picture())) << rgb;
        QTest::newRow("8-bit palette")
            << "PAL.BMP" << Bytes(Palette8Bmp()) << Pixels(3, {kGreen, kBlue, kRed});
        QTest::newRow("run-length 8")
            << "RLE8.BMP" << Bytes(chart_test::Bmp(chart_test::Rle8Picture())) << rle8;
        QTest::newRow("run-length 4 named .RLE")
            << "RLE4.RLE" << Bytes(chart_test::Bmp(chart_test::Rle4Picture())) << rle4;
        QTest::newRow("headerless dib") << "BARE.DIB" << Bytes(dib8) << rle8;
        QTest::newRow("headerless dib, lower case, any name")
            << "bare.pic" << Bytes(chart_test::Dib(chart_test::Rgb24Picture())) << rgb;
        QTest::newRow("bitmap file named .DIB")
            << "FILE.DIB" << Bytes(chart_test::Bmp(chart_test::Rle4Picture())) << rle4;
        // The rectangle record comes first, so the loader has to pass over a record without a
        // bitmap to reach the one that has it.
        QTest::newRow("placeable metafile, stretched dib")
            << "WRAP.WMF"
            << Bytes(chart_test::Metafile({chart_test::Rectangle(), chart_test::StretchDib(dib8)},
                                          true))
            << rle8;
        QTest::newRow("plain metafile, dib stretch block")
            << "WRAP2.WMF"
            << Bytes(chart_test::Metafile(
                   {chart_test::DibStretchBlt(chart_test::Dib(chart_test::Rgb24Picture()))}, false))
            << rgb;
        QTest::newRow("png") << "CHART.PNG" << Png(rgb) << rgb;
        // The first pixel is black with alpha 0. Dropping the alpha would leave it black; only
        // laying the picture on white gives the expected white.
        QTest::newRow("png with a transparent pixel, on white") << "ALPHA.PNG" << Png([] {
            QImage image(2, 1, QImage::Format_ARGB32);
            image.setPixel(0, 0, qRgba(0, 0, 0, 0));
            image.setPixel(1, 0, qRgba(0, 0, 255, 255));
            return image;
        }()) << Pixels(2, {kWhite, kBlue});
        QTest::newRow("gif") << "RED.GIF" << kRedGif << Pixels(1, {kRed});
    }

    void LoadsEveryLayout() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QImage, expected);
        const ui::LoadedPicture loaded = ui::LoadPicture(Write(name, bytes));
        QCOMPARE(loaded.status, ui::PictureLoadStatus::Loaded);
        QCOMPARE(loaded.message, QString());
        // Every source layout, palette and run-length ones included, has to come out as RGB32.
        // Checking this before the pixels tells a wrong format from a wrong colour.
        QCOMPARE(loaded.image.format(), QImage::Format_RGB32);
        QCOMPARE(loaded.image, expected);
    }

    // JPEG is lossy, so size and format are compared but not the exact pixels.
    void LoadsAJpeg() {
        QImage picture(16, 8, QImage::Format_RGB32);
        picture.fill(kBlue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, "JPEG"));
        const ui::LoadedPicture loaded = ui::LoadPicture(Write("PHOTO.JPG", bytes));
        QCOMPARE(loaded.status, ui::PictureLoadStatus::Loaded);
        QCOMPARE(loaded.image.size(), QSize(16, 8));
        QCOMPARE(loaded.image.format(), QImage::Format_RGB32);
    }

    void RefusesWhatItCannotShow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ui::PictureLoadStatus>("status");
        QTest::addColumn<QString>("message");
        chart_test::DibPicture huge = chart_test::Rgb24Picture();
        // Only the declared size changes, not the pixel data. 40000 x 100 pixels need just
        // 16,000,000 bytes, so it is the side that is too long; 20000 x 20000 is half as wide but
        // needs 1,600,000,000 bytes. Both must be reported as too large and not as a wrong format.
        huge.width = 40000;
        huge.height = 100;
        chart_test::DibPicture wideAndHigh = chart_test::Rgb24Picture();
        wideAndHigh.width = 20000;
        wideAndHigh.height = 20000;
        const auto wrong = ui::PictureLoadStatus::WrongFormat;
        const auto large = ui::PictureLoadStatus::TooLarge;
        QTest::newRow("metafile without bitmap")
            << "LINES.WMF" << Bytes(chart_test::Metafile({chart_test::Rectangle()}, true)) << wrong
            << "Wrong file format";
        QTest::newRow("text named .BMP")
            << "NOTE.BMP" << QByteArray("no picture here") << wrong << "Wrong file format";
        QTest::newRow("text named .WMF")
            << "NOTE.WMF" << QByteArray("no picture here") << wrong << "Wrong file format";
        QTest::newRow("empty file") << "EMPTY.DIB" << QByteArray() << wrong << "Wrong file format";
        // The two headers take 54 bytes, so a cut at 60 leaves only 6 bytes of the palette.
        QTest::newRow("bitmap cut in its palette")
            << "CUT.BMP" << Bytes(Palette8Bmp()).left(60) << wrong << "Wrong file format";
        // One missing byte at the end is enough: a picture with an incomplete last row is refused,
        // not shown in part.
        QTest::newRow("bitmap cut in its rows")
            << "ROWS.BMP" << Bytes(chart_test::Bmp(chart_test::Rgb24Picture())).chopped(1) << wrong
            << "Wrong file format";
        QTest::newRow("headerless dib cut in its rows")
            << "ROWS.DIB" << Bytes(chart_test::Dib(chart_test::Rgb24Picture())).chopped(1) << wrong
            << "Wrong file format";
        QTest::newRow("40000 pixels wide")
            << "WIDE.BMP" << Bytes(chart_test::Bmp(huge)) << large << "Chart to large";
        QTest::newRow("20000 by 20000 pixels")
            << "BIG.BMP" << Bytes(chart_test::Bmp(wideAndHigh)) << large << "Chart to large";
        QTest::newRow("headerless, 40000 wide")
            << "WIDE.DIB" << Bytes(chart_test::Dib(huge)) << large << "Chart to large";
        QTest::newRow("metafile round a 40000-wide bitmap")
            << "WIDE.WMF"
            << Bytes(chart_test::Metafile({chart_test::StretchDib(chart_test::Dib(huge))}, true))
            << large << "Chart to large";
    }

    void RefusesWhatItCannotShow() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(ui::PictureLoadStatus, status);
        QFETCH(QString, message);
        const ui::LoadedPicture loaded = ui::LoadPicture(Write(name, bytes));
        QCOMPARE(loaded.status, status);
        QCOMPARE(loaded.message, message);
        QVERIFY(loaded.image.isNull());
    }

    void TheMemoryCapHoldsForEveryFormat() {
        // 20 x 20 pixels at 4 bytes need 1600 bytes. A cap of 1599 refuses the picture and a cap
        // of 1600 loads it, so the cap itself is still allowed; the side limit of 32767 plays no
        // part.
        const chart::PictureLimits small{32767, 20 * 20 * 4 - 1};
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(kGreen);
        // The two formats must meet the same limit, counted on the picture in memory and not on
        // the size of the file.
        for (const QString& name : {QStringLiteral("CAP.PNG"), QStringLiteral("CAP.BMP")}) {
            const QString path = dir_.filePath(name);
            QVERIFY(picture.save(path));
            QCOMPARE(ui::LoadPicture(path, small).message, QStringLiteral("Chart to large"));
            QCOMPARE(ui::LoadPicture(path, {32767, 20 * 20 * 4}).status,
                     ui::PictureLoadStatus::Loaded);
        }
    }

    // Opening a device would read without end, a pipe would wait for a writer: neither is
    // opened, and the message names the path.
    void RefusesWhatIsNotARegularFile_data() {
        QTest::addColumn<QString>("path");
        const QString fifo = dir_.filePath("PIPE.WMF");
        // mkfifo takes a C string, so the path goes through encodeName to get the file system's
        // encoding. It fails if the name exists, which a fresh temporary folder rules out.
        if (mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0) {
            qFatal("cannot make the pipe");
        }
        QVERIFY(QDir().mkpath(dir_.filePath("FOLDER.BMP")));
        // The link carries a picture's extension, so the check must look at what the link leads
        // to, not at its name.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir_.filePath("ZERO.WMF")));
        QTest::newRow("a device") << QStringLiteral("/dev/zero");
        QTest::newRow("a link to a device, named .WMF") << dir_.filePath("ZERO.WMF");
        QTest::newRow("a pipe") << fifo;
        QTest::newRow("a folder") << dir_.filePath("FOLDER.BMP");
    }

    void RefusesWhatIsNotARegularFile() {
        QFETCH(QString, path);
        const ui::LoadedPicture loaded = ui::LoadPicture(path);
        QCOMPARE(loaded.status, ui::PictureLoadStatus::NotRegular);
        // The message holds the path as it was passed in: for the link that is the link's own
        // path, not /dev/zero.
        QCOMPARE(loaded.message, path + QStringLiteral(" is not a regular file"));
        QVERIFY(loaded.image.isNull());
    }

    // Within the limits but above 256 MB: asked with the bytes it needs, before any pixel is
    // read; declining leaves it unread.
    void AsksBeforeALargePicture_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("needs");
        // 9000 x 8000 pixels at 4 bytes are 288,000,000, just over 256 MB (268,435,456). The
        // pixels are cleared so that the fixture is little more than headers; the test itself
        // lengthens the file.
        chart_test::DibPicture large = chart_test::Rgb24Picture();
        large.width = 9000;
        large.height = 8000;
        large.pixels.clear();
        const qint64 needs = qint64{9000} * 8000 * 4;
        // 29 bytes of GIF that declare 16000 x 16000 pixels.
        const QByteArray gif = QByteArray::fromHex(
            "474946383961803e803e000000"
            "2c00000000803e803e0000020244013b");
        QTest::newRow("gif") << "HUGE.GIF" << gif << qint64{16000} * 16000 * 4;
        QTest::newRow("bitmap file") << "LARGE.BMP" << Bytes(chart_test::Bmp(large)) << needs;
        QTest::newRow("headerless dib") << "LARGE.DIB" << Bytes(chart_test::Dib(large)) << needs;
        // The bitmap's record reaches as far as its rows: its size in words after the 22-byte
        // placeable header, the 18-byte metafile header and the 10-byte window extent record.
        ByteVector metafile =
            chart_test::Metafile({chart_test::StretchDib(chart_test::Dib(large))}, true);
        const std::size_t record = 22 + 18 + 10;
        // Metafile sizes count 16-bit words, hence the division by 2. The test later adds `needs`
        // bytes to the file, so they are counted here, and the record then reaches to the end of
        // the lengthened file. Without this the record would end before its rows.
        const auto words = static_cast<std::uint32_t>((metafile.size() - record + needs) / 2);
        for (std::size_t i = 0; i < 4; ++i) {
            // Stores the size low byte first, as metafiles do; the cast keeps the lowest 8 bits of
            // each shift. The 144,000,000 words that `needs` adds are 0x08954400, which alone
            // would be stored as 00 44 95 08.
            metafile[record + i] = static_cast<std::uint8_t>(words >> (8 * i));
        }
        QTest::newRow("metafile") << "LARGE.WMF" << Bytes(metafile) << needs;
    }

    void AsksBeforeALargePicture() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, needs);
        // Every row there, as a sparse file: only a picture that could load is asked about.
        const QString path = Write(name, bytes);
        // `needs` counts 4 bytes a pixel, more than the 24-bit rows take: 9000 x 3 x 8000 is
        // 216,000,000 bytes against the 288,000,000 added, so no row is missing.
        QVERIFY(QFile::resize(path, bytes.size() + needs));
        QList<qint64> asked;
        const ui::LoadedPicture loaded = ui::LoadPicture(path, {}, [&](qint64 n) {
            asked.append(n);
            return false;
        });
        // A list and not a flag, so that a second question would fail the test as much as a wrong
        // number of bytes.
        QCOMPARE(asked, QList<qint64>{needs});
        QCOMPARE(loaded.status, ui::PictureLoadStatus::Declined);
        // Declining is the user's own choice, so unlike a refusal it brings no message.
        QCOMPARE(loaded.message, QString());
        QVERIFY(loaded.image.isNull());
        // The text rounds up to whole megabytes: 288,000,000 bytes are about 274.7 MB and show as
        // 275. Adding one less than a megabyte before the shift does this and leaves exact
        // multiples as they are.
        QCOMPARE(ui::LargePictureText(needs),
                 QStringLiteral("The picture needs %1 MB of memory. Load it?")
                     .arg((needs + (1 << 20) - 1) >> 20));
    }

    void ASmallPictureIsNotAskedAbout() {
        bool asked = false;
        // The assignment both notes the call and answers yes, so a needless question would still
        // load the picture and only `asked` would show it.
        const ui::LoadedPicture loaded =
            ui::LoadPicture(Write("SMALL.GIF", kRedGif), {}, [&](qint64) { return asked = true; });
        QCOMPARE(loaded.status, ui::PictureLoadStatus::Loaded);
        QVERIFY(!asked);
    }

    // A bitmap whose file goes on for a gigabyte past its pixels (a sparse file: no disk is
    // used) loads as the small picture it declares.
    void AFileLongerThanItsPictureLoads_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        const ByteVector dib = chart_test::Dib(chart_test::Rgb24Picture());
        QTest::newRow("headerless dib") << "LONG.DIB" << Bytes(dib);
        chart_test::MetaRecord stretch = chart_test::StretchDib(dib);
        // The record is lengthened as well, so there is spare data inside it after the bitmap, not
        // only after the end of the metafile.
        stretch.parameters.resize(stretch.parameters.size() + 4096, 0);
        QTest::newRow("metafile") << "LONG.WMF" << Bytes(chart_test::Metafile({stretch}, true));
    }

    void AFileLongerThanItsPictureLoads() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = Write(name, bytes);
        // Sets the total length to 1 GiB. A loader that read the whole file or judged the picture
        // by the file's length would use far more memory than the 2 x 2 pixels need.
        QVERIFY(QFile::resize(path, qint64{1} << 30));
        const ui::LoadedPicture loaded = ui::LoadPicture(path);
        QCOMPARE(loaded.status, ui::PictureLoadStatus::Loaded);
        QCOMPARE(loaded.image, Pixels(2, {kRed, kWhite, kBlue, kGreen}));
    }

    void AMissingFileIsUnreadable() {
        const ui::LoadedPicture loaded = ui::LoadPicture(dir_.filePath("NONE.BMP"));
        QCOMPARE(loaded.status, ui::PictureLoadStatus::Unreadable);
        // The message is the one for a wrong format, so only the status and the kept system error
        // tell a missing file from a damaged one.
        QCOMPARE(loaded.errorNumber, ENOENT);
        QCOMPARE(loaded.message, QStringLiteral("Wrong file format"));
    }

    // QPainter cannot draw on an Indexed8 image, so this holds only because the loader turns the
    // palette bitmap into RGB32.
    void APalettePictureCanBeDrawnOn() {
        const ui::LoadedPicture loaded = ui::LoadPicture(Write("DRAW.BMP", Bytes(Palette8Bmp())));
        QImage base = loaded.image;
        {
            // The block ends the painter before the pixel is read. Pixel 1 was blue, so white
            // there can only come from the drawing; `base` gets its own copy of the pixels when
            // first drawn on.
            QPainter painter(&base);
            painter.setPen(QColor(kWhite));
            painter.drawPoint(1, 0);
        }
        QCOMPARE(base.pixel(1, 0), kWhite);
    }

    void SavesA24BitBitmapThatLoadsBack() {
        // Three pixels a row need padding, and the colour 1, 2, 3 has three different channels, so
        // swapped channels or rows would show when it is loaded back.
        const QImage picture = Pixels(3, {kRed, kGreen, kBlue, kWhite, kRed, qRgb(1, 2, 3)});
        const QString path = dir_.filePath("SAVED.BMP");
        // Saving has to replace a file already there, with nothing of the old contents left.
        Write("SAVED.BMP", "an older file");
        QCOMPARE(ui::SaveBitmapFile(picture, path), std::nullopt);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The headers take 14 + 40 bytes; each row is 3 x 3 = 9 bytes padded to 12, and there are
        // two, which makes 78.
        QCOMPARE(bytes.size(), 54 + 2 * 12);
        // Byte 28 starts the header's bits per pixel: 14 bytes of file header and 14 into the
        // next.
        QCOMPARE(static_cast<int>(bytes[28]), 24);
        QCOMPARE(ui::LoadPicture(path).image, picture);
        // No temporary file may remain beside the saved one.
        QVERIFY(!QFile::exists(path + ".tmp"));
    }

    void AFailedSaveSaysWhyAndLeavesWhatWasThere() {
        const QImage picture = Pixels(1, {kRed});
        QCOMPARE(ui::SaveBitmapFile(picture, dir_.filePath("missing/SAVED.BMP")),
                 std::optional<QString>(ui::SystemErrorText(ENOENT)));
        const QString folder = dir_.filePath("FOLDER.BMP");
        // The folder is given contents, so it cannot simply be replaced by a file, and the entry
        // inside shows afterwards that the failed save touched nothing. mkpath also succeeds where
        // an earlier test has made the folder.
        QVERIFY(QDir().mkpath(folder + "/inside"));
        const auto failed = ui::SaveBitmapFile(picture, folder);
        QVERIFY(failed.has_value());
        QVERIFY(QFileInfo(folder + "/inside").isDir());
        QVERIFY(!QFile::exists(folder + ".tmp"));
    }

    void DialogRequestsListTheBitmapKindsFirst() {
        const ui::FileRequest open = ui::ChartPictureRequest();
        QCOMPARE(open.filter,
                 QStringLiteral("Bitmaps|*.BMP;*.WMF;*.DIB;*.RLE;*.PNG;*.JPG;*.JPEG;*.GIF;*.TIF;"
                                "*.TIFF;*.KAP;*.MBTILES"));
        QCOMPARE(open.defaultExtension, QStringLiteral("BMP"));
        // The bar separates the title from its patterns, so the whole string is one filter,
        // however many patterns it lists.
        QCOMPARE(ui::QtNameFilters(open.filter).size(), 1);
        const ui::FileRequest save = ui::BitmapSaveRequest();
        QCOMPARE(save.filter, QStringLiteral("Bitmaps (*.BMP)|*.BMP"));
        QCOMPARE(save.defaultExtension, QStringLiteral("BMP"));
    }
};

QTEST_MAIN(PictureFilesTest)
#include "picture_files_test.moc"
