// The new layout built on the shipped template from estimates made in memory: the statement's pages, the
// unit-price tables with their "$TT" heads, breakdown and item lines, the block sizes and page turns, the
// correction rows, corrected totals and statement links, the overhead line and the cover rows.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/cp932_file.h"
#include "common/regular_file.h"
#include "editor/excel/workbook_build.h"
#include "excel_output/brevak_reader.h"
#include "excel_output/closing_12.h"
#include "excel_output/statement_12.h"
#include "excel_output/unit_tables_3.h"
#include "excel_output/workbook_build_3.h"
#include "platform/workbook/number_format.h"
#include "platform/workbook/xlsx.h"
#include "support/statement_fixture.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace editor_excel;

using statement_fixture::Model_Maker;
using statement_fixture::Recording_Window;
using statement_fixture::Shipped;
using statement_fixture::Spec_Line;

constexpr const char* Decimals = "###,##0.0#### ";
constexpr const char* Design = "○○設計業務";

// A build on the shipped template, run step by step.
struct Built {
    Excel_Context ctx;
    editor::Output_Settings settings;
    editor::Estimate_Model model;
    std::unique_ptr<Workbook_Builder> builder;
    brevak::Statement_Result statement;
    std::unique_ptr<brevak::Unit_Tables_3> tables;
    workbook::Sheet* sheet = nullptr;

    explicit Built(editor::Estimate_Model estimate) : model(std::move(estimate)) {
        workbook::Read_Result read = workbook::Read_Xlsx_File(Shipped());
        if (!read.ok()) throw std::runtime_error(read.message);
        ctx.book = std::move(read.book);
        ctx.Excel_Layout = 3;
        ctx.texts = &Output_Window_Texts();
        ctx.Progress_Scale = model.Progress_Scale;
        builder = std::make_unique<Workbook_Builder>(ctx, model, settings);
        brevak::Set_Up_3(*builder);
        sheet = &ctx.Statement();
        tables = std::make_unique<brevak::Unit_Tables_3>(*builder, statement);
    }
    void Statement() { statement = brevak::Statement_Write_3(*builder); }
    void Whole(bool cover = false) {
        Statement();
        tables->Run();
        brevak::Closing_Rows_Write(*builder, statement, brevak::Columns_3);
        if (cover) brevak::Cover_Rows_3(*builder);
    }
    workbook::Cell_Pos At(const std::string& cell) const {
        const auto range = workbook::Parse_Range(cell);
        return {range->first_row, range->first_col};
    }
    // The pointers as a table's heading leaves them for a one- or two-page block at rows 26 on: Base_Row 30.
    void Table_At_30(int pages) {
        ctx.Page_No = 2;
        tables->State().Block_End = 25 + 25 * pages;
    }
    std::string F(const std::string& cell) const { return sheet->Get_Formula(At(cell).row, At(cell).col); }
    double V(const std::string& cell) const { return sheet->Get_Value(At(cell).row, At(cell).col).number; }
    std::string Format(const std::string& cell) const {
        return sheet->Style_Of(At(cell).row, At(cell).col).number_format;
    }
};

std::string Cell(const char* col, int row) {
    return col + std::to_string(row);
}

TEST(BrevakLayout3Statement, LinesFillThreePagesOf21) {
    Model_Maker m(Design, 21);
    std::vector<editor::Estimate_Line> lines;
    for (int k = 1; k <= 45; ++k) lines.push_back(Spec_Line("測量", k, "人", 10));
    Model_Maker::Lump(m.Table(1, "測量業務", 1), 1, lines);
    Built b(m.model);
    b.Statement();
    // Line 0 the table name, line 1 the lump item's empty line, then line k on row 31 + k.
    struct Case {
        const char* cell;
        const char* text;
    };
    const Case cases[] = {{"A30", "測量業務"}, {"H50", "19"},     {"H55", "20"},     {"H75", "40"},
                          {"H80", "41"},       {"K26", "Page 1"}, {"K51", "Page 2"}, {"K76", "Page 3"}};
    for (const Case& c : cases) EXPECT_EQ(b.F(c.cell), c.text) << c.cell;
    EXPECT_EQ(b.F("B51"), "");  // the page heading rows hold no line
    EXPECT_EQ(b.ctx.Page_No, 4);
}

