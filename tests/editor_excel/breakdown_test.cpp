// The breakdown blocks of the estimate workbook, run through the whole build on the shipped template:
// golden cell dumps of unit-price and detail blocks, the headings, the page rule, the statement-line link,
// the limits that end a build, and the workbook's totals against the editor's.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/excel/breakdown_blocks.h"
#include "support/libre_office.h"
#include "support/statement_fixture.h"

namespace {

using namespace statement_fixture;

// Table 1 with one row holding the given items; the first block starts on row 51 (its line 0 on row 55).
constexpr int First_Block = 51;

// ---- unit-price blocks

TEST(Unit_Block, GroupsSubtotalsTotalAndPerUnitLine) {
    Built b(Breakdown_Pass);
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
    Expect_Golden(Dump(b.Sheet(), top, top + 24), "breakdown_blocks", "unit_x_x_y");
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

#include "common/numbers.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_recalc.h"

namespace {

using namespace statement_fixture;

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
    Built b(Breakdown_Pass);
    editor::Read_Report read = editor::Estimate_File_Read(
        fs::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc" / "sample_detail.dat", b.model);
    ASSERT_TRUE(read.ok) << read.message;
    editor::nimboCalc calc;
    editor::Recalc_Report report = editor::Estimate_Recalc(b.model, calc, 0, "/w/data/orsen_calc.dat");
    ASSERT_TRUE(report.ok) << report.message;
    ASSERT_TRUE(b.Run()) << b.Message();
    Expect_Editor_Totals(b, "sample_detail");
    // The first blocks, from the page of 第 1 表 on.
    int title = 0;
    for (const auto& [row, cells] : b.Sheet().Rows())
        if (!title && b.Formula(row, 1).rfind("第 1 表", 0) == 0) title = row;
    ASSERT_NE(title, 0);
    const int top = title - 1;
    Expect_Golden(Dump(b.Sheet(), top, top + 99), "breakdown_blocks", "sample_first_blocks");
}

}  // namespace

namespace {

using namespace statement_fixture;

TEST(Unit_Block, LinesByUnitGroupsLeftOutAndCorrectionLines) {
    Built b(Breakdown_Pass);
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
        Built c(Breakdown_Pass);
        c.model = b.model;
        c.settings.Opt_Blank_Line = blank;
        ASSERT_TRUE(c.Run()) << c.Message();
        Expect_Golden(Dump(c.Sheet(), First_Block, First_Block + 24), "breakdown_blocks",
                      blank ? "unit_units_blank" : "unit_units");
        const int total = c.Row_Of("合　　計", 2, First_Block);
        ASSERT_NE(total, 0);
        // 5000 + 600 + 10000: the group of quantity 0 adds 0 and 技術管理費対象額 stays out.
        EXPECT_EQ(c.Sheet().Get_Value(total, 10).number, 15600) << blank;
        EXPECT_EQ(c.Value("J32").number, 31200) << blank;
    }
}

// A negated overall rate (the soil calculation's) multiplies the block's total: the 補正後合計 line takes the
// place of 合　　計 as quantity (the rate, from its 補正率＝ line) times unit price (the groups' total).
TEST(Unit_Block, NegatedRateCorrectsTheTotal) {
    Built b(Breakdown_Pass);
    auto& item = Add_Unit_Item(Add_Row(Add_Table(b.model, "地質業務"), "土質ボーリング"), "砂.砂質土",
                               {{"直接調査費", 55, "ｍ", 11450, 629750}}, 55, "ｍ", 55);
    item.Value_48 = -1.27;
    ASSERT_TRUE(b.Run()) << b.Message();
    const int total = b.Row_Of("補正後合計", 2, First_Block);
    ASSERT_NE(total, 0);
    EXPECT_EQ(b.Row_Of("合　　計", 2, First_Block), 0);
    const int rate = b.Row_Of("補正率＝", 9, total);
    ASSERT_NE(rate, 0);
    EXPECT_EQ(b.Sheet().Get_Value(rate, 11).number, 1.27);
    EXPECT_EQ(b.Sheet().Get_Formula(total, 8), "=K" + std::to_string(rate));
    EXPECT_EQ(b.Sheet().Get_Value(total, 9).number, 629750);
    EXPECT_EQ(b.Sheet().Get_Formula(total, 10),
              "=ROUNDDOWN(H" + std::to_string(total) + "*I" + std::to_string(total) + ",0)");
    EXPECT_EQ(b.Sheet().Get_Value(total, 10).number, 799782);
    EXPECT_EQ(b.Sheet().Get_Value(total + 1, 10).number, 14541);
    EXPECT_EQ(b.Value("J32").number, 799755);
    EXPECT_EQ(item.Value_48, -1.27);  // the model is the editor's: the build leaves it as it was

    // A positive rate was applied by the calculation: shown, not applied.
    Built plain(Breakdown_Pass);
    Add_Unit_Item(Add_Row(Add_Table(plain.model, "地質業務"), "土質ボーリング"), "砂.砂質土",
                  {{"直接調査費", 55, "ｍ", 11450, 629750}}, 55, "ｍ", 55)
        .Value_48 = 1.27;
    ASSERT_TRUE(plain.Run()) << plain.Message();
    EXPECT_EQ(plain.Row_Of("補正後合計", 2, First_Block), 0);
    EXPECT_EQ(plain.Value("J32").number, 629750);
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
        Built b(Breakdown_Pass);
        Add_Unit_Item(Add_Row(Add_Table(b.model, "測量業務"), "工種"), "項目", {{"A", 1, "人", c.price, c.price}},
                      c.base_qty, "m", 3);
        ASSERT_TRUE(b.Run()) << b.Message();
        const std::string what = std::to_string(c.base_qty);
        EXPECT_EQ(b.Formula("J59"), c.formula) << what;
        EXPECT_EQ(b.Value("J59").number, c.per_unit) << what;
        EXPECT_EQ(b.Value("I32").number, c.per_unit) << what;
        if (c.base_qty != 0) {
            EXPECT_EQ(b.Format(59, 10), c.format) << what;
        }
        EXPECT_EQ(b.Format(32, 9), c.format) << what;
    }
}

TEST(Block_Heading, TitlesByKindNumberAndReference) {
    Built b(Breakdown_Pass);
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

using namespace statement_fixture;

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
    Built b(Breakdown_Pass);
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
    Built b(Breakdown_Pass);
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
        Built b(Breakdown_Pass);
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

namespace {

using namespace statement_fixture;

const std::vector<Class_Spec> Three_Classes{{"技師", 40000}, {"技師補", 30000}, {"助手", 20000}};

TEST(Detail_Block, GridTotalsOwnLinesCorrectionsAndCorrectedTotal) {
    for (int blank : {0, 1}) {
        Built b(Breakdown_Pass);
        b.settings.Opt_Blank_Line = blank;
        auto& row = Add_Row(Add_Table(b.model, "測量業務"), "基準点測量");
        auto& item = Add_Detail_Item(row, "３級基準点測量", Three_Classes,
                                     {{"作業計画", {0.2, 0.3, 0}}, {"観測", {1, 0, 1.5}}},
                                     {{"機械経費", 1, "式", 8199, 8199, "機械経費", "3.0％"},
                                      {"材料費", 2, "式", 1500, 3000}});
        item.Base_Qty = 10;
        item.Base_Unit = "点";
        item.Value_16 = 6;
        item.Value_48 = 0.97;
        item.Set_Correction(1, "地域差による変化率＝", -0.03);
        item.Set_Correction(3, "率なしの補正", 0);
        item.Set_Correction(15, "労務費 製図工×1.0式", 0);
        item.Set_Comment(1, "注記", 0);
        ASSERT_TRUE(b.Run()) << b.Message();
        Expect_Golden(Dump(b.Sheet(), First_Block, First_Block + 24), "breakdown_blocks",
                      blank ? "detail_blank" : "detail");
        // Class heads above the unit prices, the first row below them.
        EXPECT_EQ(b.Formula("B54"), "技師");
        EXPECT_EQ(b.Formula("D55"), "20000");
        EXPECT_EQ(b.Formula("J56"), "=ROUNDDOWN($B55*B56+$C55*C56+$D55*D56+$E55*E56+$F55*F56+$G55*G56+$H55*H56,0)");
        // 8000 + 9000 = 17000 and 40000 + 30000 = 70000 by the rows; own lines 8199 + 3000; 98199 × 0.97 = 95253.03.
        const int corrected = b.Row_Of("補正後合計", 1, First_Block);
        ASSERT_NE(corrected, 0);
        EXPECT_EQ(b.Sheet().Get_Value(corrected, 10).number, 95253) << blank;
        EXPECT_EQ(b.Sheet().Get_Value(corrected + 1, 10).number, 9525) << blank;
        EXPECT_EQ(b.Value("I32").number, 9525) << blank;
        EXPECT_EQ(b.Value("J32").number, 57150) << blank;
    }
}

}  // namespace

namespace {

using namespace statement_fixture;

std::vector<Class_Spec> Eight_Classes() {
    return {{"主任技師", 47800}, {"技師", 40100}, {"技師補", 33600}, {"助手", 29100},
            {"作業員", 22600}, {"操作員", 20000}, {"補助員", 18000}, {"製図工", 25000}};
}

// Class 8 goes into the row amount unless the draftsman is split off (the pair the calculation splits him off
// by, whatever else slot 15 holds): then it is priced apart in K under the class name, and the class total
// carries the class-8 amounts in K the same way.
TEST(Detail_Block, ClassEightInTheRowOrApartByTheSplitPair) {
    struct Case {
        const char* slot_15;
        bool apart;
    };
    for (const Case& c : {Case{"", false}, Case{"雑　品　直接人件費× 2％を計上する", false},
                          Case{"労務費 製図工×1.0式", true}}) {
        const bool apart = c.apart;
        SCOPED_TRACE(c.slot_15);
        Built b(Breakdown_Pass);
        auto& row = Add_Row(Add_Table(b.model, "測量業務"), "工種");
        auto& item = Add_Detail_Item(row, "製図あり", Eight_Classes(),
                                     {{"作業", {0.5, 0, 0, 0, 0, 0, 0, 2}}, {"整理", {0, 1, 0, 0, 0, 0, 0, 0}}});
        item.Set_Correction(15, c.slot_15, 0);
        ASSERT_TRUE(b.Run()) << b.Message();
        const std::string terms = "$B55*B56+$C55*C56+$D55*D56+$E55*E56+$F55*F56+$G55*G56+$H55*H56";
        EXPECT_EQ(b.Formula("J56"), "=ROUNDDOWN(" + terms + (apart ? "" : "+$I55*I56") + ",0)") << apart;
        EXPECT_EQ(b.Formula("K56"), apart ? "=ROUNDDOWN( $I55*I56,0)" : "") << apart;
        EXPECT_EQ(b.Formula("K57"), "") << apart;  // no class-8 quantity on the row
        if (apart) {
            EXPECT_EQ(b.Format(56, 11), "製図工( ###,##0 ) ");
        }
        // The class total: J pasted into K.
        EXPECT_EQ(b.Formula("A58"), "合　　計") << apart;
        EXPECT_EQ(b.Formula("J58"), "=+J56+J57") << apart;
        EXPECT_EQ(b.Formula("K58"), apart ? "=+K56+K57" : "") << apart;
        EXPECT_EQ(b.Formula("I58"), "=+I56+I57") << apart;
        EXPECT_EQ(b.Value("K58").number, apart ? 50000 : 0) << apart;
        if (apart) {
            EXPECT_EQ(b.Format(58, 11), "製図工( ###,##0 ) ");
        }
        EXPECT_EQ(b.Value("J58").number, 23900 + 40100 + (apart ? 0 : 50000)) << apart;
    }
}

// With the design table on the separate sheet: the amount rows under each grid row, the class amounts,
// the correction total with its explanation and its links from 内訳書.
TEST(Detail_Block, CorrectionTotalOfDesignWorkOnTheSeparateSheet) {
    Built b(Breakdown_Pass);
    auto& row = Add_Row(Add_Table(b.model, "設計業務"), "詳細設計");
    auto& item = Add_Detail_Item(row, "橋梁詳細設計", Three_Classes, {{"設計計画", {1, 2, 0}}, {"照査", {0.5, 0, 1}}});
    item.Value_48 = 1.1;
    item.Base_Qty = 100;
    item.Value_16 = 250;
    item.Base_Unit = "m";
    ASSERT_TRUE(b.Run(true)) << b.Message();
    Expect_Golden(Dump(b.Sheet(), 101, 150) + "----\n" + Dump(b.Sheet("内訳書"), 1, 12), "breakdown_blocks",
                  "detail_separate_design");
    const int c = b.Row_Of("補正合計", 1, 101);
    ASSERT_NE(c, 0);
    EXPECT_EQ(b.Formula(c, 2), "=ROUND( (+B106+B108) * 1.1 / 100 * 250,2)");
    EXPECT_EQ(b.Formula(c, 11), "合計×補正率（1.1）／（100）m当たり×（250）m");
    EXPECT_EQ(b.Formula(c, 10), "=ROUNDDOWN( SUM(B" + std::to_string(c + 1) + ":H" + std::to_string(c + 1) + "),0)");
    // 1.5 × 1.1 / 100 × 250 = 4.125 → 4.13 days of the first class.
    EXPECT_EQ(b.Sheet().Get_Value(c, 2).number, 4.13);
    const int u = b.model.Estimate_Tables[1].Rows[1].Items[1].Out_Line;
    (void)u;
    EXPECT_EQ(b.Formula("C9", "内訳書"), "=ROUND( 計算書!B" + std::to_string(c) + ",2)");
    EXPECT_EQ(b.Formula("I9", "内訳書"), "=ROUND( 計算書!H" + std::to_string(c) + ",2)");
    EXPECT_EQ(b.Value("C8", "内訳書").number, 40000);
}

TEST(Detail_Block, CorrectionTotalExplainedByRateAndBaseQuantity) {
    struct Case {
        double rate, base;
        const char* text;
    };
    const Case cases[] = {
        {1, 1, "合計×（250）m"},
        {1.1, 100, "合計×補正率（1.1）／（100）m当たり×（250）m"},
        {1, 100, "合計／（100）m当たり×（250）m"},
        {1.1, 1, "合計×補正率（1.1）×（250）m"},
    };
    for (const Case& c : cases) {
        Built b(Breakdown_Pass);
        auto& row = Add_Row(Add_Table(b.model, "設計業務"), "詳細設計");
        auto& item = Add_Detail_Item(row, "設計", Three_Classes, {{"設計計画", {1, 2, 0}}});
        item.Value_48 = c.rate;
        item.Base_Qty = c.base;
        item.Value_16 = 250;
        item.Base_Unit = "m";
        ASSERT_TRUE(b.Run(true)) << b.Message();
        const int at = b.Row_Of("補正合計", 1, 101);
        ASSERT_NE(at, 0) << c.text;
        EXPECT_EQ(b.Formula(at, 11), c.text);
    }
}

// Without an overall rate the block ends with its corrections: no corrected total, no per-unit line, and
// the statement line keeps what the statement pass wrote.
TEST(Detail_Block, NoOverallRateNoCorrectedTotalAndNoLink) {
    Built b(Breakdown_Pass);
    auto& row = Add_Row(Add_Table(b.model, "測量業務"), "工種");
    Add_Detail_Item(row, "率なし", Three_Classes, {{"作業", {1, 0, 0}}}).Value_48 = 0;
    ASSERT_TRUE(b.Run()) << b.Message();
    EXPECT_EQ(b.Row_Of("補正後合計", 1, First_Block), 0);
    EXPECT_EQ(b.Row_Of("補正率＝", 1, First_Block), 0);
    EXPECT_EQ(b.Formula("I32"), "");
    EXPECT_EQ(b.Formula("J32"), "");
    EXPECT_EQ(b.Formula("K32"), "第 1 表参照");
}

// A grid without rows still shows its classes (a price of 0 as blank) and no class total; the own lines'
// subtotal is the corrected total's base.
TEST(Detail_Block, AGridWithoutRowsShowsItsHeads) {
    Built b(Breakdown_Pass);
    auto& row = Add_Row(Add_Table(b.model, "測量業務"), "旅費");
    Add_Detail_Item(row, "旅費交通費", {{"技師", 0}, {"助手", 18000}}, {}, {{"旅費", 3, "人", 12000, 36000}});
    ASSERT_TRUE(b.Run()) << b.Message();
    EXPECT_EQ(b.Formula("B54"), "技師");
    EXPECT_EQ(b.Formula("B55"), "0");
    EXPECT_EQ(b.Format(55, 2), "###,### ");
    EXPECT_EQ(b.Formula("C55"), "18000");
    EXPECT_EQ(b.Row_Of("合　　計", 1, First_Block), 0);
    const int lines = b.Row_Of("小　　計", 1, First_Block);
    ASSERT_NE(lines, 0);
    const int corrected = b.Row_Of("補正後合計", 1, First_Block);
    EXPECT_EQ(b.Formula(corrected, 5), "=J" + std::to_string(lines));
    EXPECT_EQ(b.Value("J32").number, 36000);
}

// A block counted over a page takes its second page for the closing lines.
TEST(Detail_Block, ClosingLinesGoToTheSecondPageOfADoublePage) {
    for (int rows : {14, 15}) {
        Built b(Breakdown_Pass);
        auto& row = Add_Row(Add_Table(b.model, "測量業務"), "工種");
        std::vector<Grid_Row> grid;
        for (int q = 1; q <= rows; ++q) grid.push_back({"作業" + std::to_string(q), {1, 0, 0}});
        auto& item = Add_Detail_Item(row, "長い明細", Three_Classes, grid);
        Add_Detail_Item(row, "次の明細", Three_Classes, {{"作業", {1, 0, 0}}});
        ASSERT_TRUE(b.Run()) << b.Message();
        const bool double_page = rows == 15;
        EXPECT_EQ(Rows_Needed_Of(b.model, row, item), rows + 6);
        const int rate = b.Row_Of("補正率＝", 1, First_Block);
        EXPECT_EQ(rate, double_page ? First_Block + 25 + 6 : First_Block + 4 + rows + 2) << rows;
        if (double_page) {
            EXPECT_EQ(b.Formula(First_Block + 25, 11), "Page 3");
        }
        const int next = First_Block + (double_page ? 50 : 25);
        EXPECT_EQ(b.Formula(next + 1, 1), "第 2 表") << rows;
        EXPECT_EQ(b.Value("J32").number, rows * 40000) << rows;
    }
}

// Design items feed the 直接人件費 line of their group (Value_50 23 is the line of index 2) when the
// statement has more than one such line.
void Design_Lump(editor::Estimate_Table& table, const std::string& name, double tech_rate) {
    auto& row = Add_Row(table, name);
    row.Base_Item_Count = 1;
    row.Base_Items.Resize(1);
    editor::Estimate_Item& lump = row.Base_Items[1];
    lump.Type_Code = "$T000";
    lump.Line_Count = 3;
    lump.Lines.resize(4);
    const Line_Spec specs[] = {{"直接人件費", 1, "一式", 0, 0}, {"諸経費", 30, "％", 0, 0}, {"技術経費", tech_rate, "％", 0, 0}};
    for (int k = 0; k < 3; ++k) {
        lump.Lines[static_cast<std::size_t>(k) + 1].Name = specs[k].name;
        lump.Lines[static_cast<std::size_t>(k) + 1].Qty = specs[k].qty;
        lump.Lines[static_cast<std::size_t>(k) + 1].Unit = specs[k].unit;
    }
}

TEST(Detail_Block, DesignItemsFeedTheirDirectLabourLine) {
    Built b(Breakdown_Pass);
    auto& table = Add_Table(b.model, "設計業務");
    auto& work = Add_Row(table, "詳細設計");
    for (int n = 1; n <= 2; ++n) {
        auto& item = Add_Detail_Item(work, "設計" + std::to_string(n), Three_Classes, {{"作業", {1, 0, 0}}});
        item.Value_50 = 23;
        item.Value_16 = n;
    }
    Design_Lump(table, "直接人件費", 25);
    Design_Lump(table, "直接人件費２", 45);
    ASSERT_TRUE(b.Run()) << b.Message();
    EXPECT_EQ(b.ctx.Rate_Count, 2);
    const std::string cell = b.ctx.Rate_Row_Terms[2];
    ASSERT_FALSE(cell.empty());
    const int s1 = b.model.Estimate_Tables[1].Rows[1].Items[1].Out_Line;
    const int s2 = b.model.Estimate_Tables[1].Rows[1].Items[2].Out_Line;
    EXPECT_EQ(b.Formula(cell.c_str()), "=+J" + std::to_string(s1) + "+J" + std::to_string(s2));
    EXPECT_EQ(b.Value(cell.c_str()).number, 40000 + 80000);
    // The formula is the one the build kept for the line of index 2 (Rate_Row_Text).
    EXPECT_EQ(b.Formula(cell.c_str()), "=" + b.ctx.Rate_Row_Text.Of_Rank(2));
}

// Overhead blocks posted by rank, in the summary type: each 直接人件費 line sums the statement lines of the
// items of its rate and the extra items of direct personnel cost of its rate, never the block before it; an
// item without a rate of its own goes with the first block. The workbook comes to the editor's totals.
TEST(Unit_Block, RankedDesignBlocksTakeTheRowsOfTheirRate) {
    Built b(Breakdown_Pass);
    Add_Table(b.model, "測量業務");  // without rows: the design table is table 2
    auto& table = Add_Table(b.model, "設計業務");
    auto& work = Add_Row(table, "詳細設計");
    const std::pair<double, double> items[] = {{1000000, 20}, {500000, 40}, {200000, 0}};
    for (const auto& [amount, rate] : items)
        Add_Unit_Item(work, "設計", {{"作業", 1, "式", 0, amount}}).Value_50 = rate;
    auto& extra = Add_Row(table, "直接人件費 打合せ補助");
    Add_Base(extra, {{"直接人件費 打合せ補助", 1, "式", 30000, 30000}});
    extra.Items[0].Value_50 = 20;
    for (const double rate : {20, 40})
        Add_Base(Add_Row(table, "諸経費"),
                 {{"直接人件費", 1, "単", 0, 0}, {"諸経費", 120, "％", 0, 0}, {"技術経費", rate, "％", 0, 0}});
    editor::nimboCalc calc;
    const editor::Recalc_Report report = editor::Estimate_Recalc(b.model, calc, 0, "/w/data/orsen_calc.dat");
    ASSERT_TRUE(report.ok) << report.message;
    ASSERT_TRUE(b.Run()) << b.Message();
    EXPECT_EQ(b.Value(b.ctx.Rate_Row_Terms[2].c_str()).number, 1000000 + 200000 + 30000);
    EXPECT_EQ(b.Value(b.ctx.Rate_Row_Terms[4].c_str()).number, 500000);
    Expect_Editor_Totals(b, "ランク別計上");
}

// The calculation closes a rank of the design only when it comes to more than 0; its items keep their rate.
// An item of a rate the statement has no overhead block for (30 % beside the blocks of 20 and 40 %, and rates
// no block can have) bears no overhead: the editor adds its amount alone, the workbook is built, the item's
// line is in no 直接人件費 line, and the workbook comes to the editor's totals.
TEST(Unit_Block, AnItemOfARateNoBlockHasBearsNoOverhead) {
    // The design with the item of `rate` or without it, recalculated by the editor.
    auto design = [](Built& b, std::optional<double> rate) {
        Add_Table(b.model, "測量業務");  // without rows: the design table is table 2
        auto& table = Add_Table(b.model, "設計業務");
        auto& work = Add_Row(table, "詳細設計");
        Add_Unit_Item(work, "二割", {{"作業", 1, "式", 0, 1000000}}).Value_50 = 20;
        if (rate) Add_Unit_Item(work, "ブロックなし", {{"作業", 1, "式", 0, 300000}}).Value_50 = *rate;
        for (const double block : {20, 40})
            Add_Base(Add_Row(table, "諸経費"), {{"直接人件費", 1, "単", 0, 0},
                                                {"諸経費", 120, "％", 0, 0},
                                                {"技術経費", block, "％", 0, 0}});
        editor::nimboCalc calc;
        return editor::Estimate_Recalc(b.model, calc, 0, "/w/data/orsen_calc.dat");
    };
    Built without(Breakdown_Pass);
    ASSERT_TRUE(design(without, std::nullopt).ok);
    EXPECT_EQ(without.model.Grand_Total, 1000000 + 1200000 + 440000);
    for (const double rate : {30.0, 70.0, 125.0}) {
        const std::string what = "技術経費率 " + common::Plain_Number_Text(rate);
        Built b(Breakdown_Pass);
        const editor::Recalc_Report report = design(b, rate);
        ASSERT_TRUE(report.ok) << what << ": " << report.message;
        EXPECT_EQ(b.model.Grand_Total, without.model.Grand_Total + 300000) << what;
        ASSERT_TRUE(b.Run()) << what << ": " << b.Message();
        const int s1 = b.model.Estimate_Tables[2].Rows[1].Items[1].Out_Line;
        EXPECT_EQ(b.Formula(b.ctx.Rate_Row_Terms[2].c_str()), "=+J" + std::to_string(s1)) << what;
        EXPECT_EQ(b.Formula(b.ctx.Rate_Row_Terms[4].c_str()), "=0") << what;
        Expect_Editor_Totals(b, what);
    }
}

TEST(Detail_Block, LimitsEndTheBuildNamingTheItem) {
    struct Case {
        const char* what;
        std::function<void(editor::Estimate_Model&)> arrange;
        const char* named;
    };
    const Case cases[] = {
        {"nine classes",
         [](editor::Estimate_Model& m) {
             auto classes = Eight_Classes();
             classes.push_back({"第九", 1000});
             Add_Detail_Item(Add_Row(Add_Table(m, "測量業務"), "工種"), "九職種", classes, {{"作業", {1}}});
         },
         "第 1 表「九職種」の職種が 9 あります"},
    };
    for (const Case& c : cases) {
        Built b(Breakdown_Pass);
        c.arrange(b.model);
        EXPECT_FALSE(b.Run()) << c.what;
        ASSERT_EQ(b.window.messages.size(), 1u) << c.what;
        EXPECT_NE(b.window.messages[0].find(c.named), std::string::npos) << c.what << ": " << b.window.messages[0];
        EXPECT_EQ(b.ctx.book, nullptr) << c.what;
    }
}

}  // namespace

#include "common/cp932_file.h"
#include "common/numbers.h"
#include "common/regular_file.h"

namespace {

using namespace statement_fixture;

// A detail record as the estimating program writes it: eight classes with the draftsman in class 8, two
// grid rows, one own line; pair 15 carries `pair_15` when it is given (the split pair keeps the draftsman
// apart).
std::string Detail_Record(int table, const std::string& domain, int row, const std::string& row_name, int item,
                          double rate, const std::string& pair_15) {
    std::vector<std::string> lines{"$K00" + std::to_string(table), " " + std::to_string(table) + " ", domain,
                                   "$M00" + std::to_string(row), " " + std::to_string(row) + " ", row_name,
                                   "$TT00" + std::to_string(item), " " + std::to_string(item) + " ", " 1 ", " 0 ",
                                   " 8 ", "主任技師,技師,技師補,助手,作業員,操作員,補助員,製図工", " 8 ",
                                   " 47800 , 40100 , 33600 , 29100 , 22600 , 20000 , 18000 , 25000 ", " 2 ",
                                   "直接人件費,作業計画, .25 , .3 , 0 , 0 , 0 , 0 , .7 , .5 , 0 , 0 ",
                                   "直接人件費,製図, 0 , .1 , 0 , 0 , 0 , 0 , 0 , 1.5 , 0 , 0 ", " 1 ",
                                   ",機械経費  , 1 ,式, 8199 , 8199 ,\"備考\", 1 , 0 ", "直接作業費",
                                   "作業項目" + std::to_string(item), " 10 ", " 6 ", "点", "地域補正", " .05 "};
    for (int pair = 2; pair <= 14; ++pair) lines.insert(lines.end(), {"", " 0 "});
    lines.insert(lines.end(), {pair_15, " 0 "});
    lines.insert(lines.end(), {" " + common::Plain_Number_Text(rate) + " ", "", " 0 ", " 0 ", " 0 ", "測-1",
                               "$NAIYOU", " 1 ", "内容"});
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Hand-made result files of the detail type without a design table: the workbook's evaluated title lines
// and amount before tax are the editor's totals, with the draftsman in the row amounts or apart.
TEST(Breakdown_Totals, HandMadeDetailFilesAgreeWithTheEditor) {
    const common::Read_Result sample = common::Read_Cp932_File(
        fs::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc" / "sample_detail.dat");
    ASSERT_TRUE(sample.ok);
    const std::string header = sample.text.substr(0, sample.text.find("$K001"));
    struct Case {
        const char* what;
        std::string records;
    };
    const Case cases[] = {
        {"draftsman in the rows", Detail_Record(1, "測量業務", 1, "基準点測量", 1, 0.97, "")},
        {"draftsman apart", Detail_Record(1, "測量業務", 1, "基準点測量", 1, 1.05, "労務費 製図工×1.0点")},
        {"another 15th pair", Detail_Record(1, "測量業務", 1, "基準点測量", 1, 1.05, "製図費")},
        {"two tables", Detail_Record(1, "測量業務", 1, "基準点測量", 1, 1, "") +
                           Detail_Record(1, "測量業務", 1, "基準点測量", 2, 1.1, "労務費 製図工×1.0点") +
                           Detail_Record(2, "用地測量", 1, "境界測量", 1, 0.9, "")},
    };
    for (const Case& c : cases) {
        Built b(Breakdown_Pass);
        editor::Read_Report read = editor::Estimate_Text_Read(header + c.records, "/w/data/orsen_calc.dat", b.model);
        ASSERT_TRUE(read.ok) << c.what << ": " << read.message << " " << read.detail;
        editor::nimboCalc calc;
        editor::Recalc_Report report = editor::Estimate_Recalc(b.model, calc, 0, "/w/data/orsen_calc.dat");
        ASSERT_TRUE(report.ok) << c.what << ": " << report.message;
        ASSERT_GT(b.model.Grand_Total, 0) << c.what;
        ASSERT_TRUE(b.Run()) << c.what << ": " << b.Message();
        Expect_Editor_Totals(b, c.what);
    }
}

}  // namespace

namespace {

using namespace statement_fixture;

// The statement line of an item takes its unit, quantity, unit price and amount from its block; a quantity
// with more than two decimals and a unit price below 1 get the decimals format.
TEST(Statement_Link, FormatsByQuantityDecimalsAndUnitPrice) {
    struct Case {
        double value_16, price;
        bool qty_decimals, price_decimals;
        double amount;
    };
    const Case cases[] = {
        {12.345, 1000, true, false, 12345},
        {12.5, 1000, false, false, 12500},
        {12, 1000, false, false, 12000},
        {3, 0, false, true, 0},
    };
    for (bool separate : {false, true}) {
        Built b(Breakdown_Pass);
        auto& row = Add_Row(Add_Table(b.model, "測量業務"), "工種");
        for (const Case& c : cases)
            Add_Unit_Item(row, "項目", {{"A", 1, "人", c.price, c.price}}, 1, "m", c.value_16);
        ASSERT_TRUE(b.Run(separate)) << b.Message();
        for (std::size_t n = 1; n <= std::size(cases); ++n) {
            const Case& c = cases[n - 1];
            const editor::Estimate_Item& item = row.Items[static_cast<int>(n)];
            const int s = item.Out_Line;
            const std::string what = std::to_string(c.value_16) + (separate ? " F" : "");
            ASSERT_GT(s, 0) << what;
            EXPECT_EQ(b.Formula(s, 7), "m") << what;
            EXPECT_EQ(b.Sheet().Get_Value(s, 8).number, c.value_16) << what;
            EXPECT_EQ(b.Format(s, 8) == "###,##0.0#### ", c.qty_decimals) << what;
            EXPECT_EQ(b.Format(s, 9) == "###,##0.0#### ", c.price_decimals) << what;
            EXPECT_EQ(b.Formula(s, 10), "=ROUNDDOWN(H" + std::to_string(s) + "*I" + std::to_string(s) + ",0)") << what;
            EXPECT_EQ(b.Sheet().Get_Value(s, 10).number, c.amount) << what;
            // The unit price is the per-unit line's amount, also with the spacing line below it.
            const std::string link = b.Formula(s, 9);
            ASSERT_EQ(link.substr(0, 2), "=J") << what;
            const int per_unit = std::stoi(link.substr(2));
            EXPECT_EQ(b.Formula(per_unit, 2), "1m当たり") << what;
        }
    }
}

// An ordinary item of the design table printed on 内訳書 has no statement line of its own on 計算書 (its
// statement position is the table's title line): its block is not linked there, and no empty line
// precedes its change-rate table.
TEST(Statement_Link, DesignItemsOnTheSeparateSheetAreNotLinked) {
    Built b(Breakdown_Pass);
    auto& row = Add_Row(Add_Table(b.model, "設計業務"), "詳細設計");
    auto& item = Add_Unit_Item(row, "設計項目", {{"A", 1, "人", 1000, 1000}}, 1, "橋", 2);
    item.Set_Correction(1, "補正", 0.1);
    ASSERT_TRUE(b.Run(true)) << b.Message();
    const int title = b.Row_Of("設計業務", 1, 26);
    ASSERT_NE(title, 0);
    EXPECT_EQ(b.Formula(title, 7), "");
    EXPECT_EQ(b.Formula(title, 9), "");
    const int per_unit = b.Row_Of("1橋当たり", 2, 101);
    ASSERT_NE(per_unit, 0);
    // The spacing line after the per-unit line carries 変化率, the slot follows: its label starts the line
    // (I is a narrow class column in the portrait block), its rate stays in K.
    EXPECT_EQ(b.Formula(per_unit + 1, 8), "変化率");
    EXPECT_EQ(b.Formula(per_unit + 2, 1), "補正");
    EXPECT_EQ(b.Formula(per_unit + 2, 9), "");
    EXPECT_EQ(b.Formula(per_unit + 2, 11), "0.1");
}

}  // namespace

#include <fstream>

#include "editor/excel/output_file.h"

namespace {

using namespace statement_fixture;

// The fields of one CSV line (fields in double quotes may hold commas and doubled quotes).
std::vector<std::string> Csv_Fields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t k = 0; k < line.size(); ++k) {
        char c = line[k];
        if (quoted) {
            if (c == '"' && k + 1 < line.size() && line[k + 1] == '"') {
                fields.back() += '"';
                ++k;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    return fields;
}

// The saved workbook of the surveying sample, opened by LibreOffice Calc: its 計算書 shows the editor's
// title-line totals and amount before tax.
TEST(Breakdown_Totals, TheSavedSampleShowsTheSameTotalsInLibreOffice) {
    const char* office = test_support::Libre_Office();
    if (!office) GTEST_SKIP() << test_support::No_Libre_Office;
    Built b(Breakdown_Pass);
    ASSERT_TRUE(editor::Estimate_File_Read(fs::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc" / "sample_detail.dat",
                                           b.model)
                    .ok);
    editor::nimboCalc calc;
    ASSERT_TRUE(editor::Estimate_Recalc(b.model, calc, 0, "/w/data/orsen_calc.dat").ok);
    ASSERT_TRUE(b.Run()) << b.Message();
    const fs::path dir = b.folder.Path() / "lo";
    fs::create_directories(dir);
    ASSERT_TRUE(Statement_Copy_Save(*b.ctx.book, dir / "sample").ok);
    const std::string command = std::string(office) + " --headless --norestore -env:UserInstallation=file://" +
                                (dir / "profile").string() +
                                " --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,"
                                "false,-1' --outdir " + dir.string() + " " + (dir / "sample.xlsx").string() +
                                " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream csv(dir / "sample-計算書.csv");
    ASSERT_TRUE(csv.good()) << "no CSV of 計算書";
    std::vector<std::vector<std::string>> rows(1);
    std::string line;
    while (std::getline(csv, line)) rows.push_back(Csv_Fields(line));
    ASSERT_GT(rows.size(), 30u);
    auto cell = [&](std::size_t row, std::size_t col) {
        return row < rows.size() && col - 1 < rows[row].size() ? rows[row][col - 1] : std::string();
    };
    EXPECT_EQ(std::stod(cell(10, 2)), b.model.Grand_Total);
    int found = 0;
    for (std::size_t row = 26; row < rows.size(); ++row) {
        for (std::size_t t = 1; t < b.model.Estimate_Tables.size(); ++t) {
            const editor::Estimate_Table& table = b.model.Estimate_Tables[t];
            if (table.Row_Count == 0 || cell(row, 1) != table.Domain_Name) continue;
            ++found;
            EXPECT_EQ(std::stod(cell(row, 10)), table.Total_Flag) << table.Domain_Name;
        }
    }
    EXPECT_GT(found, 0);
}

}  // namespace

namespace {

using namespace statement_fixture;

// Slots 14 and 15 of a detail block close it as amounts in J (a label alone shows no amount), their labels
// in A not shrunk to fit.
TEST(Detail_Block, SlotsFourteenAndFifteenAsAmounts) {
    Built b(Breakdown_Pass);
    auto& row = Add_Row(Add_Table(b.model, "測量業務"), "工種");
    auto& item = Add_Detail_Item(row, "直接経費あり", Three_Classes, {{"作業", {1, 0, 0}}});
    item.Set_Correction(14, "電子成果品作成費", 25000);
    item.Set_Correction(15, "製図費（別途）", 0);
    ASSERT_TRUE(b.Run()) << b.Message();
    const int fourteen = b.Row_Of("電子成果品作成費", 1, First_Block);
    ASSERT_NE(fourteen, 0);
    EXPECT_EQ(b.Row_Of("1式当たり", 1, First_Block), fourteen - 1);
    EXPECT_EQ(b.Formula(fourteen, 10), "25000");
    EXPECT_EQ(b.Format(fourteen, 10), "###,##0 ");
    EXPECT_FALSE(b.Sheet().Style_Of(fourteen, 1).shrink_to_fit);
    EXPECT_EQ(b.Formula(fourteen + 1, 1), "製図費（別途）");
    EXPECT_EQ(b.Formula(fourteen + 1, 10), "");
}

}  // namespace

namespace {

using namespace statement_fixture;

// An entry whose item has no lines writes no block: the rows waiting for it go to the next block, whose
// page number follows on.
TEST(Block_Pages, AnEntryWithoutLinesLeavesNoEmptyPage) {
    Built b(Breakdown_Pass);
    auto& row = Add_Row(Add_Table(b.model, "測量業務"), "工種");
    Add_Unit_Item(row, "明細なし", {}).Has_Breakdown = 1;
    Add_Unit_Item(row, "次の代価", Same_Name_Lines(2));
    ASSERT_TRUE(b.Run()) << b.Message();
    EXPECT_EQ(b.model.Estimate_Tables[1].Breakdown_Item_Index.at(1), 1);
    EXPECT_EQ(b.Formula(First_Block + 1, 1), "第 2 表");
    EXPECT_EQ(b.Formula(First_Block, 11), "Page 2");
    EXPECT_EQ(b.Formula(First_Block + 25, 11), "");
    EXPECT_EQ(b.Value("J32").number, 200);
}

}  // namespace
