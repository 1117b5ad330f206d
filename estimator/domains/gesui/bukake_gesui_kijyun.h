// bukake_gesui_kijyun: the sewerage labour engine and the writers of its entries without a table, and the two
// manhole correction factors of the detailed design.
// Gesui_Buka_Calc prices one work item from its short-layout labour table (eight staff grades) and appends it
// to the result file; Gesui_Keihi_Write appends a group's overhead entry (直接人件費, 諸経費, 技術経費) and
// Gesui_Lump_Write one lump-sum entry. The item total goes back in Running_Totals.Item_Labour_Total, and the
// engine and the lump writer add each entry's total to the group total, Running_Totals.Sewerage_Total.
#pragma once

#include "estimator/project/global_block.h"

namespace valkaro::gesui {

// Depth factor of a special structure: kind is the structure list index (0 to 11; −1 takes the first table).
double Gesui_Henka_Manhole_Depth(double metres, double kind);
// Count factor of a special structure, by its number of places and kind.
double Gesui_Henka_Manhole_Count(double places, double kind);

// Prices the entry that Calc_Item, Engine_Args (file name, Engine_Mode = variant 0 or 5 for meetings),
// Engine_Given_Flag and Engine_Row_Options.Excluded_Rows describe, from the table set of the sewerage
// conditions. Returns whether an entry was appended: the summary type writes none when the subtotal is not
// above 0. A table that cannot be read is noted for the end of the run and gives no entry and an item
// total of 0. Either way the variant and the excluded rows are cleared, and an entry not written leaves no
// correction pair behind for the next one.
bool Gesui_Buka_Calc(Global_Block& g);

// The overhead entry on Domain_Totals element 1 at Gesui_Tech_Rate; three lines also when the rate is 0.
void Gesui_Keihi_Write(Global_Block& g);

// One line of Row_Name at the amount handed in as Base_Qty.
void Gesui_Lump_Write(Global_Block& g);

}  // namespace valkaro::gesui