TEST(BrevakLayout3Statement, NameOnLineTwentyLastTableAndLabourCategories) {
    // Table 1 ends so that table 2's name falls on line 20: it stays there, its first row opens the next
    // page.
    Model_Maker m(Design, 21);
    Model_Maker::Lump(m.Table(1, "測量業務", 1), 1,
                      std::vector<editor::Estimate_Line>(12, Spec_Line("x", 1, "人", 10)));
    Model_Maker::Item(m.Table(2, "調査業務", 1), 1, 1, "$T001");
    Built b(m.model);
    b.Statement();
    EXPECT_EQ(b.F("A50"), "調査業務");
    EXPECT_EQ(b.F("B55"), "行1");
    EXPECT_EQ(b.F("B56"), "　　　項目1");

    // A last table whose 工種計 lands on line 19: no empty lines follow, so no page is begun for them.
    Model_Maker last(Design, 21);
    Model_Maker::Lump(last.Table(1, "測量業務", 1), 1,
                      std::vector<editor::Estimate_Line>(13, Spec_Line("x", 1, "人", 10)));
    Built lb(last.model);
    lb.Statement();
    EXPECT_EQ(lb.statement.Total_Rows[1], 49);
    EXPECT_EQ(lb.ctx.Page_No, 2);
    EXPECT_EQ(lb.builder->Body_Top, 55);

    // Design table: the category of a 直接人件費 line is its item's third quantity over 10, halves to even.
    Model_Maker d(Design, 21);
    editor::Estimate_Table& design = d.Table(1, "設計業務", 2);
    Model_Maker::Lump(design, 1,
                      {Spec_Line("直接人件費", 1, "式", 0), Spec_Line("x", 1, "人", 0), Spec_Line("y", 25, "人", 0)});
    Model_Maker::Lump(design, 2,
                      {Spec_Line("直接人件費", 1, "式", 0), Spec_Line("x", 1, "人", 0), Spec_Line("y", 35, "人", 0)});
    Built db(d.model);
    db.Statement();
    EXPECT_EQ(db.ctx.Rate_Row_Terms[2], "I32");
    EXPECT_EQ(db.ctx.Rate_Row_Terms[4], "I37");
    EXPECT_EQ(db.ctx.Rate_Count, 2);
}

TEST(BrevakLayout3Tables, PlannedRowsChooseTheBlockAndTheNextTablesPlace) {
    struct Case {
        int lines;  // item lines of a "$TT" item without breakdown rows, corrected
        int planned;
        const char* next_label;  // the next table's page label
    };
    const Case cases[] = {{13, 20, "K76"}, {14, 21, "K101"}};
    for (const Case& c : cases) {
        Model_Maker m(Design, 21);
        editor::Estimate_Table& table = m.Table(1, "測量業務", 2);
        Model_Maker::TT(table, 1, 1, 2, {}, c.lines);
        Model_Maker::Item(table, 2, 2, "$T002");
        EXPECT_EQ(brevak::Planned_Rows_3(m.model, 1, 1, 1), c.planned) << c.lines;
        Built b(m.model);
        b.Whole();
        EXPECT_EQ(b.F("A52"), "第 1 表") << c.lines;
        EXPECT_EQ(b.F("K51"), "Page 2") << c.lines;
        const int next = b.At(c.next_label).row;
        EXPECT_EQ(b.F(c.next_label), "Page " + std::to_string((next - 1) / 25)) << c.lines;
        EXPECT_EQ(b.F(Cell("A", next + 1)), "第 2 表") << c.lines;
    }
}

TEST(BrevakLayout3Tables, EachTableOnABlockOfItsKindAndNoPageForAnEntryWithoutTable) {
    // A "$TT" item, an item without lines, an ordinary item, another "$TT" item.
    Model_Maker m(Design, 21);
    editor::Estimate_Table& table = m.Table(1, "測量業務", 4);
    Model_Maker::TT(table, 1, 1, 2, {{1, 1}}, 0);
    Model_Maker::Item(table, 2, 2, "$T002", {}).Has_Breakdown = 1;  // listed, but no lines: no table
    Model_Maker::Item(table, 3, 3, "$T003");
    Model_Maker::TT(table, 4, 4, 2, {{2, 1}}, 0);
    Built b(m.model);
    b.Whole();
    // Blocks at 51 (新明細横), 76 (新代価横, exchanged for the one a "$TT" item left), 101 (新明細横).
    struct Case {
        const char* cell;
        const char* text;
    };
    const Case cases[] = {{"A52", "第 1 表"}, {"B54", "職1"},      {"A77", "第 3 表"}, {"B79", "規　　格"},
                          {"G79", "単位"},    {"A102", "第 4 表"}, {"B104", "職1"},    {"K101", "Page 4"}};
    for (const Case& c : cases) EXPECT_EQ(b.F(c.cell), c.text) << c.cell;
    EXPECT_EQ(b.ctx.Page_No, 5);  // the summary page, one statement page, three tables
    // The spare block after the last table is gone.
    EXPECT_FALSE(b.sheet->Used_Range()->last_row > 125);
}

