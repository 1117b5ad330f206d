// What an entry of the result file comes to on the statement: the one rule by which nimboEdit totals an
// item, the workbooks write their formulas, and the calculation adds each entry to the running totals that
// its closing, overhead and safety lines rate. It sees an entry only through the values the result file
// carries for it (lines, breakdown rows, heads, quantities, rate), so the calculation's entry as it is
// written and the editor's item as it was read are priced by the same code.
//
// Three kinds of entry print differently:
// - an ordinary item (any code but "$T000", "$TT…" and the unit-price tables "$T999") prints as a
//   unit-price block: its lines grouped by name, each group with its 小計, the groups' 合計 (corrected by
//   the overall rate when the rate is negated), and "1 <unit> 当たり" = that total per Base_Qty units; its
//   statement line is Value_16 (its quantity) times that per-unit amount. The file's field 51 is the
//   block's total for Base_Qty units, not the item's amount.
// - a breakdown item ("$TT…", the detail type) prices its breakdown rows by the heads' unit prices and its
//   lines at Qty × Unit_Price, multiplies the sum by the overall rate, and takes Value_16 times its amount
//   per Base_Qty units.
// - a lump entry ("$T000") is its row's closing block: each line with a quantity counts at Qty ×
//   Unit_Price ("％" lines at Qty × Unit_Price / 100), lines counted in "数" or "単" not at all.
#pragma once

#include <cstdint>
#include <string_view>

