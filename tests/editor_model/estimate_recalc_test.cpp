// The recalculation: small statements and the totals and texts the main window shows, the overhead
// rule, closing blocks, breakdown rows, and failures that mark the totals invalid.
#include "editor/model/estimate_recalc.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "editor/model/overhead_rate.h"

namespace {

using namespace editor;

const std::string Work_Path = "/w/data/orsen_calc.dat";

Estimate_Table& Add_Table(Estimate_Model& model, int t, const char* name) {
    if (model.Estimate_Tables.size() < static_cast<std::size_t>(t) + 1) model.Estimate_Tables.resize(t + 1);
    Estimate_Table& table = model.Estimate_Tables[t];
    table.Domain_No = t;
    table.Domain_Name = name;
    return table;
}

Estimate_Row& Add_Row(Estimate_Table& table, int r, const char* name) {
    if (table.Row_Count < r) {
        table.Row_Count = r;
        table.Rows.resize(r + 1);
    }
    Estimate_Row& row = table.Rows[r];
    row.Row_No = r;
    row.Row_Name = name;
    return row;
}

// An ordinary item of one lump line whose amount is `amount`, for one unit.
Estimate_Item& Add_Item(Estimate_Row& row, int n, double amount, const char* code = "$T001") {
    if (row.Item_Count < n) {
        row.Item_Count = n;
        row.Items.Resize(n);
    }
    Estimate_Item& item = row.Items[n];
    item.Type_Code = code;
    item.Block_Mode = n;
    item.Line_Count = 1;
    item.Lines.resize(2);
    item.Lines[1] = Estimate_Line{"作業", "", 1, "式", amount, amount, ""};
    item.Base_Qty = 1;
    item.Value_16 = 1;
    item.Value_51 = amount;
    return item;
}

// The lines of the row's lump item (closing lines).
Estimate_Item& Add_Lump(Estimate_Row& row, int r) {
    row.Base_Item_Count = r;
    row.Base_Items.Resize(r);
    row.Items[0].Type_Code = "$T000";
    return row.Base_Items[r];
}

void Add_Line(Estimate_Item& item, const char* name, double qty, const char* unit, double price,
              double amount) {
    item.Line_Count += 1;
    item.Lines.resize(item.Line_Count + 1);
    item.Lines[item.Line_Count] = Estimate_Line{name, "", qty, unit, price, amount, ""};
}

struct Statement_Case {
    const char* what;
    std::function<void(Estimate_Model&)> build;
    std::int16_t round_mode;
    std::int64_t grand_total;
    const char* gkin;
    const char* mkin;
    const char* akin;
    const char* gzei;
    const char* gkei;
    double overhead_rate;  // Head_Blocks(1).Overhead_Rate afterwards
};

void Survey_Rows(Estimate_Model& model, double direct, const char* header_amount = "0") {
    model.Head_Blocks[1].Amount_Text = header_amount;
    Estimate_Table& table = Add_Table(model, 1, "測量業務");
    Add_Item(Add_Row(table, 1, "基準点測量"), 1, direct * 0.75);
    Add_Item(Add_Row(table, 2, "水準測量"), 2, direct * 0.25);
}

void Plain_Table(Estimate_Model& model, double amount) {
    Add_Item(Add_Row(Add_Table(model, 3, "地質業務"), 1, "ボーリング"), 1, amount);
}

const Statement_Case Statement_Cases[] = {
    {"overhead 87.8 below 500,000", [](Estimate_Model& m) { Survey_Rows(m, 400000); }, 0, 751200, "¥751,200",
     "¥0", "¥751,200", "¥75,120", "¥826,320", 87.8},
    {"overhead by the formula", [](Estimate_Model& m) { Survey_Rows(m, 2000000); }, 0, 3474000, "¥3,474,000",
     "¥0", "¥3,474,000", "¥347,400", "¥3,821,400", 73.7},
    {"exactly 500,000 uses the formula", [](Estimate_Model& m) { Survey_Rows(m, 500000); }, 0, 939000,
     "¥939,000", "¥0", "¥939,000", "¥93,900", "¥1,032,900", 87.8},
    {"exactly 100,000,000 gives 44.9", [](Estimate_Model& m) { Survey_Rows(m, 100000000); }, 0, 144900000,
     "¥144,900,000", "¥0", "¥144,900,000", "¥14,490,000", "¥159,390,000", 44.9},
    {"desired price in the header", [](Estimate_Model& m) { Survey_Rows(m, 1000000, "1100000"); }, 0, 1100000,
     "¥1,100,000", "¥0", "¥1,100,000", "¥110,000", "¥1,210,000", 10.0},
    {"round mode 3", [](Estimate_Model& m) { Plain_Table(m, 1234567); }, 3, 1234567, "¥1,234,567", "¥4,567",
     "¥1,230,000", "¥123,000", "¥1,353,000", 0},
    {"round mode 1", [](Estimate_Model& m) { Plain_Table(m, 123456); }, 1, 123456, "¥123,456", "¥56",
     "¥123,400", "¥12,340", "¥135,740", 0},
    {"tax of 12,345 at 10 %", [](Estimate_Model& m) { Plain_Table(m, 12345); }, 0, 12345, "¥12,345", "¥0",
     "¥12,345", "¥1,235", "¥13,580", 0},
    {"tax rounds half away from zero", [](Estimate_Model& m) { Plain_Table(m, 12355); }, 0, 12355, "¥12,355",
     "¥0", "¥12,355", "¥1,236", "¥13,591", 0},
    {"typed adjustment",
     [](Estimate_Model& m) {
         Plain_Table(m, 50000);
         m.Statement_Head.Adjust_Amount = 2000;
     },
     0, 50000, "¥50,000", "¥2,000", "¥48,000", "¥4,800", "¥52,800", 0},
    {"empty statement", [](Estimate_Model&) {}, 0, 0, "¥0", "¥0", "¥0", "¥0", "¥0", 0},
    // Totals are kept in 64 bits: a statement past 2,147,483,647 yen totals as the workbooks total it.
    {"two tables past 2^31 yen",
     [](Estimate_Model& m) {
         Plain_Table(m, 2000000000);
         Add_Item(Add_Row(Add_Table(m, 4, "下水道業務"), 1, "管渠"), 1, 3000000000.0);
     },
     0, 5000000000, "¥5,000,000,000", "¥0", "¥5,000,000,000", "¥500,000,000", "¥5,500,000,000", 0},
    {"round mode 3 past 2^31 yen", [](Estimate_Model& m) { Plain_Table(m, 3000001234); }, 3, 3000001234,
     "¥3,000,001,234", "¥1,234", "¥3,000,000,000", "¥300,000,000", "¥3,300,000,000", 0},
};

TEST(EstimateRecalc, TableOfStatements) {
    for (const Statement_Case& c : Statement_Cases) {
        Estimate_Model model;
        c.build(model);
        nimboCalc calc;
        Recalc_Report report = Estimate_Recalc(model, calc, c.round_mode, Work_Path);
        ASSERT_TRUE(report.ok) << c.what << ": " << report.message;
        EXPECT_TRUE(model.Totals_Valid) << c.what;
        EXPECT_EQ(model.Grand_Total, c.grand_total) << c.what;
        EXPECT_EQ(report.txtGKin, c.gkin) << c.what;
        EXPECT_EQ(report.txtMkin, c.mkin) << c.what;
        EXPECT_EQ(report.txtAKin, c.akin) << c.what;
        EXPECT_EQ(report.txtGZei, c.gzei) << c.what;
        EXPECT_EQ(report.txtGKei, c.gkei) << c.what;
        EXPECT_DOUBLE_EQ(model.Head_Blocks[1].Overhead_Rate, c.overhead_rate) << c.what;
        EXPECT_EQ(model.Work_Path, Work_Path);
        EXPECT_EQ(report.Grid_Line, static_cast<std::int32_t>(model.Estimate_Tables.size()) - 1) << c.what;
    }
}

TEST(EstimateRecalc, SurveyTotals) {
    Estimate_Model model;
    Survey_Rows(model, 400000);
    nimboCalc calc;
    ASSERT_TRUE(Estimate_Recalc(model, calc, 0, Work_Path).ok);
    const Estimate_Table& table = model.Estimate_Tables[1];
    EXPECT_EQ(table.Total_1, 400000);
    EXPECT_EQ(table.Total_2, 87.8);
    EXPECT_EQ(table.Total_3, 351200);
    EXPECT_EQ(table.Total_Flag, 751200);

    // With the price given in the header the formula rate stays from before.
    model.Head_Blocks[1].Amount_Text = "440000";
    ASSERT_TRUE(Estimate_Recalc(model, calc, 0, Work_Path).ok);
    EXPECT_EQ(table.Total_2, 87.8);
    EXPECT_EQ(table.Total_3, 40000);
    EXPECT_EQ(model.Head_Blocks[1].Overhead_Rate, 10.0);
}

TEST(EstimateRecalc, OverheadRule) {
    EXPECT_EQ(Overhead_Formula_Rate(0), 87.8);
    EXPECT_EQ(Overhead_Formula_Rate(499999), 87.8);
    EXPECT_EQ(Overhead_Formula_Rate(500000), 87.8);
    EXPECT_EQ(Overhead_Formula_Rate(2000000), 73.7);
    EXPECT_EQ(Overhead_Formula_Rate(99999999), 44.9);
    EXPECT_EQ(Overhead_Formula_Rate(100000000), 44.9);
    Overhead_Result by_price = Survey_Overhead(1100000, 1000000);
    EXPECT_TRUE(by_price.ok);
    EXPECT_FALSE(by_price.from_formula);
    EXPECT_EQ(by_price.rate, 10.0);
    EXPECT_EQ(by_price.amount, 100000);
    EXPECT_FALSE(Survey_Overhead(1100000, 0).ok);
    EXPECT_EQ(Survey_Overhead(0, 400000).amount, 351200);
}

TEST(EstimateRecalc, ClosingLinesOfARow) {
    Estimate_Model model;
    Estimate_Table& table = Add_Table(model, 1, "測量業務");
    Add_Item(Add_Row(table, 1, "作業"), 1, 100000);
    Estimate_Item& lines = Add_Lump(Add_Row(table, 2, "諸経費等"), 2);
    Add_Line(lines, "安全費", 3, "％", 12345, 0);  // 370.35 down to 370
    Add_Line(lines, "安全費", 1, "数", 999, 999);  // units 数 and 単 add nothing
    Add_Line(lines, "安全費", 0, "式", 500, 500);  // nor a quantity of 0
    Add_Line(lines, "保険料", 1, "単", 700, 700);
    Add_Line(lines, "交通費", 2, "式", 1000, 2000);
    nimboCalc calc;
    ASSERT_TRUE(Estimate_Recalc(model, calc, 0, Work_Path).ok);
    EXPECT_EQ(lines.Lines[1].Amount, 370);
    EXPECT_EQ(table.Rows[2].Row_Amount, 370 + 2000);
    EXPECT_EQ(table.Total_1, 100000 + 2370);
}

TEST(EstimateRecalc, DesignOverheadAndTechnicalExpenses) {
    Estimate_Model model;
    Estimate_Table& table = Add_Table(model, 2, "設計業務");
    Add_Item(Add_Row(table, 1, "設計作業"), 1, 1000000);
    Add_Item(Add_Row(table, 2, "直接経費"), 2, 100000);
    Estimate_Item& lines = Add_Lump(Add_Row(table, 3, "諸経費等"), 3);
    Add_Line(lines, "直接人件費", 1, "式", 1000000, 1000000);
    Add_Line(lines, "直接経費", 1, "式", 100000, 100000);
    Add_Line(lines, "諸経費", 30, "％", 0, 0);
    Add_Line(lines, "技術経費", 20, "％", 0, 0);
    nimboCalc calc;
    ASSERT_TRUE(Estimate_Recalc(model, calc, 0, Work_Path).ok);
    // The design rows less the direct-expense row, less the direct-expense line.
    EXPECT_EQ(lines.Lines[3].Unit_Price, 800000);
    EXPECT_EQ(lines.Lines[3].Amount, 240000);
    EXPECT_EQ(lines.Lines[4].Unit_Price, 800000);
    EXPECT_EQ(lines.Lines[4].Amount, 208000);  // (240,000 + 800,000) x 20 %
    EXPECT_EQ(table.Rows[3].Row_Amount, 1000000 + 100000 + 240000 + 208000);
    EXPECT_EQ(table.Total_4, 1100000);
    EXPECT_EQ(table.Total_Flag, 2648000);

    // Items with a 15th correction label carry their own computer-use line: the direct expenses still
    // leave the base, as the workbooks leave them out.
    model.Corr15_Flag = "ON";
    ASSERT_TRUE(Estimate_Recalc(model, calc, 0, Work_Path).ok);
    EXPECT_EQ(lines.Lines[3].Unit_Price, 800000);
    EXPECT_EQ(table.Total_Flag, 2648000);
}

// Technical expenses posted by rank: a block of 20 % and one of 40 %. Each rates the design rows of its own
// technical-expense rate (an item's, an extra item of direct personnel cost's), never the block before it;
// an item without a rate of its own and the direct expenses taken off go with the first block.
void Ranked_Design(Estimate_Model& model, double other_rate) {
    Estimate_Table& table = Add_Table(model, 2, "設計業務");
    Estimate_Row& work = Add_Row(table, 1, "設計作業");
    Add_Item(work, 1, 1000000).Value_50 = 20;
    Add_Item(work, 2, 500000).Value_50 = 40;
    Add_Item(work, 3, 200000).Value_50 = other_rate;
    Estimate_Row& extra = Add_Row(table, 2, "直接人件費 打合せ補助");
    Add_Line(Add_Lump(extra, 2), "直接人件費 打合せ補助", 1, "式", 30000, 30000);
    extra.Items[0].Value_50 = 20;
    Estimate_Item& expenses = Add_Lump(Add_Row(table, 3, "直接経費"), 3);
    Add_Line(expenses, "直接経費", 1, "単", 50000, 50000);
    for (const auto& [r, rate] : {std::pair{4, 20}, std::pair{5, 40}}) {
        Estimate_Item& block = Add_Lump(Add_Row(table, r, "諸経費"), r);
        Add_Line(block, "直接人件費", 1, "単", 0, 0);
        Add_Line(block, "諸経費", 120, "％", 0, 0);
        Add_Line(block, "技術経費", rate, "％", 0, 0);
    }
}

TEST(EstimateRecalc, RankedDesignOverheadsRateTheRowsOfTheirOwnRate) {
    struct Case {
        double other_rate;
        double first_base, first_overheads, first_technical;
    };
    const Case cases[] = {
        // 1,000,000 + 200,000 + 30,000 less the direct expenses of 50,000; (1,416,000 + 1,180,000) x 20 %.
        {0, 1180000, 1416000, 519200},
        // The calculation closes a rank only when it comes to more than 0: the 200,000 of a rate no block
        // has bears no overhead. 1,000,000 + 30,000 - 50,000; (1,176,000 + 980,000) x 20 %.
        {30, 980000, 1176000, 431200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other_rate);
        Estimate_Model model;
        Ranked_Design(model, c.other_rate);
        nimboCalc calc;
        const Recalc_Report report = Estimate_Recalc(model, calc, 0, Work_Path);
        ASSERT_TRUE(report.ok) << report.message;
        const Estimate_Table& table = model.Estimate_Tables[2];
        const Estimate_Item& first = table.Rows[4].Base_Items[4];
        const Estimate_Item& second = table.Rows[5].Base_Items[5];
        EXPECT_EQ(first.Lines[2].Unit_Price, c.first_base);
        EXPECT_EQ(first.Lines[2].Amount, c.first_overheads);
        EXPECT_EQ(first.Lines[3].Amount, c.first_technical);
        EXPECT_EQ(second.Lines[2].Unit_Price, 500000);
        EXPECT_EQ(second.Lines[2].Amount, 600000);
        EXPECT_EQ(second.Lines[3].Amount, 440000);  // (600,000 + 500,000) x 40 %
        EXPECT_EQ(table.Total_Flag,
                  1700000 + 30000 + c.first_overheads + c.first_technical + 600000 + 440000);
    }
}

// Soil investigation's 直接・間接調査費 is the rows above it and its 諸経費 a rate of it: both follow an edit of
// those rows at once (the calculation's figures, here stale, are not kept); the overhead block on the labour
// tables' 直接人件費 further down keeps its figures, rated on the lines above it.
TEST(EstimateRecalc, ASubtotalOfTheRowsAboveAndItsRateFollowThem) {
    Estimate_Model model;
    Estimate_Table& table = Add_Table(model, 3, "地質業務");
    Estimate_Item& boring = Add_Item(Add_Row(table, 1, "機械ボーリング"), 1, 500000);
    Add_Item(Add_Row(table, 2, "サンプリング"), 1, 64513);
    Estimate_Item& overheads = Add_Lump(Add_Row(table, 3, "諸経費"), 3);
    Add_Line(overheads, "直接・間接調査費", 1, "単", 1, 1);
    Add_Line(overheads, "諸経費", 47.1, "％", 1, 0);
    Estimate_Item& labour = Add_Lump(Add_Row(table, 4, "諸経費"), 4);
    Add_Line(labour, "直接人件費", 1, "単", 100000, 100000);
    Add_Line(labour, "諸経費", 120, "％", 100000, 120000);
    Add_Line(labour, "技術経費", 30, "％", 220000, 66000);
    nimboCalc calc;
    ASSERT_TRUE(Estimate_Recalc(model, calc, 0, Work_Path).ok);
    EXPECT_EQ(overheads.Lines[1].Unit_Price, 564513);
    EXPECT_EQ(overheads.Lines[1].Amount, 564513);
    EXPECT_EQ(overheads.Lines[2].Unit_Price, 564513);
    EXPECT_EQ(overheads.Lines[2].Amount, 265885);  // 564,513 x 47.1 % = 265,885.6
    EXPECT_EQ(table.Rows[3].Row_Amount, 265885);

    boring.Lines[1].Unit_Price = boring.Lines[1].Amount = 536819;
    ASSERT_TRUE(Estimate_Recalc(model, calc, 0, Work_Path).ok);
    EXPECT_EQ(overheads.Lines[1].Unit_Price, 601332);
    EXPECT_EQ(overheads.Lines[2].Amount, 283227);  // 601,332 x 47.1 % = 283,227.4
    EXPECT_EQ(labour.Lines[1].Unit_Price, 100000);
    EXPECT_EQ(labour.Lines[3].Amount, 66000);
    EXPECT_EQ(table.Total_Flag, 601332 + 283227 + 120000 + 66000);
}

// Terms of the sums below 0.0001 or of 16 digits and more are written so the calculator reads them as
// the amounts they are (not "1E-05", whose E it would take for a name).
TEST(EstimateRecalc, SumTermsOfAnySizeKeepTheirValue) {
    for (double amount : {0.00001, 0.000123, 1e16, 2.5e-7}) {
        SCOPED_TRACE(amount);
        Estimate_Model model;
        Estimate_Table& table = Add_Table(model, 2, "設計業務");
        Add_Line(Add_Lump(Add_Row(table, 1, "設計作業"), 1), "設計作業", 1, "式", amount, amount);
        Estimate_Item& lines = Add_Lump(Add_Row(table, 2, "諸経費等"), 2);
        Add_Line(lines, "直接人件費", 1, "式", 0, 0);
        Add_Line(lines, "諸経費", 30, "％", 0, 0);
        nimboCalc calc;
        const Recalc_Report report = Estimate_Recalc(model, calc, 0, Work_Path);
        if (amount < 1) {
            ASSERT_TRUE(report.ok) << report.message;
        }
        EXPECT_DOUBLE_EQ(lines.Lines[2].Unit_Price, amount);
    }
}

// A row writes every place up to its count, so a later row clears an earlier one's places below its own
// count; a unit-price table's place is written alone and stays above a later row's count.
TEST(EstimateRecalc, IndexListsAreThoseTheRowsLeaveInTurn) {
    Estimate_Model model;
    Estimate_Table& table = Add_Table(model, 3, "地質業務");
    Estimate_Row& first = Add_Row(table, 1, "調査");
    Add_Item(first, 1, 100);
    Add_Item(first, 2, 100).Has_Breakdown = 1;
    Add_Item(Add_Row(table, 2, "運転経費"), 6, 500, "$T999");
    Estimate_Row& third = Add_Row(table, 3, "試験");
    Add_Item(third, 3, 100).Line_Count = 0;
    Add_Item(third, 4, 100);
    nimboCalc calc;
    ASSERT_TRUE(Estimate_Recalc(model, calc, 0, Work_Path).ok);
    EXPECT_EQ(table.Breakdown_Row_Index, (std::vector<std::int32_t>{0, 0, 0, 0, 3, 0, 2}));
    EXPECT_EQ(table.Breakdown_Item_Index, (std::vector<std::int32_t>{0, 0, 0, 0, 4, 0, 6}));
}

TEST(EstimateRecalc, UnitPriceTablesAndIndexLists) {
    Estimate_Model model;
    Estimate_Table& table = Add_Table(model, 3, "地質業務");
    Estimate_Row& row = Add_Row(table, 1, "運転経費");
    Add_Item(row, 5, 500, "$T999");
    row.Row_Amount = 777;  // a row holding a unit-price table keeps its previous amount
    Estimate_Row& second = Add_Row(table, 2, "ボーリング");
    Add_Item(second, 3, 1000);
    Estimate_Item& empty = Add_Item(second, 4, 0);
    empty.Line_Count = 0;  // an item without lines adds nothing and clears its entry
    nimboCalc calc;
    ASSERT_TRUE(Estimate_Recalc(model, calc, 0, Work_Path).ok);
    EXPECT_EQ(table.Total_1, 777 + 1000);
    EXPECT_EQ(table.Breakdown_Row_Index[5], 1);
    EXPECT_EQ(table.Breakdown_Item_Index[5], 5);
    // Item numbers that a later row does not use are cleared by it.
    EXPECT_EQ(table.Breakdown_Row_Index[1], 0);
    EXPECT_EQ(table.Breakdown_Row_Index[3], 2);
    EXPECT_EQ(table.Breakdown_Item_Index[3], 3);
    EXPECT_EQ(table.Breakdown_Row_Index[4], 0);
    EXPECT_EQ(second.Items[3].Out_Page, 2);
}

TEST(EstimateRecalc, BreakdownRowsKeepTheDraftsmanApart) {
    Estimate_Model model;
    Estimate_Table& table = Add_Table(model, 1, "測量業務");
    Estimate_Item& item = Add_Item(Add_Row(table, 1, "作業"), 1, 1000, "$TT001");
    item.Head_Count = 8;
    item.Heads.Set_Name(1, "技師");
    item.Heads.Set_Value(1, 10000);
    item.Heads.Set_Name(8, "製図工");
    item.Heads.Set_Value(8, 20000);
    item.Breakdown_Count = 2;
    item.Line_Count = 2;
    item.Lines.resize(3);
    item.Breakdown_Rows.resize(3);
    item.Breakdown_Rows[1].Values[1] = 1.05;
    item.Breakdown_Rows[1].Values[8] = 2.00001;
    item.Breakdown_Rows[2].Values[1] = 0.5;
    nimboCalc calc;
    ASSERT_TRUE(Estimate_Recalc(model, calc, 0, Work_Path).ok);
    EXPECT_EQ(item.Breakdown_Rows[1].Labour_Amount, 10500);
    EXPECT_DOUBLE_EQ(item.Breakdown_Rows[1].Drawing_Amount, 40000.2);  // not rounded
    EXPECT_EQ(item.Breakdown_Rows[2].Labour_Amount, 5000);
    EXPECT_EQ(item.Breakdown_Rows[2].Drawing_Amount, 0);
}

TEST(EstimateRecalc, FailuresMarkTheTotalsInvalid) {
    struct Failing {
        const char* what;
        std::function<void(Estimate_Model&)> build;
    };
    const Failing cases[] = {
        {"header price over a direct amount of 0", [](Estimate_Model& m) { Survey_Rows(m, 0, "100000"); }},
        {"an item past what the result file's numbers hold", [](Estimate_Model& m) { Plain_Table(m, 1e15); }},
        {"a grand total past what the result file's numbers hold",
         [](Estimate_Model& m) {
             Plain_Table(m, 600000000000000.0);
             Add_Item(Add_Row(Add_Table(m, 4, "下水道業務"), 1, "管渠"), 1, 600000000000000.0);
         }},
        {"a table number above 10",
         [](Estimate_Model& m) {
             Plain_Table(m, 1000);
             Add_Table(m, 11, "その他");
         }},
        {"an amount the calculator cannot read", [](Estimate_Model& m) { Plain_Table(m, 1e20); }},
    };
    for (const Failing& c : cases) {
        Estimate_Model model;
        c.build(model);
        model.Totals_Valid = true;
        nimboCalc calc;
        Recalc_Report report = Estimate_Recalc(model, calc, 0, Work_Path);
        EXPECT_FALSE(report.ok) << c.what;
        EXPECT_FALSE(model.Totals_Valid) << c.what;
        EXPECT_EQ(report.message.rfind("再計算できませんでした：", 0), 0u)
            << c.what << ": " << report.message;
        EXPECT_EQ(report.txtGKin, "") << c.what;
    }
}

}  // namespace

