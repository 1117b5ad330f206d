// The breakdown blocks of the estimate workbook, run through the whole build on the shipped template:
// golden cell dumps of unit-price and detail blocks, the headings, the page rule, the statement-line link,
// the limits that end a build, and the workbook's totals against the editor's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "block_fixture.h"

namespace {

using namespace block_fixture;

// Table 1 with one row holding the given items; the first block starts on row 51 (its line 0 on row 55).
constexpr int First_Block = 51;

// ---- unit-price blocks

TEST(Unit_Block, GroupsSubtotalsTotalAndPerUnitLine) {
    Built b;
    auto& row = Add_Row(Add_Table(b.model, "測量業務"), "基準点測量");
    auto& item = Add_Unit_Item(row, "基準点測量",
                               {{"X", 2, "人", 1000, 2000, "技師", "備考1"},
                                {"X", 3, "％", 5000, 150},
                                {"Y", 1, "式", 0, 12345.6, "一式"}},
                               100, "点", 12);
    item.Content_Count = 1;
    item.Set_Content(0, "平地 ");
    ASSERT_TRUE(b.Run()) << b.Message();
    const int top = First_Block;
    Expect_Golden(Dump(b.Sheet(), top, top + 24), "unit_x_x_y");
    // Block-relative rows 5..13.
    auto at = [&](int rel, int col) { return b.Formula(top + rel - 1, col); };
    EXPECT_EQ(at(5, 1), "X");
    EXPECT_EQ(at(6, 1), "");
    EXPECT_EQ(at(7, 2), "小　　計");
    EXPECT_EQ(at(7, 10), "=+J55+J56");
    EXPECT_EQ(at(8, 2), "");
    EXPECT_EQ(at(9, 1), "Y");
    EXPECT_EQ(at(10, 10), "=+J59");
    EXPECT_EQ(at(12, 2), "合　　計");
    EXPECT_EQ(at(12, 10), "=+J57+J60");
    EXPECT_EQ(at(13, 10), "=ROUNDDOWN(J62/100,0)");
    // 2000 + ROUNDDOWN(3 × 5000 / 100) + 12345 = 14495, per 100: 144.
    EXPECT_EQ(b.Value("J63").number, 144);
    // The statement line: 12 点 at 144.
    EXPECT_EQ(b.Formula("G32"), "点");
    EXPECT_EQ(b.Formula("I32"), "=J63");
    EXPECT_EQ(b.Formula("J32"), "=ROUNDDOWN(H32*I32,0)");
    EXPECT_EQ(b.Value("J32").number, 1728);
}

}  // namespace

#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_recalc.h"

