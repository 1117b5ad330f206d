// The surveying labour engine and the closing writers of the surveying table.
#include "estimator/domains/soku/bukake_soku_kijyun.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/numbers.h"
#include "common/paths.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/price_files.h"
#include "estimator/tables/labour_table_file.h"
#include "estimator/tables/table_run_cache.h"

namespace valkaro::soku {

namespace {

using calc::Floor_Cut;
using calc::Ratio;
using calc::Yen;

constexpr int Rows = 15;

// Field figures of these cells are the observation work, split per party of n.
struct Split_Cell {
    std::string_view file;
    int row, grade, n, entry;
};
constexpr std::array<Split_Cell, 9> Split_Cells = {{
    {"SOKUK-00.bug", 3, 2, 2, 1},
    {"SOKUK-00.bug", 3, 3, 3, 3},
    {"SOKUK-10.bug", 4, 3, 3, 3},
    {"SOKUK-20.bug", 4, 4, 2, 5},
    {"SOKUK-30.bug", 4, 4, 2, 5},
    {"SOKUS-00.bug", 3, 4, 3, 5},
    {"SOKUS-01.bug", 3, 4, 3, 5},
    {"SOKUS-02.bug", 3, 4, 2, 5},
    {"SOKUS-03.bug", 3, 4, 2, 5},
}};

// The split cells of one table file, found once per item: the name decides them all, so the office/field
// loop compares numbers only. Filled afresh for every item.
struct Item_Splits {
    std::array<const Split_Cell*, Split_Cells.size()> cells{};
    int count = 0;

    const Split_Cell* Of(int row, int grade) const {
        for (int i = 0; i < count; ++i) {
            const Split_Cell* c = cells[static_cast<std::size_t>(i)];
            if (c->row == row && c->grade == grade) return c;
        }
        return nullptr;
    }
};

Item_Splits Split_Of(std::string_view file) {
    Item_Splits splits;
    for (const Split_Cell& c : Split_Cells)
        if (c.file == file) splits.cells[static_cast<std::size_t>(splits.count++)] = &c;
    return splits;
}

// The labour table of the item being priced. One buffer serves every item of the thread, so that its ~180
// texts are not built and freed for each item (their storage is kept). It is safe because Fresh_Table
// gives every member back the value of a new buffer before each item fills it: nothing read for one item
// can be seen by the next, also when a read stops part way.
tables::Labour_Table_Buffer& Fresh_Table() {
    using T = tables::Labour_Table_Buffer;
    // A member added to the buffer must be reset below too: the sum of the members' sizes checks it.
    static_assert(sizeof(T) == sizeof(T::Crew_Names) + sizeof(T::Crew_Counts) + sizeof(T::Expense_Rates) +
                                   sizeof(T::Base_Quantity) + sizeof(T::Office_Field_Flags) +
                                   sizeof(T::Labour_Cost_Names) + sizeof(T::Labour_Cost_Counts) +
                                   sizeof(T::Material_Codes) + sizeof(T::Material_Fields) +
                                   sizeof(T::Machine_Codes) + sizeof(T::Machine_Fields) +
                                   sizeof(T::Sundries_Rate) + sizeof(T::Daily_Output) +
                                   sizeof(T::Material_Rate) + sizeof(T::Work_Amount_3) +
                                   sizeof(T::Work_Amount_4) + sizeof(T::Page_Text) + sizeof(T::Item_Text),
                  "every member of Labour_Table_Buffer must be reset in Fresh_Table");
    thread_local T t;
    auto clear = [](auto& texts) {
        for (std::string& text : texts)
            if (!text.empty()) text.clear();  // most are never filled by a short-layout table
    };
    clear(t.Crew_Names);
    for (auto& row : t.Crew_Counts) row.fill(0);
    t.Expense_Rates.fill(0);
    t.Base_Quantity = 0;
    t.Office_Field_Flags.fill(0);
    clear(t.Labour_Cost_Names);
    for (auto& row : t.Labour_Cost_Counts) row.fill(0);
    clear(t.Material_Codes);
    for (auto& fields : t.Material_Fields) clear(fields);
    clear(t.Machine_Codes);
    for (auto& fields : t.Machine_Fields) clear(fields);
    t.Sundries_Rate = t.Daily_Output = t.Material_Rate = t.Work_Amount_3 = t.Work_Amount_4 = 0;
    t.Page_Text.clear();
    t.Item_Text.clear();
    return t;
}

// The run's table of each file an item names, as Run_Table gave it: items price from a few tables again and
// again, and working out the path and finding the run's record of it each time costs more than pricing
// from it. A table is known only for the run (Table_Run_Generation) that found it.
class Known_Tables {
  public:
    struct Known {
        std::uint64_t run = 0;
        std::string suffix, file;
        const tables::Labour_Table_Buffer* table = nullptr;
        double version = 0;
    };
    // The table known for these names in this run, or null.
    const Known* Find(std::uint64_t run, std::string_view suffix, std::string_view file) const {
        const std::size_t first = Slot(file);
        for (std::size_t i = 0; i < Probes; ++i) {
            const Known& k = slots_[(first + i) % Slots];
            if (k.run == run && run != 0 && k.file == file && k.suffix == suffix) return &k;
        }
        return nullptr;
    }
    void Keep(std::uint64_t run, std::string_view suffix, std::string_view file,
              const tables::Labour_Table_Buffer& table, double version) {
        // The first slot not taken in this run, or the first one when every one is.
        const std::size_t first = Slot(file);
        Known* k = &slots_[first];
        for (std::size_t i = 0; i < Probes; ++i) {
            Known& slot = slots_[(first + i) % Slots];
            if (slot.run != run) {
                k = &slot;
                break;
            }
        }
        k->run = run;
        k->suffix.assign(suffix);
        k->file.assign(file);
        k->table = &table;
        k->version = version;
    }

