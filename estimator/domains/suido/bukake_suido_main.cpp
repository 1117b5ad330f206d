// The water-supply estimate generator: start, the work-item, meeting and site-survey procedures every
// section calls, the sections in their order, and the closing entries.
#include "estimator/domains/suido/bukake_suido_main.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/item_counter.h"
#include "estimator/calc/short_table_engine.h"
#include "estimator/domains/suido/bukake_suido_henka.h"
#include "estimator/domains/suido/bukake_suido_kijyun.h"
#include "estimator/domains/suido/bukake_suido_main_1.h"
#include "estimator/domains/suido/suido_lists.h"
#include "estimator/domains/suido/suido_open_cut.h"

namespace valkaro::suido {

namespace {

using Record = Record_IDD<10, 25, 20>;

// ---------------------------------------------------------------------------------------------------------
// The sections' constants.

// A diameter class: its name in the sheet title and its rates with the bedding depth 一定 and 変化.
struct Diameter_Class {
    std::string_view name;
    double steady;
    double varying;
};
constexpr Diameter_Class Small_Classes[] = {{"350㎜", 1.00, 1.31}, {"300㎜", 0.96, 1.26},
                                            {"250㎜", 0.93, 1.22}, {"200㎜", 0.92, 1.20},
                                            {"150㎜", 0.91, 1.19}, {"100㎜以下", 0.90, 1.18}};
constexpr Diameter_Class Simplified_Classes[] = {{"250㎜", 1.00, 1.00}, {"200㎜", 0.98, 0.98},
                                                 {"150㎜", 0.96, 0.96}, {"100㎜", 0.94, 0.94},
                                                 {"75㎜", 0.92, 0.92},  {"50㎜", 0.70, 0.70}};
constexpr Diameter_Class Large_Classes[] = {
    {"400～700㎜", 0.90, 0.90}, {"800㎜", 0.91, 0.91},  {"900㎜", 0.92, 0.92},
    {"1000㎜", 0.93, 0.93},     {"1100㎜", 0.96, 0.96}, {"1200㎜", 1.00, 1.00},
    {"1350㎜", 1.06, 1.06},     {"1500㎜", 1.09, 1.09}, {"1600㎜以上", 1.10, 1.10}};

// An open-cut group as the estimate takes it, in the order of Open_Cut_Groups.
struct Open_Cut_Section {
    std::string_view file;
    std::string_view row_name;
    std::string_view sheet_prefix;
    std::span<const Diameter_Class> classes;  // a class outside the table takes its last rate and no name
    Open_Cut_Frame frame;                     // its meeting count and technical-expense rate
};
constexpr std::array<Open_Cut_Section, Open_Cut_Group_Count> Open_Cut_Sections = {{
    {"SUIDOA-00.bug", "開削工法 小口径 新設詳細設計", "新設詳細設計 ", Small_Classes, Small_Frame},
    {"SUIDOA-01.bug", "開削工法 小口径 新設簡易設計", "新設簡易設計 ", Simplified_Classes, Small_Frame},
    {"SUIDOA-02.bug", "開削工法 小口径 布設替詳細設計", "布設替詳細設計 ", Small_Classes, Small_Frame},
    {"SUIDOA-10.bug", "開削工法 大口径　", "大口径 ", Large_Classes, Large_Frame},
}};

// The shield's nine steps: the sheet title, the table and the unit of each.
struct Shield_Step {
    std::string_view name;
    std::string_view file;
    std::string_view unit;
};
constexpr std::array<Shield_Step, 9> Shield_Steps = {{
    {"現地調査", "SUIDOC-00.bug", "式"},
    {"設計計画", "SUIDOC-01.bug", "式"},
    {"発進立坑", "SUIDOC-02.bug", "基"},
    {"到達立坑", "SUIDOC-03.bug", "基"},
    {"１次覆工", "SUIDOC-04.bug", "Km"},
    {"２次覆工", "SUIDOC-05.bug", "Km"},
    {"図面作成", "SUIDOC-06.bug", "Km"},
    {"数量計算", "SUIDOC-07.bug", "Km"},
    {"審査", "SUIDOC-08.bug", "式"},
}};

// Trades (工種) as the sheet titles name them.
constexpr std::string_view Reservoir_Trades[] = {" 土　木", " 建　築", " 電　気"};
constexpr std::string_view Pump_Trades[] = {" 土　木", " 建　築", " 機　械", " 電　気"};
// Work steps of the detailed designs as the engine's tables name them.
constexpr std::string_view Reservoir_Detail_Steps[] = {"設計計画", "計算", "設計図作成", "数量計算", "審査"};
constexpr std::string_view Pump_Detail_Steps[] = {"設計計画", "各種計算", "設計図作成", "数量計算", "審査"};

// Share of a kind and trade pair (both ticked) in the basic designs.
struct Share {
    int kind;
    int trade;
    std::array<double, 3> by_type;  // ＲＣ, ＰＣ, 鋼製 (the pump station has one value)
};
constexpr Share Reservoir_Shares[] = {
    {1, 1, {0.55, 0.49, 0.48}}, {2, 1, {0.17, 0.19, 0.20}}, {3, 1, {0.08, 0.09, 0.09}},
    {1, 2, {0.15, 0.17, 0.17}}, {1, 3, {0.05, 0.06, 0.06}},
};
constexpr Share Pump_Shares[] = {
    {1, 2, {0.26}}, {1, 3, {0.10}}, {1, 4, {0.17}}, {2, 2, {0.07}}, {2, 4, {0.08}},
    {3, 2, {0.04}}, {3, 3, {0.05}}, {3, 4, {0.04}}, {4, 1, {0.12}}, {5, 1, {0.07}},
};

// A reservoir structure of the detailed design.
struct Structure {
    Record Global_Block::*record;
    std::string_view prefix;  // its tables: prefix + kind digit + trade digit + ".bug"
    std::string_view title;
    int type;             // first argument of the capacity factor
    bool trade_argument;  // the trade, rather than the type again, is the second
};
constexpr std::array<Structure, 3> Structures = {{
    {&Global_Block::SUIDO_HAISUI_RC, "SUIDOG-", "ＲＣ 配水池設計 実施設計(詳細設計）", 1, false},
    {&Global_Block::SUIDO_HAISUI_PC, "SUIDOH-", "ＰＣ配水池設計 実施設計(詳細設計）", 2, false},
    {&Global_Block::SUIDO_HAISUI_KO, "SUIDOI-", "鋼製配水池設計 実施設計(詳細設計）", 3, true},
}};
// The trades each kind is designed for, in order.
constexpr int Civil_Only[] = {1};
constexpr int All_Three[] = {1, 2, 3};
constexpr int All_Four[] = {1, 2, 3, 4};
constexpr int Pump_Kind_1_Trades[] = {2, 3, 4};
constexpr int Pump_Kind_2_Trades[] = {2, 4};
// Reservoirs: 配水池・調整池 all three, 場内配管 and 場内整備 土木 only.
constexpr std::array<std::span<const int>, 3> Reservoir_Kind_Trades = {All_Three, Civil_Only, Civil_Only};
// Pump stations: ポンプ施設 ... ポンプ場施設設計.
constexpr std::array<std::span<const int>, 6> Pump_Kind_Trades = {
    Pump_Kind_1_Trades, Pump_Kind_2_Trades, Pump_Kind_1_Trades, Civil_Only, Civil_Only, All_Four};

// Groups of the technical-expense rates: 20, 30, 40 and 50 per cent.
constexpr std::array<double, 5> Group_Rates = {0, 20, 30, 40, 50};

constexpr std::string_view Tech_Label = "技術経費率(%)=";

// The design-condition rate of a difficulty score.
double Condition_Rate(double points) {
    return points < 7 ? 0.70 : points < 11 ? 0.85 : points < 14 ? 1.00 : points < 18 ? 1.15 : 1.30;
}

// Excavation depth 1 大きい, any other 極めて深い.
double Excavation_Rate(double depth) {
    return depth == 1 ? 1.15 : 1.3;
}

std::string Table_Name(std::string_view prefix, int kind, int trade) {
    return std::string(prefix) + std::to_string(kind - 1) + std::to_string(trade - 1) + ".bug";
}

void Clear_Five_Pairs(Calc_Item_Record& c) {
    for (int k = 1; k <= 5; ++k) {
        c.Corr_Labels[k].clear();
        c.Corr_Rates[k] = 0;
    }
}

// ---------------------------------------------------------------------------------------------------------

// The correction list of one item: pairs by position and the product of the rates applied.
class Corrections {
  public:
    // The next optional correction, at the position counter.
    void Add(std::string_view label, double rate) { Put(counter_++, label, rate); }
    void Put(int position, std::string_view label, double rate) {
        if (position < 1 || position >= static_cast<int>(pairs_.size())) return;
        pairs_[static_cast<std::size_t>(position)] = {std::string(label), rate};
        factor_ *= rate;
        if (position > last_) last_ = position;
        if (counter_ <= position) counter_ = position + 1;
    }
    double Factor() const { return factor_; }
    // Positions 1 to the last used into the correction pairs of the entry, where label and rate are set.
    void Into(Calc_Item_Record& c) const {
        for (int p = 1; p <= last_; ++p) {
            const auto& [label, rate] = pairs_[static_cast<std::size_t>(p)];
            if (rate != 0 && !label.empty()) {
                c.Corr_Labels[p] = label;
                c.Corr_Rates[p] = rate;
            }
        }
    }

