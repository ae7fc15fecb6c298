/*
 * Runs the import and export commands of the main window by their menu item names and checks the
 * files, the lists and the dialogs that result. A test first queues the answers to the dialogs,
 * then triggers the command, and only then compares, because the command runs through its dialogs
 * before Trigger returns. Qt Test calls init and cleanup around each test and each data row, so a
 * row starts with a new window, and cleanup fails when a queued answer was not used. Change
 * notifications are counted to show that a command refills a list once, however many waypoints it
 * brings.
 */
#include <QFile>
#include <QtTest>

#include <string>
#include <vector>

#include "tests/waypoints/widgets/exchange_fixture.h"
#include "tests/waypoints/widgets/modal_helper.h"
#include "waypoints/waypoint_record.h"

using waypoints::MakeWaypoint;
using waypoints::WaypointRecord;

namespace {

// Ends in a slash, so file names are simply added to it. VOYAGO_TEST_DATA must be a string
// literal, since it is joined to the next one at compile time.
const QString kData = QStringLiteral(VOYAGO_TEST_DATA "/waypoints/");

// The waypoints of the golden export files, as they are before the export upper-cases them.
std::vector<WaypointRecord> Sample() {
    // The first two positions are exact as floats and come back unchanged from a file. The third
    // lies just below 53 degrees, at about 59.9998 minutes, which rounds to 60.000 and must carry
    // into the degrees; its tiny western longitude rounds to zero. Read back, it is 53, 0. The
    // names hold a '#', a comma, an underscore and lower case to show what the export does to
    // them.
    return {MakeWaypoint("Buoy #3, west", {-5.5f, 4.25f}),
            MakeWaypoint("IJmuiden Haven", {52.46875f, 4.5625f}),
            MakeWaypoint("mark-1_ok", {52.999996f, -0.0000001f})};
}

// Answers the next route id dialog with `typed` and "&Ok", or with "&Cancel" when it is empty.
void AnswerRouteId(const QString& typed) {
    // Must be called before the command is triggered, since the dialog holds up the test until it
    // is answered. The text is captured by value because the lambda runs after this function has
    // returned.
    WhenDialogOpens("gpsrtnr", [typed](QDialog* dialog) {
        if (typed.isEmpty()) {
            Click(dialog, "cancel");
            return;
        }
        SetText(dialog, "routenr", typed);
        Click(dialog, "ok");
    });
}

// A route file holding route 3 and route 12, with a header and a blank line that belong to no
// route.
QByteArray RoutesThreeAndTwelve() {
    // Builds both routes from the golden file of route 7, whose lines start with "7 ". The
    // replacement changes each "7 " in the text, so the golden file may hold that pair only as the
    // route number.
    const QByteArray route7 = Bytes(kData + "garmin_route7.RWP");
    QByteArray three = route7;
    three.replace("7 ", "3 ");
    QByteArray twelve = route7;
    twelve.replace("7 ", "12 ");
    // Route 3 keeps its three lines, while route 12 gets only the first one with its line end, so
    // the number of entries tells which route was imported.
    return "Garmin routes\r\n\r\n" + three + twelve.left(twelve.indexOf("\r\n") + 2);
}

}  // namespace

// Qt Test finds the tests as private slots and runs them in the order declared here; a function
// declared elsewhere in the class is not run. A slot ending in "_data" fills the table for the
// slot of the same name without that ending, which then runs once for each row.
class GarminCommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void waypointImportReplacesTheStoreOnceAndNamesTheWpFile();
    void importsOfAFileThatCannotBeReadChangeNothing_data();
    void importsOfAFileThatCannotBeReadChangeNothing();
    void importsBeyondTheCapacitySayHowManyWereNotLoaded_data();
    void importsBeyondTheCapacitySayHowManyWereNotLoaded();
    void routeImportTakesTheChosenRouteOnly();
    void routeImportEndsWhenTheRouteIdIsCancelled();
    void trackImportReplacesTheTrace();
    void exportWritesTheLinesAndUpperCasesTheNames_data();
    void exportWritesTheLinesAndUpperCasesTheNames();
    void exportToAnExistingFileAsks_data();
    void exportToAnExistingFileAsks();
    void exportsOfNothingSaySoBeforeAnyDialog_data();
    void exportsOfNothingSaySoBeforeAnyDialog();
    void failedWritesSaySo_data();
    void failedWritesSaySo();
    void exportRefusesAPositionOffTheGlobeNamingTheWaypoint();

  private:
    QString Path(const char* name) const { return x_.Path(name); }
    void StoreSample() const;
    void FillTrace() const;

    ExchangeFixture x_;
};