  private:
    static constexpr std::size_t Slots = 256, Probes = 4;
    static std::size_t Slot(std::string_view file) { return std::hash<std::string_view>{}(file) % Slots; }
    std::array<Known, Slots> slots_{};
};

// common::Format_Number's text of a value in one pattern, remembered by the value's exact bits. The text
// depends on the value and the pattern alone, so a remembered text is the very one Format_Number would give
// now: nothing of one item reaches another. The engines format the same few rates and standard figures
// for thousands of items.
class Number_Texts {
  public:
    explicit Number_Texts(std::string_view pattern) : pattern_(pattern) {}

    void Append(std::string& out, double value) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        Slot& slot = slots_[static_cast<std::size_t>(((bits ^ (bits >> 31)) * 0x9E3779B97F4A7C15ULL) >> 58)];
        if (!slot.used || slot.bits != bits) {
            slot.text = common::Format_Number(value, pattern_);
            slot.bits = bits;
            slot.used = true;
        }
        out += slot.text;
    }

  private:
    struct Slot {
        std::uint64_t bits = 0;
        bool used = false;
        std::string text;
    };
    std::string_view pattern_;
    std::array<Slot, 64> slots_{};
};

// What differs between the two engines once the table is in memory.
struct Pricing {
    std::array<std::string_view, 7> grade_names{};  // 1-based
    std::array<double, 7> first_price{};            // amounts: first matching row
    std::array<double, 7> last_price{};             // detail heads: last matching row
    int detail_heads = 5;
};

Pricing Table_Pricing(const Global_Block& g, int detail_heads) {
    Pricing p;
    for (int k = 1; k <= 6; ++k)
        p.grade_names[static_cast<std::size_t>(k)] = Soku_Grades[static_cast<std::size_t>(k - 1)].name;
    thread_local calc::Run_Labour_Prices<6> prices(calc::Grade_Codes(Soku_Grades));
    // The summary lines price at the first matching row; the heads, which take the last, are written only in
    // the detail layout.
    const bool detail = g.Breakdown_Type_Copy != 0;
    for (std::size_t k = 1; k <= 6; ++k) {
        p.first_price[k] = prices.Price(g, k - 1);
        p.last_price[k] = detail ? prices.Last_Price(g, k - 1) : p.first_price[k];
    }
    p.detail_heads = detail_heads;
    return p;
}

void Ensure_Field_Days(Global_Block& g) {
    if (g.Field_Days.size() < 11) g.Field_Days.resize(11, 0.0);
}

// common::Append_Comma_0's text of the last value asked for, kept by the value's exact bits: the expense
// lines of one item put the same base in up to three remarks.
class Last_Comma_Text {
  public:
    void Append(std::string& out, double value) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        if (!used_ || bits_ != bits) {
            text_.clear();
            common::Append_Comma_0(text_, value);
            bits_ = bits;
            used_ = true;
        }
        out += text_;
    }

  private:
    std::uint64_t bits_ = 0;
    bool used_ = false;
    std::string text_;
};

