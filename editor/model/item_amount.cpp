/*
 * Hands the editor's items to the pricing rules in common, either as fields picked out of an
 * Estimate_Item or through a lambda that reads one element by number, and returns what the rule
 * answers. Nothing is kept between calls.
 */
#include "editor/model/item_amount.h"

#include <algorithm>
#include <cmath>

namespace editor {

namespace {

common::Statement_Line Line_Of(const Estimate_Line& line) {
    return {line.Name.View(), line.Unit.View(), line.Qty, line.Unit_Price, line.Amount};
}

}  // namespace

double Block_Line_Amount(const Estimate_Line& line) {
    return common::Block_Line_Amount(Line_Of(line));
}

bool Rate_Corrects_Total(const Estimate_Item& item) {
    return common::Rate_Corrects_Total(item.Value_48);
}

double Shown_Rate(const Estimate_Item& item) {
    return std::fabs(item.Value_48);
}

Item_Price Ordinary_Item_Price(const Estimate_Item& item) {
    // The count is capped at the last place the list really has, so a Line_Count of 5 with four
    // places in Lines gives 3. An empty list would give -1 and is raised to 0.
    const int lines = std::max(0, std::min(item.Line_Count, static_cast<int>(item.Lines.size()) - 1));
    return common::Ordinary_Item_Price(
        lines, [&](int q) { return Line_Of(item.Lines[static_cast<std::size_t>(q)]); }, item.Base_Qty,
        item.Value_16, item.Value_48);
}

bool Is_Breakdown_Code(std::string_view type_code) {
    return type_code.starts_with("$TT");
}

common::Row_Costs Breakdown_Row_Costs(const Estimate_Item& item, const Breakdown_Row& row) {
    return common::Breakdown_Row_Costs([&](int k) { return row.Values[static_cast<std::size_t>(k)]; },
                                       [&](int k) { return item.Heads.Values(static_cast<std::size_t>(k)); });
}

bool Draftsman_Apart(const Estimate_Item& item) {
    return common::Draftsman_Split_Off(
        [&](int k) -> const std::string& { return item.Corr_Labels(static_cast<std::size_t>(k)); });
}

}  // namespace editor
