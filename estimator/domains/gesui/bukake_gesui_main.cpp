// The sewerage estimate generator: start, the two shared steps (pricing an item entry, closing a group),
// basic planning, implementation design, detailed design and the closing entries.
#include "estimator/domains/gesui/bukake_gesui_main.h"

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/item_counter.h"
#include "estimator/calc/short_table_engine.h"
#include "estimator/domains/gesui/bukake_gesui_henka.h"
#include "estimator/domains/gesui/bukake_gesui_kijyun.h"
#include "estimator/domains/gesui/gesui_names.h"

namespace valkaro::gesui {

namespace {

using calc::Counter_Code;

constexpr std::string_view Overhead = "諸経費";
constexpr std::string_view Detail_Row = "管渠実施設計";

struct Factor {
    std::string label{};
    double rate = 0;
};

// One item entry as a block describes it. What it leaves unset stays as the block before left it.
struct Entry {
    std::string file{};
    int variant = 0;
    std::vector<Factor> factors{};  // by position: factor k is correction pair k
    double change_rate = 1;
    std::optional<std::int16_t> given{};
    std::optional<std::vector<std::string>> excluded{};  // the rows the engine drops
    std::optional<std::string> correction_text{};
    std::string row_name{};
    std::string title{};
    double qty = 0;
    std::string unit{};
    bool gives_back = true;  // the item number goes back when no entry was written
    // The lists of the item left unchosen that its factors were taken for all the same.
    std::vector<calc::Unchosen_List> unchosen{};
};

// One group's overhead entry.
struct Group_Close {
    double rate = 0;  // a fraction
    std::string row_name{Overhead};
    std::string_view label_13 = Overhead;
    bool advance_item = false;
    bool record = false;  // appended to Gesui_Group_Table
};

std::string Number_Text(double v, std::string_view pattern) {
    return common::Format_Number(v, pattern);
}

// "+0.05" or "-0.05" after a summary text.
std::string Signed_Term(double f) {
    return (f > 0 ? "+" : "") + Number_Text(f, "##0.00");
}

class Generator {
  public:
    Generator(Global_Block& g, Gesui_Engine& engine) : g_(g), e_(engine) {}
    void Run();

  private:
    std::int16_t& Row() { return g_.Item_Counter[1]; }
    std::int16_t& Item() { return g_.Item_Counter[2]; }
    double& Group_Total() { return g_.Running_Totals.Sewerage_Total; }
    double& Personnel() { return g_.Domain_Totals[1]; }

    void Header(std::string_view row_name);
    bool Price(const Entry& e);
    void Close(const Group_Close& c);
    void Unpriced(std::string_view item, std::string_view what) {
        calc::Note_Unpriced_Entry(g_, "下水道業務 " + std::string(item) + ": " + std::string(what) +
                                          "が選ばれていないため計上していません");
    }
    // The technical-expense rate (per cent, as typed) of the group of `item`, checked before its overhead
    // entry: one that cannot be priced leaves the entry out, and the group's personnel cost with it.
    bool Tech_Rate_Priced(std::string_view item, double percent) {
        if (calc::Rate_Priced(g_, "下水道業務 " + std::string(item) + " " + std::string(Overhead), form_,
                              calc::Tech_Expense_Rate, percent))
            return true;
        Personnel() = 0;
        return false;
    }
    static std::string Detail_Item(std::string_view title) {
        return std::string(Detail_Row) + "「" + std::string(title) + "」";
    }

    void Kihon();
    void Jitusi();
    void Syosai();
    void Pipe_Run(int i);
    void Studies();
    void Structures();
    void Lumps(const Strings<4>& s, std::string_view prefix, bool personnel);
    void Closing();

