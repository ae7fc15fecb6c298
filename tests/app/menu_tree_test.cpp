/*
 * Pins the contents of the menu tree: names, order, captions, shortcuts, help numbers, initial
 * states and marks. The tests reach it in three ways, by walking it with ForEachMenuItem, by
 * looking up one name with FindMenuItem, and through the bar and popup entries themselves. Several
 * tests also compare totals, so adding or removing an entry means changing the item list and the
 * count of entries, and perhaps those of separators, shortcuts and checkable items.
 */
#include "app/menu_tree.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Takes the direct entries only, without going into submenus, and copies the names to strings so
// that they can be compared with the expected lists.
std::vector<std::string> Names(std::span<const app::MenuItemSpec> entries) {
    std::vector<std::string> names;
    for (const app::MenuItemSpec& entry : entries) {
        names.emplace_back(entry.name);
    }
    return names;
}

const app::MenuItemSpec& Menu(std::string_view name) {
    const app::MenuItemSpec* menu = app::FindMenuItem(name);
    EXPECT_NE(menu, nullptr) << name;
    return *menu;
}

TEST(MenuTree, NamesAreUniqueAndNotEmpty) {
    std::set<std::string_view> seen;
    int count = 0;
    app::ForEachMenuItem([&](const app::MenuItemSpec& entry) {
        ++count;
        EXPECT_FALSE(entry.name.empty()) << entry.caption;
        // insert() reports in second whether the name was new, so a repeated name fails here.
        // Names have to be unique because lookups and menu rules refer to items by name alone.
        EXPECT_TRUE(seen.insert(entry.name).second) << "duplicate " << entry.name;
    });
    EXPECT_EQ(count, 116);  // 9 bar menus, the popup menu and their 106 entries
}

TEST(MenuTree, BarMenusInOrder) {
    const std::vector<std::pair<std::string_view, std::string_view>> expected{
        {"&File", "m_file"},   {"&NMEA", "m_communication"}, {"&Chart", "m_chart"},
        {"&Log", "m_log"},     {"Track&sheet", "m_track"},   {"Way&points", "m_waypoints"},
        {"&Garmin", "garmin"}, {"&Window", "w_window"},      {"&?", "gpshelp"},
    };
    const auto bar = app::MenuBarSpec();
    // An ASSERT, because the loop below uses the index of one list in the other and must not run
    // when the lengths differ.
    ASSERT_EQ(bar.size(), expected.size());
    for (size_t i = 0; i < bar.size(); ++i) {
        EXPECT_EQ(bar[i].caption, expected[i].first);
        EXPECT_EQ(bar[i].name, expected[i].second);
        EXPECT_TRUE(bar[i].IsMenu());
        EXPECT_TRUE(bar[i].visible);
    }
    EXPECT_EQ(Menu("m_file").helpContext, 100);
    EXPECT_EQ(Menu("garmin").helpContext, 800);
    EXPECT_EQ(Menu("w_window").helpContext, 0);
}