void GarminCommandsTest::init() {
    // Start makes the window and its context, so the fixed clock can only be set after it. With it
    // no result depends on the time of the run.
    x_.Start();
    x_.h->context.decoders.LocalTime = [] { return nmea::LocalDateTime{2026, 12, 21, 2, 3, 4}; };
}

void GarminCommandsTest::cleanup() {
    // Clears both unsaved flags before the window closes, so a test may leave an imported list
    // unsaved without answering a question for it.
    x_.Finish();
}

// Puts the same three records into the waypoints and the route, so a test can show that a command
// touches one list and not the other. Each added record sends a notification, so tests that count
// reset the counters afterwards. It can be const because only the window behind the fixture's
// pointer changes.
void GarminCommandsTest::StoreSample() const {
    for (const WaypointRecord& record : Sample()) {
        x_.h->context.waypoints.Append(record);
        x_.h->context.routes.AddEntry(record);
    }
}

void GarminCommandsTest::FillTrace() const {
    // One point is enough: a test that expects the trace to be left alone checks that the count is
    // still 1.
    x_.h->context.tracks.Trace.Replace({MakeWaypoint("kept", {1.0f, 2.0f})});
}

void GarminCommandsTest::waypointImportReplacesTheStoreOnceAndNamesTheWpFile() {
    x_.h->context.waypoints.Append(MakeWaypoint("Replaced", {1.0f, 1.0f}));
    // Adding the waypoint above already sent a notification; only those of the import shall count.
    x_.waypointNotes = 0;
    const QString file = Path("home.SWP");
    WriteBytes(file, Bytes(kData + "garmin_export.SWP"));
    x_.h->dialogs.QueueFile(Path("home"));  // the dialog adds ".SWP"
    x_.h->Trigger("g_imp_wp");

    const ui::FileDialogCall& call = x_.h->dialogs.FileDialogs().front();
    QVERIFY(call.kind == ui::FileDialogCall::Kind::Open);
    QCOMPARE(call.request.filter, QString("Garmin waypoints (*.SWP)|*.SWP"));
    QCOMPARE(call.request.defaultExtension, QString("SWP"));
    QCOMPARE(call.request.fileName, QString());
    QVERIFY(x_.h->dialogs.Messages().empty());
    const std::vector<WaypointRecord>& store = x_.h->context.waypoints.Waypoints();
    // The names in the file are short forms made by the export: '#' is left out and the rest is
    // cut to six characters, so "BUOY #3, WEST" became "BUOY 3". The import cannot bring the long
    // names back.
    QCOMPARE(Names(store), (QStringList{"BUOY 3", "IJMUID", "MARK-1"}));
    QCOMPARE(store[0].Pos(), (nav::Position{-5.5f, 4.25f}));
    QCOMPARE(store[1].Pos(), (nav::Position{52.46875f, 4.5625f}));
    // The list came from a .SWP file and is in no .WP file yet, so it counts as unsaved, although
    // its file name is already set to home.WP for the next save.
    QVERIFY(x_.h->context.waypoints.WaypointsUnsaved);
    QCOMPARE(x_.waypointNotes, 1);
    QCOMPARE(QString::fromStdString(x_.h->context.waypoints.WaypointFileName), Path("home.WP"));
}