// A table's base quantity in its heading shows two decimals, more where it has them: 3.425 km is not
// "3.43 km 当たり", in a detail block or a unit-price table.
TEST(BrevakLayout3Tables, TheHeadingsBaseQuantityShowsItsDecimals) {
    Model_Maker m(Design, 21);
    editor::Estimate_Table& table = m.Table(1, "測量業務", 3);
    Model_Maker::TT(table, 1, 1, 2, {{1, 1}}, 0).Base_Qty = 3.425;
    Model_Maker::Item(table, 2, 2, "$T002").Base_Qty = 0.85;
    Model_Maker::Item(table, 3, 3, "$T003").Base_Qty = 10;
    Built b(m.model);
    b.Whole();
    auto shown = [&](const char* cell) {
        return workbook::Format_Value(b.sheet->Get_Value(b.At(cell).row, b.At(cell).col), b.Format(cell));
    };
    ASSERT_EQ(b.F("A52"), "第 1 表");
    ASSERT_EQ(b.F("A77"), "第 2 表");
    ASSERT_EQ(b.F("A102"), "第 3 表");
    EXPECT_EQ(shown("J53"), "3.425");
    EXPECT_EQ(shown("J78"), "0.85");
    EXPECT_EQ(shown("J103"), "10.00");
}

TEST(BrevakLayout3Tables, ANoteBelowItsBlockGetsAPageOfItsOwn) {
    // Twelve lines: a one-page table whose per-unit row is line 15 (row 70); note 15 falls 16 rows below,
    // past the block, which gets a second page to hold it; the next table follows that page.
    Model_Maker m(Design, 21);
    editor::Estimate_Table& table = m.Table(1, "測量業務", 2);
    editor::Estimate_Item& item = Model_Maker::Item(
        table, 1, 1, "$T001", std::vector<editor::Estimate_Line>(12, Spec_Line("a", 1, "人", 100)));
    item.Set_Comment(15, "注記十五", 0);
    Model_Maker::Item(table, 2, 2, "$T002");
    EXPECT_EQ(brevak::Planned_Rows_3(m.model, 1, 1, 1), 19);
    Built b(m.model);
    b.Whole();
    EXPECT_EQ(b.F("B70"), "1式当たり");
    EXPECT_EQ(b.F("B86"), "注記十五");
    EXPECT_EQ(b.F("A102"), "第 2 表");
    EXPECT_EQ(b.F("K101"), "Page 4");
}

TEST(BrevakLayout3Tables, LineNineteenEndsPageOneAndTheNextGoesToRowSixOfPageTwo) {
    Model_Maker m(Design, 21);
    Model_Maker::TT(m.Table(1, "測量業務", 1), 1, 1, 2, {}, 19);
    Built b(m.model);
    b.Whole();
    // The block at row 51: item lines from line 2 (row 57); line 19 is row 74, the next line row 81.
    EXPECT_EQ(b.F("A74"), "品18  規格");
    EXPECT_EQ(b.F("A75"), "");
    EXPECT_EQ(b.F("A81"), "品19  規格");
    EXPECT_EQ(b.F("K76"), "Page 3");
    EXPECT_EQ(b.F("F77"), "代　価　表");
}

