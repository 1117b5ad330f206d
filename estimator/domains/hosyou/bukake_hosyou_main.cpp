// The compensation estimate generator.
#include "estimator/domains/hosyou/bukake_hosyou_main.h"

#include <array>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/item_counter.h"
#include "estimator/calc/norin_soku_buka_calc.h"
#include "estimator/calc/sekkei_buka_calc.h"
#include "estimator/domains/hosyou/bukake_hosyou_kijyun.h"
#include "estimator/tables/table_names.h"

namespace valkaro::hosyou {

namespace {

// The kinds of stand, in the order they are priced: title and table.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> Stands = {{
    {"立竹木の調査・積算（用材林）", "HOSYOA-00.bug"},
    {"立竹木の調査・積算（薪炭林）", "HOSYOA-01.bug"},
    {"立竹木の調査・積算（収穫樹）", "HOSYOA-02.bug"},
    {"立竹木の調査・積算（竹林）", "HOSYOA-03.bug"},
    {"立竹木の調査・積算（苗木 植木畑）", "HOSYOA-04.bug"},
}};

// The terrain correction by terrain index; any other index (3, or −1 when none was chosen) is the last.
constexpr std::array<std::pair<std::string_view, double>, 4> Terrains = {{
    {"地形（平坦地）による補正＝", 0.9},
    {"地形（丘陵地）による補正＝", 1.0},
    {"地形（傾斜地）による補正＝", 1.1},
    {"地形（急傾斜地）による補正＝", 1.2},
}};

// What the shared generator needs to know of this domain: its code, number and name, the
// conditions record as a member pointer, and the writers for lump, travel and overhead entries.
const Expense_Domain Compensation{"$K007", 7, "補償調査業務", &Global_Block::HOSYOU_JYOKEN, &Hosyou_Lump_Write,
                                  &Hosyou_Ryohi_Write, &Hosyou_Total_Write};

// Adds the stands, the meeting and the van to the entries the base class builds. The engine is
// held by reference and must outlive Run.
class Generator : public Expense_Domain_Generator {
  public:
    Generator(Global_Block& g, Hosyou_Engine& engine) : Expense_Domain_Generator(g, Compensation), engine_(engine) {}
    void Run();

  private:
    void Stands_Of_Trees();
    void Meeting();
    void Light_Van();

    Hosyou_Engine& engine_;
};

// Stand k has its tick in I1[k], its area in D1[k] and its terrain in D1[k + 5]; stand 2 thus
// reads D1[2] and D1[7]. The stands share one row number, and each priced stand takes an item
// number of its own.
void Generator::Stands_Of_Trees() {
    const auto& r = g_.HOSYOU_TATE;
    bool ticked = false;
    for (std::size_t k = 1; k <= Stands.size(); ++k) {
        if (r.I1[k] != 1) continue;
        // Set before the area is looked at, so a ticked stand with area 0 still uses up the row
        // number at the end.
        ticked = true;
        g_.Engine_Args.Table_File_Name = std::string(Stands[k - 1].second);
        g_.Engine_Args.Engine_Mode = 0;
        const double area = r.D1[k];
        if (area == 0) continue;
        const double terrain = r.D1[k + 5];
        const auto& [label, factor] =
            terrain == 0 ? Terrains[0] : terrain == 1 ? Terrains[1] : terrain == 2 ? Terrains[2] : Terrains[3];
        g_.Correction_Text = "1";
        const int item_no = calc::Item_Number(g_);
        Header("立竹木の調査・補償", calc::Entry_Code("$T", item_no), item_no);
        Body("直接業務費", Stands[k - 1].first, area, "㎡");
        Clear_Pairs();
        g_.Calc_Item.Corr_Labels[1] = label;
        g_.Calc_Item.Corr_Rates[1] = factor;
        Marker();
        // A terrain left unchosen is taken for the steepest.
        std::vector<calc::Unchosen_List> unchosen;
        if (!(terrain == 0 || terrain == 1 || terrain == 2 || terrain == 3))
            unchosen.push_back({"地形", "「急傾斜地=1.20」の補正"});
        calc::Note_Unchosen_Lists(g_, "補償調査・立竹木", unchosen);
        // A stand turned away here has not advanced the item number, so the next stand gets the
        // same one.
        if (!calc::Entry_Quantity_Priced(g_, "補償調査・立竹木")) continue;
        g_.Calc_Item.Value_48 = factor;
        // Advanced before pricing; the entry keeps the number copied into its header. The number
        // stays used even when the engine writes nothing.
        ++calc::Item_Number(g_);
        engine_.Buka_Calc(g_);
        g_.Calc_Item.Unchosen_Lists.clear();  // an entry the engine did not write takes them along
        // Adding without a check is harmless after a failed table read, because the engine leaves
        // 0 in the item total.
        Personnel() += g_.Running_Totals.Item_Labour_Total;
    }
    g_.Engine_Given_Flag = 0;
    if (ticked) ++calc::Row_Number(g_);
}

