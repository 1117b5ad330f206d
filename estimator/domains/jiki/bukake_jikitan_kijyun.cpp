// The magnetic-exploration labour engine, the machine costs and the closing writers.
#include "estimator/domains/jiki/bukake_jikitan_kijyun.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/paths.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/price_files.h"
#include "estimator/tables/labour_table_file.h"

namespace valkaro::jiki {

namespace {

using calc::Floor_Cut;
using calc::Ratio;
using calc::Yen;

constexpr int Crew_Rows = 15;
constexpr int Wage_Rows = 5;

std::string Text(double v) {
    return common::Plain_Number_Text(v);
}

// The table folder of the magnetic conditions' table set; a negative general edition counts as 0 and is
// stored back.
std::filesystem::path Table_Path(Global_Block& g, const std::string& file) {
    std::int16_t& edition = g.Initial_Settings.Option(2);
    if (edition < 0) edition = 0;
    return tables::Table_File_Path(
        common::Program_Folder(),
        calc::Table_Set_Suffix(g, g.JIKI_JYOKEN.D2[5], edition, "磁気探査業務", "条件入力"), file);
}

// The names and codes the engines leave in the shared table image.
void Keep_Names(Global_Block& g, const tables::Labour_Table_Buffer& t) {
    g.Labour_Table_Buffer.Labour_Cost_Names = t.Labour_Cost_Names;
    g.Labour_Table_Buffer.Material_Codes = t.Material_Codes;
    g.Labour_Table_Buffer.Machine_Codes = t.Machine_Codes;
}

double Labour_Price_Of(const Global_Block& g, std::string_view code) {
    return code.empty() ? 0 : calc::Labour_Price(g, code);
}

int Unit_Index(const std::string& field) {
    return common::CInt(common::Val(field));
}

// One call of the engine: the working values its phases share.
class Jiki_Call {
  public:
    explicit Jiki_Call(Global_Block& g)
        : g_(g), ci_(g.Calc_Item), lb_(g.Line_Block), s_(g.Initial_Settings), staff_(Jiki_Staff_Classes) {}

    bool Run();

  private:
    bool Read_Table();
    void Rearrange();
    void Sums_And_Worker_Move();
    void Personnel();
    void Wages();
    void Survey_Wages();
    bool Lay_Out_Breakdown();
    void Consumables();
    void Material_Percentage();
    void Sundries();
    void Machines();
    void Okinawa_Lines();
    // Whether the entry was written or had nothing to write: false when the statement could not hold it.
    bool Total_And_Write();
    void Scale_Totals();

    bool Detail() const { return g_.Breakdown_Type_Copy != 0; }
    bool Actual_Figures() const { return s_.Actual_Figures(); }
    bool Standard_Figures() const { return calc::Standard_Figures(g_); }
    double& Rate(int k) { return ci_.Corr_Rates[static_cast<std::size_t>(k)]; }
    // Days of a crew or wage sum by the three rules of the output options, rounded with the zero fallback.
    double Days(double sum);
    // A material or machine quantity of the summary type.
    double Scaled(double qty) const;
    // A figure the summary type shows as the table gives it: for the table's base value, or, where the lines
    // show the item's own quantity (actual figures), for that quantity.
    double For_Block_Base(double figure) const {
        return !Detail() && Actual_Figures() ? Ratio(q_, b_) * figure : figure;
    }
    std::string Standard_Remark(double standard) const {
        return s_.Standard_Remark() ? "標準歩掛= " + common::Format_Number(standard, "#0.0#") : std::string();
    }
    void Line(std::string_view name, std::string_view spec, double qty, std::string_view unit, double price,
              std::string_view remark) {
        calc::Set_Line(g_, i_, name, spec, qty, unit, price, Yen(price * qty), remark);
    }
    void Next_Line() { ++i_; }