TEST(BrevakLayout3Tables, BreakdownLinesAndTheirTotal) {
    // A table at Base_Row 30 (the set-up's pointers), written step by step.
    Model_Maker m(Design, 21);
    editor::Estimate_Table& table = m.Table(1, "設計業務", 2);
    Model_Maker::TT(table, 1, 1, 3, {{1, 2, 0}, {0.5, 0, 3}}, 0);
    editor::Estimate_Item& eight =
        Model_Maker::TT(table, 2, 2, 8, {{1, 1, 1, 1, 1, 1, 1, 2}, {1, 0, 0, 0, 0, 0, 0, 0}}, 0);
    eight.Set_Correction(15, "労務費 製図工×1.0式", 1);
    {
        Built b(m.model);
        b.Table_At_30(1);
        b.tables->Current(1, 1, 1);
        b.tables->Breakdown_Body(b.model.Estimate_Tables[1].Rows[1],
                                 b.model.Estimate_Tables[1].Rows[1].Items[1]);
        struct Case {
            const char* cell;
            const char* formula;
        };
        const Case cases[] = {
            {"B29", "職1"},
            {"D29", "職3"},
            {"C30", "2000"},
            {"A31", "作業1"},
            {"A32", "作業2"},
            {"D31", ""},
            {"J31", "=ROUNDDOWN($B30*B31+$C30*C31+$D30*D31+$E30*E31+$F30*F31+$G30*G31+$H30*H31+$I30*I31,0)"},
            {"A33", ""},
            {"A34", "合　　計"},
            {"J34", "=+J31+J32"},
            {"B34", "=+B31+B32"},
            {"D34", "=+D31+D32"},
            {"K34", ""},  // pasted from J34; no class-8 amount shown apart, so emptied
        };
        for (const Case& c : cases) EXPECT_EQ(b.F(c.cell), c.formula) << c.cell;
        EXPECT_EQ(b.Format("D31"), "###,###.#### ");  // a 0 quantity: empty, its own format
        EXPECT_EQ(b.Format("C31"), Decimals);
        EXPECT_EQ(b.V("J34"), 1000 + 4000 + 500 + 9000);
        EXPECT_EQ(b.tables->State().Breakdown_Total_Row, 34);
    }
    {
        // Eight classes, the draftsman split off: class 8 stays out of J and is shown apart in K.
        Built b(m.model);
        b.Table_At_30(1);
        b.tables->Current(1, 2, 2);
        b.tables->Breakdown_Body(b.model.Estimate_Tables[1].Rows[2],
                                 b.model.Estimate_Tables[1].Rows[2].Items[2]);
        EXPECT_EQ(b.F("J31"), "=ROUNDDOWN($B30*B31+$C30*C31+$D30*D31+$E30*E31+$F30*F31+$G30*G31+$H30*H31,0)");
        EXPECT_EQ(b.F("K31"), "=ROUNDDOWN( $I30*I31,0)");
        EXPECT_EQ(b.Format("K31"), "職8( ###,##0 ) ");
        EXPECT_EQ(b.F("K32"), "");  // its class-8 quantity is 0: nothing shown apart
        EXPECT_EQ(b.F("K34"), "=+K31+K32");
        EXPECT_EQ(b.V("K34"), 16000);
        EXPECT_EQ(b.Format("K34"), "職8( ###,##0 ) ");
    }
}

TEST(BrevakLayout3Tables, ItemLinesWithoutBreakdownRows) {
    Model_Maker m(Design, 21);
    Model_Maker::TT(m.Table(1, "設計業務", 1), 1, 1, 2, {}, 3);
    Built b(m.model);
    b.Table_At_30(1);
    b.tables->Current(1, 1, 1);
    b.tables->Breakdown_Body(b.model.Estimate_Tables[1].Rows[1], b.model.Estimate_Tables[1].Rows[1].Items[1]);
    // The block's rows 7-9 (sheet rows 32-34), its 小　　計 on row 11 (36).
    EXPECT_EQ(b.F("B29"), "職1");
    EXPECT_EQ(b.F("A32"), "品1  規格");
    EXPECT_EQ(b.F("B32"), "個");
    EXPECT_EQ(b.F("J33"), "=ROUNDDOWN($C33*E33,0)");
    EXPECT_EQ(b.F("A34"), "品3  規格");
    EXPECT_EQ(b.F("A36"), "小　　計");
    EXPECT_EQ(b.F("J36"), "=+J32+J33+J34");
    EXPECT_EQ(b.Format("C32"), "###,##0.00 ");
    EXPECT_EQ(b.Format("E32"), "###,##0 ");
    EXPECT_EQ(b.tables->State().Lines_Subtotal_Row, 36);
}

