/*
 * Checks how menu items are enabled, disabled and marked as windows open and close, logging starts
 * and stops and input sources run. MenuModel keeps the state of each item in two maps and feeds
 * them from two sides: Apply writes the changes that an event yields, while Start and Stop alter
 * an input-source record whose subscription writes the resulting differences. The remaining tests
 * call the command functions directly, checking that ToggleDisplayOption flips a setting and
 * raises its redraw flag, and that RaiseRequest sets the flag of the right window.
 */
#include "app/menu_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/menu_tree.h"
#include "nmea/input_sources.h"

namespace {

using app::ItemState;
using app::MenuChange;
using app::MenuEvent;
using app::MenuEventKind;
using nmea::InputSource;

// The menu's item states as the rules leave them, starting from the tree's initial states, with
// the input items following an input-source record as the main menu does.
class MenuModel {
  public:
    MenuModel() {
        // Each item of the tree gets an entry in both maps, and Set depends on this to recognise a
        // wrong name. Marks start off here, whatever the settings would say.
        app::ForEachMenuItem([this](const app::MenuItemSpec& entry) {
            enabled_[std::string(entry.name)] = entry.enabled;
            checked_[std::string(entry.name)] = false;
        });
        // The difference has to be taken before shown_ is overwritten; the other way round both
        // arguments would be equal and no item would change. The callback captures this, so a
        // model must stay where it was built.
        followed_ = sources_.Changes().Subscribe([this] {
            Set(app::InputItemChanges(shown_, sources_.Running()));
            shown_ = sources_.Running();
        });
    }

    void Apply(const MenuEvent& event) { Set(app::ApplyMenuEvent(event)); }
    // Start and Stop do not touch the maps themselves. The tests read item states right after the
    // call, so they count on the subscription having run by then.
    void Start(InputSource source) { sources_.Start(source); }
    void Stop(InputSource source) { sources_.Stop(source); }

    // at() throws for a name that is not in the tree, so a misspelt item fails the test instead of
    // reading as disabled.
    bool Enabled(const std::string& item) const { return enabled_.at(item); }
    bool Checked(const std::string& item) const { return checked_.at(item); }
    const app::InputSources& Sources() const { return sources_.Running(); }

  private:
    void Set(const std::vector<MenuChange>& changes) {
        for (const MenuChange& change : changes) {
            auto& states = change.state == ItemState::Enabled ? enabled_ : checked_;
            // Without this check the assignment below would quietly add an entry for an unknown
            // name. A failed ASSERT returns from Set at once, leaving the rest of the changes
            // unapplied, and it needs the function to return void.
            ASSERT_TRUE(states.contains(std::string(change.item))) << change.item;
            states[std::string(change.item)] = change.on;
        }
    }