  private:
    std::array<std::pair<std::string, double>, 16> pairs_{};
    double factor_ = 1;
    int last_ = 0;
    int counter_ = 1;
};

// One ordinary work item as a section describes it.
struct Work_Item {
    Work_Item(std::string_view table, double quantity, std::vector<std::string_view> left_out = {})
        : file(table), qty(quantity), omitted(std::move(left_out)) {}
    std::string file;
    double qty = 0;
    std::vector<std::string_view> omitted;  // work steps left out
    Corrections corrections;
    std::string_view row_name;
    std::string sheet_title;
    std::string_view unit;
    double tech_rate = 0;
    // The rates typed into the section's form that a correction of the item was made of.
    std::vector<calc::Typed_Rate> typed_rates{};
    // Why the item has no work step to price, if it has none, and its row and quantity as the form shows them
    // after the entry's name: the end of the run names it. It goes to the engine as before.
    std::optional<calc::Missing_Work> missing_work{};
    std::string row_text{};
    // The lists of the item left unchosen that its corrections were taken for all the same.
    std::vector<calc::Unchosen_List> unchosen{};
};

// A difficulty list of the design conditions: its name, its position and the points it counts. One left
// unchosen (-1) counts the points that position gives, which no entry of the list gives (the soil of the
// open cut: those of its last entry).
struct Difficulty {
    std::string_view list;
    double position;
    double points;
    std::string_view entry = {};  // the entry that counts the same points, where one does
};
void Difficulties_Unchosen(Work_Item& item, std::initializer_list<Difficulty> lists) {
    for (const Difficulty& d : lists)
        if (d.position < 0)
            item.unchosen.push_back(
                {std::string(d.list), (d.entry.empty() ? "" : "「" + std::string(d.entry) + "」の") +
                                          "難易度の指数 " + common::Plain_Number_Text(d.points) + " 点"});
}

// An option pair of the shield form left without a choice (anything but 1 and 2; the form stores 0) prices
// as its second option, which the entry is named with and the correction it took.
void Pair_Unchosen(Work_Item& item, const Option_Pair_List& pair, double stored, std::string_view correction,
                   double rate) {
    if (stored == 1 || stored == 2) return;
    item.unchosen.push_back({std::string(pair.caption), "「" + std::string(pair.options[1]) + "」の" +
                                                            std::string(correction) + " " +
                                                            common::Plain_Number_Text(rate)});
}

constexpr calc::Rate_Box Ground_Rate{"地盤にかかる補正の増加率（％）"};
constexpr calc::Rate_Box Simple_Yard_Rate{"場内整備が簡易の削減率（％）", 100};

// The names of the steps whose tick is not 1, given the array element of the first.
template <class Array>
std::vector<std::string_view> Omitted(std::span<const std::string_view> steps, const Array& a, int first) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (a[static_cast<std::size_t>(first) + i] == 0) out.push_back(steps[i]);
    return out;
}

// An item whose form leaves every step of `steps` out (from the array element `first`): none of its work is
// asked for, and the end of the run names it with `row_text`.
template <class Array>
Work_Item Stepped_Item(std::string_view table, double qty, std::span<const std::string_view> steps,
                       const Array& a, int first, std::string row_text) {
    Work_Item item{table, qty, Omitted(steps, a, first)};
    if (item.omitted.size() == steps.size()) item.missing_work = calc::Missing_Work::Cleared;
    item.row_text = std::move(row_text);
    return item;
}

// "（対象容量 500m3）": a quantity the way a form's box and its caption give it.
std::string Typed_Text(std::string_view caption, double qty, std::string_view unit = {}) {
    return "（" + std::string(caption) + " " + common::Plain_Number_Text(qty) + std::string(unit) + "）";
}

// The sum of the shares of the pairs whose kind and trade are both ticked.
double Share_Rate(std::span<const Share> shares, std::size_t type, const Doubles<20>& c, int first_kind,
                  int first_trade) {
    if (type >= 3) return 0;
    double w = 0;
    for (const Share& s : shares)
        if (c[static_cast<std::size_t>(first_kind + s.kind - 1)] == 1 &&
            c[static_cast<std::size_t>(first_trade + s.trade - 1)] == 1)
            w += s.by_type[type];
    return w;
}

// How many of n trade ticks from `first` are not set.
std::int16_t Unticked(const Doubles<20>& c, int first, int n) {
    std::int16_t count = 0;
    for (int t = 0; t < n; ++t)
        if (c[static_cast<std::size_t>(first + t)] != 1) ++count;
    return count;
}

class Generator {
  public:
    Generator(Global_Block& g, Suido_Engine& engine) : g_(g), engine_(engine) {}
    void Run();

