// An estimate of our own edited in nimboEdit, every closing line checked by its rule from the figures shown:
// the surveying sample with its road design 1.37 times as long (lengths unlike the tables' base), its
// sidewalk design removed and its travel switched off, calculated with initial settings 1, 12 and 13 (the
// computer use and the draughtsman on lines of their own) in either statement type. A quantity typed into
// the summary-row editor, of a design item or of a surveying item: the item comes to the typed quantity
// times the unit price the window shows, and the closing lines the statement holds the rule of follow at
// once (the design's 直接人件費 is its rows less the direct expenses the items carry, 諸経費 and 技術経費
// its rates of it and of both; the surveying 諸経費 the rate of its rows that the direct amount slides to,
// 52.5 % here). The safety cost and the computer use and draughtsman that setting 12 lists keep the
// calculation's figures, and the estimator is told so. nimboEdit's workbook with the design on 内訳書, and
// brevak's layouts on the file nimboEdit wrote, show the edited estimate's totals.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/numbers.h"
#include "editor/model/closing_lines.h"
#include "editor/view/row_editor_view.h"
#include "statement_totals/read_and_build.h"
#include "support/own_estimates.h"
#include "support/program_folder_calc.h"
#include "support/separate_sheet.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The surveying sample as an estimator made it an estimate of their own.
void Own_Estimate(valkaro::Global_Block& g) {
    test_support::Scale_Road_Lengths(g, 1.37);
    g.SEKI_HODO = {};    // 歩道詳細設計 removed
    g.JYOKEN.D1[1] = 0;  // no travel
    for (const int option : {1, 12, 13}) g.Initial_Settings.Option(option) = 1;
}

struct Edit {
    const char* name;
    int type;                       // 0 summary, 1 detail
    const char* table;              // the domain code of the table edited
    const char* item;               // the item's title
    const char* typed;              // its new quantity
    std::vector<std::string> kept;  // the closing figures of that table that stay the calculation's
};

void PrintTo(const Edit& e, std::ostream* out) {
    *out << e.name;
}

// The computer use and the draughtsman that setting 12 lists apart, and the surveying safety cost.
const std::vector<std::string> Listed_Apart{"電子計算機使用料", "労務費"}, Safety{"安全費"};

const Edit Edits[] = {
    {"設計：道路予備設計（Ａ）3.425 km を 4.2 km に", 0, "$K002", "道路予備設計（Ａ）", "4.2", Listed_Apart},
    {"同、明細タイプ", 1, "$K002", "道路予備設計（Ａ）", "4.2", Listed_Apart},
    {"測量：１級基準点測量 6 点を 9 点に", 0, "$K001", "１級基準点測量", "9", Safety},
    {"同、明細タイプ", 1, "$K001", "１級基準点測量", "9", Safety},
};

const editor::Estimate_Table& Table_Of(const editor::Estimate_Model& model, std::string_view code) {
    for (const editor::Estimate_Table& table : model.Estimate_Tables)
        if (table.Domain_Code == code) return table;
    ADD_FAILURE() << code;
    return model.Estimate_Tables.front();
}

// What a table's closing rests on: its rows with items (their sum), the direct expenses the design items
// carry, and the design overhead block's lines 直接人件費, 諸経費 and 技術経費.
struct Closing {
    double rows = 0;
    double carried = 0;
    const editor::Estimate_Item* block = nullptr;
};

Closing Closing_Of(const editor::Estimate_Table& table) {
    Closing c;
    for (int r = 1; r <= table.Row_Count; ++r) {
        const editor::Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
        if (row.Item_Count > 0) c.rows += row.Row_Amount;
        for (const auto& [n, base] : row.Base_Items) {
            if (editor::Overhead_Block(base) && base.Line_Count >= 3) c.block = &base;
            if (row.Row_Name == editor::Direct_Expenses_Line && base.Line_Count >= 1 &&
                base.Lines[1].Name == editor::Direct_Expenses_Line)
                c.carried += base.Lines[1].Unit_Price;
        }
    }
    return c;
}

double Rows_Total(const editor::Estimate_Table& table) {
    double total = 0;
    for (int r = 1; r <= table.Row_Count; ++r) total += table.Rows[static_cast<std::size_t>(r)].Row_Amount;
    return total;
}

// The summary-row editor's line that shows the item.
int Line_Of(const editor::Edit_Grid& grid, std::string_view item) {
    for (int l = 1; l < grid.Lines(); ++l)
        if (grid.Text(l, 1).find(item) != std::string::npos) return l;
    ADD_FAILURE() << item;
    return 0;
}

class Edited_Estimate : public ::testing::TestWithParam<Edit> {};

