// Opening the log viewer on a year of entries at one a minute: reading the file, building the
// table and painting the first rows, which is what the user waits for after "S&how log".
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

#include "log/log_line.h"
#include "log/log_table.h"
#include "log/widgets/log_viewer.h"

namespace {

constexpr int kYearOfMinutes = 365 * 24 * 60;

class YearLog {
  public:
    YearLog() {
        path_ = dir_.filePath("year.log").toStdString();
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        for (int i = 0; i < kYearOfMinutes; ++i) {
            logging::LogEntryTexts entry{
                "13-06-26",
                "09:30:00",
                "52\u00b028.120'N",
                "004\u00b032.300'E",
                "5.5 Kts",
                "282.0\u00b0 T",
                logging::DistanceText(0.09f * i, "Nm"),
                i % 100 == 0 ? "Goto : 52\u00b012.5'N/ 4\u00b056.78'E" : ""};
            const std::string line = logging::FormatLogLine(entry);
            std::fwrite(line.data(), 1, line.size(), file);
        }
        std::fclose(file);
    }
    const std::string& Path() const { return path_; }

  private:
    QTemporaryDir dir_;
    std::string path_;
};

const YearLog& Log() {
    static const YearLog log;
    return log;
}

void OpenYearLog(benchmark::State& state) {
    const std::string& path = Log().Path();  // written once, outside the timing
    for (auto _ : state) {
        std::string error;
        auto lines = logging::ReadLogLines(path, error);
        logging::LogViewer viewer(std::move(*lines), "Nm");
        QImage target(viewer.size(), QImage::Format_RGB32);
        viewer.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.SetLabel(std::to_string(kYearOfMinutes) + " lines");
}
BENCHMARK(OpenYearLog)->Unit(benchmark::kMillisecond);

// The window without painting.
void BuildYearViewer(benchmark::State& state) {
    const std::string& path = Log().Path();  // written once, outside the timing
    for (auto _ : state) {
        std::string error;
        auto lines = logging::ReadLogLines(path, error);
        logging::LogViewer viewer(std::move(*lines), "Nm");
        benchmark::DoNotOptimize(viewer.Grid());
    }
}
BENCHMARK(BuildYearViewer)->Unit(benchmark::kMillisecond);

// The file alone, read and its lines found.
void ReadYearLog(benchmark::State& state) {
    const std::string& path = Log().Path();  // written once, outside the timing
    for (auto _ : state) {
        std::string error;
        auto lines = logging::ReadLogLines(path, error);
        benchmark::DoNotOptimize(lines->Count());
    }
}
BENCHMARK(ReadYearLog)->Unit(benchmark::kMillisecond);

}  // namespace
