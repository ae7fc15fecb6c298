// The chart window's redraw of its base picture for a long passage (a 100,000-point recorded
// track, 1,000 stored waypoints and a 100-leg route on a Mercator chart of the sample's size),
// against bare QPainter drawing the same track as one polyline on an image of the same size:
// what the window adds to the drawing itself.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTemporaryDir>

#include <memory>

#include "app/app_context.h"
#include "bench/chart_passage.h"
#include "chart/chart_record.h"
#include "chart/projection.h"
#include "chart/widgets/chart_window.h"
#include "ui/picture_files.h"
#include "ui/scripted_dialogs.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1400;

// The window open offscreen on a plain chart picture of `width` x `height`, with the passage in
// its stores.
class Passage {
  public:
    explicit Passage(int width = kWidth, int height = kHeight) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(QColor(200, 225, 255));
        const QString path = dir_.filePath(QStringLiteral("COAST.BMP"));
        ui::SaveBitmapFile(picture, path);
        const auto chartFile = dir_.filePath(QStringLiteral("COAST.CHT")).toStdString();
        chart::WriteChartFile(chartFile, bench::MercatorSampleRecord(path.toStdString()));
        chart::LoadChartFile(context.chart, chartFile, {});
        context.settings.ShowChartTrack = true;
        for (const waypoints::WaypointRecord& stored : bench::Walk(1000, 0.02f, 2)) {
            context.waypoints.Append(stored);
        }
        for (const waypoints::WaypointRecord& entry : bench::Walk(101, 0.05f, 3)) {
            context.routes.AddEntry(entry);
        }
        context.routes.Activate({});
        window = std::make_unique<chart::ChartWindow>(context, dialogs);
        window->resize(1280, 860);
        window->show();  // opening empties the recorded track, so it is filled after
        for (const waypoints::WaypointRecord& point : bench::Walk(100000, 0.0005f, 1)) {
            context.tracks.Recorded.Append(point);
        }
    }

    QTemporaryDir dir_;
    ui::ScriptedDialogs dialogs;
    app::AppContext context;
    std::unique_ptr<chart::ChartWindow> window;
};

Passage& SharedPassage() {
    static Passage passage;
    return passage;
}

void ChartWindowRedraw(benchmark::State& state) {
    Passage& passage = SharedPassage();
    for (auto _ : state) {
        passage.window->Redraw();
        benchmark::DoNotOptimize(passage.window->Picture().Base().constBits());
    }
    state.SetLabel("100,000 track points, 1,000 waypoints, 100 legs");
}
BENCHMARK(ChartWindowRedraw)->Unit(benchmark::kMillisecond);

// The same recorded track as one red polyline of width 2 in shown pixels, drawn with bare
// QPainter on a fresh copy of the chart picture.
void BarePolyline(benchmark::State& state) {
    Passage& passage = SharedPassage();
    const chart::ChartFrame frame = chart::FrameOfRecord(passage.context.chart.Record);
    QPolygonF line;
    for (const track::TrackPoint& point : passage.context.tracks.Recorded.Points()) {
        const chart::PicturePoint p = chart::GeoToChart(frame, {point.Lat, point.Lon});
        line.append(QPointF(p.x, p.y));
    }
    const QImage chart = passage.window->Picture().Original();
    for (auto _ : state) {
        QImage image = chart;
        QPainter painter(&image);
        QPen pen(QColor(255, 0, 0), 2);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawPolyline(line);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel("100,000 points");
}
BENCHMARK(BarePolyline)->Unit(benchmark::kMillisecond);

// Zooming a chart of the largest width the program takes through the window's request, with
// the passage's waypoints and route (not its track) drawn again at each zoom. The
// picture view's own ZoomWideBitmap (picture_view_bench) is the scaling alone.
void ChartWindowZoomWide(benchmark::State& state) {
    static Passage wide(32767, 2048);
    wide.context.tracks.Recorded.Clear();  // the track's own drawing is ChartWindowRedraw's
    const int percents[] = {50, 25};
    int turn = 0;
    for (auto _ : state) {
        wide.context.requests.ChartZoomRequest = 100;
        wide.window->PollRequests();
        wide.context.requests.ChartZoomRequest = static_cast<std::int16_t>(percents[turn++ % 2]);
        wide.window->PollRequests();
        benchmark::DoNotOptimize(wide.window->Picture().Base().constBits());
    }
    state.SetLabel("32767 x 2048 to 100 % and to 50 % or 25 %");
}
BENCHMARK(ChartWindowZoomWide)->Unit(benchmark::kMillisecond);

}  // namespace
