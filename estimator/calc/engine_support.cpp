// Rounding steps and line helpers of the shared labour engines.
#include "estimator/calc/engine_support.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "common/numbers.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/item_counter.h"
#include "estimator/calc/price_files.h"
#include "estimator/tables/table_run_cache.h"

namespace valkaro::calc {

// Only the exact setting 1000 gives steps of 0.001. Every other value, an unset 0 included, gives
// 100 and so steps of 0.01, which means Step_Round never divides by 0 with it.
double Round_Factor(const Global_Block& g) {
    return g.Round_Digits_Setting == 1000 ? 1000 : 100;
}

namespace {
// Rounds half up: 1.125 becomes 112.5 + 0.500001, cut to 113, so 1.13. The extra 0.000001 lifts a
// half that binary storage left slightly short. A factor of 0.004 reaches only 0.900001 and comes
// back as 0, while 0.005 comes back as 0.01.
double Two_Places(double factor) {
    return Floor_Cut(100 * factor + 0.500001) / 100;
}
}  // namespace

bool Factor_Taken_As_One(double factor) {
    return factor == 0 || (factor != 1 && Two_Places(factor) == 0);
}

// Works on Calc_Item.Value_48 in place, so the typed factor is lost afterwards: 1.125 is stored as
// 1.13 and 0.004 as 1. Note_Factor_Priced_As_One must therefore be given the factor as it was
// before this call, since a stored 1 notes nothing.
double Normalise_Factor(Global_Block& g) {
    double& v = g.Calc_Item.Value_48;
    if (Factor_Taken_As_One(v))
        v = 1;
    else if (v != 1)
        v = Two_Places(v);
    return v;
}

void Note_Factor_Priced_As_One(Global_Block& g, double factor) {
    if (!Factor_Taken_As_One(factor)) return;
    auto& list = g.Calc_Run_Notes.Factors_Priced_As_One;
    const std::string text = Entry_Name(g.Calc_Item) + ": 補正係数 " + common::Plain_Number_Text(factor);
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

bool Standard_Figures(const Global_Block& g) {
    return g.Initial_Settings.Standard_Quantities() && !g.Initial_Settings.Actual_Figures();
}

// With sum 3, q 150, base 100 and f 1.2, actual figures give 3 × 1.5 × 1.2 = 5.4 days, standard
// figures 3 and the factored sum 3.6. A base of 0 makes Ratio 0, so actual figures then come to 0
// days.
double Crew_Days(Global_Block& g, double sum, double q, double base, double f, double adder) {
    double x;
    if (g.Initial_Settings.Actual_Figures()) {
        x = sum * Ratio(q, base) * f;
    } else {
        x = Standard_Figures(g) ? sum : sum * f;
        // Base_Qty is written only on this branch; with actual figures the quantity is already in
        // x and Base_Qty keeps what it held.
        g.Calc_Item.Base_Qty = base;
    }
    const double days = Step_Round(x, Round_Factor(g), adder);
    // Keeps small crews from vanishing: 0.003 days at step 100 with adder 0.5 gives 0.8, cut to 0,
    // so the unrounded 0.003 is returned.
    return days == 0 ? x : days;
}

// With qty 2, q 150, base 100 and f 1.2 this gives 3.6 for actual figures, 2 for standard figures
// and 2.4 otherwise. Unlike Crew_Days it leaves Base_Qty alone, and the caller does any rounding.
double Material_Quantity(const Global_Block& g, double qty, double q, double base, double f) {
    if (g.Initial_Settings.Actual_Figures()) return qty * Ratio(q, base) * f;
    return Standard_Figures(g) ? qty : qty * f;
}

void Set_Line(Global_Block& g, int line, std::string_view name, std::string_view spec, double qty,
              std::string_view unit, double unit_price, double amount, std::string_view remark) {
    if (line < 1 || line > Max_Lines) return;
    Line_Block_Record& b = g.Line_Block;
    Put_Text(b.Name[line], name);
    Put_Text(b.Spec[line], spec);
    // Spec_2 has no parameter here, so it is emptied lest the line keep the second spec of
    // whatever was written there before. A caller that wants one has to set it after this call.
    b.Spec_2[line].clear();
    b.Qty[line] = qty;
    Put_Text(b.Unit[line], unit);
    b.Unit_Price[line] = unit_price;
    b.Amount[line] = amount;
    Put_Text(b.Remark[line], remark);
}

void Add_Content(Global_Block& g, const std::string& text) {
    Line_Block_Record& b = g.Line_Block;
    if (b.Content_Count >= Max_Content) return;
    // The count goes up before the write, so contents are 1-based and Content_Count is also the
    // index of the last one.
    ++b.Content_Count;
    b.Content[b.Content_Count] = text;
}

namespace {

void Note_Table_Entry(Global_Block& g, const std::string& path) {
    auto& list = g.Calc_Run_Notes.Missing_Tables;
    // The paths share their long folder part and most have the same length: told apart by their ends
    // (the last eight bytes) before they are compared whole.
    const auto tail = [](const std::string& text) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, text.data() + text.size() - sizeof bytes, sizeof bytes);
        return bytes;
    };
    // Reading the last eight bytes of a shorter text would start before its first byte, so short
    // paths go straight to the whole comparison.
    const bool long_path = path.size() >= sizeof(std::uint64_t);
    const std::uint64_t path_tail = long_path ? tail(path) : 0;
    const auto same = [&](const std::string& noted) {
        // The size test has to come first: once the sizes match, the noted text is known to be
        // long enough for tail as well.
        return noted.size() == path.size() && (!long_path || tail(noted) == path_tail) && noted == path;
    };
    if (std::none_of(list.begin(), list.end(), same)) list.push_back(path);
}

// Notes under the table's line the entry Calc_Item holds, which the table left out: the message at the end of
// the run names what each missing table cost the statement, not only the file.
void Note_Table_Item(Global_Block& g, const std::string& line) {
    const Calc_Item_Record& c = g.Calc_Item;
    // With domain, row name and title all empty there is no entry to name, so only the table
    // itself stays noted.
    if (c.Domain_Name.empty() && c.Row_Name.empty() && c.Sheet_Title.empty()) return;
    // The key must be the very text put in Missing_Tables, reason in brackets included, because
    // the entries are found again by that line.
    std::vector<std::string>& items = g.Calc_Run_Notes.Missing_Table_Items[line];
    std::string item = Entry_Name(c);
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(std::move(item));
}

}  // namespace