    Global_Block& g_;
    Gesui_Engine& e_;
    // The form of the section being priced, as the work-item tree names it: a quantity that cannot be priced
    // is named with it.
    std::string_view form_;
};

void Generator::Header(std::string_view row_name) {
    Calc_Item_Record& c = g_.Calc_Item;
    c.Domain_Code = "$K004";
    c.Domain_No = 4;
    c.Domain_Name = "下水道業務";
    c.Row_Code = Counter_Code("$M", Row());
    c.Row_No = Row();
    c.Row_Name = row_name;
}

bool Generator::Price(const Entry& e) {
    g_.Engine_Args.Table_File_Name = e.file;
    g_.Engine_Args.Engine_Mode = static_cast<std::int16_t>(e.variant);
    if (e.given) g_.Engine_Given_Flag = *e.given;
    if (e.excluded) {
        auto& o = g_.Engine_Row_Options;
        int n = 0;
        for (const std::string& name : *e.excluded)
            if (n < 30) o.Excluded_Rows[++n] = name;
        o.Excluded_Row_Count = static_cast<std::int16_t>(n == 0 ? 0 : n + 1);
    }
    if (e.correction_text) g_.Correction_Text = *e.correction_text;
    Calc_Item_Record& c = g_.Calc_Item;
    Header(e.row_name);
    c.Type_Code = Counter_Code("$T", Item());
    c.Block_Mode = Item();
    c.Label_13 = "直接人件費";
    c.Sheet_Title = e.title;
    c.Base_Qty = e.qty;
    c.Base_Unit = e.unit;
    for (int k = 1; k <= 15; ++k) {
        c.Corr_Labels[k].clear();
        c.Corr_Rates[k] = 0;
    }
    for (std::size_t k = 0; k < e.factors.size() && k < 15; ++k) {
        if (e.factors[k].rate == 0 || e.factors[k].label.empty()) continue;
        c.Corr_Labels[k + 1] = e.factors[k].label;
        c.Corr_Rates[k + 1] = e.factors[k].rate;
    }
    calc::Note_Unchosen_Lists(g_, form_, e.unchosen);
    if (!calc::Entry_Quantity_Priced(g_, form_)) return false;
    ++Item();
    c.Value_48 = e.change_rate;
    const bool written = e_.Buka_Calc(g_);
    g_.Calc_Item.Unchosen_Lists.clear();  // an entry the engine did not write takes them along
    Personnel() += g_.Running_Totals.Item_Labour_Total;
    if (!written && e.gives_back) --Item();
    return written;
}

void Generator::Close(const Group_Close& close) {
    g_.Gesui_Tech_Rate = close.rate;
    Calc_Item_Record& c = g_.Calc_Item;
    Header(close.row_name);
    c.Type_Code = "$T000";
    c.Block_Mode = 0;
    c.Label_13 = close.label_13;
    c.Sheet_Title = Overhead;
    c.Base_Qty = 0;
    c.Value_16 = 0;  // no quantity of the entry before stays on it
    c.Base_Unit = "円";
    for (int k = 1; k <= 5; ++k) {
        c.Corr_Labels[k].clear();
        c.Corr_Rates[k] = 0;
    }
    c.Value_48 = 1;
    if (close.advance_item) ++Item();
    e_.Keihi_Write(g_);
    ++Row();
    auto& table = g_.Gesui_Group_Table;
    if (close.record && table.Count < 10) {
        ++table.Count;
        table.Rows[static_cast<std::size_t>(table.Count)] = {Personnel(), g_.Gesui_Tech_Rate};
    }
    Personnel() = 0;
}

// Basic planning: five items, each its own group.
void Generator::Kihon() {
    const auto& r = g_.GESUI_KIHON;
    const auto& d = r.D1;
    auto open_group = [&] {
        Group_Total() = 0;
        Personnel() = 0;
    };
    auto close_group = [&](std::string_view item, double rate_percent) {
        if (Group_Total() > 0 && Tech_Rate_Priced(item, rate_percent))
            Close({.rate = rate_percent / 100, .advance_item = true});
    };
    // Item 1: 基本構想, whose number is never given back.
    open_group();
    if (r.I1[1] == 1 && calc::Quantity_Given(d[1])) {
        const double f = Gesui_Henka_Population(d[1]);
        Price({.file = "GESUIA-00.bug",
               .factors = {{"人口による補正＝", f}},
               .change_rate = f,
               .given = 1,
               .row_name = "基本構想",
               .title = "基本構想",
               .qty = d[1],
               .unit = "人",
               .gives_back = false});
        ++Row();
        close_group("基本構想", d[10]);
    }
    // Items 2 and 3: one entry per sub-item on one row.
    struct Sub_Items {
        int item;
        std::string_view prefix, row_name;
        std::span<const std::string_view> names;
        double (*factor)(double);
    };
    const Sub_Items subs[] = {{2, "GESUIB-0", "全体計画", Plan_Sub_Items, &Gesui_Henka_Area_Plan},
                              {3, "GESUIC-0", "事業認可設計", Approval_Sub_Items, &Gesui_Henka_Area_Approval}};
    for (const Sub_Items& s : subs) {
        open_group();
        const double area = d[static_cast<std::size_t>(2 * s.item - 1)];
        if (!(r.I1[static_cast<std::size_t>(s.item)] == 1 && calc::Quantity_Given(area))) continue;
        // Every sub-item is priced by the one area: one that cannot be priced is named once for them all.
        if (!calc::Item_Quantity_Priced(g_, "下水道業務 " + std::string(s.row_name), form_, area)) continue;
        const double f = s.factor(area);
        for (std::size_t n = 0; n < s.names.size(); ++n) {
            Price({.file = std::string(s.prefix) + std::to_string(n) + ".bug",
                   .factors = {{"面積による補正＝", f}},
                   .change_rate = f,
                   .given = 1,
                   .correction_text = "1",
                   .row_name = std::string(s.row_name),
                   .title = std::string(s.names[n]),
                   .qty = area,
                   .unit = "ha"});
        }
        ++Row();
        close_group(s.row_name, d[static_cast<std::size_t>(9 + s.item)]);
    }
    // Items 4 and 5: the kind chooses the table and the letter.
    struct Kind_Item {
        int item;
        std::string_view prefix, row_name;
        double (*factor)(double);
    };
    const Kind_Item kinds[] = {{4, "GESUID-", "都市計画決定図書作成", &Gesui_Henka_Area_Decision},
                               {5, "GESUIE-", "都市計画事業認可申請図書作成", &Gesui_Henka_Area_Application}};
    for (const Kind_Item& k : kinds) {
        open_group();
        const double area = d[static_cast<std::size_t>(2 * k.item - 1)];
        if (r.I1[static_cast<std::size_t>(k.item)] == 1 && calc::Quantity_Given(area)) {
            const double kind = d[static_cast<std::size_t>(2 * k.item - 2)];
            if (kind >= 0 && kind <= 5 && kind == std::floor(kind)) {
                const int digit = static_cast<int>(kind);
                const std::string name = std::string(k.row_name) + std::string(Kind_Letters[static_cast<std::size_t>(digit)]);
                const double f = k.factor(area);
                Price({.file = std::string(k.prefix) + std::to_string(digit) + "0.bug",
                       .factors = {{"面積による補正＝", f}},
                       .change_rate = f,
                       .given = 1,
                       .correction_text = "1",
                       .row_name = name,
                       .title = name,
                       .qty = area,
                       .unit = "ha"});
                ++Row();
                close_group(name, d[static_cast<std::size_t>(9 + k.item)]);
            } else {
                Unpriced(k.row_name, "種類");
            }
        }
        // After item 4 the row number skips one whenever its area is entered, ticked or not.
        if (k.item == 4 && d[7] > 0) ++Row();
    }
}

// Implementation design: one group of up to four entries on one row.
void Generator::Jitusi() {
    const auto& r = g_.GESUI_JITUSI;
    const auto& d = r.D1;
    Group_Total() = 0;
    Personnel() = 0;
    // The study, the report and the meetings are priced by the area's factor: an area that cannot be priced
    // leaves the whole design, named once.
    if (r.I1[1] == 1 && calc::Quantity_Given(d[2]) &&
        calc::Item_Quantity_Priced(g_, "下水道業務 " + std::string(Detail_Row), form_, d[2])) {
        const double kind = d[1];
        if (kind >= 0 && kind <= 2 && kind == std::floor(kind)) {
            const double f = Gesui_Henka_Area_Sewer(d[2]);
            const std::vector<Factor> area = {{"面積による補正＝", f}};
            const std::string row(Detail_Row);
            const int digit = static_cast<int>(kind);
            Price({.file = "GESUIF-0" + std::to_string(digit) + ".bug",
                   .factors = area,
                   .change_rate = f,
                   .given = 1,
                   .excluded = std::vector<std::string>{d[3] == 1 ? "公私道調査" : ""},
                   .correction_text = "1",
                   .row_name = row,
                   .title = std::string(Sewer_Kinds[static_cast<std::size_t>(digit)]),
                   .qty = d[2],
                   .unit = "ha"});
            // The comparison study and the report, each on its tick, with the area factor.
            struct Task {
                int flag;
                std::string_view file, title;
            };
            for (const Task& t : {Task{4, "GESUIF-132.bug", "比較検討"}, Task{5, "GESUIF-03.bug", "報告書作成"}}) {
                if (d[static_cast<std::size_t>(t.flag)] != 1) continue;
                Price({.file = std::string(t.file),
                       .factors = area,
                       .change_rate = f,
                       .given = 1,
                       .excluded = std::vector<std::string>{},
                       .correction_text = "1",
                       .row_name = row,
                       .title = std::string(t.title),
                       .qty = 1,
                       .unit = "式"});
            }
            if (d[6] == 1 && d[7] != 0) {
                Price({.file = "GESUIF-04.bug",
                       .variant = 5,
                       .given = 0,
                       .excluded = std::vector<std::string>{},
                       .row_name = row,
                       .title = "設計協議",
                       .qty = d[7],
                       .unit = "式"});
            }
            ++Row();
            if (Group_Total() > 0 && Tech_Rate_Priced(Detail_Row, d[8]))
                Close({.rate = d[8] / 100, .advance_item = true});
        } else {
            Unpriced("管渠実施設計（基本計画）", "種類");
        }
    }
    g_.Correction_Text.clear();
}

// Pipe run i (1 to 3) of the detailed design, with its chain of corrections.
void Generator::Pipe_Run(int i) {
    const auto& d = g_.GESUI_SYOSAI1.D1;
    const auto& e = g_.GESUI_SYOSAI1.D2;
    const double method = d[static_cast<std::size_t>(2 * i - 1)];
    const double length = d[static_cast<std::size_t>(2 * i)];
    if (!(method >= 0 && method <= 17 && method == std::floor(method))) {
        Unpriced(Detail_Row, "工法");
        return;
    }
    const Pipe_Method& m = Pipe_Methods[static_cast<std::size_t>(method)];
    const int b = 20 * (i - 1);
    auto at = [&](int k) { return e[static_cast<std::size_t>(b + k)]; };
    // The other correction is a signed percentage: one that is no number or beyond any statement leaves the
    // run out.
    if (at(5) != 0 && !calc::Rate_Priced(g_, "下水道業務 " + Detail_Item(m.name), form_,
                                         {.name = "その他補正（％）", .signed_rate = true}, at(6)))
        return;

    std::vector<Factor> f(1);
    const double length_factor = Gesui_Henka_Pipe_Length(length, m.family->length_class);
    f[0] = {"管路延長による補正＝", length_factor};
    double r = length_factor;
    std::string text = Number_Text(length_factor, "##0.000");
    if (at(1) != 0) {
        const double design = at(1) == 1 ? 1.1 : 0.9;
        r *= design;
        f.push_back({"設計条件による補正＝", design});
        text += "×" + Number_Text(design, "##0.00");
    }
    if (at(2) != 0) {
        r *= 1.1;
        f.push_back({"地盤条件による補正＝", 1.1});
        text += "×" + Number_Text(1.1, "##0.00");
    }
    const double other = at(5) != 0 ? at(6) / 100 : 0;
    r += other;
    if (other != 0) {
        f.push_back({"その他補正による補正＝", other});
        text += Signed_Term(other);
    }
    if (at(4) > 0) {
        double standard = common::Int(length / m.family->section_length + 0.5);
        if (standard < 1) standard = 1;
        const double sections = (at(4) - standard) * 0.06;
        if (sections != 0) {
            r += sections;
            f.push_back({"工区数による補正＝", sections});
            text += Signed_Term(sections);
        }
    }
    r = calc::Step_Round(r, 100, 0.5);
    if (f.size() > 1) f.push_back({text + "＝", r});
    // A correction of the dialog left unchosen is taken as the entry other than "無し" its value reads as.
    std::vector<calc::Unchosen_List> unchosen;
    if (at(1) < 0) unchosen.push_back({"設計条件補正", "「有り　-10%」の補正 0.9"});
    if (at(2) < 0) unchosen.push_back({"地盤条件補正", "「有り　+10%」の補正 1.1"});
    Price({.file = "GESUIF-1" + std::to_string(static_cast<int>(method)) + ".bug",
           .factors = f,
           .change_rate = r,
           .given = 1,
           .excluded = std::vector<std::string>{at(3) == 1 ? "公図調査" : ""},
           .correction_text = "1",
           .row_name = std::string(Detail_Row),
           .title = std::string(m.name),
           .qty = length,
           .unit = "ｍ",
           .unchosen = std::move(unchosen)});
    ++Row();
    const double rate = d[static_cast<std::size_t>(m.family->rate_element)];
    if (Group_Total() > 0 && Tech_Rate_Priced(Detail_Item(m.name), rate)) {
        Close({.rate = rate / 100,
               .row_name = std::string(Detail_Row),
               .label_13 = "直接人件費",
               .record = true});
    }
}

void Generator::Studies() {
    const auto& d = g_.GESUI_SYOSAI1.D1;
    Group_Total() = 0;
    for (std::size_t j = 0; j < Comparison_Studies.size(); ++j) {
        if (d[38 + j] != 1) continue;
        const Comparison_Study& s = Comparison_Studies[j];
        double qty = 1;
        if (s.places_element != 0) {
            const double places = d[static_cast<std::size_t>(s.places_element)];
            // Places raised to 0.871, three decimals; no places, no study. Places that cannot be priced go to
            // the check as they were typed.
            qty = !calc::Quantity_Priceable(places) ? places
                  : places > 0 ? calc::Step_Round(std::pow(places, 0.871), 1000, 0.500001)
                               : 0;
        }
        if (qty == 0) continue;
        Price({.file = "GESUIF-132.bug",
               .factors = {{"比較検討による補正＝", s.factor}},
               .change_rate = s.factor,
               .given = 0,
               .excluded = std::vector<std::string>{},
               .correction_text = "1",
               .row_name = std::string(Detail_Row),
               .title = std::string(s.name),
               .qty = qty,
               .unit = s.places_element != 0 ? "箇所" : "式"});
        ++Row();
        if (Personnel() > 0 && Tech_Rate_Priced(Detail_Item(s.name), d[49])) {
            Close({.rate = d[49] / 100, .row_name = std::string(Detail_Row), .label_13 = "直接人件費"});
        }
    }
}

void Generator::Structures() {
    const auto& rec = g_.GESUI_SYOSAI1;
    const auto& d = rec.D1;
    auto close_like_structure = [&](std::string_view title, int rate_element) {
        if (!(Group_Total() > 0)) return;
        ++Row();
        const double rate = d[static_cast<std::size_t>(rate_element)];
        if (Tech_Rate_Priced(Detail_Item(title), rate)) Close({.rate = rate / 100, .record = true});
    };
    for (int i = 1; i <= 5 && rec.I1[2] == 1; ++i) {
        const double kind = d[static_cast<std::size_t>(4 * i + 3)];
        const double places = d[static_cast<std::size_t>(4 * i + 4)];
        const double depth = d[static_cast<std::size_t>(4 * i + 5)];
        if (!calc::Quantity_Given(places)) continue;
        if (!(kind >= 0 && kind <= 11 && kind == std::floor(kind))) {
            Unpriced(Detail_Row, "構造物種類");
            continue;
        }
        std::vector<Factor> f;
        if (d[static_cast<std::size_t>(4 * i + 6)] != 0) f.push_back({"構造計画に配慮による補正＝", 1.2});
        f.push_back({"マンホール深による補正＝", Gesui_Henka_Manhole_Depth(depth, kind)});
        f.push_back({"マンホール数による補正＝", Gesui_Henka_Manhole_Count(places, kind)});
        double r = 1;
        std::string text;
        for (const Factor& x : f) {
            if (x.rate == 0) continue;
            r *= x.rate;
            text += (text.empty() ? "" : "×") + Number_Text(x.rate, "##0.000");
        }
        r = calc::Step_Round(r, 100, 0.5);
        f.push_back({text + "＝", r});
        const int k = static_cast<int>(kind);
        Price({.file = "GESUIF-1" + std::to_string(k + 18) + ".bug",
               .factors = f,
               .change_rate = r,
               .given = 1,
               .excluded = std::vector<std::string>{},
               .correction_text = "1",
               .row_name = std::string(Detail_Row),
               .title = std::string(Structure_Kinds[static_cast<std::size_t>(k)]),
               .qty = places,
               .unit = "箇所"});
        close_like_structure(Structure_Kinds[static_cast<std::size_t>(k)],
                             k <= 5 ? Special_Manhole_Rate_Element : Pump_Station_Rate_Element);
    }
    if (d[31] == 1) {
        Price({.file = "GESUIF-133.bug",
               .given = 0,
               .excluded = std::vector<std::string>{},
               .row_name = std::string(Detail_Row),
               .title = "吐　口",
               .qty = 1,
               .unit = "式"});
        close_like_structure("吐　口", 53);
    }
    // The report's surcharge for several methods prices it: one that cannot be priced leaves the report and
    // its overhead out.
    if (d[32] == 1 && calc::Rate_Priced(g_, "下水道業務 " + Detail_Item("報告書作成"), form_,
                                        {"複数工法による割増（％）"}, d[58])) {
        const double p = d[58] / 100;
        Price({.file = "GESUIF-130.bug",
               .factors = {{"複数工法による割増＝", p}},
               .change_rate = p < 1 ? 1 + p : p,
               .given = 0,
               .excluded = std::vector<std::string>{},
               .row_name = std::string(Detail_Row),
               .title = "報告書作成",
               .qty = 1,
               .unit = "式"});
        close_like_structure("報告書作成", 52);
    }
    // The meetings have no overhead of their own: the final overhead covers them.
    if (d[33] == 1 && d[34] != 0) {
        Price({.file = "GESUIF-131.bug",
               .variant = 5,
               .excluded = std::vector<std::string>{},
               .row_name = std::string(Detail_Row),
               .title = "設計協議",
               .qty = d[34],
               .unit = "回"});
    }
}

void Generator::Syosai() {
    const auto& rec = g_.GESUI_SYOSAI1;
    Group_Total() = 0;
    Personnel() = 0;
    for (int i = 1; i <= 3; ++i)
        if (rec.I1[1] == 1 && calc::Quantity_Given(rec.D1[static_cast<std::size_t>(2 * i)])) Pipe_Run(i);
    Studies();
    Structures();
    if (rec.I1[1] == 1 && rec.D1[2] > 0) ++Row();
}

// The extra items of one kind of cost: (name, amount text) pairs 1-2 and 3-4.
void Generator::Lumps(const Strings<4>& s, std::string_view prefix, bool personnel) {
    for (int k = 1; k <= 3; k += 2) {
        const std::string& name = s[static_cast<std::size_t>(k)];
        if (name.empty()) continue;
        const auto amount =
            calc::Extra_Item_Amount(g_, "下水道業務", name, s[static_cast<std::size_t>(k + 1)], form_);
        if (!amount) continue;
        Calc_Item_Record& c = g_.Calc_Item;
        Header(std::string(prefix) + name);
        c.Type_Code = "$T000";
        c.Block_Mode = 0;
        c.Label_13 = name;
        c.Sheet_Title = name;
        c.Base_Qty = *amount;
        c.Value_16 = *amount;
        c.Base_Unit = "式";
        for (int p = 1; p <= 5; ++p) {
            c.Corr_Labels[p].clear();
            c.Corr_Rates[p] = 0;
        }
        c.Value_48 = 1;
        e_.Lump_Write(g_);
        ++Row();
        if (personnel) Personnel() += g_.Running_Totals.Item_Labour_Total;
    }
}

void Generator::Closing() {
    const auto& j = g_.GESUI_JYOKEN_1;
    Lumps(j.S1, "直接人件費 ", true);
    if (j.D1[1] == 1 && calc::Quantity_Given(j.D1[2])) {
        Calc_Item_Record& c = g_.Calc_Item;
        Header("直接経費 旅費交通費");
        c.Type_Code = "$T000";
        c.Block_Mode = 0;
        c.Label_13 = "直接経費";
        c.Sheet_Title = "旅費交通費";
        c.Base_Qty = j.D1[2];
        c.Value_16 = j.D1[2];
        c.Base_Unit = "円";
        for (int p = 1; p <= 5; ++p) {
            c.Corr_Labels[p].clear();
            c.Corr_Rates[p] = 0;
        }
        c.Value_48 = 1;
        if (calc::Entry_Quantity_Priced(g_, form_)) {
            e_.Ryohi_Write(g_);
            ++Row();
        }
    }
    Lumps(j.S2, "直接経費 ", false);
    if (!(Personnel() > 0)) return;
    ++Row();
    // The rate of the group with the largest direct personnel cost (the first of equals); 20 % without one.
    const auto& t = g_.Gesui_Group_Table;
    double rate = 0, largest = 0;
    for (int k = 1; k <= t.Count; ++k) {
        const Gesui_Group_Row& row = t.Rows[static_cast<std::size_t>(k)];
        if (k == 1 || row.Personnel_Cost > largest) {
            largest = row.Personnel_Cost;
            rate = row.Tech_Rate;
        }
    }
    Close({.rate = rate == 0 ? 0.2 : rate});
}

void Generator::Run() {
    g_.Domain_Totals.assign(11, 0.0);
    g_.Domain_Totals_2.assign(11, 0.0);
    Group_Total() = 0;
    g_.Correction_Text = "1";
    g_.Gesui_Group_Table.Count = 0;
    // The switches the engine relies on start from this generator's own values, whatever ran before.
    g_.Multiply_Corrections = 0;
    g_.Engine_Given_Flag = 0;
    g_.Engine_Row_Options.Excluded_Row_Count = 0;
    form_ = "下水道基本計画";
    Kihon();
    form_ = "実施設計（基本計画）";
    Jitusi();
    form_ = "実施設計（詳細設計）";
    Syosai();
    form_ = "条件入力";
    Closing();
}

}  // namespace

bool Gesui_Table_Engine::Buka_Calc(Global_Block& g) {
    return Gesui_Buka_Calc(g);
}

void Gesui_Table_Engine::Keihi_Write(Global_Block& g) {
    Gesui_Keihi_Write(g);
}

void Gesui_Table_Engine::Lump_Write(Global_Block& g) {
    Gesui_Lump_Write(g);
}

void Gesui_Table_Engine::Ryohi_Write(Global_Block& g) {
    // The travel lump of the conditions form: one line of the amount handed in as Base_Qty.
    calc::Lump_Entry_Write(g, "旅費交通費");
}

void Gesui_Generate(Global_Block& g, Gesui_Engine& engine) {
    Generator(g, engine).Run();
}

void Gesui_Generate(Global_Block& g) {
    Gesui_Table_Engine engine;
    Gesui_Generate(g, engine);
}

void Register_Gesui_Generator(calc::Generator_Table& table) {
    table.Set(calc::Generator::Gesui, [](Global_Block& g) { Gesui_Generate(g); });
}

}  // namespace valkaro::gesui