void GarminCommandsTest::importsOfAFileThatCannotBeReadChangeNothing_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("file");
    QTest::newRow("g_imp_wp") << "g_imp_wp"
                              << "gone.SWP";
    QTest::newRow("g_inp_route") << "g_inp_route"
                                 << "gone.RWP";
    QTest::newRow("g_inp_track") << "g_inp_track"
                                 << "gone.TWP";
    QTest::newRow("g_imp_gpx") << "g_imp_gpx"
                               << "gone.GPX";
    // Here the path exists but is a folder, which fails with another system text than a missing
    // file.
    QTest::newRow("g_imp_wp folder") << "g_imp_wp"
                                     << "folder.SWP";
}

void GarminCommandsTest::importsOfAFileThatCannotBeReadChangeNothing() {
    QFETCH(QString, item);
    QFETCH(QString, file);
    StoreSample();
    FillTrace();
    // Filling the lists has sent notifications, so the counters must go back to 0 before the
    // command runs.
    x_.ResetNotes();
    QVERIFY(QDir(x_.h->dir.path()).mkdir("folder.SWP"));
    const QString path = x_.h->dir.filePath(file);
    // The route command asks for the route id before the file, so the dialog needs its answer even
    // though the file cannot be read.
    if (item == "g_inp_route") {
        AnswerRouteId("3");
    }
    x_.h->dialogs.QueueFile(path);
    x_.h->Trigger(item.toLatin1().constData());

    const QString reason =
        file.startsWith("folder") ? "Is a directory" : "No such file or directory";
    QCOMPARE(x_.h->dialogs.MessageTexts(), QStringList{path + ": " + reason});
    QVERIFY(x_.h->dialogs.Messages().front().beep);
    // The lists still hold the sample in its own spelling, so a failed import must not empty them
    // before the file has been read.
    QCOMPARE(Names(x_.h->context.waypoints.Waypoints()), Names(Sample()));
    QCOMPARE(Names(x_.h->context.routes.RouteList()), Names(Sample()));
    QCOMPARE(x_.h->context.tracks.Trace.Count(), std::size_t{1});
    QVERIFY(!x_.h->context.waypoints.WaypointsUnsaved);
    QVERIFY(!x_.h->context.routes.RouteUnsaved);
    QCOMPARE(x_.waypointNotes, 0);
    QCOMPARE(x_.routeNotes, 0);
}

void GarminCommandsTest::importsBeyondTheCapacitySayHowManyWereNotLoaded_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("message");
    QTest::newRow("g_imp_wp") << "g_imp_wp"
                              << "Only 32767 waypoints can be kept; 3 were not loaded";
    QTest::newRow("g_inp_route") << "g_inp_route"
                                 << "Only 32767 route entries can be kept; 3 were not loaded";
}

void GarminCommandsTest::importsBeyondTheCapacitySayHowManyWereNotLoaded() {
    QFETCH(QString, item);
    QFETCH(QString, message);
    const bool route = item == "g_inp_route";
    const QByteArray route7 = Bytes(kData + "garmin_route7.RWP");
    // Takes the first line of the golden file with its two-byte line end.
    const QByteArray line = route7.left(route7.indexOf("\r\n") + 2);
    QByteArray lines;
    // 32770 lines against a limit of 32767 leave 3 over. A waypoint line is the route line without
    // the two characters "7 " at its front.
    for (int i = 0; i < 32770; ++i) {
        lines += route ? line : line.mid(2);
    }
    const QString file = Path(route ? "many.RWP" : "many.SWP");
    WriteBytes(file, lines);
    if (route) {
        AnswerRouteId("7");
    }
    x_.h->dialogs.QueueFile(file);
    x_.h->Trigger(item.toLatin1().constData());

    QCOMPARE(x_.h->dialogs.MessageTexts(), QStringList{message});
    const std::size_t count =
        route ? x_.h->context.routes.RouteCount() : x_.h->context.waypoints.WaypointCount();
    QCOMPARE(count, std::size_t{32767});
    // Filling a list to its limit still sends one notification, not one for each waypoint.
    QCOMPARE(route ? x_.routeNotes : x_.waypointNotes, 1);
}

