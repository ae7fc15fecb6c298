#include <QFile>
#include <QtTest>

#include <memory>
#include <vector>

#include "exchange/qt/gpx_file.h"
#include "tests/app/widgets/main_window_harness.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/widgets/file_commands.h"

using waypoints::MakeWaypoint;
using waypoints::WaypointRecord;

namespace {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList Names(std::span<const WaypointRecord> records) {
    QStringList names;
    for (const WaypointRecord& record : records) {
        names << QString::fromStdString(record.TrimmedName());
    }
    return names;
}

const QByteArray kHeader11 =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";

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
    void init();
    void cleanup();

    void importReplacesEveryKindTheFileHolds();
    void importOfATrackAloneKeepsWaypointsAndRoute();
    void importReadsGpx10();
    void badXmlSaysTheLineAndChangesNothing_data();
    void badXmlSaysTheLineAndChangesNothing();
    void exportWritesStoreRouteAndRecordedTrack();
    void exportAsksBeforeReplacingAFile();

  private:
    QString Path(const char* name) const { return h_->dir.filePath(QLatin1String(name)); }
    void FillStores() const;

    std::unique_ptr<MainWindowHarness> h_;
    nav::ChangeSubscription waypointChanges_;
    nav::ChangeSubscription routeChanges_;
    int waypointNotes_ = 0;
    int routeNotes_ = 0;
};

void GarminGpxCommandsTest::init() {
    h_ = std::make_unique<MainWindowHarness>();
    QVERIFY(h_->dir.isValid());
    waypointNotes_ = 0;
    routeNotes_ = 0;
    waypointChanges_ = h_->context.waypoints.Changes().Subscribe([this] { ++waypointNotes_; });
    routeChanges_ = h_->context.routes.Changes().Subscribe([this] { ++routeNotes_; });
}

void GarminGpxCommandsTest::cleanup() {
    h_->context.waypoints.WaypointsUnsaved = false;
    h_->context.routes.RouteUnsaved = false;
    h_->ShutDown();
    QVERIFY_NO_UNEXPECTED_DIALOGS(h_->dialogs);
    QCOMPARE(h_->dialogs.PendingFiles(), std::size_t{0});
    QCOMPARE(h_->dialogs.PendingAnswers(), std::size_t{0});
    waypointChanges_.Unsubscribe();
    routeChanges_.Unsubscribe();
    h_.reset();
}

void GarminGpxCommandsTest::FillStores() const {
    h_->context.waypoints.Append(MakeWaypoint("Old waypoint", {10.0f, 10.0f}));
    h_->context.waypoints.Append(MakeWaypoint("Other one", {11.0f, -10.0f}));
    h_->context.routes.AddEntry(MakeWaypoint("Old leg", {12.0f, 10.0f}));
    h_->context.tracks.Trace.Replace({MakeWaypoint("", {13.0f, 10.0f})});
}

void GarminGpxCommandsTest::importReplacesEveryKindTheFileHolds() {
    FillStores();
    waypointNotes_ = 0;
    routeNotes_ = 0;
    WriteBytes(Path("all.GPX"), kAllKinds);
    h_->dialogs.QueueFile(Path("all"));
    h_->Trigger("g_imp_gpx");

    const ui::FileDialogCall& call = h_->dialogs.FileDialogs().front();
    QVERIFY(call.kind == ui::FileDialogCall::Kind::Open);
    QCOMPARE(call.request.filter, QString("GPX files (*.GPX)|*.GPX"));
    QCOMPARE(call.request.defaultExtension, QString("GPX"));
    QVERIFY(h_->dialogs.Messages().empty());
    QCOMPARE(Names(h_->context.waypoints.Waypoints()), QStringList{"Harbour"});
    QCOMPARE(h_->context.waypoints.At(0).Pos(), (nav::Position{52.5f, 4.25f}));
    QCOMPARE(Names(h_->context.routes.RouteList()), (QStringList{"R1", "R2"}));
    const track::Track& trace = h_->context.tracks.Trace;
    QCOMPARE(trace.Count(), std::size_t{2});
    QCOMPARE(trace[0].Pos(), (nav::Position{51.0f, 3.0f}));
    QCOMPARE(trace[1].Pos(), (nav::Position{51.5f, 3.5f}));
    QVERIFY(trace.DistanceRun(1.0f) > 0.0f);
    QVERIFY(h_->context.waypoints.WaypointsUnsaved);
    QVERIFY(h_->context.routes.RouteUnsaved);
    QCOMPARE(waypointNotes_, 1);
    QCOMPARE(routeNotes_, 1);
    QCOMPARE(QString::fromStdString(h_->context.waypoints.WaypointFileName), Path("all.WP"));
}

void GarminGpxCommandsTest::importOfATrackAloneKeepsWaypointsAndRoute() {
    FillStores();
    waypointNotes_ = 0;
    routeNotes_ = 0;
    WriteBytes(
        Path("track.GPX"),
        kHeader11 + "<trk><trkseg><trkpt lat=\"-33.5\" lon=\"151.25\"/></trkseg></trk></gpx>");
    h_->dialogs.QueueFile(Path("track.GPX"));
    h_->Trigger("g_imp_gpx");
    QVERIFY(h_->dialogs.Messages().empty());
    QCOMPARE(Names(h_->context.waypoints.Waypoints()), (QStringList{"Old waypoint", "Other one"}));
    QCOMPARE(Names(h_->context.routes.RouteList()), QStringList{"Old leg"});
    QCOMPARE(h_->context.tracks.Trace.Count(), std::size_t{1});
    QCOMPARE(h_->context.tracks.Trace[0].Pos(), (nav::Position{-33.5f, 151.25f}));
    QVERIFY(!h_->context.waypoints.WaypointsUnsaved);
    QVERIFY(!h_->context.routes.RouteUnsaved);
    QCOMPARE(waypointNotes_, 0);
    QCOMPARE(routeNotes_, 0);
}

