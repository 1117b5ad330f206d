#include "estimator/domains/gesui/bukake_gesui_kijyun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/numbers.h"
#include "common/paths.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/price_files.h"
#include "estimator/calc/sekkei_buka_calc.h"
#include "estimator/domains/gesui/gesui_bands.h"
#include "estimator/tables/labour_table_file.h"

namespace valkaro::gesui {

namespace {

using calc::Floor_Cut;
using calc::Ratio;
using calc::Yen;

constexpr int Rows = 15;
// The grades of the sewerage tables are those of the design tables; classes 1 to 7 count in the item total.
constexpr const auto& Grades = calc::Design_Grades;
constexpr int Labour_Grades = 7;

constexpr Band Small_Manhole_Depth[] = {{3.5, 0.925}, {4.5, 0.95}, {5.5, 1.0}, {7, 1.063}, {10, 1.175}};
// The band from 17 to below 20 m stands below the one before it, as the standard gives it.
constexpr Band Manhole_Depth[] = {{5, 0.75},   {7, 0.8},     {9, 0.9},    {11, 1.0},
                                  {14, 1.125}, {17, 1.275},  {20, 0.889}};

struct Count_Table {
    double last_kind;  // kinds up to this one
    double exponent;
    std::array<double, 5> fixed;  // 1 to 5 places
};
constexpr std::array<Count_Table, 4> Count_Tables = {{
    {2, 0.821, {1.0, 1.767, 2.464, 3.121, 3.748}},
    {5, 0.871, {1.0, 1.829, 2.604, 3.345, 4.063}},
    {8, 0.777, {1.0, 1.714, 2.348, 2.934, 3.492}},
    {12, 0.829, {1.0, 1.776, 2.486, 3.156, 3.797}},
}};

void Clear_One_Shot(Global_Block& g) {
    g.Engine_Args.Engine_Mode = 0;
    g.Engine_Row_Options.Excluded_Row_Count = 0;
}

// An entry not written keeps nothing for the next one: its pairs and reference text go, as
// Calc_Item_Write would have cleared them. The generator's Correction_Text stays as it set it.
void Drop_Entry(Global_Block& g) {
    const std::string correction = g.Correction_Text;
    calc::Clear_Calc_Item(g);
    g.Correction_Text = correction;
}

void Scale_Row(tables::Labour_Table_Buffer& t, int row, double by) {
    for (int c = 1; c <= 10; ++c) t.Crew_Counts[row][c] *= by;
}

}  // namespace

double Gesui_Henka_Manhole_Depth(double metres, double kind) {
    if (kind <= 2) return Band_Factor({Bound_Sense::Below, Small_Manhole_Depth, 1.25}, metres);
    if (kind <= 5) return Band_Factor({Bound_Sense::Below, Manhole_Depth, 1.5}, metres);
    return 0;
}

double Gesui_Henka_Manhole_Count(double places, double kind) {
    for (const Count_Table& t : Count_Tables) {
        if (kind > t.last_kind) continue;
        for (int n = 1; n <= 5; ++n)
            if (places == n) return t.fixed[static_cast<std::size_t>(n - 1)];
        return std::pow(places, t.exponent);
    }
    return 0;
}

bool Gesui_Buka_Calc(Global_Block& g) {
    Calc_Item_Record& ci = g.Calc_Item;
    Line_Block_Record& b = g.Line_Block;
    Running_Totals_Record& rt = g.Running_Totals;
    Initial_Settings_Record& s = g.Initial_Settings;
    rt.Item_Labour_Total = 0;

    const double f = calc::Normalise_Factor(g);
    const double q = ci.Base_Qty;
    ci.Value_16 = q;
    if (s.Option(2) < 0) s.Option(2) = 0;
    const auto path = tables::Table_File_Path(
        common::Program_Folder(), tables::Engine_Table_Suffix(g.GESUI_JYOKEN_1.D2[1], s.Option(2)),
        g.Engine_Args.Table_File_Name);
    tables::Labour_Table_Buffer t;
    const tables::Table_Read_Result read = tables::Buka_Read(path, tables::Short_15_Format, t);
    if (!read.ok) {
        calc::Note_Missing_Table(g, path.string());
        Clear_One_Shot(g);
        Drop_Entry(g);
        return false;
    }
    if (read.version >= 2) {
        b.Ref_Text = calc::Reference_Text(g, t.Page_Text, t.Item_Text);
        g.Labour_Table_Buffer.Page_Text = t.Page_Text;
        g.Labour_Table_Buffer.Item_Text = t.Item_Text;
    }
    double base = g.Engine_Given_Flag == 1 ? q : t.Base_Quantity;
    const Engine_Row_Options_Record& o = g.Engine_Row_Options;
    if (o.Excluded_Row_Count > 1) {
        const int names = std::min<int>(o.Excluded_Row_Count - 1, 30);
        for (int r = 1; r <= Rows; ++r)
            for (int n = 1; n <= names; ++n)
                if (t.Crew_Names[r] == o.Excluded_Rows[n]) Scale_Row(t, r, 0);
    }
    if (g.Engine_Args.Engine_Mode == 5) {
        // The standard meetings table is for three meetings.
        if (q == 1) {
            Scale_Row(t, 1, 0);
            Scale_Row(t, 2, 0);
        } else if (q != 3) {
            Scale_Row(t, 2, q - 2);
        }
        base = 0;
    }
    if (base == 0) base = q;
    Clear_One_Shot(g);

    bool written = false;
    if (g.Breakdown_Type_Copy == 0) {
        std::array<double, 11> sums{};
        for (int r = 1; r <= Rows; ++r)
            for (int c = 1; c <= 10; ++c) sums[static_cast<std::size_t>(c)] += t.Crew_Counts[r][c];
        const double d = calc::Round_Factor(g);
        int n = 0;
        for (int k = 1; k <= 8; ++k) {
            const double sum = sums[static_cast<std::size_t>(k)];
            double raw;
            if (s.Option(1) != 0) {
                raw = Ratio(q, base) * sum * f;
            } else {
                raw = s.Option(13) == 0 ? sum * f : sum;
                ci.Base_Qty = base;
            }
            double x = calc::Step_Round(raw, d, 0.5);
            if (x == 0) x = raw;
            if (!(x > 0)) continue;
            const auto& grade = Grades[static_cast<std::size_t>(k - 1)];
            const double price = calc::Labour_Price(g, grade.code);
            const double amount = Yen(price * x);
            const std::string remark =
                s.Option(6) == 1 ? "標準歩掛= " + common::Format_Number(sum, "#0.0#") : std::string();
            calc::Set_Line(g, ++n, "直接人件費", grade.name, x, "人", price, amount, remark);
            if (k <= Labour_Grades) rt.Item_Labour_Total += amount;
        }
        b.Head_Count = 0;
        // Option 1 puts the factor into the line quantities already; option 13 must not apply it again.
        if (s.Option(13) != 0 && s.Option(1) == 0) {
            double sum = 0;
            for (int i = 1; i <= n; ++i) sum += Yen(f * b.Amount[i]);
            b.Value_51 = Yen(Ratio(sum, ci.Base_Qty) * ci.Value_16);
            rt.Sewerage_Total += b.Value_51;
            if (b.Value_51 > 0) {
                b.Line_Count = static_cast<std::int16_t>(n);
                ci.Value_48 = -f;
                calc::Calc_Item_Write(g);
                ci.Value_48 = f;
                written = true;
            }
            rt.Item_Labour_Total =
                Floor_Cut(Yen(Ratio(rt.Item_Labour_Total, ci.Base_Qty) * f) * ci.Value_16);
        } else {
            double sum = 0;
            for (int i = 1; i <= n; ++i) sum += b.Amount[i];
            b.Value_51 = sum;
            rt.Sewerage_Total += sum;
            if (sum > 0) {
                b.Line_Count = static_cast<std::int16_t>(n);
                calc::Calc_Item_Write(g);
                written = true;
            }
            rt.Item_Labour_Total = Floor_Cut(Floor_Cut(Ratio(rt.Item_Labour_Total, ci.Base_Qty)) * ci.Value_16);
        }
    } else {
        // Heads take the last row with the grade's code, cells the first; a grade without a row and the two
        // columns without a grade are priced at 0.
        std::array<double, 11> prices{};
        for (int k = 1; k <= 8; ++k) {
            const auto& grade = Grades[static_cast<std::size_t>(k - 1)];
            b.Head_Names[k] = grade.name;
            b.Head_Values[k] = calc::Labour_Price_Last(g, grade.code);
            prices[static_cast<std::size_t>(k)] = calc::Labour_Price(g, grade.code);
        }
        b.Head_Count = 8;
        ci.Base_Qty = base;
        int rows = 0;
        double x = 0;
        for (int r = 1; r <= Rows; ++r) {
            double crews = 0;
            for (int c = 1; c <= 10; ++c) crews += t.Crew_Counts[r][c];
            if (!(crews > 0)) continue;
            ++rows;
            b.Breakdown_Codes[rows] = "直接人件費";
            b.Breakdown_Names[rows] = t.Crew_Names[r];
            double row_amount = 0;
            for (int c = 1; c <= 10; ++c) {
                const double crew = t.Crew_Counts[r][c];
                const double price = prices[static_cast<std::size_t>(c)];
                b.Breakdown_Values[c][rows] = crew;
                row_amount += Yen(price * crew);
                if (c <= Labour_Grades) rt.Item_Labour_Total += price * crew;
            }
            b.Breakdown_Amounts[rows] = row_amount;
            x += Yen(f * row_amount);
        }
        b.Value_51 = Yen(Ratio(x, ci.Base_Qty) * ci.Value_16);
        rt.Sewerage_Total += b.Value_51;
        b.Line_Count = 0;
        b.Breakdown_Count = static_cast<std::int16_t>(rows);
        calc::Calc_Item_Write(g);
        written = true;
        rt.Item_Labour_Total = Floor_Cut(Yen(Ratio(rt.Item_Labour_Total, ci.Base_Qty) * f) * ci.Value_16);
    }
    for (int i = 1; i <= 8; ++i) b.Amount[i] = 0;
    if (!written) Drop_Entry(g);
    return written;
}

void Gesui_Keihi_Write(Global_Block& g) {
    Line_Block_Record& b = g.Line_Block;
    const double p = g.Domain_Totals.size() > 1 ? g.Domain_Totals[1] : 0;
    const double r = g.Gesui_Tech_Rate;
    b.Head_Count = 0;  // no breakdown: the heads of the engine item before are not repeated
    calc::Set_Line(g, 1, "直接人件費", "直接人件費", 1, "単", p, p, "");
    calc::Set_Line(g, 2, "諸経費", "諸経費", 120, "％", p, 1.2 * p, "");
    const double base = b.Amount[2] + b.Unit_Price[2];
    calc::Set_Line(g, 3, "技術経費", "技術経費", 100 * r, "％", base, r * base, "");
    b.Value_51 = b.Amount[1];
    b.Line_Count = 3;
    calc::Calc_Item_Write(g);
}

void Gesui_Lump_Write(Global_Block& g) {
    Calc_Item_Record& ci = g.Calc_Item;
    Line_Block_Record& b = g.Line_Block;
    b.Head_Count = 0;  // no breakdown, as the overhead entry
    const double amount = Floor_Cut(ci.Base_Qty * 1);
    calc::Set_Line(g, 1, ci.Row_Name, ci.Row_Name, 1, "式", ci.Base_Qty, amount, "");
    b.Value_51 = amount;
    b.Line_Count = 1;
    g.Running_Totals.Sewerage_Total += amount;
    calc::Calc_Item_Write(g);
    g.Running_Totals.Item_Labour_Total = amount;
}

}  // namespace valkaro::gesui
