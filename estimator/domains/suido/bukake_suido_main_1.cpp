// The water-supply direct-expense lines.
#include "estimator/domains/suido/bukake_suido_main_1.h"

#include "common/numbers.h"
#include "estimator/calc/entry_check.h"

namespace valkaro::suido {

// Both kinds of line share one row counter that moves only after a write, so a skipped line leaves
// no gap: with travel off and only the second added item priced, that item takes the starting row.
void Suido_Ryohi_Write(Global_Block& g, Suido_Engine& engine, std::int16_t& row, std::int16_t& item) {
    (void)item;
    g.Domain_Totals.assign(11, 0.0);
    g.Domain_Totals_2.assign(11, 0.0);
    const auto& c = g.SUIDO_JYOKEN;
    const double travel = c.D1[2];
    if (c.D1[1] == 1 && calc::Quantity_Given(travel)) {
        Suido_Closing_Header(g, "直接経費 旅費交通費", row, "直接経費", "旅費交通費", travel, "円");
        // A lump entry has no breakdown: the heads of the engine entry before it are not repeated.
        g.Line_Block.Head_Count = 0;
        // Comes after the header because the check is handed no amount and has to find it in the
        // entry just filled.
        if (calc::Entry_Quantity_Priced(g, Conditions_Form)) {
            engine.Travel_Write(g);
            ++row;
        }
    }
    // Names and amounts lie in pairs: i = 1 reads S2[1] and S2[2], i = 2 reads S2[3] and S2[4].
    for (std::size_t i = 1; i <= 2; ++i) {
        const std::string& name = c.S2[2 * i - 1];
        if (name.empty()) continue;
        const auto amount = calc::Extra_Item_Amount(g, "水道業務", name, c.S2[2 * i], Conditions_Form);
        if (!amount) continue;
        Suido_Closing_Header(g, "直接経費 " + name, row, name, name, *amount, "式");
        engine.Lump_Write(g);
        ++row;
    }
    g.Multiply_Corrections = 0;
}

}  // namespace valkaro::suido
