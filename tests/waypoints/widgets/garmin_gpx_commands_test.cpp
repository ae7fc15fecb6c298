/*
 * Drives the GPX import and export commands from start to end: a file choice is queued in the
 * scripted dialogs, the command is triggered by name, and the stores, tracks, messages and files
 * on disk are then checked. The choice must be queued before the trigger, as the command asks for
 * it while it runs. Tests that count change notes fill the stores first and reset the notes after,
 * so that the counts tell of the command alone. Import is checked against small documents written
 * here, and export by reading the written file back.
 */
#include <QFile>
#include <QtTest>

#include <vector>

#include "exchange/qt/gpx_file.h"
#include "tests/waypoints/widgets/exchange_fixture.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/widgets/file_commands.h"

using waypoints::MakeWaypoint;
using waypoints::WaypointRecord;

namespace {

const QByteArray kHeader11 =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";

// One waypoint, two routes of two points and one point, and one track of two segments with a
// single point each. It must stay below kHeader11, since objects of one source file are
// initialised in the order they are defined.
const QByteArray kAllKinds = kHeader11 +
                             "<wpt lat=\"52.5\" lon=\"4.25\"><name>Harbour</name></wpt>\n"
                             "<rte><rtept lat=\"52\" lon=\"4\"><name>R1</name></rtept>\n"
                             "<rtept lat=\"53\" lon=\"5\"><name>R2</name></rtept></rte>\n"
                             "<rte><rtept lat=\"1\" lon=\"1\"><name>Second</name></rtept></rte>\n"
                             "<trk><trkseg><trkpt lat=\"51\" lon=\"3\"/></trkseg>\n"
                             "<trkseg><trkpt lat=\"51.5\" lon=\"3.5\"/></trkseg></trk>\n"
                             "</gpx>\n";

}  // namespace

class GarminGpxCommandsTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls init() and cleanup() around each test function and around each row of a
    // data-driven one, so the bad XML test starts and finishes the fixture three times.
    void init();
    void cleanup();

    void importReplacesEveryKindTheFileHolds();
    void importOfATrackAloneKeepsWaypointsAndRoute();
    void importReadsGpx10();
    // Qt Test finds the rows by name: this slot must be called like its test with "_data" added,
    // and is not run as a test itself.
    void badXmlSaysTheLineAndChangesNothing_data();
    void badXmlSaysTheLineAndChangesNothing();
    void exportWritesStoreRouteAndRecordedTrack();
    void exportAsksBeforeReplacingAFile();

  private:
    QString Path(const char* name) const { return x_.Path(name); }
    void FillStores() const;

    ExchangeFixture x_;
};

void GarminGpxCommandsTest::init() {
    x_.Start();
}

void GarminGpxCommandsTest::cleanup() {
    x_.Finish();
}

// Gives each item its own latitude, from 10 to 13, so that a position found later points to one
// item. The method can be const because the stores are reached through x_.h, which does not pass
// constness on.
void GarminGpxCommandsTest::FillStores() const {
    x_.h->context.waypoints.Append(MakeWaypoint("Old waypoint", {10.0f, 10.0f}));
    x_.h->context.waypoints.Append(MakeWaypoint("Other one", {11.0f, -10.0f}));
    x_.h->context.routes.AddEntry(MakeWaypoint("Old leg", {12.0f, 10.0f}));
    x_.h->context.tracks.Trace.Replace({MakeWaypoint("", {13.0f, 10.0f})});
}

