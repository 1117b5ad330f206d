// The soil labour engine and the soil writers of single entries.
#include "estimator/domains/dositu/bukake_dositu_kijyun.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/numbers.h"
#include "common/paths.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/price_files.h"
#include "estimator/domains/dositu/bukake_dositu_henka.h"
#include "estimator/domains/dositu/dositu_ryohi_calc.h"
#include "estimator/domains/dositu/dositu_sijyou_tables.h"
#include "estimator/tables/labour_table_file.h"

namespace valkaro::dositu {

namespace {

using calc::Floor_Cut;
using calc::Ratio;
using calc::Yen;

constexpr int Crew_Rows = 15;
constexpr int Labour_Rows = 5;

// The table folder of the soil conditions' table set; a negative general edition counts as 0 and is
// stored back.
std::filesystem::path Table_Path(Global_Block& g, const std::string& file) {
    std::int16_t& edition = g.Initial_Settings.Option(2);
    if (edition < 0) edition = 0;
    const double choice = g.DOSI_JYOKEN_2.D2[1];
    // A choice of 0 goes by the general edition alone; any other value is resolved by
    // Table_Set_Suffix, which still receives the edition already raised to 0 above.
    const std::string suffix = choice == 0
                                   ? tables::Edition_Suffix(edition)
                                   : calc::Table_Set_Suffix(g, choice, edition, "地質業務", "条件入力");
    return tables::Table_File_Path(common::Program_Folder(), suffix, file);
}

// A percentage in a remark: its number with the leading blank (" 5").
std::string Percent_Text(double p) {
    return common::Str_Text(p);
}

// "積-" and " 建-" page references of a material row.
std::string Page_Reference(const Global_Block& g, int row) {
    // Row 0 is the "no row found" result of the lookups, so it must be turned away before it
    // indexes the page columns.
    if (row == 0) return {};
    const auto& m = g.Material_Price_Table;
    std::string text;
    if (!m.Page_1[static_cast<std::size_t>(row)].empty())
        text += "積-" + m.Page_1[static_cast<std::size_t>(row)];
    if (!m.Page_2[static_cast<std::size_t>(row)].empty())
        text += " 建-" + m.Page_2[static_cast<std::size_t>(row)];
    return text;
}

// The material row of a code and a size in millimetres, any loaded row; 0 when none.
int Sized_Material_Row(const Global_Block& g, std::string_view code, int size) {
    const auto& m = g.Material_Price_Table;
    // Rows count from 1, which leaves 0 free to mean not found; the first row matching both code
    // and size wins.
    for (int r = 1; r <= calc::Material_Row_Limit; ++r)
        if (m.Code[static_cast<std::size_t>(r)] == code && m.Diameter[static_cast<std::size_t>(r)] == size)
            return r;
    return 0;
}

// With the detail type Crew_Block fills breakdown rows instead of lines, Materials and Machines
// keep their table quantities, and the factor waits for Total_And_Write. Otherwise the quantities
// are converted to the entry line by line.
bool Detail(const Global_Block& g) {
    return g.Breakdown_Type_Copy != 0;
}

// One call of the engine: the working values its steps share.
class Soil_Call {
  public:
    // The members are references into the shared block, so each step writes straight through to
    // it. The sums start from the member initialisers, so an object serves one Run only.
    explicit Soil_Call(Global_Block& g)
        : g_(g), ci_(g.Calc_Item), lb_(g.Line_Block), s_(g.Initial_Settings), sw_(g.Soil_Switches) {}
    bool Run();

  private:
    bool Read_Table();
    void Row_Rules();
    void Crew_Block(bool labour_block);
    void Materials();
    void Labour_Material_Line();
    void Storage_Box();
    void Sundries();
    void Machines();
    void Total_And_Write();

    // The factor applied once more at the closing: the detail type, or the standard figures without the
    // actual ones (with both, the actual quantities already carry it).
    bool Factored_Closing() const { return Detail(g_) || Standard_Figures(); }
    // The summary type's standard figures (option 13 without the actual quantities of option 1): every line
    // shows its table figure for the table's base, unfactored, and the factor is applied once, to the block,
    // by the rate written negated with the entry, so the statement prices the item as without option 13.
    bool Standard_Figures() const { return !Detail(g_) && calc::Standard_Figures(g_); }
    // Converts a table quantity using the entered quantity q_, the table base b_ and the factor
    // f_. Callers skip it for the detail type, whose figures stay per table base.
    double Scaled(double q) const { return calc::Material_Quantity(g_, q, q_, b_, f_); }
    // Fills slot n_ without moving on. Unless the caller then calls Keep, the next line overwrites
    // the slot.
    void Line(std::string_view name, std::string_view spec, double qty, std::string_view unit, double price,
              std::string_view remark) {
        calc::Set_Line(g_, n_, name, spec, qty, unit, price, Yen(price * qty), remark);
    }
    // Reads the line just set, so it must be called before Keep. Past Max_Lines it gives 0, and a
    // line that has no slot adds nothing to the totals.
    double Amount() const { return n_ <= Max_Lines ? lb_.Amount[n_] : 0; }
    // May count past Max_Lines; Total_And_Write cuts the count back.
    void Keep() { ++n_; }
    std::string_view Material_Name() const { return g_.Material_Label_Switch == 2 ? "消耗品費" : "材料費"; }