// Expense lines from line n + 1 on; returns the machine cost (the first line's amount).
double Expense_Lines(Global_Block& g, int& n, const std::array<double, 5>& e, double labour, double worker) {
    const bool accuracy = g.Running_Totals.Precision_Switch != 0;
    thread_local Last_Comma_Text bases;
    double machine = 0;
    for (int k = 1; k <= 4; ++k) {
        if (k == 4 && !accuracy) break;
        if (!(e[k] > 0)) continue;
        const double base = k == 4 ? labour + worker + machine : labour;
        const double unit_price = Yen(k == 4 ? base * e[k] : base * e[k] / 100);
        const double amount = Floor_Cut(unit_price * 1);
        // "123,456×2.5％": written whole for this line before it is used.
        thread_local std::string remark;
        thread_local Number_Texts rates("0.0#");
        remark.assign("\"");
        bases.Append(remark, base);
        remark += "×";
        rates.Append(remark, e[static_cast<std::size_t>(k)]);
        remark += k == 4 ? "\"" : "％\"";
        calc::Set_Line(g, ++n, "", Soku_Expense_Names[static_cast<std::size_t>(k)], 1, "式", unit_price,
                       amount, remark);
        if (k == 1) machine = amount;
    }
    return machine;
}

// Prices the table in memory (crew rows, expense rates e, base b) and writes the item.
void Price_And_Write(Global_Block& g, const tables::Labour_Table_Buffer& t, const std::array<double, 5>& e,
                     double f, double q, double b, const Pricing& p) {
    Calc_Item_Record& ci = g.Calc_Item;
    Line_Block_Record& lb = g.Line_Block;
    const Initial_Settings_Record& s = g.Initial_Settings;
    double& total = g.Running_Totals.Survey_Total;
    double labour = 0, worker = 0;
    int n = 0;
    if (g.Breakdown_Type_Copy == 0) {
        const double r = calc::Round_Factor(g);
        // The output options, as they stand for this item (nothing below changes them).
        const bool actual = s.Actual_Figures(), standard_figures = s.Standard_Quantities(),
                   standard_remark = s.Standard_Remark();
        // Each grade's crews summed from row 1 down, as one sum per grade: the six sums go row by row
        // together, so that none waits for the other five (each is added in the same order as alone).
        std::array<double, 7> standards{};
        for (int row = 1; row <= Rows; ++row)
            for (int k = 1; k <= 6; ++k) standards[static_cast<std::size_t>(k)] += t.Crew_Counts[row][k];
        for (int k = 1; k <= 6; ++k) {
            const double standard = standards[static_cast<std::size_t>(k)];
            double x;
            if (actual) {
                x = standard * Ratio(q, b) * f;
            } else {
                x = !standard_figures ? standard * f : standard;
                ci.Base_Qty = b;
            }
            double qty = calc::Step_Round(x, r, 0.5);
            if (qty == 0) qty = x;
            const double price = p.first_price[k];
            const double amount = Yen(price * qty);
            // "標準歩掛= 1.5", or nothing: written whole for this line before it is used.
            thread_local std::string remark;
            thread_local Number_Texts standards("#0.0#");
            remark.clear();
            if (standard_remark) {
                remark.assign("標準歩掛= ");
                standards.Append(remark, standard);
            }
            calc::Set_Line(g, n + 1, "直接人件費", p.grade_names[k], qty, "人", price, amount, remark);
            if (k <= 4) labour += amount;
            if (k == 5) worker += amount;
            if (qty > 0) ++n;
        }
        Expense_Lines(g, n, e, labour, worker);
        lb.Line_Count = static_cast<std::int16_t>(n);
        if (standard_figures && !actual) {
            double sum = 0;
            for (int i = 1; i <= n; ++i) sum += Yen(f * lb.Amount[i]);
            lb.Value_51 = Yen(Ratio(sum, ci.Base_Qty) * ci.Value_16);
            ci.Value_48 = -f;
            total += calc::Calc_Item_Write(g).amount;
            ci.Value_48 = f;
        } else {
            double sum = 0;
            for (int i = 1; i <= n; ++i) sum += lb.Amount[i];
            lb.Value_51 = sum;
            total += calc::Calc_Item_Write(g).amount;
        }
        return;
    }
    const int heads = p.detail_heads;
    for (int k = 1; k <= heads; ++k) {
        lb.Head_Names[k] = p.grade_names[k];
        lb.Head_Values[k] = p.last_price[k];
    }
    lb.Head_Count = static_cast<std::int16_t>(heads);
    ci.Base_Qty = b;
    int j = 0;
    double rows_total = 0;
    std::size_t blanked = 0;  // the last line whose heads past the layout's are set to 0
    // The rows, with the number of heads known to the compiler where it is one of the layouts' (5, or 6 with
    // the boat crew): a row's grades are then laid out one after another, and no row ends in a loop exit
    // that the processor cannot foresee.
    auto breakdown_rows = [&](auto fixed_heads) {
        constexpr int fixed = decltype(fixed_heads)::value;
        const int row_heads = fixed != 0 ? fixed : heads;
        for (int row = 1; row <= Rows; ++row) {
            double crew_sum = 0, row_amount = 0, row_labour = 0, row_worker = 0;
            const auto at = static_cast<std::size_t>(j + 1);
            // The heads past the layout's show no crew. A row without crews leaves its line to the next
            // row, so a line is set once, not for every row that passes through it.
            if (blanked != at) {
                for (int k = row_heads + 1; k <= Max_Heads; ++k) lb.Breakdown_Values[k][at] = 0;
                blanked = at;
            }
            for (int k = 1; k <= row_heads; ++k) {
                const double crew = t.Crew_Counts[row][k];
                lb.Breakdown_Values[k][at] = crew;
                crew_sum += crew;
                const double price = p.first_price[k];
                // A grade without crew in this row adds nothing: its price times 0 is a zero, which leaves
                // the sums (begun at +0) as they are and whose Yen is 0. Most cells of a table are empty.
                if (crew == 0 && std::isfinite(price)) continue;
                if (k <= 4) row_labour += price * crew;
                if (k == 5) row_worker += price * crew;
                row_amount += Yen(price * crew);
            }
            // Every row counts in the labour base; only rows with crews are listed.
            labour += row_labour;
            worker += row_worker;
            if (!(crew_sum > 0)) continue;
            ++j;
            lb.Breakdown_Codes[j] = "直接人件費";
            lb.Breakdown_Names[j] = t.Crew_Names[row];
            lb.Breakdown_Amounts[j] = row_amount;
            rows_total += Yen(f * row_amount);
        }
    };
    if (heads == 5) {
        breakdown_rows(std::integral_constant<int, 5>{});
    } else if (heads == 6) {
        breakdown_rows(std::integral_constant<int, 6>{});
    } else {
        breakdown_rows(std::integral_constant<int, 0>{});
    }
    Expense_Lines(g, n, e, labour, worker);
    double lines_total = 0;
    for (int i = 1; i <= n; ++i) lines_total += Yen(f * lb.Amount[i]);
    const double sum = rows_total + lines_total;
    lb.Value_51 = Yen(Ratio(sum, ci.Base_Qty) * ci.Value_16);
    lb.Line_Count = static_cast<std::int16_t>(n);
    lb.Breakdown_Count = static_cast<std::int16_t>(j);
    total += calc::Calc_Item_Write(g).amount;
}

