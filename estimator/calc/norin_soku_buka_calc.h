// Norin_Soku_Buka_Calc: the agricultural-surveying labour engine (six surveying grades, per-quantity
// increments, expense or material and machine lines, field person-days), and Unten_Cost_Calc, the daily
// cost of the light van from its table and the material prices; Dositu_Soku_Buka_Calc, the soil light-van
// entry on the same engine.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "estimator/calc/sekkei_buka_calc.h"
#include "estimator/project/global_block.h"

namespace valkaro::calc {

inline constexpr std::array<Grade, 6> Survey_Grades = {{
    {"主任技師", "S002"},
    {"技  師", "S003"},
    {"技 師 補", "S004"},
    {"助  手", "S005"},
    {"普通作業員", "S006"},
    {"普通船員", "S007"},
}};

// The detail heads of a compensation entry (Domain_No 7).
inline constexpr std::array<Grade, 5> Compensation_Grades = {{
    {"主任技師", "C002"},
    {"技師（Ａ）", "C003"},
    {"技師（Ｂ）", "C004"},
    {"技師（Ｃ）", "C005"},
    {"技師（Ｄ）", "C010"},
}};

// A table of the light van or the agricultural surveying: the folder of the surveying conditions' table
// set, "基本" being the agricultural edition.
std::filesystem::path Agri_Survey_Table_Path(Global_Block& g, const std::string& file);

// Returns false when the table could not be read: no entry, Item_Labour_Total and Item_Machine_Total 0,
// the table noted for the end of the run. False too, with both totals 0, when the statement cannot hold the
// entry's amounts (Calc_Item_Write refused it).
bool Norin_Soku_Buka_Calc(Global_Block& g);

// Dositu_Soku_Buka_Calc: the light-van entry of the soil travel costs on the same engine. The van's
// gasoline, running and ownership quantities and prices and its day price come from the soil travel record
// ("$DOSI_RYOHI", last Single run: 13-18 and 5); crews of office rows feed the first Field_Days array and the
// others the second; no accuracy-control line, five classes in the detail header; the entry adds to the
// soil running sum. False, with nothing written, when the table
// cannot be read.
bool Dositu_Soku_Buka_Calc(Global_Block& g);

// Sets Van_Day_Cost from the light-van table; false (cost 0) when it cannot be read. What it misses (the
// table, a code without a price) is noted in Van_Day_Cost_Notes, told with the first entry that prices a van.
bool Unten_Cost_Calc(Global_Block& g);

}  // namespace valkaro::calc
