// Georeferenced charts in the chart window: the sample KAP and its siblings made by
// samples/make_georeferenced_samples.py open without calibration, picture and vessel where the
// record computed from their georeferencing puts them.
#include <QAction>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "app/app_context.h"
#include "app/widgets/main_menu.h"
#include "app/widgets/main_window.h"
#include "chart/chart_record.h"
#include "chart/projection.h"
#include "chart/widgets/chart_window.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/timer_tick.h"
#include "ui/mdi_windows.h"
#include "ui/scripted_dialogs.h"

namespace {

const QString kSamples = QStringLiteral(VOYAGO_GEO_SAMPLES "/");
// Has to stay below kSamples: the two are built in order of definition, and this one reads the
// other.
const QString kKap = kSamples + QStringLiteral("chartA.KAP");

// The frame made from a record works in picture pixels, not twips. The result comes from the
// program's own projection, so it shows that window and record agree, not that the record is
// right; for that a test needs numbers from elsewhere.
QPointF PixelOf(const chart::ChartRecord& record, nav::Position position) {
    const chart::PicturePoint p = chart::GeoToChart(chart::FrameOfRecord(record), position);
    return {p.x, p.y};
}

}  // namespace

class ChartGeoreferencedWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        // The variable and the ini file are in place before the context and the main window are
        // made, so the program's settings come from this directory and not from the user's own. A
        // new directory for each test keeps what one test saves from the next.
        qputenv("VOYAGO_INI", dir_->filePath(QStringLiteral("GPS.ini")).toLocal8Bit());
        QFile ini(dir_->filePath(QStringLiteral("GPS.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[VOYAGO]\nFirstTime=0\n[Track]\nInterval=1\n");
        ini.close();
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        context_ = std::make_unique<app::AppContext>();
        window_ = std::make_unique<app::MainWindow>(*context_, *dialogs_);
        window_->resize(1000, 800);
    }
    void cleanup() {
        // The question comes only when a chart window is open, so the answer is queued only then.
        if (Chart() != nullptr) {
            dialogs_->QueueAnswer(ui::Answer::Yes);  // "Cancel tracking?"
        }
        window_->close();
        // The window goes first, as it was built on the context and the dialogs. The dialogs are
        // checked after that, so that whatever closing brings up is counted too, and are released
        // after the context.
        window_.reset();
        QVERIFY_NO_UNEXPECTED_DIALOGS(*dialogs_);
        context_.reset();
        dialogs_.reset();
        dir_.reset();
    }

    // The picture GDAL reads, palette and all, and the vessel at the calibration's check point
    // 52°40'N 4°30'E, which the chart's maker puts at pixel 734, 704.701.
    void optionCOpensTheKapWithItsPictureAndVessel() {
        Start(QStringLiteral("/c ") + kKap);
        chart::ChartWindow* chart = Chart();
        QVERIFY(chart != nullptr);
        const QImage& original = chart->Picture().Original();
        QCOMPARE(original.size(), QSize(1600, 1400));
        QCOMPARE(original.format(), QImage::Format_Indexed8);
        const QImage quantised(kSamples + QStringLiteral("chartA-32.ppm"));
        // Base is 32-bit, so the reference picture is converted as well: images of different
        // formats do not compare equal.
        QCOMPARE(chart->Picture().Base(), quantised.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(chart->windowTitle(), QStringLiteral("Dutch coast KAP sample (100%)   0.00 Nm"));

        const nav::Position fix{52.0f + 40.0f / 60.0f, 4.5f};
        // The position is only stored in the context here; the tick of Timer1 is what makes the
        // window read it and place the marker.
        Fix(fix);
        Tick(*chart->findChild<QTimer*>(QStringLiteral("Timer1")));
        QVERIFY(chart->MarkerVisible());
        const QPointF expected = PixelOf(context_->chart.Record, fix);
        QVERIFY(qAbs(chart->MarkerAt().x() - expected.x()) < 0.5);
        QVERIFY(qAbs(chart->MarkerAt().y() - expected.y()) < 0.5);
        // The first pair of checks holds the marker to the program's own projection, this pair to
        // the chart maker's figures. The limit is wider here, one pixel instead of half, as the
        // record is computed from the georeferencing and need not meet each point exactly.
        QVERIFY(qAbs(chart->MarkerAt().x() - 734.0) < 1.0);
        QVERIFY(qAbs(chart->MarkerAt().y() - 704.701) < 1.0);
    }

    // Zooming scales the 8-bit picture; the base the window draws on is always 32-bit, and
    // actual size shows the chart's own pixels again.
    void zoomKeepsThePalettePictureAndDrawsOnA32BitCopy() {
        Start(QStringLiteral("/c ") + kKap);
        chart::ChartWindow* chart = Chart();
        QVERIFY(chart != nullptr);
        // The menu item comes first and the tick of Timer2 after it; size and base are read once
        // that tick has been handled. The test ticks the timer itself and so does not depend on
        // waiting.
        Item("ch_zoomout")->trigger();
        Tick(*chart->findChild<QTimer*>(QStringLiteral("Timer2")));
        // The main window is 1000 pixels wide and the picture 1600, so zooming out has to shrink
        // it to the viewport's width. The original stays in its 8-bit format, which lets zooming
        // in bring back the exact pixels instead of enlarging the shrunken ones.
        QCOMPARE(chart->Picture().ShownSize().width(),
                 chart->Picture().maximumViewportSize().width());
        QCOMPARE(chart->Picture().Base().format(), QImage::Format_RGB32);
        QCOMPARE(chart->Picture().Original().format(), QImage::Format_Indexed8);
        Item("ch_zoomin")->trigger();
        Tick(*chart->findChild<QTimer*>(QStringLiteral("Timer2")));
        const QImage quantised(kSamples + QStringLiteral("chartA-32.ppm"));
        QCOMPARE(chart->Picture().Base(), quantised.convertToFormat(QImage::Format_RGB32));
    }

    void loadChartOpensTheWindowAtOnce() {
        Start(QString());
        dialogs_->QueueFile(kKap);
        Item("ch_load")->trigger();
        QVERIFY(Chart() != nullptr);
        QCOMPARE(context_->chart.Record.TrimmedDescription(),
                 std::string("Dutch coast KAP sample"));
        // While a chart window is open there is nothing to start, so the item is disabled.
        QVERIFY(!Item("ch_start")->isEnabled());
        // Another one while the window is open: the window reloads it.
        dialogs_->QueueFile(kSamples + QStringLiteral("chartB-4326.tif"));
        Item("ch_load")->trigger();
        Tick(*Chart()->findChild<QTimer*>(QStringLiteral("Timer2")));
        // Size and scale differ from those of the first chart, 1600 by 1400, so they show that
        // both picture and record were replaced.
        QCOMPARE(Chart()->Picture().ShownSize(), QSize(1200, 900));
        QCOMPARE(context_->chart.Record.Scale, -40.0f);
    }

    // "&Start" without a chart asks for one; a georeferenced one opens one window, not two.
    void startWithoutAChartTakesAKap() {
        Start(QString());
        dialogs_->QueueFile(kKap);
        Item("ch_start")->trigger();
        int charts = 0;
        // Chart() returns a single window and would not reveal a second one, so the subwindows are
        // counted by object name.
        for (const QMdiSubWindow* sub : window_->MdiArea()->subWindowList()) {
            charts += sub->widget()->objectName() == QStringLiteral("gpschart") ? 1 : 0;
        }
        QCOMPARE(charts, 1);
        QCOMPARE(Chart()->Picture().Original().size(), QSize(1600, 1400));
    }

    void aProjectionThatDiffersIsOpenedOnlyAfterYes_data() {
        // The answer travels as an int, a type the test table knows without further declaration,
        // and is cast back where it is queued.
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << static_cast<int>(ui::Answer::No);
        QTest::newRow("Yes") << static_cast<int>(ui::Answer::Yes);
    }
    void aProjectionThatDiffersIsOpenedOnlyAfterYes() {
        QFETCH(int, answer);
        Start(QString());
        dialogs_->QueueFile(kSamples + QStringLiteral("chartA-utm31.tif"));
        dialogs_->QueueAnswer(static_cast<ui::Answer>(answer));
        Item("ch_load")->trigger();
        QCOMPARE(dialogs_->MessageTexts().size(), 1);
        // The text is checked at both ends only; the number of pixels between them is computed and
        // is not pinned here.
        QVERIFY(dialogs_->MessageTexts().front().startsWith(
            QStringLiteral("This chart's projection differs from the program's by up to ")));
        QVERIFY(dialogs_->MessageTexts().front().endsWith(QStringLiteral(" pixels, proceed?")));
        const bool yes = answer == static_cast<int>(ui::Answer::Yes);
        QCOMPARE(Chart() != nullptr, yes);
        // The context starts without a chart, so an empty picture path after No shows that the
        // refused chart did not get into the record. After Yes both the window and the record have
        // it.
        QCOMPARE(context_->chart.Record.BitmapPath.empty(), !yes);
        dialogs_->Clear();
    }

    void aRotatedChartIsRefused() {
        Start(QString());
        dialogs_->QueueFile(kSamples + QStringLiteral("chartB-rotated.tif"));
        Item("ch_load")->trigger();
        // Here the user gets no choice: there is one message and no question, and neither window
        // nor record takes the chart.
        QCOMPARE(dialogs_->MessageTexts(),
                 QStringList{QStringLiteral(
                     "This chart is not north-up (its picture is rotated), it cannot be shown")});
        QVERIFY(Chart() == nullptr);
        QVERIFY(context_->chart.Record.BitmapPath.empty());
        dialogs_->Clear();
    }

    // Missing tiles show the background, white; the tiles there show the chart.
    void aTileSetWithAGapShowsTheBackgroundThere() {
        Start(QStringLiteral("/c ") + kSamples + QStringLiteral("chartA-gap.mbtiles"));
        QVERIFY(Chart() != nullptr);
        const QImage& base = Chart()->Picture().Base();
        // Counts the top left corner, 64 by 64 pixels, where the tile is missing. All 4096 must be
        // white, so a picture shifted by a few pixels would fail.
        int white = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                white += base.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
            }
        }
        QCOMPARE(white, 64 * 64);
        // One coloured pixel out of two places is enough, since a single spot may be white in the
        // chart itself. Without this check a wholly white picture would pass.
        QVERIFY(base.pixel(base.width() - 10, base.height() - 10) != qRgb(255, 255, 255) ||
                base.pixel(base.width() / 2, base.height() / 2) != qRgb(255, 255, 255));
    }

    // The chart file written beside a georeferenced chart loads the same chart as any chart
    // file does, picture and all.
    void saveChartFileWritesAChartFileThatLoadsTheSameChart() {
        // A copy is used because the program proposes a name beside the chart: from coast.KAP in
        // this directory it makes coast.CHT in the same one, which the check on the dialog's file
        // name relies on.
        const QString kap = dir_->filePath(QStringLiteral("coast.KAP"));
        QVERIFY(QFile::copy(kKap, kap));
        Start(QStringLiteral("/c ") + kap);
        const chart::ChartRecord imported = context_->chart.Record;
        const QString saved = dir_->filePath(QStringLiteral("coast.CHT"));
        dialogs_->QueueFile(saved);
        Item("ch_savecht")->trigger();
        QCOMPARE(dialogs_->FileDialogs().back().request.fileName, saved);
        // The file is read back directly, without the window, so a mistake in writing is told
        // apart from one in loading, which the second half covers.
        const chart::ChartFileContents written = chart::ReadChartFile(saved.toStdString());
        QVERIFY(written.Record);
        QCOMPARE(written.Record->RefLat, imported.RefLat);
        QCOMPARE(written.Record->RefY, imported.RefY);
        QCOMPARE(written.Record->Scale, imported.Scale);
        QCOMPARE(written.Record->Description, imported.Description);

        dialogs_->QueueFile(saved);
        Item("ch_load")->trigger();
        Tick(*Chart()->findChild<QTimer*>(QStringLiteral("Timer2")));
        QCOMPARE(Chart()->Picture().Original().size(), QSize(1600, 1400));
        // After the reload the whole record must equal the one in the file, and the context's path
        // names the chart file. The picture's size shows that the record still leads to the KAP's
        // picture.
        QCOMPARE(context_->chart.Record, *written.Record);
        QCOMPARE(context_->chart.FilePath.string(), saved.toStdString());
    }

  private:
    // Not part of init, as the tests differ in their command line: "/c" and a path opens a chart
    // at once, an empty one leaves the window without a chart.
    void Start(const QString& commandLine) {
        window_->StartUp(commandLine.toStdString(), app::StartUpOptions{false});
    }
    // Looks the window up by its object name on each call, so the answer is right after it opens
    // or closes. Null means that no chart window is open.
    chart::ChartWindow* Chart() const {
        return qobject_cast<chart::ChartWindow*>(
            ui::FindMdiWindow(*window_->MdiArea(), QStringLiteral("gpschart")));
    }
    QAction* Item(const char* name) const {
        return window_->Menu().Action(QString::fromLatin1(name));
    }
    // Writes position, input name, date and time straight into the shared context, so no receiver
    // or input file is needed. A chart window shows the fix after its next Timer1 tick.
    void Fix(nav::Position position) {
        context_->settings.CurLat = position.lat;
        context_->settings.CurLon = position.lon;
        context_->labels.inputlab = "Test";
        context_->labels.datum = "13-06-26";
        context_->labels.tijd = "09:30:00";
    }

    // Members are destroyed from the last to the first, so the window goes before the context and
    // the dialogs it uses, even if cleanup stops early at a failed check.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
    std::unique_ptr<app::AppContext> context_;
    std::unique_ptr<app::MainWindow> window_;
};

QTEST_MAIN(ChartGeoreferencedWindowTest)
#include "chart_georeferenced_window_test.moc"