namespace common {

// A group of lines with this name gets its 小計 but stays out of the block's 合計.
inline constexpr std::string_view Excluded_Group = "技術管理費対象額";
// The labour class of a breakdown item that is the draftsman's: the column the calculation writes him in
// (the eighth of the design grades, whose cost is the amount it splits off), whatever the class is called.
// The labour-class dialog lets the estimator rename any class and a registered breakdown keeps the columns
// as they stood, so a heading is only a label: the man-days of column 8 stay the draftsman's, which the
// split pair carries, and a class renamed "製図工" stays a class of the item. The amount, the breakdown
// editor and every workbook's breakdown block read him here.
inline constexpr int Draftsman_Column = 8;
// How the label begins of the correction pair by which the calculation moves a breakdown item's draftsman
// out of the item (initial setting 12: "労務費 製図工×1.0式"), to the design statement's direct expenses,
// whose 労務費 line carries him. That pair alone splits him off, wherever it stands among the pairs: an
// item without it keeps him, whatever its 15th pair holds (a soil item's sundries, a computer-use note), as
// no line of its statement carries him elsewhere.
inline constexpr std::string_view Draftsman_Split_Label = "労務費 製図工";

// The largest amount the programs total: the result file and the formulas carry amounts as number text
// of 15 significant digits.
inline constexpr std::int64_t Max_Amount = 999'999'999'999'999;

// Whether a statement can hold `amount`: a number no farther from 0 than Max_Amount. The calculation
// writes no entry, and brevak builds no workbook, with an amount that is not.
bool Amount_Held(double amount);

// The spreadsheet's ROUNDDOWN to whole yen (towards zero, after 15 significant digits), which is what
// the workbooks' formulas compute: an ordinary item's block.
double Rounddown(double value);
// Whole yen below the value after 15 significant digits (towards minus infinity): what the result file's
// reading takes for breakdown items and closing lines.
double Floor_Yen(double value);

// One line of an entry as the result file gives it.
struct Statement_Line {
    std::string_view Name;
    std::string_view Unit;
    double Qty = 0;
    double Unit_Price = 0;
    double Amount = 0;
};

// A line's amount as an ordinary item's block prints it: "％" lines take Qty × Unit_Price / 100, "式"
// lines their amount, every other unit Qty × Unit_Price; each rounded down. A line of quantity 0 counts
// nothing.
double Block_Line_Amount(const Statement_Line& line);

// A closing block's line (a lump entry's lines) prints its unit price in whole yen (Floor_Yen) and rates
// that: the calculation writes some unrounded (a 技術経費 line's base is 直接人件費 plus 諸経費 before 諸経費
// is rounded), and the statement shows and rates the base as it prints it.
double Closing_Line_Price(double unit_price);
// A line's amount in a closing block: Qty × its printed unit price, "％" lines divided by 100, in whole yen
// (Floor_Yen).
double Closing_Line_Amount(std::string_view unit, double qty, double unit_price);
// Whether a closing block's line counts in its row's amount: it has a quantity and is not counted in "数"
// or "単" (the base figures an overhead block shows before its rated lines).
bool Closing_Line_Counts(std::string_view unit, double qty);

// Whether an ordinary item's total is multiplied by its overall correction rate. The calculation asks for
// it by writing the rate negated (field 48 = −1.27 for 1.27); a positive rate of an ordinary item was
// applied to its lines already and is only shown. A breakdown item's rate always applies.
bool Rate_Corrects_Total(double value_48);

// An ordinary item's block and statement line.
struct Item_Price {
    double Total = 0;      // 合計: the groups' subtotals, the excluded group left out
    double Corrected = 0;  // 補正後合計: Total × the rate when it applies, rounded down; else Total
    double Unit = 0;       // per Base_Qty units, rounded down (0 when Base_Qty is 0)
    double Amount = 0;     // Value_16 × Unit, rounded down: the statement's amount
};
// Whether a statement can hold every amount of the block and the statement line.
bool Amounts_Held(const Item_Price& price);
// The block of an ordinary item whose lines (the excluded group left out) come to `total`.
Item_Price Ordinary_Price(double total, double base_qty, double value_16, double value_48);
// The block of an ordinary item with `count` lines, line(q) giving line q (1-based) as a Statement_Line.
template <class Line_At>
Item_Price Ordinary_Item_Price(int count, Line_At&& line, double base_qty, double value_16, double value_48) {
    double total = 0;
    for (int q = 1; q <= count; ++q) {
        const Statement_Line l = line(q);
        // Lines of one name make one group; the excluded group's lines all bear its name.
        if (l.Name == Excluded_Group) continue;
        total += Block_Line_Amount(l);
    }
    return Ordinary_Price(total, base_qty, value_16, value_48);
}

// A breakdown item's amounts.
// A breakdown item's line (an expense line of the detail type): Qty × Unit_Price in whole yen, whatever its
// unit.
double Breakdown_Line_Amount(double qty, double unit_price);
struct Breakdown_Price {
    double Direct = 0;  // the rows' labour and the lines, before the rate
    double Rated = 0;   // Direct × the rate, in whole yen (Floor_Yen, as every amount below)
    double Unit = 0;    // per Base_Qty units (0 when Base_Qty is 0)
    double Amount = 0;  // Value_16 × Unit: the statement's amount
};
Breakdown_Price Breakdown_Item_Price(double direct, double base_qty, double value_16, double value_48);
bool Amounts_Held(const Breakdown_Price& price);

// A breakdown row's costs by the heads' unit prices: the other classes' in class order, and the
// draftsman's (Draftsman_Column), unrounded.
struct Row_Costs {
    double Labour = 0;
    double Drawing = 0;
};
// Row `figure(k)` × `price(k)` for classes k = 1..10.
template <class Figure_At, class Price_At>
Row_Costs Breakdown_Row_Costs(Figure_At&& figure, Price_At&& price) {
    Row_Costs costs;
    for (int k = 1; k <= 10; ++k) {
        const double cost = figure(k) * price(k);
        if (k == Draftsman_Column)
            costs.Drawing += cost;
        else
            costs.Labour += cost;
    }
    return costs;
}
// Whether a correction label is the one that splits the draftsman off (Draftsman_Split_Label).
bool Splits_Draftsman(std::string_view label);
// Whether an item's draftsman is split off: one of its correction labels 1..15, `label(k)`, says so.
template <class Label_At>
bool Draftsman_Split_Off(Label_At&& label) {
    for (int k = 1; k <= 15; ++k)
        if (Splits_Draftsman(label(k))) return true;
    return false;
}

// The labour a breakdown row adds to its item in whole yen (Floor_Yen): the draftsman's cost counts too when
// he is not split off (`draftsman_counted`), added after the other classes'.
template <class Figure_At, class Price_At>
double Breakdown_Row_Labour(Figure_At&& figure, Price_At&& price, bool draftsman_counted) {
    const Row_Costs costs = Breakdown_Row_Costs(figure, price);
    return Floor_Yen(draftsman_counted ? costs.Labour + costs.Drawing : costs.Labour);
}

}  // namespace common
