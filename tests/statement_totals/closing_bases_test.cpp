// The closing lines rate what the statement prints: every shipped sample is calculated in the summary type
// (with and without option 13, standard figures) and in the detail type, and each closing line whose base
// is a running total of the items above it (surveying's safety cost, soil investigation's printing,
// site-management and overhead lines, magnetic exploration's overhead block) rates the amounts nimboEdit
// totals for those items. The "％" lines of the result file are priced as quantity × price / 100, and the
// two statement types agree on the safety cost. The surveying samples are calculated again with their
// travel switched off and changed: the safety cost leaves out the travel the statement prints, whatever
// the conditions' travel box holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp932_file.h"
#include "common/numbers.h"
#include "common/regular_file.h"
#include "statement_totals/read_and_build.h"
#include "support/program_folder_calc.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A way of calculating the samples: the statement type and option 13.
struct Variant {
    const char* name;
    int type;
    int standard_figures;  // option 13
};
constexpr Variant Variants[] = {
    {"集計タイプ", 0, 0},
    {"集計タイプ（代価表を標準数値で）", 0, 1},
    {"明細タイプ", 1, 0},
};

// A sample calculated in a copy of the built program folder, and its statement as nimboEdit totals it.
struct Calculated {
    test_support::Temp_Folder temp;
    fs::path result;
    editor::Estimate_Model model;

    // `change`, when given, changes the project as the estimator would have before the run.
    Calculated(const std::string& project, const Variant& v,
               const std::function<void(valkaro::Global_Block&)>& change = {}) {
        result = test_support::Calculate_In_Program_Copy(
            temp.Path(), project, v.type, false, [&](valkaro::Global_Block& g) {
                g.Initial_Settings.Option(13) = static_cast<std::int16_t>(v.standard_figures);
                if (change) change(g);
            });
        EXPECT_TRUE(statement_totals::Read_And_Recalculate(result, model));
    }
};

// The first line of row `r`'s closing block, or null.
const editor::Estimate_Line* Closing_Line(const editor::Estimate_Row& row, std::string_view name) {
    for (const auto& [o, base] : row.Base_Items)
        for (int q = 1; q <= base.Line_Count && q < static_cast<int>(base.Lines.size()); ++q)
            if (base.Lines[static_cast<std::size_t>(q)].Name == name)
                return &base.Lines[static_cast<std::size_t>(q)];
    return nullptr;
}

// The first whole number of a remark ("28,902,990×2.95％" gives 28902990; "直接調査費(8,674,913)×0.016" gives
// 8674913) and the number after "×".
struct Remark_Figures {
    double base = NAN;
    double rate = NAN;
};
Remark_Figures Read_Remark(std::string_view remark) {
    Remark_Figures f;
    std::string digits;
    std::size_t at = remark.find_first_of("0123456789");
    for (; at < remark.size() && (std::isdigit(static_cast<unsigned char>(remark[at])) || remark[at] == ',');
         ++at)
        if (remark[at] != ',') digits += remark[at];
    if (!digits.empty()) f.base = std::stod(digits);
    const std::size_t times = remark.find("×");
    if (times != std::string_view::npos)
        f.rate = common::Val(remark.substr(times + std::string_view("×").size()));
    return f;
}

// A closing line whose base is the sum of the rows above it in its table.
struct Closing_Base {
    const char* domain_code;
    const char* row_name;   // the closing row (its first occurrence in the table)
    const char* line_name;  // its line that shows the base
    enum class Shown { Remark, Unit_Price, Two_Unit_Prices } shown;
    const char* second_line = "";   // Two_Unit_Prices: the line whose unit price completes the base
    const char* left_out_row = "";  // rows above it that the base does not take
    // Remark: the line's amount as the remark's base and rate give it (not checked: a capped amount).
    enum class Rated { Unchecked, Per_Cent, Per_Unit } rated = Rated::Unchecked;
};
const Closing_Base Closing_Bases[] = {
    // Surveying's safety cost: the table so far less the travel it prints, at the remark's rate.
    {"$K001", "安全費", "安全費", Closing_Base::Shown::Remark, "", "旅費交通費",
     Closing_Base::Rated::Per_Cent},
    // Soil investigation: printing (直接調査費 × 0.016, 20万円 at most) and site management (× 0.007) on the
    // direct survey costs so far, the overheads on everything above them.
    {"$K003", "印刷製本費", "印刷製本費", Closing_Base::Shown::Remark},
    {"$K003", "施工管理費費", "施工管理費", Closing_Base::Shown::Remark, "", "",
     Closing_Base::Rated::Per_Unit},
    {"$K003", "諸経費", "直接・間接調査費", Closing_Base::Shown::Unit_Price},
    // Magnetic exploration: the overhead block shows the direct costs split into the design personnel and the
    // rest; the insurance stays out.
    {"$K006", "諸経費", "直接探査費-設計業務人件費", Closing_Base::Shown::Two_Unit_Prices, "設計業務人件費",
     "保険料"},
};

class Closing_Bases_Test : public ::testing::TestWithParam<Variant> {};

