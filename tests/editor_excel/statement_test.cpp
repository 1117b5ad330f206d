// The statement and closing passes of the estimate workbook, run through the whole build on the shipped
// template: golden cell dumps of 計算書 and 内訳書 for small statements, the overhead line by its cases,
// the totals against the editor's recalculation, and the limits that end a build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "editor/excel/breakdown_blocks.h"
#include "editor/excel/table_lines.h"
#include "editor/excel/template_sheet_list.h"
#include "editor/excel/workbook_build.h"
#include "editor/model/estimate_recalc.h"
#include "editor/model/nimbo_calc.h"
#include "platform/workbook/cell_ref.h"
#include "support/separate_sheet.h"
#include "support/statement_fixture.h"

namespace {

using namespace statement_fixture;

// The dumps here list the cells that hold only a comment too.
const char* const Golden_Folder = "statement_sheet";

// Two tables: table 1 with a row of items and a row of base items of every unit, table 2 with items.
void Two_Tables(editor::Estimate_Model& model) {
    auto& t1 = Add_Table(model, "測量業務");
    auto& r1 = Add_Row(t1, "基準点測量");
    Add_Item(r1, "3級基準点測量");
    Add_Item(r1, "4級基準点測量");
    auto& r2 = Add_Row(t1, "機械経費");
    Add_Base(r2, {{"A", 2, "人", 1000, 2000, "", "備考"},
                  {"A", 3, "％", 5000, 150},
                  {"B", 1, "式", 0, 12345.6},
                  {"損料", 2, "$％", 300, 777},
                  {"単価のみ", 4, "単", 250, 0},
                  {"数量のみ", 5, "数", 99, 0},
                  {"数量なし", 0, "台", 800, 0, "", "残る備考"}});
    auto& t2 = Add_Table(model, "用地測量");
    auto& r3 = Add_Row(t2, "用地調査");
    Add_Item(r3, "境界確認");
}

TEST(Statement_Golden, TwoTablesWithBaseItemsOfEveryUnit) {
    for (int blank : {0, 1}) {
        Built b;
        b.settings.Opt_Blank_Line = blank;
        Two_Tables(b.model);
        ASSERT_TRUE(b.Run()) << b.window.messages.at(0);
        Expect_Golden(Dump(b.Sheet("計算書"), 1, 80, Comment_Cells::Listed), Golden_Folder,
                      blank ? "two_tables_blank" : "two_tables");
    }
}

}  // namespace

namespace {

// Table 1 with one lump line whose amount is the 合計 `total`, and the amount text of header block 1.
void Survey_Total(editor::Estimate_Model& model, double total, const std::string& given) {
    model.Head_Blocks[1].Amount_Text = given;
    auto& row = Add_Row(Add_Table(model, "測量業務"), "直接測量費");
    Add_Base(row, {{"測量作業", 1, "式", 0, total}});
}

TEST(Statement_Closing, OverheadLineByGivenAmountAndTotal) {
    struct Case {
        double given, total;
        double rate;
        const char* j;
        const char* comment;
    };
    const char* standard = "編集する場合には【諸経費率表】を参照下さい！";
    const char* back = "総計丸め処理逆算にて算出！";
    const char* rounddown = "=ROUNDDOWN($H34*I34/100 ,0)";  // written "=RoundDown(" and read back in capitals
    const Case cases[] = {
        {0, 499999, 87.8, rounddown, standard},
        {0, 1000000, 80.5, rounddown, standard},
        {0, 2000000, 73.7, rounddown, standard},
        {0, 10000000, 60.1, rounddown, standard},
        {0, 100000000, 44.9, rounddown, standard},
        {1200000, 1000000, 20.0, "200000", back},
        {1000, 0, 0.0, "1000", back},
    };
    for (const Case& c : cases) {
        std::string what = std::to_string(c.given) + " / " + std::to_string(c.total);
        Built b;
        Survey_Total(b.model, c.total,
                     c.given == 0 ? "" : std::to_string(static_cast<long long>(c.given)) + "円");
        ASSERT_TRUE(b.Run()) << what << ": " << b.window.messages.at(0);
        // Title A30, the lump line 31, its 計 32, 合計 33, the overhead line 34, 工種計 35.
        const std::string R = "34", G = "33";
        EXPECT_EQ(b.Formula("E33", "計算書"), "合　計") << what;
        EXPECT_EQ(b.Formula("B34", "計算書"), "　　　諸経費") << what;
        EXPECT_EQ(b.Formula("G34", "計算書"), "％") << what;
        EXPECT_EQ(b.Value("H34", "計算書").number, c.rate) << what;
        EXPECT_EQ(b.Sheet("計算書").Style_Of(34, 8).number_format, "###,##0.0") << what;
        EXPECT_EQ(b.Formula("I34", "計算書"), "=J" + G) << what;
        EXPECT_EQ(b.Formula("J34", "計算書"), c.j) << what;
        EXPECT_EQ(b.Sheet("計算書").Comment(34, 8), c.comment) << what;
        EXPECT_EQ(b.Formula("J30", "計算書"), "=+J" + R + "+J" + G) << what;
        EXPECT_EQ(b.Formula("E35", "計算書"), "工種計") << what;
        EXPECT_EQ(b.Formula("J35", "計算書"), "=+J" + R + "+J" + G) << what;
        EXPECT_EQ(b.model.Head_Blocks[1].Overhead_Rate, c.rate) << what;
        EXPECT_TRUE(b.window.messages.empty()) << what;

        // The editor's recalculation gives the same rate.
        editor::Estimate_Model again = Base_Model();
        Survey_Total(again, c.total, c.given == 0 ? "" : std::to_string(static_cast<long long>(c.given)));
        editor::nimboCalc calc;
        if (editor::Estimate_Recalc(again, calc, 0, "/w/data/orsen_calc.dat").ok) {
            EXPECT_EQ(again.Head_Blocks[1].Overhead_Rate, c.rate) << what;
        }
    }
}

TEST(Statement_Closing, ATotalThatIsNoNumberIsToldAndTheLastRateKept) {
    Built b;
    Survey_Total(b.model, 2000000, "");
    b.model.Head_Blocks[1].Overhead_Rate = 55.55;
    auto spoil = [](Workbook_Builder& builder) {
        Check(builder.Statement().Set_Formula(builder.Grand_Total_Row, 10, "=1/0"));
    };
    ASSERT_TRUE(Workbook_Build(b.ctx, b.model, b.settings, Statement_Passes(spoil)));
    ASSERT_EQ(b.window.messages.size(), 1u);
    EXPECT_EQ(b.window.messages[0], "出力チェック|出力時にエラーがありました。33行目");
    EXPECT_EQ(b.Value("H34", "計算書").number, 55.6);
    EXPECT_EQ(b.model.Head_Blocks[1].Overhead_Rate, 55.6);
}

}  // namespace

