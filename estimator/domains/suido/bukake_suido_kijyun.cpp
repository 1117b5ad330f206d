// The water-supply labour engine and line writers.
#include "estimator/domains/suido/bukake_suido_kijyun.h"

#include <string>

#include "common/numbers.h"
#include "common/paths.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/price_files.h"
#include "estimator/tables/labour_table_file.h"

namespace valkaro::suido {

namespace {

using calc::Floor_Cut;
using calc::Ratio;
using calc::Yen;

constexpr int Rows = 15;
constexpr int Columns = 10;
constexpr int Meeting_Variant = 5;

// The item's crews as read and adjusted: row 2 cut, omitted rows, the meeting rule.
void Adjust_Crews(Global_Block& g, tables::Labour_Table_Buffer& t, double w) {
    auto& crews = t.Crew_Counts;
    if (g.Work_Mode_Flags.Row2_Cut_Flag == 1)
        for (int k = 1; k <= Columns; ++k) crews[2][k] = calc::Step_Round(crews[2][k] * 0.4, 10, 0.500001);
    const Engine_Row_Options_Record& o = g.Engine_Row_Options;
    for (int n = 1; n < o.Excluded_Row_Count && n <= 30; ++n)
        for (int row = 1; row <= Rows; ++row)
            if (t.Crew_Names[row] == o.Excluded_Rows[n])
                for (int k = 1; k <= Columns; ++k) crews[row][k] = 0;
    if (g.Engine_Args.Engine_Mode != Meeting_Variant) return;
    // The table is for three meetings.
    const int cut = g.Engine_Switches.Meeting_Staff_Cut;
    if (cut > 0)
        for (int row = 1; row <= 3; ++row)
            for (int k = 1; k <= Columns; ++k)
                if (crews[row][k] == 3) crews[row][k] = 3 - cut;
    if (w == 1) {
        for (int k = 1; k <= Columns; ++k) crews[1][k] = crews[2][k] = 0;
    } else if (w != 3) {
        for (int k = 1; k <= Columns; ++k) crews[2][k] = crews[2][k] + (w - 3) * crews[2][k];
    }
}

std::array<double, Staff_Classes.size() + 1> Class_Prices(const Global_Block& g) {
    std::array<double, Staff_Classes.size() + 1> p{};
    for (std::size_t c = 1; c <= Staff_Classes.size(); ++c)
        p[c] = calc::Labour_Price(g, Staff_Classes[c - 1].code);
    return p;
}

// Up to eight lines of direct personnel cost, one per class with a quantity.
bool Summary_Entry(Global_Block& g, const tables::Labour_Table_Buffer& t, double f, double w, double b) {
    Calc_Item_Record& ci = g.Calc_Item;
    Line_Block_Record& lb = g.Line_Block;
    const Initial_Settings_Record& s = g.Initial_Settings;
    double& total = g.Running_Totals.Item_Labour_Total;
    const auto prices = Class_Prices(g);
    const double n_factor = calc::Round_Factor(g);
    int i = 1;
    for (int c = 1; c <= static_cast<int>(Staff_Classes.size()); ++c) {
        double standard = 0;
        for (int row = 1; row <= Rows; ++row) standard += t.Crew_Counts[row][c];
        double raw, qty;
        if (s.Option(1) == 1) {
            raw = standard * Ratio(w, b) * f;
            qty = calc::Step_Round(raw, n_factor, 0.5);
        } else {
            raw = s.Option(13) == 0 ? standard * f : standard;
            qty = calc::Step_Round(raw, n_factor, s.Option(13) == 0 ? 0.50001 : 0.5);
            ci.Base_Qty = b;
        }
        if (qty == 0) qty = raw;
        const double price = prices[static_cast<std::size_t>(c)];
        const double amount = Yen(price * qty);
        const std::string remark =
            s.Option(6) == 1 ? "標準歩掛= " + common::Format_Number(standard, "#0.0#") : std::string();
        calc::Set_Line(g, i, "直接人件費", Staff_Classes[static_cast<std::size_t>(c - 1)].name, qty, "人",
                       price, amount, remark);
        if (c <= Classes_In_Item_Total) total += amount;
        if (qty > 0) ++i;
    }
    const int n = i - 1;
    lb.Head_Count = 0;
    // With 実数値タイプ the lines already carry the factor: the entry closes as without option 13.
    if (s.Option(13) == 0 || s.Option(1) == 1) {
        double sum = 0;
        for (int j = 1; j <= n; ++j) sum += lb.Amount[j];
        lb.Value_51 = sum;
        bool written = false;
        if (sum > 0) {
            lb.Line_Count = static_cast<std::int16_t>(n);
            calc::Calc_Item_Write(g);
            written = true;
        } else {
            calc::Clear_Calc_Item(g);
        }
        total = Floor_Cut(Floor_Cut(Ratio(total, ci.Base_Qty)) * ci.Value_16);
        return written;
    }
    double sum = 0;
    for (int j = 1; j <= n; ++j) sum += Yen(f * lb.Amount[j]);
    lb.Value_51 = Yen(Ratio(sum, ci.Base_Qty) * ci.Value_16);
    lb.Line_Count = static_cast<std::int16_t>(n);
    ci.Value_48 = -f;
    calc::Calc_Item_Write(g);
    ci.Value_48 = f;
    total = Floor_Cut(Yen(Ratio(total, ci.Base_Qty) * f) * ci.Value_16);
    return true;
}

// The classes as heads and the table rows with crews as breakdown rows.
bool Detail_Entry(Global_Block& g, const tables::Labour_Table_Buffer& t, double f, double b) {
    Calc_Item_Record& ci = g.Calc_Item;
    Line_Block_Record& lb = g.Line_Block;
    double& total = g.Running_Totals.Item_Labour_Total;
    const auto prices = Class_Prices(g);
    for (std::size_t c = 1; c <= Staff_Classes.size(); ++c) {
        lb.Head_Names[c] = Staff_Classes[c - 1].name;
        lb.Head_Values[c] = prices[c];
    }
    lb.Head_Count = static_cast<std::int16_t>(Staff_Classes.size());
    ci.Base_Qty = b;
    int kept = 0;
    double sum = 0;
    for (int row = 1; row <= Rows; ++row) {
        const int l = kept + 1;
        double crews = 0, amount = 0;
        for (int k = 1; k <= Columns; ++k) {
            const double crew = t.Crew_Counts[row][k];
            lb.Breakdown_Values[static_cast<std::size_t>(k)][l] = crew;
            const double price =
                k <= static_cast<int>(Staff_Classes.size()) ? prices[static_cast<std::size_t>(k)] : 0;
            amount += Yen(price * crew);
            if (k <= Classes_In_Item_Total) total += price * crew;
            crews += crew;
        }
        lb.Breakdown_Codes[l] = "直接人件費";
        lb.Breakdown_Names[l] = t.Crew_Names[row];
        lb.Breakdown_Amounts[l] = amount;
        if (crews > 0) {
            kept = l;
            sum += Yen(f * amount);
        }
    }
    lb.Value_51 = Yen(Ratio(sum, ci.Base_Qty) * ci.Value_16);
    lb.Line_Count = 0;
    lb.Breakdown_Count = static_cast<std::int16_t>(kept);
    calc::Calc_Item_Write(g);
    total = Floor_Cut(Yen(Ratio(total, ci.Base_Qty) * f) * ci.Value_16);
    return true;
}

}  // namespace

bool Suido_Buka_Calc(Global_Block& g) {
    Calc_Item_Record& ci = g.Calc_Item;
    g.Running_Totals.Item_Labour_Total = 0;
    const double f = calc::Normalise_Factor(g);
    const double w = ci.Base_Qty;
    ci.Value_16 = w;
    std::int16_t& edition = g.Initial_Settings.Option(2);
    if (edition < 0) edition = 0;
    const auto path = tables::Table_File_Path(common::Program_Folder(),
                                              tables::Engine_Table_Suffix(g.SUIDO_JYOKEN.D2[1], edition),
                                              g.Engine_Args.Table_File_Name);
    tables::Labour_Table_Buffer t;
    const tables::Table_Read_Result read = tables::Buka_Read(path, tables::Short_15_Format, t);
    if (!read.ok) {
        // Nothing of this item passes to the next: no total, no corrections, no omitted rows.
        calc::Note_Missing_Table(g, path.string());
        calc::Clear_Calc_Item(g);
        g.Engine_Args.Engine_Mode = 0;
        g.Engine_Row_Options.Excluded_Row_Count = 0;
        return false;
    }
    if (read.version >= 2) {
        g.Labour_Table_Buffer.Page_Text = t.Page_Text;
        g.Labour_Table_Buffer.Item_Text = t.Item_Text;
        g.Line_Block.Ref_Text = calc::Reference_Text(g, t.Page_Text, t.Item_Text);
    }
    double b = t.Base_Quantity;
    if (g.Engine_Given_Flag == 1) b = w;
    Adjust_Crews(g, t, w);
    if (g.Engine_Args.Engine_Mode == Meeting_Variant) b = 0;
    g.Running_Totals.Item_Labour_Total = 0;
    g.Engine_Args.Engine_Mode = 0;
    g.Engine_Row_Options.Excluded_Row_Count = 0;
    if (b == 0) b = w;
    return g.Breakdown_Type_Copy == 0 ? Summary_Entry(g, t, f, w, b) : Detail_Entry(g, t, f, b);
}

void Suido_Total_Write(Global_Block& g, std::int16_t& group) {
    const double total = group >= 1 && static_cast<std::size_t>(group) < g.Domain_Totals.size()
                             ? g.Domain_Totals[static_cast<std::size_t>(group)]
                             : 0;
    const double tech = g.Work_Mode_Flags.Closing_Tech_Rate;
    const double overhead = 1.2 * total;
    calc::Set_Line(g, 1, "直接人件費", "直接人件費", 1, "単", total, 1 * total, "");
    calc::Set_Line(g, 2, "諸経費", "諸経費", 120, "％", total, overhead, "");
    calc::Set_Line(g, 3, "技術経費", "技術経費", tech * 100, "％", overhead + total,
                   tech * (overhead + total), "");
    Line_Block_Record& lb = g.Line_Block;
    lb.Head_Count = 0;
    lb.Value_51 = lb.Amount[1];
    lb.Line_Count = 3;
    calc::Calc_Item_Write(g);
}

void Suido_Lump_Write(Global_Block& g) {
    const Calc_Item_Record& ci = g.Calc_Item;
    const double amount = Floor_Cut(1 * ci.Base_Qty);
    calc::Set_Line(g, 1, ci.Row_Name, ci.Row_Name, 1, "式", ci.Base_Qty, amount, "");
    Line_Block_Record& lb = g.Line_Block;
    lb.Head_Count = 0;
    lb.Value_51 = amount;
    lb.Line_Count = 1;
    calc::Calc_Item_Write(g);
    g.Running_Totals.Item_Labour_Total = amount;
}

}  // namespace valkaro::suido