    // Has to stand before sources_, whose initialiser uses it, because members are initialised in
    // the order of their declaration.
    nmea::LiveLabels labels_;
    nmea::InputSourceRecord sources_{labels_};
    // The running sources that the two maps reflect at the moment. It starts idle, which fits the
    // tree's initial states only as long as IdleInputStatesAreTheInitialStates holds.
    app::InputSources shown_;
    // Declared after sources_, so it is destroyed while the record it came from still exists.
    nav::ChangeSubscription followed_;
    std::map<std::string, bool> enabled_;
    std::map<std::string, bool> checked_;
};

struct WindowCase {
    std::string_view window;
    // This list and the next are checked twice: as named while the window is open, and reversed
    // once it has closed.
    std::vector<std::string> enabledWhileOpen;
    std::vector<std::string> disabledWhileOpen;
    std::vector<std::string> enabledOnClose;   // beyond undoing the opening
    std::vector<std::string> disabledOnClose;  // beyond undoing the opening
};

// For "gpschart", opening must enable ch_save and disable ch_start. Closing must reverse both, and
// on top of that enable t_save and disable the three zoom items, about whose state during the
// opening the row says nothing.
const std::vector<WindowCase> windowCases{
    {"gpswshow", {"wp_print"}, {}, {}, {}},
    {"gpsrshow", {"rt_print"}, {}, {}, {}},
    {"gpschart",
     {"ch_save", "ch_print", "ch_position", "ch_refresh"},
     {"ch_start"},
     {"t_save"},
     {"ch_zoomin", "ch_zoomout", "ch_zoom"}},
    {"gpstrack", {"t_save_sheet", "t_print_sheet", "t_position", "t_refresh"}, {}, {"t_save"}, {}},
    {"gpsroute", {}, {"w_waypoints"}, {}, {}},
    {"gpswayp", {}, {"w_route"}, {}, {}},
    {"gpsmess", {}, {"c_disp"}, {}, {}},
    {"gpsloc", {}, {"w_location"}, {}, {}},
    {"gpsdest", {}, {"w_destination"}, {}, {}},
    {"gpsrma", {}, {"w_mra"}, {}, {}},
    {"gpsgga", {}, {"w_gga"}, {}, {}},
    {"gpsvtg", {}, {"w_vtg"}, {}, {}},
};

TEST(MenuRules, EachWindowSetsItsItemsOnOpeningAndClosing) {
    for (const WindowCase& c : windowCases) {
        // A new model for each window keeps one row from helping another: closing "gpschart"
        // leaves t_save enabled, which would otherwise already satisfy the "gpstrack" row.
        MenuModel menu;
        menu.Apply(MenuEvent::Opened(c.window));
        for (const std::string& item : c.enabledWhileOpen) {
            EXPECT_TRUE(menu.Enabled(item)) << c.window << " open: " << item;
        }
        for (const std::string& item : c.disabledWhileOpen) {
            EXPECT_FALSE(menu.Enabled(item)) << c.window << " open: " << item;
        }
        menu.Apply(MenuEvent::Closed(c.window));
        for (const std::string& item : c.enabledWhileOpen) {
            EXPECT_FALSE(menu.Enabled(item)) << c.window << " closed: " << item;
        }
        for (const std::string& item : c.disabledWhileOpen) {
            EXPECT_TRUE(menu.Enabled(item)) << c.window << " closed: " << item;
        }
        for (const std::string& item : c.enabledOnClose) {
            EXPECT_TRUE(menu.Enabled(item)) << c.window << " closed: " << item;
        }
        for (const std::string& item : c.disabledOnClose) {
            EXPECT_FALSE(menu.Enabled(item)) << c.window << " closed: " << item;
        }
    }
}

TEST(MenuRules, ItemsEnabledOnlyWhileTheirWindowIsOpenStartDisabled) {
    for (const app::WindowRule& rule : app::WindowRules()) {
        const app::MenuItemSpec* entry = app::FindMenuItem(rule.item);
        ASSERT_NE(entry, nullptr) << rule.item;
        // An item that a window switches on when opening and off when closing must start off,
        // since no window is open yet; the block below is the mirror case. Rules with another pair
        // of effects pass through unchecked.
        if (rule.onOpen == app::Effect::Enable && rule.onClose == app::Effect::Disable) {
            EXPECT_FALSE(entry->enabled) << rule.item;
        }
        if (rule.onOpen == app::Effect::Disable && rule.onClose == app::Effect::Enable) {
            EXPECT_TRUE(entry->enabled) << rule.item;
        }
    }
}

TEST(MenuRules, UnknownWindowChangesNothing) {
    // A window name without rules gives an empty list of changes, not an error.
    EXPECT_TRUE(app::ApplyMenuEvent(MenuEvent::Opened("gpscalc")).empty());
}

TEST(MenuRules, IdleInputStatesAreTheInitialStates) {
    for (const MenuChange& state : app::InputItemStates({})) {
        const app::MenuItemSpec* entry = app::FindMenuItem(state.item);
        ASSERT_NE(entry, nullptr) << state.item;
        // The tree stores an initial enabled state but no mark, so for a mark the test asks that
        // the item can carry one and that the idle state leaves it off.
        if (state.state == ItemState::Enabled) {
            EXPECT_EQ(entry->enabled, state.on) << state.item;
        } else {
            EXPECT_TRUE(entry->checkable) << state.item;
            EXPECT_FALSE(state.on) << state.item;
        }
    }
}

// One input source started from idle, then stopped: the expected item states in between.
struct InputCase {
    InputSource source;
    // Expected states while the source runs. Only the items listed are checked, so an item left
    // out of a row is not pinned by it.
    std::map<std::string, bool> enabled;
    std::map<std::string, bool> checked;
};

// A serial port locks its own start command, replay and the simulator but leaves recording
// available. Recording in turn leaves c_start available, so the two can run together, which
// StoppingOneSourceKeepsTheOtherSourcesLocks uses.
const std::vector<InputCase> inputCases{
    {InputSource::Serial,
     {{"c_start", false},
      {"c_stop", true},
      {"t_input", false},
      {"t_output", true},
      {"t_simulate", false}},
     {}},
    {InputSource::Recording,
     {{"c_start", true}, {"t_input", false}, {"t_output", true}, {"t_simulate", false}},
     {{"t_output", true}, {"t_input", false}}},
    {InputSource::Replay,
     {{"c_start", false},
      {"c_stop", false},
      {"t_input", true},
      {"t_output", false},
      {"t_simulate", false}},
     {{"t_input", true}, {"t_output", false}}},
    {InputSource::Simulator,
     {{"c_start", false}, {"t_input", false}, {"t_output", false}, {"t_simulate", true}},
     {}},
};

TEST(MenuRules, InputSourcesLockTheirConflictingCommands) {
    for (size_t i = 0; i < inputCases.size(); ++i) {
        const InputCase& c = inputCases[i];
        MenuModel menu;
        menu.Start(c.source);
        for (const auto& [item, on] : c.enabled) {
            // The index in the message tells the rows apart, as they carry no name.
            EXPECT_EQ(menu.Enabled(item), on) << "case " << i << ": " << item;
        }
        for (const auto& [item, on] : c.checked) {
            EXPECT_EQ(menu.Checked(item), on) << "case " << i << ": " << item;
        }
        menu.Stop(c.source);
        EXPECT_EQ(menu.Sources(), app::InputSources{}) << "case " << i;
        // After the stop every state that InputItemStates lists for idle is compared, so an item
        // that a row forgot to list is still caught if it stays locked.
        for (const MenuChange& idle : app::InputItemStates({})) {
            const std::string item(idle.item);
            const bool now =
                idle.state == ItemState::Enabled ? menu.Enabled(item) : menu.Checked(item);
            EXPECT_EQ(now, idle.on) << "case " << i << " after stop: " << item;
        }
    }
}

TEST(MenuRules, OnlyChangedInputItemsAreReported) {
    app::InputSources communicating;
    communicating.communication = true;
    // The vectors are compared in order, so this is also the order in which changes must be
    // reported. t_output is missing because it is enabled both when idle and while the port is
    // read.
    const std::vector<MenuChange> expected{
        {"c_start", ItemState::Enabled, false},
        {"c_stop", ItemState::Enabled, true},
        {"t_input", ItemState::Enabled, false},
        {"t_simulate", ItemState::Enabled, false},
    };
    EXPECT_EQ(app::InputItemChanges({}, communicating), expected);
}

// Ending one source must not unlock a command that another running source still excludes.
TEST(MenuRules, StoppingOneSourceKeepsTheOtherSourcesLocks) {
    {
        MenuModel menu;  // recording ends while the port is read: replay would starve the port
        menu.Start(InputSource::Serial);
        menu.Start(InputSource::Recording);
        // Serial and Recording both lock t_input and t_simulate. Serial alone still does so after
        // this stop, so the states must follow from what keeps running and not from undoing what
        // Recording had set.
        menu.Stop(InputSource::Recording);
        EXPECT_FALSE(menu.Enabled("t_input"));
        EXPECT_FALSE(menu.Enabled("t_simulate"));
    }
    {
        MenuModel menu;  // the port stops while recording: replay would reuse the open test file
        menu.Start(InputSource::Recording);
        menu.Start(InputSource::Serial);
        menu.Stop(InputSource::Serial);
        EXPECT_FALSE(menu.Enabled("t_input"));
        // Only the port had locked c_start, so it comes back, while the mark on t_output belongs
        // to the recording and has to survive.
        EXPECT_TRUE(menu.Enabled("c_start"));
        EXPECT_TRUE(menu.Checked("t_output"));
    }
    {
        MenuModel menu;  // the simulator closes while the port is read
        menu.Start(InputSource::Serial);
        menu.Start(InputSource::Simulator);
        menu.Stop(InputSource::Simulator);
        EXPECT_FALSE(menu.Enabled("t_input"));
        // Of the two sources only the simulator locks t_output, so its end releases that item,
        // whereas t_input stays locked by the port.
        EXPECT_TRUE(menu.Enabled("t_output"));
    }
}

TEST(MenuRules, LoggingStateSetsTheLogMenu) {
    MenuModel menu;
    menu.Apply({MenuEventKind::LoggingStarted});
    EXPECT_FALSE(menu.Enabled("l_start"));
    EXPECT_TRUE(menu.Enabled("l_stop"));
    EXPECT_TRUE(menu.Enabled("l_show"));
    EXPECT_TRUE(menu.Enabled("l_text"));
    // The stop is applied to the same model, after all four items have been seen in their logging
    // state; in a fresh model l_stop and l_text would be disabled already and prove little.
    menu.Apply({MenuEventKind::LoggingStopped});
    EXPECT_TRUE(menu.Enabled("l_start"));
    EXPECT_FALSE(menu.Enabled("l_stop"));
    EXPECT_FALSE(menu.Enabled("l_show"));
    EXPECT_FALSE(menu.Enabled("l_text"));
}

TEST(MenuRules, RecordedTrackPointEnablesTrackSave) {
    MenuModel menu;
    // If the item were enabled from the start, the expectation below would pass without the event
    // doing anything.
    ASSERT_FALSE(menu.Enabled("t_save"));
    menu.Apply({MenuEventKind::TrackPointRecorded});
    EXPECT_TRUE(menu.Enabled("t_save"));
}

TEST(MenuRules, ToggleFlipsOptionAndRaisesItsRedraw) {
    struct Case {
        std::string_view item;
        // Pointers to members let a single loop read a different setting and a different flag for
        // each row.
        bool settings::AppSettings::*option;
        bool app::RequestFlags::*redraw;
    };
    const std::vector<Case> cases{
        {"ch_tracking", &settings::AppSettings::ShowChartTrack,
         &app::RequestFlags::ChartTrackToggled},
        {"ch_circles", &settings::AppSettings::ShowChartCircles,
         &app::RequestFlags::ChartCirclesToggled},
        {"t_tracking", &settings::AppSettings::ShowSheetTrack,
         &app::RequestFlags::SheetTrackToggled},
        {"t_grid", &settings::AppSettings::ShowSheetGrid, &app::RequestFlags::SheetGridToggled},
        {"t_circles", &settings::AppSettings::ShowSheetCircles,
         &app::RequestFlags::SheetCirclesToggled},
    };
    for (const Case& c : cases) {
        settings::AppSettings settings;
        app::RequestFlags flags;
        // The result is the option's new state, or nullopt for an item that is no display option,
        // so comparing with true rejects both nullopt and false. The order of on, then off, relies
        // on these five options being off in default settings.
        EXPECT_EQ(app::ToggleDisplayOption(c.item, settings, flags), true) << c.item;
        EXPECT_TRUE(settings.*c.option) << c.item;
        EXPECT_TRUE(flags.*c.redraw) << c.item;

        // With the flag left standing, the check after the second toggle would pass even if that
        // toggle raised nothing.
        flags.*c.redraw = false;  // served by the window
        EXPECT_EQ(app::ToggleDisplayOption(c.item, settings, flags), false) << c.item;
        EXPECT_FALSE(settings.*c.option) << c.item;
        EXPECT_TRUE(flags.*c.redraw) << c.item;
    }
}

// "&Follow vessel" is read by the chart window at each tick: the toggle raises no request.
TEST(MenuRules, FollowVesselTogglesItsSettingAlone) {
    settings::AppSettings settings;
    app::RequestFlags flags;
    EXPECT_EQ(app::ToggleDisplayOption("ch_follow", settings, flags), true);
    EXPECT_TRUE(settings.FollowVessel);
    EXPECT_EQ(app::ToggleDisplayOption("ch_follow", settings, flags), false);
    EXPECT_FALSE(settings.FollowVessel);
    // Looked at after both toggles, and nothing clears flags in between, so a request raised by
    // either of them would still show here.
    EXPECT_FALSE(flags.ChartTrackToggled || flags.ChartCirclesToggled || flags.ChartRefreshRequest);
    // The tracksheet's own, on from the start.
    EXPECT_EQ(app::ToggleDisplayOption("t_follow", settings, flags), false);
    EXPECT_FALSE(settings.FollowSheetVessel);
    EXPECT_EQ(app::ToggleDisplayOption("t_follow", settings, flags), true);
    EXPECT_TRUE(settings.FollowSheetVessel);
    EXPECT_FALSE(flags.SheetTrackToggled || flags.SheetGridToggled || flags.SheetRefreshRequest);
}

TEST(MenuRules, ToggleOfAnotherItemChangesNothing) {
    settings::AppSettings settings;
    app::RequestFlags flags;
    // nullopt means that the item is not a display option, which differs from false, the answer
    // for an option just switched off. t_output can carry a mark, but not one that is toggled
    // here.
    EXPECT_EQ(app::ToggleDisplayOption("t_output", settings, flags), std::nullopt);
    EXPECT_FALSE(settings.ShowSheetGrid);
    EXPECT_FALSE(flags.SheetGridToggled);
}

TEST(MenuRules, RequestsGoToTheirWindow) {
    struct Case {
        std::string_view item;
        // Names the window from which the popup menu was opened. It decides only for the shared p_
        // items: "ch_position" goes to the chart even with "track" here, while "p_position"
        // follows the name, and "p_refresh" with an empty name goes to the chart.
        std::string popupSource;
        bool app::RequestFlags::*raised;
    };
    using F = app::RequestFlags;
    const std::vector<Case> cases{
        {"ch_zoomin", "", &F::ChartActualSizeRequest},
        {"ch_position", "track", &F::ChartPositionRequest},
        {"ch_refresh", "", &F::ChartRefreshRequest},
        {"t_position", "chart", &F::SheetPositionRequest},
        {"t_refresh", "", &F::SheetRefreshRequest},
        {"p_position", "chart", &F::ChartPositionRequest},
        {"p_position", "track", &F::SheetPositionRequest},
        {"p_refresh", "chart", &F::ChartRefreshRequest},
        {"p_refresh", "track", &F::SheetRefreshRequest},
        {"p_refresh", "", &F::ChartRefreshRequest},
        {"p_drawtrack", "chart", &F::ChartDrawTrackRequest},
        {"p_drawtrack", "track", &F::SheetDrawTrackRequest},
        {"p_drawfix", "chart", &F::ChartDrawFixRequest},
        {"p_drawfix", "track", &F::SheetDrawFixRequest},
    };
    for (const Case& c : cases) {
        F flags;
        flags.PopupSource = c.popupSource;
        EXPECT_TRUE(app::RaiseRequest(c.item, flags)) << c.item;
        EXPECT_TRUE(flags.*c.raised) << c.item << " " << c.popupSource;
        // Once the expected flag is cleared, the whole expression below must be false, so a
        // command that raised a second request is caught. The zoom request is a number, with 0 for
        // none. A new request flag has to be added to that expression to be covered.
        flags.*c.raised = false;  // and no other request
        EXPECT_FALSE(flags.ChartPositionRequest || flags.SheetPositionRequest ||
                     flags.ChartRefreshRequest || flags.SheetRefreshRequest ||
                     flags.ChartDrawTrackRequest || flags.SheetDrawTrackRequest ||
                     flags.ChartDrawFixRequest || flags.SheetDrawFixRequest ||
                     flags.ChartActualSizeRequest || flags.ChartZoomRequest != 0)
            << c.item << " " << c.popupSource;
    }
}

TEST(MenuRules, FitInWindowAsksForZoomMinusOne) {
    app::RequestFlags flags;
    EXPECT_TRUE(app::RaiseRequest("ch_zoomout", flags));
    // The menu tree captions ch_zoomout "Fit in window", and its request is the number -1 instead
    // of a flag; ch_zoomin sets ChartActualSizeRequest.
    EXPECT_EQ(flags.ChartZoomRequest, -1);
}

TEST(MenuRules, CommandsThatOpenWindowsRaiseNoRequest) {
    app::RequestFlags flags;
    // False tells the caller that the item is not a request and has to be handled elsewhere;
    // t_grid, for one, belongs to ToggleDisplayOption.
    EXPECT_FALSE(app::RaiseRequest("ch_start", flags));
    EXPECT_FALSE(app::RaiseRequest("p_mark", flags));
    EXPECT_FALSE(app::RaiseRequest("t_grid", flags));
    // The grids' print requests live with the stores the grids show.
    EXPECT_FALSE(app::RaiseRequest("wp_print", flags));
    EXPECT_FALSE(app::RaiseRequest("rt_print", flags));
}

}  // namespace