void GarminCommandsTest::routeImportTakesTheChosenRouteOnly() {
    x_.h->context.routes.AddEntry(MakeWaypoint("Replaced", {1.0f, 1.0f}));
    const QString file = Path("routes.RWP");
    WriteBytes(file, RoutesThreeAndTwelve());
    x_.routeNotes = 0;
    // Route 12 stands behind route 3 in the file and has one line, so a single "BUOY 3" shows that
    // the three lines of route 3 were passed over.
    AnswerRouteId("12");
    x_.h->dialogs.QueueFile(file);
    x_.h->Trigger("g_inp_route");
    const ui::FileDialogCall& call = x_.h->dialogs.FileDialogs().front();
    QVERIFY(call.kind == ui::FileDialogCall::Kind::Open);
    QCOMPARE(call.request.filter, QString("Garmin routes (*.RWP)|*.RWP"));
    QCOMPARE(call.request.defaultExtension, QString("RWP"));
    QCOMPARE(Names(x_.h->context.routes.RouteList()), QStringList{"BUOY 3"});
    QVERIFY(x_.h->context.routes.RouteUnsaved);
    QCOMPARE(x_.routeNotes, 1);
    QCOMPARE(QString::fromStdString(x_.h->context.waypoints.WaypointFileName), Path("routes.WP"));

    // The blank and the header line add no legs; the imported route is not saved yet.
    x_.h->dialogs.QueueAnswer(ui::Answer::Yes);
    AnswerRouteId("3");
    x_.h->dialogs.QueueFile(file);
    x_.h->Trigger("g_inp_route");
    QCOMPARE(Names(x_.h->context.routes.RouteList()), (QStringList{"BUOY 3", "IJMUID", "MARK-1"}));
    QCOMPARE(x_.h->context.routes.RouteList()[2].Pos(), (nav::Position{53.0f, 0.0f}));

    // Without this the third import would ask again and find no answer queued.
    x_.h->context.routes.RouteUnsaved = false;
    // The id is compared as a whole: "1" must not match route 12. No line fits, so the route ends
    // up empty, and an empty route is not marked as unsaved.
    AnswerRouteId("1");
    x_.h->dialogs.QueueFile(file);
    x_.h->Trigger("g_inp_route");
    QCOMPARE(x_.h->context.routes.RouteCount(), std::size_t{0});
    QVERIFY(!x_.h->context.routes.RouteUnsaved);
    // The list covers all three imports, so the one question is also the only message; a route id
    // that is not in the file is not reported.
    QCOMPARE(x_.h->dialogs.MessageTexts(),
             QStringList{QStringLiteral("Route is not saved, load anyway?")});
}

void GarminCommandsTest::routeImportEndsWhenTheRouteIdIsCancelled() {
    StoreSample();
    // Set by hand so that any change of the name by a cancelled import would show.
    x_.h->context.waypoints.WaypointFileName = "kept.WP";
    AnswerRouteId("");
    x_.h->Trigger("g_inp_route");
    // Cancelling the route id ends the command before the file dialog, so no answer for a file is
    // queued here.
    QVERIFY(x_.h->dialogs.FileDialogs().empty());
    QCOMPARE(x_.h->context.routes.RouteCount(), std::size_t{3});

    // A cancelled file dialog ends it too, and keeps the waypoint file name.
    AnswerRouteId("3");
    x_.h->dialogs.QueueCancel();
    x_.h->Trigger("g_inp_route");
    // Counts both attempts: the first opened no file dialog, the second opened one.
    QCOMPARE(x_.h->dialogs.FileDialogs().size(), std::size_t{1});
    QCOMPARE(x_.h->context.routes.RouteCount(), std::size_t{3});
    QCOMPARE(x_.h->context.waypoints.WaypointFileName, std::string("kept.WP"));
    QVERIFY(x_.h->dialogs.Messages().empty());
}

