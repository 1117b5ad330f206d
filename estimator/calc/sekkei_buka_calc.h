// Sekkei_Buka_Calc: the design labour engine. Prices one design-family work item from its short-layout
// labour table (eight staff grades and the computer-usage expense) and appends one entry to the result
// file; leaves the item's labour total and the design running totals for the caller.
#pragma once

#include <array>
#include <string_view>

#include "estimator/project/global_block.h"

namespace valkaro::calc {

struct Grade {
    std::string_view name;
    std::string_view code;
};

// Crew column n belongs to grade n; columns 9 and 10 carry none.
inline constexpr std::array<Grade, 8> Design_Grades = {{
    {"主任技術者", "C008"},
    {"技師長", "C001"},
    {"主任技師", "C002"},
    {"技師（Ａ）", "C003"},
    {"技師（Ｂ）", "C004"},
    {"技師（Ｃ）", "C005"},
    {"技術員", "C006"},
    {"製図工", "C009"},
}};

// Returns false when the table could not be read: then no entry is written, Item_Labour_Total is 0, the
// one-shot inputs are cleared and the table is noted for the end of the run. False too when the statement
// cannot hold the entry's amounts (Calc_Item_Write refused it): Item_Labour_Total is 0 and the running
// totals stay as they were.
bool Sekkei_Buka_Calc(Global_Block& g);

}  // namespace valkaro::calc