namespace {

// A recalculation after edits takes a sum's value from the last recalculation only where the sum is the
// same: each edit below changes one sum (an amount, a term's sign, a term less, a term more) and the
// statement comes out as the same statement recalculated afresh.
TEST(EstimateRecalc, RecalculationAfterEditsIsThatOfTheEditedStatement) {
    Estimate_Model model;
    Estimate_Table& table = Add_Table(model, 2, "設計業務");
    Add_Item(Add_Row(table, 1, "設計作業"), 1, 1000000);
    Add_Item(Add_Row(table, 2, "直接経費"), 2, 100000);
    Add_Item(table.Rows[1], 3, 50000);
    Estimate_Item& lines = Add_Lump(Add_Row(table, 3, "諸経費等"), 3);
    Add_Line(lines, "直接人件費", 1, "式", 1000000, 1000000);
    Add_Line(lines, "直接経費", 1, "式", 100000, 100000);
    Add_Line(lines, "諸経費", 30, "％", 0, 0);
    Add_Line(lines, "技術経費", 20, "％", 0, 0);
    Plain_Table(model, 70000);
    const struct {
        const char* what;
        std::function<void(Estimate_Model&)> edit;
    } edits[] = {
        {"an amount", [](Estimate_Model& m) { m.Estimate_Tables[2].Rows[1].Items[1].Value_16 = 1.5; }},
        {"a term's sign", [](Estimate_Model& m) { m.Estimate_Tables[2].Rows[2].Row_Name = "直接経費外"; }},
        {"a term less", [](Estimate_Model& m) { m.Estimate_Tables[2].Rows[1].Items[3].Line_Count = 0; }},
        {"a term more", [](Estimate_Model& m) { m.Estimate_Tables[2].Rows[1].Items[3].Line_Count = 1; }},
        {"a closing line",
         [](Estimate_Model& m) { m.Estimate_Tables[2].Rows[3].Base_Items[3].Lines[3].Qty = 25; }},
        {"another table", [](Estimate_Model& m) { m.Estimate_Tables[3].Rows[1].Items[1].Value_16 = 3; }},
    };
    nimboCalc calc;
    ASSERT_TRUE(Estimate_Recalc(model, calc, 0, Work_Path).ok);
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        e.edit(model);
        const Recalc_Report report = Estimate_Recalc(model, calc, 0, Work_Path);
        Estimate_Model fresh = model;
        fresh.Recalc_Sums.clear();
        nimboCalc fresh_calc;
        const Recalc_Report expected = Estimate_Recalc(fresh, fresh_calc, 0, Work_Path);
        ASSERT_TRUE(report.ok && expected.ok);
        EXPECT_EQ(report.txtGKin, expected.txtGKin);
        EXPECT_EQ(model.Grand_Total, fresh.Grand_Total);
        for (std::size_t t = 1; t < model.Estimate_Tables.size(); ++t)
            EXPECT_TRUE(model.Estimate_Tables[t] == fresh.Estimate_Tables[t]) << "table " << t;
    }
}

}  // namespace
