/*
 * Checks the two ways to load a chart into the context: LoadChartCommand, which asks for a file,
 * and LoadChartFromPath, which is given one. Tests start from a context that holds EarlierChart; a
 * load that succeeds must replace its record and raise ChartReloadRequest, and one that fails must
 * leave record, path and request alone. ScriptedDialogs stands in for the user: answers are queued
 * before the command runs, and the calls and messages it recorded are read afterwards.
 */
#include "chart/widgets/chart_file_commands.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/app_context.h"
#include "chart/chart_record.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "ui/scripted_dialogs.h"

namespace {

const QString kSamples = QStringLiteral(VOYAGO_TEST_DATA "/../../samples/");

// The chart the context holds before each command: what a failed load must leave.
chart::CurrentChart EarlierChart() {
    // Made anew on each call, so the comparison after a failed load is with fresh values and not
    // with an object the command could have changed.
    chart::CurrentChart earlier;
    earlier.Record.SetDescription("Earlier");
    earlier.Record.RefLat = 10.0f;
    earlier.Record.Scale = 3.0f;
    earlier.Record.BitmapPath = "earlier.bmp";
    earlier.FilePath = "/charts/earlier.CHT";
    return earlier;
}

// A failed check returns from this helper only, and the calling test goes on. The file is closed
// when it goes out of scope, so the bytes are written out before the command reads them.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class ChartFileCommandsTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<app::AppContext> context_;
    // Unlike the context, the dialogs and the directory live as long as the test object: init
    // clears the first, and files in the second stay from one data row to the next.
    ui::ScriptedDialogs dialogs_;
    QTemporaryDir dir_;

    void ExpectEarlierChartKept() {
        const chart::CurrentChart earlier = EarlierChart();
        QVERIFY(context_->chart.Record == earlier.Record);
        QCOMPARE(context_->chart.FilePath, earlier.FilePath);
        QVERIFY(!context_->requests.ChartReloadRequest);
    }

  private slots:
    void init() {
        context_ = std::make_unique<app::AppContext>();
        context_->chart = EarlierChart();
        dialogs_.Clear();
        QVERIFY(dir_.isValid());
    }
    void cleanup() {
        QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs_);
        // A file still queued means that the command never opened the dialog the test had
        // prepared.
        QCOMPARE(dialogs_.PendingFiles(), std::size_t{0});
    }

    void LoadAsksForAChartFileAndRaisesTheReload() {
        dialogs_.QueueFile(kSamples + "chartB-linear");  // the dialog adds ".CHT"
        QVERIFY(chart::LoadChartCommand(nullptr, *context_, dialogs_));
        QCOMPARE(dialogs_.FileDialogs().size(), std::size_t{1});
        const ui::FileDialogCall& call = dialogs_.FileDialogs().front();
        QVERIFY(call.kind == ui::FileDialogCall::Kind::Open);
        QCOMPARE(call.request.filter, QString("Charts (*.CHT *.KAP *.TIF *.TIFF *.MBTILES)|"
                                              "*.CHT;*.KAP;*.TIF;*.TIFF;*.MBTILES"));
        QCOMPARE(call.request.defaultExtension, QString("CHT"));
        QCOMPARE(call.request.fileName, QString());
        const chart::ChartRecord& record = context_->chart.Record;
        // QCOMPARE allows floats a small relative difference, so the reference, 52°40'N 4°20'E,
        // can be written as a sum.
        QCOMPARE(record.RefLat, 52.0f + 40.0f / 60.0f);
        QCOMPARE(record.RefLon, 4.0f + 20.0f / 60.0f);
        QCOMPARE(record.RefX, 160.0f);
        QCOMPARE(record.RefY, 150.0f);
        QCOMPARE(record.Scale, -40.0f);
        // The picture's path is kept as the chart file gives it, relative, while FilePath is the
        // full path with the extension added.
        QCOMPARE(QString::fromStdString(record.BitmapPath), QString("samples/chartB-linear.png"));
        QCOMPARE(QString::fromStdString(context_->chart.FilePath.string()),
                 kSamples + "chartB-linear.CHT");
        QVERIFY(context_->requests.ChartReloadRequest);
        QVERIFY(dialogs_.Messages().empty());
    }

    void CancelChangesNothing() {
        dialogs_.QueueCancel();
        QVERIFY(!chart::LoadChartCommand(nullptr, *context_, dialogs_));
        ExpectEarlierChartKept();
        QVERIFY(dialogs_.Messages().empty());
    }

    // The current chart file path is only taken with a chart read from it: a file that is
    // missing or no sound chart leaves the chart the window would find its picture by.
    void FileThatCannotBeTakenKeepsTheCurrentChart_data() {
        QTest::addColumn<QByteArray>("bytes");  // empty: no file at all
        QTest::addColumn<QString>("message");   // %1: the file's path
        QTest::newRow("missing") << QByteArray() << QStringLiteral("File not found");
        QTest::newRow("shorter than its header")
            << QByteArray(30, ' ')
            << QStringLiteral(
                   "%1 is not a chart file: it holds 30 bytes, fewer than the 47 of a chart "
                   "record");
        // 47 bytes are just enough for a record, so this file passes the length check that stops
        // the 30 bytes above and is refused for its scale.
        QByteArray zeroScale(47, '\0');
        QTest::newRow("zero scale")
            << zeroScale << QStringLiteral("%1 is not a chart file: Scale must not be 0");
    }
    void FileThatCannotBeTakenKeepsTheCurrentChart() {
        QFETCH(QByteArray, bytes);
        const QString path = dir_.filePath(QStringLiteral("bad.CHT"));
        // The rows share one path, and a file left by an earlier row would be read in place of
        // this row's bytes.
        QFile::remove(path);
        if (!bytes.isEmpty()) {
            WriteBytes(path, bytes);
        }
        dialogs_.QueueFile(path);
        QVERIFY(!chart::LoadChartCommand(nullptr, *context_, dialogs_));
        QFETCH(QString, message);
        // "File not found" has no %1, so arg leaves it as it is; the other texts get the path.
        QCOMPARE(dialogs_.MessageTexts(), QStringList{message.arg(path)});
        QVERIFY(dialogs_.Messages().front().beep);
        QVERIFY(dialogs_.Messages().front().buttons == ui::Buttons::Ok);
        ExpectEarlierChartKept();
    }

    // The loader of the command line's "c" option: no dialog.
    void LoadFromAPathTakesNoDialog() {
        QVERIFY(chart::LoadChartFromPath(nullptr, *context_, dialogs_,
                                         (kSamples + "chartA-mercator.CHT").toStdString()));
        QVERIFY(dialogs_.FileDialogs().empty());
        QVERIFY(context_->chart.Record.Scale > 0.0f);
        QVERIFY(context_->requests.ChartReloadRequest);

        // Success and failure are tested in one function, with no init between them, so the
        // request and the chart are put back by hand. Otherwise the request raised above would
        // look like one raised by the failed load.
        context_->requests.ChartReloadRequest = false;
        context_->chart = EarlierChart();
        QVERIFY(!chart::LoadChartFromPath(nullptr, *context_, dialogs_,
                                          dir_.filePath("none.CHT").toStdString()));
        QCOMPARE(dialogs_.MessageTexts(), QStringList{"File not found"});
        ExpectEarlierChartKept();
    }
};

QTEST_MAIN(ChartFileCommandsTest)
#include "chart_file_commands_test.moc"
