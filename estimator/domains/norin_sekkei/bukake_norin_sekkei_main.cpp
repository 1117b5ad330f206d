// The agricultural design generator's frame: the run order of its sections, the entry step they share and
// the row advance between them.
#include "estimator/domains/norin_sekkei/bukake_norin_sekkei_main.h"

#include <array>
#include <string_view>

#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/item_counter.h"
#include "estimator/domains/norin_sekkei/bukake_norin_sekkei_sections.h"

namespace valkaro::norin_sekkei {

namespace {

struct Section_Row {
    std::string_view row_name;
    Section_Function run;
    std::string_view form;  // where its quantities are typed, as the work-item tree names it
};

// Sections 1 to 13 in the order of the run; the closing entries follow them.
constexpr std::array<Section_Row, 13> Sections = {{
    {"農道　道路", Farm_Road, "道路計画"},
    {"用水路路線計画", Irrigation_Route_Planning, "水路工"},
    {"排水路路線計画", Drainage_Route_Planning, "水路工"},
    {"パイプライン路線計画", Pipeline_Route_Planning, "水路工"},
    {"用水路(開水路)", Open_Canal_Design, "水路工"},
    {"排水路", Drainage_Canal_Design, "水路工"},
    {"パイプライン", Pipeline_Design, "水路工"},
    {"水路トンネル", Tunnel_Design, "水路工"},
    {"畑地かんがい施設　構想設計", Upland_Concept, "畑地かんがい施設 構想設計"},
    {"畑地かんがい施設　基本設計", Upland_Basic, "畑地かんがい施設 基本設計"},
    {"畑地かんがい施設　実施設計", Upland_Detailed, "畑地かんがい施設 実施設計"},
    {"ほ場整備　基本設計", Consolidation_Basic, "ほ場整備 基本設計"},
    {"ほ場整備　実施設計", Consolidation_Detailed, "ほ場整備 実施設計"},
}};

}  // namespace

std::string Norin_Code(std::string_view prefix, int number) {
    return calc::Entry_Code(prefix, number);
}

Norin_Frame::Norin_Frame(Global_Block& block, sekkei::Sekkei_Engine& e) : g(block), engine(e) {
    // The rank sums are sized by Sekkei_Generate; a run without it must not index past them.
    if (g.Domain_Totals.size() < 11) g.Domain_Totals.resize(11, 0.0);
}

void Norin_Frame::Name_Table(const std::string& table) {
    g.Engine_Args.Table_File_Name = table;
    g.Engine_Args.Engine_Mode = 0;
}

bool Norin_Frame::Price(const Norin_Entry& e) {
    g.Engine_Args.Table_File_Name = e.table;
    g.Engine_Args.Engine_Mode = static_cast<std::int16_t>(e.mode);
    if (e.qty == 0) return false;
    Engine_Row_Options_Record& o = g.Engine_Row_Options;
    o.Excluded_Row_Count = 1;
    g.Engine_Given_Flag = static_cast<std::int16_t>(e.given);
    const int row = calc::Row_Number(g);
    const int item = calc::Item_Number(g);
    Calc_Item_Record& c = g.Calc_Item;
    c.Domain_Code = "$K002";
    c.Domain_No = 2;
    c.Domain_Name = "設計業務";
    c.Row_Code = Norin_Code("$M", row);
    c.Row_No = static_cast<std::int16_t>(row);
    c.Row_Name = e.row_name;
    c.Type_Code = Norin_Code("$T", item);
    c.Block_Mode = static_cast<std::int16_t>(item);
    c.Label_13 = "直接作業費";
    c.Sheet_Title = e.title;
    c.Base_Qty = e.qty;
    c.Base_Unit = e.unit;
    for (int p = 1; p < e.corrections.Next(); ++p) {
        const sekkei::Correction& s = e.corrections[p];
        if (s.rate == 0 || s.label.empty()) continue;
        c.Corr_Labels[p] = s.label;
        c.Corr_Rates[p] = s.rate;
    }
    if (g.SEKI_JYOKEN_1.D2[6] == 1) {
        c.Text_49 = "技術経費率(%)=";
        c.Value_50 = 20;
    }
    g.Correction_Text = e.own_text ? "1" : "";
    calc::Note_Unchosen_Lists(g, form, e.unchosen);
    bool written = false;
    if (calc::Entry_Quantity_Priced(g, form)) {
        ++calc::Item_Number(g);
        // A correction of 0 (an earlier version's file, or one too small to show) is priced at 1: said.
        calc::Note_Factor_Priced_As_One(g, e.factor);
        c.Value_48 = e.factor;
        written = engine.Buka_Calc(g);
        // An entry the engine could not write leaves nothing of itself for the next one and adds nothing.
        if (!written) calc::Clear_Calc_Item(g);
        if (written) g.Domain_Totals[1] += g.Running_Totals.Item_Personnel_Total;
    }
    o.Alignment_Calc_Flag = 0;
    o.Foundation_Flag = 0;
    o.Row_Mask_Flag = 0;
    return written;
}

void Norin_Frame::Next_Row() {
    ++calc::Row_Number(g);
}

void Norin_Sekkei_Generate(Global_Block& g, sekkei::Sekkei_Engine& engine) {
    g.Multiply_Corrections = 1;
    // Whatever the design generators before it left: every section decides the flag per entry.
    g.Engine_Given_Flag = 0;
    g.Correction_Text.clear();
    Engine_Row_Options_Record& o = g.Engine_Row_Options;
    o.Excluded_Row_Count = 0;
    o.Design_Calc_Cut = 0;
    o.Alignment_Calc_Flag = 0;
    o.Foundation_Flag = 0;
    o.Row_Mask_Flag = 0;
    Norin_Frame f(g, engine);
    for (const Section_Row& s : Sections) {
        f.form = s.form;
        if (s.run(f, s.row_name)) f.Next_Row();
        g.Engine_Given_Flag = 0;
    }
    f.form = "条件入力";
    Close_Design_Table(f);
}

void Norin_Sekkei_Generate(Global_Block& g) {
    sekkei::Sekkei_Table_Engine engine;
    Norin_Sekkei_Generate(g, engine);
}

void Register_Norin_Sekkei_Generator(calc::Generator_Table& table) {
    table.Set(calc::Generator::Norin_Sekkei, [](Global_Block& g) { Norin_Sekkei_Generate(g); });
}

}  // namespace valkaro::norin_sekkei
