// The breakdown pass of nimboEdit's estimate workbook: after the statement, one block per entry of each
// table's breakdown index on 計算書, page by page: a unit-price block (代価表, 単価表) of an ordinary item
// with its lines grouped by name, subtotals, total, per-unit line and correction lines, or a detail block
// of a "$TT" item with its labour-class grid, class totals, correction total, own lines and corrected
// total. Each block's per-unit amount is linked into the item's statement line; design items feed their
// 直接人件費 line.
#pragma once

#include "editor/excel/workbook_build.h"

namespace editor_excel {

// The rows a block is expected to take (the test for a double page and the detail template); 0 for an
// entry whose row has no items.
int Rows_Needed_Of(const editor::Estimate_Model& model, const editor::Estimate_Row& row,
                   const editor::Estimate_Item& item);

// The breakdown pass (runs after the statement pass, which leaves the first block's rows inserted).
// Throws Build_Error naming the item when a limit is passed.
void Breakdown_Pass(Workbook_Builder& builder);

// The labour classes a detail block can price: columns B to I.
inline constexpr int Grid_Classes = 8;

}  // namespace editor_excel
