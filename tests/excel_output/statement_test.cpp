// The statement sheet of layouts 1 and 2 built on the shipped template: the page frame and its turns in
// portrait and landscape, the item and lump-sum lines with their unit rules, the design-work links, the
// totals and the front page's summary lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "editor/excel/workbook_build.h"
#include "excel_output/statement_12.h"
#include "excel_output/unit_tables_12.h"
#include "platform/workbook/number_format.h"
#include "platform/workbook/xlsx.h"
#include "support/statement_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace editor_excel;

using statement_fixture::Line;
using statement_fixture::Model_Maker;
using statement_fixture::Shipped;

constexpr const char* Survey = "○○測量業務";

struct Built {
    Excel_Context ctx;
    editor::Output_Settings settings;
    brevak::Statement_Result result;
    bool with_tables = false;
    brevak::Unit_Tables_State tables;
    workbook::Sheet* sheet = nullptr;
    std::string F(const std::string& cell) const {
        auto range = workbook::Parse_Range(cell);
        return sheet->Get_Formula(range->first_row, range->first_col);
    }
};

void Build(Built& built, editor::Estimate_Model& model, int layout) {
    workbook::Read_Result read = workbook::Read_Xlsx_File(Shipped());
    if (!read.ok()) throw std::runtime_error(read.message);
    built.ctx.book = std::move(read.book);
    built.ctx.Excel_Layout = layout;
    built.ctx.texts = &Output_Window_Texts();
    built.ctx.Progress_Scale = model.Progress_Scale;
    Workbook_Builder builder(built.ctx, model, built.settings);
    builder.Set_Up();
    built.result = brevak::Statement_Write(builder);
    if (built.with_tables) built.tables = brevak::Unit_Tables_Write(builder, built.result);
    built.sheet = &built.ctx.Statement();
}

TEST(BrevakStatement, PagesTurnInPortraitAndLandscape) {
    struct Case {
        int layout;
        const char* last_on_first_page;  // line 46 or 21
        const char* first_on_next_page;
        const char* page_label;
    };
    const Case cases[] = {{1, "B100", "B105", "H101"}, {2, "B50", "B55", "H51"}};
    for (const Case& c : cases) {
        Model_Maker maker(Survey, 101);
        editor::Estimate_Table& table = maker.Table(1, "測量業務", 1);
        Model_Maker::Items(table, 1, "基準点測量", 48);  // heading + row name + 48 items = 50 lines
        Built built;
        Build(built, maker.model, c.layout);
        const int L = c.layout == 1 ? 50 : 25;
        EXPECT_EQ(built.F("A" + std::to_string(L + 5)), "測量業務") << c.layout;
        EXPECT_EQ(built.F("H" + std::to_string(L + 1)), "Page 1") << c.layout;
        EXPECT_EQ(built.F("B" + std::to_string(L + 6)), "基準点測量");
        const int last_item = L - 4 - 2;  // items on the first page
        EXPECT_EQ(built.F(c.last_on_first_page), "　　　項目" + std::to_string(last_item)) << c.layout;
        EXPECT_EQ(built.F(c.first_on_next_page), "　　　項目" + std::to_string(last_item + 1)) << c.layout;
        EXPECT_EQ(built.F(c.page_label), "Page 2") << c.layout;
        EXPECT_EQ(built.F(std::string("H") + std::to_string(L + 7)), "第 1 表参照");
        EXPECT_EQ(built.F(std::string("D") + std::to_string(L + 7)), "式");
        EXPECT_EQ(built.F(std::string("E") + std::to_string(L + 7)), "1");
        EXPECT_EQ(maker.model.Estimate_Tables[1].Rows[1].Items[1].Out_Line, L + 7);
        EXPECT_EQ(maker.model.Estimate_Tables[1].Breakdown_Item_Index[48], 48);
    }
}

// A lump amount enters its ROUNDDOWN as plain digits, as nimboEdit writes it: six trailing zeros or more
// are no exponent ("1e+06").
TEST(BrevakStatement, LumpAmountsEnterTheirFormulaAsPlainDigits) {
    const std::pair<double, const char*> cases[] = {
        {1000000, "=ROUNDDOWN(1000000,0)"}, {300000000, "=ROUNDDOWN(300000000,0)"}, {1234.5, "=ROUNDDOWN(1234.5,0)"}};
    for (const auto& [amount, formula] : cases) {
        Model_Maker maker(Survey, 101);
        Model_Maker::Lump(maker.Table(1, "測量業務", 1), 1, "一括", {Line("a", 1, "式", 0, amount)});
        Built built;
        Build(built, maker.model, 1);
        EXPECT_EQ(built.F("G57"), formula);
    }
}

