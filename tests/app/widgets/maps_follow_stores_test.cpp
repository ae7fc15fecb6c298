#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

#include "chart/chart_record.h"
#include "chart/projection.h"
#include "chart/widgets/chart_window.h"
#include "tests/app/widgets/main_window_harness.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/file_bytes.h"
#include "tests/ui/widgets/timer_tick.h"
#include "track/widgets/tracksheet_window.h"
#include "waypoints/waypoint_record.h"

namespace {

// Places on the sea of the linear sample chart (40 pixels a minute, 52°40'N 4°20'E at pixel 160,
// 150), clear of its graticule.
const nav::Position kOldMark{52.0f + 35.0f / 60.0f, 4.0f + 23.0f / 60.0f};  // pixel 280, 350
const nav::Position kNewMark{52.0f + 31.0f / 60.0f, 4.0f + 25.0f / 60.0f};  // pixel 360, 510
const nav::Position kGpxMark{52.0f + 33.0f / 60.0f, 4.0f + 27.0f / 60.0f};  // pixel 440, 430
const nav::Position kFix{52.0f + 32.0f / 60.0f, 4.0f + 24.0f / 60.0f};      // pixel 320, 470

// The waypoint line of a Garmin ".SWP" file, as the exporter writes it.
QByteArray SwpLine(const char* id, int latMinutes, int lonMinutes) {
    return QStringLiteral("%1 052\u00b0%2.000'N 004\u00b0%3.000'E 26-12-21 02:04 %1\r\n")
        .arg(QLatin1String(id), -6)
        .arg(latMinutes, 2, 10, QLatin1Char('0'))
        .arg(lonMinutes, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

// A Garmin ".TWP" track running north along 4°21'E from 52°29' to 52°33'N: pixel x 200, y 590 to
// 430 on the chart.
QByteArray TraceNorth() {
    QByteArray lines;
    for (int minutes = 29; minutes <= 33; ++minutes) {
        lines += QStringLiteral("052 %1.000 N 004 21.000 E\r\n").arg(minutes).toLatin1();
    }
    return lines;
}

// A GPX file with one waypoint and a track of two points.
QByteArray GpxMarkAndTrack() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
           "<wpt lat=\"52.55\" lon=\"4.45\"><name>GPXMARK</name></wpt>\n"
           "<trk><trkseg><trkpt lat=\"52.5\" lon=\"4.4\"/><trkpt lat=\"52.52\" lon=\"4.4\"/>"
           "</trkseg></trk>\n"
           "</gpx>\n";
}

bool Near(const QImage& image, QPointF at, QRgb colour, int reach) {
    const QPoint centre = at.toPoint();
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            if (image.rect().contains(p) && (image.pixel(p) & 0xFFFFFF) == (colour & 0xFFFFFF)) {
                return true;
            }
        }
    }
    return false;
}

// The pixels of the box where a waypoint's name is written (6-point text to the right of its
// circle) that differ between the drawn picture and the chart itself.
int NamePixelsDrawn(const QImage& drawn, const QImage& chart, QPointF waypoint) {
    const QRect box(QPoint(static_cast<int>(waypoint.x()) + 4, static_cast<int>(waypoint.y())),
                    QSize(24, 8));
    int differing = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            differing += drawn.pixel(x, y) != chart.pixel(x, y) ? 1 : 0;
        }
    }
    return differing;
}

constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);

}  // namespace

