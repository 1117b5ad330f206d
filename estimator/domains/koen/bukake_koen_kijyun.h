// bukake_koen_kijyun: the parks labour engine and the writers of its closing entries. Koen_Buka_Calc prices
// one parks task or the meetings from its short-layout labour table (six staff grades); Koen_Keihi_Write
// appends the overheads, Koen_Lump_Write an extra named item and Koen_Ryohi_Write the travel costs. The
// item total goes back in Running_Totals.Item_Labour_Total.
#pragma once

#include <array>

#include "estimator/calc/sekkei_buka_calc.h"
#include "estimator/project/global_block.h"

namespace valkaro::koen {

inline constexpr std::array<calc::Grade, 6> Koen_Grades = {{
    {"技師長", "C001"},
    {"主任技師", "C002"},
    {"技師（Ａ）", "C003"},
    {"技師（Ｂ）", "C004"},
    {"技師（Ｃ）", "C005"},
    {"技術員", "C006"},
}};

// Prices the entry of Calc_Item and Engine_Args (variant 0, or 5 for the meetings) from the table set of
// the parks conditions; the item takes the name of the table's first row. Returns whether an entry was
// appended; a table that cannot be read gives none, an item total of 0, and is noted for the run's end.
bool Koen_Buka_Calc(Global_Block& g);
// 直接人件費, 諸経費 (120 %, 100 % for 財団法人) and 技術経費 at the conditions' rate, left out at 0.
void Koen_Keihi_Write(Global_Block& g);
void Koen_Lump_Write(Global_Block& g);
void Koen_Ryohi_Write(Global_Block& g);

}  // namespace valkaro::koen