  private:
    std::int16_t& Row() { return g_.Item_Counter[1]; }
    std::int16_t& Item() { return g_.Item_Counter[2]; }
    void Next_Row() { ++Row(); }
    void Args(std::string_view file, int variant) {
        g_.Engine_Args.Table_File_Name = file;
        g_.Engine_Args.Engine_Mode = static_cast<std::int16_t>(variant);
    }
    void Clear_Pairs() { Clear_Five_Pairs(g_.Calc_Item); }
    void Header(std::string_view row_name, std::string_view sheet_title, double qty, std::string_view unit);
    void Add_To_Group(double tech_rate);

    // The three procedures every section calls.
    void Price(Work_Item& item);
    void Meeting(std::int16_t tick, double count, std::string_view file, std::string_view row_name,
                 double tech_rate, std::int16_t staff_cut = 0);
    void Survey(std::int16_t tick, std::string_view file, std::string_view row_name, double tech_rate);
    // What follows a design's ordinary items: its meeting and, where it has one, its site survey.
    struct Section_Close {
        std::string_view meeting_file;
        double meeting_count;
        std::string_view survey_file;  // "" for a section without a site survey
        std::string_view row_name;
        double tech_rate;
        std::int16_t staff_cut = 0;
    };
    // The meeting and survey with the row rule: the row advances after the last of the ordinary items,
    // the meeting and the survey that is present.
    void Close_Section(const Record& r, double qty, const Section_Close& c);

    void Open_Cut(Open_Cut_Group_Id id);
    void Open_Cut_Meeting(const Open_Cut_Frame& frame, std::string_view row_name);
    void Jacking();
    void Shield();
    void Basic_Reservoir();
    void Detailed_Reservoir(const Structure& s);
    void Basic_Pump();
    void Detailed_Pump();
    void Added_Items();
    void Overheads();
    // A detailed design ticked with its quantity whose kinds and trades price nothing, as no kind is ticked
    // with one of its trades: named at the end of the run.
    void Kinds_Not_Chosen(const std::string& design) {
        calc::Note_Heading_Without_Items(g_, "水道業務 " + design + ": 種別と工種の組合せが選ばれていません",
                                         form_);
    }

