// The agricultural-surveying labour engine and the light-van cost.
#include "estimator/calc/norin_soku_buka_calc.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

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

constexpr int Rows = 15;

struct Increment {
    int switch_no;       // element of Increment_Switches
    bool above_two;      // applies only when the quantity is above 2
    double offset;       // quantity minus this
    double step;         // times this
    const char* ending;  // end of the formula text
};

// In the order they are applied.
constexpr std::array<Increment, 5> Increments = {{
    {1, true, 2, 0.06, "-2)*0.06"},
    {3, false, 1, 0.01, "-1)*0.01"},
    {4, false, 1, 0.14, "-1)*0.14"},
    {5, false, 1, 0.15, "-1)*0.15"},
    {2, true, 2, 0.01, "-2)*0.01"},
}};

// Travel-table cells of the short-layout tables whose field figures count per team.
struct Team_Cell {
    const char* files[2];
    int row, column, entry;
    double team;
};
constexpr std::array<Team_Cell, 6> Team_Cells = {{
    {{"NORIN_SOKUA-00.bug", nullptr}, 3, 2, 1, 2},
    {{"NORIN_SOKUA-00.bug", nullptr}, 3, 3, 3, 3},
    {{"NORIN_SOKUA-10.bug", nullptr}, 4, 3, 3, 3},
    {{"NORIN_SOKUA-20.bug", "NORIN_SOKUA-30.bug"}, 4, 4, 5, 2},
    {{"NORIN_SOKUB-00.bug", "NORIN_SOKUB-01.bug"}, 3, 4, 5, 3},
    {{"NORIN_SOKUB-02.bug", "NORIN_SOKUB-03.bug"}, 3, 4, 5, 2},
}};

// The travel-table cells of one table file, in the order of Team_Cells: found once per item, not for every
// crew figure.
class File_Team_Cells {
  public:
    explicit File_Team_Cells(const std::string& file) {
        for (const Team_Cell& cell : Team_Cells) {
            for (const char* name : cell.files) {
                if (name && file == name) {
                    cells_[count_++] = &cell;
                    break;
                }
            }
        }
    }
    // The first cell of the file at the row and column, or null.
    const Team_Cell* Of(int row, int column) const {
        for (std::size_t i = 0; i < count_; ++i)
            if (cells_[i]->row == row && cells_[i]->column == column) return cells_[i];
        return nullptr;
    }

  private:
    std::array<const Team_Cell*, Team_Cells.size()> cells_{};
    std::size_t count_ = 0;
};

const char* const Expense_Names[] = {"", "機械経費", "通信運搬費", "材料費", "精度管理費"};

// Why a material code finds no price row, for the message at the end of the run.
std::string No_Price_Row(const std::string& code) {
    return code.empty() ? "材料コードがありません" : code + " は単価表にありません";
}

// Price 1 of the first row of `code`; 0 when no row has it, which is noted as the material `name` of the
// current entry.
double Material_Price_Of(Global_Block& g, const std::string& code, const std::string& name) {
    const int row = code.empty() ? 0 : Material_Row(g, code);
    if (row == 0) Note_Unpriced_Material(g, name, No_Price_Row(code));
    return row ? common::Val(g.Material_Price_Table.Price_1[row]) : 0;
}

void Copy_Names(Global_Block& g, const tables::Labour_Table_Buffer& t) {
    // Text by text: the names an item leaves are mostly those the item before left.
    auto copy = [](auto& to, const auto& from) {
        for (std::size_t i = 0; i < to.size(); ++i) Put_Text(to[i], from[i]);
    };
    copy(g.Labour_Table_Buffer.Crew_Names, t.Crew_Names);
    copy(g.Labour_Table_Buffer.Material_Codes, t.Material_Codes);
    copy(g.Labour_Table_Buffer.Machine_Codes, t.Machine_Codes);
}

// "標準数量= " and the figure, in a buffer kept for the thread: valid until the next call.
std::string_view Standard_Quantity_Remark(double qty) {
    thread_local std::string remark;
    remark.assign("標準数量= ");
    remark += Figure_Text(qty);
    return remark;
}

