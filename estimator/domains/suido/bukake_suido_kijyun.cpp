// The water-supply labour engine and line writers, on the short-table engine the estimates share.
#include "estimator/domains/suido/bukake_suido_kijyun.h"

#include "estimator/calc/short_table_engine.h"

namespace valkaro::suido {

namespace {

// The water-supply setup: the eight classes, the adder 0.50001 of the plain figures, an entry written only
// with an amount except under option 13, and every item's own base quantity unless the generator gives it.
const calc::Short_Table_Setup Water_Setup{.grades = Staff_Classes,
                                          .cell_classes = 10,
                                          .plain_adder = 0.50001,
                                          .write_empty_summary = false,
                                          .write_empty_standard = true,
                                          .detail_total_rounded = false,
                                          .quantity_is_base = false,
                                          .group_total = nullptr};

}  // namespace

bool Suido_Buka_Calc(Global_Block& g) {
    return calc::Short_Table_Calc(g, Water_Setup, g.SUIDO_JYOKEN.D2[1]);
}

void Suido_Total_Write(Global_Block& g, std::int16_t& group) {
    calc::Overhead_Entry_Write(g, 1.2, g.Work_Mode_Flags.Closing_Tech_Rate * 100, true, group);
}

void Suido_Lump_Write(Global_Block& g) {
    calc::Lump_Entry_Write(g, g.Calc_Item.Row_Name);
}

}  // namespace valkaro::suido
