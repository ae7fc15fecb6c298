/*
 * Connects three menu actions to the tracksheet: opening it, setting its scale and saving it. The
 * open sheet is looked up by its window name each time and no pointer to it is kept, so a closed
 * sheet cannot leave a stale one behind. Signals from the sheet run back to the menu, where they
 * apply the menu rules or trigger another action.
 */
#include "track/widgets/tracksheet_commands.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/widgets/menu_commands.h"
#include "track/widgets/scale_dialog.h"
#include "track/widgets/tracksheet_window.h"
#include "ui/client_area_fill.h"
#include "ui/mdi_windows.h"

namespace track {
namespace {

const QString kTracksheet = QStringLiteral("gpstrack");

class TracksheetCommands : public app::MenuCommands {
  public:
    TracksheetCommands(app::MainWindow& window, app::AppContext& context,
                       ui::DialogService& dialogs)
        : MenuCommands(window, context, dialogs) {}

    void Connect() const {
        On("t_start", [this] { OpenTracksheet(); });
        On("t_scale", [this] {
            // The result of exec is not needed: the dialog itself stores the scale and raises the
            // request flag.
            ScaleDialog dialog(context_.settings, context_.requests, dialogs_, &window_);
            dialog.exec();
        });
        On("t_save_sheet", [this] {
            if (auto* sheet = OpenSheet()) {
                sheet->SaveSheet();
            }
        });
    }

  private:
    TracksheetWindow* OpenSheet() const {
        // Gives null when no such window is found or when it is of another type, so callers must
        // test the result.
        return qobject_cast<TracksheetWindow*>(ui::FindMdiWindow(*window_.MdiArea(), kTracksheet));
    }

    void OpenTracksheet() const {
        // Asked before Open, because afterwards a sheet is there in both cases and a new one could
        // not be told from an old one.
        const bool wasOpen = OpenSheet() != nullptr;
        Open(kTracksheet, [this] {
            auto* sheet =
                new TracksheetWindow({context_.settings, context_.nav, context_.labels,
                                      context_.requests, context_.waypoints, context_.routes,
                                      context_.tracks, context_.goLeg, window_.Menu().PopupMenu()},
                                     dialogs_);
            // The menu is the receiver, so the connection ends when either the sheet or the menu
            // is destroyed.
            QObject::connect(sheet, &TracksheetWindow::trackPointRecorded, &window_.Menu(), [this] {
                window_.Menu().ApplyRules({app::MenuEventKind::TrackPointRecorded});
            });
            // A click on the corner square shows the track trace, as "Sho&w track trace" does.
            QObject::connect(sheet, &TracksheetWindow::traceRequested, &window_.Menu(), [this] {
                window_.Menu().Action(QStringLiteral("t_trace"))->trigger();
            });
            return sheet;
        });
        TracksheetWindow* sheet = OpenSheet();
        // Only a newly opened sheet is fitted to the client area; one that was already open keeps
        // the size the user gave it.
        if (!wasOpen && sheet != nullptr) {
            // Over the whole client area; its resize then draws it at that size.
            ui::FillClientArea(*window_.MdiArea(), *sheet);
        }
    }
};

}  // namespace

// No pointer to the command object is kept here, yet its handlers capture it, so it must live as
// long as the menu can trigger them.
void ConnectTracksheetCommands(app::MainWindow& window, app::AppContext& context,
                               ui::DialogService& dialogs) {
    (new TracksheetCommands(window, context, dialogs))->Connect();
}

}  // namespace track