void GarminGpxCommandsTest::importReadsGpx10() {
    WriteBytes(Path("old.GPX"),
               "<?xml version=\"1.0\"?>\n"
               "<gpx version=\"1.0\" creator=\"x\" xmlns=\"http://www.topografix.com/GPX/1/0\">\n"
               "<wpt lat=\"-5.5\" lon=\"-4.25\"><name>Ten</name></wpt></gpx>\n");
    h_->dialogs.QueueFile(Path("old.GPX"));
    h_->Trigger("g_imp_gpx");
    QVERIFY(h_->dialogs.Messages().empty());
    QCOMPARE(Names(h_->context.waypoints.Waypoints()), QStringList{"Ten"});
    QCOMPARE(h_->context.waypoints.At(0).Pos(), (nav::Position{-5.5f, -4.25f}));
}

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

void GarminGpxCommandsTest::badXmlSaysTheLineAndChangesNothing() {
    QFETCH(QByteArray, document);
    QFETCH(QString, message);
    FillStores();
    waypointNotes_ = 0;
    routeNotes_ = 0;
    WriteBytes(Path("bad.GPX"), document);
    h_->dialogs.QueueFile(Path("bad.GPX"));
    h_->Trigger("g_imp_gpx");
    QCOMPARE(h_->dialogs.MessageTexts(), QStringList{message});
    QVERIFY(h_->dialogs.Messages().front().beep);
    QCOMPARE(Names(h_->context.waypoints.Waypoints()), (QStringList{"Old waypoint", "Other one"}));
    QCOMPARE(Names(h_->context.routes.RouteList()), QStringList{"Old leg"});
    QCOMPARE(h_->context.tracks.Trace.Count(), std::size_t{1});
    QCOMPARE(h_->context.tracks.Trace[0].Pos(), (nav::Position{13.0f, 10.0f}));
    QVERIFY(!h_->context.waypoints.WaypointsUnsaved);
    QVERIFY(!h_->context.routes.RouteUnsaved);
    QCOMPARE(waypointNotes_, 0);
    QCOMPARE(routeNotes_, 0);
}

void GarminGpxCommandsTest::exportWritesStoreRouteAndRecordedTrack() {
    FillStores();  // the trace is not exported: the recorded track is
    h_->context.tracks.Recorded.Append("19-12-96  14:03:27", {52.25f, 4.5f});
    h_->context.tracks.Recorded.Append("19-12-96  14:04:27", {52.375f, 4.625f});
    h_->dialogs.QueueFile(Path("out"));
    h_->Trigger("g_exp_gpx");

    const ui::FileDialogCall& call = h_->dialogs.FileDialogs().front();
    QVERIFY(call.kind == ui::FileDialogCall::Kind::Save);
    QCOMPARE(call.request.filter, QString("GPX files (*.GPX)|*.GPX"));
    QCOMPARE(call.request.defaultExtension, QString("GPX"));
    QVERIFY(h_->dialogs.Messages().empty());
    QVERIFY(Bytes(Path("out.GPX")).contains("<time>1996-12-19T14:03:27Z</time>"));
    exchange::GpxFileRead read = exchange::ReadGpxFile(waypoints::FilePath(Path("out.GPX")));
    QVERIFY(!read.Error);
    QCOMPARE(Names(read.Contents.Waypoints), (QStringList{"Old waypoint", "Other one"}));
    QCOMPARE(read.Contents.Waypoints[1].Pos(), (nav::Position{11.0f, -10.0f}));
    QCOMPARE(Names(read.Contents.Route), QStringList{"Old leg"});
    QCOMPARE(Names(read.Contents.Track), (QStringList{"19-12-96  14:03:27", "19-12-96  14:04:27"}));
    QCOMPARE(read.Contents.Track[1].Pos(), (nav::Position{52.375f, 4.625f}));
    QCOMPARE(QString::fromStdString(h_->context.waypoints.WaypointFileName), Path("out.WP"));
}

void GarminGpxCommandsTest::exportAsksBeforeReplacingAFile() {
    FillStores();
    const QString file = Path("there.GPX");
    WriteBytes(file, "old");
    h_->dialogs.QueueFile(file);
    h_->dialogs.QueueAnswer(ui::Answer::No);
    h_->Trigger("g_exp_gpx");
    QCOMPARE(h_->dialogs.MessageTexts(), QStringList{"there.GPX exists, overwrite?"});
    QCOMPARE(Bytes(file), QByteArray("old"));

    h_->dialogs.Clear();
    h_->dialogs.QueueFile(file);
    h_->dialogs.QueueAnswer(ui::Answer::Yes);
    h_->Trigger("g_exp_gpx");
    QCOMPARE(h_->dialogs.MessageTexts(), QStringList{"there.GPX exists, overwrite?"});
    QVERIFY(Bytes(file).contains("<name>Old waypoint</name>"));
}

QTEST_MAIN(GarminGpxCommandsTest)
#include "garmin_gpx_commands_test.moc"
