/*
 * Describes the menu bar and the popup menu as constant tables, built at compile time. Small
 * helpers make one entry each and can be nested, the item arrays collect the entries, and the menu
 * entries refer to those arrays. Other code reads the tables through the two Spec functions or
 * looks an entry up by name with FindMenuItem. The tables hold only the state at start-up: later
 * changes, such as those from the menu rules, never alter them.
 */
#include "app/menu_tree.h"

namespace app {
namespace {

using settings::AppSettings;

// The arguments follow the columns of a menu table: caption, name, shortcut, help number.
constexpr MenuItemSpec Item(std::string_view caption, std::string_view name,
                            std::string_view shortcut = {}, int helpContext = 0) {
    // Fields not named here keep the defaults of MenuItemSpec; the helpers below change them on a
    // copy.
    return MenuItemSpec{
        .caption = caption, .name = name, .shortcut = shortcut, .helpContext = helpContext};
}

// Takes and returns the entry by value, so it can wrap another helper inside a table:
// Off(Item(...)).
constexpr MenuItemSpec Off(MenuItemSpec entry) {
    entry.enabled = false;
    return entry;
}

constexpr MenuItemSpec Separator(std::string_view name) {
    return Item("-", name);
}

// A display option: its check mark shows the option's value.
constexpr MenuItemSpec Toggle(std::string_view caption, std::string_view name,
                              bool AppSettings::*option, int helpContext = 0) {
    MenuItemSpec entry = Item(caption, name, {}, helpContext);
    entry.checkable = true;
    // A pointer to member names the option without needing a settings object, so the table can
    // stay constant. InitialChecked reads through it and ToggleDisplayOption writes through it.
    entry.checkedBy = option;
    return entry;
}

// A check-mark item whose mark its command sets itself (test-file recording and replay).
constexpr MenuItemSpec Checkable(MenuItemSpec entry) {
    // `checkedBy` is left alone, so InitialChecked gives false for such an item; its later marks
    // come from InputItemStates.
    entry.checkable = true;
    return entry;
}

constexpr MenuItemSpec Menu(std::string_view caption, std::string_view name, int helpContext,
                            std::span<const MenuItemSpec> items) {
    MenuItemSpec entry = Item(caption, name, {}, helpContext);
    // Only a view of the array is stored. The arrays must therefore live as long as the program,
    // as constants at namespace scope do.
    entry.items = items;
    return entry;
}

// In captions, "&" marks the letter that Qt uses as the keyboard mnemonic. The help numbers do not
// run in row order, so a row can move without being renumbered. "t_save" starts disabled and is
// enabled by the first recorded track point, or when the chart or tracksheet window closes.
constexpr MenuItemSpec fileItems[] = {
    Item("Load &waypoints", "wp_load", "", 101),
    Item("A&ppend waypoints", "wp_append", "", 103),
    Item("Sa&ve waypoints", "wp_save", "", 102),
    Off(Item("Print waypoints", "wp_print", "", 113)),
    Separator("line5"),
    Item("Load &route", "rt_load", "", 104),
    Item("Save ro&ute", "rt_save", "", 105),
    Off(Item("Print route", "rt_print", "", 114)),
    Separator("line6"),
    Item("Load &chart", "ch_load", "", 106),
    Off(Item("S&ave chart", "ch_save", "", 107)),
    Item("Cal&ibrate bitmap", "ch_calibrate", "", 108),
    Off(Item("Print chart", "ch_print", "", 115)),
    Separator("line7"),
    Off(Item("Save tracks&heet", "t_save_sheet", "", 111)),
    Off(Item("Print tracksheet", "t_print_sheet", "", 116)),
    Item("Load &track", "t_load", "", 109),
    Off(Item("Save trac&k", "t_save", "", 110)),
    Separator("line8"),
    Item("&Setup", "c_setup", "", 112),
    Item("Pri&nt setup", "pr_setup", "", 117),
    Separator("line2"),
    Item("E&xit program", "c_exit"),
};

// The enabled states must agree with InputItemStates when no source runs: only "c_stop" is off.
// InputItemChanges reports differences alone, so a wrong start here would last until that item
// next changes.
constexpr MenuItemSpec nmeaItems[] = {
    Item("S&tart communication", "c_start", "Ctrl+N", 201),
    Off(Item("Sto&p communication", "c_stop", "Ctrl+S", 202)),
    Item("Anc&hor watch", "c_anchor", "Ctrl+H", 210),
    Separator("line1"),
    Item("All &Messages", "c_disp"),
    Item("RM&C Messages", "w_location", "", 203),
    Item("RM&B Messages", "w_destination", "", 204),
    Item("RM&A Messages", "w_mra", "", 205),
    Item("&GGA Messages", "w_gga", "", 206),
    Item("&VTG Messages", "w_vtg"),
    Item("AIS &targets", "c_ais"),
    Separator("line10"),
    Checkable(Item("&Output to testfile", "t_output", "", 207)),
    Checkable(Item("&Input from testfile", "t_input", "", 208)),
    Separator("line9"),
    Item("&Simulate NMEA", "t_simulate", "", 209),
};

// The names of the zoom items differ from their captions: "ch_zoomin" asks for the actual size and
// "ch_zoomout" for the fit in the window. The disabled items are the ones the "gpschart" rules
// also disable on closing, so the menu starts as if that window had just closed.
constexpr MenuItemSpec chartItems[] = {
    Item("&Start", "ch_start", "", 401),
    Item("Save chart fi&le", "ch_savecht"),
    Separator("line_15"),
    Toggle("&Show track", "ch_tracking", &AppSettings::ShowChartTrack),
    Toggle("Show &circles", "ch_circles", &AppSettings::ShowChartCircles),
    Separator("line_11"),
    Off(Item("&Actual size", "ch_zoomin", "Ctrl+A", 402)),
    Off(Item("&Fit in window", "ch_zoomout", "Ctrl+F", 403)),
    Off(Item("&Zoom", "ch_zoom", "Ctrl+Z", 404)),
    Separator("line_12"),
    Item("Sho&w track trace", "ch_trace"),
    Off(Item("&Position", "ch_position", "Ctrl+P", 405)),
    Off(Item("&Refresh", "ch_refresh", "Ctrl+D", 406)),
    Separator("line_24"),
    Toggle("&Follow vessel", "ch_follow", &AppSettings::FollowVessel),
    Toggle("Show &AIS targets", "ch_ais", &AppSettings::ShowChartAis),
};

// Starts in the state that LoggingStopped leaves: only "l_start" can be used.
constexpr MenuItemSpec logItems[] = {
    Item("&Start logging", "l_start", "Ctrl+L", 501),
    Off(Item("St&op logging", "l_stop", "Ctrl+O", 502)),
    Off(Item("S&how log", "l_show", "", 503)),
    Off(Item("&Log entry", "l_text", "Ctrl+E", 504)),
};

// "t_position" and "t_refresh" have the captions of their chart counterparts but no shortcut;
// Ctrl+P and Ctrl+D belong to the chart items.
constexpr MenuItemSpec sheetItems[] = {
    Item("&Start ", "t_start", "", 601),
    Separator("line_16"),
    Toggle("Show &track", "t_tracking", &AppSettings::ShowSheetTrack, 602),
    Toggle("Show &grid", "t_grid", &AppSettings::ShowSheetGrid),
    Toggle("Show &circles", "t_circles", &AppSettings::ShowSheetCircles),
    Toggle("Show &AIS targets", "t_ais", &AppSettings::ShowSheetAis),
    Separator("line_13"),
    Item("Sc&ale tracksheet", "t_scale"),
    Separator("line_14"),
    Item("Sho&w track trace", "t_trace"),
    Off(Item("&Position", "t_position")),
    Off(Item("&Refresh", "t_refresh")),
    Separator("line_25"),
    Toggle("&Follow vessel", "t_follow", &AppSettings::FollowSheetVessel),
};

constexpr MenuItemSpec waypointItems[] = {
    Item("&Waypoints", "w_waypoints", "Ctrl+W", 701),
    Item("Show wa&ypoints", "wp_wshow", "Ctrl+Y"),
    Item("&Mark current position", "w_mark", "Ctrl+M"),
    Item("&Go to waypoint", "w_goto", "Ctrl+G"),
    Separator("line_18"),
    Item("&Routes", "w_route", "Ctrl+R", 702),
    Item("Show ro&utes", "wp_rshow", "Ctrl+U"),
    Separator("line_19"),
    Item("&Calculations", "w_calc", "Ctrl+C", 703),
};

// Names are compared whole, so "g_inp_route" and "g_imp_wp" must keep their different spellings
// wherever they are used.
constexpr MenuItemSpec garminItems[] = {
    Item("&Import waypoints (.SWP)", "g_imp_wp", "", 801),
    Item("&Export waypoints (.SWP)", "g_exp_wp", "", 802),
    Separator("line3"),
    Item("I&mport routes (.RWP)", "g_inp_route", "", 803),
    Item("E&xport routes (.RWP)", "g_exp_route", "", 804),
    Separator("line4"),
    Item("Import &trackdata (.TWP)", "g_inp_track", "", 805),
    Separator("line_gpx"),
    Item("Import &GPX (.GPX)", "g_imp_gpx", "", 806),
    Item("Export G&PX (.GPX)", "g_exp_gpx", "", 807),
};

// "w_ais" shares its caption with "c_ais" of the NMEA menu but needs a name of its own, since a
// lookup by name yields a single entry.
constexpr MenuItemSpec windowItems[] = {
    Item("&Tile", "w_tile", "Shift+F4"),
    Item("&Cascade", "w_cascade", "Shift+F5"),
    Item("&Arrange icons", "w_arrange"),
    Item("AIS &targets", "w_ais"),
};

constexpr MenuItemSpec helpItems[] = {
    Item("&Help", "w_help"),
    Item("&Info", "w_info"),
};

// The first four commands have rows in requestRules and go to the chart or the tracksheet.
// "p_mark" and "p_tracktrace" have none: RaiseRequest returns false for them and its caller has to
// deal with them.
constexpr MenuItemSpec popupItems[] = {
    Item("&Position", "p_position"),
    Item("&Refresh", "p_refresh"),
    Separator("line_23"),
    Item("Draw &Track", "p_drawtrack"),
    Item("Draw &Fix", "p_drawfix"),
    Separator("line_21"),
    Item("&Mark/Goto", "p_mark"),
    Item("&Show tracktrace", "p_tracktrace"),
};

constexpr MenuItemSpec WindowListMenu(MenuItemSpec entry) {
    entry.windowList = true;
    return entry;
}

constexpr MenuItemSpec Hidden(MenuItemSpec entry) {
    entry.visible = false;
    return entry;
}

// The item arrays have to be defined above this one, which takes views of them. A help number of 0
// is the same as giving none.
constexpr MenuItemSpec menuBar[] = {
    Menu("&File", "m_file", 100, fileItems),
    Menu("&NMEA", "m_communication", 200, nmeaItems),
    Menu("&Chart", "m_chart", 400, chartItems),
    Menu("&Log", "m_log", 500, logItems),
    Menu("Track&sheet", "m_track", 600, sheetItems),
    Menu("Way&points", "m_waypoints", 700, waypointItems),
    Menu("&Garmin", "garmin", 800, garminItems),
    WindowListMenu(Menu("&Window", "w_window", 0, windowItems)),
    Menu("&?", "gpshelp", 0, helpItems),
};

// Kept out of menuBar, so MenuBarSpec does not include it and code that needs it calls
// PopupMenuSpec.
constexpr MenuItemSpec popupMenu = Hidden(Menu("&Popup", "w_popup", 0, popupItems));

}  // namespace

std::span<const MenuItemSpec> MenuBarSpec() {
    return menuBar;
}

const MenuItemSpec& PopupMenuSpec() {
    return popupMenu;
}

const MenuItemSpec* FindMenuItem(std::string_view name) {
    const MenuItemSpec* found = nullptr;
    ForEachMenuItem([&](const MenuItemSpec& entry) {
        // The callback cannot end the walk, so the null test is what keeps the first match. An
        // unknown name leaves the result null, which a caller must rule out before using it.
        if (found == nullptr && entry.name == name) {
            found = &entry;
        }
    });
    return found;
}

bool InitialChecked(const MenuItemSpec& entry, const settings::AppSettings& settings) {
    // The null test has to come first, because reading through a null pointer to member is
    // undefined. Entries without an option therefore start unchecked.
    return entry.checkedBy != nullptr && settings.*entry.checkedBy;
}

}  // namespace app