    // A section of the detail type's breakdown: the classes its columns are priced by, how many of them are
    // heads whether a row uses them or not, and its rows with figures.
    struct Breakdown_Section {
        struct Row {
            std::string_view code;
            std::string name;
            std::array<double, 10> figures{};
            double amount = 0;  // the row priced by the section's classes, each class in whole yen
        };
        const std::array<calc::Grade, 9>* classes = nullptr;
        int standard = 0;
        std::array<double, 10> prices{};
        std::vector<Row> rows;
    };
    // A new section of the breakdown, priced by `classes`; its rows are for the base value.
    Breakdown_Section& Section(const std::array<calc::Grade, 9>& classes, int standard) {
        Breakdown_Section& s = breakdown_.emplace_back();
        s.classes = &classes;
        s.standard = standard;
        for (int w = 1; w <= 9; ++w)
            s.prices[w] = Labour_Price_Of(g_, classes[static_cast<std::size_t>(w - 1)].code);
        ci_.Base_Qty = b_;
        return s;
    }
    double Amount() const { return i_ <= Max_Lines ? lb_.Amount[i_] : 0; }

    Global_Block& g_;
    Calc_Item_Record& ci_;
    Line_Block_Record& lb_;
    const Initial_Settings_Record& s_;
    std::array<calc::Grade, 9> staff_;  // the worker move changes this call's copy only

