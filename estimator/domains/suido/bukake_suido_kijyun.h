// bukake_suido_kijyun: the water-supply labour engine and its two line writers, the short-table engine the
// estimates share set up for water supply. Suido_Buka_Calc prices one work item from its short-layout labour
// table (eight staff classes) and appends it to the result file; Suido_Total_Write appends the overhead block
// of one group; Suido_Lump_Write one lump sum.
#pragma once

#include <cstdint>

#include "estimator/calc/sekkei_buka_calc.h"
#include "estimator/project/global_block.h"

namespace valkaro::suido {

// The eight staff classes are the design grades (name and unit-price code): column c of a crew row belongs
// to class c, columns 9 and 10 to none. 製図工 is priced and written but stays outside the item total.
inline constexpr const auto& Staff_Classes = calc::Design_Grades;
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
