// Small pieces the shared labour engines have in common: the rounding steps with their adders, the factor
// normalisation, filling one line of Line_Block and noting a table that could not be read.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/numbers.h"
#include "estimator/project/global_block.h"
#include "estimator/tables/labour_table_file.h"

namespace valkaro::calc {

// Rounded down (Int) after the value is cut to 15 significant digits, so binary noise such as
// 135.99999999999997 counts as 136. Inline: the engines round every amount of every row with it.
inline double Floor_Cut(double value) {
    // Cutting to 15 significant digits can only change the floor of a value that lies just below a whole
    // number; every other value takes the plain floor without the text round trip.
    if (std::fabs(value) < 1e15) {
        // Every amount and quantity: one truncation gives both the floor and the ceiling (the floor plus
        // one), where std::floor and std::ceil each test and truncate again in this build. A whole number
        // of 15 digits or fewer is its own cut, and comes back as it is (a zero keeps its sign).
        const double whole = static_cast<double>(static_cast<std::int64_t>(value));
        if (whole == value) return value;
        const double down = value < 0 ? whole - 1 : whole;
        if ((down + 1) - value > std::fabs(value) * 1e-13 + 1e-300) return down;
        return std::floor(common::Cut_15(value));
    }
    const double up = std::ceil(value);
    if (!std::isfinite(value) || up - value > std::fabs(value) * 1e-13 + 1e-300) return std::floor(value);
    return std::floor(common::Cut_15(value));
}
// Amounts: value + 0.00001, rounded down.
inline double Yen(double value) {
    return Floor_Cut(value + 0.00001);
}
// Rounded to the step 1/f: f times the value plus the adder, rounded down, divided by f. Inline, as
// Floor_Cut: the engines round every quantity with it.
inline double Step_Round(double value, double f, double adder) {
    return Floor_Cut(value * f + adder) / f;
}
// a / b, or 0 when b is 0 (a base quantity of 0 must not make an amount infinite).
inline double Ratio(double a, double b) {
    return b == 0 ? 0 : a / b;
}
// Whether the `n` bytes at `a` and `b` are the same, for sizeof(Word) <= n <= 2 * sizeof(Word): the first and
// the last word of each, which overlap when n is less than two words.
template <class Word>
inline bool Same_Ends(const char* a, const char* b, std::size_t n) {
    Word a1, a2, b1, b2;
    std::memcpy(&a1, a, sizeof(Word));
    std::memcpy(&b1, b, sizeof(Word));
    std::memcpy(&a2, a + n - sizeof(Word), sizeof(Word));
    std::memcpy(&b2, b + n - sizeof(Word), sizeof(Word));
    return ((a1 ^ b1) | (a2 ^ b2)) == 0;
}
// Sets `to` to `text`, leaving a text that holds it already as it is: the rows and lines of an item mostly
// repeat what the item before left there, and comparing costs less than writing.
inline void Put_Text(std::string& to, std::string_view text) {
    const std::size_t n = text.size();
    if (to.size() == n) {
        // The texts are names and units of a few characters: up to sixteen bytes are compared as two
        // overlapping words each, without a call.
        const char* a = to.data();
        const char* b = text.data();
        if (n >= 8 && n <= 16) {
            if (Same_Ends<std::uint64_t>(a, b, n)) return;
        } else if (n >= 4 && n < 8) {
            if (Same_Ends<std::uint32_t>(a, b, n)) return;
        } else if (n < 4) {
            std::size_t i = 0;
            while (i < n && a[i] == b[i]) ++i;
            if (i == n) return;
        } else if (std::memcmp(a, b, n) == 0) {
            return;
        }
    }
    to.assign(text);
}
// The rounding factor of labour quantities (Round_Digits_Setting), 100 when it was never set.
double Round_Factor(const Global_Block& g);

// Value_48 as the engines take it: 0 becomes 1; any value other than 1 is rounded to two decimals with the
// adder 0.500001 and stored back. A factor that would round to 0 is taken as 1, so an item is never
// priced at nothing by a factor too small to show.
double Normalise_Factor(Global_Block& g);

// Whether Normalise_Factor takes `factor` as 1 where it is not: 0, or a factor that rounds to 0.
bool Factor_Taken_As_One(double factor);

// Notes the entry Calc_Item holds (Entry_Name) as one whose correction factor `factor` came to 0 and is priced
// at 1, once per run, for the message at the end of the run; nothing for any other factor.
void Note_Factor_Priced_As_One(Global_Block& g, double factor);

// Whether the summary type shows standard figures: option 13 on without actual figures (option 1). Its
// lines show the table's figures unfactored and the closing applies the factor once, to the block, by the
// rate written negated. Actual figures put the factor into the lines' quantities already, so with both
// options on the lines are the actual ones and the closing adds them as they stand: a setting that only
// changes how the lines show never prices the item twice.
bool Standard_Figures(const Global_Block& g);

// The days of a crew sum by the output options: actual figures (option 1: sum × q / base × f), standard
// figures (Standard_Figures: the sum) or the factored sum, Base_Qty becoming `base` in the last two; rounded
// to the step of Round_Digits_Setting with `adder`, the unrounded figure kept when it rounds to 0.
double Crew_Days(Global_Block& g, double sum, double q, double base, double f, double adder);

// A material's or machine's quantity on a summary line, by the output options as Crew_Days takes the days:
// for the item's quantity with actual figures (qty × q / base × f), the table's figure with standard figures
// (the closing applies the factor, once), else the factored figure. Not rounded.
double Material_Quantity(const Global_Block& g, double qty, double q, double base, double f);

// Writes one line of Line_Block (1-based); out-of-range lines are ignored.
void Set_Line(Global_Block& g, int line, std::string_view name, std::string_view spec, double qty,
              std::string_view unit, double unit_price, double amount, std::string_view remark);

// Appends a content line of the current item (at most Max_Content; further lines are dropped).
void Add_Content(Global_Block& g, const std::string& text);

// Notes a table that could not be read, once per run, for the message at the end of the run: its path, and
// after it in brackets why (`read`, Buka_Read's outcome: the file is not there, or did not read); and under
// it the entry Calc_Item holds (Entry_Name), which the table leaves out, each once. An engine notes it with
// the entry's header filled in; a cost worked out ahead (Held_Notes) names the entry that prices with it.
void Note_Missing_Table(Global_Block& g, const std::string& path, const tables::Table_Read_Result& read);

// Notes an entry a generator could not price from its input (e.g. "橋梁上部工: 鋼種 17 の歩掛がありません"),
// once per run, for the message at the end of the run.
void Note_Unpriced_Entry(Global_Block& g, const std::string& text);

// A material's price text as a number: blanks around it allowed, nothing else. Nothing for an empty text or
// one that is not a number.
std::optional<double> Price_Text_Number(std::string_view text);

// The first price of loaded material row `row` (0 for row 0, no code found). A price that is not a number
// is priced 0 and its code noted for the message at the end of the run, once per run.
double Material_Price(Global_Block& g, int row);

// Notes a material priced 0 for want of a price (e.g. "磁気探査 運転経費: JIKIB-90.bug の消耗品 Z013 は単価表
// にありません"), once per run, for the message at the end of the run.
void Note_Unpriced_Code(Global_Block& g, const std::string& text);

// Notes a material line of the current entry that found no price and is priced 0: the entry (domain,
// section and title of Calc_Item), the material's name and `why` ("Z007 は単価表にありません"), each once
// per run, for the message at the end of the run.
void Note_Unpriced_Material(Global_Block& g, std::string_view material, std::string_view why);

// What a cost worked out ahead of the entries that may price with it (the light van's day cost, the
// magnetic machine-operation costs) could not read or price: it is held apart from the run's notes while the
// cost is worked out, and told at the end of the run only when an entry prices with the cost
// (Note_Held), so that the message names only what reaches the statement.
class Held_Notes {
  public:
    // From here until the scope ends, the notes of the run go to `held`, which starts empty.
    Held_Notes(Global_Block& g, Calc_Run_Notes_Record& held);
    ~Held_Notes();
    Held_Notes(const Held_Notes&) = delete;
    Held_Notes& operator=(const Held_Notes&) = delete;