TEST(BrevakLayout3Tables, OrdinaryItemLinesGroupsAndClosingRows) {
    Model_Maker m(Design, 21);
    Model_Maker::Item(m.Table(1, "測量業務", 1), 1, 1, "$T001",
                      {Spec_Line("a", 1, "人", 100), Spec_Line("a", 2, "人", 100), Spec_Line("b", 10, "％", 300)});
    Built b(m.model);
    b.Whole();
    // The block at row 51: lines from its row 5.
    struct Case {
        const char* cell;
        const char* formula;
    };
    const Case cases[] = {{"A55", "a"},
                          {"A56", ""},
                          {"B57", "小　　計"},
                          {"J57", "=+J55+J56"},
                          {"A59", "b"},
                          {"J59", "=ROUNDDOWN($H59*I59/100 ,0)"},
                          {"B60", "小　　計"},
                          {"B62", "合　　計"},
                          {"J62", "=+J57+J60"},
                          {"B63", "1式当たり"},
                          {"J63", "=ROUNDDOWN(J62/1,0)"},
                          {"I32", "=J63"}};  // the statement's item line points at the per-unit row
    for (const Case& c : cases) EXPECT_EQ(b.F(c.cell), c.formula) << c.cell;
    EXPECT_EQ(b.V("J32"), 330);
}

// A negated overall rate (the soil calculation's) multiplies the total, as in layouts 1 and 2 and in
// nimboEdit's workbook: 補正後合計 = the rate (linked to its 補正率＝ row, shown positive) × the total.
TEST(BrevakLayout3Tables, NegatedRateCorrectsTheTotal) {
    Model_Maker m(Design, 21);
    editor::Estimate_Item& item =
        Model_Maker::Item(m.Table(3, "地質業務", 1), 1, 1, "$T001", {Spec_Line("直接調査費", 55, "ｍ", 11450)});
    item.Base_Qty = 55;
    item.Value_16 = 55;
    item.Value_48 = -1.27;
    Built b(m.model);
    b.Whole();
    const struct {
        const char* cell;
        const char* formula;
    } cases[] = {{"B58", "補正後合計"},
                 {"H58", "=K61"},
                 {"I58", "=+J56"},
                 {"J58", "=ROUNDDOWN(H58*I58,0)"},
                 {"J59", "=ROUNDDOWN(J58/55,0)"},
                 {"I61", "補正率＝"}};
    for (const auto& c : cases) EXPECT_EQ(b.F(c.cell), c.formula) << c.cell;
    EXPECT_EQ(b.V("K61"), 1.27);
    EXPECT_EQ(b.V("J58"), 799782);
    EXPECT_EQ(b.V("J32"), 799755);
}

TEST(BrevakLayout3Tables, MoreThanEightClassesEndTheBuildNamingTheItem) {
    Model_Maker m(Design, 21);
    Model_Maker::TT(m.Table(1, "設計業務", 1), 1, 1, 9, {{1}}, 0);
    Built b(m.model);
    try {
        b.Whole();
        FAIL() << "built";
    } catch (const Build_Error& error) {
        EXPECT_NE(std::string(error.what()).find("第 1 表「項目1」"), std::string::npos) << error.what();
    }
}

TEST(BrevakLayout3Corrections, StatementLinkFormats) {
    struct Case {
        double v16;
        double base_qty;
        bool qty_decimals;
        bool price_decimals;
    };
    const Case cases[] = {
        {2.125, 1, true, false}, {2.12, 1, false, false}, {3, 1, false, false}, {1, 200, false, true}};
    for (const Case& c : cases) {
        Model_Maker m(Design, 21);
        editor::Estimate_Item& item =
            Model_Maker::Item(m.Table(1, "測量業務", 1), 1, 1, "$T001", {Spec_Line("a", 1, "人", 100)});
        item.Value_16 = c.v16;
        item.Base_Qty = c.base_qty;
        Built b(m.model);
        b.Whole();
        EXPECT_EQ(b.Format("H32") == Decimals, c.qty_decimals) << c.v16;
        EXPECT_EQ(b.Format("I32") == Decimals, c.price_decimals) << c.base_qty;
        EXPECT_EQ(b.V("H32"), c.v16);
    }
}

