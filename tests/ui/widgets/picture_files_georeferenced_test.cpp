// Georeferenced chart pictures through the picture files layer (and so GDAL): what they hold,
// and the checks made from the size GDAL declares before any pixel is read.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/picture_files.h"

namespace {

// The build must define both macros as string literals, since each is joined at compile time with
// the literal after it; the closing slash lets a test append a bare file name.
const QString kSamples = QStringLiteral(VOYAGO_GEO_SAMPLES "/");
const QString kPictures = QStringLiteral(VOYAGO_TEST_DATA "/../../samples/");

}  // namespace

class PictureFilesGeoreferencedTest : public QObject {
    Q_OBJECT

  private slots:
    void aKapStaysEightBitWithItsPalette() {
        const ui::LoadedPicture loaded = ui::LoadPicture(kSamples + QStringLiteral("chartA.KAP"));
        QCOMPARE(loaded.status, ui::PictureLoadStatus::Loaded);
        QCOMPARE(loaded.image.format(), QImage::Format_Indexed8);
        QCOMPARE(loaded.image.size(), QSize(1600, 1400));
        const QImage quantised(kSamples + QStringLiteral("chartA-32.ppm"));
        // Both sides become RGB32 because QImage's equality compares formats too: this checks the
        // colour of every pixel and leaves the order of the palette free.
        QCOMPARE(loaded.image.convertToFormat(QImage::Format_RGB32),
                 quantised.convertToFormat(QImage::Format_RGB32));
    }

    // The GeoTIFF made from the Mercator sample holds its pixels unchanged.
    void aGeoTiffHoldsThePicturesPixels() {
        const ui::LoadedPicture loaded =
            ui::LoadPicture(kSamples + QStringLiteral("chartA-3857.tif"));
        QCOMPARE(loaded.status, ui::PictureLoadStatus::Loaded);
        QCOMPARE(loaded.image.format(), QImage::Format_RGB32);
        const QImage png(kPictures + QStringLiteral("chartA-mercator.png"));
        // The reference is converted for the same reason: a PNG read in another format would
        // differ even with equal colours.
        QCOMPARE(loaded.image, png.convertToFormat(QImage::Format_RGB32));
    }

    // gdalwarp leaves the corners outside the source transparent: they show white.
    void transparentPartsShowTheBackground() {
        const ui::LoadedPicture loaded =
            ui::LoadPicture(kSamples + QStringLiteral("chartA-utm31.tif"));
        QCOMPARE(loaded.status, ui::PictureLoadStatus::Loaded);
        QCOMPARE(loaded.image.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(loaded.image.pixel(loaded.image.width() - 1, 0), qRgb(255, 255, 255));
    }

    // With maxSide 5000 the width of 10000 is refused before the question, so 0 bytes are asked
    // although the answer would be yes. With 32767 both sides pass, and 10000 x 8000 pixels at 4
    // bytes make 320,000,000, under the cap of 1 << 30 (1,073,741,824), so the answer decides.
    void theDeclaredSizeDecidesBeforeAnyPixelIsRead_data() {
        QTest::addColumn<int>("maxSide");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("asked");
        QTest::newRow("beyond the limits, not asked")
            << 5000 << true << static_cast<int>(ui::PictureLoadStatus::TooLarge) << qint64{0};
        QTest::newRow("large, declined")
            << 32767 << false << static_cast<int>(ui::PictureLoadStatus::Declined)
            << qint64{10000} * 8000 * 4;
        QTest::newRow("large, taken")
            << 32767 << true << static_cast<int>(ui::PictureLoadStatus::Loaded)
            << qint64{10000} * 8000 * 4;
    }
    void theDeclaredSizeDecidesBeforeAnyPixelIsRead() {
        QFETCH(int, maxSide);
        QFETCH(bool, yes);
        QFETCH(int, status);
        QFETCH(qint64, asked);
        // Stays 0 when the callback is not called, which is how the first row shows that no
        // question was put.
        qint64 question = 0;
        const ui::LoadedPicture loaded =
            ui::LoadPicture(kSamples + QStringLiteral("sparse-10000x8000.tif"),
                            {maxSide, std::int64_t{1} << 30}, [&](std::int64_t bytes) {
                                question = bytes;
                                return yes;
                            });
        QCOMPARE(static_cast<int>(loaded.status), status);
        QCOMPARE(question, asked);
        // A picture comes back with Loaded alone; the refused and the declined rows must leave it
        // null.
        QCOMPARE(loaded.image.isNull(), status != static_cast<int>(ui::PictureLoadStatus::Loaded));
    }

    // The name alone would pass for a chart, so the refusal has to come from the kind of the
    // directory entry.
    void aFolderNamedLikeAChartIsNoPicture() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("coast.KAP")));
        const ui::LoadedPicture loaded = ui::LoadPicture(dir.filePath(QStringLiteral("coast.KAP")));
        QCOMPARE(loaded.status, ui::PictureLoadStatus::NotRegular);
    }
};

QTEST_MAIN(PictureFilesGeoreferencedTest)
#include "picture_files_georeferenced_test.moc"
