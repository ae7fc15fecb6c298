/*
 * Loads charts into the application context and writes the current one back as a chart file. A
 * path is first sorted by its leading bytes and name, then either imported or read as a chart
 * file. Both routes end by raising ChartReloadRequest, which the chart window picks up on its next
 * poll, so nothing here draws.
 */
#include "chart/widgets/chart_file_commands.h"

#include <fstream>
#include <optional>
#include <vector>

#include "app/app_context.h"
#include "chart/chart_record.h"
#include "chart/gdal/chart_import.h"
#include "chart/picture_formats.h"
#include "ui/busy_cursor.h"
#include "ui/dialog_service.h"
#include "ui/qt_text.h"
#include "waypoints/widgets/file_commands.h"

namespace chart {
namespace {

const QString kNoChartLoaded = QStringLiteral("No chart loaded");
constexpr std::size_t kHeadBytes = 128;

bool ImportFromPath(QWidget* parent, app::AppContext& context, ui::DialogService& dialogs,
                    const std::filesystem::path& path) {
    // The lambda limits the busy cursor to the import itself, so that the messages below appear
    // with the normal cursor.
    const gdal::ChartImport imported = [&path] {
        ui::BusyCursor busy;
        return gdal::ImportChart(path);
    }();
    if (imported.status != gdal::ImportStatus::Imported) {
        dialogs.ShowMessage(parent, ui::ToQString(imported.message));
        return false;
    }
    if (NeedsProjectionQuestion(imported.fit) &&
        dialogs.ShowMessage(parent, ui::ToQString(ProjectionQuestion(imported.fit.largest)),
                            ui::Buttons::YesNo) != ui::Answer::Yes) {
        return false;
    }
    // Reached only after the refusal and the question, so a failed or declined import leaves the
    // current chart untouched.
    context.chart.Record = imported.record;
    context.chart.FilePath = path;
    context.requests.ChartReloadRequest = true;
    return true;
}

}  // namespace

bool IsGeoreferencedChartPath(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> head(kHeadBytes);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // Cut to what was really read: a 40-byte file leaves 40 bytes, and one that cannot be opened
    // leaves none, so that only the name can decide.
    head.resize(static_cast<std::size_t>(in.gcount()));
    return IsGeoreferencedChart(path.filename().string(), head);
}

bool LoadChartFromPath(QWidget* parent, app::AppContext& context, ui::DialogService& dialogs,
                       const std::filesystem::path& path) {
    if (IsGeoreferencedChartPath(path)) {
        return ImportFromPath(parent, context, dialogs, path);
    }
    // LoadChartFile is given the current chart to fill and the sink for its messages; only the
    // reload request is left to raise here.
    if (!LoadChartFile(context.chart, path, ui::MessageSinkFor(dialogs, parent))) {
        return false;
    }
    context.requests.ChartReloadRequest = true;
    return true;
}

bool LoadChartCommand(QWidget* parent, app::AppContext& context, ui::DialogService& dialogs) {
    const ui::FileRequest request{
        QStringLiteral("Charts (*.CHT *.KAP *.TIF *.TIFF *.MBTILES)|*.CHT;*.KAP;*.TIF;*.TIFF;"
                       "*.MBTILES"),
        QStringLiteral("CHT"), QString(), false};
    const std::optional<QString> chosen = dialogs.OpenFile(parent, request);
    if (!chosen) {
        return false;
    }
    return LoadChartFromPath(parent, context, dialogs, waypoints::FilePath(*chosen));
}

bool SaveChartFileCommand(QWidget* parent, app::AppContext& context, ui::DialogService& dialogs) {
    const CurrentChart& current = context.chart;
    if (current.Record.BitmapPath.empty()) {
        dialogs.ShowMessage(parent, kNoChartLoaded);
        return false;
    }
    // Resolved against the current chart file before the dialog opens, because the proposed name
    // is derived from it and the new file may be saved in another folder.
    const std::string picture = PicturePath(current.FilePath, current.Record.BitmapPath).string();
    ui::FileRequest request{QStringLiteral("Charts (*.CHT)|*.CHT"), QStringLiteral("CHT"),
                            ui::ToQString(ProposedChartName(picture)), false};
    request.confirmOverwrite = true;
    const std::optional<QString> chosen = dialogs.SaveFile(parent, request);
    if (!chosen) {
        return false;
    }
    // The stored path is changed in a copy, so the current chart keeps its own record and file
    // path whether the write succeeds or fails.
    ChartRecord record = current.Record;
    record.BitmapPath = StoredPicturePath(picture);
    if (const auto failed = WriteChartFile(waypoints::FilePath(*chosen), record)) {
        dialogs.ShowMessage(parent, ui::ToQString(failed->Text));
        return false;
    }
    return true;
}

}  // namespace chart