  private:
    Global_Block& g_;
    Calc_Run_Notes_Record& held_;
    // The lists the entry being filled was priced by unchosen, kept aside: those the cost is read by (the
    // table set of its tables) are held with its notes instead.
    std::vector<Unchosen_List_Note> entry_lists_;
};
// Adds the notes held for a cost to the run's notes, each once: an entry prices with that cost.
void Note_Held(Global_Block& g, const Calc_Run_Notes_Record& held);

// The first price of the first loaded material row whose code is `code`, for the material line `material`
// of the current entry. An empty code, or one no loaded row has, is priced 0 and noted
// (Note_Unpriced_Material).
double Material_Price_Of_Code(Global_Block& g, std::string_view code, std::string_view material);

// The run's parse of each table the items named, by the table folder's suffix, the file's name and the
// layout, for the items after it. Within one generation of the run's reads (tables::Table_Run_Generation)
// a name always finds the parse the first item found, after the one look at its file that item's read
// took: the path is then neither built nor looked up again for every item. A table not found, or read only
// in part, is not kept here and goes the whole way every time. One per thread, as a run computes on one.
class Known_Tables {
  public:
    struct Known {
        const tables::Labour_Table_Buffer* table = nullptr;
        double version = 0;
    };
    static Known_Tables& Of_Thread();
    // The parse kept for the table, or null. Forgets everything kept when the run, its generation or the
    // program folder changed.
    const Known* Find(const std::filesystem::path& program, std::string_view suffix, std::string_view name,
                      const tables::Table_Format& layout);
    // Keeps what the last Find asked for; call it right after that Find, in the same generation.
    void Keep(const Known& known);

