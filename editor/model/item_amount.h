// How an item is priced on the statement, for the editor's model: the rule of common/entry_amount.h
// (which the calculation's running totals use too) applied to an Estimate_Item. The editor's
// recalculation totals by it and every workbook builder writes it as formulas, so that one estimate has
// one total.
//
// An ordinary item (any code but "$TT…") prints as a unit-price block: its lines grouped by name, each
// group with its 小計, the groups' 合計, and "1 <unit> 当たり" = the total per Base_Qty units. The item's
// statement line is Value_16 (its quantity) × that per-unit amount. The result file's field 51 is the
// block's total for Base_Qty units, not the item's amount, and is left as the calculation wrote it.
#pragma once

#include <string_view>

#include "common/entry_amount.h"
#include "editor/model/estimate_model.h"

namespace editor {

using common::Excluded_Group;
using common::Item_Price;
using common::Max_Amount;
using common::Rounddown;

// A line's amount as its block prints it (common::Block_Line_Amount).
double Block_Line_Amount(const Estimate_Line& line);

// Whether the item's total is multiplied by its overall correction rate (common::Rate_Corrects_Total).
// A breakdown item's rate always applies (the reader's Rated_Amount).
bool Rate_Corrects_Total(const Estimate_Item& item);
// The overall rate as the block shows it (positive).
double Shown_Rate(const Estimate_Item& item);

// An ordinary item's block and statement line.
Item_Price Ordinary_Item_Price(const Estimate_Item& item);

// Whether an item is a breakdown ("$TT…") item.
bool Is_Breakdown_Code(std::string_view type_code);

}  // namespace editor
