// The closing entries of the design table: meetings, the extra personnel and expense items, travel,
// printing and binding, direct expenses, the rank settlement and the overhead blocks per rank group.
#include <array>
#include <string>

#include "common/numbers.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/item_counter.h"
#include "estimator/calc/sekkei_closing.h"
#include "estimator/domains/norin_sekkei/bukake_norin_sekkei_sections.h"

namespace valkaro::norin_sekkei {

namespace {

constexpr double Printing_Cap = 10000000;

// The header of an entry without a breakdown ("$T000", item number 0), correction pairs 1 to 5 empty and
// the factor 1; the rank label when ranks are posted and the entry carries one.
void Lump_Header(Global_Block& g, const std::string& row_name, const std::string& label_13,
                 const std::string& title, double qty, const char* unit, bool rank_label) {
    Calc_Item_Record& c = g.Calc_Item;
    const int row = calc::Row_Number(g);
    c.Domain_Code = "$K002";
    c.Domain_No = 2;
    c.Domain_Name = "設計業務";
    c.Row_Code = Norin_Code("$M", row);
    c.Row_No = static_cast<std::int16_t>(row);
    c.Row_Name = row_name;
    c.Type_Code = "$T000";
    c.Block_Mode = 0;
    c.Label_13 = label_13;
    c.Sheet_Title = title;
    c.Base_Qty = qty;
    c.Base_Unit = unit;
    for (int p = 1; p <= 5; ++p) {
        c.Corr_Labels[p].clear();
        c.Corr_Rates[p] = 0;
    }
    c.Value_48 = 1;
    if (rank_label && g.SEKI_JYOKEN_1.D2[6] == 1) {
        c.Text_49 = "技術経費率(%)=";
        c.Value_50 = 20;
    }
}

void Meetings(Norin_Frame& f, const char* table, double count) {
    Norin_Entry e;
    e.table = table;
    e.mode = 5;
    e.row_name = "打合せ";
    e.title = "打合せ";
    e.qty = count;
    e.unit = "回";
    f.Price(e);
    f.Next_Row();
}

// An extra item of the conditions: a name and its amount as typed.
void Extra_Item(Norin_Frame& f, const std::string& prefix, const std::string& name,
                const std::string& amount_text, bool personnel) {
    Global_Block& g = f.g;
    if (name.empty()) return;
    const auto amount = calc::Extra_Item_Amount(g, "設計業務", name, amount_text, f.form);
    if (!amount) return;
    Lump_Header(g, prefix + name, name, name, *amount, "式", true);
    calc::Sekkei_Lump_Write(g);
    if (personnel) g.Domain_Totals[1] += g.Running_Totals.Item_Labour_Total;
    f.Next_Row();
}

}  // namespace

Printing_Cost Printing_And_Binding(double total, double step) {
    const double base = total > Printing_Cap ? Printing_Cap : total;
    const double r = common::Int(step * (base * 0.5 / 1000000) + 0.50001) / step;
    return {r, common::Int(((10 - r) / 100 * base) / 1000) * 1000};
}

void Close_Design_Table(Norin_Frame& f) {
    Global_Block& g = f.g;
    auto& jyoken = g.SEKI_JYOKEN_1;
    auto& totals = g.Domain_Totals;
    g.Multiply_Corrections = 0;

    // The general design meetings are the general edition's table, whatever the agricultural edition.
    if (jyoken.D2[3] == 1 && calc::Quantity_Given(jyoken.D2[4])) {
        const std::int16_t agri = g.Agri_Set_Flag;
        g.Agri_Set_Flag = 0;
        Meetings(f, "SEKEU-00.bug", jyoken.D2[4]);
        g.Agri_Set_Flag = agri;
    }
    if (jyoken.D2[9] == 1 && calc::Quantity_Given(jyoken.D2[8]))
        Meetings(f, "NORIN_SEKEC-00.bug", jyoken.D2[8]);

    Extra_Item(f, "直接人件費 ", jyoken.S1[1], jyoken.S1[2], true);
    Extra_Item(f, "直接人件費 ", jyoken.S1[3], jyoken.S1[4], true);
    Extra_Item(f, "直接経費 ", jyoken.S2[1], jyoken.S2[2], false);
    Extra_Item(f, "直接経費 ", jyoken.S2[3], jyoken.S2[4], false);

    if (jyoken.D1[1] == 1 && calc::Quantity_Given(jyoken.D1[2])) {
        Lump_Header(g, "直接経費 旅費交通費", "直接経費 旅費交通費", "旅費交通費", jyoken.D1[2], "円", true);
        if (calc::Entry_Quantity_Priced(g, f.form)) {
            calc::Sekkei_Ryohi_Write(g);
            f.Next_Row();
        }
    }

    const double sum = totals[1] + totals[2] + totals[3];
    if (jyoken.D2[10] == 1 && sum > 0) {
        // The engines' rounding step; a setting never made counts as two decimals, never as a division by 0.
        const Printing_Cost cost = Printing_And_Binding(sum, calc::Round_Factor(g));
        Lump_Header(g, "直接経費 印刷製本費", "直接経費 印刷製本費", "印刷製本費", cost.amount, "円", true);
        calc::Sekkei_Cap_Write(g);
        f.Next_Row();
    }

    if (g.Running_Totals.Computer_Use_Total + g.Running_Totals.Draughtsman_Total > 0) {
        Lump_Header(g, "直接経費", "直接経費", "直接経費", 0, "円", false);
        calc::Sekkei_Keihi_Write(g);
        f.Next_Row();
    }

    if (!g.Initial_Settings.Expenses_Apart()) {
        g.Rank_Posting_Saved = 0;
        jyoken.D2[6] = 0;
    }
    if (g.Rank_Posting_Saved == 0) {
        int group = 1;
        if (totals[2] > totals[group]) group = 2;
        if (totals[3] > totals[group]) group = 3;
        totals[1] = totals[1] + totals[2] + totals[3];
        totals[2] = 0;
        totals[3] = 0;
        if (jyoken.D2[7] == 1) jyoken.D2[2] = sekkei::Technical_Rate(group);
        jyoken.D2[6] = 0;
    }

    auto overhead = [&](void (*write)(Global_Block&)) {
        Lump_Header(g, "諸経費", "諸経費", "諸経費", 0, "円", false);
        write(g);
        f.Next_Row();
    };
    // Rank-wise posting prices the first group at its rank's rate, never at the one typed.
    if (totals[1] > 0 && (jyoken.D2[6] == 1 || calc::Rate_Priced(g, "設計業務 諸経費", f.form,
                                                                 calc::Tech_Expense_Rate, jyoken.D2[2])))
        overhead(calc::Sekkei_Total_Write);
    if (totals[2] > 0 && jyoken.D2[6] == 1) overhead(calc::Sekkei_Total30_Write);
    if (totals[3] > 0 && jyoken.D2[6] == 1) overhead(calc::Sekkei_Total40_Write);
}

}  // namespace valkaro::norin_sekkei
