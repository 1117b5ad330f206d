// The short-table labour engine of the sewerage, parks and water-supply estimates.
#include "estimator/calc/short_table_engine.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "common/numbers.h"
#include "common/paths.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/price_files.h"
#include "estimator/tables/labour_table_file.h"

namespace valkaro::calc {

namespace {

constexpr int Rows = 15;
// Grades 1 to 7 count in the item total; the draughtsman (8) does not.
constexpr int Labour_Grades = 7;
constexpr int Detail_Heads = 8;

void Clear_One_Shot(Global_Block& g) {
    g.Engine_Args.Engine_Mode = 0;
    g.Engine_Row_Options.Excluded_Row_Count = 0;
}

// An entry not written keeps nothing for the next one: its pairs and reference text go, as
// Calc_Item_Write would have cleared them. The generator's Correction_Text stays as it set it.
void Drop_Entry(Global_Block& g) {
    const std::string correction = g.Correction_Text;
    Clear_Calc_Item(g);
    g.Correction_Text = correction;
}

void Scale_Row(tables::Labour_Table_Buffer& t, int row, double by) {
    for (int c = 1; c <= 10; ++c) t.Crew_Counts[row][c] *= by;
}

void Add_To_Group(const Short_Table_Setup& setup, double amount) {
    if (setup.group_total) *setup.group_total += amount;
}

}  // namespace

bool Short_Table_Calc(Global_Block& g, const Short_Table_Setup& setup, double table_set_choice) {
    Calc_Item_Record& ci = g.Calc_Item;
    Line_Block_Record& b = g.Line_Block;
    Running_Totals_Record& rt = g.Running_Totals;
    Initial_Settings_Record& s = g.Initial_Settings;
    rt.Item_Labour_Total = 0;

    const double f = Normalise_Factor(g);
    const double q = ci.Base_Qty;
    ci.Value_16 = q;
    if (s.Option(2) < 0) s.Option(2) = 0;
    const std::filesystem::path& program = common::Program_Folder();
    const std::string suffix = Table_Set_Suffix(g, table_set_choice, s.Option(2), ci.Domain_Name, "条件入力");
    const std::string& name = g.Engine_Args.Table_File_Name;
    const Engine_Row_Options_Record& o = g.Engine_Row_Options;
    const bool meetings = g.Engine_Args.Engine_Mode == 5;
    // An item that changes crews (a cut second row, rows left out, meetings) works on a copy of its own;
    // every other one prices from the run's one parse of the table, as a copy read afresh would give it, and
    // builds no table of its own.
    const bool own_copy = g.Work_Mode_Flags.Row2_Cut_Flag == 1 || o.Excluded_Row_Count > 1 || meetings;
    // Buka_Read finds the file's name without regard to letter case, so it is given the name as it stands
    // (Table_Read_Path, worked out once per run); a missing table is named by the path Table_File_Path gives.
    std::filesystem::path scratch;
    const std::filesystem::path& path = tables::Table_Read_Path(program, suffix, name, scratch);
    tables::Table_Read_Result read;
    const tables::Labour_Table_Buffer* shared =
        own_copy ? nullptr : tables::Run_Table(path, tables::Short_15_Format, read);
    std::unique_ptr<tables::Labour_Table_Buffer> own;
    if (!shared) {
        own = std::make_unique<tables::Labour_Table_Buffer>();
        read = tables::Buka_Read(path, tables::Short_15_Format, *own);
    }
    if (!read.ok) {
        Note_Missing_Table(g, tables::Table_File_Path(program, suffix, name).string(), read);
        Clear_One_Shot(g);
        Drop_Entry(g);
        return false;
    }
    const tables::Labour_Table_Buffer& t = shared ? *shared : *own;
    Take_Reference(g, t, read.version);
    double base = t.Base_Quantity;
    if (setup.quantity_is_base ? !meetings : g.Engine_Given_Flag == 1) base = q;
    if (setup.quantity_is_base && !meetings) ci.Sheet_Title = t.Crew_Names[1];
    if (g.Work_Mode_Flags.Row2_Cut_Flag == 1)
        for (int c = 1; c <= 10; ++c)
            own->Crew_Counts[2][c] = Step_Round(own->Crew_Counts[2][c] * 0.4, 10, 0.500001);
    if (o.Excluded_Row_Count > 1) {
        const int names = std::min<int>(o.Excluded_Row_Count - 1, 30);
        for (int r = 1; r <= Rows; ++r)
            for (int n = 1; n <= names; ++n)
                if (own->Crew_Names[r] == o.Excluded_Rows[n]) Scale_Row(*own, r, 0);
    }
    if (meetings) {
        if (const int cut = g.Engine_Switches.Meeting_Staff_Cut; cut > 0)
            for (int r = 1; r <= 3; ++r)
                for (int c = 1; c <= 10; ++c)
                    if (own->Crew_Counts[r][c] == 3) own->Crew_Counts[r][c] = 3 - cut;
        // The standard meetings table is for three meetings.
        if (q == 1) {
            Scale_Row(*own, 1, 0);
            Scale_Row(*own, 2, 0);
        } else if (q != 3) {
            Scale_Row(*own, 2, q - 2);
        }
        base = 0;
    }
    if (base == 0) base = q;
    Clear_One_Shot(g);

    bool written = false;
    if (g.Breakdown_Type_Copy == 0) {
        std::array<double, 11> sums{};
        for (int r = 1; r <= Rows; ++r)
            for (int c = 1; c <= 10; ++c) sums[static_cast<std::size_t>(c)] += t.Crew_Counts[r][c];
        const double d = Round_Factor(g);
        int n = 0;
        for (std::size_t k = 1; k <= setup.grades.size(); ++k) {
            const double sum = sums[k];
            double raw, adder = 0.5;
            if (s.Actual_Figures()) {
                raw = Ratio(q, base) * sum * f;
            } else {
                raw = s.Standard_Quantities() ? sum : sum * f;
                if (!s.Standard_Quantities()) adder = setup.plain_adder;
                ci.Base_Qty = base;
            }
            double x = Step_Round(raw, d, adder);
            if (x == 0) x = raw;
            if (!(x > 0)) continue;
            const Grade& grade = setup.grades[k - 1];
            const double price = Labour_Price(g, grade.code);
            const double amount = Yen(price * x);
            const std::string remark =
                s.Standard_Remark() ? "標準歩掛= " + common::Format_Number(sum, "#0.0#") : std::string();
            Set_Line(g, ++n, "直接人件費", grade.name, x, "人", price, amount, remark);
            if (k <= Labour_Grades) rt.Item_Labour_Total += amount;
        }
        b.Head_Count = 0;
        // Option 1 puts the factor into the line quantities already; option 13 must not apply it again.
        const bool standard_qty = Standard_Figures(g);
        double sum = 0;
        for (int i = 1; i <= n; ++i) sum += standard_qty ? Yen(f * b.Amount[i]) : b.Amount[i];
        b.Value_51 = standard_qty ? Yen(Ratio(sum, ci.Base_Qty) * ci.Value_16) : sum;
        // An entry left unwritten because its block comes to nothing still scales its total; one the
        // statement could not hold counts nothing.
        bool refused = false;
        if (b.Value_51 > 0 || setup.write_empty_summary || (standard_qty && setup.write_empty_standard)) {
            b.Line_Count = static_cast<std::int16_t>(n);
            if (standard_qty) ci.Value_48 = -f;
            const Item_Written entry = Calc_Item_Write(g);
            Add_To_Group(setup, entry.amount);
            written = entry.written;
            refused = !written;
            ci.Value_48 = f;
        }
        rt.Item_Labour_Total =
            refused        ? 0
            : standard_qty ? Floor_Cut(Yen(Ratio(rt.Item_Labour_Total, ci.Base_Qty) * f) * ci.Value_16)
                           : Floor_Cut(Floor_Cut(Ratio(rt.Item_Labour_Total, ci.Base_Qty)) * ci.Value_16);
    } else {
        // Heads take the last row with the grade's code, cells the first; a grade without a row and the
        // columns without a grade are priced at 0.
        std::array<double, 11> prices{};
        for (std::size_t k = 1; k <= Detail_Heads; ++k) {
            const bool graded = k <= setup.grades.size();
            b.Head_Names[static_cast<int>(k)] =
                graded ? std::string(setup.grades[k - 1].name) : std::string();
            const Labour_Price_Pair both =
                graded ? Labour_Prices(g, setup.grades[k - 1].code) : Labour_Price_Pair{};
            b.Head_Values[static_cast<int>(k)] = both.last;
            prices[k] = both.first;
        }
        b.Head_Count = Detail_Heads;
        ci.Base_Qty = base;
        int rows = 0;
        double x = 0;
        for (int r = 1; r <= Rows; ++r) {
            double crews = 0;
            for (int c = 1; c <= setup.cell_classes; ++c) crews += t.Crew_Counts[r][c];
            if (!(crews > 0)) continue;
            ++rows;
            b.Breakdown_Codes[rows] = "直接人件費";
            b.Breakdown_Names[rows] = t.Crew_Names[r];
            double row_amount = 0;
            for (int c = 1; c <= 10; ++c) {
                const double crew = c <= setup.cell_classes ? t.Crew_Counts[r][c] : 0;
                const double price = prices[static_cast<std::size_t>(c)];
                b.Breakdown_Values[c][rows] = crew;
                row_amount += Yen(price * crew);
                if (c <= Labour_Grades)
                    rt.Item_Labour_Total += setup.detail_total_rounded ? Yen(price * crew) : price * crew;
            }
            b.Breakdown_Amounts[rows] = row_amount;
            x += Yen(f * row_amount);
        }
        b.Value_51 = Yen(Ratio(x, ci.Base_Qty) * ci.Value_16);
        b.Line_Count = 0;
        b.Breakdown_Count = static_cast<std::int16_t>(rows);
        const Item_Written entry = Calc_Item_Write(g);
        Add_To_Group(setup, entry.amount);
        written = entry.written;
        rt.Item_Labour_Total =
            written ? Floor_Cut(Yen(Ratio(rt.Item_Labour_Total, ci.Base_Qty) * f) * ci.Value_16) : 0;
    }
    for (int i = 1; i <= 8; ++i) b.Amount[i] = 0;
    if (!written) Drop_Entry(g);
    return written;
}

void Overhead_Entry_Write(Global_Block& g, double expense_rate, double tech_percent, bool always_tech_line,
                          int group) {
    Line_Block_Record& b = g.Line_Block;
    const auto at = static_cast<std::size_t>(group);
    const double p = group >= 1 && at < g.Domain_Totals.size() ? g.Domain_Totals[at] : 0;
    b.Head_Count = 0;  // no breakdown: the heads of the engine item before are not repeated
    Set_Line(g, 1, "直接人件費", "直接人件費", 1, "単", p, p, "");
    Set_Line(g, 2, "諸経費", "諸経費", 100 * expense_rate, "％", p, expense_rate * p, "");
    b.Line_Count = 2;
    if (tech_percent != 0 || always_tech_line) {
        const double base = b.Amount[2] + b.Unit_Price[2];
        Set_Line(g, 3, "技術経費", "技術経費", tech_percent, "％", base, tech_percent / 100 * base, "");
        b.Line_Count = 3;
    }
    b.Value_51 = b.Amount[1];
    Closing_Item_Write(g);
}

void Lump_Entry_Write(Global_Block& g, std::string_view name, double* group_total) {
    Line_Block_Record& b = g.Line_Block;
    const double price = g.Calc_Item.Base_Qty;
    const double amount = Floor_Cut(price * 1);
    b.Head_Count = 0;  // no breakdown, as the overhead entry
    Set_Line(g, 1, name, name, 1, "式", price, amount, "");
    b.Value_51 = amount;
    b.Line_Count = 1;
    const Item_Written entry = Closing_Item_Write(g);
    if (group_total) *group_total += entry.amount;
    g.Running_Totals.Item_Labour_Total = entry.written ? amount : 0;
}

}  // namespace valkaro::calc