void GarminGpxCommandsTest::importReplacesEveryKindTheFileHolds() {
    FillStores();
    x_.ResetNotes();
    WriteBytes(Path("all.GPX"), kAllKinds);
    // Chosen without an extension while the file on disk is all.GPX, so the import finds it only
    // if the default extension is added.
    x_.h->dialogs.QueueFile(Path("all"));
    x_.h->Trigger("g_imp_gpx");

    const ui::FileDialogCall& call = x_.h->dialogs.FileDialogs().front();
    QVERIFY(call.kind == ui::FileDialogCall::Kind::Open);
    QCOMPARE(call.request.filter, QString("GPX files (*.GPX)|*.GPX"));
    QCOMPARE(call.request.defaultExtension, QString("GPX"));
    // The second route is left out, and said to be.
    QCOMPARE(x_.h->dialogs.MessageTexts(),
             QStringList{QStringLiteral("The file holds 2 routes; only the first was loaded")});
    x_.h->dialogs.Clear();
    // The old entries are gone, not joined by the new ones, and the point of the second route is
    // not among the route entries.
    QCOMPARE(Names(x_.h->context.waypoints.Waypoints()), QStringList{"Harbour"});
    // Values such as 52.5 and 4.25 are sums of powers of two, which a float holds exactly, so
    // positions read from text can be compared without a tolerance.
    QCOMPARE(x_.h->context.waypoints.At(0).Pos(), (nav::Position{52.5f, 4.25f}));
    QCOMPARE(Names(x_.h->context.routes.RouteList()), (QStringList{"R1", "R2"}));
    const track::Track& trace = x_.h->context.tracks.Trace;
    QCOMPARE(trace.Count(), std::size_t{2});
    QCOMPARE(trace[0].Pos(), (nav::Position{51.0f, 3.0f}));
    QCOMPARE(trace[1].Pos(), (nav::Position{51.5f, 3.5f}));
    // Two segments: two pieces, with no line and no distance run between them.
    QCOMPARE(trace.PieceCount(), std::size_t{2});
    // QCOMPARE scales its tolerance with the smaller value, so against zero it is exact. Joining
    // the two points, half a degree of latitude apart, would give at least 30 nautical miles.
    QCOMPARE(trace.DistanceRun(1.0f), 0.0f);
    // Unlike loading a .WP file, which clears the flag, an import leaves both stores marked as
    // unsaved.
    QVERIFY(x_.h->context.waypoints.WaypointsUnsaved);
    QVERIFY(x_.h->context.routes.RouteUnsaved);
    // One note for each store, however many entries came in: the two route points give one note,
    // not two.
    QCOMPARE(x_.waypointNotes, 1);
    QCOMPARE(x_.routeNotes, 1);
    // The remembered name is the GPX name with its extension exchanged, all.GPX giving all.WP, so
    // a later waypoint save does not offer the GPX file.
    QCOMPARE(QString::fromStdString(x_.h->context.waypoints.WaypointFileName), Path("all.WP"));
}

// A kind that the file lacks is left alone rather than emptied. Only the trace changes here, from
// the old point to the new one, and neither store sends a note.
void GarminGpxCommandsTest::importOfATrackAloneKeepsWaypointsAndRoute() {
    FillStores();
    x_.ResetNotes();
    WriteBytes(
        Path("track.GPX"),
        kHeader11 + "<trk><trkseg><trkpt lat=\"-33.5\" lon=\"151.25\"/></trkseg></trk></gpx>");
    x_.h->dialogs.QueueFile(Path("track.GPX"));
    x_.h->Trigger("g_imp_gpx");
    QVERIFY(x_.h->dialogs.Messages().empty());
    QCOMPARE(Names(x_.h->context.waypoints.Waypoints()),
             (QStringList{"Old waypoint", "Other one"}));
    QCOMPARE(Names(x_.h->context.routes.RouteList()), QStringList{"Old leg"});
    QCOMPARE(x_.h->context.tracks.Trace.Count(), std::size_t{1});
    QCOMPARE(x_.h->context.tracks.Trace[0].Pos(), (nav::Position{-33.5f, 151.25f}));
    QVERIFY(!x_.h->context.waypoints.WaypointsUnsaved);
    QVERIFY(!x_.h->context.routes.RouteUnsaved);
    QCOMPARE(x_.waypointNotes, 0);
    QCOMPARE(x_.routeNotes, 0);
}

// GPX 1.0 uses another namespace than 1.1, so a reader that accepted only the 1.1 one would miss
// this waypoint. Both coordinates are negative, to check that south and west keep their sign.
void GarminGpxCommandsTest::importReadsGpx10() {
    WriteBytes(Path("old.GPX"),
               "<?xml version=\"1.0\"?>\n"
               "<gpx version=\"1.0\" creator=\"x\" xmlns=\"http://www.topografix.com/GPX/1/0\">\n"
               "<wpt lat=\"-5.5\" lon=\"-4.25\"><name>Ten</name></wpt></gpx>\n");
    x_.h->dialogs.QueueFile(Path("old.GPX"));
    x_.h->Trigger("g_imp_gpx");
    QVERIFY(x_.h->dialogs.Messages().empty());
    QCOMPARE(Names(x_.h->context.waypoints.Waypoints()), QStringList{"Ten"});
    QCOMPARE(x_.h->context.waypoints.At(0).Pos(), (nav::Position{-5.5f, -4.25f}));
}

// Each row holds a document and the whole message expected for it. The first two messages end in
// the wording of Qt's own XML reader, so they depend on Qt as well as on the import.
void GarminGpxCommandsTest::badXmlSaysTheLineAndChangesNothing_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("message");
    QTest::newRow("tag mismatch") << kHeader11 +
                                         "<wpt lat=\"1\" lon=\"2\"><name>A</name></wpt>\n"
                                         "<wpt lat=\"3\" lon=\"4\"><name>B</wpt>\n</gpx>\n"
                                  << "bad.GPX, line 4: Opening and ending tag mismatch.";
    QTest::newRow("cut short") << kHeader11 + "<wpt lat=\"1\" lon=\"2\"><name>A</name></wpt>\n<rte>"
                               << "bad.GPX, line 4: Premature end of document.";
    QTest::newRow("no gpx") << QByteArray("<?xml version=\"1.0\"?>\n<kml/>\n")
                            << "bad.GPX, line 2: the document is no GPX file: its first element is "
                               "<kml>";
}

