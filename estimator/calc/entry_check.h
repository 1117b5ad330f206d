// What an entry is priced by must be a quantity the statement can hold. Every generator passes each entry
// through Entry_Quantity_Priced once Calc_Item carries it and before an engine or writer prices it, so that a
// quantity below 0, one that is not a number or one beyond what the result file holds is never priced, adds
// nothing to an overhead base, and is named at the end of the run. Amounts the estimator typed as text (the
// extra items of the conditions forms) are read here too, grouped digits as the number they show, and so are
// the rates the generators price by (technical-expense rates, surcharges, reductions).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/entry_amount.h"
#include "estimator/project/global_block.h"

namespace valkaro::calc {

// The largest quantity or amount an entry is priced by: the statement totals amounts in 64 bits up to this
// many yen, and the result file carries numbers as text of 15 significant digits.
inline constexpr double Max_Quantity = static_cast<double>(common::Max_Amount);

// Whether a work item asks for an entry by its quantity: anything but 0. A quantity below 0 or one that is
// not a number asks too, so that the check before pricing names it instead of passing it over in silence.
inline bool Quantity_Given(double qty) {
    return qty != 0;
}

// Whether a quantity can be priced: a number, not below 0 and not beyond Max_Quantity.
bool Quantity_Priceable(double qty);

// The same check for a quantity several entries share, made once before any of them is filled in: a
// quantity that cannot be priced is named for the end of the run as the work item `item` (domain and name,
// "下水道業務 全体計画") of `form`. Returns whether it can be priced.
bool Item_Quantity_Priced(Global_Block& g, std::string_view item, std::string_view form, double qty);

// The check of the entry Calc_Item holds (domain, section, title and Base_Qty filled in), before it is
// priced. `typed` are the values its quantity was made of where it is more than one (length per hole and
// holes); each of them is checked as well, so that two negative values do not make a positive quantity.
// An entry that cannot be priced is named for the end of the run with `form`, the data-entry form where the
// quantity was typed, and everything set for it (the per-entry members, the engine's mode, left-out rows and
// design-calculation cut) is cleared, so nothing of it reaches the next entry. Returns whether the entry may
// be priced.
bool Entry_Quantity_Priced(Global_Block& g, std::string_view form, std::span<const double> typed = {});

// The entry Calc_Item holds as the end of the run names it: domain, row and title where it differs
// ("地質業務 機械ボーリング「粘土.シルト: 20ｍ× 1箇所」").
std::string Entry_Name(const Calc_Item_Record& c);

// Why a row whose quantity was typed prices nothing: it has no work item (作業項目) to price.
enum class Missing_Work {
    Unconfirmed,  // its correction and work-item dialog (補正・作業項目入力) was never confirmed
    Cleared,      // every work item of the row is cleared
};

// Why, in words the end of the run and the forms both use: "補正・作業項目入力が確定していない",
// "作業項目がすべて外されている".
std::string_view Missing_Work_Reason(Missing_Work why);

// Names for the end of the run a row of `form` whose quantity was typed and that prices nothing for want of
// work items: `row` as the estimator finds it on the form (domain, item, row and its quantity, "水道業務
// 開削工法 小口径 布設替詳細設計 1行目（延長 1250.5ｍ）"), with why. The engine may still be called for it as
// before: what it writes holds no work.
void Note_Row_Without_Work(Global_Block& g, std::string_view row, std::string_view form, Missing_Work why);

// Names for the end of the run a heading of `form` ticked with a quantity under which nothing is priced, as
// none of its items is ticked: `heading` with its quantity and what is missing ("設計業務 橋梁詳細設計（橋数
// 1）: 座標計算 … のいずれも選ばれていません").
void Note_Heading_Without_Items(Global_Block& g, std::string_view heading, std::string_view form);

// What a rate box holds beside a number: a percentage, a technical-expense rate or a factor the estimator
// typed, which an entry or one of its lines is priced by.
struct Rate_Box {
    std::string_view name;  // as the end of the run names it: "技術経費率", "資料提供の軽減率（％）"
    // The largest rate that means something: a reduction in per cent stops at 100, beyond which it would
    // turn the entry's amount negative.
    double limit = Max_Quantity;
    // A signed percentage (an "other correction" of ±%): a value below 0 is a rate too, down to -limit.
    bool signed_rate = false;
};

// The technical-expense rate (per cent) of a conditions form or of a group, which an overhead entry's
// "技術経費" line or an entry's own rate mark is priced by.
inline constexpr Rate_Box Tech_Expense_Rate{"技術経費率"};

// Whether a rate typed into `box` can be priced: a number, not below 0 (unless the box is signed) and not
// beyond the box's limit. One that cannot is named for the end of the run with `item`, what it would have
// priced (domain and name, "下水道業務 全体計画 諸経費"), and `form`, the data-entry form of the box.
// 0 and the values a form gives a meaning pass: whether they ask for a line is the caller's business.
bool Rate_Priced(Global_Block& g, std::string_view item, std::string_view form, const Rate_Box& box,
                 double rate);

// The same check for a rate the entry Calc_Item holds is priced by (a technical-expense rate it carries, a
// surcharge or reduction among its corrections), before it is priced: one that cannot be priced is named
// with the entry, as Entry_Quantity_Priced names it, and everything set for the entry is cleared.
bool Entry_Rate_Priced(Global_Block& g, std::string_view form, const Rate_Box& box, double rate);

// A rate the estimator typed into `box` that one of an entry's corrections was made of.
struct Typed_Rate {
    Rate_Box box;
    double rate = 0;
};
// Entry_Rate_Priced for each of `rates` in turn, the first that cannot be priced named.
bool Entry_Rates_Priced(Global_Block& g, std::string_view form, std::span<const Typed_Rate> rates);

// A list of a ticked item that the estimator left unchosen (its position −1, or one beyond its entries) and
// that an entry is priced by all the same, as its factor function or table takes it: `list` is the list as
// the form shows it ("車線数（1行目）"), `took` what the entry takes in its place ("「7～8=10%」の率 +10%",
// "「伐採なし」の歩掛").
struct Unchosen_List {
    std::string list;
    std::string took;
    // The list chose the labour table the entry is read from (a bank chooses one table or another, a kind
    // the steel bridges' tables): an entry whose table cannot be read is named by the list, what it took and
    // the table, never among the tables missing.
    bool chooses_table = false;
};

// The lists the entry Calc_Item is being filled for is priced by unchosen (none: an empty span), typed into
// `form`, in place of any an entry before it left. They are told with the entry's name once the entry is
// written (Note_Written_Entry_Lists), never for an entry that is not: the run does not take a list left
// unchosen as a choice in silence. A generator whose engine may leave an entry unwritten without clearing
// it drops them after the engine's call (Calc_Item.Unchosen_Lists), so they reach no other entry.
void Note_Unchosen_Lists(Global_Block& g, std::string_view form, std::span<const Unchosen_List> lists);

// Adds `list` to those the entry Calc_Item is being filled for is priced by unchosen, typed into `form`: a
// list its engine or writer reads itself (who takes the work, 委託先, read by an overhead entry).
void Add_Unchosen_List(Global_Block& g, std::string_view form, const Unchosen_List& list);

// The folder suffix of the labour tables an engine reads the entry Calc_Item holds from, by its domain's
// table set `choice` (使用歩掛番号: 0 基本, the edition's folder; 1 to 3 the sets "roro1" to "roro3") and the
// edition: a set left unchosen (any other value) reads "roro3", as it always has, and is named once for
// `domain` ("測量業務", whose conditions form `form` holds the list), and an entry whose table is not there
// is named by the set, never among the tables missing.
std::string Table_Set_Suffix(Global_Block& g, double choice, int edition, std::string_view domain,
                             std::string_view form);

// Who takes the work (委託先: 0 コンサルタント, 1 財団法人), as a domain's conditions hold it, and the lists
// that hold it, one a domain whose overhead entries read it for their 諸経費 rates.
enum class Contractor { Consultant, Foundation };
enum class Contractor_List { Design, Soil, Parks, Compensation, Site_Work };

// Who takes the work by the domain's list, as every entry that reads the list takes it: the kind chosen, or,
// for a list left unchosen (any value but 0 and 1), the one kind the list means then, named with what it
// took ("委託先が未選択のため「コンサルタント」の諸経費率で計算しました"), so that the run names it once
// however many entries read it. Calc_Item holds the entry.
Contractor Contractor_Of(Global_Block& g, Contractor_List list);

// The 諸経費 rate (a fraction) of an overhead entry of the domain: `consultant` or `foundation` as
// Contractor_Of says.
double Contractor_Rate(Global_Block& g, Contractor_List list, double consultant, double foundation);

// Names for the end of the run, among the lists left unchosen, an entry that prices nothing because the list
// its table or price code is chosen by was left unchosen, so that no table or code can be taken for it:
// `entry` as the end of the run names entries ("地質業務 機械ボーリング「:10ｍ× 1箇所」"), `list` as the form
// shows it ("地質"). The list is never told as a table or code that is missing.
void Note_Unchosen_List_Prices_Nothing(Global_Block& g, std::string_view entry, std::string_view form,
                                       std::string_view list);

// A rate as the lists show it: "+10%", "0%", "-5%".
std::string Percent_Text(double rate);
// What a list's entry gives an entry that takes it in place of a choice: "「7～8=10%」の率 +10%".
std::string Rate_Of_Entry(std::string_view entry, double rate);

// The lists the entry Calc_Item holds was priced by unchosen, told for the end of the run with its name, each
// once (Calc_Run_Notes.Unchosen_Lists). Calc_Item_Write calls it for an entry it wrote.
void Note_Written_Entry_Lists(Global_Block& g);

// Names for the end of the run, when the entry Calc_Item holds cannot be priced for want of its labour table
// (`why`: the table's path, or why it does not read, which names it), the lists of the entry that chose that
// table, each with what it took, in place of the table among those missing (Calc_Run_Notes.Unchosen_Lists,
// and Unchosen_Unread). Returns whether there was one: an entry none of whose lists chose its table is told
// with the tables missing.
bool Note_Unchosen_Table(Global_Block& g, std::string_view why);

// An amount or quantity the estimator typed as text: grouped digits ("1,200") are the number they show, and
// so are they followed by "円" ("8,000円"), as estimators write an amount; an empty or blank text is 0
// (nothing entered); nothing for a text that is not a number.
std::optional<double> Typed_Amount(std::string_view text);

// The amount of an extra item whose name and amount the estimator typed as texts into `form`: the amount to
// price, or nothing when there is none to price. An amount of 0 (or none typed) asks for no entry; one that
// is not a number, below 0 or beyond Max_Quantity is not priced and is named for the end of the run with the
// domain, the item's name and the form.
std::optional<double> Extra_Item_Amount(Global_Block& g, std::string_view domain, std::string_view name,
                                        std::string_view amount_text, std::string_view form);

}  // namespace valkaro::calc
