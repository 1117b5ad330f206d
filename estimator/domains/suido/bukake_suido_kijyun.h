// bukake_suido_kijyun: the water-supply labour engine and its two line writers. Suido_Buka_Calc prices one
// work item from its short-layout labour table (eight staff classes) and appends it to the result file;
// Suido_Total_Write appends the overhead block of one group; Suido_Lump_Write one lump sum.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "estimator/project/global_block.h"

namespace valkaro::suido {

struct Staff_Class {
    std::string_view name;  // the line's specification and the detail head
    std::string_view code;  // unit-price code
};
// Column c of a crew row belongs to class c; columns 9 and 10 to none. 製図工 is priced and written but
// stays outside the item total.
inline constexpr std::array<Staff_Class, 8> Staff_Classes = {{
    {"主任技術者", "C008"},
    {"技師長", "C001"},
    {"主任技師", "C002"},
    {"技師（Ａ）", "C003"},
    {"技師（Ｂ）", "C004"},
    {"技師（Ｃ）", "C005"},
    {"技術員", "C006"},
    {"製図工", "C009"},
}};
inline constexpr int Classes_In_Item_Total = 7;

// Prices the item that Calc_Item (header, Base_Qty, Value_48), Engine_Args (file name and variant: 5 the
// meeting rule), Engine_Given_Flag, Work_Mode_Flags.Row2_Cut_Flag, Engine_Switches.Meeting_Staff_Cut and
// the omitted rows of Engine_Row_Options describe, from the table set of the water-supply conditions, and
// appends its entry. Leaves the item total in Running_Totals.Item_Labour_Total. Returns whether an entry
// was written. A table that cannot be read writes nothing, hands back an item total of 0, clears what
// belonged to the item and is named at the end of the run.
bool Suido_Buka_Calc(Global_Block& g);

// The overhead block of group `group` (1 to 4) of Domain_Totals: 直接人件費, 諸経費 120 % and 技術経費 at
// Work_Mode_Flags.Closing_Tech_Rate over it.
void Suido_Total_Write(Global_Block& g, std::int16_t& group);

// One lump line named after Row_Name with Base_Qty yen; its amount becomes the item total.
void Suido_Lump_Write(Global_Block& g);

}  // namespace valkaro::suido