// The light-van entry of the soil travel costs takes its quantities and prices from the soil travel record
// (the last Single run of "$DOSI_RYOHI") and values of its own, not what a surveying run left.
double Soil_Van(const Global_Block& g, int element) {
    return g.DOSI_RYOHI.F5[static_cast<std::size_t>(element)];
}
// A quantity of the record as the text a table field holds: the Single's own digits ("0.8").
std::string Soil_Van_Text(const Global_Block& g, int element) {
    return common::Plain_Single_Text(g.DOSI_RYOHI.F5[static_cast<std::size_t>(element)]);
}

bool Survey_Staff_Calc(Global_Block& g, bool soil);

// True when the engine changes the item's table after reading it: the soil entry's van quantities, the
// crew rows of modes 2 and 5, an increment switched on. Every other item prices from the run's one parse of
// its table as it stands.
bool Changes_Table(const Global_Block& g, bool soil) {
    if (soil) return true;
    const int mode = g.Engine_Args.Engine_Mode;
    if (mode == 2 || mode == 5) return true;
    for (const Increment& inc : Increments)
        if (g.Engine_Switches.Increment_Switches[inc.switch_no] == 1) return true;
    return false;
}

// The table of an item that changes it, or of one priced outside a run. One serves every such item of the
// thread (the engine does not call itself): it is given back every initial value before it is read into,
// as a new buffer would have them, while its texts keep their room instead of being made and freed for
// each item.
tables::Labour_Table_Buffer& Cleared_Work_Table() {
    static const tables::Labour_Table_Buffer empty;
    thread_local tables::Labour_Table_Buffer work;
    work = empty;
    return work;
}

// The labour prices of the surveying grades and of the compensation heads, their rows found once per run.
double Survey_Grade_Price(const Global_Block& g, int grade) {
    thread_local Run_Labour_Prices<6> prices(Grade_Codes(Survey_Grades));
    return prices.Price(g, static_cast<std::size_t>(grade - 1));
}
double Compensation_Grade_Price(const Global_Block& g, int grade) {
    thread_local Run_Labour_Prices<5> prices(Grade_Codes(Compensation_Grades));
    return prices.Price(g, static_cast<std::size_t>(grade - 1));
}

}  // namespace

namespace {

// The table folder's suffix of the surveying conditions' table set and the agricultural edition.
std::string Agri_Survey_Suffix(Global_Block& g) {
    const double choice = common::Val(g.JYOKEN.Table_Set_Choice());
    const int edition = std::max<int>(g.Initial_Settings.Option(3), 0);
    return Table_Set_Suffix(g, choice, edition, "測量業務", "条件入力");
}

}  // namespace

std::filesystem::path Agri_Survey_Table_Path(Global_Block& g, const std::string& file) {
    return tables::Table_File_Path(common::Program_Folder(), Agri_Survey_Suffix(g), file);
}

bool Norin_Soku_Buka_Calc(Global_Block& g) {
    return Survey_Staff_Calc(g, false);
}

bool Dositu_Soku_Buka_Calc(Global_Block& g) {
    return Survey_Staff_Calc(g, true);
}

