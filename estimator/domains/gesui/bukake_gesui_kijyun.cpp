/*
 * Sets up the shared short-table engine for sewerage work and computes the depth and count factors
 * of special structures. The generator puts both factors among an entry's corrections, prices it
 * with Gesui_Buka_Calc and then closes the group through Gesui_Keihi_Write. The steps share the
 * global block, where a Sewerage_Total above 0 tells the generator that a structure's group needs
 * its overhead entry.
 */
#include "estimator/domains/gesui/bukake_gesui_kijyun.h"

#include <array>
#include <cmath>

#include "estimator/calc/short_table_engine.h"
#include "estimator/domains/gesui/gesui_bands.h"

namespace valkaro::gesui {

namespace {

constexpr Band Small_Manhole_Depth[] = {{3.5, 0.925}, {4.5, 0.95}, {5.5, 1.0}, {7, 1.063}, {10, 1.175}};
// The band from 17 to below 20 m stands below the one before it, as the standard gives it.
constexpr Band Manhole_Depth[] = {{5, 0.75},   {7, 0.8},     {9, 0.9},    {11, 1.0},
                                  {14, 1.125}, {17, 1.275},  {20, 0.889}};

// The first row whose last_kind is not below the kind is used, so the rows must ascend: kind 4
// passes the row of 2 and takes the row of 5.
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
    // Kinds above 5 have no depth table; the detailed design leaves a factor of 0 out of its
    // product.
    return 0;
}

double Gesui_Henka_Manhole_Count(double places, double kind) {
    for (const Count_Table& t : Count_Tables) {
        if (kind > t.last_kind) continue;
        // Just the whole counts 1 to 5 match a fixed value; 6 places of kind 0 give 6^0.821, about
        // 4.354.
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
    // Gesui_Tech_Rate is a fraction that must be set before the call: 0.2 is handed on as 20.
    calc::Overhead_Entry_Write(g, 1.2, 100 * g.Gesui_Tech_Rate, true);
}

void Gesui_Lump_Write(Global_Block& g) {
    calc::Lump_Entry_Write(g, g.Calc_Item.Row_Name, &g.Running_Totals.Sewerage_Total);
}

}  // namespace valkaro::gesui
