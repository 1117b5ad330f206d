// bukake_dositu_kijyun: the soil labour engine and the soil writers of single entries.
// Dositu_Buka_Calc prices one soil work item from its full-layout table (the engineer crew rows, the survey
// crew's labour-cost rows, materials by bit size, the labour-cost material line, the storage box, sundries
// and machines) and appends it; the writers append the market-price items, the site transport of the
// monorail and cableway, the laboratory tests, extra items, travel, printing and site management and the
// three closing entries. Item total: Running_Totals.Item_Labour_Total; soil running sum:
// Running_Totals.Soil_Total.
#pragma once

#include <array>

#include "estimator/calc/sekkei_buka_calc.h"
#include "estimator/project/global_block.h"

namespace valkaro::dositu {

// The engineer classes of the crew rows (columns 1 to 8) and the survey-crew classes of the labour-cost rows
// (columns 1 to 5).
inline constexpr std::array<calc::Grade, 8> Soil_Crew_Classes = {{
    {"主任技術者", "C008"},
    {"技師長", "C001"},
    {"主任技師", "C002"},
    {"技師（Ａ）", "C003"},
    {"技師（Ｂ）", "C004"},
    {"技師（Ｃ）", "C005"},
    {"技術員", "C006"},
    {"製図工", "C009"},
}};
inline constexpr std::array<calc::Grade, 5> Soil_Labour_Classes = {{
    {"地質調査技師", "T001"},
    {"主任地質調査員", "T002"},
    {"地質調査員", "T003"},
    {"普通作業員", "S006"},
    {"製図工", "C009"},
}};
// Bit sizes in millimetres: "Z003" to "Z005" by Bit_Size_Choice 1 to 3, "Z007" by Bit_Size_Choice 4.
inline constexpr std::array<int, 5> Bit_Sizes_A = {46, 56, 66, 76, 86};
inline constexpr std::array<int, 7> Bit_Sizes_B = {43, 53, 63, 73, 83, 97, 112};

// Prices the item that Calc_Item, Engine_Args (table and variant 0 or 5), Engine_Given_Flag,
// Engine_Row_Options.Excluded_Rows and Soil_Switches describe, from the soil conditions' table set. Returns
// false when the table could not be read: nothing is written, the item total is 0, the variant and the
// excluded rows are reset, the item's pairs are cleared and the table is noted for the end of the run. An
// item whose subtotal is not above 0 is not written either.
bool Dositu_Buka_Calc(Global_Block& g);

// A market-price item of the code in Engine_Args (factor Value_48 taken as given, negated in the summary
// type).
void Dositu_Market_Write(Global_Block& g);
// The monorail or cableway transport ("T055" to "T060"), its set-up per place (correction rate 1) and the
// equipment rental over the set-up, work and removal days.
void Dositu_Transport_Write(Global_Block& g);
// A laboratory test of the code "D001" to "D018" of correction rate 1; Value_16 the number of tests.
void Dositu_Market_Code_Write(Global_Block& g);
// A named extra item of Base_Qty yen.
void Dositu_Lump_Write(Global_Block& g);
// The travel item: a line per crew class of the travel tables, or one lump line for "$T000".
void Dositu_Ryohi_Write(Global_Block& g);
// Printing of the survey, printing of the seismic analysis, site management: one line of Base_Qty yen.
void Dositu_Print_Write(Global_Block& g);
void Dositu_Print_Write2(Global_Block& g);
void Dositu_Sekou_Write(Global_Block& g);
// The closing entries: 諸経費 of the survey on the soil running sum, 材料費 on the sundries, 諸経費 of the
// analysis work on Domain_Totals element 1.
void Dositu_Keihi_Write(Global_Block& g);
void Dositu_Material_Write(Global_Block& g);
void Dositu_Total_Write(Global_Block& g);

// The overhead rate of the survey on the running sum s (three decimals); foundation contractors pay 0.9 of
// it.
double Dositu_Keihi_Rate(double s, bool foundation);

}  // namespace valkaro::dositu