namespace {

// Two tables of lump rows only: the workbook's totals are the recalculation's.
void Lump_Tables(editor::Estimate_Model& model) {
    model.Head_Blocks[1].Amount_Text = "";
    auto& t1 = Add_Table(model, "測量業務");
    // The amounts as the editor keeps them: quantity × unit price to whole yen.
    Add_Base(Add_Row(t1, "基準点測量"), {{"測量技師", 2.5, "人", 31234, 78085},
                                         {"材料費", 3, "％", 40000, 1200},
                                         {"機械損料", 1, "式", 0, 12345}});
    Add_Base(Add_Row(t1, "水準測量"), {{"測量助手", 7, "人", 18765, 131355}});
    auto& t2 = Add_Table(model, "用地測量");
    Add_Base(Add_Row(t2, "境界測量"),
             {{"測量技師", 3, "人", 31234, 93702}, {"測量助手", 3, "人", 18765, 56295}});
}

TEST(Statement_Totals, TitleLinesAndTheAmountBeforeTaxAreTheRecalculations) {
    for (int adjust : {0, 1}) {
        Built b;
        Lump_Tables(b.model);
        b.model.Statement_Head.Adjust_Amount = 1234;
        editor::nimboCalc calc;
        editor::Recalc_Report report = editor::Estimate_Recalc(b.model, calc, 0, "/w/data/orsen_calc.dat");
        ASSERT_TRUE(report.ok) << report.message;
        b.settings.Opt_Print_Adjust = adjust;
        ASSERT_TRUE(b.Run()) << b.window.messages.at(0);
        // Title lines: table 1 in A30, table 2 two lines below table 1's 工種計.
        workbook::Sheet& sheet = b.Sheet("計算書");
        int found = 0;
        for (int row = 30; row < 50; ++row) {
            std::string a = sheet.Get_Formula(row, 1);
            for (int t = 1; t <= 2; ++t) {
                if (a != b.model.Estimate_Tables[static_cast<std::size_t>(t)].Domain_Name) continue;
                ++found;
                EXPECT_EQ(sheet.Get_Value(row, 10).number,
                          b.model.Estimate_Tables[static_cast<std::size_t>(t)].Total_Flag)
                    << "table " << t << " adjust " << adjust;
            }
        }
        EXPECT_EQ(found, 2);
        EXPECT_EQ(b.Value("B10", "計算書").number, adjust ? b.model.Net_Total : b.model.Grand_Total)
            << "adjust " << adjust;
    }
}

// A table of 25 items: the 21st line ends page 1, and the next page is numbered in K51.
TEST(Statement_Pages, ATableCrossingAPage) {
    Built b;
    auto& row = Add_Row(Add_Table(b.model, "測量業務"), "基準点測量");
    for (int n = 1; n <= 25; ++n) Add_Item(row, "項目" + std::to_string(n));
    ASSERT_TRUE(b.Run()) << b.window.messages.at(0);
    Expect_Golden(Dump(b.Sheet("計算書"), 26, 80, Comment_Cells::Listed), Golden_Folder, "page_crossing");
    EXPECT_EQ(b.Formula("K26", "計算書"), "Page 1");
    EXPECT_EQ(b.Formula("K51", "計算書"), "Page 2");
    // Lines 0..20 of page 1 are rows 30..50: title, heading, items 1..19.
    EXPECT_EQ(b.Formula("B50", "計算書"), "　　　項目19");
    EXPECT_EQ(b.Formula("B55", "計算書"), "　　　項目20");
    EXPECT_EQ(b.Formula("K55", "計算書"), "第 20 表参照");
    const editor::Estimate_Item& item20 = b.model.Estimate_Tables[1].Rows[1].Items[20];
    EXPECT_EQ(item20.Out_Page, 3);  // Page_No is the page's number + 1 while it is filled
    EXPECT_EQ(item20.Out_Line, 55);
    EXPECT_EQ(b.model.Estimate_Tables[1].Rows[1].Items[19].Out_Page, 2);
    EXPECT_EQ(b.Formula("E61", "計算書"), "計");
    EXPECT_EQ(b.Formula("J61", "計算書").substr(0, 11), "=+J32+J33+J");
    EXPECT_EQ(b.model.Estimate_Tables[1].Breakdown_Item_Index.at(25), 25);
    EXPECT_EQ(b.model.Estimate_Tables[1].Breakdown_Row_Index.at(25), 1);
}

}  // namespace