    Global_Block& g_;
    Suido_Engine& engine_;
    // The form of the section being priced, as the work-item tree names it: a quantity that cannot be priced
    // is named with it.
    std::string_view form_;
};

void Generator::Header(std::string_view row_name, std::string_view sheet_title, double qty,
                       std::string_view unit) {
    Suido_Header(g_, row_name, Row(), Item());
    Calc_Item_Record& c = g_.Calc_Item;
    c.Label_13 = "直接人件費";
    c.Sheet_Title = sheet_title;
    c.Base_Qty = qty;
    c.Base_Unit = unit;
}

void Generator::Add_To_Group(double tech_rate) {
    for (std::size_t group = 1; group < Group_Rates.size(); ++group)
        if (tech_rate == Group_Rates[group]) g_.Domain_Totals[group] += g_.Running_Totals.Item_Labour_Total;
}

void Generator::Price(Work_Item& item) {
    Args(item.file, 0);
    Engine_Row_Options_Record& o = g_.Engine_Row_Options;
    o.Excluded_Row_Count = 1;
    for (std::string_view name : item.omitted) {
        if (o.Excluded_Row_Count >= static_cast<int>(o.Excluded_Rows.size())) break;
        o.Excluded_Rows[static_cast<std::size_t>(o.Excluded_Row_Count++)] = name;
    }
    Header(item.row_name, item.sheet_title, item.qty, item.unit);
    Calc_Item_Record& c = g_.Calc_Item;
    item.corrections.Into(c);
    c.Text_49 = Tech_Label;
    c.Value_50 = item.tech_rate;
    calc::Note_Unchosen_Lists(g_, form_, item.unchosen);
    if (!calc::Entry_Quantity_Priced(g_, form_)) return;
    if (!calc::Entry_Rate_Priced(g_, form_, calc::Tech_Expense_Rate, item.tech_rate)) return;
    if (!calc::Entry_Rates_Priced(g_, form_, item.typed_rates)) return;
    if (item.missing_work)
        calc::Note_Row_Without_Work(g_, calc::Entry_Name(c) + item.row_text, form_, *item.missing_work);
    ++Item();
    c.Value_48 = item.corrections.Factor();
    engine_.Buka_Calc(g_);
    g_.Calc_Item.Unchosen_Lists.clear();  // an entry the engine did not write takes them along
    Add_To_Group(item.tech_rate);
}

void Generator::Meeting(std::int16_t tick, double count, std::string_view file, std::string_view row_name,
                        double tech_rate, std::int16_t staff_cut) {
    if (tick != 1) return;
    Args(file, 5);
    if (count == 0) return;
    g_.Engine_Row_Options.Excluded_Row_Count = 0;
    g_.Engine_Given_Flag = 0;
    Header(row_name, "設計協議", count, "回");
    Clear_Pairs();
    if (!calc::Entry_Quantity_Priced(g_, form_)) return;
    if (!calc::Entry_Rate_Priced(g_, form_, calc::Tech_Expense_Rate, tech_rate)) return;
    ++Item();
    Calc_Item_Record& c = g_.Calc_Item;
    c.Value_48 = 1;
    c.Text_49 = Tech_Label;
    c.Value_50 = tech_rate;
    g_.Engine_Switches.Meeting_Staff_Cut = staff_cut;
    const bool written = engine_.Buka_Calc(g_);
    g_.Engine_Switches.Meeting_Staff_Cut = 0;
    Add_To_Group(tech_rate);
    // No entry under the number: the next item takes it.
    if (!written) --Item();
}

void Generator::Survey(std::int16_t tick, std::string_view file, std::string_view row_name,
                       double tech_rate) {
    if (tick != 1) return;
    Args(file, 1);
    g_.Engine_Row_Options.Excluded_Row_Count = 0;
    g_.Engine_Given_Flag = 0;
    Header(row_name, "現地調査", 1, "業務");
    Clear_Pairs();
    // A rate that cannot be priced leaves the survey out; its row is taken as the section's rule says.
    if (!calc::Entry_Rate_Priced(g_, form_, calc::Tech_Expense_Rate, tech_rate)) {
        Next_Row();
        return;
    }
    ++Item();
    Calc_Item_Record& c = g_.Calc_Item;
    c.Value_48 = 1;
    c.Text_49 = Tech_Label;
    c.Value_50 = tech_rate;
    const bool written = engine_.Buka_Calc(g_);
    Add_To_Group(tech_rate);
    if (!written) --Item();
    g_.Engine_Switches.Meeting_Staff_Cut = 0;
    Next_Row();
}

void Generator::Close_Section(const Record& r, double qty, const Section_Close& c) {
    g_.Engine_Given_Flag = 0;
    const bool survey = !c.survey_file.empty() && r.I1[3] == 1;
    if (r.I1[1] == 1 && qty > 0 && r.I1[2] != 1 && !survey) Next_Row();
    Meeting(r.I1[2], c.meeting_count, c.meeting_file, c.row_name, c.tech_rate, c.staff_cut);
    if (r.I1[2] == 1 && c.meeting_count > 0 && !survey) Next_Row();
    if (!c.survey_file.empty()) Survey(r.I1[3], c.survey_file, c.row_name, c.tech_rate);
}

// Steps 1 to 3 and 5: the rows of one open-cut group.
void Generator::Open_Cut(Open_Cut_Group_Id id) {
    const Open_Cut_Group& group = Group_Of(id);
    const Open_Cut_Section& s = Open_Cut_Sections[static_cast<std::size_t>(id)];
    const auto& r = g_.SUIDO_KAISAKU2;
    const Doubles<80>& c = Open_Cut_Corrections(r, id);
    const Doubles<80>& frame = Open_Cut_Corrections(r, s.frame.corrections_of);
    const double tech_rate = frame[static_cast<std::size_t>(s.frame.rate_element)];
    const bool ticked = r.I1[static_cast<std::size_t>(group.flag)] == 1;
    for (int j = 1; ticked && j <= Open_Cut_Rows; ++j) {
        const double length = Open_Cut_Value(r, id, group.Length_Element(j));
        if (!calc::Quantity_Given(length)) continue;
        Work_Item item{s.file, length / 1000};
        for (int step = 1; step <= Open_Cut_Work_Steps; ++step)
            if (Open_Cut_Value(r, id, group.Work_Element(j, step)) == 0)
                item.omitted.push_back(Open_Cut_Steps[static_cast<std::size_t>(step - 1)]);
        item.missing_work = Open_Cut_Missing_Work(r, id, j);
        item.row_text =
            " " + std::to_string(j) + "行目（延長 " + Open_Cut_Length_Text(group, length) + "ｍ）";
        const double index = Open_Cut_Value(r, id, group.Diameter_Element(j));
        const bool known =
            index >= 0 && index < static_cast<double>(s.classes.size()) && index == common::Int(index);
        const Diameter_Class& cls = s.classes[known ? static_cast<std::size_t>(index) : s.classes.size() - 1];
        const bool steady = !group.Has_Depth() || Open_Cut_Value(r, id, group.Depth_Element(j)) == 0;
        Corrections& k = item.corrections;
        k.Put(1, "管経による補正＝", steady ? cls.steady : cls.varying);
        k.Put(2, "延長による補正＝", Suido_Henka_Entyou1(length));
        g_.Engine_Given_Flag = 1;
        auto at = [&c, j](Correction_Element m) {
            return c[static_cast<std::size_t>(Correction_Place(j, m))];
        };
        const double points =
            (2 * at(Correction_Element::Region) + 1) + (2 * at(Correction_Element::Road_Width) + 1) +
            (2 * at(Correction_Element::Buried) + 1) + Suido_Henka_Jyoken(at(Correction_Element::Soil));
        k.Put(3, "設計条件による補正＝", Condition_Rate(points));
        // A diameter left unchosen takes the last class of the list.
        if (index < 0) item.unchosen.push_back({"管径", "「" + std::string(cls.name) + "」の補正"});
        Difficulties_Unchosen(item, {{"地域環境", at(Correction_Element::Region), -1},
                                     {"道路幅員", at(Correction_Element::Road_Width), -1},
                                     {"埋設物", at(Correction_Element::Buried), -1},
                                     {"土質", at(Correction_Element::Soil), 7, Soil_Choices[2]}});
        const double projects = at(Correction_Element::Projects);
        if (projects > 1) k.Put(4, "工事案件数による補正＝", 1 + (projects - 1) * 0.1);
        if (group.relaying && at(Correction_Element::Temporary_Piping) == 1)
            k.Add("仮設配管による補正＝", 1 + 0.5 * at(Correction_Element::Piping_Length) / length);
        if (at(Correction_Element::No_Earthwork) == 1) k.Add("土工事を伴わないによる補正＝", 0.8);
        item.row_name = s.row_name;
        item.sheet_title = std::string(s.sheet_prefix) + std::string(known ? cls.name : std::string_view());
        item.unit = "Km";
        item.tech_rate = tech_rate;
        Price(item);
    }
    g_.Engine_Given_Flag = 0;
    if (!ticked || !(Open_Cut_Value(r, id, group.Length_Element(1)) > 0)) return;
    // The small-diameter meeting has a row of its own; the large diameters share theirs with the meeting.
    if (id != Open_Cut_Group_Id::Large || r.I1[static_cast<std::size_t>(Large_Frame.meeting_flag)] != 1)
        Next_Row();
}

void Generator::Open_Cut_Meeting(const Open_Cut_Frame& frame, std::string_view row_name) {
    const auto& r = g_.SUIDO_KAISAKU2;
    const Doubles<80>& c = Open_Cut_Corrections(r, frame.corrections_of);
    const std::int16_t tick = r.I1[static_cast<std::size_t>(frame.meeting_flag)];
    const double count = c[static_cast<std::size_t>(frame.count_element)];
    Meeting(tick, count, "SUIDOE-00.bug", row_name, c[static_cast<std::size_t>(frame.rate_element)]);
    if (tick == 1 && count > 0) Next_Row();
}

// Steps 7 and 8.
void Generator::Jacking() {
    const Record& r = g_.SUIDO_SUISIN;
    const double places = r.D1[1];
    if (r.I1[1] == 1 && calc::Quantity_Given(places)) {
        Work_Item item =
            Stepped_Item("SUIDOB-00.bug", places, Jacking_Steps, r.D1, 16, Typed_Text("箇所数", places));
        const double shafts = r.D1[2];
        Corrections& k = item.corrections;
        k.Put(1, "立坑数による補正＝",
              shafts == 1 || shafts == 2 ? 1.0
              : shafts == 3              ? 1.1
              : shafts == 4              ? 1.2
              : shafts == 5              ? 1.3
                                         : 1.4);
        const auto& d = r.D2;
        k.Put(2, "設計条件による補正＝",
              Condition_Rate((2 * d[1] + 1) + (2 * d[2] + 1) + (2 * d[3] + 1) + (2 * d[4] + 5)));
        Difficulties_Unchosen(
            item, {{"地域環境", d[1], -1}, {"道路幅員", d[2], -1}, {"埋設物", d[3], -1}, {"土質", d[4], 3}});
        if (d[5] > 1) k.Put(3, "工事案件数による補正＝", 1 + (d[5] - 1) * 0.1);
        if (d[6] == 1) k.Add("土工事を伴わないによる補正＝", 0.8);
        g_.Engine_Given_Flag = 0;
        item.row_name = "推進工法";
        item.sheet_title = "推進工法";
        item.unit = "箇所";
        item.tech_rate = d[8];
        Price(item);
    }
    Close_Section(r, places, {"SUIDOE-00.bug", r.D2[7], "", "推進工法", r.D2[8]});
}

// Steps 9 and 10.
void Generator::Shield() {
    const Record& r = g_.SUIDO_SHILD;
    const auto& d = r.D2;
    const double places = r.D1[1];
    if (r.I1[1] == 1 && calc::Quantity_Given(places) &&
        std::none_of(r.D1.begin() + 16, r.D1.begin() + 25, [](double tick) { return tick == 1; }))
        calc::Note_Heading_Without_Items(
            g_, "水道業務 シールド工法" + Typed_Text("箇所数", places) + ": 作業項目が選ばれていません",
            form_);
    for (int step = 1; r.I1[1] == 1 && places != 0 && step <= 9; ++step) {
        if (r.D1[static_cast<std::size_t>(15 + step)] != 1) continue;
        const Shield_Step& s = Shield_Steps[static_cast<std::size_t>(step - 1)];
        Work_Item item{s.file, places};
        Corrections& k = item.corrections;
        if (step != 6) {
            const double points = 2 * d[1] + (2 * d[2] + 2) + (2 * d[3] + 2) + (2 * d[4] + 2) + 2 * d[5];
            k.Put(1, "設計条件による補正＝", Condition_Rate(points));
            Difficulties_Unchosen(item, {{"地域環境", d[1], -2},
                                         {"土質", d[2], 0},
                                         {"立杭方式", d[3], 0},
                                         {"シールド方式", d[4], 0},
                                         {"その他", d[5], -2}});
        }
        if (step >= 5 && step <= 8) {
            k.Add("延長による補正＝", Suido_Henka_Entyou2(r.D1[2]));
            g_.Engine_Given_Flag = 1;
        }
        if (d[6] > 1) k.Add("工事案件数による補正＝", 1 + (d[6] - 1) * 0.1);
        if (step == 3 || step == 4) {
            const bool permanent = d[7] == 1, standard = d[8] == 1;
            const double rate = permanent ? (standard ? 1.00 : 1.10) : (standard ? 0.50 : 0.55);
            k.Add("立坑の種類による補正＝", rate);
            Pair_Unchosen(item, Shaft_Kinds, d[7], "立坑の種類による補正", rate);
            Pair_Unchosen(item, Shaft_Classes, d[8], "立坑の種類による補正", rate);
            if (d[9] == 1) k.Add("標準図使用による補正＝", 0.6);
        }
        if (step == 6) {
            const double rate = d[10] == 1 ? 1.1 : 1.0;
            k.Add("２次覆工の形状による補正＝", rate);
            Pair_Unchosen(item, Lining_Forms, d[10], "２次覆工の形状による補正", rate);
            if (d[11] == 1) k.Add("セグメント外径６ｍ以上による補正＝", 1.6);
        }
        item.row_name = "シールド工法";
        item.sheet_title = s.name;
        item.unit = s.unit;
        item.tech_rate = d[13];
        Price(item);
        g_.Engine_Given_Flag = 0;
    }
    Close_Section(r, places, {"SUIDOE-00.bug", d[12], "", "シールド工法", d[13]});
}

// Steps 11 to 13.
void Generator::Basic_Reservoir() {
    const Record& r = g_.SUIDO_HAISUI;
    const auto& d = r.D2;
    const double capacity = r.D1[1];
    constexpr std::string_view row_name = "配水池設計";
    if (r.I1[1] == 1 && calc::Quantity_Given(capacity)) {
        Work_Item item = Stepped_Item("SUIDOF-00.bug", capacity, Reservoir_Basic_Steps, r.D1, 16,
                                      Typed_Text("対象容量", capacity, "m3"));
        // A structure never chosen (the form stores 0) is priced as ＲＣ, the first of the list, and named
        // with the rates it took: never as 鋼製, or as no structure at all, in silence.
        const bool chosen = d[1] == 1 || d[1] == 2 || d[1] == 3;
        const double type = chosen ? d[1] : 1;
        const std::size_t column = type == 1 ? 0 : type == 2 ? 1 : 2;
        const double share = Share_Rate(Reservoir_Shares, column, d, 2, 5);
        const double capacity_rate = Suido_Henka_Youryou1(type, capacity);
        Corrections& k = item.corrections;
        k.Put(1, "工種別による補正＝", share);
        k.Put(2, "設計容量による補正＝", capacity_rate);
        if (!chosen)
            item.unchosen.push_back({std::string(Structure_Type_Caption),
                                     "「" + std::string(Structure_Types[0]) + "」の補正（工種別 " +
                                         common::Plain_Number_Text(share) + "、設計容量 " +
                                         common::Plain_Number_Text(capacity_rate) + "）"});
        g_.Engine_Given_Flag = 1;
        item.row_name = row_name;
        item.sheet_title = "配水池設計 実施設計（基本設計）";
        item.unit = "m3";
        item.tech_rate = d[9];
        Price(item);
    }
    Close_Section(r, capacity, {"SUIDOJ-00.bug", d[8], "SUIDOK-00.bug", row_name, d[9], Unticked(d, 5, 3)});
}

// Steps 14 to 22: one structure's kinds and trades, its meeting and its site survey.
void Generator::Detailed_Reservoir(const Structure& s) {
    const Record& r = g_.*s.record;
    const auto& d = r.D2;
    const double capacity = r.D1[1];
    constexpr std::string_view row_name = "配水池設計";
    bool paired = false;
    for (int kind = 1; r.I1[1] == 1 && kind <= 3; ++kind) {
        for (int trade : Reservoir_Kind_Trades[static_cast<std::size_t>(kind - 1)]) {
            if (d[static_cast<std::size_t>(kind)] != 1 || d[static_cast<std::size_t>(3 + trade)] != 1)
                continue;
            paired = true;
            if (capacity == 0) continue;
            Work_Item item = Stepped_Item(Table_Name(s.prefix, kind, trade), capacity, Reservoir_Detail_Steps,
                                          r.D1, 16, Typed_Text("対象容量", capacity, "m3"));
            g_.Work_Mode_Flags.Row2_Cut_Flag = d[14] == 1 && kind == 1 && trade == 1 ? 1 : 0;
            Corrections& k = item.corrections;
            k.Put(1, "設計容量による補正＝",
                  Suido_Henka_Youryou2(s.type, s.trade_argument ? trade : s.type, capacity));
            g_.Engine_Given_Flag = 1;
            if (trade == 1 && d[7] > 0) k.Put(2, "掘削による補正＝", Excavation_Rate(d[7]));
            if (trade == 1 && d[8] > 0) {
                k.Add("地盤による補正＝", 1 + d[9] / 100);
                item.typed_rates.push_back({Ground_Rate, d[9]});
            }
            if (kind == 3 && d[12] == 1) {
                k.Add("場内整備が簡易による補正＝", (100 - d[13]) / 100);
                item.typed_rates.push_back({Simple_Yard_Rate, d[13]});
            }
            item.row_name = row_name;
            item.sheet_title = std::string(s.title) + std::string(Reservoir_Kinds[kind - 1]) +
                               std::string(Reservoir_Trades[trade - 1]);
            item.unit = "m3";
            item.tech_rate = d[11];
            Price(item);
            g_.Work_Mode_Flags.Row2_Cut_Flag = 0;
        }
    }
    if (r.I1[1] == 1 && calc::Quantity_Given(capacity) && !paired)
        Kinds_Not_Chosen(std::string(row_name) + "「" + std::string(s.title) + "」" +
                         Typed_Text("対象容量", capacity, "m3"));
    Close_Section(r, capacity, {"SUIDOJ-00.bug", d[10], "SUIDOK-00.bug", row_name, d[11], Unticked(d, 4, 3)});
}

// Steps 23 to 25.
void Generator::Basic_Pump() {
    const Record& r = g_.SUIDO_PUMP_KI;
    const auto& d = r.D2;
    const double volume = r.D1[1];
    constexpr std::string_view row_name = "ポンプ場設計（基本設計）";
    if (r.I1[1] == 1 && calc::Quantity_Given(volume)) {
        Work_Item item = Stepped_Item("SUIDOL-00.bug", volume, Pump_Basic_Steps, r.D1, 10,
                                      Typed_Text("対象水量", volume, "m3"));
        Corrections& k = item.corrections;
        k.Put(1, "工種別による補正＝", Share_Rate(Pump_Shares, 0, d, 1, 6));
        k.Put(2, "設計水量による補正＝", Suido_Henka_Suiryou(volume));
        g_.Engine_Given_Flag = 1;
        if (d[10] == 1) k.Put(3, "施設分棟による補正＝", 1.3);
        item.row_name = "ポンプ場設計";
        item.sheet_title = "ポンプ場設計 実施設計（基本設計）";
        item.unit = "m3";
        item.tech_rate = d[15];
        Price(item);
    }
    Close_Section(r, volume, {"SUIDON-00.bug", d[14], "SUIDOO-00.bug", row_name, d[15], Unticked(d, 6, 4)});
}

// Steps 26 to 28.
void Generator::Detailed_Pump() {
    const Record& r = g_.SUIDO_PUMP_SY;
    const auto& d = r.D2;
    const double volume = r.D1[1];
    bool paired = false;
    for (int kind = 1; r.I1[1] == 1 && kind <= 6; ++kind) {
        for (int trade : Pump_Kind_Trades[static_cast<std::size_t>(kind - 1)]) {
            if (d[static_cast<std::size_t>(kind)] != 1 || d[static_cast<std::size_t>(6 + trade)] != 1)
                continue;
            paired = true;
            if (volume == 0) continue;
            Work_Item item = Stepped_Item(Table_Name("SUIDOM-", kind, trade), volume, Pump_Detail_Steps, r.D1,
                                          10, Typed_Text("対象水量", volume, "m3"));
            Corrections& k = item.corrections;
            k.Put(1, "設計水量による補正＝", Suido_Henka_Suiryou(volume));
            g_.Engine_Given_Flag = 1;
            if (d[11] == 1) k.Put(2, "施設分棟による補正＝", 1.3);
            if (trade == 1 && d[12] > 0) k.Add("掘削による補正＝", Excavation_Rate(d[12]));
            if (trade == 1 && d[13] == 1) {
                k.Add("地盤による補正＝", 1 + d[14] / 100);
                item.typed_rates.push_back({Ground_Rate, d[14]});
            }
            if (kind == 5 && d[17] == 1) {
                k.Add("場内整備が簡易による補正＝", (100 - d[18]) / 100);
                item.typed_rates.push_back({Simple_Yard_Rate, d[18]});
            }
            item.row_name = "ポンプ場設計";
            item.sheet_title = "ポンプ場 実施設計(詳細設計）" +
                               std::string(Pump_Kinds[static_cast<std::size_t>(kind - 1)]) +
                               std::string(Pump_Trades[trade - 1]);
            item.unit = "m3";
            item.tech_rate = d[16];
            Price(item);
        }
    }
    if (r.I1[1] == 1 && calc::Quantity_Given(volume) && !paired)
        Kinds_Not_Chosen("ポンプ場設計「ポンプ場 実施設計(詳細設計）」" +
                         Typed_Text("対象水量", volume, "m3"));
    Close_Section(
        r, volume,
        {"SUIDON-00.bug", d[15], "SUIDOO-00.bug", "ポンプ場設計（詳細設計）", d[16], Unticked(d, 7, 4)});
}

// Step 29: the two added personnel-cost items of the conditions form, into group 1.
void Generator::Added_Items() {
    const auto& s = g_.SUIDO_JYOKEN.S1;
    for (std::size_t i = 1; i <= 2; ++i) {
        const std::string& name = s[2 * i - 1];
        if (name.empty()) continue;
        const auto amount = calc::Extra_Item_Amount(g_, "水道業務", name, s[2 * i], Conditions_Form);
        if (!amount) continue;
        Suido_Closing_Header(g_, "直接人件費 " + name, Row(), name, name, *amount, "式");
        engine_.Lump_Write(g_);
        Next_Row();
        g_.Domain_Totals[1] += g_.Running_Totals.Item_Labour_Total;
    }
}

// Step 30: one overhead block per group that holds an amount, each on a row of its own after a skipped one.
void Generator::Overheads() {
    for (std::int16_t group = 1; group <= 4; ++group) {
        if (!(g_.Domain_Totals[static_cast<std::size_t>(group)] > 0)) continue;
        Next_Row();
        g_.Work_Mode_Flags.Closing_Tech_Rate = Group_Rates[static_cast<std::size_t>(group)] / 100;
        Suido_Closing_Header(g_, "諸経費", Row(), "諸経費", "諸経費", 0, "円");
        std::int16_t which = group;
        engine_.Total_Write(g_, which);
        Next_Row();
        g_.Domain_Totals[static_cast<std::size_t>(group)] = 0;
    }
}

void Generator::Run() {
    // Nothing of an earlier domain or run shapes these entries.
    g_.Domain_Totals.assign(11, 0.0);
    g_.Domain_Totals_2.assign(11, 0.0);
    g_.Multiply_Corrections = 1;
    g_.Engine_Given_Flag = 0;
    g_.Work_Mode_Flags.Row2_Cut_Flag = 0;
    g_.Engine_Switches.Meeting_Staff_Cut = 0;

    form_ = "開削工法";
    Open_Cut(Open_Cut_Group_Id::New_Detailed);
    Open_Cut(Open_Cut_Group_Id::New_Simplified);
    Open_Cut(Open_Cut_Group_Id::Relaying);
    Open_Cut_Meeting(Small_Frame, "開削工法 小口径");
    Open_Cut(Open_Cut_Group_Id::Large);
    Open_Cut_Meeting(Large_Frame, "大口径");
    form_ = "推進工法";
    Jacking();
    form_ = "シールド工法";
    Shield();
    form_ = "配水池 基本設計";
    Basic_Reservoir();
    form_ = "配水池 詳細設計";
    for (const Structure& s : Structures) Detailed_Reservoir(s);
    form_ = "ポンプ場設計";
    Basic_Pump();
    Detailed_Pump();
    form_ = Conditions_Form;
    Added_Items();
    Overheads();
    Suido_Ryohi_Write(g_, engine_, Row(), Item());
}

}  // namespace

