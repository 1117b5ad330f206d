// The design closing-line writers: the lump, travel and capped entries, the direct-expense block and the
// overhead blocks that close the design statement. Each fills Line_Block and appends one entry.
#pragma once

#include "estimator/project/global_block.h"

namespace valkaro::calc {

// One line of Base_Qty yen named after Row_Name (lump) or 旅費交通費 (travel); Item_Labour_Total is its
// amount (0 when the statement cannot hold it and it is not written). Compensation and site work close their
// domains with the same two entries.
void Sekkei_Lump_Write(Global_Block& g);
void Sekkei_Ryohi_Write(Global_Block& g);
void Sekkei_Cap_Write(Global_Block& g);
void Sekkei_Keihi_Write(Global_Block& g);
void Sekkei_Total_Write(Global_Block& g);
void Sekkei_Total30_Write(Global_Block& g);
void Sekkei_Total40_Write(Global_Block& g);

}  // namespace valkaro::calc
