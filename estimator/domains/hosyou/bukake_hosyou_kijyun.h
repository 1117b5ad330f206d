// bukake_hosyou_kijyun: the compensation labour engine and the writers that close the domain.
// Hosyou_Buka_Calc prices one kind of stand from its short-layout table (five engineer grades and the light
// van's 台日) and appends it to the result file; Hosyou_Total_Write appends the overhead block, which site
// technical work shares at its own rates; the lump and travel entries are the design writers' one-line
// entries.
#pragma once

#include "estimator/calc/sekkei_closing.h"
#include "estimator/project/global_block.h"

namespace valkaro::hosyou {

// Prices the item that Calc_Item and Engine_Args describe and leaves its cost in Item_Labour_Total, scaled
// to the item quantity. Returns false when the table could not be read: nothing is written, the total is
// 0, the item's correction pairs and texts are cleared and the table is noted for the end of the run.
bool Hosyou_Buka_Calc(Global_Block& g);

// How a compensation or site-work entry ends: the subtotal, the write, the item total for the generator
// (`total`, the entry's personnel cost per base quantity on the way in; 0 when the statement cannot hold
// the entry and it is not written) and the line amounts set to 0.
// Summary type: the line amounts, the total scaled to the item quantity when `scale_total`; with standard
// figures (calc::Standard_Figures: option 13 on, actual figures off) the factored amounts per base times the
// quantity, the factor written negative.
void Write_Summary_Entry(Global_Block& g, int lines, double f, bool scale_total, double& total);
// Detail type: the factored row amounts and `lines_total` per base times the quantity.
void Write_Detail_Entry(Global_Block& g, int lines, int rows, double rows_total, double lines_total, double f,
                        double& total);

// The overhead block on D, elements 1 to 3 of the domain sums (stored back into element 1): 直接人件費,
// 諸経費 at `overhead_rate` (a fraction: 1.0, 0.9 or 0.7) and 技術経費 at `tech_rate` as entered (20 for
// 20 %) on D plus the overhead; a line whose rate is 0 is left out.
void Expense_Overhead_Write(Global_Block& g, double overhead_rate, double tech_rate);

// 諸経費 at 100 % (コンサルタント) or 90 % (財団法人) and the compensation technical-expense rate.
void Hosyou_Total_Write(Global_Block& g);
inline void Hosyou_Lump_Write(Global_Block& g) {
    calc::Sekkei_Lump_Write(g);
}
inline void Hosyou_Ryohi_Write(Global_Block& g) {
    calc::Sekkei_Ryohi_Write(g);
}

}  // namespace valkaro::hosyou