TEST(MenuTree, EveryItemInMenuOrder) {
    using Items = std::vector<std::string>;
    // Separators count as entries and are listed at their places, so moving one fails the test
    // just as moving a command does. The lists hold 23, 16, 16, 4, 14, 9, 10, 4, 2 and 8 names,
    // together the 106 entries that NamesAreUniqueAndNotEmpty counts.
    const std::vector<std::pair<std::string_view, Items>> menus{
        {"m_file",
         {"wp_load",  "wp_append", "wp_save",      "wp_print",      "line5",   "rt_load",
          "rt_save",  "rt_print",  "line6",        "ch_load",       "ch_save", "ch_calibrate",
          "ch_print", "line7",     "t_save_sheet", "t_print_sheet", "t_load",  "t_save",
          "line8",    "c_setup",   "pr_setup",     "line2",         "c_exit"}},
        {"m_communication",
         {"c_start", "c_stop", "c_anchor", "line1", "c_disp", "w_location", "w_destination",
          "w_mra", "w_gga", "w_vtg", "c_ais", "line10", "t_output", "t_input", "line9",
          "t_simulate"}},
        {"m_chart",
         {"ch_start", "ch_savecht", "line_15", "ch_tracking", "ch_circles", "line_11", "ch_zoomin",
          "ch_zoomout", "ch_zoom", "line_12", "ch_trace", "ch_position", "ch_refresh", "line_24",
          "ch_follow", "ch_ais"}},
        {"m_log", {"l_start", "l_stop", "l_show", "l_text"}},
        {"m_track",
         {"t_start", "line_16", "t_tracking", "t_grid", "t_circles", "t_ais", "line_13", "t_scale",
          "line_14", "t_trace", "t_position", "t_refresh", "line_25", "t_follow"}},
        {"m_waypoints",
         {"w_waypoints", "wp_wshow", "w_mark", "w_goto", "line_18", "w_route", "wp_rshow",
          "line_19", "w_calc"}},
        {"garmin",
         {"g_imp_wp", "g_exp_wp", "line3", "g_inp_route", "g_exp_route", "line4", "g_inp_track",
          "line_gpx", "g_imp_gpx", "g_exp_gpx"}},
        {"w_window", {"w_tile", "w_cascade", "w_arrange", "w_ais"}},
        {"gpshelp", {"w_help", "w_info"}},
        {"w_popup",
         {"p_position", "p_refresh", "line_23", "p_drawtrack", "p_drawfix", "line_21", "p_mark",
          "p_tracktrace"}},
    };
    for (const auto& [menu, items] : menus) {
        EXPECT_EQ(Names(Menu(menu).items), items) << menu;
    }
}

TEST(MenuTree, SpotCheckedItems) {
    struct Case {
        std::string_view name;
        std::string_view caption;
        std::string_view shortcut;
        bool enabled;
        int help;
    };
    // Captions are compared exactly, including the ampersand that marks the access key and the
    // blank at the end of "&Start ". An empty shortcut means that the item has none.
    const std::vector<Case> cases{
        {"wp_load", "Load &waypoints", "", true, 101},
        {"wp_print", "Print waypoints", "", false, 113},
        {"c_exit", "E&xit program", "", true, 0},
        {"c_start", "S&tart communication", "Ctrl+N", true, 201},
        {"c_stop", "Sto&p communication", "Ctrl+S", false, 202},
        {"c_disp", "All &Messages", "", true, 0},
        {"ch_zoomout", "&Fit in window", "Ctrl+F", false, 403},
        {"ch_refresh", "&Refresh", "Ctrl+D", false, 406},
        {"l_text", "&Log entry", "Ctrl+E", false, 504},
        {"t_start", "&Start ", "", true, 601},
        {"t_tracking", "Show &track", "", true, 602},
        {"t_position", "&Position", "", false, 0},
        {"w_calc", "&Calculations", "Ctrl+C", true, 703},
        {"wp_rshow", "Show ro&utes", "Ctrl+U", true, 0},
        {"g_inp_track", "Import &trackdata (.TWP)", "", true, 805},
        {"g_imp_gpx", "Import &GPX (.GPX)", "", true, 806},
        {"g_exp_gpx", "Export G&PX (.GPX)", "", true, 807},
        {"w_tile", "&Tile", "Shift+F4", true, 0},
        {"w_cascade", "&Cascade", "Shift+F5", true, 0},
        {"p_mark", "&Mark/Goto", "", true, 0},
    };
    for (const Case& c : cases) {
        const app::MenuItemSpec* entry = app::FindMenuItem(c.name);
        // Stops the test before a missing item is dereferenced.
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(entry->caption, c.caption) << c.name;
        EXPECT_EQ(entry->shortcut, c.shortcut) << c.name;
        EXPECT_EQ(entry->enabled, c.enabled) << c.name;
        EXPECT_EQ(entry->helpContext, c.help) << c.name;
        EXPECT_TRUE(entry->visible) << c.name;
    }
}

TEST(MenuTree, SeparatorsAreDashesWithoutShortcutOrHelp) {
    int separators = 0;
    app::ForEachMenuItem([&](const app::MenuItemSpec& entry) {
        if (entry.IsSeparator()) {
            ++separators;
            // The prefix covers the three forms in use: "line5", "line_15" and "line_gpx". The
            // check runs one way only; an ordinary item with such a name would not fail here.
            EXPECT_TRUE(entry.name.starts_with("line")) << entry.name;
            EXPECT_TRUE(entry.shortcut.empty());
            EXPECT_EQ(entry.helpContext, 0);
            EXPECT_FALSE(entry.IsMenu());
        }
    });
    // Five in the file menu, three in m_communication, four each in the chart and track menus, two
    // in m_waypoints, three in garmin and two in the popup menu.
    EXPECT_EQ(separators, 23);
}

