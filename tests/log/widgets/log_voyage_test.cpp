/*
 * Runs the whole path of a log, from a replayed sample file through the main window to the log
 * file and back through the command line tool. The test fires the window's timers by hand, so it
 * decides how far the replay has moved at each log entry. It keeps the panel's texts from just
 * before the log ticks and later compares them with the cells that the tool prints as JSON, one
 * object per line.
 */
#include <QAction>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include "app/app_context.h"
#include "app/widgets/main_menu.h"
#include "app/widgets/main_window.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/timer_tick.h"
#include "tests/waypoints/widgets/modal_helper.h"
#include "ui/scripted_dialogs.h"

namespace {

const QString kSample = QStringLiteral(VOYAGO_TEST_DATA "/../../samples/IJMUIDEN.TST");

// The tool is looked up in the folder that holds the main program, so both have to be built into
// the same place.
QString ToolPath() {
    return QFileInfo(QStringLiteral(VOYAGO_PROGRAM)).absolutePath() + QStringLiteral("/voyagotool");
}

}  // namespace

// A voyage replayed from the sample test file with the log running: every line the log writes
// reads back through `voyagotool log dump` with the texts the live panel showed at its tick.
class LogVoyageTest : public QObject {
    Q_OBJECT

  private slots:
    void replayedVoyageLogsTheLiveLabelsAndTheToolReadsThemBack() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // This has to be set before the context and the window are built, so that anything reading
        // it during their construction finds the path in the temporary folder.
        qputenv("VOYAGO_INI", dir.filePath(QStringLiteral("GPS.ini")).toLocal8Bit());
        ui::ScriptedDialogs dialogs;
        app::AppContext context;
        app::MainWindow window(context, dialogs);
        window.StartUp(("/f " + kSample).toStdString(), app::StartUpOptions{false});
        QVERIFY(window.TestTimer().isActive());

        const QString log = dir.filePath(QStringLiteral("voyage.log"));
        // The handler is registered before the menu action because the action does not return
        // until the dialog has closed.
        WhenDialogOpens(QStringLiteral("gpslog"), [&log](QDialog* dialog) {
            SetText(dialog, "logfile", log);
            SetText(dialog, "interval", QStringLiteral("1"));
            Click(dialog, "startlog");
        });
        window.Menu().Action(QStringLiteral("l_start"))->trigger();
        QVERIFY(context.log.IsActive());

        std::vector<QStringList> shown;  // the six label texts at each entry
        for (int entry = 0; entry < 5; ++entry) {
            for (int line = 0; line < 60; ++line) {
                Tick(window.TestTimer());
            }
            Tick(window.RecTimer());
            // The texts are taken after the replay has moved and before the log ticks. Only the
            // log timer is fired in between, so the entry written there should carry these same
            // texts.
            const nmea::LiveLabels& labels = context.labels;
            shown.push_back(
                {QString::fromStdString(labels.datum), QString::fromStdString(labels.tijd),
                 QString::fromStdString(labels.latitude), QString::fromStdString(labels.longitude),
                 QString::fromStdString(labels.speed), QString::fromStdString(labels.course)});
            // The first entry comes at the first tick, the others every 61 ticks.
            for (int tick = 0; tick < (entry == 0 ? 1 : 61); ++tick) {
                Tick(window.LogTimer());
            }
        }
        window.Menu().Action(QStringLiteral("l_stop"))->trigger();

        QProcess tool;
        tool.start(ToolPath(), {QStringLiteral("log"), QStringLiteral("dump"), log});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        // Trimming removes the last line end; otherwise split would return an empty extra piece
        // and the count would be one too high.
        const QList<QByteArray> lines = tool.readAllStandardOutput().trimmed().split('\n');
        QCOMPARE(lines.size(), qsizetype(shown.size()));
        QString previousTime;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QJsonObject row = QJsonDocument::fromJson(lines[i]).object();
            QCOMPARE(row.value(QStringLiteral("tabs")).toInt(), 8);
            const QJsonArray cells = row.value(QStringLiteral("cells")).toArray();
            QCOMPARE(cells.size(), 8);
            QStringList texts;
            for (int c = 0; c < 6; ++c) {
                // Only the first six cells come straight from the panel. Distance and remark are
                // made by the log itself and are checked separately below.
                texts << cells[c].toString();
            }
            // Equality here also covers the character conversion, since the degree sign is one
            // byte in the log file and has to come back as the same character.
            QCOMPARE(texts, shown[static_cast<std::size_t>(i)]);
            QVERIFY(!texts[2].isEmpty() && texts[2].contains(QString::fromUtf8("\u00b0")));
            QVERIFY(texts[1] != previousTime);  // the voyage moved on between entries
            previousTime = texts[1];
            QVERIFY(cells[6].toString().endsWith(QStringLiteral("Nm")));
            QCOMPARE(cells[7].toString(), i == 0 ? QStringLiteral("Start logging") : QString());
        }
        // Only the last line is checked, because the first entry has nothing behind it and its
        // distance may be zero.
        QVERIFY(QJsonDocument::fromJson(lines.back()).object()["cells"].toArray()[6].toString() !=
                QStringLiteral("0.00Nm"));  // the distance run adds up
        window.close();
        QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs);
    }
};

QTEST_MAIN(LogVoyageTest)
#include "log_voyage_test.moc"