void GarminCommandsTest::trackImportReplacesTheTrace() {
    FillTrace();
    const QString file = Path("log.TWP");
    // Degrees and minutes with a letter for the side: 52 + 22.5 / 60 = 52.375 and 4 + 54 / 60 =
    // 4.9. S and W make the values negative, so the second point is -5.5, -4.25.
    WriteBytes(file, "052 22.500 N 004 54.000 E\r\n005 30.000 S 004 15.000 W\r\n");
    x_.h->dialogs.QueueFile(file);
    x_.h->Trigger("g_inp_track");
    const ui::FileDialogCall& call = x_.h->dialogs.FileDialogs().front();
    QCOMPARE(call.request.filter, QString("Garmin trackdata (*.TWP)|*.TWP"));
    QCOMPARE(call.request.defaultExtension, QString("TWP"));
    QVERIFY(x_.h->dialogs.Messages().empty());
    const track::Track& trace = x_.h->context.tracks.Trace;
    QCOMPARE(trace.Count(), std::size_t{2});
    QCOMPARE(trace[0].Pos(), (nav::Position{52.375f, 4.9f}));
    QCOMPARE(trace[1].Pos(), (nav::Position{-5.5f, -4.25f}));
    QCOMPARE(QString::fromStdString(trace[0].TrimmedName()), QString());
    // The two points lie 57.875 degrees of latitude apart, at 60 miles a degree 3472.5 miles
    // before the longitude is counted. Legs left from the old single point would give far less.
    QVERIFY(trace.DistanceRun(1.0f) > 3000.0f);  // the legs follow the new points
    QCOMPARE(QString::fromStdString(x_.h->context.waypoints.WaypointFileName), Path("log.WP"));
}

void GarminCommandsTest::exportWritesTheLinesAndUpperCasesTheNames_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("golden");
    QTest::newRow("g_exp_wp") << "g_exp_wp"
                              << "garmin_export.SWP";
    QTest::newRow("g_exp_route") << "g_exp_route"
                                 << "garmin_route7.RWP";
}

void GarminCommandsTest::exportWritesTheLinesAndUpperCasesTheNames() {
    QFETCH(QString, item);
    QFETCH(QString, golden);
    StoreSample();
    const bool route = item == "g_exp_route";
    if (route) {
        AnswerRouteId("7");
    }
    const QString file = Path(route ? "out.RWP" : "out.SWP");
    x_.h->dialogs.QueueFile(file);
    // The sample was added one record at a time, so the counters are reset just before the
    // command.
    x_.ResetNotes();
    x_.h->Trigger(item.toLatin1().constData());

    const ui::FileDialogCall& call = x_.h->dialogs.FileDialogs().front();
    QVERIFY(call.kind == ui::FileDialogCall::Kind::Open);  // the Garmin exports use the open form
    QCOMPARE(call.request.fileName, QString());
    QVERIFY(x_.h->dialogs.Messages().empty());
    QCOMPARE(Bytes(file), Bytes(kData + golden));
    const std::vector<WaypointRecord>& exported =
        route ? x_.h->context.routes.RouteList() : x_.h->context.waypoints.Waypoints();
    // The export changes the names in the window too, but only to upper case; the cut to six
    // characters is made in the file alone.
    QCOMPARE(Names(exported), (QStringList{"BUOY #3, WEST", "IJMUIDEN HAVEN", "MARK-1_OK"}));
    // The list that was not exported must keep its spelling, although both were filled from the
    // same records.
    const std::vector<WaypointRecord>& other =
        route ? x_.h->context.waypoints.Waypoints() : x_.h->context.routes.RouteList();
    QCOMPARE(Names(other), Names(Sample()));
    QCOMPARE(route ? x_.routeNotes : x_.waypointNotes, 1);
    QCOMPARE(QString::fromStdString(x_.h->context.waypoints.WaypointFileName), Path("out.WP"));
}