    tables::Labour_Table_Buffer t_;
    std::string file_;
    double q_ = 0, f_ = 1, b_ = 0;
    int special_ = 0;  // 1 and 2: the tables whose surveyors are moved into the wage row
    int i_ = 1, j_ = 1;
    std::array<double, 11> sp_{}, sw_{};
    double tp_ = 0, tw_ = 0;
    int last_wage_ = 0;
    int classes_ = 6;
    double t_p_ = 0, t_d_ = 0, t_w_ = 0, t_m_ = 0;
    bool consumables_ = false;
    double mode_ = 0;
    std::vector<Breakdown_Section> breakdown_;
};

bool Jiki_Call::Read_Table() {
    file_ = g_.Engine_Args.Table_File_Name;
    const auto path = Table_Path(g_, file_);
    const tables::Table_Read_Result read = tables::Buka_Read(path, tables::Full_Format, t_);
    if (!read.ok) {
        calc::Note_Missing_Table(g_, path.string(), read);
        return false;
    }
    Keep_Names(g_, t_);
    calc::Take_Reference(g_, t_, read.version);
    return true;
}

void Jiki_Call::Rearrange() {
    if (file_ == "JIKIE-20.bug" || file_ == "JIKIE-10.bug")
        special_ = 1;
    else if (file_ == "JIKIC-20.bug" || file_ == "JIKIC-60.bug")
        special_ = 2;
    if (special_ == 0) return;
    auto& w = t_.Labour_Cost_Counts[1];
    auto& p = t_.Crew_Counts[1];
    w[5] = w[4];
    w[4] = w[2];
    w[3] = w[1];
    w[2] = p[6];
    w[1] = p[5];
    p[5] = 0;
    p[6] = 0;
    g_.Work_Mode_Flags.Jiki_Shozatu_Flag = 1;
}

void Jiki_Call::Sums_And_Worker_Move() {
    auto crew_sums = [this] {
        sp_ = {};
        tp_ = 0;
        for (int r = 1; r <= Crew_Rows; ++r)
            for (int k = 1; k <= 10; ++k) sp_[k] += t_.Crew_Counts[r][k];
        for (int k = 1; k <= 10; ++k) tp_ += sp_[k];
    };
    crew_sums();
    for (int r = 1; r <= Wage_Rows; ++r)
        for (int k = 1; k <= 10; ++k) {
            const double v = t_.Labour_Cost_Counts[r][k];
            sw_[k] += v;
            if (v > 0) last_wage_ = k;
        }
    for (int k = 1; k <= 10; ++k) tw_ += sw_[k];
    if (tp_ > 0 && (last_wage_ == 4 || last_wage_ == 5)) {
        // The wage section's worker is priced with the personnel; the wage section is then not priced.
        t_.Crew_Counts[1][7] = t_.Labour_Cost_Counts[1][static_cast<std::size_t>(last_wage_)];
        tw_ = 0;
        classes_ = 7;
        if (last_wage_ == 5) staff_[6] = {"製図工", "C009"};
    }
    crew_sums();
    if (b_ == 0) b_ = q_;
    g_.Engine_Args.Engine_Mode = 0;
    g_.Engine_Row_Options.Excluded_Row_Count = 0;
    g_.Engine_Row_Options.Design_Calc_Cut = 0;
}

double Jiki_Call::Days(double sum) {
    return calc::Crew_Days(g_, sum, q_, b_, f_, 0.5);
}

double Jiki_Call::Scaled(double qty) const {
    return Detail() ? qty : calc::Material_Quantity(g_, qty, q_, b_, f_);
}

void Jiki_Call::Personnel() {
    if (!(tp_ > 0) || special_ != 0) return;
    if (!Detail()) {
        for (int k = 1; k <= 7; ++k) {
            const calc::Grade& grade = staff_[static_cast<std::size_t>(k - 1)];
            const double d = Days(sp_[k]);
            Line("直接人件費", grade.name, d, "人", Labour_Price_Of(g_, grade.code), Standard_Remark(sp_[k]));
            if (k <= 6) t_p_ += Amount();
            if (k <= 4) t_d_ += Amount();
            if (d > 0) Next_Line();
        }
        return;
    }
    Breakdown_Section& section = Section(staff_, classes_);
    for (int r = 1; r <= Crew_Rows; ++r) {
        Breakdown_Section::Row row{"直接人件費", t_.Crew_Names[r]};
        double sum = 0;
        for (int w = 1; w <= 9; ++w) {
            const double v = t_.Crew_Counts[r][w];
            const double p = section.prices[w];
            row.figures[w] = v;
            sum += v;
            if (w <= 6) t_p_ += p * v;
            if (w <= 4) t_d_ += p * v;
            row.amount += Yen(p * v);
        }
        if (sum > 0) section.rows.push_back(std::move(row));
    }
}

void Jiki_Call::Wages() {
    if (!(tw_ > 0) || special_ != 0) return;
    // The driver of a crane item: his days follow the crane hours handed over. He works the crane, so the
    // item's factor (the soil's) takes his days as it takes the crane's hours: in the summary type by the
    // output options, as every other wage line; in the detail type with his row, as every row.
    const bool crane = mode_ == 3 || mode_ == 4;
    const double hours = mode_ == 3 ? Rate(1) : Rate(2);
    const double driver_days = calc::Step_Round(hours * 0.18 + hours * 0.16, calc::Round_Factor(g_), 0.5);
    if (!Detail()) {
        for (int k = 1; k <= 7; ++k) {
            const calc::Grade& grade = Jiki_Wage_Classes[static_cast<std::size_t>(k - 1)];
            const bool driver = crane && grade.code == "J002";
            const double d = Days(driver ? driver_days : sw_[k]);
            std::string remark = Standard_Remark(sw_[k]);
            if (driver) remark = Text(hours) + "×0.16+" + Text(hours) + "×0.18";
            Line(k <= 3 ? "直接人件費" : "直接労務費", grade.name, d, "人", Labour_Price_Of(g_, grade.code),
                 remark);
            if (k >= 4) t_w_ += Amount();
            if (k <= 3) t_p_ += Amount();
            if (d > 0) Next_Line();
        }
        return;
    }
    Breakdown_Section& section = Section(Jiki_Wage_Classes, 7);
    for (int r = 1; r <= Wage_Rows; ++r) {
        Breakdown_Section::Row row{"直接労務費", t_.Labour_Cost_Names[r]};
        double sum = 0;
        for (int w = 1; w <= 9; ++w) {
            const double figure = t_.Labour_Cost_Counts[r][w];
            double v = figure;
            if (crane && Jiki_Wage_Classes[static_cast<std::size_t>(w - 1)].code == "J002" && figure == 1) {
                v = driver_days;
                sum = v;
            } else {
                sum += v;
            }
            const double p = section.prices[w];
            row.figures[w] = v;
            if (w <= 3) t_p_ += p * v;
            if (w >= 4) t_w_ += p * v;
            row.amount += Yen(p * v);
        }
        if (sum > 0) section.rows.push_back(std::move(row));
    }
}

void Jiki_Call::Survey_Wages() {
    if (!(tw_ > 0) || special_ == 0) return;
    const std::string_view name = special_ == 1 ? "直接労務費" : "直接人件費";
    if (!Detail()) {
        for (int k = 1; k <= 5; ++k) {
            const calc::Grade& grade = Jiki_Survey_Classes[static_cast<std::size_t>(k - 1)];
            Line(name, grade.name, For_Block_Base(sw_[k]), "人", Labour_Price_Of(g_, grade.code),
                 Standard_Remark(sw_[k]));
            if (special_ == 1) t_w_ += Amount();
            if (special_ == 2) t_p_ += Amount();
            if (sw_[k] > 0) Next_Line();
        }
        return;
    }
    Breakdown_Section& section = Section(Jiki_Survey_Classes, 5);
    for (int r = 1; r <= Wage_Rows; ++r) {
        Breakdown_Section::Row row{name, t_.Labour_Cost_Names[r]};
        double sum = 0;
        for (int w = 1; w <= 9; ++w) {
            const double v = t_.Labour_Cost_Counts[r][w];
            const double p = section.prices[w];
            row.figures[w] = v;
            sum += v;
            row.amount += Yen(p * v);
            if (special_ == 1) t_w_ += Yen(p * v);
            if (special_ == 2 && w <= 8) t_p_ += p * v;
        }
        if (sum > 0) section.rows.push_back(std::move(row));
    }
}

// The detail type's heads are the classes its breakdown rows are priced by, each row's figures standing
// under their own class: a section's standard classes and any other its rows use. An item with crew and
// wage rows has more than the ten heads an entry holds, and then shows only the classes its rows use. An
// item without rows has no heads (none of the item before). False when the classes its rows use are more
// than ten: the item cannot be laid out.
bool Jiki_Call::Lay_Out_Breakdown() {
    lb_.Head_Count = 0;
    if (!Detail()) return true;
    auto used = [](const Breakdown_Section& s, int w) {
        return std::any_of(s.rows.begin(), s.rows.end(),
                           [w](const auto& row) { return row.figures[w] != 0; });
    };
    auto heads = [&](bool only_used) {
        int count = 0;
        for (const Breakdown_Section& s : breakdown_)
            for (int w = 1; w <= 9; ++w) count += used(s, w) || (!only_used && w <= s.standard) ? 1 : 0;
        return count;
    };
    const bool only_used = heads(false) > Max_Heads;
    if (heads(only_used) > Max_Heads) return false;
    int h = 0;
    for (const Breakdown_Section& s : breakdown_) {
        std::array<int, 10> head{};  // the head of each class of the section
        for (int w = 1; w <= 9; ++w) {
            if (!used(s, w) && (only_used || w > s.standard)) continue;
            head[w] = ++h;
            lb_.Head_Names[h] = (*s.classes)[static_cast<std::size_t>(w - 1)].name;
            lb_.Head_Values[h] = s.prices[w];
        }
        for (const Breakdown_Section::Row& row : s.rows) {
            if (j_ > Max_Lines) break;
            lb_.Breakdown_Codes[j_] = std::string(row.code);
            lb_.Breakdown_Names[j_] = row.name;
            for (int k = 1; k <= Max_Heads; ++k) lb_.Breakdown_Values[k][j_] = 0;
            for (int w = 1; w <= 9; ++w)
                if (head[w] != 0) lb_.Breakdown_Values[head[w]][j_] = row.figures[w];
            lb_.Breakdown_Amounts[j_] = row.amount;
            ++j_;
        }
    }
    lb_.Head_Count = static_cast<std::int16_t>(h);
    return true;
}

void Jiki_Call::Consumables() {
    for (int r = 1; r <= 4; ++r) {
        const auto& fields = t_.Machine_Fields[static_cast<std::size_t>(r)];
        const std::string& code = t_.Machine_Codes[static_cast<std::size_t>(r)];
        if (!(common::Val(fields[4]) > 0) || fields[1].empty()) continue;
        double q = common::Val(fields[4]);
        if (mode_ == 1) {
            if (r == 1) {
                q = Rate(1);
                Rate(1) = 0;
            } else if (r == 2) {
                q = Rate(2);
                Rate(2) = 0;
            } else if (r == 3 && Rate(3) > 0) {
                q = Rate(3);
                Rate(3) = 0;
            }
        } else if ((mode_ == 3 || mode_ == 4) && r == 1) {
            const double hours = mode_ == 3 ? Rate(1) : Rate(2);
            q = hours * 4.7 + hours * 7.2;
        }
        const double standard = q;
        std::string remark;
        if (code == "Z013" && (mode_ == 3 || mode_ == 4)) {
            const double hours = mode_ == 3 ? Rate(1) : Rate(2);
            remark = Text(hours) + "×4.7+" + Text(hours) + "×7.2";
        } else if (f_ != 1 && !Detail()) {
            remark = "標準数量= " + common::Format_Number(standard, "#0.0#");
        }
        Line("材 料 費", fields[1], Scaled(q), tables::Unit_Text(Unit_Index(fields[3])),
             calc::Material_Price_Of_Code(g_, code, fields[1]), remark);
        if (i_ <= Max_Lines) lb_.Spec_2[i_] = fields[2];
        t_m_ += Amount();
        Next_Line();
        consumables_ = true;
    }
}

void Jiki_Call::Material_Percentage() {
    const double p = t_.Material_Rate;
    if (!(p > 0)) return;
    const std::string_view spec = g_.Work_Mode_Flags.Jiki_Shozatu_Flag == 1 ? "諸雑費" : "雑材料費";
    double price = 0;
    std::string remark;
    if (special_ == 0) {
        price = Yen(t_p_ * p / 100);
        remark = "\"直接人件費計(" + common::Format_Comma_0(t_p_) + ")の" + common::Format_Number(p, "0.0#") +
                 "％\"";
    } else if (special_ == 1) {
        price = t_w_ * p / 100;
        remark = "労務費計の" + common::Format_Number(p, "0.0#") + "％";
    }
    Line("材 料 費", spec, 1, "式", price, remark);
    if (Amount() > 0) Next_Line();
}

void Jiki_Call::Sundries() {
    const double p = t_.Sundries_Rate;
    if (!(p > 0)) return;
    double price = 0;
    std::string word;
    if (t_m_ > 0 && consumables_) {
        price = Yen(p * t_m_ / 100);
        word = "材料費計の";
    } else if (t_p_ > 0) {
        price = Yen(t_p_ * p / 100);
        word = "直接人件費計の";
    } else if (t_w_ > 0) {
        price = Yen(p * t_w_ / 100);
        word = "労務費計の";
    }
    const std::string remark = word.empty() ? std::string() : word + common::Format_Number(p, "0.0#") + "％";
    calc::Set_Line(g_, i_, "材料費", "雑　　品", 1, "式", price, Yen(price), remark);
    if (Amount() > 0) Next_Line();
}

void Jiki_Call::Machines() {
    for (int r = 1; r <= 15; ++r) {
        const auto& fields = t_.Material_Fields[static_cast<std::size_t>(r)];
        const std::string& code = t_.Material_Codes[static_cast<std::size_t>(r)];
        if (!(common::Val(fields[4]) > 0) || fields[1].empty()) continue;
        double q = common::Val(fields[4]);
        if (mode_ == 1 && r == 1) {
            q = Rate(2);
        } else if (mode_ == 3 || mode_ == 4) {
            const int k = mode_ == 3 ? 1 : 2;
            if (r == 1) q = Rate(k);
            if (r == 2) {
                q = Rate(k);
                Rate(k) = 0;
            }
        }
        const double standard = q;
        // K205 to K207 price at the machine-operation costs of the run, and bring what those missed.
        const std::size_t machine = code == "K205" ? 1 : code == "K206" ? 2 : code == "K207" ? 3 : 0;
        double price;
        if (machine != 0) {
            price = g_.Work_Mode_Flags.Jiki_Kikai_Costs[machine];
            calc::Note_Held(g_, g_.Work_Mode_Flags.Jiki_Kikai_Notes[machine]);
        } else {
            price = calc::Material_Price_Of_Code(g_, code, fields[1]);
        }
        std::string remark;
        if (mode_ == 1 && r == 1) {
            remark = Text(Rate(2)) + "=" + Text(Rate(3)) + "m2/5000m2";
            Rate(2) = 0;
            Rate(3) = 0;
        } else if (f_ != 1 && !Detail()) {
            remark = "標準数量= " + common::Format_Number(standard, "#0.0#");
        }
        if (code == "K205") remark = "単価表１参照";
        if (code == "K206") remark = "単価表２参照";
        if (code == "K207") remark = "単価表３参照";
        Line("機械経費", fields[1], Scaled(q), tables::Unit_Text(Unit_Index(fields[3])), price, remark);
        if (i_ <= Max_Lines) lb_.Spec_2[i_] = fields[2];
        Next_Line();
    }
}

void Jiki_Call::Okinawa_Lines() {
    struct Okinawa_Line {
        std::string_view file, name, spec;
        int qty_value;  // 0: one; -8: one run a trip
        std::string_view unit;
        int price_value;
    };
    static constexpr Okinawa_Line lines[] = {
        {"JIKIE-00.bug", "交　通　費", "交通費 ライトバン", 0, "件", 2},
        {"JIKIE-00.bug", "旅　費", "旅費 日当", 4, "人・日", 3},
        {"JIKIE-10.bug", "交　通　費", "交通費 ライトバン", 0, "日", 6},
        {"JIKIE-30.bug", "交　通　費", "交通費 ライトバン", -8, "回", 9},
        {"JIKIE-50.bug", "材 料 費", "材料費 報告書", 11, "部", 12},
    };
    const auto& v = g_.JIKI_SUIHEI_OK.D1;
    for (const Okinawa_Line& l : lines) {
        if (file_ != l.file) continue;
        // The transport's van runs once a trip. The item is its trips (the area / 5000) times the block per
        // base trips, so the block carries one run for each of its base trips, and the item one for each
        // of its own trips, not the job's trips again in every one of them.
        const double qty = l.qty_value == 0    ? 1
                           : l.qty_value == -8 ? b_
                                               : v[static_cast<std::size_t>(l.qty_value)];
        Line(l.name, l.spec, For_Block_Base(qty), l.unit, v[static_cast<std::size_t>(l.price_value)], "");
        if (Amount() > 0) Next_Line();
    }
}

bool Jiki_Call::Total_And_Write() {
    const int lines = std::min(i_ - 1, Max_Lines);
    const int rows = j_ - 1;
    double subtotal = 0;
    for (int r = 1; r <= rows; ++r) subtotal += Yen(f_ * lb_.Breakdown_Amounts[r]);
    for (int k = 1; k <= lines; ++k)
        subtotal += !Detail() && !Standard_Figures() ? lb_.Amount[k] : Floor_Cut(f_ * lb_.Amount[k] + 0.0001);
    lb_.Value_51 = subtotal;
    // The block is priced for the base its lines show: the base value, except where the summary type shows
    // actual figures, which are for the item's quantity. So an item comes to its quantity times the block
    // per base in either type, whichever of its sections made lines.
    if (Detail() ? g_.Engine_Given_Flag == 0 : !Actual_Figures()) ci_.Base_Qty = b_;
    if (!Detail() && Standard_Figures()) ci_.Value_48 = -f_;
    lb_.Line_Count = static_cast<std::int16_t>(lines);
    lb_.Breakdown_Count = static_cast<std::int16_t>(rows);
    bool written = true;
    if (subtotal > 0) {
        // The unit-price tables ("$T999") are priced into the items that use them, and add nothing.
        const calc::Item_Written entry = calc::Calc_Item_Write(g_);
        g_.Running_Totals.Magnetic_Total += entry.amount;
        written = entry.written;
    } else {
        calc::Clear_Calc_Item(g_);  // nothing of this item passes to the next
    }
    ci_.Value_48 = f_;
    return written;
}

void Jiki_Call::Scale_Totals() {
    const double base = ci_.Base_Qty;
    const double qty = ci_.Value_16;
    if (!Detail() && !Standard_Figures()) {
        t_p_ = Yen(Ratio(t_p_, base) * qty);
        t_d_ = Yen(Ratio(t_d_, base) * qty);
    } else {
        t_p_ = Floor_Cut(Yen(Ratio(t_p_, base) * f_) * qty);
        t_d_ = Yen(Ratio(t_d_, base) * f_) * qty;
    }
    g_.Running_Totals.Item_Labour_Total = t_p_;
    g_.Running_Totals.Item_Design_Total = t_d_;
}

bool Jiki_Call::Run() {
    g_.Running_Totals.Item_Labour_Total = 0;
    g_.Running_Totals.Item_Design_Total = 0;
    f_ = calc::Normalise_Factor(g_);
    q_ = ci_.Base_Qty;
    ci_.Value_16 = q_;
    mode_ = g_.Work_Mode_Flags.Jiki_Calc_Mode;
    if (!Read_Table()) {
        calc::Clear_Calc_Item(g_);
        return false;
    }
    Rearrange();
    b_ = t_.Base_Quantity;
    if (g_.Engine_Given_Flag == 1) b_ = q_;
    if (g_.Engine_Switches.Jiki_Base100_Flag == 1) b_ = 100;
    // The report copies' table is priced for the copies ordered: its staff once for the report, the copies
    // line for all of them. Its base is taken before the lines, so actual figures show the staff once too.
    if (file_ == "JIKIE-50.bug") b_ = g_.JIKI_SUIHEI_OK.D1[11];
    Sums_And_Worker_Move();
    Personnel();
    Wages();
    Survey_Wages();
    if (!Lay_Out_Breakdown()) {
        calc::Note_Unpriced_Entry(g_, "磁気探査業務 " + ci_.Row_Name + " " + ci_.Sheet_Title + ": " + file_ +
                                          " の職種が 10 を超え、明細タイプの代価表に載せられません");
        calc::Clear_Calc_Item(g_);
        return false;
    }
    Consumables();
    Material_Percentage();
    Sundries();
    Machines();
    Okinawa_Lines();
    // An entry the statement could not hold adds nothing to the item's totals.
    if (Total_And_Write()) Scale_Totals();
    return true;
}

// Row 1 of a section as its quantity times its material price; nothing when the price is not a number
// (noted for the end of the run). A code without a price row counts 0, and is noted. The quantity of a row
// with a code or a name is a number as written, 0 or more, in any table that was read.
std::optional<double> Row_One_Cost(Global_Block& g, const std::string& file, std::string_view section,
                                   const std::string& code, const std::string& qty_text) {
    const double qty = common::Val(qty_text);
    const int row = code.empty() ? 0 : calc::Material_Row(g, code);
    if (row == 0) {
        calc::Note_Unpriced_Code(
            g, "磁気探査 運転経費: " + file + " の" + std::string(section) + " " +
                   (code.empty() ? "材料コードがありません" : code + " は単価表にありません"));
        return 0;
    }
    if (!calc::Price_Text_Number(g.Material_Price_Table.Price_1[row])) {
        calc::Material_Price(g, row);  // notes the code
        return std::nullopt;
    }
    return qty * calc::Material_Price(g, row);
}

}  // namespace

bool Jiki_Buka_Calc(Global_Block& g) {
    return Jiki_Call(g).Run();
}

void Jiki_Kikai_Cost_Calc(Global_Block& g) {
    for (int n = 0; n <= 2; ++n) {
        const std::string file = "JIKIB-9" + std::to_string(n) + ".bug";
        g.Engine_Args.Table_File_Name = file;
        g.Engine_Args.Engine_Mode = 1;
        double& cost = g.Work_Mode_Flags.Jiki_Kikai_Costs[static_cast<std::size_t>(n + 1)];
        cost = 0;
        // Worked out in every run: what it misses is told only with a magnetic entry that prices with it.
        const calc::Held_Notes held(g, g.Work_Mode_Flags.Jiki_Kikai_Notes[static_cast<std::size_t>(n + 1)]);
        const auto path = Table_Path(g, file);
        tables::Labour_Table_Buffer t;
        const tables::Table_Read_Result read = tables::Buka_Read(path, tables::Full_Format, t);
        if (!read.ok) {
            calc::Note_Missing_Table(g, path.string(), read);
            continue;
        }
        g.Labour_Table_Buffer.Crew_Names = t.Crew_Names;
        Keep_Names(g, t);
        // "ZAIRYOU" holds the machine, "KIKAI" the consumables. A part that cannot be priced makes the cost
        // 0, as its failure once ended the whole run.
        const auto consumables = Row_One_Cost(g, file, "消耗品", t.Machine_Codes[1], t.Machine_Fields[1][4]);
        const auto machine =
            Row_One_Cost(g, file, "機械器具損料", t.Material_Codes[1], t.Material_Fields[1][4]);
        if (consumables && machine) cost = *consumables + *machine;
    }
}

namespace {

void One_Line_Write(Global_Block& g, std::string_view name, std::string_view unit, bool into_total) {
    Line_Block_Record& lb = g.Line_Block;
    const double price = g.Calc_Item.Base_Qty;
    const double amount = Floor_Cut(price * 1);
    lb.Head_Count = 0;  // no breakdown: the heads of the engine item before are not repeated
    calc::Set_Line(g, 1, name, name, 1, unit, price, amount, "");
    lb.Value_51 = amount;
    lb.Line_Count = 1;
    const calc::Item_Written entry = calc::Closing_Item_Write(g);
    if (into_total) g.Running_Totals.Magnetic_Total += entry.amount;
}

}  // namespace

void Jiki_Ryohi_Write(Global_Block& g) {
    One_Line_Write(g, "旅費交通費", "式", true);
}

void Jiki_Lump_Write(Global_Block& g) {
    const std::string name = g.Calc_Item.Row_Name;
    const std::string unit = g.Calc_Item.Base_Unit;
    One_Line_Write(g, name, unit, true);
}

void Jiki_Hoken_Write(Global_Block& g) {
    One_Line_Write(g, "保険料", "式", false);
}

double Jiki_Overhead_Rate(double x) {
    double rate;
    if (x <= 1000000)
        rate = 0.471;
    else if (x > 30000000)
        rate = 0.28;
    else
        rate = std::pow(x, -0.1523) * 385.8 / 100;
    return Floor_Cut(rate * 1000 + 0.5) / 1000;
}

void Jiki_Total_Write(Global_Block& g) {
    if (g.Domain_Totals.size() < 11) g.Domain_Totals.resize(11, 0.0);
    Line_Block_Record& lb = g.Line_Block;
    const double a = g.Running_Totals.Magnetic_Total;
    const double d2 = g.Domain_Totals[2];
    const double t = g.JIKI_JYOKEN.D2[2];
    const double x = a - d2;
    const double rate = Jiki_Overhead_Rate(x);
    struct Overhead_Line {
        const char* text;
        double rate, qty;
        const char* unit;
        double price;
        const char* remark;
    };
    const Overhead_Line lines[] = {
        {"直接探査費-設計業務人件費", 1, 1, "単", x, ""},
        {"設計業務人件費", 1, 1, "単", d2, "(主任技師+技師A+技師B+技術員)"},
        {"諸経費１", 1.2, 120, "％", d2, ""},
        {"諸経費２", rate, rate * 100, "％", x, ""},
        {"技術経費", t / 100, t, "％", d2 * 220 / 100, "設計業務人件費＋諸経費１"},
    };
    int n = 0;
    for (const Overhead_Line& l : lines)
        calc::Set_Line(g, ++n, l.text, l.text, l.qty, l.unit, l.price, l.rate * l.price, l.remark);
    lb.Head_Count = 0;
    lb.Value_51 = lb.Amount[1];
    lb.Line_Count = 5;
    calc::Closing_Item_Write(g);
}

}  // namespace valkaro::jiki
