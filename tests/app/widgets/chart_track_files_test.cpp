/*
 * Drives the chart and track commands through a real main window, with scripted dialogs standing
 * in for the user. Answers are queued before the command that asks for them, and the results are
 * read from the shared application context or from files on disk. The menu tests shut the window
 * down before checking for unexpected dialogs, so dialogs raised while closing count as well. The
 * start-up test builds its own window, because the chart argument has to be passed to StartUp.
 */
#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/app_context.h"
#include "app/widgets/main_menu.h"
#include "app/widgets/main_window.h"
#include "tests/app/widgets/main_window_harness.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "ui/scripted_dialogs.h"

namespace {

// Joined at compile time, so the macro must be a string literal. The closing slash lets file names
// be appended directly.
const QString kSamples = QStringLiteral(VOYAGO_TEST_DATA "/../../samples/");

}  // namespace

// The file menu's chart and track items in the main window, and the chart file of the command
// line.
class ChartTrackFilesTest : public QObject {
    Q_OBJECT

  private slots:
    void calibrateOpensOneWindow() {
        MainWindowHarness harness;
        harness.Trigger("ch_calibrate");
        // The second trigger must reuse the window that is already open.
        harness.Trigger("ch_calibrate");
        QCOMPARE(harness.Open(QStringLiteral("gpscalib")).size(), std::size_t{1});
        // The picture gets all the room: the frame fills the main window's client area.
        const QWidget* frame = harness.Open(QStringLiteral("gpscalib")).front()->parentWidget();
        // The frame's geometry is relative to the viewport, so it can be compared with the
        // viewport's own rectangle, which starts at 0,0.
        QCOMPARE(frame->geometry(), harness.window->MdiArea()->viewport()->rect());
        harness.CloseWindow(QStringLiteral("gpscalib"));
        harness.ShutDown();
        QVERIFY_NO_UNEXPECTED_DIALOGS(harness.dialogs);
    }

    void loadChartRaisesTheReload() {
        MainWindowHarness harness;
        harness.dialogs.QueueFile(kSamples + "chartB-linear.CHT");
        harness.Trigger("ch_load");
        QCOMPARE(harness.context.chart.Record.Scale, -40.0f);
        QVERIFY(harness.context.requests.ChartReloadRequest);
        harness.ShutDown();
        QVERIFY_NO_UNEXPECTED_DIALOGS(harness.dialogs);
    }

    void trackItemsSaveTheRecordedTrackAndLoadTheTrace() {
        MainWindowHarness harness;
        QVERIFY(!harness.Item("t_save")->isEnabled());
        harness.context.tracks.Recorded.Append("21-12-26  10:00:00", {52.5f, 4.5f});
        harness.Item("t_save")->setEnabled(true);  // as the map window does once it recorded
        const QString path = harness.dir.filePath(QStringLiteral("saved.TRC"));
        // The same path is queued again for loading, so the point goes from Recorded into the file
        // and from there into Trace, a separate track.
        harness.dialogs.QueueFile(path);
        harness.Trigger("t_save");
        QCOMPARE(QFile(path).size(), qint64{34});

        harness.dialogs.QueueFile(path);
        harness.Trigger("t_load");
        QCOMPARE(harness.context.tracks.Trace.Count(), std::size_t{1});
        QCOMPARE(harness.context.tracks.Trace[0].Lat, 52.5f);
        harness.ShutDown();
        QVERIFY_NO_UNEXPECTED_DIALOGS(harness.dialogs);
    }

    void commandLineChartIsLoadedAtStartUp_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("sample") << kSamples + "chartB-linear.CHT" << true;
        QTest::newRow("missing") << kSamples + "none.CHT" << false;
    }
    void commandLineChartIsLoadedAtStartUp() {
        QFETCH(QString, file);
        QFETCH(bool, loaded);
        QTemporaryDir dir;
        // Set before the context and window exist, so it is in place whenever they look for it.
        qputenv("VOYAGO_INI", dir.filePath(QStringLiteral("GPS.ini")).toLocal8Bit());
        ui::ScriptedDialogs dialogs;
        app::AppContext context;
        // Declared last and therefore destroyed first, while the context and dialogs it refers to
        // are still alive.
        auto window = std::make_unique<app::MainWindow>(context, dialogs);
        window->StartUp(("/c:" + file).toStdString(), app::StartUpOptions{false});
        // Either sign counts as loaded: a reload request still raised, or a chart record that
        // already has its bitmap path.
        QCOMPARE(context.requests.ChartReloadRequest || !context.chart.Record.BitmapPath.empty(),
                 loaded);
        // A file that could not be read must not leave its path behind in the context.
        QCOMPARE(QString::fromStdString(context.chart.FilePath.string()),
                 loaded ? file : QString());
        // A chart file that cannot be read still opens the chart window's "&Start", which asks
        // for a chart file; with none chosen there is no chart.
        const QStringList expected =
            loaded ? QStringList() : QStringList{"File not found", "No chart loaded"};
        QCOMPARE(dialogs.MessageTexts(), expected);
        window->close();
    }
};

QTEST_MAIN(ChartTrackFilesTest)
#include "chart_track_files_test.moc"