namespace {

// The design-work table: items, a 直接経費 row, a row of items named "直接経費 ..." and the lump of
// 直接人件費, 諸経費 and 技術経費 (whose third line's quantity 35 picks Rate_Row_Terms(4)).
void Design_Table(editor::Estimate_Model& model, int items = 2, int expenses = 2) {
    auto& table = Add_Table(model, "設計業務");
    auto& work = Add_Row(table, "詳細設計");
    for (int n = 1; n <= items; ++n) Add_Item(work, "設計項目" + std::to_string(n), 10 * n, "橋");
    auto& travel = Add_Row(table, "直接経費 旅費");
    Add_Item(travel, "旅費交通費");
    std::vector<Line_Spec> expense_lines{{"直接経費", 1, "式", 0, 0}};
    for (int k = 1; k <= expenses; ++k)
        expense_lines.push_back({"経費" + std::to_string(k), 1, "式", 1000.0 * k, 1000.0 * k});
    Add_Base(Add_Row(table, "直接経費"), expense_lines);
    Add_Base(Add_Row(table, "直接人件費"), {{"直接人件費", 1, "一式", 500000, 500000},
                                            {"諸経費", 30, "％", 0, 0},
                                            {"技術経費", 35, "％", 0, 0}});
}

TEST(Statement_Golden, DesignTableItemised) {
    Built b;
    Two_Tables(b.model);
    Design_Table(b.model);
    ASSERT_TRUE(b.Run()) << b.window.messages.at(0);
    Expect_Golden(Dump(b.Sheet("計算書"), 1, 100, Comment_Cells::Listed), Golden_Folder, "design_itemised");
    EXPECT_EQ(b.ctx.Rate_Count, 1);
    for (std::size_t k = 0; k <= 10; ++k) EXPECT_EQ(b.ctx.Rate_Row_Terms[k].empty(), k != 4) << k;
}

TEST(Statement_Golden, DesignTableOnTheSeparateSheet) {
    struct Case {
        const char* name;
        int items, expenses;
        const char* title_link;
        double total;  // direct labour 500000, 諸経費 30 ％, 技術経費 35 ％, and the direct expenses
    };
    const Case cases[] = {
        {"separate_one_block", 2, 2, "=内訳書!K56", 500000 + 150000 + 227500 + 3000},
        {"separate_two_blocks", 16, 2, "=内訳書!K116", 500000 + 150000 + 227500 + 3000},
        {"separate_eight_expenses", 2, 8, "=内訳書!K116", 500000 + 150000 + 227500 + 36000},
    };
    for (const Case& c : cases) {
        Built b;
        Survey_Total(b.model, 1000000, "");
        Design_Table(b.model, c.items, c.expenses);
        ASSERT_TRUE(b.Run(true)) << c.name << ": " << b.window.messages.at(0);
        Expect_Golden(Dump(b.Sheet("計算書"), 1, 100, Comment_Cells::Listed) + "----\n" +
                          Dump(b.Sheet("内訳書"), 1, 240, Comment_Cells::Listed),
                      Golden_Folder, c.name);
        auto title = b.Sheet("計算書").Find("別紙　内訳書");
        ASSERT_TRUE(title) << c.name;
        EXPECT_EQ(b.Sheet("計算書").Get_Formula(title->row, 10), c.title_link) << c.name;
        EXPECT_EQ(b.Sheet("計算書").Get_Value(title->row, 10).number, c.total) << c.name;
    }
}

}  // namespace

