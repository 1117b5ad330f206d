// The compensation labour engine and overhead block.
#include "estimator/domains/hosyou/bukake_hosyou_kijyun.h"

#include <array>

#include "common/numbers.h"
#include "common/paths.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/norin_soku_buka_calc.h"
#include "estimator/calc/price_files.h"
#include "estimator/tables/labour_table_file.h"

namespace valkaro::hosyou {

namespace {

using calc::Floor_Cut;
using calc::Ratio;
using calc::Yen;

constexpr int Rows = 18;

}  // namespace

// Reads the table, prices its crew figures, then ends in one of two closings: grade totals
// (summary) or row by row (detail). The personnel cost is gathered per base quantity; the closing
// writer scales it to the item quantity.
bool Hosyou_Buka_Calc(Global_Block& g) {
    Calc_Item_Record& ci = g.Calc_Item;
    Line_Block_Record& lb = g.Line_Block;
    const Initial_Settings_Record& s = g.Initial_Settings;
    // A reference, so every addition goes straight into the running total; zeroing it first means
    // a failed table read leaves 0.
    double& total = g.Running_Totals.Item_Labour_Total;
    total = 0;
    const double f = calc::Normalise_Factor(g);
    const double q = ci.Base_Qty;
    // Keeps the item quantity apart from Base_Qty, which the detail path replaces by the table's
    // base. The closing writers divide by Base_Qty and multiply by Value_16.
    ci.Value_16 = q;

    // Also a reference: a negative edition is set to 0 in the settings themselves, not just for
    // this call.
    std::int16_t& edition = g.Initial_Settings.Option(2);
    if (edition < 0) edition = 0;
    const auto path = tables::Table_File_Path(
        common::Program_Folder(),
        calc::Table_Set_Suffix(g, g.HOSYOU_JYOKEN.D2[5], edition, "補償調査業務", "条件入力"),
        g.Engine_Args.Table_File_Name);
    tables::Labour_Table_Buffer t;
    const tables::Table_Read_Result read = tables::Buka_Read(path, tables::Short_18_Format, t);
    if (!read.ok) {
        calc::Note_Missing_Table(g, path.string(), read);
        calc::Clear_Calc_Item(g);
        return false;
    }
    calc::Take_Reference(g, t, read.version);
    double b = t.Base_Quantity;
    if (g.Engine_Given_Flag == 1) b = q;
    const double van = t.Expense_Rates[1];
    // A table without a base quantity counts as drawn up for the item's own quantity, which also
    // keeps 0 out of the later division.
    if (b == 0) b = q;
    g.Engine_Args.Engine_Mode = 0;
    // A grade without a code (columns 6 to 10) is priced 0, never at an earlier entry's price.
    std::array<double, 11> prices{};
    for (std::size_t k = 1; k <= calc::Compensation_Grades.size(); ++k)
        prices[k] = calc::Labour_Price(g, calc::Compensation_Grades[k - 1].code);
    const bool detail = g.Breakdown_Type_Copy != 0;
    int n = 0;
    // Adds the van as the next line. Its amount stays out of the personnel total, and the flag
    // makes the generator append the van's own entry after the stands.
    auto van_line = [&](double qty) {
        calc::Note_Held(g, g.Van_Day_Cost_Notes);
        calc::Set_Line(g, ++n, "機械経費", "ライトバン", qty, "台日", g.Van_Day_Cost, Yen(g.Van_Day_Cost * qty),
                       "単価表１参照");
        lb.Spec_2[n] = "1500cc";
        g.Vehicle_Used_Flag = 1;
    };

    if (!detail) {
        std::array<double, 11> sums{};
        for (int r = 1; r <= Rows; ++r)
            for (int k = 1; k <= 10; ++k) sums[k] += t.Crew_Counts[r][k];
        for (int k = 1; k <= 8; ++k) {
            const double qty = calc::Crew_Days(g, sums[k], q, b, f, 0.50001);
            const std::string_view spec = k <= 5 ? calc::Compensation_Grades[static_cast<std::size_t>(k - 1)].name
                                                 : std::string_view();
            const double amount = Yen(prices[k] * qty);
            calc::Set_Line(g, n + 1, "直接人件費", spec, qty, "人", prices[k], amount,
                           s.Standard_Remark() ? "標準歩掛= " + common::Format_Number(sums[k], "#0.0#") : "");
            if (k <= 7) total += amount;
            if (qty > 0) ++n;
        }
        // The van as the crew lines show their days: for the item's quantity with actual figures, the
        // table's figure with standard figures (the closing applies the factor), else factored.
        if (van > 0) van_line(calc::Material_Quantity(g, van, q, b, f));
        Write_Summary_Entry(g, n, f, true, total);
    } else {
        for (std::size_t k = 1; k <= calc::Compensation_Grades.size(); ++k) {
            lb.Head_Names[k] = calc::Compensation_Grades[k - 1].name;
            lb.Head_Values[k] = prices[k];
        }
        lb.Head_Count = static_cast<std::int16_t>(calc::Compensation_Grades.size());
        // The detail rows show the table's own figures, so the entry is stated per table base
        // quantity; Value_16 still holds the item quantity.
        ci.Base_Qty = b;
        int j = 0;
        double rows_total = 0;
        for (int r = 1; r <= Rows; ++r) {
            double sum = 0, amount = 0;
            for (int k = 1; k <= 10; ++k) {
                const double fig = t.Crew_Counts[r][k];
                // Written to slot j + 1 before the row is known to count; a row whose figures sum
                // to 0 leaves j alone and the next row reuses the slot.
                lb.Breakdown_Values[k][j + 1] = fig;
                sum += fig;
                amount += Yen(prices[k] * fig);
                // The personnel total takes the unrounded products of columns 1 to 7, while the
                // row amount passes each product through Yen.
                if (k <= 7) total += prices[k] * fig;
            }
            if (!(sum > 0)) continue;
            ++j;
            lb.Breakdown_Codes[j] = "直接人件費";
            lb.Breakdown_Names[j] = t.Crew_Names[r];
            lb.Breakdown_Amounts[j] = amount;
            // The factor is applied row by row: with f = 1.1, rows of 1,000 and 2,000 give 1,100 +
            // 2,200 = 3,300.
            rows_total += Yen(f * amount);
        }
        if (van > 0) van_line(van);
        double lines_total = 0;
        for (int i = 1; i <= n; ++i) lines_total += Yen(f * lb.Amount[i]);
        Write_Detail_Entry(g, n, j, rows_total, lines_total, f, total);
    }
    return true;
}

void Write_Summary_Entry(Global_Block& g, int lines, double f, bool scale_total, double& total) {
    Calc_Item_Record& ci = g.Calc_Item;
    Line_Block_Record& lb = g.Line_Block;
    lb.Line_Count = static_cast<std::int16_t>(lines);
    double sum = 0;
    if (!calc::Standard_Figures(g)) {
        for (int i = 1; i <= lines; ++i) sum += lb.Amount[i];
        lb.Value_51 = sum;
        if (!calc::Calc_Item_Write(g).written)
            total = 0;
        else if (scale_total)
            total = Ratio(total, ci.Base_Qty) * ci.Value_16;
    } else {
        // Here the lines hold amounts per base quantity without the factor. A factored sum of
        // 3,300 for base 100 becomes 8,250 for an item of 250.
        for (int i = 1; i <= lines; ++i) sum += Yen(f * lb.Amount[i]);
        lb.Value_51 = Yen(Ratio(sum, ci.Base_Qty) * ci.Value_16);
        // The sign is turned for the write alone; Value_48 is f again afterwards, whether or not
        // the entry was written.
        ci.Value_48 = -f;
        const bool written = calc::Calc_Item_Write(g).written;
        ci.Value_48 = f;
        total = written ? Floor_Cut(Yen(Ratio(total, ci.Base_Qty) * f) * ci.Value_16) : 0;
    }
    for (int i = 1; i <= 8; ++i) lb.Amount[i] = 0;
}

// The two sums arrive with the factor already in them, but total does not, so f is applied to
// total here. For 50,000 per base 100, f = 1.1 and quantity 250: 500 × 1.1 × 250 = 137,500.
void Write_Detail_Entry(Global_Block& g, int lines, int rows, double rows_total, double lines_total, double f,
                        double& total) {
    Calc_Item_Record& ci = g.Calc_Item;
    Line_Block_Record& lb = g.Line_Block;
    lb.Value_51 = Yen(Ratio(rows_total + lines_total, ci.Base_Qty) * ci.Value_16);
    lb.Line_Count = static_cast<std::int16_t>(lines);
    lb.Breakdown_Count = static_cast<std::int16_t>(rows);
    const bool written = calc::Calc_Item_Write(g).written;
    total = written ? Floor_Cut(Yen(Ratio(total, ci.Base_Qty) * f) * ci.Value_16) : 0;
    for (int i = 1; i <= 8; ++i) lb.Amount[i] = 0;
}

// Storing D back into element 1 while elements 2 and 3 keep their values means a second call would
// count those two again.
void Expense_Overhead_Write(Global_Block& g, double overhead_rate, double tech_rate) {
    if (g.Domain_Totals.size() < 11) g.Domain_Totals.resize(11, 0.0);
    Line_Block_Record& lb = g.Line_Block;
    const double d = g.Domain_Totals[1] + g.Domain_Totals[2] + g.Domain_Totals[3];
    g.Domain_Totals[1] = d;
    int n = 0;
    // n advances only for a line that is kept, so the lines stay numbered without gaps.
    const auto line = [&](const char* text, double rate, double qty, const char* unit, double price) {
        if (rate == 0) return;
        calc::Set_Line(g, ++n, text, text, qty, unit, price, rate * price, "");
    };
    line("直接人件費", 1, 1, "単", d);
    line("諸経費", overhead_rate, overhead_rate * 100, "％", d);
    // The base is read from the overhead line just set: its amount plus its unit price, which is
    // D. With D = 1,000,000, overhead 1.0 and a rate of 20, that is 2,000,000 × 0.2 = 400,000.
    line("技術経費", tech_rate / 100, tech_rate, "％", lb.Amount[n] + lb.Unit_Price[n]);
    lb.Head_Count = 0;
    lb.Value_51 = lb.Amount[1];
    lb.Breakdown_Count = 0;
    lb.Line_Count = static_cast<std::int16_t>(n);
    calc::Closing_Item_Write(g);
}

void Hosyou_Total_Write(Global_Block& g) {
    Expense_Overhead_Write(g, calc::Contractor_Rate(g, calc::Contractor_List::Compensation, 1.0, 0.9),
                           g.HOSYOU_JYOKEN.D2[2]);
}

}  // namespace valkaro::hosyou
