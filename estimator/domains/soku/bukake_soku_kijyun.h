// bukake_soku_kijyun: the surveying labour engine and the writers that close the surveying table.
// Soku_Buka_Calc prices one work item from its short-layout labour table (six staff grades, up to four
// expense lines) and appends it to the result file; Soku_Buka_Calc2 prices the land-survey data-entry item
// from a one-row table built in memory. Soku_Ryohi_Write, Soku_Lump_Write and Soku_Anzen_Write append the
// travel-cost, lump-sum and safety-cost items.
#pragma once

#include <array>
#include <string_view>

#include "estimator/project/global_block.h"

namespace valkaro::soku {

struct Soku_Grade {
    std::string_view name;  // the line's Spec and the detail head, spacing as written
    std::string_view code;  // unit-price code
};

inline constexpr std::array<Soku_Grade, 6> Soku_Grades = {{
    {"主任技師　", "S002"},
    {"技　　師  ", "S003"},
    {"技　師　補", "S004"},
    {"助　　手", "S005"},
    {"普通作業員", "S006"},
    {"普通船員　", "S007"},
}};
inline constexpr std::string_view Puncher_Grade = "パンチャー";

inline constexpr std::array<std::string_view, 5> Soku_Expense_Names = {"", "機械経費", "通信運搬費", "材料費",
                                                                       "精度管理費"};

// Prices the item that Calc_Item, Engine_Args (file name, Engine_Mode = variant 0, 1, 2, 3 or 5),
// Engine_Given_Flag and the precision-control switch describe. Returns false when the table could not be
// read: nothing is written or counted, the item's own correction pairs, content lines and correction text
// are cleared so that they do not pass to the next item, and the table is noted for the end of the run.
bool Soku_Buka_Calc(Global_Block& g);

// The land-survey item 用地管理調書入力: no table file; the puncher grade is priced at
// "$SOKU_YOUCHI_KAGOSHIMA" Double 7. The detail layout lists six grades for this item only.
bool Soku_Buka_Calc2(Global_Block& g);

// Travel cost: per-grade lines from Travel_Amount and Travel_Crew (a grade whose crew is 0 is left out),
// or one lump line of the conditions' travel amount when Type_Code is "$T000". Its amount is added to
// Survey_Travel_Total as well as to Survey_Total.
void Soku_Ryohi_Write(Global_Block& g);
// One named amount: Row_Name, Base_Qty yen.
void Soku_Lump_Write(Global_Block& g);
// Safety cost at the length-weighted regional rate of the surveying total less the travel entries written
// into it (Survey_Travel_Total). Writes nothing and returns false when all four section lengths are 0 (no
// rate can be formed).
bool Soku_Anzen_Write(Global_Block& g);

}  // namespace valkaro::soku
