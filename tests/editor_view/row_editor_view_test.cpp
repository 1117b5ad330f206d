// The summary-row editor's view and commands: golden grids drawn from hand-built tables (blank-line
// option, lump-item lines and their units, design-work closing lines, the overhead line), and the
// commands on a statement read from a file, followed by the write, read-back and recalculation.
#include "editor/view/row_editor_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "common/numbers.h"
#include "editor/model/editor_utils.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_recalc.h"
#include "editor/view/result_file.h"
#include "support/temp_folder.h"

namespace {

using namespace editor;
namespace fs = std::filesystem;

const fs::path Fixtures = fs::path(VALKARO_FIXTURES_DIR);
const fs::path Sample_Detail = Fixtures / "domain_soku_calc" / "sample_detail.dat";
const fs::path Sample_Summary = Fixtures / "domain_soku_calc" / "sample_summary.dat";

constexpr Cell_Align L = Cell_Align::Left, C = Cell_Align::Centre, R = Cell_Align::Right;

// (line, column, text, alignment) of one cell.
struct Golden {
    int line, column;
    std::string text;
    Cell_Align align;
};

void Expect_Cells(const Edit_Grid& grid, const std::vector<Golden>& cells) {
    for (const Golden& g : cells) {
        SCOPED_TRACE("line " + std::to_string(g.line) + " column " + std::to_string(g.column));
        EXPECT_EQ(grid.Text(g.line, g.column), g.text);
        EXPECT_EQ(grid.Cell(g.line, g.column).align, g.align);
    }
}

// Every non-empty cell of the grid, for a test that must show the whole drawing.
std::vector<std::tuple<int, int, std::string>> Filled(const Edit_Grid& grid) {
    std::vector<std::tuple<int, int, std::string>> cells;
    for (int l = 0; l < grid.Lines(); ++l)
        for (int c = 0; c < grid.Columns(); ++c)
            if (!grid.Text(l, c).empty()) cells.emplace_back(l, c, grid.Text(l, c));
    return cells;
}

Estimate_Item Item(std::string type, std::string title, std::string unit, double qty, double unit_amount,
                   double value_51 = 0) {
    Estimate_Item item;
    item.Type_Code = std::move(type);
    item.Sheet_Title = std::move(title);
    item.Base_Unit = std::move(unit);
    item.Value_16 = qty;
    item.Unit_Amount = unit_amount;
    item.Value_51 = value_51;
    // One lump line worth the unit amount for one unit: the recalculation prices an ordinary item so.
    item.Base_Qty = 1;
    item.Line_Count = 1;
    item.Lines.resize(2);
    item.Lines[1].Name = item.Sheet_Title;
    item.Lines[1].Qty = 1;
    item.Lines[1].Unit = "式";
    item.Lines[1].Unit_Price = unit_amount;
    item.Lines[1].Amount = unit_amount;
    return item;
}

Estimate_Line Line(std::string name, std::string unit, double qty, double price, double amount = 0,
                   std::string remark = "") {
    Estimate_Line line;
    line.Name = std::move(name);
    line.Unit = std::move(unit);
    line.Qty = qty;
    line.Unit_Price = price;
    line.Amount = amount;
    line.Remark = std::move(remark);
    return line;
}

// A session whose table `t` (of `tables` tables) is named `name`.
struct Table_Session {
    Editor_Session session;
    Estimate_Table& table;
    Table_Session(std::int32_t t, std::int32_t tables, std::string name)
        : table((session.model.Estimate_Tables.assign(static_cast<std::size_t>(tables) + 1, Estimate_Table{}),
                 session.model.Estimate_Tables[static_cast<std::size_t>(t)])) {
        table.Domain_Name = std::move(name);
        table.Domain_No = t;
        session.model.Current_Table = t;
    }
    Estimate_Row& Add_Row(std::string name) {
        table.Rows.push_back(Estimate_Row{});
        table.Row_Count = static_cast<std::int32_t>(table.Rows.size()) - 1;
        Estimate_Row& row = table.Rows.back();
        row.Row_Name = std::move(name);
        row.Row_No = table.Row_Count;
        return row;
    }
    static void Add_Item(Estimate_Row& row, std::int32_t n, Estimate_Item item) {
        row.Item_Count = std::max(row.Item_Count, n);
        row.Items.Resize(row.Item_Count);
        item.Block_Mode = n;
        row.Items[n] = std::move(item);
    }
    // A row made only of the lines of one base item.
    Estimate_Row& Add_Lines_Row(std::string name, std::vector<Estimate_Line> lines) {
        Estimate_Row& row = Add_Row(std::move(name));
        row.Base_Item_Count = 1;
        row.Base_Items.Reset(1);
        Estimate_Item& base = row.Base_Items[1];
        base.Line_Count = static_cast<std::int32_t>(lines.size());
        base.Lines.assign(1, Estimate_Line{});
        for (Estimate_Line& line : lines) base.Lines.push_back(std::move(line));
        return row;
    }
};

TEST(RowEditView, BlankLineOptionPutsTheFirstRowNextToOrBelowTheHeading) {
    for (int blank : {0, 1}) {
        SCOPED_TRACE(blank);
        Table_Session s(1, 1, "測量");
        s.session.settings.Opt_Blank_Line = static_cast<std::int16_t>(blank);
        Estimate_Row& row = s.Add_Row("基準点測量");
        Table_Session::Add_Item(row, 1, Item("$TT001", "4級基準点測量", "点", 3, 1000));
        Table_Session::Add_Item(row, 2, Item("$T002", "選点", "式", 1, 500, 777));
        s.table.Total_1 = 3500;
        s.table.Total_3 = 3073;
        s.table.Total_Flag = 6573;
        const Row_View view = Draw_Row_View(s.session);
        const int b = blank;
        ASSERT_TRUE(view.txtGName);
        EXPECT_EQ(*view.txtGName, "測量");
        Expect_Cells(view.grid, {
                                    {1, 0, "測量", C},
                                    {1, 6, "6573", R},
                                    {1 + b, 1, "基準点測量", L},
                                    {1 + b, 8, "Meisai=基準点測量=1=1", L},
                                    {2 + b, 1, "　　　4級基準点測量", L},
                                    {2 + b, 3, "点", C},
                                    {2 + b, 4, "3", R},
                                    {2 + b, 5, "1000", R},
                                    {2 + b, 6, "3000", R},
                                    {2 + b, 7, "第 1 表参照", L},
                                    {2 + b, 8, "Tanka=4級基準点測量=1=1=1", L},
                                    {3 + b, 1, "　　　選点", L},
                                    {3 + b, 6, "500", R},  // its quantity times its unit price
                                    {3 + b, 8, "Tanka=選点=1=1=2", L},
                                    {4 + b, 2, "計", C},
                                    {4 + b, 6, "3500", R},
                                    {5 + b, 2, "合　計", C},
                                    {5 + b, 6, "3500", R},
                                    {6 + b, 1, "　　　諸経費", L},
                                    {6 + b, 3, "％", C},
                                    {6 + b, 4, "87.8", R},
                                    {6 + b, 5, "3500", R},
                                    {6 + b, 6, "3073", R},
                                    {7 + 2 * b, 2, "工種計", C},
                                    {7 + 2 * b, 6, "6573", R},
                                });
        EXPECT_EQ(s.table.Rows[1].Items[1].Value_51, 3000);
        EXPECT_EQ(s.table.Rows[1].Items[2].Value_51, 777);  // an ordinary item's field 51 stays the file's
        EXPECT_EQ(s.session.model.Head_Blocks[1].Overhead_Rate, 87.8);
        EXPECT_EQ(view.grid.Current_Line, 7 + 2 * b);
    }
}

TEST(RowEditView, LumpLinesAreIndentedWhenTheirNameChangesAndShownByUnit) {
    Table_Session s(2, 2, "測量");
    s.Add_Lines_Row("測量作業",
                    {
                        Line("X", "式", 1, 100, 100, "備考X"),
                        Line("Y", "％", 15, 2000, 1),  // indented: amount worked out again
                        Line("Y", "％", 15, 2000, 1),  // same name: not indented, shows 300 but keeps 1
                        Line("Z", "$％", 2, 100, 50), Line("単価", "単", 3, 40, 120),
                        Line("数量", "数", 3, 40, 120), Line("式", "式", 2, 40, 80),
                        Line("式", "式", 0, 40, 80),  // not indented with quantity 0: only name and remark
                    });
    const Row_View view = Draw_Row_View(s.session);
    const Estimate_Item& base = s.table.Rows[1].Base_Items[1];
    Expect_Cells(view.grid,
                 {
                     {1, 0, "測量", C},
                     {1, 1, "", L},  // the line after the heading stays empty before the base item's lines
                     {2, 1, "X", L},
                     {2, 5, "", R},
                     {2, 6, "100", R},
                     {2, 7, "備考X", L},
                     {2, 8, "Koumoku=X=2=1=1=1", L},
                     {3, 1, "　　　Y", L},
                     {3, 6, "300", R},
                     {3, 8, "MeiTan=Y=2=1=1=2", L},
                     {4, 1, "Y", L},
                     {4, 6, "300", R},
                     {4, 8, "Koumoku=Y=2=1=1=3", L},
                     {5, 3, "％", R},
                     {5, 6, "2", R},
                     {5, 8, "MeiTan=Z=2=1=1=4", L},
                     {6, 3, "", R},
                     {6, 4, "", R},
                     {6, 5, "40", R},
                     {6, 6, "", R},
                     {7, 3, "", R},
                     {7, 4, "3", R},
                     {7, 5, "", R},
                     {7, 6, "", R},
                     {8, 1, "　　　式", L},
                     {8, 5, "", R},
                     {8, 6, "80", R},
                     {9, 1, "式", L},
                     {9, 3, "", R},
                     {9, 4, "", R},
                     {9, 5, "", R},
                     {9, 6, "", R},
                     // X 100 + Y 300 (indented, outside design work) + Y 1 + Z 2 + 式 80
                     {10, 2, "計", C},
                     {10, 6, "483", R},
                     {11, 2, "工種計", C},
                 });
    EXPECT_EQ(base.Lines[2].Amount, 300);
    EXPECT_EQ(base.Lines[3].Amount, 1);
    EXPECT_EQ(base.Lines[4].Amount, 2);  // "$％": unit price × quantity ÷ 100, worked out again
}

TEST(RowEditView, DesignWorkClosingLinesTakeTheSumOfTheRowsAbove) {
    struct Case {
        const char* flag;
        double direct_price;
        std::vector<Golden> cells;
        double labour, overhead, technical;
    };
    const std::vector<Case> cases = {
        {"ON",
         0,
         {{10, 5, "400", R}, {11, 5, "400", R}, {11, 6, "200", R}, {12, 5, "600", R}, {12, 6, "180", R}},
         400,
         400,
         180},
        {"OFF",
         100,
         {{10, 5, "300", R}, {11, 5, "300", R}, {11, 6, "150", R}, {12, 5, "450", R}, {12, 6, "135", R}},
         300,
         300,
         135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        Table_Session s(1, 3, "設計業務");
        s.session.model.Corr15_Flag = c.flag;
        Estimate_Row& work = s.Add_Row("設計作業");
        Table_Session::Add_Item(work, 1, Item("$T001", "詳細設計", "式", 1, 500, 500));
        Estimate_Row& direct = s.Add_Row("直接経費");
        Table_Session::Add_Item(direct, 2, Item("$T002", "旅費", "式", 1, 100, 100));
        // Two base items: the direct expenses, then the closing block.
        Estimate_Row& closing = s.Add_Lines_Row(
            "設計業務費", {Line("直接経費", "式", c.direct_price == 0 ? 0 : 1, c.direct_price, 0)});
        closing.Base_Item_Count = 2;
        closing.Base_Items.Resize(2);
        Estimate_Item& block = closing.Base_Items[2];
        block.Line_Count = 3;
        block.Lines = {Estimate_Line{}, Line("直接人件費", "式", 1, 0, 7), Line("諸経費", "％", 50, 0, 0),
                       Line("技術経費", "％", 30, 0, 0)};
        const Row_View view = Draw_Row_View(s.session);
        Expect_Cells(view.grid, c.cells);
        EXPECT_EQ(view.grid.Key(10), "Koumoku=直接人件費=1=3=2=1");
        const Estimate_Item& base = s.table.Rows[3].Base_Items[2];
        EXPECT_EQ(base.Lines[1].Unit_Price, c.labour);
        EXPECT_EQ(base.Lines[1].Amount, 7);  // the labour line keeps its stored amount
        EXPECT_EQ(base.Lines[2].Unit_Price, c.overhead);
        EXPECT_EQ(base.Lines[3].Amount, c.technical);
    }
}

// A lump row of table 1 whose indented lines are the computer-use and labour charges: its "合　計", the
// overhead's base and "工種計" are the recalculation's totals, so those lines count once, as the
// recalculation counts them, and not a second time beside their row's sum.
TEST(RowEditView, ComputerUseAndLabourLinesOfTable1CountOnce) {
    for (const char* name : {"電子計算機使用料", "労務費"}) {
        SCOPED_TRACE(name);
        Table_Session s(1, 1, "測量業務");
        Estimate_Row& work = s.Add_Row("測量作業");
        Table_Session::Add_Item(work, 1, Item("$T001", "作業", "式", 1, 100000, 100000));
        s.Add_Lines_Row("計算費", {Line("計算費", "式", 1, 0, 0), Line(name, "式", 1, 20000, 20000)});
        ASSERT_TRUE(s.session.Recalc().ok);
        const double total_1 = s.table.Total_1, total_3 = s.table.Total_3;
        const Row_View view = Draw_Row_View(s.session);
        int sum_line = -1, overhead_line = -1, kind_line = -1;
        for (int l = 0; l < view.grid.Lines(); ++l) {
            if (view.grid.Text(l, 2) == "合　計") sum_line = l;
            if (view.grid.Text(l, 1) == "　　　諸経費") overhead_line = l;
            if (view.grid.Text(l, 2) == "工種計") kind_line = l;
        }
        ASSERT_GE(sum_line, 0);
        ASSERT_GE(overhead_line, 0);
        ASSERT_GE(kind_line, 0);
        EXPECT_EQ(view.grid.Text(sum_line, 6), common::Plain_Number_Text(total_1));
        EXPECT_EQ(view.grid.Text(overhead_line, 5), common::Plain_Number_Text(total_1));
        EXPECT_EQ(view.grid.Text(kind_line, 6), common::Plain_Number_Text(total_3 + total_1));
        // The charge itself is drawn indented with its amount, and counted in the total once.
        EXPECT_EQ(total_1, 120000);
    }
}

TEST(RowEditView, SurveyOverheadRateByTotalAndByDesiredPrice) {
    struct Case {
        double total;
        std::string price;
        std::string rate, amount;
        bool tip;
    };
    const std::vector<Case> cases = {
        {499999, "", "87.8", "438999", false},
        {500000, "", "87.8", "439000", false},
        {5000000, "", "65.6", "3280000", false},
        {10000000, "", "60.1", "6010000", false},
        {100000000, "", "44.9", "44900000", false},
        {500, "550", "10", "50", true},
        {0, "550", "", "550", true},  // no table total: no rate, the difference as the amount
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        Table_Session s(1, 1, "測量");
        s.session.model.Head_Blocks[1].Amount_Text = c.price;
        Estimate_Row& row = s.Add_Row("測量作業");
        Table_Session::Add_Item(row, 1, Item("$T001", "作業", "式", 1, c.total, c.total));
        s.table.Total_1 = c.total;
        s.table.Total_3 = 12;
        const Row_View view = Draw_Row_View(s.session);
        Expect_Cells(view.grid, {
                                    {4, 2, "合　計", C},
                                    {5, 1, "　　　諸経費", L},
                                    {5, 4, c.rate, R},
                                    {5, 5, common::Plain_Number_Text(c.total), R},
                                    {5, 6, c.amount, R},
                                    {6, 2, "工種計", C},
                                    {6, 6, common::Plain_Number_Text(c.total + 12), R},
                                    {1, 6, common::Plain_Number_Text(c.total + 12), R},
                                });
        for (int col = 0; col < Row_Grid_Columns; ++col)
            EXPECT_EQ(view.grid.Cell(5, col).tip, c.tip ? Overhead_Tip : "");
    }
}

TEST(RowEditView, KeysInTheBoxMoveTheCursorAsTheGridEditorsDo) {
    struct Case {
        Cell_Key key;
        Cell_Place from, to;
        int lines, columns;
    };
    const std::vector<Case> cases = {
        {Cell_Key::Enter, {5, 3}, {5, 4}, 121, 9},     {Cell_Key::Tab, {5, 3}, {5, 4}, 121, 9},
        {Cell_Key::Enter, {5, 7}, {6, 0}, 121, 9},      // the wrap column of the summary-row editor
        {Cell_Key::Enter, {120, 7}, {120, 7}, 121, 9},  // the last line: stays
        {Cell_Key::Enter, {5, 10}, {6, 0}, 42, 12},     // the breakdown editor wraps after column 10
        {Cell_Key::Enter, {1, 8}, {1, 9}, 2, 11},       // the labour-class dialog: column 9 is its last
        {Cell_Key::Enter, {1, 9}, {1, 9}, 2, 11},       // and its one line is the last
        {Cell_Key::Up, {2, 1}, {2, 1}, 121, 9},         // never into the fixed lines
        {Cell_Key::Up, {3, 1}, {2, 1}, 121, 9},        {Cell_Key::Down, {120, 1}, {120, 1}, 121, 9},
        {Cell_Key::Down, {119, 1}, {120, 1}, 121, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.line) + "," + std::to_string(c.from.column));
        EXPECT_EQ(Cell_After_Key(c.key, c.from, c.lines, c.columns), c.to);
    }
    EXPECT_EQ(Cell_Edit_Open_Text("元", "a"), "a");
    EXPECT_EQ(Cell_Edit_Open_Text("元", "測"), "測");
    for (const char* key : {"\r", " ", "\x1b", "\b", ""}) EXPECT_EQ(Cell_Edit_Open_Text("元", key), "元");
}

TEST(RowEditView, TotalsUnderTheGrid) {
    EXPECT_EQ(Edit_Totals_Of(1234567), (Edit_Totals{"\u00a51,234,567", "\u00a5123,457", "\u00a51,358,024"}));
    EXPECT_EQ(Edit_Totals_Of(1000000), (Edit_Totals{"\u00a51,000,000", "\u00a5100,000", "\u00a51,100,000"}));
}

TEST(RowEditView, RowsWithALumpSheetOrNothingAreNotDrawn) {
    Table_Session s(2, 2, "測量");
    s.Add_Row("空");
    Estimate_Row& sheet = s.Add_Row("単価表");
    Table_Session::Add_Item(sheet, 1, Item("$TT999", "単価", "式", 1, 10));
    const Row_View view = Draw_Row_View(s.session);
    EXPECT_EQ(Filled(view.grid), (std::vector<std::tuple<int, int, std::string>>{
                                     {1, 0, "測量"}, {1, 2, "工種計"}, {1, 6, "0"}}));
}

TEST(RowEditView, TheGridGrowsToHoldEveryLine) {
    Table_Session s(2, 2, "測量");
    Estimate_Row& row = s.Add_Row("作業");
    for (int n = 1; n <= 200; ++n) Table_Session::Add_Item(row, n, Item("$T001", "作業", "式", 1, 1, 1));
    const Row_View view = Draw_Row_View(s.session);
    EXPECT_EQ(view.grid.Key(201), "Tanka=作業=2=1=200");
    EXPECT_EQ(view.grid.Text(202, 6), "200");
}

// The sample statement read into a session whose program folder is a temporary one; every redraw goes
// through the window's order: recalculation, drawing, then the write, read-back and recalculation.
class Row_Commands : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(folder.Path() / "data");
        session.Program_Folder = folder.Path();
        Read(Sample_Detail);
        session.model.Current_Table = 1;
        Redraw();
    }
    void Read(const fs::path& path) {
        const Read_Report read = Estimate_File_Read(path, session.model);
        ASSERT_TRUE(read.ok) << read.message;
    }
    void Redraw() {
        session.Recalc();
        Row_View_Result result = Init_Row_View(session);
        closing = result.closing;
        grid = std::move(result.view.grid);
    }
    // The line whose key starts with `prefix`.
    int Line_Of(const std::string& prefix) const {
        for (int l = 0; l < grid.Lines(); ++l)
            if (grid.Key(l).rfind(prefix, 0) == 0) return l;
        ADD_FAILURE() << "no line keyed " << prefix;
        return 0;
    }
    // The data folder's file read into a model of its own.
    Estimate_Model File_Model() const {
        Estimate_Model model;
        const Read_Report read = Estimate_File_Read(session.Data_File(), model);
        EXPECT_TRUE(read.ok) << read.message;
        return model;
    }
    Edit_Outcome Commit(int line, int column, const std::string& text) {
        Edit_Outcome outcome = Row_Edit_Commit(session, grid, line, column, text);
        if (outcome.redraw) Redraw();
        return outcome;
    }
    const Estimate_Row& Row(const Estimate_Model& model, int r) const {
        return model.Estimate_Tables[1].Rows[r];
    }

    test_support::Temp_Folder folder;
    Editor_Session session;
    Edit_Grid grid{Row_Grid_Lines, Row_Grid_Columns};
    Edit_Closing closing;
};

