// The design labour engine.
#include "estimator/calc/sekkei_buka_calc.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/entry_amount.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/price_files.h"
#include "estimator/tables/labour_table_file.h"
#include "estimator/tables/table_run_cache.h"

namespace valkaro::calc {

namespace {

constexpr int Rows = 18;

struct Work_Table {
    tables::Labour_Table_Buffer t;
    void Drop(int row) {
        for (int c = 1; c <= 10; ++c) t.Crew_Counts[row][c] = 0;
    }
    void Scale(int row, double by) {
        for (int c = 1; c <= 10; ++c) t.Crew_Counts[row][c] *= by;
    }
    // Gives back the initial value to every member a short-layout read can set (the crew rows, expense
    // rates, base quantity, office and field flags and the page block). A version-0 file of 15 crew rows
    // then leaves rows 16 to 18 empty, as a new buffer would have them, never as the previous item's table
    // had them. A short-layout read sets no other member and this engine reads no other, so the members of
    // the other layouts keep their initial values for good.
    // The texts keep the room they had.
    void Start_Read() {
        static const tables::Labour_Table_Buffer empty;
        t.Crew_Names = empty.Crew_Names;
        t.Crew_Counts = empty.Crew_Counts;
        t.Expense_Rates = empty.Expense_Rates;
        t.Base_Quantity = empty.Base_Quantity;
        t.Office_Field_Flags = empty.Office_Field_Flags;
        t.Page_Text = empty.Page_Text;
        t.Item_Text = empty.Item_Text;
    }
};

// The work table of an item whose rows are adjusted, or of one priced outside a run. One serves every such
// item of the thread (the engine does not call itself), so that its ~180 texts are not made and freed for
// each item and a crew name keeps the room the previous one had. Before it is used it is cleared and read
// into (Read_Table), so no value of one item's table reaches the next.
Work_Table& Item_Work_Table() {
    thread_local Work_Table w;
    return w;
}

// The grades' labour prices, their rows found once per run.
double Grade_Price(const Global_Block& g, int grade) {
    thread_local Run_Labour_Prices<8> prices(Grade_Codes(Design_Grades));
    return prices.Price(g, static_cast<std::size_t>(grade - 1));
}

// Reads the item's table `name` into the cleared work table. Within a run Buka_Read parses each file once
// and copies what that parse assigned for every later item.
tables::Table_Read_Result Read_Table(const std::filesystem::path& program, std::string_view suffix,
                                     std::string_view name, Work_Table& w) {
    w.Start_Read();
    std::filesystem::path scratch;
    return tables::Buka_Read(tables::Table_Read_Path(program, suffix, name, scratch), tables::Short_18_Format,
                             w.t);
}

void Clear_One_Shot(Global_Block& g) {
    g.Engine_Args.Engine_Mode = 0;
    g.Engine_Row_Options.Design_Calc_Cut = 0;
    g.Engine_Row_Options.Excluded_Row_Count = 0;
}

// True when Adjust_Rows may change the crew rows or the base quantity: one of its conditions is set. Every
// other item leaves its table as read and prices from the run's one parse of it.
bool Adjusts_Rows(const Global_Block& g) {
    const Engine_Row_Options_Record& o = g.Engine_Row_Options;
    const int mode = g.Engine_Args.Engine_Mode;
    return o.Excluded_Row_Count > 1 || mode == 5 || mode == 8 || mode == 9 || mode == 10 ||
           (o.Design_Calc_Cut >= 1 && o.Design_Calc_Cut <= 3) || o.Alignment_Calc_Flag == 1 ||
           o.Foundation_Flag == 1 || o.Row_Mask_Flag == 1;
}

void Adjust_Rows(Global_Block& g, Work_Table& w, double q, double& base) {
    const Engine_Row_Options_Record& o = g.Engine_Row_Options;
    auto& t = w.t;
    if (o.Excluded_Row_Count > 1) {
        const int names = std::min<int>(o.Excluded_Row_Count - 1, 30);
        for (int r = 1; r <= Rows; ++r) {
            for (int n = 1; n <= names; ++n) {
                if (t.Crew_Names[r] == o.Excluded_Rows[n]) w.Drop(r);
            }
        }
    }
    const int mode = g.Engine_Args.Engine_Mode;
    if (mode == 5) {
        if (q == 1) {
            w.Drop(1);
            w.Drop(2);
        } else if (q != 3) {
            w.Scale(2, q - 2);
        }
        base = 0;
    }
    if (mode == 8) {
        for (int r = 3; r <= 11; ++r) w.Scale(r, 0.7);
    }
    if (mode == 10) {
        for (int r = 3; r <= 11; ++r) w.Scale(r, 0.8);
    }
    if (mode == 9) {
        for (int r : {1, 2, 3, 7}) w.Scale(r, 0.8);
    }
    for (int r = 1; r <= 15; ++r) {
        auto& row = t.Crew_Counts[r];
        if (o.Design_Calc_Cut >= 1 && o.Design_Calc_Cut <= 3 && t.Crew_Names[r] == "設計計算") {
            for (int c = 1; c <= 10; ++c) {
                if (row[c] <= 0) continue;
                if (o.Design_Calc_Cut == 1) row[c] -= 0.5;
                if (o.Design_Calc_Cut == 2 && c <= 5) row[c] -= 0.5;
                if (o.Design_Calc_Cut == 3) row[c] -= 1;
            }
        }
        if (o.Alignment_Calc_Flag == 1 && t.Crew_Names[r] == "平面・縦断線形計算") {
            for (int c = 1; c <= 10; ++c)
                if (row[c] > 0) row[c] *= 0.6;
        }
        if (o.Foundation_Flag == 1 && t.Crew_Names[r] == "基礎") {
            for (int c = 1; c <= 10; ++c)
                if (row[c] > 0) row[c] *= 1.3;
        }
    }
    if (o.Row_Mask_Flag == 1) {
        for (int r = 1; r <= 5; ++r)
            if (o.Row_Mask[r] == 0) w.Drop(r);
    }
}

// The computer-usage line at `line`; returns its amount C (0 when there is none) and whether it was written.
bool Computer_Line(Global_Block& g, int line, double labour_total, double p, double& c) {
    c = 0;
    if (g.SEKI_JYOKEN_1.D1[3] == 0 || !(p > 0)) return false;
    const double unit_price = Yen(labour_total * p / 100);
    c = Floor_Cut(unit_price * 1);
    // Built in a buffer kept for the thread; assign() starts it afresh for every line.
    thread_local std::string remark;
    remark.assign("\"");
    common::Append_Comma_0(remark, labour_total);
    remark += "×";
    // The rate is the table's: most items of a run repeat the last one, whose text is kept by its bits.
    thread_local std::uint64_t rate_bits = std::bit_cast<std::uint64_t>(0.0);
    thread_local std::string rate_text = common::Str_Text(0.0);
    if (std::bit_cast<std::uint64_t>(p) != rate_bits) {
        rate_text = common::Str_Text(p);
        rate_bits = std::bit_cast<std::uint64_t>(p);
    }
    remark += rate_text;
    remark += "％\"";
    Set_Line(g, line, "", "電子計算機使用料", 1, "式", unit_price, c, remark);
    return true;
}

// Option 12: what an amount moved out of the item takes beyond its figure for the table's base: the item's
// quantity against the base its lines are for, and `factor` where those lines do not hold it already.
Amount_Scale Item_Scale(const Global_Block& g, double q, double factor) {
    return {q, g.Calc_Item.Base_Qty, g.Calc_Item.Base_Unit, factor};
}

// The amount `figure` of the table's base comes to for the item.
double Scaled(double figure, const Amount_Scale& scale) {
    return Yen(Ratio(figure, scale.base) * scale.qty * scale.factor);
}

// Option 12: the computer-usage amount goes to pair 15 instead of a line; its label writes out the product
// its amount is: the block's direct personnel cost at the rate, and where the quantity or the factor
// multiplies it, that figure in whole yen `c` as the block's line has it (the rate of the cost alone would
// come a yen or two above the amount).
void Computer_To_Pair(Global_Block& g, double p, double c, const Amount_Scale& scale) {
    Calc_Item_Record& ci = g.Calc_Item;
    ci.Corr_Labels[15] = Rate_Remark("電子計算機使用料", "電子計算機使用料 ",
                                     "直接人件費×" + common::Str_Text(p) + "％", c, scale);
    ci.Corr_Rates[15] = Scaled(c, scale);
}

// Option 12: the draughtsman's remark, the product his amount is: his days for the table's base (the
// summary type's line, the detail type's column) at their price, then Quantity_Factor_Text.
// "(2.75×30,800)を計上する", "(12.0×30,800)×120.0m÷100.0mを計上する", "(3.0×30,800)×2.5km×1.1を計上する".
// It begins with the label every reader of the statement knows the draughtsman split off by; the summary
// type writes it in double quotes.
std::string Draftsman_Remark(double days, double price, const Amount_Scale& scale) {
    return std::string(common::Draftsman_Split_Label) + "(" + Remark_Figure(days) + "×" +
           common::Format_Comma_0(price) + ")" + Quantity_Factor_Text(scale) + "を計上する";
}

int Free_Pair(const Global_Block& g) {
    return g.Calc_Item.Corr_Labels[15].empty() ? 15 : 14;
}

// The detail type's crew rows of a table at the grades' prices: the rows that carry figures, each one's
// amount, and the labour and draughtsman sums, in the order the rows and columns are added (from zero).
struct Priced_Rows {
    int count = 0;
    std::array<std::uint8_t, Rows + 1> source{};  // the table's row of each priced row
    std::array<double, Rows + 1> amount{};
    double labour = 0, draughtsman = 0;
    double draughtsman_days = 0;  // the draughtsman's column
};

void Price_Rows(const tables::Labour_Table_Buffer& t, const std::array<double, 11>& prices, Priced_Rows& p) {
    p.count = 0;
    double labour = 0, d = 0, days = 0;
    for (int r = 1; r <= Rows; ++r) {
        const auto& fig = t.Crew_Counts[r];
        double figures = 0;
        for (int col = 1; col <= 10; ++col) figures += fig[col];
        if (!(figures > 0)) continue;
        // Columns 1 to 7 are labour, 8 the draughtsman, 9 and 10 carry no grade; the row total adds them
        // in column order. Yen(0) is 0: a column without crew or price adds nothing.
        double row_total = 0;
        for (int col = 1; col <= 7; ++col) {
            const double cost = prices[col] * fig[col];
            labour += cost;
            if (cost != 0) row_total += Yen(cost);
        }
        const double draughtsman = prices[8] * fig[8];
        d += draughtsman;
        days += fig[8];
        if (draughtsman != 0) row_total += Yen(draughtsman);
        for (int col = 9; col <= 10; ++col) {
            const double cost = prices[col] * fig[col];
            if (cost != 0) row_total += Yen(cost);
        }
        ++p.count;
        p.source[p.count] = static_cast<std::uint8_t>(r);
        p.amount[p.count] = row_total;
    }
    p.labour = labour;
    p.draughtsman = d;
    p.draughtsman_days = days;
}

// The priced rows of each table the run shares, for the items after the first that name it: they depend
// only on the table, which stays as it is while the run's reads stand (Table_Run_Generation), and on the
// prices, which are compared for every item. One per thread, as a run computes on one.
const Priced_Rows* Run_Priced_Rows(const tables::Labour_Table_Buffer& t,
                                   const std::array<double, 11>& prices) {
    struct Kept {
        std::uint64_t run = 0;
        std::array<double, 11> prices{};
        std::unordered_map<const tables::Labour_Table_Buffer*, Priced_Rows> rows;
    };
    thread_local Kept kept;
    const std::uint64_t run = tables::Table_Run_Generation();
    if (run == 0) return nullptr;
    if (run != kept.run || std::memcmp(prices.data(), kept.prices.data(), sizeof prices) != 0) {
        kept.rows.clear();
        kept.run = run;
        kept.prices = prices;
    }
    const auto [at, added] = kept.rows.try_emplace(&t);
    if (added) Price_Rows(t, prices, at->second);
    return &at->second;
}

// The item's computer use and draughtsman amounts go to the design statement's direct expenses (直接経費),
// and what the item prints less those of them it prints (all, unless option 12 shows them as correction
// pairs) is the direct personnel cost it adds to the overheads' base: the base nimboEdit works out again from
// the printed design rows less the direct expenses, so that the calculation's block is the statement's.
void Add_Direct_Expenses(Global_Block& g, double printed, double computer, double draughtsman) {
    Running_Totals_Record& rt = g.Running_Totals;
    rt.Computer_Use_Total += computer;
    rt.Draughtsman_Total += draughtsman;
    const bool printed_in_item = !g.Initial_Settings.Expenses_Apart();
    rt.Item_Personnel_Total = printed - (printed_in_item ? computer + draughtsman : 0);
}

}  // namespace

bool Sekkei_Buka_Calc(Global_Block& g) {
    Calc_Item_Record& ci = g.Calc_Item;
    Line_Block_Record& b = g.Line_Block;
    Running_Totals_Record& rt = g.Running_Totals;
    const Initial_Settings_Record& s = g.Initial_Settings;
    rt.Item_Labour_Total = 0;
    rt.Item_Personnel_Total = 0;

    const double f_factor = Normalise_Factor(g);
    const double q = ci.Base_Qty;
    ci.Value_16 = q;

    const int edition = g.Agri_Set_Flag != 0 ? s.Option(3) : s.Option(2);
    const std::string suffix =
        Table_Set_Suffix(g, g.SEKI_JYOKEN_1.D2[5], std::max(edition, 0), "設計業務", "条件入力");
    // Buka_Read finds the file's name without regard to letter case, as Table_File_Path would, so it is
    // given the name as it stands (Table_Read_Path); a missing table is named by the path Table_File_Path
    // gives.
    const std::filesystem::path& program = common::Program_Folder();
    // An item whose rows are adjusted works on the thread's work table; every other one prices from the
    // run's one parse of its table, which holds what a read into the cleared work table would.
    const bool adjusts = Adjusts_Rows(g);
    tables::Table_Read_Result read;
    const tables::Labour_Table_Buffer* shared = nullptr;
    if (!adjusts) {
        Known_Tables& known = Known_Tables::Of_Thread();
        if (const Known_Tables::Known* k =
                known.Find(program, suffix, g.Engine_Args.Table_File_Name, tables::Short_18_Format)) {
            shared = k->table;
            read.ok = true;
            read.version = k->version;
        } else {
            std::filesystem::path scratch;
            shared = tables::Run_Table(
                tables::Table_Read_Path(program, suffix, g.Engine_Args.Table_File_Name, scratch),
                tables::Short_18_Format, read);
            if (shared) known.Keep({shared, read.version});
        }
    }
    Work_Table& w = Item_Work_Table();
    if (!shared) read = Read_Table(program, suffix, g.Engine_Args.Table_File_Name, w);
    if (!read.ok) {
        std::filesystem::path scratch;
        Note_Missing_Table(
            g, tables::Table_File_Path(program, suffix, g.Engine_Args.Table_File_Name, scratch).native(),
            read);
        Clear_One_Shot(g);
        return false;
    }
    const tables::Labour_Table_Buffer& t = shared ? *shared : w.t;
    Take_Reference(g, t, read.version);
    double base = t.Base_Quantity;
    if (g.Engine_Given_Flag == 1) base = q;
    if (adjusts) Adjust_Rows(g, w, q, base);
    const double p = t.Expense_Rates[1];
    const double f = Round_Factor(g);
    // Option 12 moves the computer use and the draughtsman out of the item to the design statement's direct
    // expenses (直接経費). Only the design tables print those lines: a compensation meeting priced by this
    // engine keeps both in its item.
    const bool option_12 = s.Expenses_Apart() && ci.Domain_Code == "$K002";
    // Option 1 puts the factor into the line quantities already; option 13 must not apply it again.
    const bool standard_qty = Standard_Figures(g);
    double d = 0, c = 0;
    bool written = false;

    if (g.Breakdown_Type_Copy == 0) {
        std::array<double, 11> sums{};
        for (int r = 1; r <= Rows; ++r)
            for (int col = 1; col <= 10; ++col) sums[col] += t.Crew_Counts[r][col];
        if (base == 0) base = q;
        Clear_One_Shot(g);
        int n = 0;
        int draughtsman_line = 0;
        const bool actual = s.Actual_Figures();
        const bool standard = s.Standard_Quantities();
        const bool standard_remark = s.Standard_Remark();
        for (int grade = 1; grade <= 8; ++grade) {
            const double sum = sums[grade];
            double x;
            if (actual) {
                const double raw = sum * Ratio(q, base) * f_factor;
                x = Step_Round(raw, f, 0.50001);
                if (x == 0) x = raw;
            } else {
                const double raw = standard ? sum : sum * f_factor;
                x = Step_Round(raw, f, standard ? 0.5 : 0.50001);
                if (x == 0) x = raw;
                ci.Base_Qty = base;
            }
            if (!(x > 0)) continue;
            const double price = Grade_Price(g, grade);
            const double amount = Yen(price * x);
            // Built in a buffer kept for the thread; it is emptied or rewritten whole for every line.
            thread_local std::string remark;
            remark.clear();
            if (standard_remark) {
                remark += "標準歩掛= ";
                remark += Figure_Text(sum);
            }
            ++n;
            Set_Line(g, n, "直接人件費", Design_Grades[grade - 1].name, x, "人", price, amount, remark);
            if (grade <= 7) {
                rt.Item_Labour_Total += amount;
            } else {
                d = amount;
                draughtsman_line = n;
            }
        }
        const bool computer = Computer_Line(g, n + 1, rt.Item_Labour_Total, p, c);
        if (computer) ++n;
        // The summary lines carry the factor already, but for standard figures.
        const Amount_Scale scale = Item_Scale(g, q, standard_qty ? f_factor : 1);
        if (option_12 && computer) {
            --n;
            Computer_To_Pair(g, p, c, scale);
        }
        if (option_12 && d > 0 && draughtsman_line == n) {
            --n;
            const int pair = Free_Pair(g);
            ci.Corr_Labels[pair] =
                "\"" + Draftsman_Remark(b.Qty[draughtsman_line], b.Unit_Price[draughtsman_line], scale) +
                "\"";
            ci.Corr_Rates[pair] = Scaled(d, scale);
        }
        if (standard_qty) {
            double sum = 0;
            for (int i = 1; i <= n; ++i) sum += Yen(f_factor * b.Amount[i]);
            b.Value_51 = Yen(Ratio(sum, ci.Base_Qty) * q);
            b.Line_Count = static_cast<std::int16_t>(n);
            ci.Value_48 = -f_factor;
            const Item_Written entry = Calc_Item_Write(g);
            ci.Value_48 = f_factor;
            written = entry.written;
            if (written) {
                rt.Item_Labour_Total =
                    Floor_Cut(Yen(Ratio(rt.Item_Labour_Total, ci.Base_Qty) * f_factor) * q);
                Add_Direct_Expenses(g, entry.amount, Yen(Ratio(c, ci.Base_Qty) * q * f_factor),
                                    Yen(Ratio(d, ci.Base_Qty) * q * f_factor));
            }
        } else {
            double sum = 0;
            for (int i = 1; i <= n; ++i) sum += b.Amount[i];
            b.Value_51 = sum;
            b.Line_Count = static_cast<std::int16_t>(n);
            const Item_Written entry = Calc_Item_Write(g);
            written = entry.written;
            if (written) {
                rt.Item_Labour_Total = Yen(Ratio(rt.Item_Labour_Total, ci.Base_Qty) * q);
                Add_Direct_Expenses(g, entry.amount, Yen(Ratio(c, ci.Base_Qty) * q),
                                    Yen(Ratio(d, ci.Base_Qty) * q));
            }
        }
    } else {
        if (base == 0) base = q;
        g.Engine_Row_Options.Design_Calc_Cut = 0;
        g.Engine_Row_Options.Excluded_Row_Count = 0;
        // Heads and row totals take the same price row, the first with the grade's code.
        std::array<double, 11> prices{};
        for (int h = 1; h <= 8; ++h) {
            prices[h] = Grade_Price(g, h);
            Put_Text(b.Head_Names[h], Design_Grades[h - 1].name);
            b.Head_Values[h] = prices[h];
        }
        b.Head_Count = 8;
        ci.Base_Qty = base;
        // The item's labour total was set to zero above, where the sums of Price_Rows start.
        Priced_Rows own;
        const Priced_Rows* priced = shared ? Run_Priced_Rows(t, prices) : nullptr;
        if (!priced) {
            Price_Rows(t, prices, own);
            priced = &own;
        }
        const int rows = priced->count;
        double row_sum_total = 0;
        for (int i = 1; i <= rows; ++i) {
            const int r = priced->source[i];
            const auto& fig = t.Crew_Counts[r];
            Put_Text(b.Breakdown_Codes[i], "直接人件費");
            // Rewritten whole in the room the member already has.
            std::string& name = b.Breakdown_Names[i];
            Put_Text(name, t.Crew_Names[r]);
            if (g.Engine_Args.Engine_Mode == 10 && r >= 3) name += "（簡略化のため-20%）";
            for (int col = 1; col <= 10; ++col) b.Breakdown_Values[col][i] = fig[col];
            const double row_total = priced->amount[i];
            b.Breakdown_Amounts[i] = row_total;
            row_sum_total += Yen(f_factor * row_total);
        }
        d = priced->draughtsman;
        rt.Item_Labour_Total = priced->labour;
        g.Engine_Args.Engine_Mode = 0;
        int n = 0;
        // The breakdown rows are for the table's base, unfactored: the amounts moved out take both.
        const Amount_Scale scale = Item_Scale(g, q, f_factor);
        if (Computer_Line(g, 1, rt.Item_Labour_Total, p, c)) {
            n = 1;
            if (option_12) {
                n = 0;
                Computer_To_Pair(g, p, c, scale);
            }
        }
        if (option_12 && d > 0) {
            const int pair = Free_Pair(g);
            ci.Corr_Labels[pair] = Draftsman_Remark(priced->draughtsman_days, prices[8], scale);
            ci.Corr_Rates[pair] = Scaled(d, scale);
        }
        double line_sum = 0;
        for (int i = 1; i <= n; ++i) line_sum += Yen(f_factor * b.Amount[i]);
        b.Value_51 = Yen(Ratio(row_sum_total + line_sum, ci.Base_Qty) * q);
        b.Line_Count = static_cast<std::int16_t>(n);
        b.Breakdown_Count = static_cast<std::int16_t>(rows);
        const Item_Written entry = Calc_Item_Write(g);
        written = entry.written;
        if (written) {
            rt.Item_Labour_Total = Floor_Cut(Yen(Ratio(rt.Item_Labour_Total, ci.Base_Qty) * f_factor) * q);
            Add_Direct_Expenses(g, entry.amount, Yen(Ratio(c, ci.Base_Qty) * q * f_factor),
                                Yen(Ratio(d, ci.Base_Qty) * q * f_factor));
        }
    }
    // An entry Calc_Item_Write refused (the statement cannot hold its amounts) adds nothing to the item's
    // labour total nor to the running totals of the design closing lines.
    if (!written) rt.Item_Labour_Total = 0;
    for (int i = 1; i <= 8; ++i) b.Amount[i] = 0;
    return written;
}

}  // namespace valkaro::calc