// In the first two rows waypoint A is complete before the error is met, yet the stores must keep
// their old content: nothing may be taken over from a document that fails later on.
void GarminGpxCommandsTest::badXmlSaysTheLineAndChangesNothing() {
    QFETCH(QByteArray, document);
    QFETCH(QString, message);
    FillStores();
    x_.ResetNotes();
    WriteBytes(Path("bad.GPX"), document);
    x_.h->dialogs.QueueFile(Path("bad.GPX"));
    x_.h->Trigger("g_imp_gpx");
    QCOMPARE(x_.h->dialogs.MessageTexts(), QStringList{message});
    QVERIFY(x_.h->dialogs.Messages().front().beep);
    QCOMPARE(Names(x_.h->context.waypoints.Waypoints()),
             (QStringList{"Old waypoint", "Other one"}));
    QCOMPARE(Names(x_.h->context.routes.RouteList()), QStringList{"Old leg"});
    QCOMPARE(x_.h->context.tracks.Trace.Count(), std::size_t{1});
    QCOMPARE(x_.h->context.tracks.Trace[0].Pos(), (nav::Position{13.0f, 10.0f}));
    QVERIFY(!x_.h->context.waypoints.WaypointsUnsaved);
    QVERIFY(!x_.h->context.routes.RouteUnsaved);
    QCOMPARE(x_.waypointNotes, 0);
    QCOMPARE(x_.routeNotes, 0);
}

void GarminGpxCommandsTest::exportWritesStoreRouteAndRecordedTrack() {
    FillStores();  // the trace is not exported: the recorded track is
    x_.h->context.tracks.Recorded.Append("19-12-96  14:03:27", {52.25f, 4.5f});
    x_.h->context.tracks.Recorded.Append("19-12-96  14:04:27", {52.375f, 4.625f});
    x_.h->dialogs.QueueFile(Path("out"));
    x_.h->Trigger("g_exp_gpx");

    const ui::FileDialogCall& call = x_.h->dialogs.FileDialogs().front();
    QVERIFY(call.kind == ui::FileDialogCall::Kind::Save);
    QCOMPARE(call.request.filter, QString("GPX files (*.GPX)|*.GPX"));
    QCOMPARE(call.request.defaultExtension, QString("GPX"));
    QVERIFY(x_.h->dialogs.Messages().empty());
    // The recorded text has day, month and two-digit year, so 19-12-96 becomes 1996-12-19, and the
    // time of day is written unchanged as UTC.
    QVERIFY(Bytes(Path("out.GPX")).contains("<time>1996-12-19T14:03:27Z</time>"));
    exchange::GpxFileRead read = exchange::ReadGpxFile(waypoints::FilePath(Path("out.GPX")));
    QVERIFY(!read.Error);
    QCOMPARE(Names(read.Contents.Waypoints), (QStringList{"Old waypoint", "Other one"}));
    QCOMPARE(read.Contents.Waypoints[1].Pos(), (nav::Position{11.0f, -10.0f}));
    QCOMPARE(Names(read.Contents.Route), QStringList{"Old leg"});
    // The reader turns the times back into the recorded form, two spaces included, so a track
    // survives the round trip with its names.
    QCOMPARE(Names(read.Contents.Track), (QStringList{"19-12-96  14:03:27", "19-12-96  14:04:27"}));
    QCOMPARE(read.Contents.Track[1].Pos(), (nav::Position{52.375f, 4.625f}));
    QCOMPARE(QString::fromStdString(x_.h->context.waypoints.WaypointFileName), Path("out.WP"));
}

void GarminGpxCommandsTest::exportAsksBeforeReplacingAFile() {
    FillStores();
    const QString file = Path("there.GPX");
    WriteBytes(file, "old");
    x_.h->dialogs.QueueFile(file);
    x_.h->dialogs.QueueAnswer(ui::Answer::No);
    x_.h->Trigger("g_exp_gpx");
    QCOMPARE(x_.h->dialogs.MessageTexts(), QStringList{"there.GPX exists, overwrite?"});
    QCOMPARE(Bytes(file), QByteArray("old"));

    // Drops the first question, so that the list compared below holds only the one asked by the
    // second export.
    x_.h->dialogs.Clear();
    x_.h->dialogs.QueueFile(file);
    x_.h->dialogs.QueueAnswer(ui::Answer::Yes);
    x_.h->Trigger("g_exp_gpx");
    QCOMPARE(x_.h->dialogs.MessageTexts(), QStringList{"there.GPX exists, overwrite?"});
    QVERIFY(Bytes(file).contains("<name>Old waypoint</name>"));
}

QTEST_MAIN(GarminGpxCommandsTest)
#include "garmin_gpx_commands_test.moc"