TEST(BrevakStatement, LumpLinesUnitRulesTotalsAndSummary) {
    Model_Maker maker(Survey, 101);
    editor::Estimate_Table& survey = maker.Table(1, "測量業務", 2);
    Model_Maker::Lump(survey, 1, "一括",
                      {Line("a", 2, "人", 100), Line("a", 1, "％", 10), Line("b", 3, "式", 0, 1234.5, "備考"),
                       Line("c", 5, "単", 7), Line("d", 0, "日", 9, 0, "ゼロ"), Line("e", 1, "$％", 0, 77)});
    Model_Maker::Items(survey, 2, "行2", 1);
    survey.Rows[2].Items[1].Type_Code = "$T999";  // writes nothing, still listed for a unit-price table
    editor::Estimate_Table& other = maker.Table(2, "地質調査", 1);
    Model_Maker::Items(other, 1, "ボーリング", 1);
    Built built;
    Build(built, maker.model, 1);

    // Heading 55, empty item row 56, lines 57-62.
    EXPECT_EQ(built.F("A55"), "測量業務");
    EXPECT_EQ(built.F("B57"), "a");
    EXPECT_EQ(built.F("B58"), "a");  // the same name again stands at the left edge
    EXPECT_EQ(built.F("B59"), "　　　b");
    EXPECT_EQ(built.F("G57"), "=ROUNDDOWN($E57*F57,0)");
    EXPECT_EQ(built.F("G58"), "=ROUNDDOWN($E58*F58/100 ,0)");
    EXPECT_EQ(built.F("F59"), "");
    EXPECT_EQ(built.F("G59"), "=ROUNDDOWN(1234.5,0)");
    EXPECT_EQ(built.F("H59"), "備考");
    EXPECT_EQ(built.F("E60"), "");  // 単: the unit price alone
    EXPECT_EQ(built.F("F60"), "7");
    EXPECT_EQ(built.F("D61"), "");  // quantity 0: name and remark only
    EXPECT_EQ(built.F("G61"), "");
    EXPECT_EQ(built.F("H61"), "ゼロ");
    EXPECT_EQ(built.F("D62"), "％");
    EXPECT_EQ(built.F("G62"), "77");
    // 計 of the lines that count; the "$T999" row adds nothing.
    EXPECT_EQ(built.F("C63"), "計");
    EXPECT_EQ(built.F("G63"), "=+G57+G58+G59+G62");
    EXPECT_EQ(maker.model.Estimate_Tables[1].Breakdown_Row_Index[1], 2);
    // The workbook evaluates what the statement writes (a blank before ",0)" included).
    EXPECT_EQ(built.sheet->Get_Value(58, 7).number, 0);  // 1 × 10 / 100 rounded down
    EXPECT_EQ(built.sheet->Get_Value(63, 7).number, 200 + 1234 + 77);
    EXPECT_EQ(built.sheet->Get_Value(14, 7).number, 0);  // G of the heading row stays empty until the closing rows fill it
    EXPECT_EQ(built.F("C64"), "合　計");
    EXPECT_EQ(built.F("G64"), "=+G63");
    EXPECT_EQ(built.result.Overhead_Row[1], 65);
    EXPECT_EQ(built.result.Total_Rows[1], 67);
    // The next table at r + 5 on the same page.
    EXPECT_EQ(built.F("A69"), "地質調査");
    EXPECT_EQ(built.F("G72"), "=+G71");
    EXPECT_EQ(built.F("C73"), "工種計");
    EXPECT_EQ(built.F("G73"), "=+G72");
    EXPECT_EQ(built.result.Total_Rows[2], 73);
    // Front page: one summary line per table, two rows apart.
    EXPECT_EQ(built.F("B14"), "=A55");
    EXPECT_EQ(built.F("G14"), "=G55");
    EXPECT_EQ(built.F("B16"), "=A69");
    EXPECT_EQ(built.F("D16"), "式");
    EXPECT_EQ(built.F("B5"), "○○測量業務");
}