TEST_P(Closing_Bases_Test, EachClosingLineRatesTheItemsPrintedAboveIt) {
    const Variant& v = GetParam();
    int checked = 0;
    for (const std::string& project : test_support::Shipped_Sample_Projects()) {
        SCOPED_TRACE(project + " " + v.name);
        Calculated sample(project, v);
        for (const editor::Estimate_Table& table : sample.model.Estimate_Tables) {
            for (const Closing_Base& c : Closing_Bases) {
                if (table.Domain_Code != c.domain_code) continue;
                double printed = 0;  // the rows above, as nimboEdit totals them
                for (int r = 1; r <= table.Row_Count; ++r) {
                    const editor::Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
                    if (row.Row_Name != c.row_name) {
                        if (row.Row_Name != c.left_out_row) printed += row.Row_Amount;
                        continue;
                    }
                    const editor::Estimate_Line* line = Closing_Line(row, c.line_name);
                    ASSERT_NE(line, nullptr) << c.row_name;
                    double base = NAN;
                    if (c.shown == Closing_Base::Shown::Remark) {
                        const Remark_Figures f = Read_Remark(line->Remark);
                        base = f.base;
                        if (c.rated == Closing_Base::Rated::Per_Cent) {
                            EXPECT_NEAR(line->Amount, std::floor(base * f.rate / 100), 1) << line->Remark;
                        } else if (c.rated == Closing_Base::Rated::Per_Unit) {
                            EXPECT_NEAR(line->Amount, std::floor(base * f.rate), 1) << line->Remark;
                        }
                    } else {
                        base = line->Unit_Price;
                        if (c.shown == Closing_Base::Shown::Two_Unit_Prices) {
                            const editor::Estimate_Line* second = Closing_Line(row, c.second_line);
                            ASSERT_NE(second, nullptr) << c.second_line;
                            base += second->Unit_Price;
                        }
                    }
                    EXPECT_NEAR(base, printed, 1)
                        << table.Domain_Name << " " << c.row_name << " " << c.line_name;
                    ++checked;
                    break;
                }
            }
        }
    }
    // The samples hold every closing line of the table, in each variant.
    EXPECT_EQ(checked, 2 * 1 + 3 + 1);
}

// The fields of a line of the result file ("name,spec, qty ,unit, price , amount ,remark, flag , 0"), a
// quoted field as one; nothing for a line of one field.
std::vector<std::string> Line_Fields(std::string_view text) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    if (fields.size() == 1) fields.clear();
    return fields;
}

