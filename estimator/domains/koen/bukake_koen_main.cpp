// The parks estimate generator.
#include "estimator/domains/koen/bukake_koen_main.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/item_counter.h"
#include "estimator/domains/koen/bukake_koen_henka.h"
#include "estimator/domains/koen/bukake_koen_kijyun.h"
#include "estimator/domains/koen/koen_names.h"

namespace valkaro::koen {

namespace {

using calc::Entry_Code;

// The forms the quantities are typed in, as the work-item tree names them.
constexpr std::string_view Conditions_Form = "条件入力";
constexpr std::string_view Input_Form = "公園種別";

// Works through one block for one run. Row() numbers the groups of entries, Item() the entries
// priced from a labour table, and Personnel() gathers the labour totals that decide whether
// overheads follow. All three are references into the block, so raising them here changes the
// block itself.
class Generator {
  public:
    Generator(Global_Block& g, Koen_Engine& engine) : g_(g), e_(engine) {}
    void Run();

  private:
    std::int16_t& Row() { return g_.Item_Counter[1]; }
    std::int16_t& Item() { return g_.Item_Counter[2]; }
    double& Personnel() { return g_.Domain_Totals[1]; }

    // Fields 1 to 8 and 13 to 17 of an entry, its correction pairs cleared and its factor 1.
    void Header(const std::string& row_name, bool numbered, std::string_view label_13, std::string_view title,
                double qty, std::string_view unit);
    void Task(int kind, int phase, int task);
    void Lumps(const Strings<4>& s, std::string_view prefix, bool personnel);