// Needs both the tick in D2[3] and a number of meetings in D2[4]. Its labour joins the personnel
// sum, so it also raises the base of the overhead.
void Generator::Meeting() {
    const auto& c = g_.HOSYOU_JYOKEN;
    if (c.D2[3] != 1 || !calc::Quantity_Given(c.D2[4])) return;
    g_.Engine_Args.Table_File_Name = "SEKEU-00.bug";
    g_.Engine_Args.Engine_Mode = 5;
    const int item_no = calc::Item_Number(g_);
    Header("打合せ", calc::Entry_Code("$T", item_no), item_no);
    Body("直接作業費", "打合せ", c.D2[4], "回");
    Marker();
    if (!calc::Entry_Quantity_Priced(g_, Conditions_Form)) return;
    ++calc::Item_Number(g_);
    g_.Calc_Item.Value_48 = 1.0;
    engine_.Meeting_Calc(g_);
    Personnel() += g_.Running_Totals.Item_Labour_Total;
    ++calc::Row_Number(g_);
}

// Depends on the flag that the engines set while pricing, so it has to follow the entries that may
// use a van. Its cost is not added to the personnel sum.
void Generator::Light_Van() {
    if (!(Personnel() > 0) || g_.Vehicle_Used_Flag != 1) return;
    g_.Running_Totals.Precision_Switch = 0;
    g_.Engine_Args.Table_File_Name = std::string(tables::Light_Van_Table);
    g_.Engine_Args.Engine_Mode = 1;
    // The van carries the item number without using it up.
    Header("運転歩掛", "$T999", calc::Item_Number(g_));
    Body("直接作業費", "ライトバン", 1, "台日");
    Clear_Pairs();
    g_.Calc_Item.Value_48 = 1.0;
    engine_.Van_Calc(g_);
    ++calc::Row_Number(g_);
}

// The order matters: stands, meeting and the personnel extras build up the personnel sum, which
// the van and the overhead then test, and the overhead closes the domain. The van's flag is
// cleared first so that only this run's entries can set it.
void Generator::Run() {
    // Nothing of an earlier domain shapes these entries.
    g_.Engine_Given_Flag = 0;
    g_.Domain_Totals.assign(11, 0.0);
    g_.Domain_Totals_2.assign(11, 0.0);
    g_.Vehicle_Used_Flag = 0;
    engine_.Unten_Cost_Calc(g_);
    Stands_Of_Trees();
    Meeting();
    // The S1 extras count as personnel cost and so carry overhead; the S2 extras are direct
    // expenses and do not.
    Extra_Items(Conditions().S1, "直接人件費 ", true);
    Extra_Items(Conditions().S2, "直接経費 ", false);
    Light_Van();
    Travel();
    Overhead();
}

}  // namespace

// Fills the entry's identity from the current row number without advancing it; callers do that
// once the entry is done. Entries outside the item numbering pass "$T000" and 0.
void Expense_Domain_Generator::Header(std::string_view row_name, std::string type_code, int item_no) {
    Calc_Item_Record& c = g_.Calc_Item;
    c.Domain_Code = domain_.code;
    c.Domain_No = static_cast<std::int16_t>(domain_.number);
    c.Domain_Name = domain_.name;
    c.Row_Code = calc::Entry_Code("$M", calc::Row_Number(g_));
    c.Row_No = calc::Row_Number(g_);
    c.Row_Name = row_name;
    c.Type_Code = std::move(type_code);
    c.Block_Mode = static_cast<std::int16_t>(item_no);
}

void Expense_Domain_Generator::Body(std::string_view label_13, std::string_view title, double qty,
                                    std::string_view unit) {
    Calc_Item_Record& c = g_.Calc_Item;
    c.Label_13 = label_13;
    c.Sheet_Title = title;
    c.Base_Qty = qty;
    c.Base_Unit = unit;
}

