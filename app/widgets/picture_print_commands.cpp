/*
 * Prints the picture of the open chart or tracksheet window when its menu item is chosen. The
 * handler looks the window up by name at each click instead of remembering it, and passes its
 * current picture to the main window's print jobs.
 */
#include "app/widgets/picture_print_commands.h"

#include "app/widgets/menu_commands.h"
#include "chart/widgets/chart_window.h"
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
        On("ch_print", [this] { PrintChart(); });
        On("t_print_sheet", [this] { PrintTracksheet(); });
    }

  private:
    // Each item is enabled only while its window is open; a click that races the closing
    // prints nothing.
    void PrintChart() const {
        // A missing window and one of another type both give null here, since qobject_cast accepts
        // a null pointer.
        auto* chart =
            qobject_cast<chart::ChartWindow*>(ui::FindMdiWindow(*window_.MdiArea(), "gpschart"));
        if (chart != nullptr) {
            ui::PrintPicture(window_.PrintJobs(), &window_, chart->PictureAsDrawn());
        }
    }

    void PrintTracksheet() const {
        // Same lookup as for the chart, but the picture comes from SheetPicture.
        auto* sheet = qobject_cast<track::TracksheetWindow*>(
            ui::FindMdiWindow(*window_.MdiArea(), "gpstrack"));
        if (sheet != nullptr) {
            ui::PrintPicture(window_.PrintJobs(), &window_, sheet->SheetPicture());
        }
    }
};

}  // namespace

// The new handler is not stored: its base class makes the window its parent, which keeps it alive
// and deletes it.
void ConnectPicturePrintCommands(MainWindow& window, AppContext& context,
                                 ui::DialogService& dialogs) {
    (new PicturePrintCommands(window, context, dialogs))->Connect();
}

}  // namespace app