TEST_P(Edited_Estimate, EveryClosingLineFollowsByItsRuleAndEveryProgramShowsOneTotal) {
    const Edit& e = GetParam();
    test_support::Temp_Folder temp;
    const fs::path result =
        test_support::Calculate_In_Program_Copy(temp.Path(), "サンプル測量.ork", e.type, false, Own_Estimate);
    editor::Editor_Session session;
    session.Program_Folder = temp.Path();
    ASSERT_TRUE(editor::Read_Statement(result, session.model).report.ok);
    session.Statement_Opened();
    ASSERT_TRUE(session.Recalc().ok);
    const editor::Estimate_Model before = session.model;

    // The edit as the summary-row editor takes it, and the window's redraw after it.
    session.model.Current_Table = Table_Of(session.model, e.table).Domain_No;
    const editor::Row_View_Result shown = editor::Init_Row_View(session);
    const int line = Line_Of(shown.view.grid, e.item);
    const double unit_price = common::Val(shown.view.grid.Text(line, 5));
    const editor::Edit_Outcome outcome = editor::Row_Edit_Commit(session, shown.view.grid, line, 4, e.typed);
    EXPECT_EQ(outcome.message, "");
    ASSERT_TRUE(session.Recalc().ok) << session.Recalc_Message;
    const editor::Row_View_Result redrawn = editor::Init_Row_View(session);
    const editor::Edit_Grid& grid = redrawn.view.grid;
    const int edited = Line_Of(grid, e.item);
    EXPECT_EQ(grid.Text(edited, 4), e.typed);
    const double amount = common::Val(grid.Text(edited, 6));
    EXPECT_EQ(amount, std::floor(common::Val(e.typed) * unit_price));

    // The estimator is told which closing figures stay the calculation's.
    const std::string notice = session.Take_Closing_Notice();
    for (const std::string& figure : e.kept) EXPECT_NE(notice.find(figure), std::string::npos) << notice;
    EXPECT_EQ(editor::Calculation_Figures(Table_Of(session.model, e.table)), e.kept);

    // The surveying table: its rows, the safety cost as calculated among them, and 諸経費 at 52.5 % of them.
    const editor::Estimate_Table& survey = Table_Of(session.model, "$K001");
    const double direct = Rows_Total(survey);
    EXPECT_EQ(session.model.Head_Blocks[1].Overhead_Rate, 52.5);
    EXPECT_EQ(static_cast<double>(survey.Total_Flag), direct + std::floor(direct * 52.5 / 100));

    // The design table: the overhead block rates its rows less the direct expenses they carry.
    const editor::Estimate_Table& design = Table_Of(session.model, "$K002");
    const Closing closing = Closing_Of(design);
    ASSERT_NE(closing.block, nullptr);
    const std::vector<editor::Estimate_Line>& lines = closing.block->Lines;
    const double labour = closing.rows - closing.carried;
    EXPECT_EQ(lines[1].Unit_Price, labour);
    EXPECT_EQ(lines[2].Amount, std::floor(labour * lines[2].Qty / 100));
    EXPECT_EQ(lines[3].Amount, std::floor((labour + lines[2].Amount) * lines[3].Qty / 100));
    EXPECT_EQ(static_cast<double>(design.Total_Flag), Rows_Total(design));
    EXPECT_EQ(session.model.Grand_Total, survey.Total_Flag + design.Total_Flag);

    // The edit moved the table it was made in by the item's change alone.
    const editor::Estimate_Table& table = Table_Of(session.model, e.table);
    const editor::Estimate_Table& was = Table_Of(before, e.table);
    double item_was = 0;
    for (int r = 1; r <= was.Row_Count; ++r)
        for (const auto& [n, item] : was.Rows[static_cast<std::size_t>(r)].Items)
            if (n >= 1 && item.Sheet_Title.View().find(e.item) != std::string_view::npos)
                item_was = item.Item_Amount;
    EXPECT_EQ(Closing_Of(table).rows - Closing_Of(was).rows, amount - item_was);

    // nimboEdit's workbook with 内訳書: its last page closes the design as the window does, and the
    // statement shows the window's totals.
    statement_totals::Editor_Build workbook(temp.Path(), session.model, true);
    ASSERT_TRUE(workbook.built) << workbook.Told();
    const test_support::Separate_Read sheet =
        test_support::Read_Separate_Sheet(workbook.ctx.Sheet_Named("内訳書"));
    ASSERT_FALSE(sheet.pages.empty());
    EXPECT_EQ(sheet.strays, std::vector<std::string>{});
    const test_support::Separate_Page& last = sheet.pages.back();
    EXPECT_EQ(last.labour_total.number, labour);
    EXPECT_EQ(last.overheads.number, lines[2].Amount);
    EXPECT_EQ(last.technical.number, lines[3].Amount);
    EXPECT_EQ(last.total.number, static_cast<double>(design.Total_Flag));
    const std::string window = statement_totals::Describe(statement_totals::Model_Totals(session.model));
    EXPECT_EQ(statement_totals::Describe(statement_totals::Statement_Totals(workbook.ctx.Statement())),
              window)
        << "nimboEdit の計算書（内訳書あり）";

    // brevak on the file nimboEdit wrote.
    for (const int layout : e.type == 0 ? std::vector<int>{1, 2, 3} : std::vector<int>{3}) {
        statement_totals::Brevak_Build brevak(temp.Path(), session.Data_File(), layout);
        ASSERT_EQ(brevak.built.outcome, brevak::Build_Outcome::Built) << layout << ": " << brevak.Told();
        EXPECT_EQ(statement_totals::Describe(statement_totals::Statement_Totals(brevak.ctx.Statement())),
                  window)
            << "brevak " << layout;
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, Edited_Estimate, ::testing::ValuesIn(Edits),
                         [](const ::testing::TestParamInfo<Edit>& info) {
                             return std::to_string(info.index);
                         });

}  // namespace