// Both map windows draw again when the waypoints, the active route or the trace change behind
// them, without a refresh, once a change however much it changed.
class MapsFollowStoresTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void chartWindowShowsAnImportAtOnce();
    void tracksheetShowsAnImportAtOnce();

  private:
    QString Write(const char* name, const QByteArray& bytes) const;
    void Import(const char* item, const QString& path) const;
    chart::ChartWindow* Chart() const {
        return qobject_cast<chart::ChartWindow*>(h_->Open(QStringLiteral("gpschart")).front());
    }
    track::TracksheetWindow* Sheet() const {
        return qobject_cast<track::TracksheetWindow*>(h_->Open(QStringLiteral("gpstrack")).front());
    }
    QPointF ChartPixel(nav::Position position) const {
        const chart::PicturePoint p =
            chart::GeoToChart(chart::FrameOfRecord(h_->context.chart.Record), position);
        return {p.x, p.y};
    }
    QPointF SheetPixel(nav::Position position) const;

    std::unique_ptr<MainWindowHarness> h_;
};

void MapsFollowStoresTest::init() {
    h_ = std::make_unique<MainWindowHarness>();
    auto& settings = h_->context.settings;
    settings.ShowChartTrack = true;
    settings.ShowSheetTrack = true;
    settings.CurLat = kFix.lat;
    settings.CurLon = kFix.lon;
    h_->context.waypoints.Append(waypoints::MakeWaypoint("OLDMARK", kOldMark));
}

void MapsFollowStoresTest::cleanup() {
    for (const char* window : {"gpschart", "gpstrack"}) {
        if (!h_->Open(QLatin1String(window)).empty()) {
            h_->dialogs.QueueAnswer(ui::Answer::Yes);  // "Cancel tracking?"
        }
    }
    h_->context.waypoints.WaypointsUnsaved = false;
    h_->context.routes.RouteUnsaved = false;
    h_->ShutDown();
    QVERIFY_DIALOGS_SPENT(h_->dialogs);
    h_.reset();
}

QString MapsFollowStoresTest::Write(const char* name, const QByteArray& bytes) const {
    const QString path = h_->dir.filePath(QLatin1String(name));
    WriteBytes(path, bytes);
    return path;
}

void MapsFollowStoresTest::Import(const char* item, const QString& path) const {
    h_->context.waypoints.WaypointsUnsaved = false;  // no question about unsaved waypoints
    h_->dialogs.QueueFile(path);
    h_->Trigger(item);
}

QPointF MapsFollowStoresTest::SheetPixel(nav::Position position) const {
    bool failed = false;
    const auto point = Sheet()->View().placement.PointOf(position, failed);
    [&] { QVERIFY(point && !failed); }();
    const ui::TwipMetrics& metrics = Sheet()->Picture().Metrics();
    return point ? QPointF(point->x / metrics.TwipsPerPixelX(), point->y / metrics.TwipsPerPixelY())
                 : QPointF();
}

