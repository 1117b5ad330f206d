// The agricultural-surveying generator's frame, its sections and the closing entries of the surveying table.
#include "estimator/domains/norin_soku/bukake_norin_soku_main.h"

#include <array>
#include <string>
#include <string_view>

#include "common/numbers.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/item_counter.h"
#include "estimator/calc/norin_soku_buka_calc.h"
#include "estimator/domains/norin_soku/bukake_norin_soku_sections.h"
#include "estimator/domains/soku/bukake_soku_kijyun.h"
#include "estimator/domains/soku/bukake_soku_main.h"
#include "estimator/tables/table_names.h"

namespace valkaro::norin_soku {

namespace {

using calc::Entry_Code;
using calc::Item_Number;
using calc::Row_Number;

// The surveying conditions form, where the travel amount and the extra items are typed.
constexpr std::string_view Conditions_Form = "条件入力";

// The header every entry of the surveying table carries; the correction pairs empty, the factor 1.
void Header(Global_Block& g, const std::string& row_name, const std::string& label_13,
            const std::string& title, const std::string& type_code, int block_mode, double qty,
            const std::string& unit) {
    Calc_Item_Record& c = g.Calc_Item;
    c.Domain_Code = "$K001";
    c.Domain_No = 1;
    c.Domain_Name = "測量業務";
    c.Row_Code = Entry_Code("$M", Row_Number(g));
    c.Row_No = Row_Number(g);
    c.Row_Name = row_name;
    c.Type_Code = type_code;
    c.Block_Mode = static_cast<std::int16_t>(block_mode);
    c.Label_13 = label_13;
    c.Sheet_Title = title;
    c.Base_Qty = qty;
    c.Base_Unit = unit;
    // Calc_Item is shared with the sections, whose entries leave their correction labels and rates
    // in it, so all five pairs are emptied here.
    for (int k = 1; k <= 5; ++k) {
        c.Corr_Labels[k].clear();
        c.Corr_Rates[k] = 0;
    }
    c.Value_48 = 1;
}

void Light_Van(Global_Block& g, Norin_Soku_Engine& engine) {
    // Norin_Soku_Generate clears this flag at its start, so the entry appears only when something
    // set it to 1 while the sections ran. The item number goes into Block_Mode but is not
    // advanced, since the type code is the fixed "$T999".
    if (g.Vehicle_Used_Flag != 1) return;
    g.Running_Totals.Precision_Switch = 0;
    g.Engine_Args.Table_File_Name = std::string(tables::Light_Van_Table);
    g.Engine_Args.Engine_Mode = 1;
    Header(g, "運転歩掛", "直接作業費", "ライトバン", "$T999", Item_Number(g), 1, "台日");
    engine.Buka_Calc(g);
    ++Row_Number(g);
}

void Travel(Global_Block& g) {
    if (g.JYOKEN.D1[1] != 1) return;
    const auto& r = g.SOKU_RYOHI;
    double classes = 0;
    // The amounts of the four classes lie in D4[1] to D4[4], their crews in D4[6] to D4[9].
    for (int k = 1; k <= 4; ++k) {
        g.Travel_Amount[k] = r.D4[k];
        g.Travel_Crew[k] = r.D4[k + 5];
        const std::string& text = r.S1[k];
        if (!text.empty() && text.find('"') == std::string::npos) g.Travel_Text[k] = "\"" + text + "\"";
        classes += g.Travel_Amount[k];
    }
    // The calculator records every class, the chief surveyor included, so any class amount gives the
    // per-class entry.
    if (classes > 0) {
        Header(g, "旅費交通費", "旅費交通費", "旅費交通費", Entry_Code("$T", Item_Number(g)),
               Item_Number(g), g.JYOKEN.D1[2], "式");
    } else {
        // With no class amount the entry is a plain sum in yen: it has no item table, so it
        // carries "$T000" and item number 0 and uses up no number.
        Header(g, "旅費交通費", "旅費交通費", "旅費交通費", "$T000", 0, g.JYOKEN.D1[2], "円");
    }
    // Both counters move only after this check. The codes were built from their current values,
    // and a refused entry must leave no gap in the numbering.
    if (!calc::Entry_Quantity_Priced(g, Conditions_Form)) return;
    if (classes > 0) ++Item_Number(g);
    soku::Soku_Ryohi_Write(g);
    ++Row_Number(g);
}

void Extra_Items(Global_Block& g) {
    // Positions of name and amount in S1. Slot 5 belongs to no pair.
    static constexpr std::array<std::array<int, 2>, 4> pairs = {{{1, 2}, {3, 4}, {6, 7}, {8, 9}}};
    for (const auto& p : pairs) {
        const std::string& name = g.JYOKEN.S1[static_cast<std::size_t>(p[0])];
        if (name.empty()) continue;
        const auto amount = calc::Extra_Item_Amount(
            g, "測量業務", name, g.JYOKEN.S1[static_cast<std::size_t>(p[1])], Conditions_Form);
        // An item whose amount can't be used is passed over without taking a row number.
        if (!amount) continue;
        Header(g, name, name, name, "$T000", 0, *amount, "式");
        soku::Soku_Lump_Write(g);
        ++Row_Number(g);
    }
}

void Safety(Global_Block& g) {
    if (g.JYOKEN.D2[1] != 1) return;
    Header(g, "安全費", "安全費", "安全費", "$T000", 0, 0, "円");
    ++Item_Number(g);
    // The row number moves on only when Soku_Anzen_Write reports true, while the item number has
    // already moved on either way.
    if (soku::Soku_Anzen_Write(g)) ++Row_Number(g);
}

}  // namespace

void Norin_Soku_Table_Engine::Buka_Calc(Global_Block& g) {
    calc::Norin_Soku_Buka_Calc(g);
}

void Norin_Soku_Generate(Global_Block& g, Norin_Soku_Engine& engine) {
    // These flags live in the global block and would carry over from an earlier generator or run.
    // The vehicle flag must be cleared before the sections, because Light_Van reads it after them.
    g.Vehicle_Used_Flag = 0;
    g.Engine_Given_Flag = 0;
    g.Multiply_Corrections = 0;
    // Option 3 is the edition, so this step runs for editions up to 16.
    if (g.Initial_Settings.Option(3) <= 16) calc::Unten_Cost_Calc(g);
    const double choice = common::Round_Half_Even(g.JYOKEN.D1[3]);
    // A choice other than 0 or 1 leaves the switch as it stands.
    if (choice == 0) g.Running_Totals.Precision_Switch = 0;
    if (choice == 1) g.Running_Totals.Precision_Switch = 1;
    g.Running_Totals.Precision_Rate = 0.09;

    // The order of the calls is the order of the table, because each entry takes its codes from
    // the shared row and item counters. The closing entries have to follow the sections.
    Sections sections(g, engine);
    sections.Kijyun();
    sections.Suijyun();
    sections.Benchmarks();
    sections.Heiban();
    // The three route records share one layout. Rosen tells them apart by address, so it must get
    // the block's own records and not copies.
    for (const auto* route : {&g.NSOKU_ROSEN, &g.NSOKU_ROSEN1, &g.NSOKU_ROSEN2}) sections.Rosen(*route);
    sections.Youchi();
    sections.Kokyou();
    sections.Registration();

    Light_Van(g, engine);
    Travel(g);
    Extra_Items(g);
    Safety(g);
}

void Norin_Soku_Generate(Global_Block& g) {
    // A local engine is enough: it holds no state and is needed only until the call returns.
    Norin_Soku_Table_Engine engine;
    Norin_Soku_Generate(g, engine);
}

void Register_Norin_Soku_Generator(calc::Generator_Table& table) {
    table.Set(calc::Generator::Norin_Soku, [](Global_Block& g) { Norin_Soku_Generate(g); });
}

}  // namespace valkaro::norin_soku