void GarminCommandsTest::exportToAnExistingFileAsks_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("expected");  // "old", "new" or "old+new"
    // The answers travel through the table as int and are cast back to the enum in the test.
    const int append = int(ui::FileExistsAnswer::Append);
    const int overwrite = int(ui::FileExistsAnswer::Overwrite);
    const int cancel = int(ui::FileExistsAnswer::Cancel);
    QTest::newRow("waypoints append") << "g_exp_wp" << append << "old+new";
    QTest::newRow("waypoints overwrite") << "g_exp_wp" << overwrite << "new";
    QTest::newRow("waypoints cancel") << "g_exp_wp" << cancel << "old";
    QTest::newRow("route append") << "g_exp_route" << append << "old+new";
    QTest::newRow("route overwrite") << "g_exp_route" << overwrite << "new";
    QTest::newRow("route cancel") << "g_exp_route" << cancel << "old";
}

void GarminCommandsTest::exportToAnExistingFileAsks() {
    QFETCH(QString, item);
    QFETCH(int, answer);
    QFETCH(QString, expected);
    StoreSample();
    const bool route = item == "g_exp_route";
    const QString file = Path("old.TXT");
    // Longer than what is exported, so that an overwrite that does not cut the file shows.
    const QByteArray old = QByteArray(300, 'x') + "\r\n";
    WriteBytes(file, old);
    if (route) {
        AnswerRouteId("7");
    }
    x_.h->dialogs.QueueFile(file);
    x_.h->dialogs.QueueFileExistsAnswer(ui::FileExistsAnswer(answer));
    x_.h->Trigger(item.toLatin1().constData());

    // The question comes after the file has been chosen and before anything is written, so a
    // cancel leaves the old bytes as they were.
    QCOMPARE(x_.h->dialogs.MessageTexts(), QStringList{"File already exists"});
    QCOMPARE(x_.h->dialogs.Messages().front().buttons, ui::Buttons::AppendOverwriteCancel);
    const QByteArray lines = Bytes(kData + (route ? "garmin_route7.RWP" : "garmin_export.SWP"));
    // What the file must hold afterwards: the old bytes after a cancel, only the new lines after
    // an overwrite, and the old bytes followed by the new lines after an append.
    const QByteArray want = expected == "old" ? old : expected == "new" ? lines : old + lines;
    QCOMPARE(Bytes(file), want);
    // No second file may be left in the folder, and the name keeps the extension .TXT that was
    // typed.
    QCOMPARE(QDir(x_.h->dir.path()).entryList(QDir::Files), QStringList{"old.TXT"});
    const std::vector<WaypointRecord>& exported =
        route ? x_.h->context.routes.RouteList() : x_.h->context.waypoints.Waypoints();
    // The names turn to upper case only when the export goes ahead; after a cancel they are as
    // they were.
    QCOMPARE(Names(exported).front(),
             QString(expected == "old" ? "Buoy #3, west" : "BUOY #3, WEST"));
}

void GarminCommandsTest::exportsOfNothingSaySoBeforeAnyDialog_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("message");
    QTest::newRow("g_exp_wp") << "g_exp_wp"
                              << "No waypoints loaded";
    QTest::newRow("g_exp_route") << "g_exp_route"
                                 << "No routes loaded";
    QTest::newRow("g_exp_gpx") << "g_exp_gpx"
                               << "No waypoints, route or track to export";
}

void GarminCommandsTest::exportsOfNothingSaySoBeforeAnyDialog() {
    QFETCH(QString, item);
    QFETCH(QString, message);
    // The GPX row still has to report that there is nothing to export, although the trace holds a
    // point.
    x_.h->context.tracks.Trace.Replace(
        {MakeWaypoint("", {1.0f, 2.0f})});  // the trace is not exported
    // No answer is set up for the route id either, so for the route row the message must come
    // before that dialog as well as before the file dialog.
    x_.h->Trigger(item.toLatin1().constData());
    QCOMPARE(x_.h->dialogs.MessageTexts(), QStringList{message});
    QVERIFY(x_.h->dialogs.Messages().front().beep);
    QVERIFY(x_.h->dialogs.FileDialogs().empty());
}