TEST(BrevakStatement, DesignWorkLinksAndSumsWithoutTerms) {
    Model_Maker maker(Survey, 101);
    editor::Estimate_Table& design = maker.Table(1, "設計業務", 3);
    Model_Maker::Items(design, 1, "設計", 1);
    Model_Maker::Lump(design, 2, "直接経費",
                      {Line("直接経費", 1, "式", 0, 500), Line("諸経費", 10, "％", 0)});
    Model_Maker::Lump(design, 3, "人件費",
                      {Line("直接人件費", 1, "式", 0, 0), Line("x", 1, "人", 0), Line("y", 20, "人", 0),
                       Line("技術経費", 10, "％", 0)});
    Built built;
    Build(built, maker.model, 1);
    // Row 1: heading 55, name 56, item 57, 計 58.
    EXPECT_EQ(built.F("G58"), "=+G57");
    // Row 2 (lump): empty 59, 直接経費 60, 諸経費 61 first-line rule not met: its base is row 60.
    EXPECT_EQ(built.F("F61"), "=F60");
    EXPECT_EQ(built.F("C62"), "計");
    // Row 3: empty 63, 直接人件費 64 takes +G58 (design row 計) - F60 (直接経費 line).
    EXPECT_EQ(built.F("F64"), "=+G58-F60");
    EXPECT_EQ(built.ctx.Rate_Row_Terms[2], "F64");  // line 3's quantity 20 / 10
    EXPECT_EQ(built.F("F67"), "=F66+G66");

    // Only "$T999" rows: the total is 0, not "=" alone.
    Model_Maker only(Survey, 101);
    editor::Estimate_Table& t = only.Table(1, "測量業務", 1);
    Model_Maker::Items(t, 1, "行", 1);
    t.Rows[1].Items[1].Type_Code = "$T999";
    Built empty;
    Build(empty, only.model, 1);
    EXPECT_EQ(empty.F("G56"), "=0");
}

// Overhead blocks posted by rank: each 直接人件費 line sums the statement lines of the items of its rate and
// the extra items of direct personnel cost of its rate, never the block before it; an item without a rate of
// its own goes with the first block.
TEST(BrevakStatement, RankedDesignBlocksTakeTheRowsOfTheirRate) {
    Model_Maker maker(Survey, 101);
    editor::Estimate_Table& design = maker.Table(1, "設計業務", 4);
    Model_Maker::Items(design, 1, "設計", 3);
    const std::pair<double, double> items[] = {{1000000, 20}, {500000, 40}, {200000, 0}};
    for (int k = 1; k <= 3; ++k) {
        editor::Estimate_Item& item = design.Rows[1].Items[k];
        Model_Maker::Set_Lines(item, {Line("作業", 1, "式", 0, items[k - 1].first)});
        item.Base_Qty = 1;
        item.Value_16 = 1;
        item.Base_Unit = "式";
        item.Value_50 = items[k - 1].second;
    }
    Model_Maker::Lump(design, 2, "直接人件費 打合せ補助", {Line("直接人件費 打合せ補助", 1, "式", 30000, 30000)});
    design.Rows[2].Items[0].Value_50 = 20;
    for (const int r : {3, 4})
        Model_Maker::Lump(design, r, "諸経費",
                          {Line("直接人件費", 1, "単", 0), Line("諸経費", 120, "％", 0),
                           Line("技術経費", r == 3 ? 20 : 40, "％", 0)});
    Built built;
    built.with_tables = true;
    Build(built, maker.model, 1);
    auto value = [&](const std::string& cell) {
        const auto at = workbook::Parse_Range(cell);
        return built.sheet->Get_Value(at->first_row, at->first_col).number;
    };
    EXPECT_EQ(value(built.ctx.Rate_Row_Terms[2]), 1000000 + 200000 + 30000);
    EXPECT_EQ(value(built.ctx.Rate_Row_Terms[4]), 500000);
}

// ---------------------------------------------------------------- unit-price tables

// Item i of row r gets these lines (all of one group unless the names differ).
void Lines_Of(editor::Estimate_Item& item, const std::vector<editor::Estimate_Line>& lines) {
    Model_Maker::Set_Lines(item, lines);
    item.Base_Qty = 1;
    item.Base_Unit = "m";
    item.Value_16 = 2;
}

std::vector<editor::Estimate_Line> Same_Lines(int n) {
    return std::vector<editor::Estimate_Line>(static_cast<std::size_t>(n), Line("技師", 1, "人", 100));
}