std::string Suido_Code(std::string_view prefix, int number) {
    std::string digits = std::to_string(number < 0 ? -number : number);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    std::string code = std::string(prefix) + (number < 0 ? "-" : "") + digits;
    calc::Keep_Off_Unit_Price_Table_Code(code, number);
    return code;
}

void Suido_Header(Global_Block& g, std::string_view row_name, int row, int item) {
    Calc_Item_Record& c = g.Calc_Item;
    c.Domain_Code = "$K008";
    c.Domain_No = 8;
    c.Domain_Name = "水道業務";
    c.Row_Code = Suido_Code("$M", row);
    c.Row_No = static_cast<std::int16_t>(row);
    c.Row_Name = row_name;
    c.Type_Code = Suido_Code("$T", item);
    c.Block_Mode = static_cast<std::int16_t>(item);
}

void Suido_Closing_Header(Global_Block& g, std::string_view row_name, int row, std::string_view label,
                          std::string_view title, double qty, std::string_view unit) {
    Suido_Header(g, row_name, row, 0);
    Calc_Item_Record& c = g.Calc_Item;
    c.Label_13 = label;
    c.Sheet_Title = title;
    c.Base_Qty = qty;
    c.Value_16 = qty;  // no quantity of the entry before stays on it
    c.Base_Unit = unit;
    Clear_Five_Pairs(c);
    c.Value_48 = 1;
}

bool Suido_Table_Engine::Buka_Calc(Global_Block& g) {
    return Suido_Buka_Calc(g);
}

void Suido_Table_Engine::Lump_Write(Global_Block& g) {
    Suido_Lump_Write(g);
}

void Suido_Table_Engine::Total_Write(Global_Block& g, std::int16_t& group) {
    Suido_Total_Write(g, group);
}

void Suido_Table_Engine::Travel_Write(Global_Block& g) {
    // The soil travel writer's lump form: one line "旅費交通費" at the amount, added to the soil running
    // total.
    calc::Lump_Entry_Write(g, "旅費交通費", &g.Running_Totals.Soil_Total);
}

void Suido_Generate(Global_Block& g, Suido_Engine& engine) {
    Generator(g, engine).Run();
}

void Suido_Generate(Global_Block& g) {
    Suido_Table_Engine engine;
    Suido_Generate(g, engine);
}

void Register_Suido_Generator(calc::Generator_Table& table) {
    table.Set(calc::Generator::Suido, [](Global_Block& g) { Suido_Generate(g); });
}

}  // namespace valkaro::suido