namespace {

TEST(Statement_Limits, EachEndsTheBuildWithItsMessage) {
    struct Case {
        const char* what;
        bool separate;
        std::function<void(editor::Estimate_Model&)> arrange;
        const char* named;
    };
    const Case cases[] = {
        {"Rate_Index above 10", false,
         [](editor::Estimate_Model& m) {
             Add_Base(Add_Row(Add_Table(m, "設計業務"), "直接人件費"), {{"直接人件費", 1, "一式", 1000, 1000},
                                                                        {"諸経費", 30, "％", 0, 0},
                                                                        {"技術経費", 120, "％", 0, 0}});
         },
         "直接人件費の区分 12"},
        {"Rate_Index below 0", false,
         [](editor::Estimate_Model& m) {
             Add_Base(Add_Row(Add_Table(m, "設計業務"), "直接人件費"), {{"直接人件費", 1, "一式", 1000, 1000},
                                                                        {"諸経費", 30, "％", 0, 0},
                                                                        {"技術経費", -20, "％", 0, 0}});
         },
         "直接人件費の区分 -2"},
        {"a 直接人件費 lump with two lines", false,
         [](editor::Estimate_Model& m) {
             Add_Base(Add_Row(Add_Table(m, "設計業務"), "人件費"),
                      {{"直接人件費", 1, "一式", 1000, 1000}, {"諸経費", 30, "％", 0, 0}});
         },
         "工種「人件費」の直接人件費には 3 行目がありません"},
        {"a lump whose line count passes its lines", false,
         [](editor::Estimate_Model& m) {
             Add_Base(Add_Row(Add_Table(m, "測量業務"), "機械経費"), {{"A", 1, "式", 0, 1}}).Line_Count = 3;
         },
         "工種「機械経費」の明細の行数が正しくありません"},
    };
    for (const Case& c : cases) {
        Built b;
        c.arrange(b.model);
        EXPECT_FALSE(b.Run(c.separate)) << c.what;
        ASSERT_EQ(b.window.messages.size(), 1u) << c.what;
        EXPECT_NE(b.window.messages[0].find(c.named), std::string::npos)
            << c.what << ": " << b.window.messages[0];
        EXPECT_EQ(b.ctx.book, nullptr) << c.what;
    }
}

// The summary block has room for rows 14-19: the tables past it are left out of it, J20 adds every
// table's title line, and the user is told which tables.
TEST(Statement_Summary, TablesPastRow19AreToldAndStillCounted) {
    struct Case {
        int tables, blank;
        int lines;  // summary lines written
    };
    for (Case c : {Case{7, 0, 6}, Case{4, 1, 3}, Case{6, 0, 6}}) {
        Built b;
        b.settings.Opt_Blank_Line = c.blank;
        for (int t = 1; t <= c.tables; ++t)
            Add_Base(Add_Row(Add_Table(b.model, "業務" + std::to_string(t)), "工種"),
                     {{"作業", 1, "式", 0, 1000.0 * t}});
        std::string what = std::to_string(c.tables) + " tables, blank " + std::to_string(c.blank);
        ASSERT_TRUE(b.Run()) << what << ": " << b.window.messages.at(0);
        int written = 0;
        for (int row = 14; row <= 19; ++row)
            if (!b.Sheet("計算書").Get_Formula(row, 2).empty()) ++written;
        EXPECT_EQ(written, c.lines) << what;
        double titles = 0;
        for (int row = 26; row < 26 + 25 * 4; ++row)
            if (b.Sheet("計算書").Get_Formula(row, 1).rfind("業務", 0) == 0)
                titles += b.Sheet("計算書").Get_Value(row, 10).number;
        EXPECT_EQ(b.Value("J20", "計算書").number, titles) << what;
        EXPECT_EQ(b.Formula("B20", "計算書"), "小　計") << what;
        if (c.lines == c.tables) {
            EXPECT_EQ(b.Formula("J20", "計算書"), "=SUM(J14:J19)") << what;
            EXPECT_TRUE(b.window.messages.empty()) << what;
        } else {
            ASSERT_EQ(b.window.messages.size(), 1u) << what;
            EXPECT_NE(b.window.messages[0].find("第 " + std::to_string(c.tables) + " 表　業務" +
                                                std::to_string(c.tables)),
                      std::string::npos)
                << b.window.messages[0];
            EXPECT_EQ(b.window.messages[0].find("第 1 表"), std::string::npos) << b.window.messages[0];
        }
    }
}

}  // namespace

