// The quantity check before pricing and the reading of typed amounts.
#include "estimator/calc/entry_check.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "common/numbers.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/engine_support.h"
#include "estimator/tables/table_names.h"

namespace valkaro::calc {

namespace {

// Why `value` cannot be priced, as the rest of a sentence about it (" -20 が負の数のため"); empty when it
// can. A value beyond any number (from 1e300 × 1e300) is too large, not "no number". Below 0 is a value
// only where `signed_value` says so, down to -limit; a limit below Max_Quantity is named as a bound.
std::string Fault(double value, double limit = Max_Quantity, bool signed_value = false) {
    const std::string shown = std::isfinite(value) ? " " + common::Plain_Number_Text(value) + " " : "";
    if (std::isnan(value)) return "が数値でないため";
    if (value < 0 && !signed_value) return shown + "が負の数のため";
    if (std::abs(value) <= limit) return {};
    if (limit < Max_Quantity) return shown + "が " + common::Plain_Number_Text(limit) + " を超えるため";
    return shown + "が大きすぎるため";
}

std::string Form_Text(std::string_view form) {
    return form.empty() ? std::string() : "（入力画面「" + std::string(form) + "」）";
}

// Adds `text` to a list of the run's notes unless it is there already.
void Note_Once(std::vector<std::string>& list, std::string text) {
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(std::move(text));
}

// Names `what` of `item`, typed into `form`, for the end of the run when `value` cannot be priced.
bool Priced(Global_Block& g, std::string_view item, std::string_view form, std::string_view what,
            double value, double limit = Max_Quantity, bool signed_value = false) {
    const std::string fault = Fault(value, limit, signed_value);
    if (fault.empty()) return true;
    Note_Unpriced_Entry(
        g, std::string(item) + ": " + std::string(what) + fault + "計上していません" + Form_Text(form));
    return false;
}

// What the engine would have reset after its call, it resets here: the next entry starts clean.
void Reset_Refused_Entry(Global_Block& g) {
    Clear_Calc_Item(g);
    g.Engine_Args.Engine_Mode = 0;
    g.Engine_Row_Options.Excluded_Row_Count = 0;
    g.Engine_Row_Options.Design_Calc_Cut = 0;
}

}  // namespace

std::string Entry_Name(const Calc_Item_Record& c) {
    std::string item = c.Domain_Name + " " + c.Row_Name;
    if (!c.Sheet_Title.empty() && c.Sheet_Title != c.Row_Name) item += "「" + c.Sheet_Title + "」";
    return item;
}

bool Quantity_Priceable(double qty) {
    return std::isfinite(qty) && qty >= 0 && qty <= Max_Quantity;
}

bool Item_Quantity_Priced(Global_Block& g, std::string_view item, std::string_view form, double qty) {
    return Priced(g, item, form, "数量", qty);
}

bool Rate_Priced(Global_Block& g, std::string_view item, std::string_view form, const Rate_Box& box,
                 double rate) {
    return Priced(g, item, form, box.name, rate, box.limit, box.signed_rate);
}

bool Entry_Quantity_Priced(Global_Block& g, std::string_view form, std::span<const double> typed) {
    double faulty = g.Calc_Item.Base_Qty;
    for (double value : typed) {
        if (!Quantity_Priceable(value)) {
            faulty = value;
            break;
        }
    }
    if (Quantity_Priceable(faulty)) return true;
    Item_Quantity_Priced(g, Entry_Name(g.Calc_Item), form, faulty);
    Reset_Refused_Entry(g);
    return false;
}

bool Entry_Rate_Priced(Global_Block& g, std::string_view form, const Rate_Box& box, double rate) {
    if (Rate_Priced(g, Entry_Name(g.Calc_Item), form, box, rate)) return true;
    Reset_Refused_Entry(g);
    return false;
}

bool Entry_Rates_Priced(Global_Block& g, std::string_view form, std::span<const Typed_Rate> rates) {
    for (const Typed_Rate& r : rates)
        if (!Entry_Rate_Priced(g, form, r.box, r.rate)) return false;
    return true;
}

std::string_view Missing_Work_Reason(Missing_Work why) {
    return why == Missing_Work::Unconfirmed ? "補正・作業項目入力が確定していない"
                                            : "作業項目がすべて外されている";
}

void Note_Row_Without_Work(Global_Block& g, std::string_view row, std::string_view form, Missing_Work why) {
    Note_Once(g.Calc_Run_Notes.Rows_Without_Work, std::string(row) + ": " +
                                                      std::string(Missing_Work_Reason(why)) +
                                                      "ため計上していません" + Form_Text(form));
}

void Note_Heading_Without_Items(Global_Block& g, std::string_view heading, std::string_view form) {
    Note_Once(g.Calc_Run_Notes.Headings_Without_Items, std::string(heading) + Form_Text(form));
}

void Note_Unchosen_Lists(Global_Block& g, std::string_view form, std::span<const Unchosen_List> lists) {
    g.Calc_Item.Unchosen_Lists.clear();
    for (const Unchosen_List& u : lists) Add_Unchosen_List(g, form, u);
}

void Add_Unchosen_List(Global_Block& g, std::string_view form, const Unchosen_List& list) {
    Unchosen_List_Note note{
        list.list + "が未選択のため" + list.took, Form_Text(form), list.chooses_table, {}};
    auto& notes = g.Calc_Item.Unchosen_Lists;
    if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(std::move(note));
}

std::string Table_Set_Suffix(Global_Block& g, double choice, int edition, std::string_view domain,
                             std::string_view form) {
    const std::string suffix = tables::Engine_Table_Suffix(choice, edition);
    if (choice == 0 || choice == 1 || choice == 2 || choice == 3) return suffix;
    Unchosen_List_Note note{"使用歩掛番号が未選択のため「３」の歩掛（roro" + suffix + "）", Form_Text(form),
                            true, std::string(domain)};
    auto& notes = g.Calc_Item.Unchosen_Lists;
    if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(std::move(note));
    return suffix;
}

namespace {

// What each domain's 委託先 means left unchosen. A list that several overhead entries read is one kind to all
// of them: the soil survey's overhead lowers its rate for 財団法人 alone and the analysis work's takes the
// higher rate for コンサルタント alone, so コンサルタント, the kind a new record holds and the form shows,
// is the one whose overhead nothing is cut from. The others, each read by one overhead entry, keep the
// 財団法人 they always took for a value that is no kind.
struct Contractor_List_Meaning {
    Contractor_List list;
    double& (*kind)(Global_Block& g);
    Contractor unchosen_as;
};
constexpr Contractor_List_Meaning Contractor_Lists[] = {
    {Contractor_List::Design, [](Global_Block& g) -> double& { return g.SEKI_JYOKEN_1.D2[1]; },
     Contractor::Foundation},
    {Contractor_List::Soil, [](Global_Block& g) -> double& { return g.DOSI_JYOKEN_2.D2[2]; },
     Contractor::Consultant},
    {Contractor_List::Parks, [](Global_Block& g) -> double& { return g.KOEN_JYOKEN_1.D2[2]; },
     Contractor::Foundation},
    {Contractor_List::Compensation, [](Global_Block& g) -> double& { return g.HOSYOU_JYOKEN.D2[1]; },
     Contractor::Foundation},
    {Contractor_List::Site_Work, [](Global_Block& g) -> double& { return g.GENBA_JYOKEN.D2[1]; },
     Contractor::Foundation},
};

constexpr bool In_List_Order() {
    for (std::size_t i = 0; i < std::size(Contractor_Lists); ++i)
        if (static_cast<std::size_t>(Contractor_Lists[i].list) != i) return false;
    return true;
}
static_assert(In_List_Order() && std::size(Contractor_Lists) == 5, "one meaning a list, in the lists' order");

}  // namespace

Contractor Contractor_Of(Global_Block& g, Contractor_List list) {
    const Contractor_List_Meaning& meaning = Contractor_Lists[static_cast<std::size_t>(list)];
    const double kind = meaning.kind(g);
    if (kind == 0) return Contractor::Consultant;
    if (kind == 1) return Contractor::Foundation;
    const bool as_consultant = meaning.unchosen_as == Contractor::Consultant;
    Add_Unchosen_List(
        g, "条件入力",
        {"委託先", std::string(as_consultant ? "「コンサルタント」" : "「財団法人」") + "の諸経費率"});
    return meaning.unchosen_as;
}

double Contractor_Rate(Global_Block& g, Contractor_List list, double consultant, double foundation) {
    return Contractor_Of(g, list) == Contractor::Consultant ? consultant : foundation;
}

void Note_Unchosen_List_Prices_Nothing(Global_Block& g, std::string_view entry, std::string_view form,
                                       std::string_view list) {
    Note_Once(g.Calc_Run_Notes.Unchosen_Lists, std::string(entry) + ": " + std::string(list) +
                                                   "が未選択のため、当たる歩掛も単価もなく計上していません" +
                                                   Form_Text(form));
}

std::string Percent_Text(double rate) {
    // 0.1 × 100 is 10.000000000000002 before it is cut to the digits a rate has.
    return (rate > 0 ? "+" : "") + common::Plain_Number_Text(common::Cut_15(rate * 100)) + "%";
}

std::string Rate_Of_Entry(std::string_view entry, double rate) {
    return "「" + std::string(entry) + "」の率 " + Percent_Text(rate);
}

void Note_Written_Entry_Lists(Global_Block& g) {
    for (const Unchosen_List_Note& u : g.Calc_Item.Unchosen_Lists)
        Note_Once(g.Calc_Run_Notes.Unchosen_Lists,
                  (u.domain.empty() ? Entry_Name(g.Calc_Item) : u.domain) + ": " + u.Text());
    g.Calc_Item.Unchosen_Lists.clear();
}

bool Note_Unchosen_Table(Global_Block& g, std::string_view why) {
    Calc_Item_Record& c = g.Calc_Item;
    auto& lists = c.Unchosen_Lists;
    bool named = false;
    for (auto u = lists.begin(); u != lists.end();) {
        if (!u->chooses_table) {
            ++u;
            continue;
        }
        const std::string entry = c.Domain_Name.empty() && c.Row_Name.empty() ? u->domain : Entry_Name(c);
        std::string text = entry + ": " + u->took +
                           "で計算するところ、その歩掛が読めないため計上していません（" + std::string(why) +
                           "）" + u->form;
        Note_Once(g.Calc_Run_Notes.Unchosen_Unread, text);
        Note_Once(g.Calc_Run_Notes.Unchosen_Lists, std::move(text));
        // Told as what it cost: never also as a table the entry was priced from.
        u = lists.erase(u);
        named = true;
    }
    return named;
}

std::optional<double> Typed_Amount(std::string_view text) {
    if (text.find_first_not_of(" \t") == std::string_view::npos) return 0.0;
    // "8,000円": the word for yen after the number, blanks allowed around both.
    constexpr std::string_view Yen = "円";
    const std::size_t last = text.find_last_not_of(" \t");
    if (last + 1 >= Yen.size() && text.substr(last + 1 - Yen.size(), Yen.size()) == Yen) {
        const std::string_view number = text.substr(0, last + 1 - Yen.size());
        if (number.find_first_not_of(" \t") == std::string_view::npos) return std::nullopt;
        return common::Typed_Number(number);
    }
    return common::Typed_Number(text);
}

std::optional<double> Extra_Item_Amount(Global_Block& g, std::string_view domain, std::string_view name,
                                        std::string_view amount_text, std::string_view form) {
    const std::optional<double> amount = Typed_Amount(amount_text);
    if (amount && *amount == 0) return std::nullopt;
    if (amount && Quantity_Priceable(*amount)) return amount;
    const std::string why = !amount       ? "が数値でないため"
                            : *amount < 0 ? "が負の数のため"
                                          : "が大きすぎるため";
    Note_Unpriced_Entry(g, std::string(domain) + " " + std::string(name) + ": 金額「" +
                               std::string(amount_text) + "」" + why + "計上していません" + Form_Text(form));
    return std::nullopt;
}

}  // namespace valkaro::calc
