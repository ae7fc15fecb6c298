// The chart window's redraw of its base picture for a long passage (a 100,000-point recorded
// track, 1,000 stored waypoints and a 100-leg route on a Mercator chart of the sample's size),
// against bare QPainter drawing the same vertices, waypoints and route on a copy of the same
// picture: what the window adds to the drawing itself.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ais/messages.h"
#include "app/app_context.h"
#include "bench/chart_passage.h"
#include "bench/widgets/benchmark_end.h"
#include "chart/chart_record.h"
#include "chart/projection.h"
#include "chart/redraw_plan.h"
#include "chart/widgets/chart_window.h"
#include "chart/widgets/chart_window_drawing.h"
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
    static Passage* passage = [] {
        auto* made = new Passage;
        bench::AtBenchmarkEnd([made] { delete made; });
        return made;
    }();
    return *passage;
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

// The passage with `targets` AIS vessels spread over it, moving, and a live own fix, so that
// each has its CPA, colour, leader and label.
Passage& TrafficPassage(int targets) {
    static std::map<int, Passage*> passages;
    Passage*& passage = passages[targets];
    if (passage == nullptr) {
        passage = new Passage;
        bench::AtBenchmarkEnd([made = passage] { delete made; });
        app::AppContext& context = passage->context;
        const std::vector<waypoints::WaypointRecord> places = bench::Walk(targets, 0.05f, 4);
        for (int i = 0; i < targets; ++i) {
            ais::Message m;
            m.Type = 1;
            m.Set(ais::Field::Mmsi, 244000000 + i);
            m.Set(ais::Field::Lat, static_cast<std::int32_t>(places[i].Lat * 600000));
            m.Set(ais::Field::Lon, static_cast<std::int32_t>(places[i].Lon * 600000));
            m.Set(ais::Field::Speed, 50 + i % 150);
            m.Set(ais::Field::Course, (i * 37) % 3600);
            m.Set(ais::Field::Heading, (i * 37 / 10) % 360);
            context.ais.TakeMessage(m);
        }
        context.settings.CurLat = 52.6f;
        context.settings.CurLon = 4.7f;
        context.labels.inputlab = "GPS";
        context.nav.SpeedKnots = 6.0f;
        context.decoders.PositionUpdates = 1;
        context.TickAis();
    }
    return *passage;
}

// The redraw as the user sees it: the base drawn again, the targets placed over it, and the
// visible part of the window painted; with no targets and with 500.
void ChartWindowRedrawShown(benchmark::State& state) {
    Passage& passage = TrafficPassage(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        passage.window->Redraw();
        benchmark::DoNotOptimize(passage.window->Picture().viewport()->grab());
    }
    state.SetLabel(std::to_string(passage.window->Picture().Marks().size()) + " AIS targets");
}
BENCHMARK(ChartWindowRedrawShown)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond);

// The same drawing with bare QPainter on a fresh copy of the chart picture: the vertices the
// window draws (the track's runs of points on one pixel merged into one vertex, as the window
// merges them), the 1,000 waypoints with their names and the 100-leg route, worked out once
// beforehand. What the window spends beyond this is its own: the plan, the strings, the copies.
void BarePainterSameDrawing(benchmark::State& state) {
    Passage& passage = SharedPassage();
    chart::ChartView view = passage.window->View();
    chart::RedrawInput input;
    input.waypoints = passage.context.waypoints.Waypoints();
    input.route = passage.context.routes.ActiveRoute();
    input.track = &passage.context.tracks.Recorded;
    input.showTrack = true;
    const QSize shown = passage.window->Picture().ShownSize();
    input.picture = {static_cast<float>(shown.width() * view.twipsPerPixelX),
                     static_cast<float>(shown.height() * view.twipsPerPixelY)};
    const chart::RedrawPlan plan = chart::PlanRedraw(view, input);
    const double tx = view.twipsPerPixelX;
    const double ty = view.twipsPerPixelY;
    struct Mark {
        QPointF centre;
        QPointF name;
        QString text;
    };
    std::vector<Mark> marks;
    QFont font;
    font.setPointSize(6);
    const int ascent = QFontMetrics(font).ascent();
    for (const chart::WaypointMark& mark : plan.waypoints) {
        marks.push_back({QPointF(mark.centre.x / tx, mark.centre.y / ty),
                         QPointF(mark.namePixel.x, mark.namePixel.y + ascent),
                         QString::fromStdString(mark.name)});
    }
    std::vector<std::pair<chart::Figure, QPolygon>> lines;
    std::size_t vertices = 0;
    for (const chart::Stroke& stroke : plan.strokes) {
        QPolygon line;
        for (const chart::PicturePoint& p : stroke.points) {
            const QPoint pixel = QPointF(p.x / tx, p.y / ty).toPoint();
            if (line.isEmpty() || line.constLast() != pixel) {
                line.append(pixel);
            }
        }
        vertices += static_cast<std::size_t>(line.size());
        lines.emplace_back(stroke.figure, line);
    }
    const QImage chart = passage.window->Picture().Original();
    for (auto _ : state) {
        QImage image = chart;
        QPainter painter(&image);
        painter.setFont(font);
        const double rx = chart::kWaypointRadius / tx;
        const double ry = chart::kWaypointRadius / ty;
        for (const Mark& mark : marks) {
            painter.setPen(QPen(chart::kRouteGreen, 1));
            painter.drawEllipse(mark.centre, rx, ry);
            painter.setPen(Qt::black);
            painter.drawText(mark.name, mark.text);
        }
        for (const auto& [figure, line] : lines) {
            QPen pen(chart::FigureColour(figure), chart::FigureWidth(figure));
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.setPen(pen);
            painter.drawPolyline(line);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(std::to_string(vertices) + " vertices, " + std::to_string(marks.size()) +
                   " waypoints with names");
}
BENCHMARK(BarePainterSameDrawing)->Unit(benchmark::kMillisecond);

// Zooming a chart of the largest width the program takes through the window's request, with
// the passage's waypoints and route (not its track) drawn again at each zoom. The
// picture view's own ZoomWideBitmap (picture_view_bench) is the scaling alone.
void ChartWindowZoomWide(benchmark::State& state) {
    static Passage& wide = *[] {
        auto* made = new Passage(32767, 2048);
        bench::AtBenchmarkEnd([made] { delete made; });
        return made;
    }();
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

// The two parts the targets add, alone: placing the 500 marks (each tracking tick does it), and
// painting the visible part with no marks and with them.
void ChartWindowPlaceTargets(benchmark::State& state) {
    Passage& passage = TrafficPassage(500);
    for (auto _ : state) {
        passage.window->DrawTargets();
    }
}
BENCHMARK(ChartWindowPlaceTargets)->Unit(benchmark::kMillisecond);

void ChartWindowPaintShown(benchmark::State& state) {
    Passage& passage = TrafficPassage(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(passage.window->Picture().viewport()->grab());
    }
}
BENCHMARK(ChartWindowPaintShown)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond);