TEST(MenuTree, ShortcutsAreUnique) {
    std::set<std::string_view> seen;
    app::ForEachMenuItem([&](const app::MenuItemSpec& entry) {
        // Items without a shortcut are left out, since their empty strings would count as
        // duplicates of each other.
        if (!entry.shortcut.empty()) {
            EXPECT_TRUE(seen.insert(entry.shortcut).second) << entry.shortcut;
        }
    });
    EXPECT_EQ(seen.size(), 20u);
}

TEST(MenuTree, PopupMenuIsHiddenAndNotInTheBar) {
    const app::MenuItemSpec& popup = app::PopupMenuSpec();
    EXPECT_EQ(popup.caption, "&Popup");
    EXPECT_EQ(popup.name, "w_popup");
    EXPECT_FALSE(popup.visible);
    // The popup menu is found by name and visited by ForEachMenuItem, so this loop is what shows
    // that it is kept out of the bar.
    for (const app::MenuItemSpec& menu : app::MenuBarSpec()) {
        EXPECT_NE(menu.name, "w_popup");
    }
}

TEST(MenuTree, OnlyTheWindowMenuListsWindows) {
    for (const app::MenuItemSpec& menu : app::MenuBarSpec()) {
        // Comparing the two truth values checks both directions: the window menu must have the
        // list, and no other bar menu may.
        EXPECT_EQ(menu.windowList, menu.name == "w_window") << menu.name;
    }
}

TEST(MenuTree, CheckMarksFollowTheLoadedOptions) {
    struct Case {
        std::string_view item;
        bool settings::AppSettings::*option;
    };
    const std::vector<Case> cases{
        {"ch_tracking", &settings::AppSettings::ShowChartTrack},
        {"ch_circles", &settings::AppSettings::ShowChartCircles},
        {"t_tracking", &settings::AppSettings::ShowSheetTrack},
        {"t_grid", &settings::AppSettings::ShowSheetGrid},
        {"t_circles", &settings::AppSettings::ShowSheetCircles},
        {"ch_follow", &settings::AppSettings::FollowVessel},
        {"t_follow", &settings::AppSettings::FollowSheetVessel},
        {"ch_ais", &settings::AppSettings::ShowChartAis},
        {"t_ais", &settings::AppSettings::ShowSheetAis},
    };
    for (const Case& c : cases) {
        const app::MenuItemSpec& entry = *app::FindMenuItem(c.item);
        EXPECT_TRUE(entry.checkable) << c.item;
        settings::AppSettings loaded;
        // Both values are set explicitly, so the result cannot come from a default;
        // FollowSheetVessel, for example, is on in default settings.
        loaded.*c.option = false;
        EXPECT_FALSE(app::InitialChecked(entry, loaded)) << c.item;
        loaded.*c.option = true;
        EXPECT_TRUE(app::InitialChecked(entry, loaded)) << c.item;
    }

    // The test-file commands carry a mark that their own commands set; it starts off.
    settings::AppSettings everythingShown;
    // With these options on, a mark on t_output or t_input that wrongly followed one of them would
    // show up below.
    everythingShown.ShowChartTrack = everythingShown.ShowChartCircles = true;
    everythingShown.ShowSheetTrack = everythingShown.ShowSheetGrid = true;
    everythingShown.ShowSheetCircles = true;
    int checkable = 0;
    app::ForEachMenuItem([&](const app::MenuItemSpec& entry) {
        checkable += entry.checkable ? 1 : 0;
        if (entry.name == "t_output" || entry.name == "t_input") {
            EXPECT_TRUE(entry.checkable);
            EXPECT_FALSE(app::InitialChecked(entry, everythingShown));
        }
    });
    // The nine items of the table above plus t_output and t_input.
    EXPECT_EQ(checkable, 11);
}

TEST(MenuTree, UnknownNameIsNotFound) {
    // An unknown name gives a null pointer, which callers have to test before using the result.
    EXPECT_EQ(app::FindMenuItem("x_nothing"), nullptr);
}

}  // namespace