// Design table: two 直接人件費 lines (categories 2 and 4) and "$TT" items linked to them by Value_50.
Model_Maker Design_Links(double v50_first, double v50_second) {
    Model_Maker m(Design, 21);
    editor::Estimate_Table& design = m.Table(1, "設計業務", 4);
    Model_Maker::TT(design, 1, 1, 2, {{1, 1}}, 0).Value_50 = v50_first;
    Model_Maker::TT(design, 2, 2, 2, {{2, 0}}, 0).Value_50 = v50_second;
    Model_Maker::Lump(design, 3,
                      {Spec_Line("直接人件費", 1, "式", 0), Spec_Line("x", 1, "人", 0), Spec_Line("y", 25, "人", 0)});
    Model_Maker::Lump(design, 4,
                      {Spec_Line("直接人件費", 1, "式", 0), Spec_Line("x", 1, "人", 0), Spec_Line("y", 35, "人", 0)});
    return m;
}

TEST(BrevakLayout3Corrections, DesignLabourLinkByCategory) {
    Model_Maker m = Design_Links(25, 35);
    Built b(m.model);
    b.Whole();
    // Item lines on rows 32 and 35; the 直接人件費 lines on rows 38 and 43.
    EXPECT_EQ(b.F("I38"), "=+J32");
    EXPECT_EQ(b.F("I43"), "=+J35");
    EXPECT_EQ(b.V("I38"), 3000);
    EXPECT_EQ(b.V("I43"), 2000);

    // An item of a rate no block has bears no overhead.
    Model_Maker unrated = Design_Links(25, 115);
    Built bu(unrated.model);
    bu.Whole();
    EXPECT_EQ(bu.F("I38"), "=+J32");
    EXPECT_EQ(bu.F("I43"), "=0");
}

TEST(BrevakLayout3Corrections, PagePushesOfTheFinish) {
    Model_Maker m(Design, 21);
    editor::Estimate_Item& item = Model_Maker::TT(m.Table(1, "測量業務", 1), 1, 1, 2, {{1, 1}}, 0, 1.1);
    item.Set_Correction(1, "地形", 1.2);
    struct Case {
        const char* what;
        int planned;
        int pages;  // of the block
        int from;   // the line last written
        bool corrected_total_only;
        int line;  // where the first row written lands
    };
    const Case cases[] = {
        {"corrections, two-page block, room left on page one", 21, 2, 19, false, 27},
        {"corrections, one-page block", 20, 1, 17, false, 19},
        {"corrections, two-page block, page one full", 21, 2, 26, false, 28},
        {"corrected total, planned 23", 23, 2, 19, true, 25},
        {"corrected total, planned 22", 22, 2, 19, true, 20},
        {"corrected total on line 21, planned 23", 23, 2, 20, true, 26},  // past page one: row 6 of page two
    };
    for (const Case& c : cases) {
        Built b(m.model);
        b.Table_At_30(c.pages);
        if (c.from >= 26) b.ctx.Page_No = 3;  // the page had turned already
        brevak::Unit_Tables_3_State& s = b.tables->State();
        s.Planned_Rows = c.planned;
        s.Line_No = c.from;
        s.Rate_Row = 40;
        s.Breakdown_Total_Row = 41;
        b.tables->Current(1, 1, 1);
        const editor::Estimate_Item& it = b.model.Estimate_Tables[1].Rows[1].Items[1];
        if (c.corrected_total_only) {
            b.tables->Corrected_Total(it);
            EXPECT_EQ(b.F(Cell("A", 30 + c.line)), "補正後合計") << c.what;
        } else {
            b.tables->Breakdown_Corrections(it);
            EXPECT_EQ(b.F(Cell("A", 30 + c.line)), "地形") << c.what;
        }
        // A row that went to page two turned it: its label and the table's kind on its heading row.
        if (c.line >= 21 && c.from < 26) {
            EXPECT_EQ(b.F("K51"), "Page 2") << c.what;
            EXPECT_EQ(b.F("F52"), "代　価　表") << c.what;
        }
    }
}

