// The site-technical-work engines and overhead block.
#include "estimator/domains/sekou/bukake_sekou_kijyun.h"

#include "common/numbers.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/norin_soku_buka_calc.h"
#include "estimator/calc/price_files.h"
#include "estimator/domains/hosyou/bukake_hosyou_kijyun.h"
#include "estimator/tables/labour_table_file.h"

namespace valkaro::sekou {

namespace {

using calc::Floor_Cut;
using calc::Yen;

std::string Sign_Text(double v) {
    return common::Str_Text(v);
}

}  // namespace

// The result can fall outside 1 to 5 when the record holds an index the list does not have, so
// callers check the range before they use it as a subscript.
int Grade_Column(double list_index) {
    return common::CInt(list_index) + 2;
}

double Overtime_Rate(const Global_Block& g, double day_price) {
    // A day price of 40,000 with a premium of 125 and a factor of 1 gives 40,000 / 8 × 125 / 100 ×
    // 1 = 6,250 an hour. The result is left unrounded.
    return day_price * 1 / 8 * g.GENBA.D1[10] / 100 * g.GENBA.D1[11];
}

// Builds an otherwise empty crew table with one filled cell and prices that as a table-based item
// would be priced. Sekou_Calc_Mode and the item's Base_Qty must be set before the call. The total
// is set to 0 first, so it holds this entry alone and the caller adds it up.
void Sekou_Buka_Calc(Global_Block& g) {
    Calc_Item_Record& ci = g.Calc_Item;
    Line_Block_Record& lb = g.Line_Block;
    const Initial_Settings_Record& s = g.Initial_Settings;
    const auto& v = g.GENBA.D1;
    const int mode = g.Work_Mode_Flags.Sekou_Calc_Mode;
    const double f = calc::Normalise_Factor(g);
    const double q = ci.Base_Qty;
    // The entered quantity is kept here because the detail branch below overwrites Base_Qty with
    // 1.
    ci.Value_16 = q;
    std::array<std::array<double, 11>, 19> crew{};
    const int column = Grade_Column(mode == 1 ? v[6] : v[7]);
    // Modes 1 and 3 count one person per unit; mode 2 takes value 9 as the count for a month. With
    // list index 1 and value 9 at 20, column 3 holds 20, and at a price of 30,000 the detail row
    // comes to 600,000. The range check keeps a stray list index from writing outside the row.
    if (column >= 1 && column <= 10) crew[1][static_cast<std::size_t>(column)] = mode == 2 ? v[9] : 1;
    const std::string row_name = mode == 1 ? "管理技術者" : "現場技術員";
    double& total = g.Running_Totals.Item_Labour_Total;
    total = 0;
    constexpr double base = 1;
    std::array<double, 6> prices{};
    for (std::size_t c = 1; c <= Sekou_Grades.size(); ++c) {
        prices[c] = calc::Labour_Price(g, Sekou_Grades[c - 1].code);
        // From here on the prices are hourly in mode 3, so both branches below can treat all three
        // modes alike.
        if (mode == 3) prices[c] = Overtime_Rate(g, prices[c]);
    }
    if (g.Breakdown_Type_Copy == 0) {
        int n = 0;
        for (std::size_t c = 1; c <= Sekou_Grades.size(); ++c) {
            double sum = 0;
            for (int r = 1; r <= 18; ++r) sum += crew[static_cast<std::size_t>(r)][c];
            const double qty = calc::Crew_Days(g, sum, q, base, f, 0.50001);
            const double amount = Yen(prices[c] * qty);
            calc::Set_Line(g, n + 1, "直接人件費", Sekou_Grades[c - 1].name, qty, "人", prices[c], amount,
                           s.Standard_Remark() ? "標準歩掛= " + common::Format_Number(sum, "#0.0#") : "");
            total += amount;
            if (qty > 0) ++n;
        }
        hosyou::Write_Summary_Entry(g, n, f, true, total);
    } else {
        for (std::size_t c = 1; c <= Sekou_Grades.size(); ++c) {
            lb.Head_Names[c] = Sekou_Grades[c - 1].name;
            // The overtime head shows the rate to the yen; the amounts take it unrounded.
            lb.Head_Values[c] = mode == 3 ? Floor_Cut(prices[c] + 0.5) : prices[c];
        }
        lb.Head_Count = static_cast<std::int16_t>(Sekou_Grades.size());
        ci.Base_Qty = base;
        int j = 0;
        double rows_total = 0;
        for (std::size_t r = 1; r <= 18; ++r) {
            double sum = 0, amount = 0;
            for (std::size_t c = 1; c <= 10; ++c) {
                // Slot j + 1 is filled before it is known whether the row has a crew. An empty row
                // leaves j where it was, so its zeros are overwritten by the next row or stay
                // beyond the count. All ten columns are written, though only the first five have
                // prices.
                lb.Breakdown_Values[c][static_cast<std::size_t>(j + 1)] = crew[r][c];
                sum += crew[r][c];
                if (c > Sekou_Grades.size()) continue;
                amount += Yen(prices[c] * crew[r][c]);
                // The total adds the bare products while the row amount adds each product after
                // Yen, so the two can differ slightly. Neither includes the factor f, which is
                // applied to the row amount below and handed to the writer separately.
                total += prices[c] * crew[r][c];
            }
            if (!(sum > 0)) continue;
            ++j;
            lb.Breakdown_Codes[j] = "直接人件費";
            lb.Breakdown_Names[j] = r == 1 ? row_name : std::string();
            lb.Breakdown_Amounts[j] = amount;
            rows_total += Yen(f * amount);
        }
        hosyou::Write_Detail_Entry(g, 0, j, rows_total, 0, f, total);
    }
}

bool Sekou_Soku_Buka_Calc(Global_Block& g) {
    Calc_Item_Record& ci = g.Calc_Item;
    Line_Block_Record& lb = g.Line_Block;
    const Initial_Settings_Record& s = g.Initial_Settings;
    const auto& v = g.GENBA.D1;
    double& total = g.Running_Totals.Item_Labour_Total;
    // Set to 0 before the table is read, so a failed read leaves no total from the entry before.
    total = 0;
    const double f = calc::Normalise_Factor(g);
    const double q = ci.Base_Qty;
    ci.Value_16 = q;
    const auto path = calc::Agri_Survey_Table_Path(g, g.Engine_Args.Table_File_Name);
    tables::Labour_Table_Buffer t;
    const tables::Table_Read_Result read = tables::Buka_Read(path, tables::Agri_Survey_Format, t);
    if (!read.ok) {
        calc::Note_Missing_Table(g, path.string(), read);
        calc::Clear_Calc_Item(g);
        return false;
    }
    g.Engine_Args.Engine_Mode = 0;
    // Only names and codes go to the shared buffer. The quantities put into t below stay local to
    // this call.
    g.Labour_Table_Buffer.Crew_Names = t.Crew_Names;
    g.Labour_Table_Buffer.Material_Codes = t.Material_Codes;
    g.Labour_Table_Buffer.Machine_Codes = t.Machine_Codes;
    // The van's gasoline, running hours and standing days come from the input record, by days or months.
    const double per = v[8] != 0 ? v[9] : 1;
    // The quantity is stored as text because the table's fields are text, and quantity_line reads
    // it back as a number. With months chosen, value 9 at 20 and value 14 at 3.5, the field
    // becomes 70; with days it stays 3.5.
    t.Material_Fields[1][4] = common::Plain_Number_Text(v[14] * per);
    t.Machine_Fields[1][4] = common::Plain_Number_Text(v[16] * per);
    t.Machine_Fields[2][4] = common::Plain_Number_Text(v[18] * per);
    double base = t.Base_Quantity;
    if (base == 10000) base = 1;
    // The order of these tests matters: a table base of 10000 becomes 1, a base of 0 becomes the
    // entered quantity, and the flag below replaces either result with the entered quantity.
    if (base == 0) base = q;
    if (g.Engine_Given_Flag == 1) base = q;
    const double rounding = calc::Round_Factor(g);
    // Grown only when too short, so subscripts 1 to 10 are valid and the days already added by
    // other entries are kept.
    if (g.Field_Days_Office.size() < 11) g.Field_Days_Office.resize(11, 0.0);
    if (g.Field_Days.size() < 11) g.Field_Days.resize(11, 0.0);
    for (std::size_t r = 1; r <= 15; ++r) {
        std::vector<double>& days = t.Office_Field_Flags[r] == 0 ? g.Field_Days_Office : g.Field_Days;
        for (std::size_t c = 1; c <= 10; ++c) days[c] += calc::Step_Round(f * t.Crew_Counts[r][c], rounding, 0.5);
    }
    std::array<double, 7> prices{};
    for (std::size_t c = 1; c <= 6; ++c) prices[c] = calc::Labour_Price(g, calc::Survey_Grades[c - 1].code);
    // A material is priced at the entered gasoline price when the prices know it and give it no diameter;
    // otherwise, as an unknown code, at 0, which is told at the end of the run.
    const auto unknown = [&](const std::string& code, const std::string& name) {
        calc::Note_Unpriced_Material(
            g, name, code.empty() ? "材料コードがありません" : code + " は単価表にありません");
        return 0.0;
    };
    const auto material_price = [&](const std::string& code, const std::string& name) {
        const int row = code.empty() ? 0 : calc::Material_Row(g, code);
        if (row == 0) return unknown(code, name);
        if (g.Material_Price_Table.Diameter[static_cast<std::size_t>(row)] == 0) return v[15];
        calc::Note_Unpriced_Material(g, name, code + " は径ごとの単価しかありません");
        return 0.0;
    };
    const auto machine_price = [&](int r, const std::string& code, const std::string& name) {
        // K113 is tested first, so the van itself needs no row in the material table. For the
        // other codes that table only decides whether the code is known; the price comes from the
        // record, value 17 for machine row 1 and value 19 for later rows.
        if (code == "K113") {
            g.Vehicle_Used_Flag = 1;
            calc::Note_Held(g, g.Van_Day_Cost_Notes);
            return g.Van_Day_Cost;
        }
        if (code.empty() || calc::Material_Row(g, code) == 0) return unknown(code, name);
        return r == 1 ? v[17] : v[19];
    };
    const bool detail = g.Breakdown_Type_Copy != 0;
    double worker = 0, materials = 0, machines = 0;
    int n = 0;
    if (!detail) {
        for (std::size_t c = 1; c <= 6; ++c) {
            double sum = 0;
            for (std::size_t r = 1; r <= 15; ++r) sum += t.Crew_Counts[r][c];
            const double qty = calc::Crew_Days(g, sum, q, base, f, 0.5);
            const double amount = Yen(prices[c] * qty);
            calc::Set_Line(g, n + 1, "直接人件費", calc::Survey_Grades[c - 1].name, qty, "人", prices[c],
                           amount,
                           s.Standard_Remark() ? "標準歩掛= " + common::Format_Number(sum, "#0.0#") : "");
            // Grades 1 to 4 make up the labour total. Grade 5 is gathered apart in worker, and
            // grade 6 gets a line but enters neither sum.
            if (c <= 4) total += amount;
            if (c == 5) worker += amount;
            if (qty > 0) ++n;
        }
    } else {
        for (std::size_t c = 1; c <= 5; ++c) {
            lb.Head_Names[c] = calc::Survey_Grades[c - 1].name;
            lb.Head_Values[c] = prices[c];
        }
        lb.Head_Count = 5;
        ci.Base_Qty = base;
    }
    int j = 0;
    double rows_total = 0;
    if (detail) {
        for (std::size_t r = 1; r <= 15; ++r) {
            double sum = 0, amount = 0;
            for (std::size_t c = 1; c <= 10; ++c) {
                // Columns 6 to 10 are written as 0 so that the slot keeps nothing from earlier
                // use.
                const double fig = c <= 5 ? t.Crew_Counts[r][c] : 0;
                lb.Breakdown_Values[c][static_cast<std::size_t>(j + 1)] = fig;
                if (c > 5) continue;
                sum += fig;
                amount += Yen(prices[c] * fig);
                if (c <= 4) total += prices[c] * fig;
                if (c == 5) worker += prices[c] * fig;
            }
            if (!(sum > 0)) continue;
            ++j;
            lb.Breakdown_Codes[j] = "直接人件費";
            lb.Breakdown_Names[j] = t.Crew_Names[r];
            lb.Breakdown_Amounts[j] = amount;
            rows_total += Yen(f * amount);
        }
    }
    // The summary lines take the factor as the crews' days above: actual figures (initial setting 1) show
    // them for the whole period, the block then being for the Q days or months, and the van costs what it
    // costs without the setting; standard figures (setting 13) leave the factor to the closing.
    const auto quantity_line = [&](const char* name, const auto& fields, double price) {
        const double qty = common::Val(fields[4]);
        const double shown = detail ? qty : calc::Material_Quantity(g, qty, q, base, f);
        const double amount = Yen(price * shown);
        // Unlike the labour lines, n moves on here whatever the amount, so a material without a
        // price still shows as a line at 0. The count may run past Max_Lines, hence the guard on
        // Spec_2 and the cut of n further down.
        calc::Set_Line(g, ++n, name, fields[1], shown, tables::Unit_Text(static_cast<int>(common::Val(fields[3]))),
                       price, amount, detail ? "" : "標準数量= " + common::Format_Number(qty, "#0.0#"));
        if (n <= Max_Lines) lb.Spec_2[n] = fields[2];
        return amount;
    };
    for (std::size_t r = 1; r <= 15; ++r) {
        const auto& fields = t.Material_Fields[r];
        // A row without quantity or name is passed over before its price is looked up, so it
        // raises no note about an unknown code. Gasoline entered as 0 drops out this way. The
        // machine rows below are tested by name only and appear even at quantity 0.
        if (!(common::Val(fields[4]) > 0) || fields[1].empty()) continue;
        materials += quantity_line("材料費", fields, material_price(t.Material_Codes[r], fields[1]));
    }
    const auto rate_text = [&](double rate) {
        return detail ? common::Format_Number(rate, "0.0#") : Sign_Text(rate);
    };
    if (t.Sundries_Rate > 0) {
        // A rate of 5 on materials of 12,340 gives 617. The sum in materials is not raised by it,
        // and a result of 0 leaves n unchanged so that the next line takes the slot.
        const double price = Yen(t.Sundries_Rate * materials / 100);
        calc::Set_Line(g, n + 1, "材料費", "雑　　品", 1, "式", price, Yen(price),
                       "材料費計の" + rate_text(t.Sundries_Rate) + "％");
        if (Yen(price) > 0) ++n;
    }
    for (std::size_t r = 1; r <= 5; ++r) {
        const auto& fields = t.Machine_Fields[r];
        if (fields[1].empty()) continue;
        machines += quantity_line("機械経費", fields,
                                  machine_price(static_cast<int>(r), t.Machine_Codes[r], fields[1]));
    }
    const double equipment = t.Material_Rate;
    if (equipment > 0) {
        // Read before the equipment amount is added to machines, so the rate is not applied to
        // itself.
        const double on = detail ? total + materials + machines : total + materials + worker + machines;
        const double price = Yen(on * equipment / 100);
        calc::Set_Line(g, n + 1, "機械経費", "雑器材", 1, "式", price, Yen(price),
                       "人件費+材料費+機械経費の" + rate_text(equipment) + "％");
        if (Yen(price) > 0) {
            machines += Yen(price);
            ++n;
        }
    }
    // Keeps the loop over the line amounts below, and the count given to the writers, within the
    // line block.
    n = std::min(n, static_cast<int>(Max_Lines));
    if (!detail) {
        hosyou::Write_Summary_Entry(g, n, f, false, total);
    } else {
        double lines_total = 0;  // the detail lines count unfactored here
        for (int i = 1; i <= n; ++i) lines_total += lb.Amount[i];
        hosyou::Write_Detail_Entry(g, n, j, rows_total, lines_total, f, total);
    }
    return true;
}

void Sekou_Total_Write(Global_Block& g) {
    // D2[2] is the technical-expense rate in percent. The generator replaces a stored 0 with 20 at
    // the start of its run, so this has to come after that step.
    hosyou::Expense_Overhead_Write(g, calc::Contractor_Rate(g, calc::Contractor_List::Site_Work, 0.9, 0.7),
                                   g.GENBA_JYOKEN.D2[2]);
}

}  // namespace valkaro::sekou