namespace {

TEST(Statement_Rows, WhatEachKindOfRowAndItemPrints) {
    Built b;
    auto& table = Add_Table(b.model, "測量業務");
    auto& only_breakdown = Add_Row(table, "代価のみ");  // row 1: prints nothing, one index entry
    Add_Item(only_breakdown, "一般");
    Add_Item(only_breakdown, "代価").Type_Code = "$T999";
    Add_Row(table, "空の工種");                     // row 2: neither items nor base items
    auto& mixed = Add_Row(table, "基準点測量");     // row 3: items and base items: only the items
    Add_Item(mixed, "明細あり").Has_Breakdown = 1;  // index entry, no line
    Add_Item(mixed, "行なし").Line_Count = 0;       // neither
    editor::Estimate_Item& printed = Add_Item(mixed, "印刷");
    Add_Base(mixed, {{"印刷されない", 1, "式", 0, 5}});
    printed.Out_Page = 99;  // stale values of an earlier recalculation
    printed.Out_Line = 999;
    table.Breakdown_Row_Index.assign(10, 7);
    table.Breakdown_Item_Index.assign(10, 7);
    auto& lump = Add_Row(table, "機械経費");  // row 4: a lump with an empty base item first
    Add_Base(lump, {});
    Add_Base(lump, {{"損料", 1, "式", 0, 300}});
    Add_Row(Add_Table(b.model, "空の表"), "空");  // table 2: no printed row, no summary line
    ASSERT_TRUE(b.Run()) << b.window.messages.at(0);

    EXPECT_EQ(b.Formula("A30", "計算書"), "測量業務");
    EXPECT_EQ(b.Formula("A31", "計算書"), "基準点測量");
    EXPECT_EQ(b.model.Estimate_Tables[1].Rows[3].Out_Line, 31);
    EXPECT_EQ(b.Formula("B32", "計算書"), "　　　印刷");
    EXPECT_EQ(b.Formula("K32", "計算書"), "第 3 表参照");
    EXPECT_EQ(printed.Out_Line, 32);
    EXPECT_EQ(printed.Out_Page, 2);
    EXPECT_EQ(b.Formula("J33", "計算書"), "=+J32");
    EXPECT_EQ(b.Formula("B34", "計算書"), "損料");
    EXPECT_EQ(b.model.Estimate_Tables[1].Rows[4].Base_Items[2].Out_Line, 34);
    EXPECT_EQ(b.model.Estimate_Tables[1].Rows[4].Base_Items[1].Out_Line, 0);
    EXPECT_EQ(b.Formula("J35", "計算書"), "=+J34");
    EXPECT_EQ(b.Formula("J36", "計算書"), "=+J33+J35");  // 合計: the rows that wrote a 計 line
    EXPECT_EQ(b.Sheet("計算書").Find("印刷されない"), std::nullopt);
    EXPECT_EQ(b.Sheet("計算書").Find("代価のみ"), std::nullopt);
    EXPECT_EQ(b.Sheet("計算書").Find("空の表"), std::nullopt);
    EXPECT_EQ(b.Formula("B15", "計算書"), "");
    // Index by item number: the breakdown-only row's $T999 (item 2 of row 1), then row 3's items 1 and 3.
    const std::vector<std::int32_t> rows{0, 3, 1, 3}, items{0, 1, 2, 3};
    EXPECT_EQ(b.model.Estimate_Tables[1].Breakdown_Row_Index, rows);
    EXPECT_EQ(b.model.Estimate_Tables[1].Breakdown_Item_Index, items);
}

TEST(Statement_Closing, TheDesignTableOnTheSeparateSheetAsTableOneIsLinked) {
    Built b;
    Design_Table(b.model);
    ASSERT_TRUE(b.Run(true)) << b.window.messages.at(0);
    EXPECT_EQ(b.Formula("A55", "計算書"), "設計業務");
    EXPECT_EQ(b.Formula("J55", "計算書"), "=内訳書!K56");
    EXPECT_EQ(b.Value("J55", "計算書").number, 500000 + 150000 + 227500 + 3000);
}

TEST(Statement_Closing, ABackCalculationOverATotalThatIsNoNumberEndsTheBuild) {
    Built b;
    Survey_Total(b.model, 2000000, "2500000");
    auto spoil = [](Workbook_Builder& builder) {
        Check(builder.Statement().Set_Formula(builder.Grand_Total_Row, 10, "=1/0"));
    };
    EXPECT_FALSE(Workbook_Build(b.ctx, b.model, b.settings, Statement_Passes(spoil)));
    ASSERT_EQ(b.window.messages.size(), 1u);
    EXPECT_EQ(b.window.messages[0], "計算書作成|出力時にエラーがありました。33行目");
}

}  // namespace

