// How an item is priced on the statement: the rule the editor's recalculation totals by and the rule
// every workbook builder writes as formulas, kept in one place so that one estimate has one total.
//
// An ordinary item (any code but "$TT…") prints as a unit-price block: its lines grouped by name, each
// group with its 小計, the groups' 合計, and "1 <unit> 当たり" = the total per Base_Qty units. The item's
// statement line is Value_16 (its quantity) × that per-unit amount. The result file's field 51 is the
// block's total for Base_Qty units, not the item's amount, and is left as the calculation wrote it.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/model/estimate_model.h"

namespace editor {

// A group of lines with this name gets its 小計 but stays out of the block's 合計.
inline constexpr std::string_view Excluded_Group = "技術管理費対象額";

// The largest amount the programs total: the result file and the formulas carry amounts as number text
// of 15 significant digits.
inline constexpr std::int64_t Max_Amount = 999'999'999'999'999;

// The spreadsheet's ROUNDDOWN to whole yen (towards zero, after 15 significant digits), which is what
// the workbooks' formulas compute.
double Rounddown(double value);

// A line's amount as its block prints it: "％" lines take Qty × Unit_Price / 100, "式" lines their
// amount, every other unit Qty × Unit_Price; each rounded down. A line of quantity 0 counts nothing.
double Block_Line_Amount(const Estimate_Line& line);

// Whether the item's total is multiplied by its overall correction rate. The soil calculation asks for
// it by writing the rate negated (field 48 = −1.27 for 1.27); a positive rate of an ordinary item was
// applied to its lines already and is only shown. A breakdown item's rate always applies (the reader's
// Rated_Amount).
bool Rate_Corrects_Total(const Estimate_Item& item);
// The overall rate as the block shows it (positive).
double Shown_Rate(const Estimate_Item& item);

// An ordinary item's block and statement line.
struct Item_Price {
    double Total = 0;      // 合計: the groups' subtotals, the excluded group left out
    double Corrected = 0;  // 補正後合計: Total × the rate when it applies, rounded down; else Total
    double Unit = 0;       // per Base_Qty units, rounded down (0 when Base_Qty is 0)
    double Amount = 0;     // Value_16 × Unit, rounded down: the statement's amount
};
Item_Price Ordinary_Item_Price(const Estimate_Item& item);

// Whether an item is a breakdown ("$TT…") item.
bool Is_Breakdown_Code(std::string_view type_code);

}  // namespace editor