void MapsFollowStoresTest::chartWindowShowsAnImportAtOnce() {
    QVERIFY(chart::LoadChartFile(h_->context.chart,
                                 VOYAGO_TEST_DATA "/../../samples/chartB-linear.CHT", {}));
    h_->Trigger("ch_start");
    chart::ChartWindow* chart = Chart();
    const QImage& original = chart->Picture().Original();
    QVERIFY(Near(chart->Picture().Base(), ChartPixel(kOldMark), kGreen, 4));
    QSignalSpy rebuilt(chart, &chart::ChartWindow::pictureRebuilt);
    QTimer& poll = *chart->findChild<QTimer*>(QStringLiteral("Timer2"));

    // The window's own poll draws the imported waypoint in place of the old one, and the view
    // stays where the user scrolled it (a refresh would centre it on the vessel).
    QVERIFY(chart->Picture().verticalScrollBar()->maximum() > 0);
    chart->Picture().SetScrollPixels({0, 0});
    Import("g_imp_wp", Write("NEW.SWP", SwpLine("NEWMRK", 31, 25)));
    QTRY_COMPARE(rebuilt.count(), 1);
    QCOMPARE(chart->Picture().ScrollPixels(), QPoint(0, 0));
    const QImage afterSwp = chart->Picture().Base();
    QVERIFY(Near(afterSwp, ChartPixel(kNewMark), kGreen, 4));
    QVERIFY(NamePixelsDrawn(afterSwp, original, ChartPixel(kNewMark)) > 10);
    QVERIFY(!Near(afterSwp, ChartPixel(kOldMark), kGreen, 4));
    QCOMPARE(NamePixelsDrawn(afterSwp, original, ChartPixel(kOldMark)), 0);

    // An imported trace, in blue.
    Import("g_inp_track", Write("NORTH.TWP", TraceNorth()));
    QTRY_COMPARE(rebuilt.count(), 2);
    const QPointF south = ChartPixel({52.0f + 29.0f / 60.0f, 4.35f});
    const QPointF north = ChartPixel({52.0f + 33.0f / 60.0f, 4.35f});
    QVERIFY(Near(chart->Picture().Base(), (south + north) / 2, kBlue, 1));

    // Activating a route draws it; editing the route being built does not redraw.
    auto& routes = h_->context.routes;
    routes.AddEntry(waypoints::MakeWaypoint("A", kOldMark));
    routes.AddEntry(waypoints::MakeWaypoint("B", kNewMark));
    Tick(poll);
    QCOMPARE(rebuilt.count(), 2);
    QVERIFY(routes.Activate({}));
    Tick(poll);
    QCOMPARE(rebuilt.count(), 3);
    QVERIFY(Near(chart->Picture().Base(), (ChartPixel(kOldMark) + ChartPixel(kNewMark)) / 2, kGreen,
                 1));

    // A GPX file replaces the waypoints and the trace: one redraw shows both.
    Import("g_imp_gpx", Write("MARK.GPX", GpxMarkAndTrack()));
    for (int i = 0; i < 3; ++i) {
        Tick(poll);
    }
    QCOMPARE(rebuilt.count(), 4);
    QVERIFY(Near(chart->Picture().Base(), ChartPixel(kGpxMark), kGreen, 4));
    QVERIFY(!Near(chart->Picture().Base(), (south + north) / 2, kBlue, 1));
    QVERIFY(Near(chart->Picture().Base(), ChartPixel({52.51f, 4.4f}), kBlue, 1));
}

void MapsFollowStoresTest::tracksheetShowsAnImportAtOnce() {
    h_->Trigger("t_start");
    track::TracksheetWindow* sheet = Sheet();
    QVERIFY(Near(sheet->Picture().Base(), SheetPixel(kOldMark), kGreen, 4));
    QSignalSpy rebuilt(sheet, &track::TracksheetWindow::pictureRebuilt);
    QTimer& poll = *sheet->findChild<QTimer*>(QStringLiteral("Timer2"));

    Import("g_imp_wp", Write("NEW.SWP", SwpLine("NEWMRK", 31, 25)));
    QTRY_COMPARE(rebuilt.count(), 1);
    QVERIFY(Near(sheet->Picture().Base(), SheetPixel(kNewMark), kGreen, 4));
    QVERIFY(!Near(sheet->Picture().Base(), SheetPixel(kOldMark), kGreen, 4));

    Import("g_inp_track", Write("NORTH.TWP", TraceNorth()));
    QTRY_COMPARE(rebuilt.count(), 2);
    const QPointF south = SheetPixel({52.0f + 29.0f / 60.0f, 4.35f});
    const QPointF north = SheetPixel({52.0f + 33.0f / 60.0f, 4.35f});
    QVERIFY(Near(sheet->Picture().Base(), (south + north) / 2, kBlue, 1));

    Import("g_imp_gpx", Write("MARK.GPX", GpxMarkAndTrack()));
    for (int i = 0; i < 3; ++i) {
        Tick(poll);
    }
    QCOMPARE(rebuilt.count(), 3);
    QVERIFY(Near(sheet->Picture().Base(), SheetPixel(kGpxMark), kGreen, 4));
    QVERIFY(!Near(sheet->Picture().Base(), (south + north) / 2, kBlue, 1));
}

QTEST_MAIN(MapsFollowStoresTest)
#include "maps_follow_stores_test.moc"