void GarminCommandsTest::failedWritesSaySo_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("answer");  // to "File already exists", -1 when not asked
    QTest::addColumn<QString>("message");
    const int append = int(ui::FileExistsAnswer::Append);
    const int overwrite = int(ui::FileExistsAnswer::Overwrite);
    // A file in a missing folder does not exist, so there is nothing to ask about. The folder and
    // the link do exist, so those rows first pass through the question.
    QTest::newRow("waypoints into a missing folder")
        << "g_exp_wp"
        << "missing/out.SWP" << -1 << "No such file or directory";
    QTest::newRow("route into a missing folder")
        << "g_exp_route"
        << "missing/out.RWP" << -1 << "No such file or directory";
    QTest::newRow("gpx into a missing folder")
        << "g_exp_gpx"
        << "missing/out.GPX" << -1 << "No such file or directory";
    QTest::newRow("overwriting a folder") << "g_exp_wp"
                                          << "folder.SWP" << overwrite << "Is a directory";
    QTest::newRow("appending to a folder") << "g_exp_wp"
                                           << "folder.SWP" << append << "Is a directory";
    QTest::newRow("appending to a full disk") << "g_exp_wp"
                                              << "full.SWP" << append << "No space left on device";
}

void GarminCommandsTest::failedWritesSaySo() {
    QFETCH(QString, item);
    QFETCH(QString, file);
    QFETCH(int, answer);
    QFETCH(QString, message);
    StoreSample();
    QVERIFY(QDir(x_.h->dir.path()).mkdir("folder.SWP"));
    // On Linux a write to /dev/full fails with the error of a full disk, while opening it works.
    // The link gives it a name in the test's own folder, so the failure comes from the write or
    // the close and not from the open.
    QVERIFY(
        QFile::link("/dev/full", x_.h->dir.filePath("full.SWP")));  // a disk that is always full
    const QString path = x_.h->dir.filePath(file);
    if (item == "g_exp_route") {
        AnswerRouteId("7");
    }
    x_.h->dialogs.QueueFile(path);
    QStringList shown;
    // The messages are compared in order: the question, when there is one, and then the reason of
    // the failure.
    if (answer >= 0) {
        x_.h->dialogs.QueueFileExistsAnswer(ui::FileExistsAnswer(answer));
        shown << "File already exists";
    }
    x_.h->Trigger(item.toLatin1().constData());
    shown << message;
    QCOMPARE(x_.h->dialogs.MessageTexts(), shown);
    QVERIFY(x_.h->dialogs.Messages().back().beep);
    // Overwriting must not remove a folder that stands at the chosen path.
    QVERIFY(QFileInfo(x_.h->dir.filePath("folder.SWP")).isDir());
    // No ordinary file may be left by a failed export, neither a half-written one nor a temporary
    // one. Links are left out of the list because full.SWP is one.
    QCOMPARE(QDir(x_.h->dir.path()).entryList(QDir::Files | QDir::NoSymLinks), QStringList());
}

void GarminCommandsTest::exportRefusesAPositionOffTheGlobeNamingTheWaypoint() {
    StoreSample();
    // Latitude 95 is beyond the pole. The record is added last, behind three good ones, so the
    // positions have to be checked before the first line is written.
    WaypointRecord wrong = MakeWaypoint("Far away", {95.0f, 4.0f});
    x_.h->context.waypoints.Append(wrong);
    const QString file = Path("out.SWP");
    x_.h->dialogs.QueueFile(file);
    x_.h->Trigger("g_exp_wp");
    QCOMPARE(x_.h->dialogs.MessageTexts(),
             QStringList{"The position of Far away is no latitude and longitude on the globe; "
                         "nothing was exported"});
    QVERIFY(!QFile::exists(file));
    // The refusal also comes before the names are changed: the first waypoint is still in its own
    // spelling.
    QCOMPARE(Names(x_.h->context.waypoints.Waypoints()).front(), QString("Buoy #3, west"));
}

// Makes the main function with its application object, which the window needs. The moc output is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(GarminCommandsTest)
#include "garmin_commands_test.moc"