// Variant 5 (meetings): the standard table is for three meetings.
void Meetings_Variant(tables::Labour_Table_Buffer& t, double q, bool zero_for_one) {
    if (q == 1 && zero_for_one) {
        for (int k = 1; k <= 10; ++k) t.Crew_Counts[1][k] = t.Crew_Counts[2][k] = 0;
    } else if (q != 3) {
        for (int k = 1; k <= 10; ++k) {
            double& v = t.Crew_Counts[2][k];
            v = v + (q - 3) * v;
        }
    }
}

}  // namespace

bool Soku_Buka_Calc(Global_Block& g) {
    Calc_Item_Record& ci = g.Calc_Item;
    const double f = calc::Normalise_Factor(g);
    const double q = ci.Base_Qty;
    ci.Value_16 = q;
    const std::string& file = g.Engine_Args.Table_File_Name;  // nothing below changes Engine_Args
    const std::filesystem::path& program = common::Program_Folder();
    const std::string suffix = calc::Table_Set_Suffix(g, common::Val(g.JYOKEN.Table_Set_Choice()),
                                                      g.Initial_Settings.Option(2), "測量業務", "条件入力");
    const int variant = g.Engine_Args.Engine_Mode;
    // Variants 2 and 5 change crews of their own copy; every other item prices from the run's table.
    const bool own_copy = variant == 2 || variant == 5;
    thread_local Known_Tables known_tables;
    const std::uint64_t run = tables::Table_Run_Generation();
    tables::Table_Read_Result read;
    const tables::Labour_Table_Buffer* shared = nullptr;
    // Buka_Read finds the file's name without regard to letter case, so it is given the name as it stands
    // (Table_Read_Path, worked out once per run); a missing table is named by the path Table_File_Path gives.
    std::filesystem::path scratch;
    const std::filesystem::path* path = nullptr;
    if (const Known_Tables::Known* known = own_copy ? nullptr : known_tables.Find(run, suffix, file)) {
        shared = known->table;
        read.ok = true;
        read.version = known->version;
    } else {
        path = &tables::Table_Read_Path(program, suffix, file, scratch);
        if (!own_copy) shared = tables::Run_Table(*path, tables::Short_15_Format, read);
        if (shared) known_tables.Keep(run, suffix, file, *shared, read.version);
    }
    tables::Labour_Table_Buffer* own = nullptr;
    if (!shared) {
        own = &Fresh_Table();
        read = tables::Buka_Read(*path, tables::Short_15_Format, *own);
    }
    if (!read.ok) {
        calc::Note_Missing_Table(g, tables::Table_File_Path(program, suffix, file).string(), read);
        calc::Clear_Calc_Item(g);
        return false;
    }
    const tables::Labour_Table_Buffer& t = shared ? *shared : *own;
    // Most of the rows are empty, or named as in the item before: those are left as they are.
    for (int row = 1; row <= Rows; ++row) {
        std::string& name = g.Labour_Table_Buffer.Crew_Names[row];
        if (name != t.Crew_Names[row]) name = t.Crew_Names[row];
    }
    calc::Take_Reference(g, t, read.version);
    double b = t.Base_Quantity;
    if (g.Engine_Given_Flag == 1) b = q;
    std::array<double, 5> e{};
    const int first = variant == 2 || variant == 3 ? 4 : 1;
    for (int k = 0; k < 3; ++k) e[k + 1] = t.Expense_Rates[first + k];
    e[4] = g.Running_Totals.Precision_Rate;
    if (variant == 2) {
        for (int k = 1; k <= 10; ++k) own->Crew_Counts[3][k] = 0;
    } else if (variant == 5) {
        Meetings_Variant(*own, q, true);
    }
    Ensure_Field_Days(g);
    const Item_Splits splits = Split_Of(file);
    // The four grades' field days are added to in row order, each in a register of its own until the
    // rows are done (the observation split goes elsewhere, so no sum is read between).
    std::array<double, 5> days{};
    std::copy(g.Field_Days.begin() + 1, g.Field_Days.begin() + 5, days.begin() + 1);
    for (int row = 1; row <= Rows; ++row) {
        if (t.Office_Field_Flags[row] == 0) continue;
        // Most tables split no cell: their rows are added without looking for one.
        if (splits.count == 0) {
            for (std::size_t k = 1; k <= 4; ++k) days[k] += t.Crew_Counts[row][k];
            continue;
        }
        for (int k = 1; k <= 4; ++k) {
            const double v = t.Crew_Counts[row][k];
            if (const Split_Cell* c = splits.Of(row, k)) {
                g.Travel_Observation[c->entry] += v / c->n;
                g.Travel_Observation[c->entry + 1] = c->n;
            } else {
                days[static_cast<std::size_t>(k)] += v;
            }
        }
    }
    std::copy(days.begin() + 1, days.end(), g.Field_Days.begin() + 1);
    if (b == 10000) b = 1;
    if (b == 0) b = q;
    const int heads = g.Engine_Switches.Boat_Crew_Switch != 0 ? 6 : 5;
    Price_And_Write(g, t, e, f, q, b, Table_Pricing(g, heads));
    return true;
}