namespace {

// A design table of `rows` rows of `items` items, numbered from `first_item` in rows numbered from
// `first_row` (the rows and items before are empty), the item numbered n coming to 1,000 yen times n; a
// 直接経費 row of `expenses` direct expenses the items carry, of 100 yen times their number; one overhead
// block at 120 % and 20 %. The design is table 2, recalculated by the editor.
void Design_Pages(editor::Estimate_Model& model, int rows, int items, int expenses, int first_row,
                  int first_item) {
    Add_Table(model, "測量業務");  // without rows
    auto& table = Add_Table(model, "設計業務");
    for (int r = 1; r < first_row; ++r) Add_Row(table, "空");
    for (int r = 0; r < rows; ++r) {
        auto& row = Add_Row(table, "工種" + std::to_string(r + 1));
        row.Item_Count = first_item - 1 + r * items;
        row.Items.Resize(row.Item_Count);
        for (int k = 0; k < items; ++k) {
            const int n = row.Item_Count + 1;
            Add_Unit_Item(row, "設計項目" + std::to_string(n), {{"作業", 1, "式", 0, 1000.0 * n}}, 1, "橋",
                          1);
        }
    }
    double carried = 0;
    std::vector<Line_Spec> lines;
    for (int k = 1; k <= expenses; ++k) {
        lines.push_back({"経費" + std::to_string(k), 1, "単", 100.0 * k, 100.0 * k});
        carried += 100.0 * k;
    }
    lines.insert(lines.begin(), {"直接経費", 1, "単", carried, carried});
    Add_Base(Add_Row(table, "直接経費"), lines);
    Add_Base(Add_Row(table, "諸経費"),
             {{"直接人件費", 1, "単", 0, 0}, {"諸経費", 120, "％", 0, 0}, {"技術経費", 20, "％", 0, 0}});
    editor::nimboCalc calc;
    const editor::Recalc_Report report = editor::Estimate_Recalc(model, calc, 0, "/w/data/orsen_calc.dat");
    ASSERT_TRUE(report.ok) << report.message;
}

// The design table on 内訳書 takes the pages of the form its entries and its 直接経費 list need, the four of
// the template and more: every item once, on the entry rows of a page, with its quantity and amount, whatever
// its row's and its own number; each page's 直接人件費　計 the sum of what the page shows, the pages before
// carried and the direct expenses the items carry taken off on a line of their own; 諸経費, 技術経費, the end
// of the list and the one 合　　計 on the last page, that 合計 the design table's.
TEST(Statement_Separate, EntriesAndTheListTakeThePagesTheyNeed) {
    using test_support::Separate_Rows;
    struct Case {
        const char* what;
        int rows, items, expenses, first_row, first_item;
        int pages;
    };
    const Case cases[] = {
        {"two items", 1, 2, 2, 1, 1, 1},
        {"sixteen items", 1, 16, 2, 1, 1, 2},
        {"seventy-five items numbered from 83 in rows from 120", 3, 25, 2, 120, 83, 6},
        {"fifteen direct expenses", 1, 2, 15, 1, 1, 3},
    };
    for (const Case& c : cases) {
        Built b(Breakdown_Pass);
        Design_Pages(b.model, c.rows, c.items, c.expenses, c.first_row, c.first_item);
        ASSERT_TRUE(b.Run(true)) << c.what << ": " << b.Message();
        const editor::Estimate_Table& design = b.model.Estimate_Tables[2];
        const test_support::Separate_Read read = test_support::Read_Separate_Sheet(b.Sheet("内訳書"));
        ASSERT_EQ(read.pages.size(), static_cast<std::size_t>(c.pages)) << c.what;
        EXPECT_EQ(read.strays, std::vector<std::string>{}) << c.what;
        const std::string total = "K" + std::to_string(Separate_Rows::Row(c.pages, Separate_Rows::Total));
        EXPECT_EQ(read.totals, std::vector<std::string>{total}) << c.what;

        // Every item once, with its quantity and amount.
        std::size_t entries = 0;
        for (const auto& page : read.pages)
            for (const auto& e : page.entries) entries += e.ref.find("表参照") == std::string::npos ? 0 : 1;
        EXPECT_EQ(entries, static_cast<std::size_t>(c.rows * c.items)) << c.what;
        for (int r = 1; r <= design.Row_Count; ++r)
            for (const auto& [n, item] : design.Rows[static_cast<std::size_t>(r)].Items) {
                if (item.Line_Count == 0) continue;
                int found = 0;
                for (const auto& page : read.pages)
                    for (const auto& e : page.entries)
                        if (e.name == "　" + item.Sheet_Title.Str() &&
                            e.ref == "第 " + std::to_string(n) + " 表参照") {
                            ++found;
                            EXPECT_EQ(e.qty.number, item.Value_16) << c.what << " " << e.name;
                            EXPECT_EQ(e.amount.number, item.Item_Amount) << c.what << " " << e.name;
                            EXPECT_EQ(e.unit, "橋") << c.what << " " << e.name;
                        }
                EXPECT_EQ(found, 1) << c.what << " " << item.Sheet_Title.Str();
            }

        // Each page's direct personnel cost: what the page shows, its entries and the pages before it; the
        // last entry takes off the direct expenses the items carry, which the list shows.
        double carried = 0, listed = 0, taken_off = 0;
        std::vector<std::pair<std::string, double>> list;
        for (std::size_t p = 0; p < read.pages.size(); ++p) {
            const test_support::Separate_Page& page = read.pages[p];
            const bool last = p + 1 == read.pages.size();
            const std::string where = std::string(c.what) + " page " + std::to_string(p + 1);
            EXPECT_EQ(page.carried_label, p == 0 ? "" : "前頁より繰越") << where;
            EXPECT_EQ(page.carried.number, carried) << where;
            double shown = page.carried.number;
            for (const auto& e : page.entries) {
                shown += e.amount.number;
                if (e.name == "　直接経費控除") taken_off += e.amount.number;
            }
            for (const auto& expense : page.expenses) {
                list.push_back(expense);
                listed += expense.second;
            }
            EXPECT_EQ(page.labour_total.number, shown) << where;
            carried = page.labour_total.number;
            EXPECT_EQ(page.total_label, last ? "合　　計" : "") << where;
            EXPECT_EQ(page.overheads.Is_Empty(), !last) << where;
            EXPECT_EQ(page.technical.Is_Empty(), !last) << where;
        }
        ASSERT_EQ(list.size(), static_cast<std::size_t>(c.expenses)) << c.what;
        EXPECT_EQ(taken_off, -listed) << c.what;
        for (int k = 1; k <= c.expenses; ++k)
            EXPECT_EQ(list[static_cast<std::size_t>(k) - 1],
                      std::make_pair("経費" + std::to_string(k), 100.0 * k))
                << c.what;

        // The last page closes the design table as the statement does.
        const test_support::Separate_Page& last = read.pages.back();
        EXPECT_EQ(last.overhead_rate.number, 1.2) << c.what;
        EXPECT_EQ(last.technical_rate.number, 0.2) << c.what;
        const editor::Estimate_Item& block =
            design.Rows[static_cast<std::size_t>(design.Row_Count)].Base_Items[1];
        EXPECT_EQ(last.labour_total.number, block.Lines[2].Unit_Price) << c.what;
        EXPECT_EQ(last.overheads.number, block.Lines[2].Amount) << c.what;
        EXPECT_EQ(last.technical.number, block.Lines[3].Amount) << c.what;
        EXPECT_EQ(last.total.number, static_cast<double>(design.Total_Flag)) << c.what;
        auto title = b.Sheet("計算書").Find("別紙　内訳書");
        ASSERT_TRUE(title) << c.what;
        EXPECT_EQ(b.Sheet("計算書").Get_Formula(title->row, 10), "=内訳書!" + total) << c.what;
        EXPECT_EQ(b.Sheet("計算書").Get_Value(title->row, 10).number, static_cast<double>(design.Total_Flag))
            << c.what;
        // The print shows the pages there are, one a sheet.
        const workbook::Page_Setup& print = b.Sheet("内訳書").Page();
        ASSERT_TRUE(print.print_area) << c.what;
        EXPECT_EQ(print.print_area->last_row, Separate_Rows::Page_Rows * c.pages) << c.what;
        EXPECT_EQ(print.row_breaks.size(), static_cast<std::size_t>(c.pages)) << c.what;
    }
}

// The base row of the current page of 内訳書: an entry's upper row is Detail_Base() + Detail_Off. Sixteen
// items in one row fill the first page (its heading shares the first item's entry) and put the sixteenth on
// the second, two rows below its base row 67; the line that takes off the direct expenses follows.
TEST(Statement_Separate, DetailBaseIsTheBaseRowOfThePageInUse) {
    int base = 0, off = 0, page = 0;
    Built b([&](Workbook_Builder& w) {
        base = w.Detail_Base();
        off = w.Detail_Off;
        page = w.Detail_Page;
    });
    Design_Pages(b.model, 1, 16, 2, 1, 1);
    ASSERT_TRUE(b.Run(true)) << b.Message();
    EXPECT_EQ(page, 2);
    EXPECT_EQ(base, 67);
    EXPECT_EQ(off, 4);
    EXPECT_EQ(b.Formula("K70", "内訳書"), "第 16 表参照");
    EXPECT_EQ(b.Formula(base + off + 1, 1, "内訳書"), "　直接経費控除");
}

// A name of 内訳書 that does not fit its row at the form's size takes the entry's upper row where no row's
// name stands there, else it wraps over the rows it needs below its row's name (it never shrinks beside the
// names that fit); a row's name too long for its row wraps down to its first item. The item's quantity
// stays on the upper row of the entry its name ends on, its amount and reference below it.
TEST(Statement_Separate, LongNamesTakeTheRowsTheyNeed) {
    struct Case {
        const char* what;
        const char* row_name;
        std::vector<const char*> items;
        std::vector<const char*> merged;  // the merged cells of column A from row 9
        std::vector<int> item_rows;       // the upper row of each item's entry
    };
    const Case cases[] = {
        {"short names", "道路設計", {"道路予備設計", "道路詳細設計"}, {}, {9, 11}},
        {"a long second item",
         "門型ラーメン",
         {"門型ラーメン詳細設計", "門型ラーメン詳細設計 ウイングによる割増"},
         {"A11:A12"},
         {9, 11}},
        {"a first item that wraps below its row's name",
         "門型ラーメン",
         {"門型ラーメン詳細設計 現地踏査"},
         {"A10:A12"},
         {11}},
        {"a first item of a longer name",
         "橋梁上部工",
         {"(PC)単純プレテンションＴ桁橋(5～35m)"},
         {"A10:A12"},
         {11}},
        {"a long row's name",
         "一般構造物　門型ラーメン・箱型函渠・擁壁・補強土設計",
         {"予備設計", "詳細設計"},
         {"A9:A11"},
         {11, 13}},
    };
    for (const Case& c : cases) {
        Built b;
        Add_Table(b.model, "測量業務");
        auto& row = Add_Row(Add_Table(b.model, "設計業務"), c.row_name);
        for (const char* item : c.items) Add_Unit_Item(row, item, {{"作業", 1, "式", 0, 1000}}, 1, "橋", 2);
        ASSERT_TRUE(b.Run(true)) << c.what << ": " << b.Message();
        workbook::Sheet& sheet = b.Sheet("内訳書");
        std::vector<std::string> merged;
        for (const workbook::Range& range : sheet.Merges())
            if (range.first_col == 1 && range.first_row >= 9)
                merged.push_back(workbook::Cell_Name(range.first_row, 1) + ":" +
                                 workbook::Cell_Name(range.last_row, 1));
        EXPECT_EQ(merged, std::vector<std::string>(c.merged.begin(), c.merged.end())) << c.what;
        for (std::size_t n = 0; n < c.items.size(); ++n) {
            const int u = c.item_rows[n];
            const std::string ref = "第 " + std::to_string(n + 1) + " 表参照";
            EXPECT_EQ(b.Formula(u + 1, 11, "内訳書"), ref) << c.what;
            EXPECT_EQ(sheet.Get_Value(u, 2).number, 2) << c.what << " " << ref;
            EXPECT_EQ(b.Formula(u + 1, 2, "内訳書"), "橋") << c.what << " " << ref;
            const workbook::Range name = test_support::Cell_Box(sheet, u + 1, 1);
            EXPECT_EQ(workbook::Value_Text(sheet.Get_Value(name.first_row, 1)),
                      std::string("　") + c.items[n])
                << c.what;
        }
        const workbook::Range heading = test_support::Cell_Box(sheet, 9, 1);
        EXPECT_EQ(b.Formula(heading.first_row, 1, "内訳書"), c.row_name) << c.what;
        for (const workbook::Range& range : sheet.Merges()) {
            if (range.first_col != 1 || range.first_row < 9) continue;
            const workbook::Style& style = sheet.Style_Of(range.first_row, 1);
            EXPECT_TRUE(style.wrap) << c.what;
            EXPECT_FALSE(style.shrink_to_fit) << c.what;
            EXPECT_EQ(style.font.size, 9) << c.what;
        }
    }
}

// An estimate without design work has no 内訳書, though the option puts the design there: the workbook
// keeps no sheet of that name, and the sheets shown and saved are 鑑 and 計算書.
TEST(Statement_Separate, WithoutDesignWorkThereIsNoSheet) {
    Built b;
    Survey_Total(b.model, 1000000, "");
    ASSERT_TRUE(b.Run(true)) << b.Message();
    EXPECT_EQ(b.ctx.book->Find_Sheet("内訳書"), nullptr);
    EXPECT_EQ(editor_excel::Output_Sheets(b.ctx), (std::vector<std::string>{"鑑", "計算書"}));
}

}  // namespace

namespace {

// A 直接人件費 line with nothing before it has no terms: "=0", which the spreadsheet takes, not "=".
// Its 諸経費 and 技術経費 lines stand on it.
TEST(Statement_Design, LabourLineWithNothingBeforeItIsZero) {
    Built b;
    Add_Base(Add_Row(Add_Table(b.model, "設計業務"), "直接人件費"),
             {{"直接人件費", 1, "一式", 0, 0}, {"諸経費", 30, "％", 0, 0}, {"技術経費", 45, "％", 0, 0}});
    ASSERT_TRUE(b.Run()) << b.window.messages.at(0);
    EXPECT_EQ(b.Formula("I31", "計算書"), "=0");
    EXPECT_EQ(b.Formula("I32", "計算書"), "=I31");
    EXPECT_EQ(b.Formula("I33", "計算書"), "=I32+J32");
    EXPECT_EQ(b.ctx.Rate_Row_Terms[4], "I31");  // 45 / 10 = 4.5, halves to even
}

}  // namespace