  private:
    std::uint64_t run_ = 0;
    std::string program_;
    std::string key_;
    std::unordered_map<std::string, Known> known_;
};

// common::Format_Number(value, "#0.0#"): the figures the engines show in their remarks ("標準数量= 1.5"). A
// table's few figures come back item after item, so the texts are kept per thread by the value's bits.
const std::string& Figure_Text(double value);

// A figure a remark multiplies, whole and with at least one decimal ("3.0", "2.75", "12.345", "0.0004"): a
// remark that writes out a product shows every digit the product takes, where "#0.0#" would round 12.345
// to 12.35.
std::string Remark_Figure(double value);

// What an amount that setting 12 notes in a correction pair takes beyond its figure for the table's base:
// the item's quantity `qty` in `unit` against that base, and the correction factor the amount takes (1
// where the figure holds it already).
struct Amount_Scale {
    double qty = 1;
    double base = 1;
    std::string_view unit;
    double factor = 1;
};

// The one rule by which a remark writes out every factor its amount takes after the figure for the table's
// base: the quantity where it differs from the base (against the base when that is not 1), then the factor
// where it is not 1. "×120.0m÷100.0m", "×2.5km×1.2", "×1.2", or nothing.
std::string Quantity_Factor_Text(const Amount_Scale& scale);

// The label of an amount that is `rate` of a cost ("直接人件費× 2％"), noted in a correction pair instead of
// a line: `plain_name` and the rate where the amount is the rate's `figure` itself
// ("電子計算機使用料直接人件費× 2％を計上する"), else `product_name` and the product the amount is
// ("電子計算機使用料 (直接人件費× 2％=87,872)×2.5km×1.2を計上する"). `figure` is what the rate comes to as
// the amount is built from it: in whole yen where the engine rounds it first, with its fraction where the
// engine scales it unrounded ("=3,616.4" of the soil sundries), so that the product written comes to the
// amount as the statement rounds it.
std::string Rate_Remark(std::string_view plain_name, std::string_view product_name, std::string_view rate,
                        double figure, const Amount_Scale& scale);

// "$T007", "$M042", "$T1000": the prefix and the number with at least three digits; item 999 is "$T0999"
// (Keep_Off_Unit_Price_Table_Code, item_counter.h).
std::string Entry_Code(std::string_view prefix, int number);

// Reference text of a version-2 table by option 15: none, page text or item text after Page_Prefix.
std::string Reference_Text(const Global_Block& g, const std::string& page_text, const std::string& item_text);

// What a table of version 2 or later names as its page and item: kept in Labour_Table_Buffer, where the
// editors find them, and made the entry's reference text (Reference_Text). An older table names none and
// leaves both as they are.
void Take_Reference(Global_Block& g, const tables::Labour_Table_Buffer& t, double version);

// "1.5" from Str$ without its leading blank: the quantity in the formula and remark texts.
std::string Plain_Str(double value);

}  // namespace valkaro::calc
