// How an ordinary item is priced on the statement, the rule the recalculation and every workbook follow:
// the block's groups, its total (corrected by a negated overall rate), the per-unit amount and the
// quantity times it. The first two rows are entries of the shipped surveying and soil samples.
#include "editor/model/item_amount.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/model/estimate_recalc.h"

namespace {

using namespace editor;

Estimate_Item Item(const std::vector<Estimate_Line>& lines, double base_qty, double qty, double rate) {
    Estimate_Item item;
    item.Type_Code = "$T001";
    item.Line_Count = static_cast<std::int32_t>(lines.size());
    item.Lines.resize(lines.size() + 1);
    for (std::size_t k = 0; k < lines.size(); ++k) item.Lines[k + 1] = lines[k];
    item.Base_Qty = base_qty;
    item.Value_16 = qty;
    item.Value_48 = rate;
    return item;
}

struct Price_Case {
    const char* what;
    std::vector<Estimate_Line> lines;
    double base_qty, qty, rate;
    double total, corrected, unit, amount;
};

const Price_Case Price_Cases[] = {
    // Surveying sample, $T001 １級基準点測量: 313,896 yen for 10 points, 6 points; the positive rate was
    // applied to the crews already.
    {"１級基準点測量",
     {{"直接人件費", "主任技師", 0.58, "人", 47800, 27724, ""},
      {"直接人件費", "技　　師", 2.72, "人", 40100, 109072, ""},
      {"直接人件費", "技　師　補", 2.81, "人", 33600, 94416, ""},
      {"直接人件費", "助　　手", 1.16, "人", 29100, 33756, ""},
      {"直接人件費", "普通作業員", 0.29, "人", 22600, 6554, ""},
      {"", "機械経費", 1, "式", 7949, 7949, ""},
      {"", "通信運搬費", 1, "式", 3974, 3974, ""},
      {"", "材料費", 1, "式", 5299, 5299, ""},
      {"", "精度管理費", 1, "式", 25152, 25152, ""}},
     10,
     6,
     0.97,
     313896,
     313896,
     31389,
     188334},
    // Soil sample, $T002 砂.砂質土: the soil calculation writes the overall rate 1.1 × 1.15 negated to have
    // it applied to the total: 629,750 × 1.27 = 799,782 for 55 m, 14,541 a metre, 55 m.
    {"砂.砂質土",
     {{"直接調査費", "砂.砂質土", 55, "ｍ", 11450, 629750, ""}},
     55,
     55,
     -1.27,
     629750,
     799782,
     14541,
     799755},
    {"lines by unit: ％ of the price, 式 its amount, quantity 0 nothing",
     {{"A", "", 3, "％", 12345, 0, ""},
      {"B", "", 1, "式", 0, 1000.9, ""},
      {"C", "", 0, "人", 5000, 5000, ""}},
     1,
     2,
     0,
     1370,
     1370,
     1370,
     2740},
    {"技術管理費対象額 stays out of the total",
     {{"作業", "", 2, "人", 1000, 2000, ""}, {"技術管理費対象額", "", 1, "式", 0, 7000, ""}},
     1,
     1,
     0,
     2000,
     2000,
     2000,
     2000},
    {"a base quantity of 0 prices nothing", {{"A", "", 1, "人", 1000, 1000, ""}}, 0, 5, 0, 1000, 1000, 0, 0},
    {"a per-unit amount and a quantity with fractions",
     {{"A", "", 1, "式", 0, 1000, ""}},
     3,
     2.5,
     0,
     1000,
     1000,
     333,
     832},
};

TEST(Item_Amount, OrdinaryItemsAsTheStatementPrintsThem) {
    for (const Price_Case& c : Price_Cases) {
        const Item_Price price = Ordinary_Item_Price(Item(c.lines, c.base_qty, c.qty, c.rate));
        EXPECT_EQ(price.Total, c.total) << c.what;
        EXPECT_EQ(price.Corrected, c.corrected) << c.what;
        EXPECT_EQ(price.Unit, c.unit) << c.what;
        EXPECT_EQ(price.Amount, c.amount) << c.what;
    }
}

// The recalculation counts each item at its statement amount, not at its block's total (field 51).
TEST(Item_Amount, TheRecalculationTotalsTheStatementAmounts) {
    Estimate_Model model;
    model.Estimate_Tables.resize(4);
    Estimate_Table& table = model.Estimate_Tables[3];
    table.Domain_No = 3;
    table.Domain_Name = "地質業務";
    table.Row_Count = 1;
    table.Rows.resize(2);
    Estimate_Row& row = table.Rows[1];
    row.Row_No = 1;
    row.Row_Name = "土質ボーリング";
    row.Item_Count = 2;
    row.Items.Resize(2);
    for (int n = 1; n <= 2; ++n) {
        const Price_Case& c = Price_Cases[n - 1];
        row.Items[n] = Item(c.lines, c.base_qty, c.qty, c.rate);
        row.Items[n].Block_Mode = n;
        row.Items[n].Value_51 = c.corrected;  // as the calculation writes it
    }
    nimboCalc calc;
    const Recalc_Report report = Estimate_Recalc(model, calc, 0, "/w/data/orsen_calc.dat");
    ASSERT_TRUE(report.ok) << report.message;
    EXPECT_EQ(row.Items[1].Item_Amount, 188334);
    EXPECT_EQ(row.Items[1].Unit_Amount, 31389);
    EXPECT_EQ(row.Items[2].Item_Amount, 799755);
    EXPECT_EQ(row.Items[1].Value_51, 313896);  // the file's field stays as it was
    EXPECT_EQ(table.Total_Flag, 188334 + 799755);
    EXPECT_EQ(model.Grand_Total, 188334 + 799755);
}

TEST(Item_Amount, RounddownIsTheSpreadsheetsTowardsZero) {
    EXPECT_EQ(Rounddown(2.7), 2);
    EXPECT_EQ(Rounddown(-2.7), -2);
    EXPECT_EQ(Rounddown(0.58 * 47800), 27724);  // 27723.999999999996 in binary, 27724 as a decimal
    EXPECT_EQ(Rounddown(1e15 + 0.5), 1e15);
}

}  // namespace