TEST_P(Closing_Bases_Test, PercentLinesOfTheResultFileArePricedPerHundred) {
    const Variant& v = GetParam();
    int checked = 0;
    for (const std::string& project : test_support::Shipped_Sample_Projects()) {
        SCOPED_TRACE(project + " " + v.name);
        test_support::Temp_Folder temp;
        const fs::path result = test_support::Calculate_In_Program_Copy(
            temp.Path(), project, v.type, false, [&](valkaro::Global_Block& g) {
                g.Initial_Settings.Option(13) = static_cast<std::int16_t>(v.standard_figures);
            });
        const common::Read_Result text = common::Read_Cp932_File(result);
        ASSERT_TRUE(text.ok) << text.message;
        std::size_t from = 0;
        while (from < text.text.size()) {
            std::size_t end = text.text.find("\r\n", from);
            if (end == std::string::npos) end = text.text.size();
            const std::vector<std::string> f =
                Line_Fields(std::string_view(text.text).substr(from, end - from));
            from = end + 2;
            if (f.size() < 9 || f[3] != "％") continue;
            const double qty = common::Val(f[2]), price = common::Val(f[4]), amount = common::Val(f[5]);
            EXPECT_NEAR(amount, qty * price / 100, 1) << f[0] << " " << qty << "％ × " << price;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryVariant, Closing_Bases_Test, ::testing::ValuesIn(Variants),
                         [](const ::testing::TestParamInfo<Variant>& info) {
                             return std::to_string(info.param.type) + "_" +
                                    std::to_string(info.param.standard_figures);
                         });

// The safety cost of a summary-type statement and of a detail-type one: the same work, so the same cost but
// for the rounding of each item's amount, which moves it by far less than a thousandth.
TEST(Closing_Bases, SafetyCostIsTheSameInBothStatementTypes) {
    int compared = 0;
    for (const std::string& project : test_support::Shipped_Sample_Projects()) {
        SCOPED_TRACE(project);
        std::optional<double> safety[2];
        for (const int type : {0, 1}) {
            Calculated sample(project, Variants[type == 0 ? 0 : 2]);
            for (const editor::Estimate_Table& table : sample.model.Estimate_Tables)
                for (const editor::Estimate_Row& row : table.Rows)
                    if (table.Domain_Code == "$K001" && row.Row_Name == "安全費")
                        if (const editor::Estimate_Line* line = Closing_Line(row, "安全費"))
                            safety[type] = line->Amount;
        }
        ASSERT_EQ(safety[0].has_value(), safety[1].has_value());
        if (!safety[0]) continue;
        EXPECT_NEAR(*safety[0], *safety[1], *safety[1] / 1000)
            << "集計タイプ " << *safety[0] << "、明細タイプ " << *safety[1];
        ++compared;
    }
    EXPECT_EQ(compared, 2);  // the surveying and the agricultural-surveying samples
}

// The travel of a surveying estimate as the estimator may leave or change it.
struct Travel_Change {
    const char* name;
    std::function<void(valkaro::Global_Block&)> change;
    double printed;  // the travel the statement then prints; NAN: some amount above 0
};
const Travel_Change Travel_Changes[] = {
    {"as shipped", {}, NAN},
    {"switched off", [](valkaro::Global_Block& g) { g.JYOKEN.D1[1] = 0; }, 0},
    // The calculator's amounts of each class changed: their lines print other amounts than the shipped ones,
    // and other than the conditions' travel box.
    {"other class amounts",
     [](valkaro::Global_Block& g) {
         for (int k = 1; k <= 4; ++k) g.SOKU_RYOHI.D4[k] = std::floor(g.SOKU_RYOHI.D4[k] * 0.6);
     },
     NAN},
    // No class amounts: the one lump line of the conditions' travel box.
    {"one lump line",
     [](valkaro::Global_Block& g) {
         for (int k = 1; k <= 4; ++k) g.SOKU_RYOHI.D4[k] = 0;
         g.JYOKEN.D1[2] = 250000;
     },
     250000},
};

class Safety_Travel_Test : public ::testing::TestWithParam<Travel_Change> {};

// The safety cost of the surveying and agricultural surveying samples in both statement types rates the rows
// printed above it less the travel rows among them, however the travel stands; the conditions' travel box
// is left out only as far as it is what the statement prints.
TEST_P(Safety_Travel_Test, SafetyCostRatesTheRowsAboveLessThePrintedTravel) {
    const Travel_Change& t = GetParam();
    for (const std::string project : {"サンプル測量.ork", "サンプル農林測量.ork"}) {
        for (const int type : {0, 1}) {
            SCOPED_TRACE(project + " " + Variants[type == 0 ? 0 : 2].name + " " + t.name);
            Calculated sample(project, Variants[type == 0 ? 0 : 2], t.change);
            double above = 0, travel = 0;  // the rows above the safety cost, and the travel among them
            const editor::Estimate_Line* line = nullptr;
            for (const editor::Estimate_Table& table : sample.model.Estimate_Tables) {
                if (table.Domain_Code != "$K001") continue;
                for (int r = 1; r <= table.Row_Count && !line; ++r) {
                    const editor::Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
                    if (row.Row_Name == "安全費") {
                        line = Closing_Line(row, "安全費");
                    } else {
                        above += row.Row_Amount;
                        if (row.Row_Name == "旅費交通費") travel += row.Row_Amount;
                    }
                }
            }
            ASSERT_NE(line, nullptr);
            if (std::isnan(t.printed)) {
                EXPECT_GT(travel, 0);
            } else {
                EXPECT_EQ(travel, t.printed);
            }
            const Remark_Figures f = Read_Remark(line->Remark);
            EXPECT_NEAR(f.base, above - travel, 1) << line->Remark << "; travel printed " << travel;
            EXPECT_NEAR(line->Amount, std::floor((above - travel) * f.rate / 100), 1) << line->Remark;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTravel, Safety_Travel_Test, ::testing::ValuesIn(Travel_Changes),
                         [](const ::testing::TestParamInfo<Travel_Change>& info) {
                             return std::to_string(info.index);
                         });

// Standard figures (option 13) change what a summary statement's unit-price blocks show, not what an item
// comes to: each item of every sample prints the same amount with and without them, but for the rounding of
// the factored quantities the plain statement shows (under one per cent in the samples; the soil engine
// scaled its materials by the quantity twice and left the factor out of the statement, items moving by up
// to five times). Magnetic exploration's machine transport is left out: its plain statement shows the
// driver unfactored, which the standard one factors with the rest of the block (2.4 per cent).
TEST(Closing_Bases, StandardFiguresPriceEveryItemAsWithoutThem) {
    int compared = 0;
    for (const std::string& project : test_support::Shipped_Sample_Projects()) {
        SCOPED_TRACE(project);
        std::map<std::string, double> amounts[2];
        for (const int v : {0, 1}) {
            const Calculated sample(project, Variants[v]);
            for (const editor::Estimate_Table& table : sample.model.Estimate_Tables)
                for (const editor::Estimate_Row& row : table.Rows)
                    for (const auto& [o, item] : row.Items)
                        amounts[v][table.Domain_Code + " " + row.Row_Name + " " + item.Type_Code + " " +
                                   std::string(item.Sheet_Title)] += item.Item_Amount;
        }
        ASSERT_EQ(amounts[0].size(), amounts[1].size());
        for (const auto& [item, plain] : amounts[0]) {
            if (item.starts_with("$K006 ") && item.ends_with(" $T008 機材等運搬")) continue;
            const double standard = amounts[1][item];
            EXPECT_NEAR(standard, plain, std::max(1.0, plain * 0.01)) << item;
            ++compared;
        }
    }
    EXPECT_GT(compared, 100);
}

}  // namespace