namespace {

// The engine of both: `soil` is the light-van entry of the soil travel costs.
bool Survey_Staff_Calc(Global_Block& g, bool soil) {
    Calc_Item_Record& ci = g.Calc_Item;
    Line_Block_Record& b = g.Line_Block;
    Running_Totals_Record& rt = g.Running_Totals;
    const Initial_Settings_Record& s = g.Initial_Settings;
    rt.Item_Labour_Total = 0;
    rt.Item_Machine_Total = 0;

    const double f_factor = Normalise_Factor(g);
    const double q = ci.Base_Qty;
    ci.Value_16 = q;

    const std::string file = g.Engine_Args.Table_File_Name;
    const bool agri_layout = tables::Uses_Agri_Survey_Layout(file, s.Option(3));
    const tables::Table_Format& format = agri_layout ? tables::Agri_Survey_Format : tables::Short_15_Format;
    // An item that leaves its table as read prices from the run's one parse of it, which holds what a read
    // into a new buffer would (found by name after the first item that read it); one that changes it reads
    // into the thread's work table.
    const bool changes = Changes_Table(g, soil);
    const std::filesystem::path& program = common::Program_Folder();
    const std::string suffix = Agri_Survey_Suffix(g);
    Known_Tables& known = Known_Tables::Of_Thread();
    const Known_Tables::Known* kept = changes ? nullptr : known.Find(program, suffix, file, format);
    tables::Table_Read_Result read;
    const tables::Labour_Table_Buffer* shared = nullptr;
    tables::Labour_Table_Buffer* work = nullptr;
    if (kept) {
        shared = kept->table;
        read.ok = true;
        read.version = kept->version;
    } else {
        std::filesystem::path scratch;
        const std::filesystem::path& path = tables::Table_File_Path(program, suffix, file, scratch);
        if (!changes) {
            shared = tables::Run_Table(path, format, read);
            if (shared) known.Keep({shared, read.version});
        }
        if (!shared) {
            work = &Cleared_Work_Table();
            read = tables::Buka_Read(path, format, *work);
        }
        if (!read.ok) {
            Note_Missing_Table(g, path.native(), read);
            return false;
        }
    }
    const tables::Labour_Table_Buffer& t = shared ? *shared : *work;
    Copy_Names(g, t);
    if (soil) {
        // The van's gasoline, running hours and ownership days of the travel record.
        work->Material_Fields[1][4] = Soil_Van_Text(g, 13);
        work->Machine_Fields[1][4] = Soil_Van_Text(g, 15);
        work->Machine_Fields[2][4] = Soil_Van_Text(g, 17);
    }
    std::array<double, 5> e{};
    if (!agri_layout) {
        const int first = g.Engine_Args.Engine_Mode == 2 ? 4 : 1;
        if (g.Engine_Args.Engine_Mode == 2) {
            for (int c = 1; c <= 10; ++c) work->Crew_Counts[3][c] = 0;
        }
        for (int k = 0; k < 3; ++k) e[k + 1] = t.Expense_Rates[first + k];
        Take_Reference(g, t, read.version);
    }
    double base = t.Base_Quantity;
    if (g.Engine_Given_Flag == 1) base = q;
    if (g.Engine_Args.Engine_Mode == 5) {
        if (q == 1) {
            for (int c = 1; c <= 10; ++c) work->Crew_Counts[1][c] = work->Crew_Counts[2][c] = 0;
        } else if (q != 3) {
            for (int c = 1; c <= 10; ++c) work->Crew_Counts[2][c] *= q - 2;
        }
    }
    bool incremented = false;
    std::string formula;
    for (const Increment& inc : Increments) {
        if (soil || g.Engine_Switches.Increment_Switches[inc.switch_no] != 1) continue;
        if (inc.above_two && !(q > 2)) continue;
        for (int r = 1; r <= Rows; ++r) {
            for (int c = 1; c <= 10; ++c) {
                double& fig = work->Crew_Counts[r][c];
                if (!(fig > 0)) continue;
                // The whole quantity, so "12.345" is not shown as "12.3".
                formula = common::Format_Number(fig, "#0.0#") + "+(" + Plain_Str(q) + inc.ending;
                fig += (q - inc.offset) * inc.step;
                incremented = true;
            }
        }
    }
    const double f = Round_Factor(g);
    if (g.Field_Days.size() < 11) g.Field_Days.resize(11, 0.0);
    if (g.Field_Days_Office.size() < 11) g.Field_Days_Office.resize(11, 0.0);
    const File_Team_Cells team_cells(file);
    for (int r = 1; r <= Rows; ++r) {
        if (soil && agri_layout && t.Office_Field_Flags[r] == 0) {
            for (int c = 1; c <= 10; ++c)
                g.Field_Days_Office[c] += Step_Round(f_factor * t.Crew_Counts[r][c], f, 0.5);
            continue;
        }
        if (t.Office_Field_Flags[r] == 0) continue;
        if (agri_layout) {
            for (int c = 1; c <= 10; ++c)
                g.Field_Days[c] += Step_Round(f_factor * t.Crew_Counts[r][c], f, 0.5);
        } else {
            for (int c = 1; c <= 4; ++c) {
                const double fig = t.Crew_Counts[r][c];
                if (const Team_Cell* cell = team_cells.Of(r, c)) {
                    g.Travel_Observation[cell->entry] += fig / cell->team;
                    g.Travel_Observation[cell->entry + 1] = cell->team;
                } else {
                    g.Field_Days[c] += fig;
                }
            }
        }
    }
    if (base == 10000) base = 1;
    if (base == 0) base = q;
    const bool detail = g.Breakdown_Type_Copy != 0;
    // With options 1 and 13 both on, F is applied once (in the quantities), not again in the closing.
    const bool standard_qty = Standard_Figures(g);
    // The material and machine lines of the summary type take the factor as the crews' days do: with
    // actual figures for the item's whole quantity, since the block is then for that quantity; with standard
    // figures not at all, the closing applying it to the block.
    const auto expense_qty = [&](double qty) {
        return detail ? qty : Material_Quantity(g, qty, q, base, f_factor);
    };
    // The soil entry adds to the soil running sum and has no accuracy-control line.
    double& running_sum = soil ? rt.Soil_Total : rt.Survey_Total;
    const bool precision = !soil && rt.Precision_Switch == 1;
    double m = 0, w = 0;
    int n = 0;
    bool written = false;

    // Expense lines after the grade lines (or from line 1 in the detail type).
    auto expense_part = [&]() {
        if (!agri_layout) {
            for (int k = 1; k <= 4; ++k) {
                if (k == 4 && !precision) continue;
                const double rate = k == 4 ? rt.Precision_Rate : e[k];
                if (!(rate > 0)) continue;
                const double base_amount = k == 4 ? rt.Item_Labour_Total + w + m : rt.Item_Labour_Total;
                const double unit_price = Yen(k == 4 ? base_amount * rate : base_amount * rate / 100);
                const double amount = Floor_Cut(unit_price * 1);
                const std::string remark = "\"" + common::Format_Comma_0(base_amount) + "×" +
                                           common::Format_Number(rate, "0.0#") + (k == 4 ? "\"" : "％\"");
                Set_Line(g, ++n, "", Expense_Names[k], 1, "式", unit_price, amount, remark);
                if (k == 1) m = amount;
            }
            return;
        }
        const std::string material_name = g.Material_Label_Switch == 2 ? "消耗品費" : "材料費";
        double material_total = 0;
        for (int i = 1; i <= 15; ++i) {
            const auto& fields = t.Material_Fields[i];
            const double qty = common::Val(fields[4]);
            if (!(qty > 0) || fields[1].empty()) continue;
            const std::string& code = t.Material_Codes[i];
            const int row = code.empty() ? 0 : Material_Row(g, code);
            const double unit = soil ? Soil_Van(g, 14) : common::Val(g.Material_Price_Table.Price_1[row]);
            const double price = row && g.Material_Price_Table.Diameter[row] == 0 ? unit : 0;
            if (row == 0)
                Note_Unpriced_Material(g, fields[1], No_Price_Row(code));
            else if (price == 0 && g.Material_Price_Table.Diameter[row] != 0)
                Note_Unpriced_Material(g, fields[1], code + " は径ごとの単価しかありません");
            const double line_qty = expense_qty(qty);
            const double amount = Yen(price * line_qty);
            material_total += amount;
            Set_Line(g, ++n, material_name, fields[1], line_qty,
                     tables::Unit_Text(static_cast<int>(common::Val(fields[3]))), price, amount,
                     detail ? std::string_view() : Standard_Quantity_Remark(qty));
            b.Spec_2[n] = fields[2];
        }
        const auto rate_text = [&](double rate) {
            return detail ? common::Format_Number(rate, "0.0#") : common::Str_Text(rate);
        };
        if (t.Sundries_Rate > 0) {
            const double unit_price = Yen(t.Sundries_Rate * material_total / 100);
            const double amount = Yen(unit_price * 1);
            if (amount > 0) {
                Set_Line(g, ++n, material_name, "雑　　品", 1, "式", unit_price, amount,
                         "材料費計の" + rate_text(t.Sundries_Rate) + "％");
            }
        }
        for (int i = 1; i <= 5; ++i) {
            const auto& fields = t.Machine_Fields[i];
            if (fields[1].empty()) continue;
            double price;
            if (t.Machine_Codes[i] == "K113") {
                // The soil entry's van at the day price its own travel record worked out.
                if (!soil) Note_Held(g, g.Van_Day_Cost_Notes);
                price = soil ? Soil_Van(g, 5) : g.Van_Day_Cost;
                g.Vehicle_Used_Flag = 1;
            } else if (soil) {
                const std::string& code = t.Machine_Codes[i];
                const bool known = !code.empty() && Material_Row(g, code) != 0;
                if (!known) Note_Unpriced_Material(g, fields[1], No_Price_Row(code));
                price = known ? Soil_Van(g, i == 1 ? 16 : 18) : 0;
            } else {
                price = Material_Price_Of(g, t.Machine_Codes[i], fields[1]);
            }
            const double qty = common::Val(fields[4]);
            const double line_qty = expense_qty(qty);
            const double amount = Yen(price * line_qty);
            m += amount;
            Set_Line(g, ++n, "機械経費", fields[1], line_qty,
                     tables::Unit_Text(static_cast<int>(common::Val(fields[3]))), price, amount,
                     detail ? std::string_view() : Standard_Quantity_Remark(qty));
            b.Spec_2[n] = fields[2];
        }
        const double equipment_rate = t.Material_Rate;
        if (equipment_rate > 0) {
            const double unit_price =
                Yen((rt.Item_Labour_Total + material_total + w + m) * equipment_rate / 100);
            const double amount = Yen(unit_price * 1);
            if (amount > 0) {
                m += amount;
                Set_Line(g, ++n, "機械経費", "雑器材", 1, "式", unit_price, amount,
                         "人件費+材料費+機械経費の" + rate_text(equipment_rate) + "％");
            }
        }
        if (precision) {
            const double unit_price = Yen((rt.Item_Labour_Total + w + m) * rt.Precision_Rate);
            const double amount = Yen(unit_price * 1);
            if (amount > 0) {
                Set_Line(g, ++n, "精度管理費", "精度管理費", 1, "式", unit_price, amount,
                         "人件費+労務費+機械経費の" + common::Str_Text(rt.Precision_Rate * 100) + "％");
            }
        }
    };

    if (!detail) {
        std::array<double, 11> sums{};
        for (int r = 1; r <= Rows; ++r)
            for (int c = 1; c <= 10; ++c) sums[c] += t.Crew_Counts[r][c];
        for (int grade = 1; grade <= 6; ++grade) {
            const double sum = sums[grade];
            const double x = Crew_Days(g, sum, q, base, f_factor, 0.5);
            if (!(x > 0)) continue;
            const double price = Survey_Grade_Price(g, grade);
            const double amount = Yen(price * x);
            std::string remark;
            if (s.Standard_Remark()) remark = incremented ? formula : "標準歩掛= " + Figure_Text(sum);
            Set_Line(g, ++n, "直接人件費", Survey_Grades[grade - 1].name, x, "人", price, amount, remark);
            if (grade <= 4) rt.Item_Labour_Total += amount;
            if (grade == 5) w += amount;
        }
        expense_part();
        if (standard_qty) {
            double sum = 0;
            for (int i = 1; i <= n; ++i) sum += Yen(f_factor * b.Amount[i]);
            b.Value_51 = Yen(Ratio(sum, ci.Base_Qty) * q);
            b.Line_Count = static_cast<std::int16_t>(n);
            ci.Value_48 = -f_factor;
            const Item_Written entry = Calc_Item_Write(g);
            ci.Value_48 = f_factor;
            running_sum += entry.amount;
            written = entry.written;
            if (written)
                rt.Item_Labour_Total =
                    Floor_Cut(Yen(Ratio(rt.Item_Labour_Total, ci.Base_Qty) * f_factor) * q);
        } else {
            double sum = 0;
            for (int i = 1; i <= n; ++i) sum += b.Amount[i];
            b.Value_51 = sum;
            b.Line_Count = static_cast<std::int16_t>(n);
            const Item_Written entry = Calc_Item_Write(g);
            running_sum += entry.amount;
            written = entry.written;
        }
    } else {
        g.Engine_Args.Engine_Mode = 0;
        g.Engine_Row_Options.Design_Calc_Cut = 0;
        g.Engine_Row_Options.Excluded_Row_Count = 0;
        const bool compensation = ci.Domain_No == 7;
        const int heads = compensation || soil ? 5 : (g.Engine_Switches.Boat_Crew_Switch != 0 ? 6 : 5);
        std::array<double, 11> prices{};
        for (int h = 1; h <= heads; ++h) {
            const Grade& grade = compensation ? Compensation_Grades[h - 1] : Survey_Grades[h - 1];
            prices[h] = compensation ? Compensation_Grade_Price(g, h) : Survey_Grade_Price(g, h);
            b.Head_Names[h] = grade.name;
            b.Head_Values[h] = prices[h];
        }
        b.Head_Count = static_cast<std::int16_t>(heads);
        ci.Base_Qty = base;
        int rows = 0;
        double row_sum_total = 0;
        for (int r = 1; r <= Rows; ++r) {
            double figures = 0;
            for (int c = 1; c <= heads; ++c) figures += t.Crew_Counts[r][c];
            if (!(figures > 0)) continue;
            ++rows;
            b.Breakdown_Codes[rows] = "直接人件費";
            b.Breakdown_Names[rows] = t.Crew_Names[r];
            double row_total = 0;
            for (int c = 1; c <= 10; ++c) {
                const double fig = c <= heads ? t.Crew_Counts[r][c] : 0;
                b.Breakdown_Values[c][rows] = fig;
                if (c > heads) continue;
                if (c <= 4) rt.Item_Labour_Total += prices[c] * fig;
                if (c == 5) w += prices[c] * fig;
                row_total += Yen(prices[c] * fig);
            }
            b.Breakdown_Amounts[rows] = row_total;
            row_sum_total += Yen(f_factor * row_total);
        }
        expense_part();
        double line_sum = 0;
        for (int i = 1; i <= n; ++i) line_sum += Yen(f_factor * b.Amount[i]);
        const double sum = row_sum_total + line_sum;
        b.Value_51 = Yen(Ratio(sum, ci.Base_Qty) * q);
        b.Line_Count = static_cast<std::int16_t>(n);
        b.Breakdown_Count = static_cast<std::int16_t>(rows);
        const Item_Written entry = Calc_Item_Write(g);
        running_sum += entry.amount;
        written = entry.written;
        if (written)
            rt.Item_Labour_Total = Floor_Cut(Yen(Ratio(rt.Item_Labour_Total, ci.Base_Qty) * f_factor) * q);
        for (int i = 1; i <= 8; ++i) b.Amount[i] = 0;
    }
    // An entry Calc_Item_Write refused (the statement cannot hold its amounts) adds nothing to the item's
    // totals and leaves no line amounts behind, in either type.
    rt.Item_Machine_Total = written ? m : 0;
    if (!written) {
        rt.Item_Labour_Total = 0;
        for (int i = 1; i <= 8; ++i) b.Amount[i] = 0;
    }
    return written;
}

}  // namespace