TEST_F(Row_Commands, RenamingARowDropsEveryBlank) {
    for (const char* typed : {"測量 作業", "測量　作業", " 測量作業　"}) {
        SCOPED_TRACE(typed);
        const Edit_Outcome outcome = Commit(Line_Of("Meisai="), 1, typed);
        EXPECT_TRUE(outcome.message.empty());
        EXPECT_EQ(Row(session.model, 1).Row_Name, "測量作業");
        EXPECT_EQ(Row(File_Model(), 1).Row_Name, "測量作業");
        EXPECT_EQ(grid.Text(Line_Of("Meisai="), 1), "測量作業");
    }
}

TEST_F(Row_Commands, AnItemLineStoresTitleUnitAndQuantityOnly) {
    const int line = Line_Of("Tanka=");
    const Estimate_Item before = Row(session.model, 1).Items[1];
    // Text typed into 規格 is not stored; the item's own values are stored again unchanged.
    EXPECT_TRUE(Commit(line, 2, "規格の文字").message.empty());
    EXPECT_EQ(grid.Text(line, 2), "");
    EXPECT_EQ(Row(File_Model(), 1).Items[1].Sheet_Title, before.Sheet_Title);
    EXPECT_EQ(Row(File_Model(), 1).Items[1].Value_16, before.Value_16);

    Commit(line, 1, "新しい　名前");
    Commit(line, 3, "km");
    Commit(line, 4, "2.5");
    const Estimate_Model file = File_Model();
    const Estimate_Item& item = Row(file, 1).Items[1];
    EXPECT_EQ(item.Sheet_Title, "新しい　名前");
    EXPECT_EQ(item.Base_Unit, "km");
    EXPECT_EQ(item.Value_16, 2.5);
    EXPECT_EQ(grid.Text(line, 4), "2.5");
    EXPECT_EQ(grid.Text(line, 6), common::Plain_Number_Text(Round_Digits(item.Unit_Amount * 2.5, 0, 0)));

    // A quantity that is no number is refused by name, nothing stored.
    const Edit_Outcome refused = Commit(line, 4, "abc");
    EXPECT_NE(refused.message.find("数量「abc」"), std::string::npos);
    EXPECT_EQ(Row(File_Model(), 1).Items[1].Value_16, 2.5);
}

