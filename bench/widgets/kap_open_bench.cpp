// Opening a large palette chart: a 10000 x 8000 BSB/KAP in 28 colours (chart A enlarged by
// samples/write_kap.py) as "Load &chart" and the chart window open it: the record computed from
// its georeferencing, the picture read through GDAL as 8-bit indices, and the window's one
// 32-bit copy to draw on. The baseline opens the same pixels from an 8-bit bitmap file (written
// by gdal_translate from the KAP) into the same view, with the record already known.
//
// Peak memory: /usr/bin/time -v build/kap_open_bench --benchmark_filter=OpenPaletteKap
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "chart/gdal/chart_import.h"
#include "ui/picture_files.h"
#include "ui/picture_view.h"

namespace {

// Made once, in the build folder, by the sample script and gdal_translate.
class BigKap {
  public:
    BigKap() : dir_(VOYAGO_BENCH_DATA "/big-kap") {
        kap_ = dir_ + "/chartA-big.KAP";
        bmp_ = dir_ + "/chartA-big.bmp";
        if (!std::filesystem::exists(kap_)) {
            Run("python3 '" VOYAGO_SOURCE_DIR "/samples/make_georeferenced_samples.py' '" + dir_ +
                "' --kap-size 10000x8000");
        }
        if (!std::filesystem::exists(bmp_)) {
            Run("gdal_translate -q -of BMP '" + kap_ + "' '" + bmp_ + "'");
        }
    }
    const std::string& Kap() const { return kap_; }
    const std::string& Bmp() const { return bmp_; }

  private:
    static void Run(const std::string& command) {
        if (std::system(command.c_str()) != 0) {
            std::abort();
        }
    }
    std::string dir_;
    std::string kap_;
    std::string bmp_;
};

const BigKap& Big() {
    static const BigKap big;
    return big;
}

void OpenInto(ui::PictureView& view, const std::string& path) {
    ui::LoadedPicture loaded = ui::LoadPicture(QString::fromStdString(path));
    if (loaded.status != ui::PictureLoadStatus::Loaded) {
        std::abort();
    }
    view.SetPicture(loaded.image);
}

void OpenPaletteKap(benchmark::State& state) {
    Big();  // made before the clock runs
    for (auto _ : state) {
        ui::PictureView view;
        const chart::gdal::ChartImport imported = chart::gdal::ImportChart(Big().Kap());
        benchmark::DoNotOptimize(imported.record.Scale);
        OpenInto(view, Big().Kap());
        benchmark::DoNotOptimize(view.Base().constBits());
        state.SetLabel(view.Original().format() == QImage::Format_Indexed8 ? "8-bit kept"
                                                                           : "expanded");
    }
}
BENCHMARK(OpenPaletteKap)->Unit(benchmark::kMillisecond)->Iterations(3);

void OpenPaletteBitmap(benchmark::State& state) {
    Big();
    for (auto _ : state) {
        ui::PictureView view;
        OpenInto(view, Big().Bmp());
        benchmark::DoNotOptimize(view.Base().constBits());
    }
}
BENCHMARK(OpenPaletteBitmap)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
