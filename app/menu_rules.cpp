/*
 * Works out, from constant tables and the running input sources, which menu items change state and
 * which request flags a command raises. Window and log events go through ApplyMenuEvent, and
 * changes of the input sources through InputItemChanges; both only return lists, which the caller
 * must apply to the menu. ToggleDisplayOption and RaiseRequest instead write straight into the
 * settings and flags they are given. No state is held between calls, and items are matched by
 * their exact names in the menu tree.
 */
#include "app/menu_rules.h"

#include <algorithm>

#include "app/menu_tree.h"

namespace app {
namespace {

// Effect::None leaves the item as it is: opening "gpstrack" does not touch "t_start", yet closing
// it enables the item. The "gpsroute" and "gpswayp" rows are crossed on purpose of the table's
// logic: the first locks "w_waypoints" while open, the second "w_route".
constexpr WindowRule windowRules[] = {
    {"gpswshow", "wp_print", Effect::Enable, Effect::Disable},
    {"gpsrshow", "rt_print", Effect::Enable, Effect::Disable},
    {"gpschart", "ch_start", Effect::Disable, Effect::Enable},
    {"gpschart", "ch_save", Effect::Enable, Effect::Disable},
    {"gpschart", "ch_print", Effect::Enable, Effect::Disable},
    {"gpschart", "ch_position", Effect::Enable, Effect::Disable},
    {"gpschart", "ch_refresh", Effect::Enable, Effect::Disable},
    // The chart window itself enables the zoom commands as its zoom state allows.
    {"gpschart", "ch_zoomin", Effect::None, Effect::Disable},
    {"gpschart", "ch_zoomout", Effect::None, Effect::Disable},
    {"gpschart", "ch_zoom", Effect::None, Effect::Disable},
    {"gpschart", "t_save", Effect::None, Effect::Enable},
    {"gpstrack", "t_save_sheet", Effect::Enable, Effect::Disable},
    {"gpstrack", "t_print_sheet", Effect::Enable, Effect::Disable},
    {"gpstrack", "t_position", Effect::Enable, Effect::Disable},
    {"gpstrack", "t_refresh", Effect::Enable, Effect::Disable},
    {"gpstrack", "t_start", Effect::None, Effect::Enable},
    {"gpstrack", "t_save", Effect::None, Effect::Enable},
    {"gpsroute", "w_waypoints", Effect::Disable, Effect::Enable},
    {"gpswayp", "w_route", Effect::Disable, Effect::Enable},
    {"gpsmess", "c_disp", Effect::Disable, Effect::Enable},
    {"gpsloc", "w_location", Effect::Disable, Effect::Enable},
    {"gpsdest", "w_destination", Effect::Disable, Effect::Enable},
    {"gpsrma", "w_mra", Effect::Disable, Effect::Enable},
    {"gpsgga", "w_gga", Effect::Disable, Effect::Enable},
    {"gpsvtg", "w_vtg", Effect::Disable, Effect::Enable},
};

struct EventRule {
    MenuEventKind kind;
    MenuChange change;
};

// The two logging events set the same four items to opposite values, so an item added to one needs
// a row in the other. "t_save" has no opposite row: once a point is recorded, no rule in these
// tables disables it again.
constexpr EventRule eventRules[] = {
    {MenuEventKind::LoggingStarted, {"l_start", ItemState::Enabled, false}},
    {MenuEventKind::LoggingStarted, {"l_stop", ItemState::Enabled, true}},
    {MenuEventKind::LoggingStarted, {"l_show", ItemState::Enabled, true}},
    {MenuEventKind::LoggingStarted, {"l_text", ItemState::Enabled, true}},
    {MenuEventKind::LoggingStopped, {"l_stop", ItemState::Enabled, false}},
    {MenuEventKind::LoggingStopped, {"l_start", ItemState::Enabled, true}},
    {MenuEventKind::LoggingStopped, {"l_show", ItemState::Enabled, false}},
    {MenuEventKind::LoggingStopped, {"l_text", ItemState::Enabled, false}},
    {MenuEventKind::TrackPointRecorded, {"t_save", ItemState::Enabled, true}},
};

struct ToggleRule {
    std::string_view item;
    bool RequestFlags::*redraw;  // null: the window reads the option at its next tick
};

// Each item here must also be a Toggle entry of the menu tree, because ToggleDisplayOption takes
// the option to flip from that entry's `checkedBy`.
constexpr ToggleRule toggleRules[] = {
    {"ch_tracking", &RequestFlags::ChartTrackToggled},
    {"ch_circles", &RequestFlags::ChartCirclesToggled},
    {"t_tracking", &RequestFlags::SheetTrackToggled},
    {"t_grid", &RequestFlags::SheetGridToggled},
    {"t_circles", &RequestFlags::SheetCirclesToggled},
    {"ch_follow", nullptr},
    {"t_follow", nullptr},
    {"ch_ais", nullptr},
    {"t_ais", nullptr},
};

// A command raising `chart`, or `sheet` instead when the popup menu was opened by the tracksheet.
struct RequestRule {
    std::string_view item;
    bool RequestFlags::*chart;
    bool RequestFlags::*sheet = nullptr;
};

// A row without a `sheet` flag raises its first flag whatever opened the popup, which is why the
// "t_" rows hold a tracksheet flag in the `chart` column.
constexpr RequestRule requestRules[] = {
    {"ch_zoomin", &RequestFlags::ChartActualSizeRequest},
    {"ch_position", &RequestFlags::ChartPositionRequest},
    {"ch_refresh", &RequestFlags::ChartRefreshRequest},
    {"t_position", &RequestFlags::SheetPositionRequest},
    {"t_refresh", &RequestFlags::SheetRefreshRequest},
    {"p_position", &RequestFlags::ChartPositionRequest, &RequestFlags::SheetPositionRequest},
    {"p_refresh", &RequestFlags::ChartRefreshRequest, &RequestFlags::SheetRefreshRequest},
    {"p_drawtrack", &RequestFlags::ChartDrawTrackRequest, &RequestFlags::SheetDrawTrackRequest},
    {"p_drawfix", &RequestFlags::ChartDrawFixRequest, &RequestFlags::SheetDrawFixRequest},
};

// ChartZoomRequest takes a number, not a bool, so "ch_zoomout" cannot be a row of requestRules and
// RaiseRequest handles it by itself.
constexpr int16_t fitInWindow = -1;

// Changes come out in table order. Opening "gpschart" gives five: "ch_start" off, then save,
// print, position and refresh on. Closing it gives nine, since the three zoom items and "t_save"
// have an effect only then.
void AddWindowChanges(const MenuEvent& event, std::vector<MenuChange>& changes) {
    const bool opened = event.kind == MenuEventKind::WindowOpened;
    for (const WindowRule& rule : windowRules) {
        const Effect effect = opened ? rule.onOpen : rule.onClose;
        if (rule.window == event.window && effect != Effect::None) {
            changes.push_back({rule.item, ItemState::Enabled, effect == Effect::Enable});
        }
    }
}

}  // namespace

std::span<const WindowRule> WindowRules() {
    return windowRules;
}

// "t_input" and "t_output" appear twice, once for each ItemState. The list has the same items in
// the same order whatever runs; only `on` varies, and InputItemChanges relies on that. A running
// replay does not lock "t_input", nor a recording "t_output", nor the simulator "t_simulate": each
// command stays usable while its own source runs.
std::vector<MenuChange> InputItemStates(const InputSources& s) {
    // Replay and the serial port share the sentence buffer and its timer; recording and replay
    // share the one test file; the simulator excludes both test-file commands. The simulator and
    // a receiver or a replay exclude each other: both would move the one current position.
    return {
        {"c_start", ItemState::Enabled, !s.communication && !s.replay && !s.simulator},
        {"c_stop", ItemState::Enabled, s.communication},
        {"t_input", ItemState::Enabled, !s.communication && !s.recording && !s.simulator},
        {"t_output", ItemState::Enabled, !s.replay && !s.simulator},
        {"t_simulate", ItemState::Enabled, !s.recording && !s.replay && !s.communication},
        {"t_output", ItemState::Checked, s.recording},
        {"t_input", ItemState::Checked, s.replay},
    };
}

std::vector<MenuChange> InputItemChanges(const InputSources& before, const InputSources& after) {
    const std::vector<MenuChange> old = InputItemStates(before);
    std::vector<MenuChange> changes;
    for (const MenuChange& change : InputItemStates(after)) {
        // Entries are compared whole, so one is missing from the old list exactly when its `on`
        // has flipped. Starting the simulator with nothing else running gives three changes:
        // "c_start", "t_input" and "t_output" go off.
        if (std::find(old.begin(), old.end(), change) == old.end()) {
            changes.push_back(change);
        }
    }
    return changes;
}

bool InputCommandEnabled(const InputSources& sources, std::string_view item) {
    for (const MenuChange& state : InputItemStates(sources)) {
        // The Checked entries must be skipped, or the check mark of "t_input" could be taken for
        // its enabled state. A name that is not an input command ends in false.
        if (state.item == item && state.state == ItemState::Enabled) {
            return state.on;
        }
    }
    return false;
}

std::vector<MenuChange> ApplyMenuEvent(const MenuEvent& event) {
    std::vector<MenuChange> changes;
    if (event.kind == MenuEventKind::WindowOpened || event.kind == MenuEventKind::WindowClosed) {
        AddWindowChanges(event, changes);
    }
    // No row here has a window kind, so an event draws on one table only: windowRules for the
    // windows, this one for the rest.
    for (const EventRule& rule : eventRules) {
        if (rule.kind == event.kind) {
            changes.push_back(rule.change);
        }
    }
    return changes;
}

std::optional<bool> ToggleDisplayOption(std::string_view item, settings::AppSettings& settings,
                                        RequestFlags& flags) {
    const auto rule = std::find_if(std::begin(toggleRules), std::end(toggleRules),
                                   [item](const ToggleRule& r) { return r.item == item; });
    if (rule == std::end(toggleRules)) {
        return std::nullopt;
    }
    // The menu tree ties the item to its setting; the lookup cannot come back null while
    // toggleRules lists only names from the tree. The reference makes the flip below change the
    // caller's settings.
    bool& option = settings.*(FindMenuItem(item)->checkedBy);
    option = !option;
    if (rule->redraw != nullptr) {
        flags.*(rule->redraw) = true;
    }
    return option;
}

bool RaiseRequest(std::string_view item, RequestFlags& flags) {
    if (item == "ch_zoomout") {
        flags.ChartZoomRequest = fitInWindow;
        return true;
    }
    const auto rule = std::find_if(std::begin(requestRules), std::end(requestRules),
                                   [item](const RequestRule& r) { return r.item == item; });
    if (rule == std::end(requestRules)) {
        return false;
    }
    // "p_refresh" raises SheetRefreshRequest when PopupSource is "track" and ChartRefreshRequest
    // for any other source. PopupSource is only read, so it must be set before the popup command
    // arrives.
    const bool toSheet = rule->sheet != nullptr && flags.PopupSource == "track";
    flags.*(toSheet ? rule->sheet : rule->chart) = true;
    return true;
}

}  // namespace app
