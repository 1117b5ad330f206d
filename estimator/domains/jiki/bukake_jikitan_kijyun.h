// bukake_jikitan_kijyun: the magnetic-exploration labour engine and the writers that close the domain.
// Jiki_Buka_Calc prices one work item from its full-layout table ("ZAIRYOU" holding the machine and tool
// costs, "KIKAI" the consumables): personnel and wage lines, consumables, the material-percentage and
// sundries lines, machine lines and the Okinawa tables' own lines, and appends the item to the result file.
// Jiki_Kikai_Cost_Calc works out the prices of the three machine-operation codes once a run; the four
// writers append travel, a named extra item, insurance and the overhead block.
#pragma once

#include <array>

#include "estimator/calc/sekkei_buka_calc.h"
#include "estimator/project/global_block.h"

namespace valkaro::jiki {

// Crew-section columns 1 to 9 (the column is the class number); class 7 becomes 製図工 (C009) when the
// worker of the wage section is moved into the crew.
inline constexpr std::array<calc::Grade, 9> Jiki_Staff_Classes = {{
    {"主任技師", "C002"},
    {"技師Ａ", "C003"},
    {"技師Ｂ", "C004"},
    {"技術員", "C006"},
    {"測量技師補", "S004"},
    {"測量助手", "S005"},
    {"普通作業員", "S006"},
    {"", "C009"},
    {"", ""},
}};
// Wage-section columns 1 to 9.
inline constexpr std::array<calc::Grade, 9> Jiki_Wage_Classes = {{
    {"地質調査技師", "T001"},
    {"主任地質調査員", "T002"},
    {"地質調査員", "T003"},
    {"普通作業員", "S006"},
    {"製図工", "C009"},
    {"特殊作業員", "J001"},
    {"一般運転手", "J002"},
    {"", ""},
    {"", ""},
}};
// Wage-section columns of the four tables whose surveyors are moved into wage row 1.
inline constexpr std::array<calc::Grade, 9> Jiki_Survey_Classes = {{
    {"測量技師補", "S004"},
    {"測量助手", "S005"},
    {"地質調査技師", "T001"},
    {"主任地質調査員", "T002"},
    {"普通作業員", "S006"},
    {"", ""},
    {"", ""},
    {"", ""},
    {"", ""},
}};

// Prices the item that Calc_Item, Engine_Args, the engine switches and the hand-over rates describe, and
// leaves its personnel cost in Item_Labour_Total and its design-work part in Item_Design_Total, both
// scaled to the item quantity. Returns false when the table could not be read, or when its detail-type
// breakdown rows use more classes than an entry has heads: nothing is written, both totals are 0, the
// item's correction pairs and texts are cleared and the table or the item is noted for the end of the run.
// An item whose subtotal is not above 0 is not written either (true, totals as priced). Nor is one whose
// amounts the statement cannot hold, which adds nothing (both totals 0) and is named for the end of the
// run; unlike the other engines, this one still returns true for it (the generator does not look).
bool Jiki_Buka_Calc(Global_Block& g);

// The prices of K205, K206 and K207 from "JIKIB-90.bug" to "JIKIB-92.bug". A table that cannot be read, a
// row-1 quantity that is not a number or a price that is not a number makes that part 0 and is noted in
// Jiki_Kikai_Notes, which reach the end of the run only with an item that prices with that code.
void Jiki_Kikai_Cost_Calc(Global_Block& g);

// The closing entries; Calc_Item's header is set by the generator.
void Jiki_Ryohi_Write(Global_Block& g);  // travel: one line of Base_Qty yen, into the domain total
void Jiki_Lump_Write(Global_Block& g);   // a named extra item, into the domain total
void Jiki_Hoken_Write(Global_Block& g);  // insurance, outside the domain total
void Jiki_Total_Write(Global_Block& g);  // the overhead block on the domain total and the design labour

// The sliding rate of 諸経費２ on the base X (three decimals).
double Jiki_Overhead_Rate(double x);

}  // namespace valkaro::jiki
