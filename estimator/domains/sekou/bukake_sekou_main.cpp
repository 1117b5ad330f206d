// The site-technical-work estimate generator.
#include "estimator/domains/sekou/bukake_sekou_main.h"

#include <array>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/item_counter.h"
#include "estimator/calc/price_files.h"
#include "estimator/domains/hosyou/bukake_hosyou_main.h"
#include "estimator/domains/sekou/bukake_sekou_kijyun.h"
#include "estimator/tables/table_names.h"

namespace valkaro::sekou {

namespace {

struct Engineer {
    std::string_view title, unit, row_name;
};
constexpr std::array<Engineer, 3> Engineers = {{
    {"管理技術者", "回", "一般勤務"},
    {"現場技術者", "月", "一般勤務"},
    {"超過勤務", "時間", "超過勤務"},
}};

// The form the engineers and the van are typed in, as the work-item tree names it.
constexpr std::string_view Input_Form = "現場技術";

// The two rates of the overtime's hourly price: day price × 1 / 8 × premium / 100 × share.
constexpr calc::Rate_Box Overtime_Premium{"超過勤務時間単価の割増率（％）"};
constexpr calc::Rate_Box Overtime_Share{"超過勤務時間単価の係数"};

std::string F1(double v) {
    return common::Format_Number(v, "0.0");
}

const hosyou::Expense_Domain Site_Work{"$K008", 8, "現場技術業務", &Global_Block::GENBA_JYOKEN, &Sekou_Lump_Write,
                                     &Sekou_Ryohi_Write, &Sekou_Total_Write};

class Generator : public hosyou::Expense_Domain_Generator {
  public:
    Generator(Global_Block& g, Sekou_Engine& engine) : Expense_Domain_Generator(g, Site_Work), engine_(engine) {}
    void Run();

  private:
    void Overtime_Formula();
    void Engineer_Entries();
    void Light_Van();