    Global_Block& g_;
    Calc_Item_Record& ci_;
    Line_Block_Record& lb_;
    const Initial_Settings_Record& s_;
    Soil_Engine_Switches_Record& sw_;
    tables::Labour_Table_Buffer t_;
    // The factor, the entered quantity, the quantity the table's figures are for, and the sundries
    // rate in percent.
    double f_ = 1, q_ = 0, b_ = 0, p_ = 0;
    // The next free line and the next free breakdown row, both counted from 1, so the number in
    // use is one less.
    int n_ = 1, j_ = 1;
    // Table counts summed per class, indexed 1 to 10; slot 0 is not used.
    std::array<double, 11> crew_{}, labour_{};
    double crew_sum_ = 0, labour_sum_ = 0;
    // The direct personnel cost without its eighth class, the labour cost, the priced table
    // materials, and the sundries taken on the personnel cost. They are the bases for the
    // percentage lines and the running totals.
    double item_total_ = 0, labour_total_ = 0, material_total_ = 0, k_ = 0;
    bool materials_priced_ = false;
};

// Loads the table into t_, which later steps may alter, and copies its names and codes to the
// shared buffer. On failure it notes the missing table and Run gives up the entry.
bool Soil_Call::Read_Table() {
    const std::string file = g_.Engine_Args.Table_File_Name;
    const auto path = Table_Path(g_, file);
    const tables::Table_Read_Result read = tables::Buka_Read(path, tables::Full_Format, t_);
    if (!read.ok) {
        calc::Note_Missing_Table(g_, path.string(), read);
        return false;
    }
    auto& buffer = g_.Labour_Table_Buffer;
    buffer.Labour_Cost_Names = t_.Labour_Cost_Names;
    buffer.Material_Codes = t_.Material_Codes;
    buffer.Machine_Codes = t_.Machine_Codes;
    calc::Take_Reference(g_, t_, read.version);
    return true;
}

// Adjusts the loaded table in place, so it has to come after Read_Table and before any step that
// reads counts, base or rate.
void Soil_Call::Row_Rules() {
    b_ = t_.Base_Quantity;
    p_ = t_.Sundries_Rate;
    // With the base equal to the entered quantity, the table's figures are taken as covering the
    // whole entry.
    if (g_.Engine_Given_Flag == 1) b_ = q_;
    auto& o = g_.Engine_Row_Options;
    // Only the names stored for this call: the count is one past the last of them.
    const int names = std::min<int>(o.Excluded_Row_Count - 1, 30);
    // Zeroing every class of a matching row takes it out of the sums below and out of the
    // breakdown, since Crew_Block does not keep a row that adds up to 0.
    for (int r = 1; r <= Crew_Rows; ++r)
        for (int n = 1; n <= names; ++n)
            if (t_.Crew_Names[static_cast<std::size_t>(r)] == o.Excluded_Rows[static_cast<std::size_t>(n)])
                t_.Crew_Counts[static_cast<std::size_t>(r)] = {};
    // Here the entered quantity changes the crew itself: 1 drops rows 1 and 2, 3 leaves the table
    // as it is, and otherwise row 2 is multiplied by the quantity less 2. So 5 gives three times
    // row 2, and 2 gives none of it while row 1 stays.
    if (g_.Engine_Args.Engine_Mode == 5) {
        if (q_ == 1) {
            t_.Crew_Counts[1] = {};
            t_.Crew_Counts[2] = {};
        } else if (q_ != 3) {
            for (double& v : t_.Crew_Counts[2]) v *= q_ - 2;
        }
        // The quantity is already worked into the counts, so the base is cleared for the fallback
        // below to make it q_, which prevents a second scaling. The zero rate suppresses the
        // sundries line.
        b_ = 0;
        p_ = 0;
    }
    for (int k = 1; k <= 10; ++k) {
        for (int r = 1; r <= Crew_Rows; ++r)
            crew_[static_cast<std::size_t>(k)] +=
                t_.Crew_Counts[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
        for (int r = 1; r <= Labour_Rows; ++r)
            labour_[static_cast<std::size_t>(k)] +=
                t_.Labour_Cost_Counts[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
        crew_sum_ += crew_[static_cast<std::size_t>(k)];
        labour_sum_ += labour_[static_cast<std::size_t>(k)];
    }
    // Must follow the mode 5 step, which relies on it; it also covers a table that states no base.
    if (b_ == 0) b_ = q_;
    // The mode and the excluded rows are requests for one call. Left standing, they would change
    // the next entry's crew.
    g_.Engine_Args.Engine_Mode = 0;
    o.Excluded_Row_Count = 0;
}

// Run calls this twice, for the personnel and then the labour classes. Choice 0 allows both, 1
// only personnel, 2 only labour, and a block whose table counts sum to 0 is left out.
void Soil_Call::Crew_Block(bool labour_block) {
    const int choice = sw_.Crew_Block_Choice;
    if (labour_block ? !(choice == 0 || choice == 2) || !(labour_sum_ > 0)
                     : !(choice == 0 || choice == 1) || !(crew_sum_ > 0))
        return;
    const std::string_view name = labour_block ? "直接労務費" : "直接人件費";
    const int classes = labour_block ? 5 : 8;
    auto grade = [labour_block](int k) {
        return labour_block ? Soil_Labour_Classes[static_cast<std::size_t>(k - 1)]
                            : Soil_Crew_Classes[static_cast<std::size_t>(k - 1)];
    };
    const auto& own = labour_block ? labour_ : crew_;
    double& total = labour_block ? labour_total_ : item_total_;
    if (!Detail(g_)) {
        for (int k = 1; k <= classes; ++k) {
            const auto kk = static_cast<std::size_t>(k);
            double q = calc::Crew_Days(g_, own[kk], q_, b_, f_, 0.5);
            q *= sw_.Qty_Multiplier;
            const calc::Grade gr = grade(k);
            const std::string remark =
                s_.Standard_Remark() ? "標準歩掛= " + common::Format_Number(own[kk], "#0.0#") : std::string();
            Line(name, gr.name, q, "人", calc::Labour_Price(g_, gr.code), remark);
            // The eighth personnel class is shown and priced but kept out of item_total_, hence
            // out of the sundries base and Item_Labour_Total; the detail branch does the same.
            // Adding comes before Keep because Amount reads the current slot.
            if (labour_block || k <= 7) total += Amount();
            if (q > 0) Keep();
        }
        return;
    }
    std::array<double, 10> prices{};
    for (int k = 1; k <= 9; ++k) {
        const std::string_view code = k <= classes ? grade(k).code : std::string_view();
        prices[static_cast<std::size_t>(k)] = calc::Labour_Price(g_, code);
    }
    for (int k = 1; k <= classes; ++k) {
        lb_.Head_Names[static_cast<std::size_t>(k)] = std::string(grade(k).name);
        lb_.Head_Values[static_cast<std::size_t>(k)] = calc::Labour_Price_Last(g_, grade(k).code);
    }
    lb_.Head_Count = static_cast<std::int16_t>(classes);
    // Breakdown figures are for the table's base, so the entry's base becomes b_ while Value_16
    // keeps the entered quantity from Run. The closing converts between the two.
    ci_.Base_Qty = b_;
    const int rows = labour_block ? Labour_Rows : Crew_Rows;
    // j_ is not reset between the two calls, so labour rows follow the personnel rows in the same
    // breakdown, up to Max_Lines in total.
    for (int r = 1; r <= rows && j_ <= Max_Lines; ++r) {
        const auto rr = static_cast<std::size_t>(r);
        const auto jj = static_cast<std::size_t>(j_);
        lb_.Breakdown_Codes[jj] = std::string(name);
        lb_.Breakdown_Names[jj] = labour_block ? t_.Labour_Cost_Names[rr] : t_.Crew_Names[rr];
        double amount = 0, sum = 0;
        for (int k = 1; k <= 9; ++k) {
            const auto kk = static_cast<std::size_t>(k);
            const double v = labour_block ? t_.Labour_Cost_Counts[rr][kk] : t_.Crew_Counts[rr][kk];
            lb_.Breakdown_Values[kk][jj] = v;
            sum += v;
            // The total adds the raw products, while the row amount below adds each product after
            // Yen, so the two can differ slightly.
            if (labour_block || k <= 7) total += prices[kk] * v;
            amount += Yen(prices[kk] * v);
        }
        lb_.Breakdown_Values[10][jj] = 0;
        lb_.Breakdown_Amounts[jj] = amount;
        // A row with no counts keeps its slot open and the next row overwrites it.
        if (sum > 0) ++j_;
    }
}

// As used here, the fields hold the name in 1, a second description in 2, the unit number in 3,
// the quantity in 4 and the loss rate in percent in 5. Rows without a name or a positive quantity
// are passed over.
void Soil_Call::Materials() {
    for (int r = 1; r <= 15; ++r) {
        // In mode 2 Storage_Box prices this row's code as a line of its own, so listing it here
        // would charge it twice.
        if (r == 5 && sw_.Material_Mode == 2) continue;
        const auto& fields = t_.Material_Fields[static_cast<std::size_t>(r)];
        const std::string& code = t_.Material_Codes[static_cast<std::size_t>(r)];
        const double table_qty = common::Val(fields[4]);
        if (!(table_qty > 0) || fields[1].empty()) continue;
        const double loss = common::Val(fields[5]);
        double q;
        if (sw_.Material_Mode == 0) {
            // A loss rate charges only the part used up: quantity 2 at 30 percent with multiplier
            // 1 gives 0.6.
            q = loss > 0 ? table_qty * loss / 100 * sw_.Qty_Multiplier : table_qty * sw_.Qty_Multiplier;
        } else {
            // In the other modes rows 1 and 2 take their quantities from the entry's correction
            // rates, and row 3 does so if its rate is positive. Each rate is zeroed once taken, so
            // that it does not stay with the entry as a correction. The table row still needs a
            // positive quantity of its own to get this far, and Qty_Multiplier is not applied.
            double& rate_1 = ci_.Corr_Rates[1];
            double& rate_2 = ci_.Corr_Rates[2];
            double& rate_3 = ci_.Corr_Rates[3];
            q = table_qty;
            if (r == 1) {
                q = rate_1;
                rate_1 = 0;
            } else if (r == 2) {
                q = rate_2;
                rate_2 = 0;
            } else if (r == 3 && rate_3 > 0) {
                q = rate_3;
                rate_3 = 0;
            }
        }
        // Kept before scaling, because the remark states the standard quantity and not the
        // entry's.
        const double shown = q;
        if (!Detail(g_)) q = Scaled(q);
        int row = code.empty() ? 0 : calc::Material_Row(g_, code);
        // Why a material finds no price, for the message at the end of the run: the line stays, priced 0.
        std::string unpriced = code.empty() ? "材料コードがありません" : code + " は単価表にありません";
        // A diameter on the first row found means the price depends on size, so the row is looked
        // up again by code and size. Codes without a selection of their own below use 66.
        if (row != 0 && g_.Material_Price_Table.Diameter[static_cast<std::size_t>(row)] != 0) {
            int size = 66;
            int index = 0;
            if (code == "Z003" || code == "Z004" || code == "Z005") {
                // The last digit of the code picks the slot: Z003 reads choice 1, Z004 choice 2
                // and Z005 choice 3, while Z007 reads choice 4. An index outside the size list
                // gives -1, and the message tells a missing choice from an unlisted one.
                index = sw_.Bit_Size_Choice[static_cast<std::size_t>(code[3] - '2')];
                size = index >= 0 && index < 5 ? Bit_Sizes_A[static_cast<std::size_t>(index)] : -1;
            } else if (code == "Z007") {
                index = sw_.Bit_Size_Choice[4];
                size = index >= 0 && index < 7 ? Bit_Sizes_B[static_cast<std::size_t>(index)] : -1;
            }
            row = Sized_Material_Row(g_, code, size);
            unpriced = index < 0  ? code + " の径が選ばれていません"
                       : size < 0 ? code + " に選ばれた径の単価はありません"
                                  : code + " φ" + std::to_string(size) + " は単価表にありません";
        }
        if (row == 0) calc::Note_Unpriced_Material(g_, fields[1], unpriced);
        const double price = calc::Material_Price(g_, row);
        const std::string remark = loss > 0 ? fields[4] + "の損率 " + fields[5] + "％"
                                            : "標準数量= " + common::Format_Number(shown, "#0.0#");
        Line(Material_Name(), fields[1], q, tables::Unit_Text(common::CInt(common::Val(fields[3]))), price,
             remark);
        if (n_ <= Max_Lines) lb_.Spec_2[static_cast<std::size_t>(n_)] = fields[2];
        material_total_ += Amount();
        // Kept whatever the amount, unlike the crew lines, so that a material without a price
        // stays visible in the entry.
        Keep();
        materials_priced_ = true;
    }
}

// Needs labour_total_, so it runs after the labour block. A labour cost of 200,000 at 3 percent
// gives 6,000. The amount is not added to material_total_ and so does not raise the sundries base.
void Soil_Call::Labour_Material_Line() {
    const double m = t_.Material_Rate;
    if (!(m > 0)) return;
    const double price = Yen(labour_total_ * m / 100);
    calc::Set_Line(g_, n_, "材 料 費", "材 料 費", 1, "式", price, Yen(price),
                   "労務費計の" + Percent_Text(m) + "％");
    if (Amount() > 0) Keep();
}

// Like the line before it, this stays out of material_total_, and it is dropped when it has no
// amount.
void Soil_Call::Storage_Box() {
    if (sw_.Material_Mode != 2) return;
    const double price = calc::Material_Price_Of_Code(g_, t_.Material_Codes[5], "格 納 箱");
    calc::Set_Line(g_, n_, "材 料 費", "格 納 箱", 1, "式", price, Yen(price), "");
    if (Amount() > 0) Keep();
}

// Takes the first base that applies: materials, then personnel, then labour. With p_ at 5 and
// materials of 40,000 the line is 2,000. Materials and labour serve only under choice 0; under
// choice 2 no personnel cost has been summed either, so the price stays 0 and no line is kept.
void Soil_Call::Sundries() {
    if (!(p_ > 0)) return;
    const int choice = sw_.Crew_Block_Choice;
    double price = 0;
    std::string remark;
    bool personnel_case = false;
    if (material_total_ > 0 && materials_priced_ && choice == 0) {
        price = Yen(p_ * material_total_ / 100);
        remark = "材料費計の" + Percent_Text(p_) + "％";
    } else if (item_total_ > 0) {
        price = Yen(item_total_ * p_ / 100);
        remark = "直接人件費計の" + Percent_Text(p_) + "％";
        // Set in this case only, so the running Sundries_Total built at the closing holds just the
        // sundries taken on personnel cost.
        k_ = price;
        personnel_case = true;
    } else if (labour_total_ > 0 && choice == 0) {
        price = Yen(p_ * labour_total_ / 100);
        remark = "労務費計の" + Percent_Text(p_) + "％";
    }
    calc::Set_Line(g_, n_, Material_Name(), sw_.Sundries_Line_Label == 1 ? "機械経費" : "雑　　品", 1, "式",
                   price, Yen(price), remark);
    const bool kept = Amount() > 0;
    if (personnel_case && s_.Expenses_Apart()) {
        // Noted with the entry instead of a line, by the product its amount is: the rate of the direct
        // personnel cost for the quantity and the factor (actual figures carry the factor in their days
        // already). The amount scales that figure unrounded, and so does the remark: the line's price in
        // whole yen would come a yen short of it ("3,616×1.2" beside 4,340).
        const double figure = item_total_ * p_ / 100;
        // Uses Base_Qty as it stands now, which is the table base if the detail branch of
        // Crew_Block has replaced it, so it must run after that block.
        const calc::Amount_Scale scale{ci_.Value_16, ci_.Base_Qty, ci_.Base_Unit,
                                       Factored_Closing() ? f_ : 1};
        ci_.Corr_Labels[15] =
            calc::Rate_Remark("雑　品　", "雑　品 ", "直接人件費×" + Percent_Text(p_) + "％", figure, scale);
        // For a figure of 3,600, base 10, quantity 20 and factor 1.2 this stores 8,640. The return
        // that follows leaves slot n_ unkept, so the line set above is overwritten or falls
        // outside the line count.
        ci_.Corr_Rates[15] = Floor_Cut(Ratio(figure, scale.base) * scale.qty * scale.factor + 0.50001);
        return;
    }
    if (kept) Keep();
}

// Both multipliers go into the standard quantity shown in the remark; only the summary type then
// scales it to the entry. A named row is kept even when its quantity or price is 0.
void Soil_Call::Machines() {
    for (int r = 1; r <= 4; ++r) {
        const auto& fields = t_.Machine_Fields[static_cast<std::size_t>(r)];
        if (fields[1].empty()) continue;
        const double shown = common::Val(fields[4]) * sw_.Qty_Multiplier * sw_.Machine_Multiplier;
        const double q = Detail(g_) ? shown : Scaled(shown);
        Line("機械経費", fields[1], q, tables::Unit_Text(common::CInt(common::Val(fields[3]))),
             calc::Material_Price_Of_Code(g_, t_.Machine_Codes[static_cast<std::size_t>(r)], fields[1]),
             "標準数量= " + common::Format_Number(shown, "#0.0#"));
        if (n_ <= Max_Lines) lb_.Spec_2[static_cast<std::size_t>(n_)] = fields[2];
        Keep();
    }
}

void Soil_Call::Total_And_Write() {
    const int lines = std::min(n_ - 1, Max_Lines);
    const int rows = j_ - 1;
    double x = 0;
    // Breakdown rows exist only for the detail type and always take the factor here. The lines
    // below take it only when their quantities do not already carry it.
    for (int r = 1; r <= rows; ++r) x += Yen(f_ * lb_.Breakdown_Amounts[static_cast<std::size_t>(r)]);
    for (int k = 1; k <= lines; ++k) {
        const double amount = lb_.Amount[static_cast<std::size_t>(k)];
        // The small addition keeps a product that should be whole, such as 4,340 held as
        // 4,339.99999, from losing a yen in the cut.
        x += Factored_Closing() ? Floor_Cut(f_ * amount + 0.0001) : amount;
    }
    lb_.Value_51 = x;
    lb_.Line_Count = static_cast<std::int16_t>(lines);
    lb_.Breakdown_Count = static_cast<std::int16_t>(rows);
    bool written = true;
    if (x > 0) {
        if (Standard_Figures()) ci_.Value_48 = -ci_.Value_48;
        const calc::Item_Written entry = calc::Calc_Item_Write(g_);
        // Adds the amount the writer reports, not x. Dositu_Keihi_Write later works out the
        // overhead from this total.
        g_.Running_Totals.Soil_Total += entry.amount;
        written = entry.written;
        if (Standard_Figures()) ci_.Value_48 = -ci_.Value_48;
    } else {
        calc::Clear_Calc_Item(g_);  // nothing of this item passes to the next
    }
    const double base = ci_.Base_Qty, qty = ci_.Value_16;
    double& total = g_.Running_Totals.Item_Labour_Total;
    if (!written) {
        total = 0;  // the statement could not hold the entry: nothing of it counts
    } else if (Factored_Closing()) {
        // The unit cost is put through Yen before it is multiplied: 100,000 for a base of 10 at
        // factor 1.1 is 11,000 each, and 275,000 for a quantity of 25.
        total = Floor_Cut(Yen(Ratio(item_total_, base) * f_) * qty);
        sw_.Sundries_Total += Floor_Cut(Ratio(k_, base) * qty * f_ + 0.0001);
    } else {
        total = Ratio(item_total_, base) * qty;
        sw_.Sundries_Total += Floor_Cut(Ratio(k_, base) * qty + 0.0001);
    }
}

// The order matters. Value_16 must save the entered quantity before Crew_Block can replace
// Base_Qty, both crew blocks must precede the percentage lines, and Materials must precede
// Sundries. Item_Labour_Total is zeroed first, so a failed table read leaves nothing of the
// previous entry in it.
bool Soil_Call::Run() {
    g_.Running_Totals.Item_Labour_Total = 0;
    f_ = calc::Normalise_Factor(g_);
    q_ = ci_.Base_Qty;
    ci_.Value_16 = q_;
    lb_.Head_Count = 0;  // no heads of an earlier entry
    if (!Read_Table()) {
        // Row_Rules is not reached on this path, so its one-call requests are cleared here.
        g_.Engine_Args.Engine_Mode = 0;
        g_.Engine_Row_Options.Excluded_Row_Count = 0;
        calc::Clear_Calc_Item(g_);
        return false;
    }
    Row_Rules();
    Crew_Block(false);
    Crew_Block(true);
    Materials();
    Labour_Material_Line();
    Storage_Box();
    Sundries();
    Machines();
    Total_And_Write();
    return true;
}

// The price and reference text of the first loaded material row of `code` (0 and empty when none, which is
// noted with `what` for the end of the run).
double Coded_Price(Global_Block& g, std::string_view code, bool set_reference, std::string_view what) {
    const int row = code.empty() ? 0 : calc::Material_Row(g, code);
    // Callers that price several codes pass true only for the first, so the later lookups do not
    // replace the entry's page reference.
    if (set_reference) g.Line_Block.Ref_Text = Page_Reference(g, row);
    if (row == 0)
        calc::Note_Unpriced_Material(
            g, what, code.empty() ? "単価コードがありません" : std::string(code) + " は単価表にありません");
    return calc::Material_Price(g, row);
}

// The closing steps of the market writers over `lines` lines whose amounts sum to x after the factor.
void Market_Close(Global_Block& g, int lines, double x, bool rescale_rounded) {
    Calc_Item_Record& c = g.Calc_Item;
    Line_Block_Record& lb = g.Line_Block;
    const double subtotal = Floor_Cut(Ratio(x, c.Base_Qty) * c.Value_16);
    lb.Value_51 = subtotal;
    double& total = g.Running_Totals.Item_Labour_Total;
    total = subtotal;
    // In the summary type the lines show amounts without the factor while the subtotal includes
    // it; the negated rate marks the factor as applied once to the block.
    if (!Detail(g)) c.Value_48 = -c.Value_48;
    lb.Line_Count = static_cast<std::int16_t>(lines);
    const calc::Item_Written entry = calc::Calc_Item_Write(g);
    g.Running_Totals.Soil_Total += entry.amount;
    if (!entry.written) {
        total = 0;  // the statement could not hold the entry: nothing of it counts
        return;
    }
    // Rounding the unit first can change the total: 100,000 over a base and quantity of 3 becomes
    // 33,333 each and 99,999 in all, while the other branch stays at 100,000.
    if (rescale_rounded)
        total = Floor_Cut(Yen(Ratio(total, c.Base_Qty)) * c.Value_16);
    else
        total = Ratio(total, c.Base_Qty) * c.Value_16;
    if (c.Base_Qty != 0)
        g.Soil_Switches.Sundries_Total = g.Soil_Switches.Sundries_Total / c.Base_Qty * c.Value_16;
}

// One line of Base_Qty yen: the lump, printing and management writers. Returns its amount, 0 when the
// statement cannot hold it and it is not written.
double One_Line(Global_Block& g, std::string_view name, std::string_view unit, std::string_view remark) {
    // For these entries Base_Qty holds an amount in yen, not a quantity, so it serves as the price
    // of a single unit.
    Line_Block_Record& lb = g.Line_Block;
    const double price = g.Calc_Item.Base_Qty;
    const double amount = Floor_Cut(price);
    lb.Head_Count = 0;  // no breakdown: the heads of the engine item before are not repeated
    calc::Set_Line(g, 1, name, name, 1, unit, price, amount, remark);
    lb.Value_51 = amount;
    lb.Line_Count = 1;
    const calc::Item_Written entry = calc::Closing_Item_Write(g);
    g.Running_Totals.Soil_Total += entry.amount;
    return entry.written ? amount : 0;
}

// The base appears only in the remark; the amount charged still comes from Base_Qty through
// One_Line. Item_Labour_Total is not touched.
void Print_Line(Global_Block& g, std::string_view name, double base, std::string_view rate,
                std::string_view tail) {
    One_Line(
        g, name, "式",
        "\"直接調査費(" + common::Format_Comma_0(base) + ")×" + std::string(rate) + std::string(tail) + "\"");
}

}  // namespace

// A new object for each entry keeps the sums from carrying over. The result is false only when the
// table could not be read; an entry that totals 0 still returns true.
bool Dositu_Buka_Calc(Global_Block& g) {
    return Soil_Call(g).Run();
}

// Table_File_Name carries a market price code here, not the name of a table.
void Dositu_Market_Write(Global_Block& g) {
    Calc_Item_Record& c = g.Calc_Item;
    Line_Block_Record& lb = g.Line_Block;
    lb.Head_Names[1].clear();
    lb.Head_Values[1] = 0;
    lb.Head_Count = 1;
    const double price = Coded_Price(g, g.Engine_Args.Table_File_Name, true, "市場単価");
    calc::Set_Line(g, 1, c.Row_Name, c.Sheet_Title, c.Base_Qty, c.Base_Unit, price, Yen(price * c.Base_Qty),
                   "");
    // With quantity equal to base, the conversion in Market_Close leaves the amount unscaled.
    c.Value_16 = c.Base_Qty;
    Market_Close(g, 1, Yen(c.Value_48 * lb.Amount[1]), true);
}

void Dositu_Transport_Write(Global_Block& g) {
    Calc_Item_Record& c = g.Calc_Item;
    Line_Block_Record& lb = g.Line_Block;
    lb.Head_Names[1].clear();
    lb.Head_Values[1] = 0;
    lb.Head_Count = 1;
    const std::string& code = g.Engine_Args.Table_File_Name;
    // The first correction rate brings in the number of places. It is read before being cleared
    // below, where it would otherwise remain with the entry as a correction.
    const double places = c.Corr_Rates[1];
    const double price = Coded_Price(g, code, true, "市場単価");
    calc::Set_Line(g, 1, c.Row_Name, c.Sheet_Title, c.Base_Qty, c.Base_Unit, price, Yen(price * c.Base_Qty),
                   "");
    // Stays null when the code is not in the transport table. The installation price, the rental
    // price and the set-up and removal days are then 0, but all three lines are still set.
    const Transport_Code* t = nullptr;
    for (const Transport_Code& tc : Transport_Codes)
        if (Market_Code(tc.code) == code) t = &tc;
    const double set_up = t ? Coded_Price(g, Market_Code(t->installation), false, "架設・撤去") : 0;
    calc::Set_Line(g, 2, c.Row_Name, c.Sheet_Title + " 架設・撤去", places, "箇所", set_up,
                   Yen(set_up * places), "");
    // Field days and both place counts are rounded half up to whole days: 5 places at 2 a day take
    // 3 days. With 10 field days, 3 to set up and 2 to remove, the rental runs for 15.
    const double w = Floor_Cut(Dositu_Henka_Work_Days(g) + 0.5);
    const double a = t ? Floor_Cut(places / t->k1 + 0.5) : 0;
    const double r = t ? Floor_Cut(places / t->k2 + 0.5) : 0;
    c.Corr_Labels[1].clear();
    c.Corr_Rates[1] = 0;
    const double rental = t ? Coded_Price(g, Market_Code(t->rental), false, "機械器具損料") : 0;
    const double days = w + a + r;
    calc::Set_Line(g, 3, c.Row_Name, c.Sheet_Title + " 機械器具損料", days, "日", rental, Yen(rental * days),
                   "架設日数= " + common::Format_Number(a, "###") + " +作業日数= " +
                       common::Format_Number(w, "###") + " +撤去日数= " + common::Format_Number(r, "###"));
    c.Value_16 = c.Base_Qty;
    double x = 0;
    // The factor is applied and put through Yen line by line, so the subtotal agrees with the
    // separately rounded lines.
    for (int k = 1; k <= 3; ++k) x += Yen(c.Value_48 * lb.Amount[static_cast<std::size_t>(k)]);
    Market_Close(g, 3, x, false);
}

void Dositu_Market_Code_Write(Global_Block& g) {
    Calc_Item_Record& c = g.Calc_Item;
    Line_Block_Record& lb = g.Line_Block;
    // The entry's first correction rate selects the test: 7 gives D007 and 12 gives D012. Outside
    // 1 to 18 the code stays empty, and Coded_Price notes the item as unpriced.
    const int number = common::CInt(c.Corr_Rates[1]);
    std::string code;
    if (number >= 1 && number <= 18)
        code = "D" + std::string(number < 10 ? "00" : "0") + std::to_string(number);
    const double price = Coded_Price(g, code, true, "試験単価");
    const double amount = Floor_Cut(price * c.Base_Qty);
    lb.Head_Count = 0;
    calc::Set_Line(g, 1, c.Row_Name, c.Sheet_Title, c.Base_Qty, c.Base_Unit, price, amount, "");
    // Value_16 is used as the caller left it, since this writer does not set it, and no factor is
    // applied.
    const double subtotal = Floor_Cut(Ratio(amount, c.Base_Qty) * c.Value_16);
    lb.Value_51 = subtotal;
    lb.Line_Count = 1;
    g.Running_Totals.Soil_Total += calc::Calc_Item_Write(g).amount;
}

void Dositu_Lump_Write(Global_Block& g) {
    // Own copies, so the views handed on do not point into the entry while the writer works on it.
    const std::string name = g.Calc_Item.Row_Name;
    const std::string unit = g.Calc_Item.Base_Unit;
    g.Running_Totals.Item_Labour_Total = One_Line(g, name, unit, "");
}

void Dositu_Ryohi_Write(Global_Block& g) {
    Calc_Item_Record& c = g.Calc_Item;
    Line_Block_Record& lb = g.Line_Block;
    lb.Head_Count = 0;
    int lines = 0;
    double subtotal = 0;
    if (c.Type_Code != "$T000") {
        for (std::size_t k = 1; k <= 4; ++k) {
            const double amount = g.Travel_Amount[k];
            if (!(amount > 0)) continue;
            const double qty = g.Travel_Crew[k];
            // The unit price is worked back from the class amount and the crew, then multiplied
            // out again, so a line can differ by a few yen from Travel_Amount. The subtotal adds
            // the lines, so it matches what is shown.
            const double price = Yen(Ratio(amount, qty));
            calc::Set_Line(g, ++lines, "", Travel_Classes[k - 1], qty, "式", price, Floor_Cut(price * qty),
                           "");
            subtotal += lb.Amount[static_cast<std::size_t>(lines)];
        }
        c.Base_Qty = 1;
        // Filled backwards from slot 15 so that the texts end up in class order: with classes 1
        // and 3 in use, 3 goes to slot 15 and 1 to slot 14.
        std::size_t pair = 15;
        for (std::size_t k = 4; k >= 1; --k) {
            if (!(g.Travel_Amount[k] > 0)) continue;
            c.Corr_Labels[pair--] = g.Travel_Text[k];
        }
    } else {
        const double price = c.Base_Qty;
        calc::Set_Line(g, ++lines, "旅費交通費", "旅費交通費", 1, "式", price, Floor_Cut(price), "");
        subtotal = lb.Amount[1];
    }
    lb.Value_51 = subtotal;
    lb.Line_Count = static_cast<std::int16_t>(lines);
    g.Running_Totals.Soil_Total += calc::Closing_Item_Write(g).amount;
}

void Dositu_Print_Write(Global_Block& g) {
    // The survey cost in the remark is worked back from the amount: 16,000 / 0.016 gives
    // 1,000,000. The limit in the tail is text only.
    Print_Line(g, "印刷製本費", g.Calc_Item.Base_Qty / 0.016, "0.016", ":上限20万円");
}

void Dositu_Print_Write2(Global_Block& g) {
    // Takes the fixed part off before dividing: 260,451 less 45,451 is 215,000, which over 0.0215
    // gives 10,000,000.
    Print_Line(g, "印刷製本費", (g.Calc_Item.Base_Qty - 45451) / 0.0215, "0.0215", "+45,451");
}

void Dositu_Sekou_Write(Global_Block& g) {
    Print_Line(g, "施工管理費", g.Calc_Item.Base_Qty / 0.007, "0.007", "");
}

double Dositu_Keihi_Rate(double s, bool foundation) {
    double r;
    if (s <= 1000000)
        r = 0.471;
    else if (s > 30000000)
        r = 0.28;
    else
        r = 385.8 * std::pow(s, -0.1523) / 100;
    // Reduced before the rounding, so 0.471 becomes 0.4239 and then 0.424.
    if (foundation) r *= 0.9;
    return Floor_Cut(r * 1000 + 0.5) / 1000;
}

void Dositu_Keihi_Write(Global_Block& g) {
    Line_Block_Record& lb = g.Line_Block;
    // Soil_Total has to be complete, so this must run after the soil entries that feed it. The
    // overhead itself is not added back to that total.
    const double s = g.Running_Totals.Soil_Total;
    const double r = Dositu_Keihi_Rate(
        s, calc::Contractor_Of(g, calc::Contractor_List::Soil) == calc::Contractor::Foundation);
    lb.Head_Count = 0;
    calc::Set_Line(g, 1, "直接・間接調査費", "直接・間接調査費", 1, "単", s, s, "");
    calc::Set_Line(g, 2, "諸経費", "諸経費", r * 100, "％", s, r * s, "");
    lb.Value_51 = lb.Amount[1];
    lb.Line_Count = 2;
    calc::Closing_Item_Write(g);
}

void Dositu_Material_Write(Global_Block& g) {
    Line_Block_Record& lb = g.Line_Block;
    const double k = g.Soil_Switches.Sundries_Total;
    lb.Head_Count = 0;
    if (g.Initial_Settings.Expenses_Apart()) {
        calc::Set_Line(g, 1, "材料費", "材料費", 0, "", 0, 0, "");
        calc::Set_Line(g, 2, "雑　品", "雑　品", 1, "式", k, k, "");
    } else {
        calc::Set_Line(g, 1, "材料費", "材料費", 1, "単", k, k, "");
        calc::Set_Line(g, 2, "雑　品", "雑　品", 100, "単", k, k, "");
    }
    lb.Value_51 = lb.Amount[1];
    lb.Line_Count = 2;
    calc::Closing_Item_Write(g);
}

void Dositu_Total_Write(Global_Block& g) {
    // Makes sure that index 1 exists before it is read; a list that is too short is filled up with
    // zeros.
    if (g.Domain_Totals.size() < 2) g.Domain_Totals.resize(11, 0.0);
    Line_Block_Record& lb = g.Line_Block;
    const double p = g.Domain_Totals[1];
    const double r2 = calc::Contractor_Rate(g, calc::Contractor_List::Soil, 1.2, 1.0);
    const double r3 = g.DOSI_JYOKEN_2.D2[3];
    lb.Head_Count = 0;
    calc::Set_Line(g, 1, "直接人件費", "直接人件費", 1, "単", p, p, "");
    calc::Set_Line(g, 2, "諸経費", "諸経費", 100 * r2, "％", p, r2 * p, "");
    const double base = lb.Amount[2] + lb.Unit_Price[2];
    calc::Set_Line(g, 3, "技術経費", "技術経費", r3, "％", base, r3 / 100 * base, "");
    lb.Value_51 = lb.Amount[1];
    lb.Line_Count = 3;
    calc::Closing_Item_Write(g);
}

}  // namespace valkaro::dositu