TEST_F(Row_Commands, LinesWithoutAnItemKeyAreNotEditable) {
    const int heading = Line_Of("Meisai=");
    for (int column : {0, 2, 4}) {
        SCOPED_TRACE(column);
        const Edit_Outcome outcome = Commit(heading, column, "x");
        EXPECT_EQ(outcome.message, Not_Editable_Text);
        EXPECT_EQ(outcome.title, Not_Editable_Title);
    }
    EXPECT_EQ(Row_Edit_Move(session, grid, heading, true).message, Not_Editable_Text);
    EXPECT_FALSE(Row_Delete_Question(grid, heading));
    EXPECT_EQ(Row_Edit_Delete(session, grid, heading).message, Not_Editable_Text);
    EXPECT_EQ(Row_Edit_Delete(session, grid, 0).message, Not_Editable_Text);
    bool open = true;
    EXPECT_EQ(Row_Edit_Open(session, grid, heading, open).message, Not_Editable_Text);
    EXPECT_FALSE(open);
    EXPECT_TRUE(Row_Edit_Open(session, grid, heading + 2, open).message.empty());
    EXPECT_TRUE(open);
    EXPECT_EQ(session.model.Current_Item, 2);
}

TEST_F(Row_Commands, FirstUpAndLastDownMoveNothing) {
    const std::string file = test_support::Read_Bytes(session.Data_File());
    const int first = Line_Of("Tanka=");
    EXPECT_FALSE(Row_Edit_Move(session, grid, first, true).changed);
    const int last = Line_Of("Tanka=" + Row(session.model, 1).Items[7].Sheet_Title.Str() + "=1=1=7");
    EXPECT_FALSE(Row_Edit_Move(session, grid, last, false).changed);
    Redraw();
    EXPECT_EQ(test_support::Read_Bytes(session.Data_File()), file);
}