bool Unten_Cost_Calc(Global_Block& g) {
    // Worked out whether or not an entry prices a van: what it misses is told with the first van priced.
    const Held_Notes held(g, g.Van_Day_Cost_Notes);
    g.Engine_Args.Table_File_Name = std::string(tables::Light_Van_Table);
    g.Engine_Args.Engine_Mode = 1;
    const auto path = Agri_Survey_Table_Path(g, g.Engine_Args.Table_File_Name);
    tables::Labour_Table_Buffer t;
    const tables::Table_Read_Result read = tables::Buka_Read(path, tables::Agri_Survey_Format, t);
    if (!read.ok) {
        g.Van_Day_Cost = 0;
        Note_Missing_Table(g, path.string(), read);
        return false;
    }
    Copy_Names(g, t);
    // Worked out before any entry: a code without a price is named by the table it stands in.
    const auto price = [&](const std::string& code, const std::string& name) {
        const int row = code.empty() ? 0 : Material_Row(g, code);
        if (row == 0 && !name.empty())
            Note_Unpriced_Code(g, "ライトバン運転経費: " + std::string(tables::Light_Van_Table) + " の" +
                                      name + " " + No_Price_Row(code));
        return row ? common::Val(g.Material_Price_Table.Price_1[row]) : 0;
    };
    g.Van_Day_Cost =
        common::Val(t.Machine_Fields[1][4]) * price(t.Machine_Codes[1], t.Machine_Fields[1][1]) +
        common::Val(t.Material_Fields[1][4]) * price(t.Material_Codes[1], t.Material_Fields[1][1]) +
        common::Val(t.Machine_Fields[2][4]) * price(t.Machine_Codes[2], t.Machine_Fields[2][1]);
    return true;
}

}  // namespace valkaro::calc
