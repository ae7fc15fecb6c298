/*
 * Binds three menu commands to the tracksheet: open it, set its scale and save the sheet. No
 * pointer to the window is kept; OpenSheet looks it up by name whenever it is needed, so a window
 * closed in between is simply not found. Opening builds the window, wires its signals to the menu
 * and sizes it when it was not open before.
 */
#include "track/widgets/tracksheet_commands.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/app_context.h"
#include "track/widgets/scale_dialog.h"
#include "track/widgets/tracksheet_window.h"
#include "ui/client_area_fill.h"
#include "ui/mdi_windows.h"
#include "ui/menu_commands.h"

namespace track {
namespace {

const QString kTracksheet = QStringLiteral("gpstrack");

class TracksheetCommands : public ui::MenuCommands {
  public:
    TracksheetCommands(ui::CommandMenu& menu, app::AppContext& context, ui::DialogService& dialogs)
        : MenuCommands(menu, dialogs), context_(context) {}

    void Connect() const {
        On("t_start", [this] { OpenTracksheet(); });
        On("t_scale", [this] {
            ScaleDialog dialog(context_.settings, context_.requests, dialogs_, &menu_.Owner());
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
        // Null when no such window is open or when the one found is of another class.
        return qobject_cast<TracksheetWindow*>(ui::FindMdiWindow(menu_.WindowArea(), kTracksheet));
    }

    void OpenTracksheet() const {
        // Asked before Open, because afterwards a new window cannot be told from one that was
        // already there.
        const bool wasOpen = OpenSheet() != nullptr;
        Open(kTracksheet, [this] {
            auto* sheet = new TracksheetWindow(
                {context_.settings, context_.nav, context_.labels, context_.requests,
                 context_.waypoints, context_.routes, context_.tracks, context_.goLeg,
                 menu_.PopupMenu(), nullptr, &context_.ais, &context_.fix},
                dialogs_);
            // Both connections have the menu as their receiver, and Qt drops them when either side
            // is destroyed.
            QObject::connect(sheet, &TracksheetWindow::trackPointRecorded, &menu_,
                             &ui::CommandMenu::TrackPointRecorded);
            // A click on the corner square shows the track trace, as "Sho&w track trace" does.
            QObject::connect(sheet, &TracksheetWindow::traceRequested, &menu_,
                             [this] { menu_.Action(QStringLiteral("t_trace"))->trigger(); });
            return sheet;
        });
        TracksheetWindow* sheet = OpenSheet();
        // A window that was already open is not resized, so it keeps the size the user gave it.
        if (!wasOpen && sheet != nullptr) {
            // Over the whole client area; its resize then draws it at that size.
            ui::FillClientArea(menu_.WindowArea(), *sheet);
        }
    }

    app::AppContext& context_;
};

}  // namespace

// The handlers capture this, so the object is made on the heap: a local one would be gone while
// the menu still calls into it.
void ConnectTracksheetCommands(ui::CommandMenu& menu, app::AppContext& context,
                               ui::DialogService& dialogs) {
    (new TracksheetCommands(menu, context, dialogs))->Connect();
}

}  // namespace track
