#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "app/request_flags.h"
#include "nmea/input_sources.h"
#include "settings/app_settings.h"

namespace app {

// What happened that changes which menu items can be used.
enum class MenuEventKind {
    WindowOpened,  // `window` names the window: "gpschart", "gpsroute", "gpssimul", ...
    WindowClosed,
    LoggingStarted,
    LoggingStopped,
    TrackPointRecorded,
};

struct MenuEvent {
    MenuEventKind kind;
    std::string_view window = {};

    static MenuEvent Opened(std::string_view window) {
        return {MenuEventKind::WindowOpened, window};
    }
    static MenuEvent Closed(std::string_view window) {
        return {MenuEventKind::WindowClosed, window};
    }
};

enum class ItemState { Enabled, Checked };

// One change to apply to the item of that name.
struct MenuChange {
    std::string_view item;
    ItemState state;
    bool on;

    bool operator==(const MenuChange&) const = default;
};

// A menu window that owns the enabled state of some items while it opens and closes.
enum class Effect { None, Enable, Disable };
struct WindowRule {
    std::string_view window;
    std::string_view item;
    Effect onOpen;
    Effect onClose;
};
std::span<const WindowRule> WindowRules();

// The input sources that run now (the application's InputSourceRecord). The enabled states and
// check marks of the five input commands follow from them alone (InputItemStates), so that
// starting or stopping one source can never re-enable a command that another running source has
// locked.
using InputSources = nmea::RunningSources;
std::vector<MenuChange> InputItemStates(const InputSources& sources);
// The input items whose state differs between `before` and `after`, as `after` has them.
std::vector<MenuChange> InputItemChanges(const InputSources& before, const InputSources& after);
// Whether the input command `item` ("c_start", "t_input", "t_simulate", ...) may run now.
bool InputCommandEnabled(const InputSources& sources, std::string_view item);

// The item changes a window or log event causes, in the order to apply them. Unknown windows
// cause no change.
std::vector<MenuChange> ApplyMenuEvent(const MenuEvent& event);

// The toggle commands: flips the display option behind `item`, raises its window's redraw flag and
// returns the new value, which is the item's new check mark. Nothing for any other item.
std::optional<bool> ToggleDisplayOption(std::string_view item, settings::AppSettings& settings,
                                        RequestFlags& flags);

// The commands that only raise a request for a polling window (the popup items go to the
// tracksheet when flags.PopupSource is "track", else to the chart window). False for any other
// item.
bool RaiseRequest(std::string_view item, RequestFlags& flags);

}  // namespace app