TEST_F(Row_Commands, AMovedItemKeepsItsPlaceThroughTheRoundTripAndTheNextEdit) {
    const int third = Line_Of("Tanka=") + 2;
    const std::string second_title = Row(session.model, 1).Items[2].Sheet_Title.Str();
    const std::string third_title = Row(session.model, 1).Items[3].Sheet_Title.Str();
    ASSERT_TRUE(Row_Edit_Move(session, grid, third, true).changed);
    Redraw();
    EXPECT_EQ(grid.Text(third - 1, 1), "　　　" + third_title);
    EXPECT_EQ(grid.Key(third - 1), "Tanka=" + third_title + "=1=1=2");
    EXPECT_EQ(grid.Text(third, 1), "　　　" + second_title);
    // Retitling the line the item now stands on names that item.
    Commit(third - 1, 1, "移動した項目");
    const Estimate_Model file = File_Model();
    EXPECT_EQ(Row(file, 1).Items[2].Sheet_Title, "移動した項目");
    EXPECT_EQ(Row(file, 1).Items[3].Sheet_Title, second_title);
    EXPECT_EQ(Row(file, 1).Items[2].Block_Mode, 2);
}

TEST_F(Row_Commands, DeletingAsksAndTheLastPricedItemTakesItsRow) {
    const int first = Line_Of("Tanka=");
    EXPECT_EQ(Row_Delete_Question(grid, first),
              "【" + Row(session.model, 1).Items[1].Sheet_Title.Str() + "】を削除します。");
    const std::string second_title = Row(session.model, 1).Items[2].Sheet_Title.Str();
    ASSERT_TRUE(Row_Edit_Delete(session, grid, first).changed);
    Redraw();
    EXPECT_EQ(Row(File_Model(), 1).Item_Count, 6);
    EXPECT_EQ(Row(File_Model(), 1).Items[1].Sheet_Title, second_title);

    const int rows = session.model.Estimate_Tables[1].Row_Count;
    const std::string row_2 = Row(session.model, 2).Row_Name;
    while (Row(session.model, 1).Item_Count > 0 && session.model.Estimate_Tables[1].Row_Count == rows) {
        ASSERT_TRUE(Row_Edit_Delete(session, grid, Line_Of("Tanka=")).changed);
        Redraw();
    }
    const Estimate_Model file = File_Model();
    EXPECT_EQ(file.Estimate_Tables[1].Row_Count, rows - 1);
    EXPECT_EQ(Row(file, 1).Row_Name, row_2);
    EXPECT_EQ(Row(file, 1).Row_No, 1);
}

