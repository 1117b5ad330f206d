// The work-item step of the design generators.
#include "estimator/domains/sekkei/sekkei_entry.h"

#include <algorithm>

#include "common/numbers.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/item_counter.h"

namespace valkaro::sekkei {

namespace {

// Percentages indexed by rank minus 1: rank 1 gives 20, rank 2 gives 30 and rank 3 gives 40.
constexpr double Technical_Rates[] = {20, 30, 40};

}  // namespace

// Slot 0 stays unused, as next_ starts at 1. The fifteenth call leaves next_ at 16, and from then
// on calls return without a message.
void Corrections::Add(std::string label, double rate) {
    if (next_ > Max) return;
    slots_[static_cast<std::size_t>(next_)] = {std::move(label), rate};
    ++next_;
}

// A position outside the range is moved to the nearest end, so 0 lands in slot 1 and 20 in slot
// 15. next_ can also move back: with slots 1 to 5 taken, a Put at 2 sets it to 3, and loops up to
// Next() no longer reach slots 3 to 5.
void Corrections::Put(int at, std::string label, double rate) {
    at = std::clamp(at, 1, Max);
    slots_[static_cast<std::size_t>(at)] = {std::move(label), rate};
    next_ = at + 1;
}

std::string Rate_Text(double rate) {
    return common::Format_0_0_Opt(rate);
}

// Slot order shapes the formula, because a "×" slot brackets everything before it. From "1", the
// rates 0.1 and -0.05 give "1+0.1-0.05", and a following "×" slot of 1.2 gives "(1+0.1-0.05)×1.2".
void Append_Formula_Terms(std::string& text, Corrections& list, int from) {
    static constexpr std::string_view times = "×";
    for (int k = from; k < list.Next(); ++k) {
        Correction& c = list[k];
        if (c.rate == 0) continue;
        const std::size_t at = c.label.find(times);
        if (at != std::string::npos) {
            text = "(" + text + ")×" + Rate_Text(c.rate);
            // This changes the caller's list, so the terms should be appended once per list: with
            // its sign gone, the slot would count as an added term on a second pass. times.size()
            // is in bytes and covers the whole sign.
            c.label.replace(at, times.size(), " ");
        } else if (c.rate > 0) {
            text += "+" + Rate_Text(c.rate);
        } else {
            text += Rate_Text(c.rate);
        }
    }
}

// Ranks outside 1 to 3 take the nearest rate: 0 gives 20 and 5 gives 40.
double Technical_Rate(int rank) {
    return Technical_Rates[std::clamp(rank, 1, 3) - 1];
}

Design_Frame::Design_Frame(Global_Block& block, Sekkei_Engine& e) : g(block), engine(e) {
    // The rank sums are sized by Sekkei_Generate; a generator run on its own must not index past them.
    if (g.Domain_Totals.size() < 11) g.Domain_Totals.resize(11, 0.0);
    // Eleven elements make indexes up to 10 valid. Only a shorter vector grows, and sums already
    // in it are kept.
    if (g.Domain_Totals_2.size() < 11) g.Domain_Totals_2.resize(11, 0.0);
}

// Store_Conditions saves the rank_sum check in D2[6] and the auto_rate check in D2[7]; either one
// is enough.
bool Design_Frame::Ranks_Apply() const {
    return g.SEKI_JYOKEN_1.D2[6] == 1 || g.SEKI_JYOKEN_1.D2[7] == 1;
}

bool Design_Frame::Price(const Entry& e) {
    Calc_Item_Record& c = g.Calc_Item;
    const int item = calc::Item_Number(g);
    const int row = calc::Row_Number(g);
    c.Type_Code = calc::Counter_Code("$T", item);
    c.Row_Code = calc::Counter_Code("$M", row);
    c.Domain_Code = "$K002";
    c.Domain_No = 2;
    c.Domain_Name = "設計業務";
    c.Row_No = static_cast<std::int16_t>(row);
    c.Row_Name = e.row_name;
    c.Block_Mode = static_cast<std::int16_t>(item);
    c.Label_13 = "直接作業費";
    c.Sheet_Title = e.title;
    c.Base_Qty = e.qty;
    c.Base_Unit = e.unit;
    for (int k = 1; k < e.corrections.Next(); ++k) {
        const Correction& s = e.corrections[k];
        if (s.rate == 0 || s.label.empty()) continue;
        c.Corr_Labels[k] = s.label;
        c.Corr_Rates[k] = s.rate;
    }
    // Narrower than Ranks_Apply: with D2[7] alone switched on, the entry keeps its rank but gets
    // no rate label.
    if (g.SEKI_JYOKEN_1.D2[6] == 1) {
        c.Text_49 = "技術経費率(%)=";
        c.Value_50 = Technical_Rate(e.rank);
    }
    calc::Note_Unchosen_Lists(g, form, e.unchosen);
    if (!calc::Entry_Quantity_Priced(g, form) || !calc::Entry_Rates_Priced(g, form, e.typed_rates))
        return false;
    g.Engine_Args.Table_File_Name = e.table;
    g.Engine_Args.Engine_Mode = static_cast<std::int16_t>(e.mode);
    Engine_Row_Options_Record& o = g.Engine_Row_Options;
    // Names beyond the thirtieth are not passed on. The count stored below is one more than the
    // number of names, so two names give 3 and none gives 1.
    const int names = std::min<int>(static_cast<int>(e.omitted.size()), 30);
    for (int n = 1; n <= names; ++n) o.Excluded_Rows[n] = e.omitted[static_cast<std::size_t>(n - 1)];
    o.Excluded_Row_Count = static_cast<std::int16_t>(names + 1);
    o.Design_Calc_Cut = static_cast<std::int16_t>(e.design_calc_cut);
    g.Correction_Text = e.own_formula ? "1" : "";
    // Advanced only after the codes above took the old number, and not taken back when the engine
    // fails, so a failed entry still uses up its number.
    ++calc::Item_Number(g);
    c.Value_48 = e.factor;
    if (!engine.Buka_Calc(g)) {
        // Nothing was written: the pairs, labels and preset text of this entry must not reach the next one.
        calc::Clear_Calc_Item(g);
        return false;
    }
    // The rank's direct personnel cost grows by what the item prints of it, as the statement's overheads
    // rate.
    g.Domain_Totals[static_cast<std::size_t>(std::clamp(e.rank, 1, 3))] +=
        g.Running_Totals.Item_Personnel_Total;
    return true;
}

// row_name and unit are kept as views, so their text must outlive the entry; title and table are
// copied.
Entry Start_Entry(const Design_Frame& frame, std::string_view row_name, const Section_Item& item,
                  double qty) {
    Entry e;
    e.row_name = row_name;
    e.title = item.title;
    e.table = item.table;
    e.mode = item.mode;
    e.qty = qty;
    e.unit = item.unit;
    e.rank = frame.Rank(item.rank);
    return e;
}

// The row number moves apart from the item number, so the entries priced between two calls share
// one row code.
void Design_Frame::Next_Row() {
    ++calc::Row_Number(g);
}

}  // namespace valkaro::sekkei