TEST(BrevakUnitTables, PlacementsHeadingsAndStatementLinks) {
    Model_Maker maker(Survey, 101);
    maker.model.Head_Blocks[1].Ref_Text_Flag = 1;
    editor::Estimate_Table& table = maker.Table(1, "測量業務", 1);
    Model_Maker::Items(table, 1, "基準点測量", 3);
    for (int k = 1; k <= 3; ++k) Lines_Of(table.Rows[1].Items[k], Same_Lines(1));
    table.Rows[1].Items[3].Ref_Text = "p.12";
    table.Rows[1].Items[2].Value_16 = 12.345;
    table.Rows[1].Items[2].Value_48 = -1.05;
    Built built;
    built.with_tables = true;
    Build(built, maker.model, 1);

    // Table 1 "up" on the block after the statement (rows 101-150), its page label on the block's top.
    EXPECT_EQ(built.F("H101"), "Page 2");
    EXPECT_EQ(built.F("A102"), "第 1 表");
    EXPECT_EQ(built.F("A103"), "項目1");
    EXPECT_EQ(built.F("H103"), "m 当たり");
    EXPECT_EQ(built.F("A105"), "技師");
    EXPECT_EQ(built.F("G105"), "=ROUNDDOWN($E105*F105,0)");
    EXPECT_EQ(built.F("B106"), "小　　計");
    EXPECT_EQ(built.F("B108"), "合　　計");
    EXPECT_EQ(built.F("G108"), "=+G106");
    EXPECT_EQ(built.F("B109"), "1m当たり");
    EXPECT_EQ(built.F("G109"), "=ROUNDDOWN(G108/1,0)");
    // Its statement line.
    EXPECT_EQ(built.F("D57"), "m");
    EXPECT_EQ(built.F("F57"), "=G109");
    EXPECT_EQ(built.F("G57"), "=ROUNDDOWN(E57*F57,0)");
    EXPECT_EQ(built.sheet->Get_Value(57, 7).number, 200);

    // Table 2 "down": heading on row 27 of the same page, "代　価　表", lines from page row 30.
    EXPECT_EQ(built.F("A127"), "第 2 表");
    EXPECT_EQ(built.F("D127"), "代　価　表");
    EXPECT_EQ(built.F("H128"), "m 当たり");
    EXPECT_EQ(built.F("A130"), "技師");
    // Value_48 −1.05: the corrected total multiplies the subtotals by the rate row below.
    EXPECT_EQ(built.F("B133"), "補正後合計");
    EXPECT_EQ(built.F("E133"), "=+G131");
    EXPECT_EQ(built.F("G133"), "=ROUNDDOWN(C133*E133,0)");
    const std::string rate_cell = built.F("C133");
    ASSERT_EQ(rate_cell.substr(0, 2), "=H");
    const int rate_row = std::stoi(rate_cell.substr(2));
    EXPECT_EQ(built.F("F" + std::to_string(rate_row)), "補正率＝");
    EXPECT_EQ(built.sheet->Get_Value(rate_row, 8).number, 1.05);
    EXPECT_EQ(built.sheet->Get_Value(133, 7).number, 105);
    // Value_16 12.345 shows its decimals on the statement line.
    EXPECT_EQ(built.sheet->Style_Of(58, 5).number_format, "###,##0.0#### ");
    EXPECT_NE(built.sheet->Style_Of(57, 5).number_format, "###,##0.0#### ");

    // Table 3 "up" on the block after page 3, with its reference.
    EXPECT_EQ(built.F("H151"), "Page 3");
    EXPECT_EQ(built.F("A152"), "第 3 表 ( p.12 )");
}

// A table's base quantity shows as many decimals as it has, in the upper and in the lower half of a page
// alike: 0.85 km is not "1 km 当たり".
TEST(BrevakUnitTables, TheBaseQuantityShowsItsDecimalsInEitherHalfOfAPage) {
    Model_Maker maker(Survey, 101);
    editor::Estimate_Table& table = maker.Table(1, "測量業務", 1);
    Model_Maker::Items(table, 1, "路線測量", 2);
    for (int k = 1; k <= 2; ++k) Lines_Of(table.Rows[1].Items[k], Same_Lines(1));
    table.Rows[1].Items[1].Base_Qty = 3.425;
    table.Rows[1].Items[2].Base_Qty = 0.85;
    Built built;
    built.with_tables = true;
    Build(built, maker.model, 1);
    auto shown = [&](int row) {
        const workbook::Value value = built.sheet->Get_Value(row, 7);
        return workbook::Format_Value(value, built.sheet->Style_Of(row, 7).number_format);
    };
    ASSERT_EQ(built.F("A127"), "第 2 表");
    EXPECT_EQ(shown(103), "3.425");
    EXPECT_EQ(shown(128), "0.85");
}

