#include "estimator/domains/gesui/bukake_gesui_kijyun.h"

#include <array>
#include <cmath>

#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/short_table_engine.h"
#include "estimator/domains/gesui/gesui_bands.h"

namespace valkaro::gesui {

namespace {

using calc::Floor_Cut;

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
    const calc::Short_Table_Setup setup{.grades = calc::Design_Grades,
                                        .cell_classes = 10,
                                        .plain_adder = 0.5,
                                        .write_empty_summary = false,
                                        .detail_total_rounded = false,
                                        .quantity_is_base = false,
                                        .group_total = &g.Running_Totals.Sewerage_Total};
    return calc::Short_Table_Calc(g, setup, g.GESUI_JYOKEN_1.D2[1]);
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
