// The menu bar of nimboEdit's main window as one table: every item with its name, caption, parent, when it
// is shown and what it does. The window builds its menu bar from it; nothing else lists the items.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace editor {

enum class Menu_Shown : std::uint8_t {
    Always,
    File_Menu,  // only while Opt_File_Menu is not 0 (the three file commands and their separator)
    Never,      // kept, never shown
};

enum class Menu_Command : std::uint8_t {
    Submenu,
    Separator,
    File_Open,        // "読込表示"
    File_Save,        // "上書保存"
    File_Save_As,     // "名前を付けて保存"
    Print_Preview,    // Output_Mode 0, then the output launcher
    File_Exit,        // closes the window
    Excel_Output,     // Output_Mode 1, then the output launcher
    Output_Settings,  // the output-settings dialog
    Cover_Workbook,   // "鑑編集.xls" in the spreadsheet application
    Quantity_Adjust,  // KPer_Scope 2, then the quantity-percentage dialog
    System_Check,     // starts nimboCheck
    Support_Page,     // the installed README
    About,            // the about box
};

struct Edit_Menu_Item {
    std::string_view name;
    std::string_view caption;
    std::string_view parent;  // empty: on the menu bar
    Menu_Shown shown;
    Menu_Command command;
};

// The items in bar order, each menu's items in their order.
std::span<const Edit_Menu_Item> Edit_Menu_Items();

// Whether an item is shown under the output settings' Opt_File_Menu.
inline bool Menu_Item_Shown(const Edit_Menu_Item& item, std::int16_t opt_file_menu) {
    switch (item.shown) {
        case Menu_Shown::Always:
            return true;
        case Menu_Shown::File_Menu:
            return opt_file_menu != 0;
        case Menu_Shown::Never:
            return false;
    }
    return false;
}

}  // namespace editor