TEST(BrevakUnitTables, PlannedRowsAndLongTables) {
    Model_Maker maker(Survey, 101);
    editor::Estimate_Table& table = maker.Table(1, "測量業務", 1);
    Model_Maker::Items(table, 1, "基準点測量", 2);
    Lines_Of(table.Rows[1].Items[1], Same_Lines(17));
    Lines_Of(table.Rows[1].Items[2], Same_Lines(18));
    EXPECT_EQ(brevak::Planned_Rows_Of(maker.model, 1, 1, 1), 21);
    EXPECT_EQ(brevak::Planned_Rows_Of(maker.model, 1, 1, 2), 22);

    // Portrait: 21 planned rows take the upper half, the long table then a page of its own; the lower
    // half after a "down" state stays empty.
    {
        Built built;
        built.with_tables = true;
        editor::Estimate_Model model = maker.model;
        Build(built, model, 1);
        EXPECT_EQ(built.F("A102"), "第 1 表");
        EXPECT_EQ(built.F("A105"), "技師");
        EXPECT_EQ(built.F("G121"), "=ROUNDDOWN($E121*F121,0)");  // line 17
        EXPECT_EQ(built.F("B122"), "小　　計");
        EXPECT_EQ(built.F("B124"), "合　　計");
        EXPECT_EQ(built.F("A127"), "");  // no "down" table
        EXPECT_EQ(built.F("H151"), "Page 3");
        EXPECT_EQ(built.F("A152"), "第 2 表");
        EXPECT_EQ(built.F("G172"), "=ROUNDDOWN($E172*F172,0)");  // line 18
        EXPECT_EQ(built.F("B173"), "小　　計");
        EXPECT_EQ(built.F("B175"), "合　　計");
        EXPECT_EQ(built.sheet->Get_Value(57, 7).number, 2 * 1700);
        EXPECT_EQ(built.sheet->Get_Value(58, 7).number, 2 * 1800);
    }
    // Landscape: every table begins a page; the long one has two pages and turns before its total row,
    // the second page taking its label and the table's heading.
    {
        Built built;
        built.with_tables = true;
        editor::Estimate_Model model = maker.model;
        Build(built, model, 2);
        EXPECT_EQ(built.F("H51"), "Page 2");
        EXPECT_EQ(built.F("A52"), "第 1 表");
        EXPECT_EQ(built.F("H76"), "Page 3");
        EXPECT_EQ(built.F("A77"), "第 2 表");
        EXPECT_EQ(built.F("B98"), "小　　計");
        EXPECT_EQ(built.F("H101"), "Page 4");
        EXPECT_EQ(built.F("A102"), "第 2 表");
        EXPECT_EQ(built.F("B105"), "合　　計");
        EXPECT_EQ(built.sheet->Get_Value(33, 7).number, 2 * 1800);
    }
}

TEST(BrevakUnitTables, OverLongTableTurnsItsPagesAndOverwritesNothing) {
    for (int layout : {1, 2}) {
        Model_Maker maker(Survey, 101);
        editor::Estimate_Table& table = maker.Table(1, "測量業務", 1);
        Model_Maker::Items(table, 1, "基準点測量", 2);
        Lines_Of(table.Rows[1].Items[1], Same_Lines(60));
        Lines_Of(table.Rows[1].Items[2], Same_Lines(1));
        Built built;
        built.with_tables = true;
        Build(built, maker.model, layout);
        const int L = layout == 1 ? 50 : 25;
        // Every line of table 1 on its pages, the heading repeated on each new page, nothing written over.
        int lines = 0, headings = 0, table_2 = 0;
        for (int row = 2 * L + 1; row <= 12 * L; ++row) {
            if (built.F("A" + std::to_string(row)) == "技師" || built.F("E" + std::to_string(row)) == "1") ++lines;
            if (built.F("A" + std::to_string(row)) == "第 1 表") ++headings;
            if (built.F("A" + std::to_string(row)) == "第 2 表") table_2 = row;
        }
        EXPECT_EQ(lines, 61) << layout;  // 60 lines of table 1 and the one of table 2
        EXPECT_GE(headings, 2) << layout;
        ASSERT_GT(table_2, 0) << layout;
        EXPECT_EQ((table_2 - 2) % L, 0) << layout;  // on the heading row of a fresh page
        // Table 1's total is whole: 60 lines of 100.
        const auto& items = maker.model.Estimate_Tables[1].Rows[1].Items;
        EXPECT_EQ(built.sheet->Get_Value(items[1].Out_Line, 7).number, 2 * 6000) << layout;
    }
}

}  // namespace