TEST(BrevakLayout3Closing, OverheadLineByBothRules) {
    struct Case {
        const char* x;  // the header's amount
        double t;       // 合　計
        double rate;
        const char* comment;
    };
    const Case cases[] = {{"1100000", 1000000, 10.0, brevak::Rounded_Total_Comment},
                          {"0", 2000000, 73.7, brevak::Rate_Table_Comment},
                          {"0", 10000000, 60.1, brevak::Rate_Table_Comment},
                          {"0", 50000000, 49.0, brevak::Rate_Table_Comment}};
    for (const Case& c : cases) {
        Model_Maker m(Design, 21);
        m.model.Head_Blocks[1].Amount_Text = c.x;
        Model_Maker::Lump(m.Table(1, "測量業務", 1), 1, {Spec_Line("測量一式", 1, "式", 0, c.t)});
        Built b(m.model);
        b.Whole();
        // Table 1: name 30, empty 31, line 32, 計 33, 合　計 34, the overhead line 35, 工種計 37.
        EXPECT_EQ(b.F("E34"), "合　計") << c.t;
        EXPECT_EQ(b.V("H35"), c.rate) << c.t;
        EXPECT_EQ(b.Format("H35"), "###,##0.0") << c.t;
        EXPECT_EQ(b.sheet->Comment(35, 8), c.comment) << c.t;
        EXPECT_EQ(b.F("I35"), "=J34") << c.t;
        EXPECT_EQ(b.F("G35"), "％") << c.t;
        EXPECT_EQ(b.F("B35"), "　　　諸経費") << c.t;
        EXPECT_EQ(b.F("J37"), "=+J35+J34") << c.t;
        EXPECT_EQ(b.F("J30"), "=J37") << c.t;
        if (c.x == std::string("1100000")) {
            EXPECT_EQ(b.F("J35"), "100000");  // a value, not a formula
            EXPECT_EQ(b.V("J37"), 1100000);
        } else {
            EXPECT_EQ(b.F("J35"), "=ROUNDDOWN($H35*I35/100 ,0)") << c.t;
        }
    }
}

TEST(BrevakLayout3Closing, CoverRowsAboveTheSummaryPage) {
    Model_Maker m(Design, 21);
    Model_Maker::Lump(m.Table(1, "測量業務", 1), 1, {Spec_Line("測量一式", 1, "式", 0, 400000)});
    Built b(m.model);
    b.Whole(true);
    const auto job = b.sheet->Find("業 務 名");
    ASSERT_TRUE(job);
    EXPECT_LE(job->row, 25);  // the cover's own caption, above the summary page
    EXPECT_EQ(b.F("B30"), "○○設計業務");
    EXPECT_EQ(b.F("C6"), "=B30");
    EXPECT_EQ(b.F("C8"), "=B35");
    EXPECT_EQ(b.Format("C8"), "\\\\#,##0;");
    // The amount before tax: 400,000 and its overhead at 87.8 %.
    EXPECT_EQ(b.V("C8"), 400000 + 351200);
    EXPECT_EQ(b.V("C8"), b.V("B35"));
    // No ★ marker is left.
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 11; ++col)
            EXPECT_EQ(b.sheet->Get_Formula(row, col).rfind("★", 0), std::string::npos);
    EXPECT_FALSE(b.sheet->Find("★"));
    // The summary page moved down one page: its title B30, the statement's first page label K51.
    EXPECT_EQ(b.F("K51"), "Page 1");
}

TEST(BrevakLayout3Closing, SummaryLinesEndAboveTheSubtotalRow) {
    // Four tables: three summary lines fit on rows 14, 16 and 18; the fourth would fall on 20 (小　計).
    Model_Maker m(Design, 21);
    const char* names[] = {"測量業務", "調査業務", "設計業務", "解析業務"};
    for (int t = 1; t <= 4; ++t) Model_Maker::Item(m.Table(t, names[t - 1], 1), 1, 1, "$T001");
    Built b(m.model);
    b.Whole();
    brevak::Build_12_Result result;
    brevak::Off_Front_Page_Note(*b.builder, b.statement, 20, brevak::Columns_3.amount, brevak::Columns_3,
                                result);
    EXPECT_EQ(b.F("B18"), "=A" + std::to_string(b.statement.Heading_Rows[3]));
    EXPECT_EQ(b.F("B20"), "小　計");
    std::string every = "=";
    for (int t = 1; t <= 4; ++t)
        every += "+J" + std::to_string(b.statement.Heading_Rows[static_cast<std::size_t>(t)]);
    EXPECT_EQ(b.F("J20"), every);
    EXPECT_EQ(result.notice, std::string(brevak::Off_Front_Page_Message) + "第4表");
    // The total before tax still holds all four tables.
    EXPECT_EQ(b.V("B10"), b.V("J" + std::to_string(b.statement.Heading_Rows[1])) +
                              b.V("J" + std::to_string(b.statement.Heading_Rows[2])) +
                              b.V("J" + std::to_string(b.statement.Heading_Rows[3])) +
                              b.V("J" + std::to_string(b.statement.Heading_Rows[4])));
}

