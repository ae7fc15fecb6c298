#pragma once

#include <span>
#include <string_view>

#include "settings/app_settings.h"

namespace app {

// One entry of the menu tree: a top-level menu (it has items), a command or a separator (caption
// "-"). Captions carry "&" before the access letter; names are the object names the windows and
// the enable rules use.
struct MenuItemSpec {
    std::string_view caption;
    std::string_view name;
    std::string_view shortcut = {};  // key text such as "Ctrl+N" or "Shift+F4"; empty for none
    bool enabled = true;
    bool checkable = false;
    // The display option whose value is the initial check mark; null means unchecked.
    bool settings::AppSettings::*checkedBy = nullptr;
    bool visible = true;
    int helpContext = 0;                       // help topic number; 0 = none
    std::span<const MenuItemSpec> items = {};  // a menu's entries, in order
    bool windowList = false;  // the menu lists the open child windows below its items

    bool IsSeparator() const { return caption == "-"; }
    bool IsMenu() const { return !items.empty(); }
};

// The top-level menus of the menu bar, in bar order.
std::span<const MenuItemSpec> MenuBarSpec();

// The context menu of the chart and tracksheet windows; not part of the menu bar.
const MenuItemSpec& PopupMenuSpec();

// The entry of that name anywhere in the bar or the popup menu, or null.
const MenuItemSpec* FindMenuItem(std::string_view name);

// Every entry, menus before their items, the bar first and the popup menu last.
template <typename Visit>
void ForEachMenuItem(Visit&& visit) {
    auto walk = [&visit](const auto& self, const MenuItemSpec& entry) -> void {
        visit(entry);
        for (const MenuItemSpec& child : entry.items) {
            self(self, child);
        }
    };
    for (const MenuItemSpec& menu : MenuBarSpec()) {
        walk(walk, menu);
    }
    walk(walk, PopupMenuSpec());
}

// The check mark an entry starts with under the loaded settings.
bool InitialChecked(const MenuItemSpec& entry, const settings::AppSettings& settings);

}  // namespace app
