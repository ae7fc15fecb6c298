/*
 * Binds three menu items to one handler, which opens the track trace on the recorded track, looked
 * up in the context when an item is chosen.
 */
#include "app/widgets/trace_commands.h"

#include "app/widgets/menu_commands.h"
#include "chart/widgets/track_trace_window.h"

namespace app {
namespace {

class TraceCommands : public MenuCommands {
  public:
    TraceCommands(MainWindow& window, AppContext& context, ui::DialogService& dialogs)
        : MenuCommands(window, context, dialogs) {}

    void Connect() const {
        for (const char* item : {"ch_trace", "t_trace", "p_tracktrace"}) {
            On(item,
               [this] { chart::ShowTrackTrace(&window_, context_.tracks.Recorded, dialogs_); });
        }
    }
};

}  // namespace

// The handlers keep this object's pointer, so it is created on the heap to outlive this call.
void ConnectTraceCommands(MainWindow& window, AppContext& context, ui::DialogService& dialogs) {
    (new TraceCommands(window, context, dialogs))->Connect();
}

}  // namespace app