bool Soku_Buka_Calc2(Global_Block& g) {
    Calc_Item_Record& ci = g.Calc_Item;
    const double f = calc::Normalise_Factor(g);
    const double q = ci.Base_Qty;
    ci.Value_16 = q;
    tables::Labour_Table_Buffer& t = Fresh_Table();
    t.Crew_Names[1] = "用地管理調書入力";
    const auto& k = g.SOKU_YOUCHI_KAGOSHIMA.D1;
    t.Crew_Counts[1][6] = k[5] >= 20 ? common::Int(k[5] / 20) * 0.1 : k[6];
    for (int row = 1; row <= Rows; ++row) g.Labour_Table_Buffer.Crew_Names[row] = t.Crew_Names[row];
    double b = g.Engine_Given_Flag == 1 ? q : 1;
    if (g.Engine_Args.Engine_Mode == 5) Meetings_Variant(t, q, false);
    if (b == 10000) b = 1;
    if (b == 0) b = q;
    std::array<double, 5> e{};
    e[4] = g.Running_Totals.Precision_Rate;
    Pricing p = Table_Pricing(g, 6);
    p.grade_names[6] = Puncher_Grade;
    p.first_price[6] = p.last_price[6] = k[7];
    Price_And_Write(g, t, e, f, q, b, p);
    return true;
}

