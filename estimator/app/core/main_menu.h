// The main window's menu tree as one table: every item with its name, caption, parent, state at start and
// action. The window builds its menu bar from it; nothing else lists the items.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace valkaro::app {

enum class Menu_Start : std::uint8_t {
    On,              // shown and enabled
    Project,         // shown; disabled at start until a project is created or opened
    Conditional,     // Edit_open: shown by the start-up only with the detail type and the editor present
    On_Marked,       // main_tree_hyoji: shown, enabled, check mark set by the start-up
    Hidden,          // never shown
    Hidden_At_Load,  // Main_db: hidden by the start-up at every start
    Under_Hidden,    // held by a hidden menu, so never seen
};

enum class Menu_Action : std::uint8_t {
    Submenu,
    Separator,
    Data_Form,           // Form_Close, then show the data-entry form `target`
    Window,              // show the window `target`, leaving the open data-entry form open
    Window_After_Close,  // Form_Close, then show the window `target`
    Agri_Survey_Tables,  // the agricultural surveying table editor chosen by the agricultural edition
    Tree_Toggle,         // show or hide the work-item tree window
    Command,             // the command named by the item itself
    None,                // does nothing when chosen
};

struct Menu_Item {
    std::string_view name;
    std::string_view caption;
    std::string_view parent;  // empty: on the menu bar
    Menu_Start start;
    Menu_Action action;
    std::string_view target;  // form or window name
};

// The 16 menus of the bar and the 184 items under them (the command "計算表示" on the bar counts as an
// item), in bar order, each menu's items in their order.
std::span<const Menu_Item> Main_Menu_Items();
inline constexpr int Menu_Bar_Menu_Count = 16;
inline constexpr int Main_Menu_Item_Count = 184;

const Menu_Item* Find_Menu_Item(std::string_view name);

// The menus that the start-up disables, in the order it disables them.
std::span<const std::string_view> Project_Menus();
// The menus that the File menu's open command enables.
std::span<const std::string_view> Open_Enabled_Menus();

// The agricultural surveying table editor for an agricultural edition setting.
inline std::string_view Agri_Survey_Table_Editor(int agri_edition) {
    return agri_edition <= 16 ? "Data_buka_norin_soku" : "Data_buka_norin_soku17";
}

}  // namespace valkaro::app