// Calc_Item is reused from entry to entry, so without this the terrain label and factor of the
// last stand could show up on a later entry.
void Expense_Domain_Generator::Clear_Pairs() {
    for (int k = 1; k <= 5; ++k) {
        g_.Calc_Item.Corr_Labels[k].clear();
        g_.Calc_Item.Corr_Rates[k] = 0;
    }
}

// Acts only when D2[6] is 1; otherwise the text and value stay as they are.
void Expense_Domain_Generator::Marker() {
    if (Conditions().D2[6] != 1) return;
    g_.Calc_Item.Text_49 = "技術経費率(%)=";
    g_.Calc_Item.Value_50 = 20;
}

// The texts are numbered from 1 in pairs of name and amount: 1 and 2, then 3 and 4. A pair with no
// name or no usable amount is skipped and takes no row number.
void Expense_Domain_Generator::Extra_Items(const Strings<4>& texts, std::string_view prefix, bool personnel) {
    for (std::size_t pair = 0; pair < 2; ++pair) {
        const std::string& name = texts[1 + 2 * pair];
        if (name.empty()) continue;
        const auto amount =
            calc::Extra_Item_Amount(g_, domain_.name, name, texts[2 + 2 * pair], Conditions_Form);
        if (!amount) continue;
        Header(std::string(prefix) + name, "$T000", 0);
        // The amount itself goes in as the quantity of the entry.
        Body(name, name, *amount, "式");
        Marker();
        Clear_Pairs();
        g_.Calc_Item.Value_48 = 1.0;
        domain_.lump_write(g_);
        ++calc::Row_Number(g_);
        if (personnel) Personnel() += g_.Running_Totals.Item_Labour_Total;
    }
}

// D1[2] is a sum in yen, passed as the quantity. Travel stays out of the personnel sum, so no
// overhead is charged on it.
void Expense_Domain_Generator::Travel() {
    const auto& c = Conditions();
    if (c.D1[1] != 1 || !calc::Quantity_Given(c.D1[2])) return;
    Header("旅費交通費", "$T000", 0);
    Body("直接経費 旅費交通費", "旅費交通費", c.D1[2], "円");
    Clear_Pairs();
    g_.Calc_Item.Value_48 = 1.0;
    Marker();
    if (!calc::Entry_Quantity_Priced(g_, Conditions_Form)) return;
    domain_.travel_write(g_);
    ++calc::Row_Number(g_);
}

// Without personnel cost there is nothing to charge overhead on, so no entry is made. The quantity
// is 0 because the compensation writer takes its amounts from the domain totals, which must be
// complete by now.
void Expense_Domain_Generator::Overhead() {
    if (!(Personnel() > 0)) return;
    if (!calc::Rate_Priced(g_, std::string(domain_.name) + " 諸経費", Conditions_Form,
                           calc::Tech_Expense_Rate, Conditions().D2[2]))
        return;
    Header("諸経費", "$T000", 0);
    Body("諸経費", "諸経費", 0, "円");
    Clear_Pairs();
    g_.Calc_Item.Value_48 = 1.0;
    domain_.overhead_write(g_);
    ++calc::Row_Number(g_);
}

void Hosyou_Table_Engine::Unten_Cost_Calc(Global_Block& g) {
    calc::Unten_Cost_Calc(g);
}

// The returned success flag is dropped: a failure reaches the generator as an item total of 0.
void Hosyou_Table_Engine::Buka_Calc(Global_Block& g) {
    Hosyou_Buka_Calc(g);
}

void Hosyou_Table_Engine::Meeting_Calc(Global_Block& g) {
    calc::Sekkei_Buka_Calc(g);
}

void Hosyou_Table_Engine::Van_Calc(Global_Block& g) {
    calc::Norin_Soku_Buka_Calc(g);
}

// Runs the same generation with an engine chosen by the caller; the overload below supplies the
// table engine, which lives until the run is over.
void Hosyou_Generate(Global_Block& g, Hosyou_Engine& engine) {
    Generator(g, engine).Run();
}

void Hosyou_Generate(Global_Block& g) {
    Hosyou_Table_Engine engine;
    Hosyou_Generate(g, engine);
}

void Register_Hosyou_Generator(calc::Generator_Table& table) {
    table.Set(calc::Generator::Hosyou, [](Global_Block& g) { Hosyou_Generate(g); });
}

}  // namespace valkaro::hosyou
