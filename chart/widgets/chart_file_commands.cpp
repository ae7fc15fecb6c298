/*
 * Turns a chosen or given path into the current chart. The dialog command only obtains the path;
 * the loader fills the shared chart and leaves its display to whoever polls the reload request.
 */
#include "chart/widgets/chart_file_commands.h"

#include <optional>

#include "app/app_context.h"
#include "chart/chart_record.h"
#include "ui/dialog_service.h"
#include "waypoints/widgets/file_commands.h"

namespace chart {

bool LoadChartFromPath(QWidget* parent, app::AppContext& context, ui::DialogService& dialogs,
                       const std::filesystem::path& path) {
    if (!LoadChartFile(context.chart, path, ui::MessageSinkFor(dialogs, parent))) {
        return false;
    }
    // Raised only once the chart is filled, because the chart window reads it when it sees the
    // flag.
    context.requests.ChartReloadRequest = true;
    return true;
}

bool LoadChartCommand(QWidget* parent, app::AppContext& context, ui::DialogService& dialogs) {
    const ui::FileRequest request{QStringLiteral("Charts (*.CHT)|*.CHT"), QStringLiteral("CHT"),
                                  QString(), false};
    const std::optional<QString> chosen = dialogs.OpenFile(parent, request);
    if (!chosen) {
        return false;
    }
    return LoadChartFromPath(parent, context, dialogs, waypoints::FilePath(*chosen));
}

}  // namespace chart