    Sekou_Engine& engine_;
};

// The overtime hourly rate as a formula text in pair 15, from the first price row of the engineer's grade.
void Generator::Overtime_Formula() {
    const auto& v = g_.GENBA.D1;
    const int column = Grade_Column(v[7]);
    if (column < 1 || column > static_cast<int>(Sekou_Grades.size())) return;
    const std::string_view code = Sekou_Grades[static_cast<std::size_t>(column - 1)].code;
    for (int r = 1; r <= calc::Labour_Row_Limit; ++r) {
        if (g_.Unit_Price_Table.Code[r] != code) continue;
        const double p = g_.Unit_Price_Table.Price_1[r];
        g_.Calc_Item.Corr_Labels[15] = "\"超過勤務時間単価 ＝ " + common::Format_Number(p, "#,###") + " × 1 / 8 × " +
                                       F1(v[10]) + " / 100 × " + F1(v[11]) + " ＝ " +
                                       common::Format_Number(Overtime_Rate(g_, p), "#,###") + "\"";
        return;
    }
}

void Generator::Engineer_Entries() {
    const auto& r = g_.GENBA;
    for (std::size_t d = 1; d <= Engineers.size(); ++d) {
        const double qty = r.D1[d];
        if (r.I1[d] != 1 || qty == 0) continue;
        const Engineer& e = Engineers[d - 1];
        const int item_no = calc::Item_Number(g_);
        if (d == 3) ++calc::Row_Number(g_);  // the overtime takes a row of its own
        Header(e.row_name, calc::Entry_Code("$T", item_no), item_no);
        Body("直接人件費", e.title, qty, e.unit);
        Marker();
        // A grade left unchosen prices the engineer at the grade before the list's first.
        std::vector<calc::Unchosen_List> unchosen;
        if (common::CInt(d == 1 ? r.D1[6] : r.D1[7]) < 0)
            unchosen.push_back({d == 1 ? "管理技術者の職種" : "現場技術員の職種",
                                "「" + std::string(Sekou_Grades[0].name) + "」の単価"});
        calc::Note_Unchosen_Lists(g_, Input_Form, unchosen);
        if (!calc::Entry_Quantity_Priced(g_, Input_Form)) continue;
        if (d == 3 && !(calc::Entry_Rate_Priced(g_, Input_Form, Overtime_Premium, r.D1[10]) &&
                        calc::Entry_Rate_Priced(g_, Input_Form, Overtime_Share, r.D1[11])))
            continue;
        ++calc::Item_Number(g_);
        g_.Calc_Item.Value_48 = 1.0;
        g_.Work_Mode_Flags.Sekou_Calc_Mode = static_cast<std::int16_t>(d);
        if (d == 3) Overtime_Formula();
        engine_.Buka_Calc(g_);
        g_.Calc_Item.Unchosen_Lists.clear();  // an entry the engine did not write takes them along
        Personnel() += g_.Running_Totals.Item_Labour_Total;
    }
    g_.Engine_Given_Flag = 0;
    for (std::size_t k = 1; k <= 5; ++k) {
        if (r.I1[k] == 1) {
            ++calc::Row_Number(g_);
            break;
        }
    }
}

void Generator::Light_Van() {
    const auto& v = g_.GENBA.D1;
    if (g_.GENBA.I1[4] == 0) return;
    g_.Running_Totals.Precision_Switch = 0;
    g_.Engine_Args.Table_File_Name = std::string(tables::Light_Van_Table);
    g_.Engine_Args.Engine_Mode = 1;
    const bool months = v[8] != 0;
    // The van carries the item number without using it up.
    Header("運転経費", calc::Entry_Code("$T", calc::Item_Number(g_)), calc::Item_Number(g_));
    Body("直接作業費", "ライトバン", v[4], months ? "台月" : "台日");
    Clear_Pairs();
    g_.Work_Mode_Flags.Sekou_Calc_Mode = 4;
    g_.Calc_Item.Value_48 = 1.0;
    const double per = months ? v[9] : 1;
    g_.Calc_Item.Corr_Labels[15] = "ガソリン数量 ＝ " + F1(per * v[5]) + " / " + F1(v[12] * per) + " × " +
                                   F1(v[13] * per) + " ＝ " + F1(v[14] * per);
    g_.Calc_Item.Corr_Rates[15] = 0;
    // The engine prices the van's gasoline, running hours and standing days from the record as well.
    const double typed[] = {v[4], per, v[14], v[16], v[18]};
    // A unit that is neither (the form keeps what the record holds when neither is chosen) counts months.
    std::vector<calc::Unchosen_List> unchosen;
    if (v[8] != 0 && v[8] != 1) unchosen.push_back({"日：月入力単位選択", "「月」"});
    calc::Note_Unchosen_Lists(g_, Input_Form, unchosen);
    if (!calc::Entry_Quantity_Priced(g_, Input_Form, typed)) return;
    engine_.Van_Calc(g_);
    g_.Calc_Item.Unchosen_Lists.clear();  // an entry the engine did not write takes them along
    ++calc::Row_Number(g_);
}

void Generator::Run() {
    // Nothing of an earlier domain shapes these entries.
    g_.Engine_Given_Flag = 0;
    g_.Domain_Totals.assign(11, 0.0);
    g_.Domain_Totals_2.assign(11, 0.0);
    if (Conditions().D2[2] == 0) Conditions().D2[2] = 20;  // the default rate, stored back
    Engineer_Entries();
    Extra_Items(Conditions().S1, "直接人件費 ", true);
    Extra_Items(Conditions().S2, "直接経費 ", false);
    Light_Van();
    Travel();
    Overhead();
}

}  // namespace

void Sekou_Table_Engine::Buka_Calc(Global_Block& g) {
    Sekou_Buka_Calc(g);
}

void Sekou_Table_Engine::Van_Calc(Global_Block& g) {
    Sekou_Soku_Buka_Calc(g);
}

void Sekou_Generate(Global_Block& g, Sekou_Engine& engine) {
    Generator(g, engine).Run();
}

void Sekou_Generate(Global_Block& g) {
    Sekou_Table_Engine engine;
    Sekou_Generate(g, engine);
}

void Register_Sekou_Generator(calc::Generator_Table& table) {
    table.Set(calc::Generator::Sekou, [](Global_Block& g) { Sekou_Generate(g); });
}

}  // namespace valkaro::sekou
