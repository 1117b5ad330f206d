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

#include <algorithm>
#include <cstddef>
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

// The labour class that is a breakdown item's draftsman, whatever its heading says
// (common::Draftsman_Column).
using common::Draftsman_Column;

// Whether a breakdown item's draftsman is split off, his cost left out of the item's amount: one of its
// corrections carries the label the calculation splits him off by (common::Draftsman_Split_Label), wherever
// the コメント labels have left it. The one reading of the split: the reader, the recalculation, the
// breakdown editor, nimboEdit's workbook and brevak's new layout all ask it.
bool Draftsman_Apart(const Estimate_Item& item);

// Whether class `k` of a breakdown item prices into its rows' amounts: every class but the draftsman's
// (Draftsman_Column) when he is split off. What the amount counts, the breakdown editor and the workbooks'
// row amounts show.
inline bool Class_Counted(bool draftsman_apart, int k) {
    return !(draftsman_apart && k == Draftsman_Column);
}

// A breakdown row's costs at the item's heads' prices: the other classes' and the draftsman's, unrounded
// (common::Breakdown_Row_Costs).
common::Row_Costs Breakdown_Row_Costs(const Estimate_Item& item, const Breakdown_Row& row);

// A breakdown item's price as nimboEdit prints it, which brevak tests its amounts by too: its own lines
// (TT_Lines) and its breakdown rows' labour at its heads' prices, the draftsman's counted unless he is split
// off (Draftsman_Apart), by the rules of common/entry_amount. `row_labour(b, labour)` is told the labour of
// row b as it is worked out (the reader keeps it).
template <class Row_Labour>
common::Breakdown_Price Breakdown_Item_Amount(const Estimate_Item& item, Row_Labour&& row_labour) {
    double lines = 0;
    const auto line_count = static_cast<std::size_t>(std::max(item.TT_Line_Count, 0));
    for (std::size_t j = 1; j <= line_count && j < item.TT_Lines.size(); ++j)
        lines += common::Breakdown_Line_Amount(item.TT_Lines[j].Qty, item.TT_Lines[j].Unit_Price);
    const auto price = [&](int k) { return item.Heads.Values(static_cast<std::size_t>(k)); };
    const bool counted = !Draftsman_Apart(item);
    double labour = 0;
    const auto rows = static_cast<std::size_t>(std::max(item.Breakdown_Count, 0));
    for (std::size_t b = 1; b <= rows && b < item.Breakdown_Rows.size(); ++b) {
        const Breakdown_Row& row = item.Breakdown_Rows[b];
        const double amount = common::Breakdown_Row_Labour(
            [&](int k) { return row.Values[static_cast<std::size_t>(k)]; }, price, counted);
        row_labour(b, amount);
        labour += amount;
    }
    return common::Breakdown_Item_Price(lines + labour, item.Base_Qty, item.Value_16, item.Value_48);
}
inline common::Breakdown_Price Breakdown_Item_Amount(const Estimate_Item& item) {
    return Breakdown_Item_Amount(item, [](std::size_t, double) {});
}

}  // namespace editor