void Note_Missing_Table(Global_Block& g, const std::string& path, const tables::Table_Read_Result& read) {
    // When Note_Unchosen_Table returns true, nothing is added to the missing tables. Otherwise the
    // reason is part of the line, so one path with two different reasons makes two lines.
    if (Note_Unchosen_Table(g, read.reason.empty() ? path : read.reason)) return;
    const std::string line = read.reason.empty() ? path : path + "（" + read.reason + "）";
    Note_Table_Entry(g, line);
    Note_Table_Item(g, line);
}

void Note_Unpriced_Entry(Global_Block& g, const std::string& text) {
    auto& list = g.Calc_Run_Notes.Unpriced_Entries;
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

std::optional<double> Price_Text_Number(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign, so one is taken off here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    const char first = text.front();
    // Keeps out words such as "inf" and "nan", which std::from_chars would read as numbers.
    if (!(first == '-' || first == '.' || (first >= '0' && first <= '9'))) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "1,200" stops at the comma and is refused instead of being
    // priced at 1. The finite test catches "-inf", which passes the check of the first character.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

double Material_Price(Global_Block& g, int row) {
    // A row out of range is priced 0 without a note, so the caller that failed to find the row has
    // to note it, as Material_Price_Of_Code does. A price text of "0" is a valid number and is not
    // noted either.
    if (row < 1 || row > Material_Row_Limit) return 0;
    const Material_Price_Table_Record& m = g.Material_Price_Table;
    if (auto price = Price_Text_Number(m.Price_1[row])) return *price;
    Note_Unpriced_Code(g, m.Code[row] + "（" + m.Name[row] + "）: 「" + m.Price_1[row] + "」");
    return 0;
}

void Note_Unpriced_Code(Global_Block& g, const std::string& text) {
    auto& list = g.Calc_Run_Notes.Unpriced_Codes;
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

void Note_Unpriced_Material(Global_Block& g, std::string_view material, std::string_view why) {
    Note_Unpriced_Code(g, Entry_Name(g.Calc_Item) + ": " + std::string(material) + " " + std::string(why));
}

// While the object lives the two records are exchanged: g.Calc_Run_Notes is the empty record the
// cost writes to, and `held` keeps the run's own notes. `held` has the cost's notes only after the
// scope ends, so it must not be read or passed to Note_Held before that.
Held_Notes::Held_Notes(Global_Block& g, Calc_Run_Notes_Record& held) : g_(g), held_(held) {
    held_ = {};
    std::swap(g_.Calc_Run_Notes, held_);
    std::swap(g_.Calc_Item.Unchosen_Lists, entry_lists_);
}

// The order matters: the unchosen lists are written while g_.Calc_Run_Notes is still the cost's
// record, and only then are both exchanges undone. Swapping first would put them in the run's
// notes even if no entry ever prices with the cost.
Held_Notes::~Held_Notes() {
    // A list the cost was read by unchosen is told with the entry that prices with it, as its other notes.
    for (const Unchosen_List_Note& u : g_.Calc_Item.Unchosen_Lists) {
        const std::string text = (u.domain.empty() ? Entry_Name(g_.Calc_Item) : u.domain) + ": " + u.Text();
        auto& told = g_.Calc_Run_Notes.Unchosen_Lists;
        if (std::find(told.begin(), told.end(), text) == told.end()) told.push_back(text);
    }
    std::swap(g_.Calc_Item.Unchosen_Lists, entry_lists_);
    std::swap(g_.Calc_Run_Notes, held_);
    // A failed write belongs to the run, whatever it was writing.
    if (held_.Result_Write_Failed != 0) g_.Calc_Run_Notes.Result_Write_Failed = held_.Result_Write_Failed;
    held_.Result_Write_Failed = 0;
}

// Leaves `held` unchanged, so the same cost can be told for each entry that prices with it.
// Repeated texts are dropped, but every such entry is added under the tables the cost could not
// read.
void Note_Held(Global_Block& g, const Calc_Run_Notes_Record& held) {
    // The entry that prices with the cost is what a table the cost could not read leaves out.
    for (const std::string& entry : held.Missing_Tables) {
        Note_Table_Entry(g, entry);
        Note_Table_Item(g, entry);
    }
    for (const std::string& text : held.Unpriced_Entries) Note_Unpriced_Entry(g, text);
    for (const std::string& text : held.Unpriced_Codes) Note_Unpriced_Code(g, text);
    for (const std::string& text : held.Factors_Priced_As_One) {
        auto& told = g.Calc_Run_Notes.Factors_Priced_As_One;
        if (std::find(told.begin(), told.end(), text) == told.end()) told.push_back(text);
    }
    for (const std::string& code : held.Missing_Classes) Note_Missing_Class(g, code);
    for (const std::string& text : held.Unchosen_Lists) {
        auto& told = g.Calc_Run_Notes.Unchosen_Lists;
        if (std::find(told.begin(), told.end(), text) == told.end()) told.push_back(text);
    }
    for (const std::string& text : held.Unchosen_Unread) {
        auto& told = g.Calc_Run_Notes.Unchosen_Unread;
        if (std::find(told.begin(), told.end(), text) == told.end()) told.push_back(text);
    }
}

double Material_Price_Of_Code(Global_Block& g, std::string_view code, std::string_view material) {
    // An empty code is not looked up at all, so it cannot match a master row whose code is blank.
    const int row = code.empty() ? 0 : Material_Row(g, code);
    if (row == 0) {
        Note_Unpriced_Material(
            g, material,
            code.empty() ? "材料コードがありません" : std::string(code) + " は単価表にありません");
        return 0;
    }
    return Material_Price(g, row);
}

Known_Tables& Known_Tables::Of_Thread() {
    thread_local Known_Tables known;
    return known;
}

// Builds the key in key_, where a following Keep finds it. The result points into known_, so it
// holds only until a later Find clears the map for a new generation or program folder.
const Known_Tables::Known* Known_Tables::Find(const std::filesystem::path& program, std::string_view suffix,
                                              std::string_view name, const tables::Table_Format& layout) {
    const std::uint64_t run = tables::Table_Run_Generation();
    if (run == 0) return nullptr;
    if (run != run_ || program.native() != program_) {
        // The entries hold plain pointers to parses of the earlier generation or folder, so they
        // are dropped before any lookup.
        known_.clear();
        run_ = run;
        program_ = program.native();
    }
    // The layout by its address (the layouts are constants), then the suffix and the name apart.
    const auto layout_at = reinterpret_cast<std::uintptr_t>(&layout);
    key_.assign(reinterpret_cast<const char*>(&layout_at), sizeof layout_at);
    key_.append(suffix);
    // The zero byte keeps suffix and name apart: without it "A" with "BC" and "AB" with "C" would
    // share a key. The address needs no separator, as its length is fixed.
    key_.push_back('\0');
    key_.append(name);
    const auto it = known_.find(key_);
    return it == known_.end() ? nullptr : &it->second;
}

void Known_Tables::Keep(const Known& known) {
    // A parse is stored only if the generation is still the one key_ was built in. Another Find in
    // between would have replaced key_, and the parse would be filed under the wrong table.
    if (tables::Table_Run_Generation() == run_) known_.emplace(key_, known);
}

// The reference points into a slot that a later call with another value may overwrite, so use or
// copy the text before calling again.
const std::string& Figure_Text(double value) {
    struct Kept {
        std::uint64_t bits = 0;
        bool made = false;
        std::string text;
    };
    thread_local std::array<Kept, 64> kept;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // The shift by 58 leaves the top six bits, an index from 0 to 63 that fits the 64 slots. Two
    // values that meet in one slot simply replace each other.
    Kept& k = kept[(bits * 0x9E3779B97F4A7C15ull) >> 58];
    // `made` is needed because the bits of 0.0 are all zero and would match a slot never filled.
    if (!k.made || k.bits != bits) {
        k.text = common::Format_Number(value, "#0.0#");
        k.bits = bits;
        k.made = true;
    }
    return k.text;
}

std::string Remark_Figure(double value) {
    std::string text = common::Formula_Number_Text(value);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

std::string Quantity_Factor_Text(const Amount_Scale& scale) {
    std::string text;
    // A quantity equal to the base is left out even when both are large, since their ratio is 1.
    if (scale.qty != scale.base) {
        text += "×" + Remark_Figure(scale.qty);
        text += scale.unit;
        if (scale.base != 1) {
            text += "÷" + Remark_Figure(scale.base);
            text += scale.unit;
        }
    }
    if (scale.factor != 1) text += "×" + Remark_Figure(scale.factor);
    return text;
}

std::string Rate_Remark(std::string_view plain_name, std::string_view product_name, std::string_view rate,
                        double figure, const Amount_Scale& scale) {
    // The tail also picks the form: when it is empty the amount is the figure itself, and the
    // figure is not written out.
    const std::string tail = Quantity_Factor_Text(scale);
    std::string text;
    if (tail.empty()) {
        text.append(plain_name).append(rate);
    } else {
        text.append(product_name).append("(").append(rate).append("=");
        text += common::Format_Number(figure, "##,##0.##########") + ")" + tail;
    }
    return text + "を計上する";
}

std::string Entry_Code(std::string_view prefix, int number) {
    // The sign is dropped, so -7 and 7 both give "007". Numbers of three digits or more are not
    // padded here.
    std::string digits = std::to_string(number < 0 ? -number : number);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    std::string code = std::string(prefix) + digits;
    // Runs on the finished code and may change it in place, so it has to come after the padding.
    Keep_Off_Unit_Price_Table_Code(code, number);
    return code;
}

std::string Reference_Text(const Global_Block& g, const std::string& page_text,
                           const std::string& item_text) {
    switch (g.Initial_Settings.Reference_Shown()) {
        case Initial_Settings_Record::Reference::None:
            return {};
        case Initial_Settings_Record::Reference::Page:
            return g.Page_Prefix + page_text;
        case Initial_Settings_Record::Reference::Item_Number:
            break;
    }
    return g.Page_Prefix + item_text;
}

void Take_Reference(Global_Block& g, const tables::Labour_Table_Buffer& t, double version) {
    if (version < 2) return;
    g.Labour_Table_Buffer.Page_Text = t.Page_Text;
    g.Labour_Table_Buffer.Item_Text = t.Item_Text;
    // When the option shows no reference, Ref_Text becomes empty, though the page and item texts
    // above are still kept.
    g.Line_Block.Ref_Text = Reference_Text(g, t.Page_Text, t.Item_Text);
}

std::string Plain_Str(double value) {
    std::string text = common::Str_Text(value);
    // Str$ puts a blank where a minus sign would stand, so " 1.5" becomes "1.5" and "-1.5" stays
    // as it is.
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

}  // namespace valkaro::calc