void Soku_Ryohi_Write(Global_Block& g) {
    static constexpr std::array<std::string_view, 5> specs = {"", "測量主任技師", "測量技師", "測量技師補",
                                                              "測量助手"};
    Calc_Item_Record& ci = g.Calc_Item;
    Line_Block_Record& lb = g.Line_Block;
    // These entries have no breakdown: the grade heads of the engine item written before must not be
    // repeated in them.
    lb.Head_Count = 0;
    int n = 0;
    if (ci.Type_Code != "$T000") {
        for (int k = 1; k <= 4; ++k) {
            const double crew = g.Travel_Crew[k];
            if (!(g.Travel_Amount[k] > 0) || crew == 0) continue;
            const double unit_price = Yen(g.Travel_Amount[k] / crew);
            calc::Set_Line(g, ++n, "", specs[static_cast<std::size_t>(k)], crew, "式", unit_price,
                           Floor_Cut(unit_price * crew), "");
        }
        ci.Base_Qty = 1;
        int label = 15;
        for (int k = 4; k >= 2; --k) {
            if (!(g.Travel_Amount[k] > 0) || g.Travel_Crew[k] == 0) continue;
            ci.Corr_Labels[label--] = g.Travel_Text[k];
        }
    } else {
        const double price = g.JYOKEN.D1[2];
        calc::Set_Line(g, ++n, "旅費交通費", "旅費交通費", 1, "式", price, Floor_Cut(price * 1), "");
    }
    double sum = 0;
    for (int i = 1; i <= n; ++i) sum += lb.Amount[i];
    lb.Value_51 = sum;
    lb.Line_Count = static_cast<std::int16_t>(n);
    // Counted apart as well: the safety cost leaves out the travel as the statement prints it.
    const double amount = calc::Closing_Item_Write(g).amount;
    g.Running_Totals.Survey_Total += amount;
    g.Running_Totals.Survey_Travel_Total += amount;
}

void Soku_Lump_Write(Global_Block& g) {
    Calc_Item_Record& ci = g.Calc_Item;
    g.Line_Block.Head_Count = 0;  // no breakdown, as the travel entry
    const double amount = Floor_Cut(ci.Base_Qty * 1);
    calc::Set_Line(g, 1, ci.Row_Name, ci.Row_Name, 1, "式", ci.Base_Qty, amount, "");
    g.Line_Block.Value_51 = amount;
    g.Line_Block.Line_Count = 1;
    g.Running_Totals.Survey_Total += calc::Closing_Item_Write(g).amount;
}

bool Soku_Anzen_Write(Global_Block& g) {
    const auto& d = g.JYOKEN.D2;
    const double lengths = d[2] + d[3] + d[4] + d[5];
    if (lengths == 0) {
        calc::Clear_Calc_Item(g);
        return false;
    }
    // The rows above less the travel they print (none when travel is not counted), whatever the
    // conditions' travel box holds: the box is the lump line's price only, not what the per-class lines
    // come to.
    const double base = Floor_Cut(g.Running_Totals.Survey_Total - g.Running_Totals.Survey_Travel_Total + 0.1);
    const double rate = (d[2] * 4.0 + d[3] * 3.4 + d[4] * 3.0 + d[5] * 2.5) / lengths / 100;
    const double unit_price = rate * base;
    const double amount = Floor_Cut(unit_price * 1);
    const std::string remark =
        "\"" + common::Format_Comma_0(base) + "×" + common::Format_Number(rate * 100, "0.0#") + "％\"";
    calc::Set_Line(g, 1, "安全費", "安全費", 1, "式", unit_price, amount, remark);
    g.Line_Block.Head_Count = 0;  // no breakdown, as the travel entry
    g.Line_Block.Value_51 = amount;
    g.Line_Block.Line_Count = 1;
    g.Running_Totals.Survey_Total += calc::Closing_Item_Write(g).amount;
    return true;
}

}  // namespace valkaro::soku