TEST_F(Row_Commands, EveryRedrawWritesTheDataFolderFile) {
    // Another file shown in the main window: the redraw moves the work back to the data folder's file.
    session.Data_Path = (folder.Path() / "other.dat").string();
    Redraw();
    EXPECT_EQ(session.Data_Path, session.Data_File().string());
    EXPECT_TRUE(closing.ok);
    EXPECT_EQ(closing.totals, Edit_Totals_Of(session.model.Grand_Total));

    // An unwritable data folder: the model stays as edited and the failure names the file.
    fs::remove_all(folder.Path() / "data");
    Commit(Line_Of("Meisai="), 1, "書けない行");
    EXPECT_FALSE(closing.ok);
    EXPECT_NE(closing.message.find("orsen_calc.dat"), std::string::npos);
    EXPECT_EQ(Row(session.model, 1).Row_Name, "書けない行");
}

// The travel costs of a detail-type statement are a "$TT" item with lines and no breakdown rows: every
// redraw's read-back keeps them in the totals, as the main window counts them when it opens the file.
TEST_F(Row_Commands, TheReadBackOfEveryEditKeepsTheTravelCosts) {
    Estimate_Model opened;
    ASSERT_TRUE(Read_Statement(Sample_Detail, opened).report.ok);
    nimboCalc calc;
    ASSERT_TRUE(Estimate_Recalc(opened, calc, 0, "").ok);
    ASSERT_EQ(opened.Estimate_Tables[1].Rows[12].Row_Name, "旅費交通費");
    ASSERT_GT(opened.Estimate_Tables[1].Rows[12].Row_Amount, 0);
    EXPECT_EQ(session.model.Grand_Total, opened.Grand_Total);
    Commit(Line_Of("Meisai="), 1, "基準点測量");
    EXPECT_EQ(session.model.Estimate_Tables[1].Rows[12].Row_Amount, opened.Estimate_Tables[1].Rows[12].Row_Amount);
    EXPECT_EQ(session.model.Grand_Total, opened.Grand_Total);
}

// An ordinary item shows the amount the statement prints (its quantity times its block's per-unit amount);
// its field 51, the block's total as the calculation wrote it, goes back to the file as it was.
TEST_F(Row_Commands, AnOrdinaryItemShowsItsStatementAmountAndKeepsItsField51) {
    // A summary-type statement, as "読込表示" reads it: its items are not breakdowns.
    Read(Sample_Summary);
    session.model.Current_Table = 1;
    Estimate_Item& item = session.model.Estimate_Tables[1].Rows[1].Items[1];
    ASSERT_NE(item.Type_Code.compare(0, 3, "$TT"), 0);
    item.Value_51 = 12345;
    Redraw();
    EXPECT_EQ(session.model.Estimate_Tables[1].Rows[1].Items[1].Value_51, 12345);
    EXPECT_EQ(Row(File_Model(), 1).Items[1].Value_51, 12345);
    // １級基準点測量: 313,896 yen for 10 points, 6 points.
    EXPECT_EQ(grid.Text(Line_Of("Tanka="), 5), "31389");
    EXPECT_EQ(grid.Text(Line_Of("Tanka="), 6), "188334");
}

}  // namespace