    Global_Block& g_;
    Koen_Engine& e_;
};

// Writes the part common to all entries and must come first: the writers and the quantity checks
// that follow take only the block. A numbered entry gets its $T code from Item() as it stands, and
// the caller raises the counter afterwards; an unnumbered one gets $T000.
void Generator::Header(const std::string& row_name, bool numbered, std::string_view label_13,
                       std::string_view title, double qty, std::string_view unit) {
    Calc_Item_Record& c = g_.Calc_Item;
    c.Domain_Code = "$K005";
    c.Domain_No = 5;
    c.Domain_Name = "公園業務";
    c.Row_Code = Entry_Code("$M", Row());
    c.Row_No = Row();
    c.Row_Name = row_name;
    c.Type_Code = numbered ? Entry_Code("$T", Item()) : "$T000";
    c.Block_Mode = numbered ? Item() : 0;
    c.Label_13 = label_13;
    c.Sheet_Title = title;
    c.Base_Qty = qty;
    c.Value_16 = qty;
    c.Base_Unit = unit;
    // The record is reused from entry to entry, so all fifteen pairs are emptied; otherwise a
    // meeting or travel entry would still carry the rates of the task before it.
    for (int k = 1; k <= 15; ++k) {
        c.Corr_Labels[k].clear();
        c.Corr_Rates[k] = 0;
    }
    c.Value_48 = 1;
}

// One ordered task: its change rates, the combined one, and the engine.
void Generator::Task(int kind, int phase, int task) {
    const auto& d = g_.KOEN_INPUT1.D1;
    const Park_Kind& k = Park_Kinds[static_cast<std::size_t>(kind)];
    struct Rate {
        std::string label;
        double rate;
    };
    // Example: hilly terrain 1.1, an area rate of 0.95 and two phases at 0.85 multiply to 0.88825.
    // The combined rate becomes 0.89 and its label reads "1.10×0.95×0.85=".
    std::vector<Rate> list;
    list.push_back({"地形による変化率＝", Koen_Henka_Terrain(common::CInt(d[3]))});
    list.push_back({"面積による変化率＝", Koen_Henka_Area(kind, phase, d[2])});
    // The percentage is a reduction: 20 gives a rate of 0.80.
    if (d[7] == 1) list.push_back({"資料提供による変化率＝", 1 - d[10] / 100});
    // The sum counts the ticked phases, whether or not tasks are ordered in them: three give 0.8,
    // two 0.85 and one 1.0.
    const double phases = d[4] + d[5] + d[6];
    list.push_back({"発注形式による変化率＝", phases == 3 ? 0.8 : phases == 2 ? 0.85 : 1.0});
    // Here the percentage is added: 10 gives 1.10. A figure of 0 is left out, so it does not
    // appear as a factor of 1.00.
    if (d[8] == 1 && d[9] != 0) list.push_back({"整備水準による変化率＝", 1 + d[9] / 100});
    double product = 1;
    std::string text;
    for (const Rate& r : list) {
        product *= r.rate;
        if (text.empty() || r.rate != 0)
            text += (text.empty() ? "" : "×") + common::Format_Number(r.rate, "##0.00");
    }
    const double combined = calc::Step_Round(product, 100, 0.5);
    // The combined rate goes in last, after the factors have been multiplied, so that it is shown
    // but not multiplied in again. With both optional rates present the list holds exactly six
    // pairs, the number copied below.
    list.push_back({text + "=", combined});

    // Phase and task count from 1 here but from 0 in the file names: phase 2, task 3 gives the
    // prefix followed by "12.bug".
    g_.Engine_Args.Table_File_Name =
        std::string(k.prefix) + std::to_string(phase - 1) + std::to_string(task - 1) + ".bug";
    g_.Engine_Args.Engine_Mode = 0;
    const std::string phase_name(Phase_Names[static_cast<std::size_t>(phase - 1)]);
    Header(std::string(k.name) + " " + phase_name, true, "直接作業費", phase_name, d[2], "ha");
    // A terrain left unchosen takes the rate of the list's last entry.
    const int terrain = common::CInt(d[3]);
    std::vector<calc::Unchosen_List> unchosen;
    if (terrain < 0 || terrain > 2) unchosen.push_back({"地形", "「山　地 1.2」の変化率"});
    calc::Note_Unchosen_Lists(g_, Input_Form, unchosen);
    Calc_Item_Record& c = g_.Calc_Item;
    for (std::size_t i = 0; i < list.size() && i < 6; ++i) {
        // A skipped pair leaves its slot blank; the later ones keep their own numbers.
        if (list[i].rate == 0 || list[i].label.empty()) continue;
        c.Corr_Labels[static_cast<int>(i) + 1] = list[i].label;
        c.Corr_Rates[static_cast<int>(i) + 1] = list[i].rate;
    }
    g_.Correction_Text = "1";
    ++Item();
    // Set after Header, which puts the factor back to 1.
    c.Value_48 = combined;
    e_.Buka_Calc(g_);
    g_.Calc_Item.Unchosen_Lists.clear();  // an entry the engine did not write takes them along
    // A table that could not be read leaves an item total of 0, so the sum needs no test of the
    // engine's result.
    Personnel() += g_.Running_Totals.Item_Labour_Total;
}

// The extra items of direct personnel cost add to the base of the overheads; direct expenses, as travel, do
// not (`personnel` false).
void Generator::Lumps(const Strings<4>& s, std::string_view prefix, bool personnel) {
    // The strings lie in pairs: names at 1 and 3, each with its amount in the next slot. An amount
    // without a name is passed over, and a name whose amount gives no value writes nothing and
    // uses no row.
    for (int k = 1; k <= 3; k += 2) {
        const std::string& name = s[static_cast<std::size_t>(k)];
        if (name.empty()) continue;
        const auto amount = calc::Extra_Item_Amount(g_, "公園業務", name, s[static_cast<std::size_t>(k + 1)],
                                                    Conditions_Form);
        if (!amount) continue;
        Header(std::string(prefix) + name, false, name, name, *amount, "式");
        e_.Lump_Write(g_);
        ++Row();
        if (personnel) Personnel() += g_.Running_Totals.Item_Labour_Total;
    }
}

// Writes the tasks phase by phase, then the meetings, the extra personnel items, travel, the extra
// expenses and the overheads. The overheads must stay last, since they depend on the labour sum
// that the earlier steps build up.
void Generator::Run() {
    // Clearing the totals also sets Personnel() to 0, which lies in slot 1.
    g_.Domain_Totals.assign(11, 0.0);
    g_.Domain_Totals_2.assign(11, 0.0);
    // The switches the engine relies on start from this generator's own values, whatever ran before.
    g_.Multiply_Corrections = 0;
    g_.Engine_Given_Flag = 0;
    g_.Engine_Row_Options.Excluded_Row_Count = 0;
    Row() = 1;
    const auto& in = g_.KOEN_INPUT1;
    const auto& d = in.D1;
    const double kind_value = d[1];
    // Only a whole number within the list counts as a choice. Anything else, such as -1 or 2.5,
    // becomes -1, which keeps it from being used as an index into Park_Kinds.
    const bool kind_chosen =
        kind_value >= 0 && kind_value < static_cast<double>(Park_Kinds.size()) && kind_value == std::floor(kind_value);
    const int kind = kind_chosen ? static_cast<int>(kind_value) : -1;
    // Task flags by phase; the seventh task of the second and third phases does not exist.
    auto ordered = [&](int phase, int task) {
        // The flags of the phases lie end to end: 11 to 17, 18 to 23 and 24 to 29. Without this
        // test, task 7 of phase 2 would read slot 24, the first task of phase 3.
        if (phase > 1 && task == 7) return false;
        const int first = phase == 1 ? 11 : phase == 2 ? 18 : 24;
        return common::CInt(d[static_cast<std::size_t>(first + task - 1)]) != 0;
    };
    const std::string kind_name =
        kind >= 0 ? std::string(Park_Kinds[static_cast<std::size_t>(kind)].name) : "";
    // Every task is priced by the one area: one that cannot be priced is named once for them all.
    if (in.I1[1] == 1 && calc::Quantity_Given(d[2]) &&
        calc::Item_Quantity_Priced(g_, kind >= 0 ? "公園業務 " + kind_name : "公園業務", Input_Form, d[2])) {
        if (kind < 0) {
            // Without a kind there is no table to price from. The note is made only if a ticked
            // phase has an ordered task, so a form with nothing ordered stays silent.
            bool any = false;
            for (int p = 1; p <= 3; ++p)
                for (int t = 1; t <= 7; ++t) any = any || (d[static_cast<std::size_t>(3 + p)] == 1 && ordered(p, t));
            if (any) calc::Note_Unpriced_Entry(g_, "公園業務: 公園種別が選ばれていないため計上していません");
        } else {
            const Park_Kind& k = Park_Kinds[static_cast<std::size_t>(kind)];
            // Every task is priced by the reduction and the surcharge as well: one that cannot be priced
            // leaves them all out, named once.
            const std::string item = "公園業務 " + kind_name;
            // A percentage is checked only while its box is ticked, so a figure left behind an
            // unticked box cannot hold up the tasks.
            const bool rates_priced =
                (d[7] != 1 ||
                 calc::Rate_Priced(g_, item, Input_Form, {"資料提供の軽減率（％）", 100}, d[10])) &&
                (d[8] != 1 || calc::Rate_Priced(g_, item, Input_Form, {"整備水準による補正（％）"}, d[9]));
            for (int p = 1; rates_priced && p <= k.phases; ++p) {
                bool priced = false;
                for (int t = 1; t <= k.tasks; ++t) {
                    // Slots 4 to 6 hold the phase ticks. A task needs both its own flag and that
                    // of its phase.
                    if (d[static_cast<std::size_t>(3 + p)] != 1 || !ordered(p, t)) continue;
                    Task(kind, p, t);
                    priced = true;
                }
                // The tasks of a phase share one row number, and a phase without priced tasks uses
                // none: with only phases 1 and 3 ordered, they take rows 1 and 2.
                if (priced) ++Row();
            }
        }
    }
    const auto& j = g_.KOEN_JYOKEN_1;
    if (j.D2[4] == 1 && calc::Quantity_Given(j.D2[5])) {
        // The header is written before the quantity is checked. If the check fails, neither
        // counter moves and the next entry simply overwrites the record.
        Header(kind_name, true, "直接作業費", "設計協議", j.D2[5], "回");
        if (calc::Entry_Quantity_Priced(g_, Conditions_Form)) {
            g_.Engine_Args.Table_File_Name = "KOENF-00.bug";
            g_.Engine_Args.Engine_Mode = 5;
            ++Item();
            e_.Buka_Calc(g_);
            Personnel() += g_.Running_Totals.Item_Labour_Total;
            ++Row();
        }
    }
    Lumps(j.S1, "直接人件費 ", true);
    if (j.D1[1] == 1 && calc::Quantity_Given(j.D1[2])) {
        Header("旅費交通費", false, "直接経費", "旅費交通費", j.D1[2], "円");
        if (calc::Entry_Quantity_Priced(g_, Conditions_Form)) {
            e_.Ryohi_Write(g_);
            ++Row();
        }
    }
    Lumps(j.S2, "直接経費 ", false);
    // With no labour cost there is nothing to base overheads on, so neither the entry nor a note
    // on its rate is made.
    if (Personnel() > 0 &&
        calc::Rate_Priced(g_, "公園業務 諸経費", Conditions_Form, calc::Tech_Expense_Rate, j.D2[3])) {
        Header("諸経費", false, "諸経費", "諸経費", 0, "円");
        e_.Keihi_Write(g_);
        ++Row();
    }
}

}  // namespace

bool Koen_Table_Engine::Buka_Calc(Global_Block& g) {
    return Koen_Buka_Calc(g);
}

void Koen_Table_Engine::Keihi_Write(Global_Block& g) {
    Koen_Keihi_Write(g);
}

void Koen_Table_Engine::Lump_Write(Global_Block& g) {
    Koen_Lump_Write(g);
}

void Koen_Table_Engine::Ryohi_Write(Global_Block& g) {
    Koen_Ryohi_Write(g);
}

void Koen_Generate(Global_Block& g, Koen_Engine& engine) {
    Generator(g, engine).Run();
}

// The table engine has no data of its own, so a local one serves for the run.
void Koen_Generate(Global_Block& g) {
    Koen_Table_Engine engine;
    Koen_Generate(g, engine);
}

void Register_Koen_Generator(calc::Generator_Table& table) {
    table.Set(calc::Generator::Koen, [](Global_Block& g) { Koen_Generate(g); });
}

}  // namespace valkaro::koen