namespace {

using namespace block_fixture;

// The workbook's evaluated title lines and amount before tax are the editor's recalculated totals.
void Expect_Editor_Totals(Built& b, const std::string& what) {
    workbook::Sheet& sheet = b.Sheet();
    int found = 0;
    for (std::size_t t = 1; t < b.model.Estimate_Tables.size(); ++t) {
        const editor::Estimate_Table& table = b.model.Estimate_Tables[t];
        if (table.Row_Count == 0) continue;
        int row = b.Row_Of(table.Domain_Name, 1, 26);
        ASSERT_NE(row, 0) << what << ": " << table.Domain_Name;
        ++found;
        workbook::Value value = sheet.Get_Value(row, 10);
        ASSERT_TRUE(value.Is_Number()) << what << ": " << table.Domain_Name << " " << sheet.Get_Formula(row, 10);
        EXPECT_EQ(value.number, table.Total_Flag) << what << ": " << table.Domain_Name;
    }
    EXPECT_GT(found, 0) << what;
    EXPECT_EQ(b.Value("B10").number, b.model.Grand_Total) << what;
}

TEST(Breakdown_Totals, TheSurveyingSampleAgreesWithTheEditor) {
    Built b;
    editor::Read_Report read = editor::Estimate_File_Read(
        fs::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc" / "sample_detail.dat", b.model);
    ASSERT_TRUE(read.ok) << read.message;
    editor::nimboCalc calc;
    editor::Recalc_Report report = editor::Estimate_Recalc(b.model, calc, 0, "/w/data/orsen_calc.dat");
    ASSERT_TRUE(report.ok) << report.message;
    ASSERT_TRUE(b.Run()) << b.Message();
    Expect_Editor_Totals(b, "sample_detail");
}

}  // namespace

namespace {

using namespace block_fixture;

TEST(Unit_Block, LinesByUnitGroupsLeftOutAndCorrectionLines) {
    Built b;
    auto& row = Add_Row(Add_Table(b.model, "測量業務"), "基準点測量");
    auto& item = Add_Unit_Item(row, "水準測量",
                               {{"材料", 1, "式", 0, 5000.7, "一式の材料"},
                                {"材料", 2, "$式", 300, 600},
                                {"材料", 0, "台", 800, 0, "数量なし", "残る備考"},
                                {"無", 0, "人", 100, 0},
                                {"技術管理費対象額", 1, "式", 0, 7000},
                                {"機械", 4, "日", 2500, 10000}},
                               1, "km", 2);
    item.Text_49 = "設計書";
    item.Value_50 = 23;
    item.Set_Correction(1, "地域補正", 0.05);
    item.Set_Correction(2, "表示しない", 0);
    item.Set_Correction(14, "直接経費", 0);
    item.Value_48 = 1.05;
    item.Set_Comment(1, "注記その1", 0);
    item.Set_Comment(2, "注記その2", 0);
    for (int blank : {0, 1}) {
        Built c;
        c.model = b.model;
        c.settings.Opt_Blank_Line = blank;
        ASSERT_TRUE(c.Run()) << c.Message();
        Expect_Golden(Dump(c.Sheet(), First_Block, First_Block + 24), blank ? "unit_units_blank" : "unit_units");
        const int total = c.Row_Of("合　　計", 2, First_Block);
        ASSERT_NE(total, 0);
        // 5000 + 600 + 10000: the group of quantity 0 adds 0 and 技術管理費対象額 stays out.
        EXPECT_EQ(c.Sheet().Get_Value(total, 10).number, 15600) << blank;
        EXPECT_EQ(c.Value("J32").number, 31200) << blank;
    }
}

TEST(Unit_Block, PerUnitAmountByBaseQuantity) {
    struct Case {
        double base_qty, price;
        const char* formula;
        double per_unit;
        const char* format;  // of the per-unit amount and the statement's unit price
    };
    const Case cases[] = {
        {100, 5000, "=ROUNDDOWN(J58/100,0)", 50, "#,##0"},
        {0, 5000, "0", 0, "###,##0.0#### "},
        {1000, 500, "=ROUNDDOWN(J58/1000,0)", 0, "###,##0.0#### "},
        {0.5, 10, "=ROUNDDOWN(J58/0.5,0)", 20, "#,##0"},
    };
    for (const Case& c : cases) {
        Built b;
        Add_Unit_Item(Add_Row(Add_Table(b.model, "測量業務"), "工種"), "項目", {{"A", 1, "人", c.price, c.price}},
                      c.base_qty, "m", 3);
        ASSERT_TRUE(b.Run()) << b.Message();
        const std::string what = std::to_string(c.base_qty);
        EXPECT_EQ(b.Formula("J59"), c.formula) << what;
        EXPECT_EQ(b.Value("J59").number, c.per_unit) << what;
        EXPECT_EQ(b.Value("I32").number, c.per_unit) << what;
        if (c.base_qty != 0) EXPECT_EQ(b.Format(59, 10), c.format) << what;
        EXPECT_EQ(b.Format(32, 9), c.format) << what;
    }
}

TEST(Block_Heading, TitlesByKindNumberAndReference) {
    Built b;
    b.model.Head_Blocks[1].Ref_Text_Flag = 1;
    auto& table = Add_Table(b.model, "測量業務");
    auto& first = Add_Row(table, "単価1");
    Add_Unit_Item(first, "単価その1", {{"A", 1, "人", 100, 100}}).Type_Code = "$T999";
    // The index runs by item number: each item number has one block, so the items are numbered apart.
    auto& second = Add_Row(table, "単価2");
    Add_Unit_Item(second, "番号のみ", {}).Line_Count = 0;
    Add_Unit_Item(second, "単価その2", {{"A", 1, "人", 100, 100}}).Type_Code = "$T999";
    auto& items = Add_Row(table, "代価");
    for (int n = 1; n <= 5; ++n)
        Add_Unit_Item(items, "項目" + std::to_string(n), {{"A", 1, "人", 100, 100}}).Line_Count = n <= 2 ? 0 : 1;
    items.Items[5].Ref_Text = "P-12";
    items.Items[4].Ref_Text = "0";
    ASSERT_TRUE(b.Run()) << b.Message();
    // The blocks by item number: 1 (row 1, 単価表 1), 2 (row 2, 単価表 2), then items 3 to 5 of row 3.
    std::vector<std::string> titles;
    for (int top = First_Block; top < First_Block + 25 * 5; top += 25)
        titles.push_back(b.Formula(top + 1, 1) + "|" + b.Formula(top + 1, 6) + "|" + b.Formula(top, 11));
    const std::vector<std::string> expected{"単価表 1|単　価　表|Page 2", "単価表 2|単　価　表|Page 3",
                                            "第 3 表|代　価　表|Page 4", "第 4 表|代　価　表|Page 5",
                                            "第 5 表 ( P-12 )|代　価　表|Page 6"};
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(b.ctx.Unit_Sheet_No, 2);
    // A 単価表 keeps its statement line as the statement pass left it: it has none.
    EXPECT_EQ(b.Row_Of("　　　単価その1", 2), 0);
}

}  // namespace

namespace {

using namespace block_fixture;

std::vector<Line_Spec> Same_Name_Lines(int count, const std::string& name = "A") {
    std::vector<Line_Spec> lines;
    for (int n = 1; n <= count; ++n) lines.push_back({name, 1, "人", 100, 100, "行" + std::to_string(n)});
    return lines;
}

TEST(Block_Rows, RowsNeededCountsLinesGroupsSlotsAndDetailLines) {
    struct Case {
        const char* what;
        std::function<void(editor::Estimate_Model&, editor::Estimate_Row&)> arrange;
        int needed;
    };
    const Case cases[] = {
        {"15 lines", [](auto&, auto& r) { Add_Unit_Item(r, "i", Same_Name_Lines(15)); }, 20},
        {"16 lines", [](auto&, auto& r) { Add_Unit_Item(r, "i", Same_Name_Lines(16)); }, 21},
        {"X, X, Y",
         [](auto&, auto& r) { Add_Unit_Item(r, "i", {{"X", 1, "人", 1, 1}, {"X", 1, "人", 1, 1}, {"Y", 1, "人", 1, 1}}); },
         10},
        {"X, Y on a row numbered 0",
         [](auto&, auto& r) {
             r.Row_No = 0;
             Add_Unit_Item(r, "i", {{"X", 1, "人", 1, 1}, {"Y", 1, "人", 1, 1}});
         },
         7},
        {"slot 1 with a note, slot 14, an overall rate",
         [](auto&, auto& r) {
             auto& item = Add_Unit_Item(r, "i", Same_Name_Lines(1));
             item.Set_Correction(1, "補正", 0.1);
             item.Set_Comment(1, "注記", 0);
             item.Set_Correction(14, "経費", 0);
             item.Value_48 = 1.1;
         },
         10},
        {"a text line instead of a rate",
         [](auto&, auto& r) { Add_Unit_Item(r, "i", Same_Name_Lines(1)).Text_49 = "文"; }, 7},
        {"the class-amount row",
         [](auto& m, auto& r) {
             m.Head_Blocks[1].Labour_Subtotal_Flag = 1;
             Add_Unit_Item(r, "i", Same_Name_Lines(1));
         },
         7},
        {"detail, three rows",
         [](auto&, auto& r) {
             Add_Detail_Item(r, "d", {{"技師", 100}}, {{"a", {1}}, {"b", {1}}, {"c", {1}}}).Value_48 = 0;
         },
         8},
        {"detail, three rows, two own lines, a rate",
         [](auto&, auto& r) {
             Add_Detail_Item(r, "d", {{"技師", 100}}, {{"a", {1}}, {"b", {1}}, {"c", {1}}},
                             {{"旅費", 1, "式", 10, 10}, {"宿泊", 1, "式", 10, 10}});
         },
         14},
        {"detail without rows", [](auto&, auto& r) { Add_Detail_Item(r, "d", {{"技師", 100}}, {}); }, 4},
    };
    for (const Case& c : cases) {
        editor::Estimate_Model model = Base_Model();
        auto& row = Add_Row(Add_Table(model, "測量業務"), "工種");
        c.arrange(model, row);
        EXPECT_EQ(Rows_Needed_Of(model, row, row.Items[1]), c.needed) << c.what;
    }
}

// Sixty lines run over four pages: every line is kept, each page gets its number and heading, and the
// next block follows the last page.
TEST(Block_Pages, ALongBlockKeepsEveryLine) {
    Built b;
    auto& row = Add_Row(Add_Table(b.model, "測量業務"), "工種");
    Add_Unit_Item(row, "長い代価", Same_Name_Lines(60));
    Add_Unit_Item(row, "次の代価", Same_Name_Lines(1));
    ASSERT_TRUE(b.Run()) << b.Message();
    for (int n = 1; n <= 60; ++n) {
        int at = b.Row_Of("行" + std::to_string(n), 2, First_Block);
        ASSERT_NE(at, 0) << n;
        // A line stands on its page's line rows (5 to 25 of the page).
        EXPECT_GE((at - 1) % 25, 4) << n;
    }
    for (int page = 0; page < 4; ++page) {
        const int top = First_Block + 25 * page;
        EXPECT_EQ(b.Formula(top, 11), "Page " + std::to_string(2 + page)) << page;
        EXPECT_EQ(b.Formula(top + 1, 6), "代　価　表") << page;
    }
    const int total = b.Row_Of("合　　計", 2, First_Block);
    ASSERT_GT(total, First_Block + 75);
    EXPECT_LT(total, First_Block + 100);
    EXPECT_EQ(b.Sheet().Get_Value(total, 10).number, 6000);
    EXPECT_EQ(b.Formula(First_Block + 101, 1), "第 2 表");
    EXPECT_EQ(b.Formula(First_Block + 100, 11), "Page 6");
    EXPECT_EQ(b.Value("J32").number, 6000);
}

TEST(Block_Pages, AUnitTableOverTwoPagesKeepsItsNumber) {
    Built b;
    auto& table = Add_Table(b.model, "測量業務");
    Add_Unit_Item(Add_Row(table, "単価1"), "単価その1", Same_Name_Lines(25)).Type_Code = "$T999";
    auto& second = Add_Row(table, "単価2");
    Add_Unit_Item(second, "番号のみ", {}).Line_Count = 0;
    Add_Unit_Item(second, "単価その2", Same_Name_Lines(1)).Type_Code = "$T999";
    ASSERT_TRUE(b.Run()) << b.Message();
    EXPECT_EQ(b.Formula(First_Block + 1, 1), "単価表 1");
    EXPECT_EQ(b.Formula(First_Block + 26, 1), "単価表 1");
    EXPECT_EQ(b.Formula(First_Block + 26, 6), "単　価　表");
    EXPECT_EQ(b.Formula(First_Block + 51, 1), "単価表 2");
    EXPECT_EQ(b.Formula(First_Block + 50, 11), "Page 4");
}

// A block needing more than a page is laid on a double page; the rule before its total sends the total
// to the second page when the block counts more rows than a page has, even with its lines on the first.
TEST(Block_Pages, TheTotalOfABlockCountedOverAPageGoesToItsSecondPage) {
    struct Case {
        int slots;
        bool second_page;
    };
    for (Case c : {Case{5, false}, Case{12, true}}) {
        Built b;
        auto& row = Add_Row(Add_Table(b.model, "測量業務"), "工種");
        auto& item = Add_Unit_Item(row, "補正の多い代価", Same_Name_Lines(10));
        for (int s = 1; s <= c.slots; ++s) item.Set_Correction(s, "補正" + std::to_string(s), 0.01);
        Add_Unit_Item(row, "次の代価", Same_Name_Lines(1));
        ASSERT_TRUE(b.Run()) << b.Message();
        EXPECT_EQ(Rows_Needed_Of(b.model, row, item), 15 + c.slots) << c.slots;
        const int total = b.Row_Of("合　　計", 2, First_Block);
        const int next = c.second_page ? First_Block + 50 : First_Block + 25;
        EXPECT_EQ(total, c.second_page ? First_Block + 25 + 4 : First_Block + 4 + 12) << c.slots;
        EXPECT_EQ(b.Formula(next + 1, 1), "第 2 表") << c.slots;
        EXPECT_EQ(b.Formula(total + 1, 10), "=ROUNDDOWN(J" + std::to_string(total) + "/1,0)") << c.slots;
    }
}

}  // namespace