TEST(BrevakLayout3Build, ReadErrorCutShortFileAndBuildError) {
    std::string header;
    for (int n = 1; n <= 9; ++n) header += "$HEAD" + std::to_string(n) + ",,0,0,0,0,0,0,0,0,0\r\n";
    header = "$HEAD1,○○設計業務" + header.substr(header.find(",0,0,0,0,0,0,0,0,0"));
    header += "$HEAD10,工事名,場所,概要,0,0,提出先,0,0,0,0\r\n";
    auto record = [](int r, int n, const std::string& code, const std::string& heads) {
        return "$K001,1,設計業務,$M00" + std::to_string(r) + "," + std::to_string(r) + ",行," + code + "," +
               std::to_string(n) + ",1,0," + heads +
               "\r\n1\r\nR01,打合せ,1,1,0,0,0,0,0,0,0,0\r\n0\r\n見出し,表題,1,1,式" +
               ",,0,,0,,0,,0,,0,,0,,0,,0,,0,,0,,0,,0,,0,,0,,0,1.1,区分,25,0,0,0\r\n";
    };
    const std::string two = "2,技師,技術員,2,30000,20000";
    struct Case {
        const char* what;
        std::string text;
        brevak::Build_Outcome outcome;
        const char* message;  // part of what the user is told
    };
    const Case cases[] = {
        {"whole", header + record(1, 1, "$TT001", two) + record(2, 2, "$TT002", two),
         brevak::Build_Outcome::Built, nullptr},
        {"cut short",
         header + record(1, 1, "$TT001", two) +
             [&] {
                 const std::string second = record(2, 2, "$TT002", two);
                 return second.substr(0, second.size() - 40);  // inside its pairs
             }(),
         brevak::Build_Outcome::Read_Error, "にエラーがありました。終了します。"},
        {"eleven heads", header + record(1, 1, "$TT001", "11,a,b,c,d,e,f,g,h,i,j,k,11,1,1,1,1,1,1,1,1,1,1,1"),
         brevak::Build_Outcome::Read_Error, "にエラーがありました。終了します。"},
        {"nine heads", header + record(1, 1, "$TT001", "9,a,b,c,d,e,f,g,h,i,9,1,1,1,1,1,1,1,1,1"),
         brevak::Build_Outcome::Failed, "労務の区分は 8 つまでです"},
    };
    for (const Case& c : cases) {
        test_support::Temp_Folder folder;
        fs::copy_file(Shipped(), folder.Path() / "brevak.org");
        ASSERT_TRUE(common::Write_Cp932_File(folder.Path() / "orsen_calc.dat", c.text).ok);
        Recording_Window window;
        Excel_Context ctx;
        ctx.window = &window;
        ctx.program_folder = folder.Path();
        brevak::Brevak_State state;
        state.Result_Path = (folder.Path() / "orsen_calc.dat").string();
        state.Excel_Layout = 3;
        const brevak::Build_12_Result result = brevak::Workbook_Build_3(ctx, state);
        EXPECT_EQ(result.outcome, c.outcome) << c.what << " " << result.read.detail;
        const std::string told =
            result.notice + result.read.message + (window.messages.empty() ? "" : window.messages[0]);
        if (c.message) {
            EXPECT_NE(told.find(c.message), std::string::npos) << c.what << ": " << told;
        } else {
            EXPECT_EQ(told, "") << c.what;
        }
        EXPECT_EQ(ctx.book != nullptr, c.outcome == brevak::Build_Outcome::Built) << c.what;
        if (c.outcome == brevak::Build_Outcome::Failed) {
            EXPECT_EQ(window.messages[0].rfind("ＥＸＣＥＬ出力|", 0), 0u) << c.what;
        }
        if (c.outcome == brevak::Build_Outcome::Built) {
            EXPECT_TRUE(window.buttons) << c.what;
            EXPECT_EQ(ctx.Statement().Get_Formula(6, 3), "=B30") << c.what;
        }
    }
}

}  // namespace
