/*
 * Fits the shared labour-table engine and entry writers to parks work, with the table set,
 * contractor and technical rate coming from the parks conditions. Each function works on the item
 * already set up in the block, so the caller fills Calc_Item first.
 */
#include "estimator/domains/koen/bukake_koen_kijyun.h"

#include "estimator/calc/entry_check.h"
#include "estimator/calc/short_table_engine.h"

namespace valkaro::koen {

bool Koen_Buka_Calc(Global_Block& g) {
    const calc::Short_Table_Setup setup{.grades = Koen_Grades,
                                        .cell_classes = 9,
                                        .plain_adder = 0.50001,
                                        .write_empty_summary = true,
                                        .detail_total_rounded = true,
                                        .quantity_is_base = true,
                                        .group_total = nullptr};
    return calc::Short_Table_Calc(g, setup, g.KOEN_JYOKEN_1.D2[1]);
}

void Koen_Keihi_Write(Global_Block& g) {
    const auto& d = g.KOEN_JYOKEN_1.D2;
    calc::Overhead_Entry_Write(g, calc::Contractor_Rate(g, calc::Contractor_List::Parks, 1.2, 1.0), d[3],
                               false);
}

void Koen_Lump_Write(Global_Block& g) {
    // The name comes from Row_Name, so the item's header must be written before this call.
    calc::Lump_Entry_Write(g, g.Calc_Item.Row_Name);
}

void Koen_Ryohi_Write(Global_Block& g) {
    calc::Lump_Entry_Write(g, "旅費交通費");
}

}  // namespace valkaro::koen
