// bukake_sekou_kijyun: the site-technical-work engines and the writers that close the domain.
// Sekou_Buka_Calc prices one seconded engineer of one grade (no table: the crew cell follows the mode and
// grade); Sekou_Soku_Buka_Calc prices the light van from its agricultural-surveying table with the
// quantities and prices entered in the input record; the overhead block is the compensation one at the
// site-work rates, the lump and travel entries the design writers' one-line entries.
#pragma once

#include <array>

#include "estimator/calc/sekkei_buka_calc.h"
#include "estimator/calc/sekkei_closing.h"
#include "estimator/project/global_block.h"

namespace valkaro::sekou {

inline constexpr std::array<calc::Grade, 5> Sekou_Grades = {{
    {"主任技師", "C002"},
    {"技師（Ａ）", "C003"},
    {"技師（Ｂ）", "C004"},
    {"技師（Ｃ）", "C005"},
    {"技術員", "C006"},
}};

// The grade column of a list index of the input form: 技師（Ａ） (0) is column 2 .. 技術員 (3) column 5; no
// choice (−1) is column 1, 主任技師.
int Grade_Column(double list_index);

// The overtime hourly rate of a day price: price × 1/8 × premium / 100 × factor (values 10 and 11).
double Overtime_Rate(const Global_Block& g, double day_price);

// Prices the engineer of Sekou_Calc_Mode (1 管理技術者 per time, 2 現場技術員 per month, 3 overtime per
// hour) and leaves the cost in Item_Labour_Total. Writes one entry.
void Sekou_Buka_Calc(Global_Block& g);

// Prices the light van from Engine_Args' table and adds the crews' days to the Field_Days arrays by row
// flag. Returns false when the table could not be read: nothing is written, the total is 0, the item's
// correction pairs and texts are cleared and the table is noted for the end of the run.
bool Sekou_Soku_Buka_Calc(Global_Block& g);

// 諸経費 at 90 % (コンサルタント) or 70 % (財団法人) and the site-work technical-expense rate.
void Sekou_Total_Write(Global_Block& g);
inline void Sekou_Lump_Write(Global_Block& g) {
    calc::Sekkei_Lump_Write(g);
}
inline void Sekou_Ryohi_Write(Global_Block& g) {
    calc::Sekkei_Ryohi_Write(g);
}

}  // namespace valkaro::sekou
