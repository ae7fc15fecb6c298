// A tracksheet redraw over a 100,000-point recorded track with the grid and the range circles on,
// against bare QPainter calls drawing the same lines on an image of the same size: what the
// window adds to the painting itself (planning, the picture view's base, the figures).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QLineF>
#include <QPainter>

#include <cmath>
#include <vector>

#include "app/app_context.h"
#include "track/sheet_geometry.h"
#include "track/widgets/tracksheet_window.h"
#include "ui/scripted_dialogs.h"

namespace {

constexpr int kTrackPoints = 100000;
constexpr nav::Position kVessel{52.0f, 4.0f};

// A track that zigzags round the vessel, mostly on the sheet.
std::vector<waypoints::WaypointRecord> Voyage() {
    // The loop variable t runs from 0 to 99.999, so latitude swings 0.05 degrees either side of
    // the vessel about 48 times and longitude 0.08 degrees about 32 times. The track therefore
    // crosses itself over and over instead of running off in one direction.
    std::vector<waypoints::WaypointRecord> track(kTrackPoints);
    for (int i = 0; i < kTrackPoints; ++i) {
        const double t = i * 0.001;
        track[i].Lat = static_cast<float>(kVessel.lat + 0.05 * std::sin(t * 3.0));
        track[i].Lon = static_cast<float>(kVessel.lon + 0.08 * std::cos(t * 2.0));
    }
    return track;
}

struct Sheet {
    app::AppContext context;
    ui::ScriptedDialogs dialogs;
    track::TracksheetWindow* window = nullptr;

    Sheet() {
        context.settings.CurLat = kVessel.lat;
        context.settings.CurLon = kVessel.lon;
        context.settings.ShowSheetTrack = true;
        context.settings.ShowSheetGrid = true;
        context.settings.ShowSheetCircles = true;
        context.settings.GridDist = 0.5f;
        window = new track::TracksheetWindow(
            {context.settings, context.nav, context.labels, context.requests, context.waypoints,
             context.routes, context.tracks, context.goLeg},
            dialogs);
        window->resize(1000, 700);
        window->show();
        context.tracks.Recorded.Replace(Voyage());
    }
    // The destructor body runs before the members are destroyed, so the window goes while the
    // context and the dialogs it was built with still exist.
    ~Sheet() { delete window; }
};

void TracksheetRedraw(benchmark::State& state) {
    // Building the sheet, its window and its 100,000 points happens before the loop, so none of it
    // counts in the measured time.
    Sheet sheet;
    for (auto _ : state) {
        sheet.window->Redraw();
        // constBits hands out the pixel pointer without detaching the image. bits() could copy a
        // shared image and add that copy to the measurement.
        benchmark::DoNotOptimize(sheet.window->Picture().Base().constBits());
    }
    state.SetLabel("100,000 points, grid and circles");
}
BENCHMARK(TracksheetRedraw)->Unit(benchmark::kMillisecond);

// The same lines, circles and size, planned once and drawn with bare QPainter calls.
void BareQPainterSameLines(benchmark::State& state) {
    Sheet sheet;
    const track::SheetView& view = sheet.window->View();
    const QSize size = sheet.window->Picture().Base().size();
    const double tpp = sheet.window->Picture().Metrics().TwipsPerPixelX();
    std::vector<QLineF> track;
    std::vector<QLineF> grid;
    {
        // The plan is made in its own block, so only the two pixel line lists are left when timing
        // starts.
        const ui::PictureView& picture = sheet.window->Picture();
        track::SheetInput input;
        // The picture's size is in pixels and the planner works in twips, hence the factor tpp. At
        // 15 twips per pixel a width of 1000 pixels goes in as 15000.
        input.innerWidth = picture.width() * tpp;
        input.innerHeight = picture.height() * tpp;
        input.fix = kVessel;
        input.gridDist = 0.5f;
        track::SheetContent content;
        content.track = sheet.context.tracks.Recorded.Points();
        // Only the track and the grid are asked for here. The circles come from SheetCirclesNow
        // below.
        content.showTrack = content.showGrid = true;
        const track::SheetPlan plan = track::PlanSheet(input, content);
        for (const track::SheetLine& l : plan.track) {
            // Back from twips to pixels: at 15 twips per pixel, x = 1500 becomes 100.
            track.emplace_back(l.from.x / tpp, l.from.y / tpp, l.to.x / tpp, l.to.y / tpp);
        }
        for (double x : plan.grid.xs) {
            grid.emplace_back(x / tpp, 0, x / tpp, size.height());
        }
        for (double y : plan.grid.ys) {
            grid.emplace_back(0, y / tpp, size.width(), y / tpp);
        }
    }
    const track::CircleFigure circles = track::SheetCirclesNow(view, true, 0.0f);
    QImage image(size, QImage::Format_RGB32);
    for (auto _ : state) {
        // The fill gives every pass the same white start. The grid and circles are XORed, so what
        // they leave depends on the pixels already there.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(QColor(255, 0, 0), 2));
        painter.drawLines(track.data(), static_cast<int>(track.size()));
        // The track has to be drawn before this switch, while the painter still overwrites. From
        // here grey 128 is XORed: white 255 becomes 127, and the red track (255, 0, 0) becomes
        // (127, 128, 128).
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(QColor(128, 128, 128), 1));
        painter.drawLines(grid.data(), static_cast<int>(grid.size()));
        const QPointF centre(circles.centre.x / tpp, circles.centre.y / tpp);
        for (int ring = 1; ring <= circles.count; ++ring) {
            // Rings are evenly spaced radii: a spacing of 1500 twips at 15 twips per pixel gives
            // 100, 200, 300 pixels and so on. A count of 0 draws none.
            const double r = ring * circles.spacing / tpp;
            painter.drawEllipse(centre, r, r);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel("the same lines");
}
BENCHMARK(BareQPainterSameLines)->Unit(benchmark::kMillisecond);

}  // namespace
