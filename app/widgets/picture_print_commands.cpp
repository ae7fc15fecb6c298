#include "app/widgets/picture_print_commands.h"

#include "app/widgets/menu_commands.h"
#include "track/widgets/tracksheet_window.h"
#include "ui/mdi_windows.h"
#include "ui/printing.h"

namespace app {
namespace {

class PicturePrintCommands : public MenuCommands {
  public:
    PicturePrintCommands(MainWindow& window, AppContext& context, ui::DialogService& dialogs)
        : MenuCommands(window, context, dialogs) {}

    void Connect() const {
        On("t_print_sheet", [this] { PrintTracksheet(); });
    }

  private:
    // The item is enabled only while the tracksheet is open; a click that races its closing
    // prints nothing.
    void PrintTracksheet() const {
        auto* sheet = qobject_cast<track::TracksheetWindow*>(
            ui::FindMdiWindow(*window_.MdiArea(), "gpstrack"));
        if (sheet != nullptr) {
            ui::PrintPicture(window_.PrintJobs(), &window_, sheet->SheetPicture());
        }
    }
};

}  // namespace

void ConnectPicturePrintCommands(MainWindow& window, AppContext& context,
                                 ui::DialogService& dialogs) {
    (new PicturePrintCommands(window, context, dialogs))->Connect();
}

}  // namespace app
