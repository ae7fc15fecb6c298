// Opening and zooming a chart picture of the largest width the program takes, and painting the
// visible part of a view with removable figures over it. A window waits for these, so they are
// what the user feels when opening or zooming a large chart.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "ui/picture_files.h"
#include "ui/picture_view.h"

namespace {

constexpr int kWide = 32767;
constexpr int kHigh = 2048;

// A chart-like picture: water, land blocks and a graticule, saved once as a 24-bit bitmap.
class LargeChart {
  public:
    LargeChart() {
        QImage picture(kWide, kHigh, QImage::Format_RGB32);
        picture.fill(QColor(200, 225, 255));
        QPainter painter(&picture);
        for (int x = 0; x < kWide; x += 700) {
            painter.fillRect(x, (x / 7) % kHigh, 350, 500, QColor(240, 220, 160));
        }
        painter.setPen(Qt::black);
        for (int x = 0; x < kWide; x += 400) {
            painter.drawLine(x, 0, x, kHigh - 1);
        }
        for (int y = 0; y < kHigh; y += 400) {
            painter.drawLine(0, y, kWide - 1, y);
        }
        painter.end();
        path_ = dir_.filePath("WIDE.BMP");
        ui::SaveBitmapFile(picture, path_);
    }
    const QString& Path() const { return path_; }

  private:
    QTemporaryDir dir_;
    QString path_;
};

const LargeChart& Chart() {
    static const LargeChart chart;
    return chart;
}

void LoadWideBitmap(benchmark::State& state) {
    for (auto _ : state) {
        ui::LoadedPicture loaded = ui::LoadPicture(Chart().Path());
        benchmark::DoNotOptimize(loaded.image.constBits());
    }
    state.SetLabel("32767 x 2048, 24 bits");
}
BENCHMARK(LoadWideBitmap)->Unit(benchmark::kMillisecond);

// The same file through Qt's reader alone: what decoding itself takes.
void ReadWideBitmapWithQt(benchmark::State& state) {
    for (auto _ : state) {
        QImage image(Chart().Path(), "BMP");
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(ReadWideBitmapWithQt)->Unit(benchmark::kMillisecond);

void ZoomWideBitmap(benchmark::State& state) {
    ui::PictureView view;
    view.SetPicture(ui::LoadPicture(Chart().Path()).image);
    const int percents[] = {50, 25};
    int turn = 0;
    for (auto _ : state) {
        view.SetZoomPercent(100);
        view.SetZoomPercent(percents[turn++ % 2]);  // never the cached size
        benchmark::DoNotOptimize(view.Base().constBits());
    }
    state.SetLabel("32767 x 2048 to 50 % or 25 %, pixel copy");
}
BENCHMARK(ZoomWideBitmap)->Unit(benchmark::kMillisecond);

void ZoomSampleSizeChart(benchmark::State& state) {
    ui::PictureView view;
    view.SetPicture(QImage(1600, 1400, QImage::Format_RGB32));
    const int percents[] = {75, 60};
    int turn = 0;
    for (auto _ : state) {
        view.SetZoomPercent(100);
        view.SetZoomPercent(percents[turn++ % 2]);
        benchmark::DoNotOptimize(view.Base().constBits());
    }
    state.SetLabel("1600 x 1400, smooth");
}
BENCHMARK(ZoomSampleSizeChart)->Unit(benchmark::kMillisecond);

// One full repaint of a 1280 x 860 viewport over the wide picture, with range circles and a
// rubber band over it, as after scrolling a screen's width.
void PaintVisiblePart(benchmark::State& state) {
    ui::PictureView view;
    view.SetPicture(ui::LoadPicture(Chart().Path()).image);
    view.resize(1280, 860);
    view.SetScrollPixels({16000, 600});
    if (state.range(0) != 0) {
        for (int ring = 1; ring <= 8; ++ring) {
            view.AddFigure(ui::OverlayFigure::Circle({16640, 1030}, 60.0 * ring, Qt::gray));
        }
        view.AddFigure(ui::OverlayFigure::Rectangle({16100, 700}, {16900, 1300}, Qt::yellow));
    }
    QImage target(view.viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        view.viewport()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.SetLabel(state.range(0) != 0 ? "9 figures" : "no figures");
}
BENCHMARK(PaintVisiblePart)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
