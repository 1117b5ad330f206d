// The breakdown editor's view and commands on hand-built breakdowns: the class headings and rows, the gap
// of rows 20 to 24, the drawing-class text of a draftsman split off, the corrections and the per-unit row,
// the heading boxes, and the commands that take cells back, move, delete and change the heading.
#include "editor/view/price_sheet_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/typed_numbers.h"

namespace {

using namespace editor;

constexpr Cell_Align L = Cell_Align::Left, C = Cell_Align::Centre, R = Cell_Align::Right;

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

// Table 1, row 1 holding item `n`, a breakdown with the classes given and `rows` breakdown rows.
struct Breakdown {
    Editor_Session session;
    Estimate_Model& model = session.model;
    Estimate_Item& item;
    explicit Breakdown(std::vector<std::pair<std::string, double>> classes, int rows, int n = 3,
                       std::string type = "$TT003")
        : item(Make(model, n)) {
        item.Type_Code = std::move(type);
        item.Sheet_Title = "基準点測量";
        item.Base_Qty = 1;
        item.Base_Unit = "点";
        item.Value_16 = 4;
        item.Head_Count = static_cast<std::int32_t>(classes.size());
        for (std::size_t j = 0; j < classes.size(); ++j) {
            item.Heads.Set_Name(j + 1, classes[j].first);
            item.Heads.Set_Value(j + 1, classes[j].second);
        }
        item.Breakdown_Count = rows;
        item.Line_Count = rows;
        item.Breakdown_Rows.assign(static_cast<std::size_t>(rows) + 1, Breakdown_Row{});
        for (int k = 1; k <= rows; ++k) {
            Breakdown_Row& row = item.Breakdown_Rows[static_cast<std::size_t>(k)];
            row.Name = "作業" + std::to_string(k);
            for (std::size_t j = 1; j <= classes.size(); ++j) row.Values[j] = 0.5 * static_cast<double>(j);
        }
    }
    static Estimate_Item& Make(Estimate_Model& model, int n) {
        model.Estimate_Tables.assign(2, Estimate_Table{});
        Estimate_Table& table = model.Estimate_Tables[1];
        table.Row_Count = 1;
        table.Rows.assign(2, Estimate_Row{});
        Estimate_Row& row = table.Rows[1];
        row.Row_No = 1;
        row.Item_Count = n;
        row.Items.Reset(n);
        model.Current_Table = 1;
        model.Current_Row = 1;
        model.Current_Item = n;
        return row.Items[n];
    }
    void Add_Line(std::string spec, double qty, double price, std::string remark = "") {
        item.TT_Line_Count += 1;
        Estimate_Line line;
        line.Spec = std::move(spec);
        line.Unit = "式";
        line.Qty = qty;
        line.Unit_Price = price;
        line.Remark = std::move(remark);
        item.TT_Lines.push_back(line);
    }
};

TEST(BreakdownView, ThreeClassesTwoRows) {
    Breakdown b({{"技師", 40000}, {"技術員", 30000}, {"助手", 20000}}, 2);
    const Breakdown_View view = Draw_Breakdown_View(b.model);
    Expect_Cells(
        view.grid,
        {
            {0, 0, "種別", C},        {0, 1, "技師", C},   {0, 3, "助手", C},        {0, 9, "金額", C},
            {1, 1, "40000", R},       {1, 3, "20000", R},  {2, 0, "作業1", L},       {2, 1, "0.5", R},
            {2, 3, "1.5", R},         {2, 9, "80000", R},  {2, 11, "KoumokuN=1", L}, {3, 0, "作業2", L},
            {3, 11, "KoumokuN=2", L}, {4, 0, "", L},       {5, 0, "合　　計", R},    {5, 1, "1", R},
            {5, 3, "3", R},           {5, 9, "160000", R}, {5, 11, "", L},
        });
    ASSERT_TRUE(view.heading);
    EXPECT_EQ(*view.heading, (Breakdown_Heading{"第 3 表", "基準点測量", "1", "点", "当たり", ""}));
}

TEST(BreakdownView, RowsTwentyToTwentyFourStayFree) {
    struct Case {
        int rows;
        int last_row_line, subtotal_line;
    };
    // 17 rows end on line 18 and their subtotal goes to 25, not 20; 18 rows fill lines 2-19; a 19th
    // goes to 25.
    for (const Case& c : std::vector<Case>{{17, 18, 25}, {18, 19, 26}, {19, 25, 27}}) {
        SCOPED_TRACE(c.rows);
        Breakdown b({{"技師", 100}}, c.rows);
        const Breakdown_View view = Draw_Breakdown_View(b.model);
        EXPECT_EQ(view.grid.Key(c.last_row_line), "KoumokuN=" + std::to_string(c.rows));
        for (int l = 20; l <= 24; ++l) EXPECT_EQ(view.grid.Text(l, 0), "");
        EXPECT_EQ(view.grid.Text(c.subtotal_line, 0), "合　　計");
    }
}

TEST(BreakdownView, TheSplitDraftsmanLeavesTheDrawingClassOut) {
    Breakdown b({{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}, {"f", 1}, {"g", 1}, {"製図工", 30000}}, 1);
    b.item.Set_Correction(15, "労務費 製図工×1.0点", 0);
    b.item.Breakdown_Rows[1].Values[8] = 2;
    const Breakdown_View view = Draw_Breakdown_View(b.model);
    // Classes 1-7: 0.5 + 1 + ... + 3.5 = 14 at unit price 1; class 8 not in the amount.
    Expect_Cells(view.grid, {
                                {2, 9, "14", R},
                                {2, 10, "製図工( 60000 )", R},
                                {4, 10, "製図工( 60000 )", R},
                                {4, 8, "2", R},
                            });
}

TEST(BreakdownView, LinesCorrectionsAndThePerUnitRow) {
    Breakdown b({{"技師", 1000}}, 1);
    b.Add_Line("機械損料", 2, 150.7, "日");
    b.item.Set_Correction(1, "地形補正", 1.1);
    b.item.Set_Correction(2, "別記", 0);
    b.item.Value_48 = 1.2;
    b.item.Base_Qty = 2;
    b.model.Head_Blocks[1].Ref_Text_Flag = 1;
    b.item.Ref_Text = "0";
    const Breakdown_View view = Draw_Breakdown_View(b.model);
    // Row 2: 0.5 × 1000 = 500; subtotal on 4; line on 6, its subtotal on 8; corrections from 10.
    Expect_Cells(
        view.grid,
        {
            {4, 0, "小　　計", R},  {6, 0, "機械損料", L},     {6, 1, "式", C},        {6, 2, "2", R},
            {6, 3, "*", C},         {6, 4, "150", R},          {6, 5, "=", C},         {6, 9, "301", R},
            {6, 10, "日", L},       {6, 11, "KoumokuND=1", L}, {8, 0, "小　　計", R},  {8, 9, "301", R},
            {10, 0, "地形補正", L}, {10, 1, "1.1", R},         {11, 0, "補正率＝", L}, {11, 1, "1.2", R},
            {11, 11, "Ho=0", L},    {12, 0, "補正後合計", L},  {12, 2, "1.2", R},      {12, 4, "801", R},
            {12, 9, "961", R},      {13, 0, "1点当たり", L},   {13, 9, "480", R},      {14, 0, "別記", L},
        });
    EXPECT_EQ(b.item.Value_51, 480 * 4);
    EXPECT_EQ(view.heading->Sheet_No, "第 3 表");  // Ref_Text "0": no suffix
}

TEST(BreakdownView, TextOfFortyNineAndHeadingsOfOtherItems) {
    Breakdown b({{"技師", 1000}}, 1);
    b.item.Text_49 = "補正なし";
    b.model.Head_Blocks[1].Ref_Text_Flag = 1;
    b.item.Ref_Text = "参考";
    Breakdown_View view = Draw_Breakdown_View(b.model);
    EXPECT_EQ(view.grid.Text(6, 0), "補正なし");
    EXPECT_EQ(view.grid.Text(7, 0), "");
    EXPECT_EQ(view.heading->Sheet_No, "第 3 表 ( 参考 )");

    Breakdown plain({{"技師", 1000}}, 1, 2, "$T002");
    view = Draw_Breakdown_View(plain.model);
    ASSERT_TRUE(view.heading);
    EXPECT_EQ(view.grid.Text(2, 0), "");  // heading only
    EXPECT_EQ(view.grid.Text(0, 9), "金額");

    Breakdown sheet({{"技師", 1000}}, 1, 5, "$TT999");
    EXPECT_EQ(Draw_Breakdown_View(sheet.model).heading->Sheet_No, "単価表 1");
}

TEST(BreakdownView, CommandsOnRowsAndLines) {
    Breakdown b(
        {{"技師", 1000}, {"製図工", 500}, {"c", 0}, {"d", 0}, {"e", 0}, {"f", 0}, {"g", 0}, {"製図", 300}},
        2);
    b.Add_Line("旅費", 1, 100);
    b.Add_Line("機械", 1, 200);
    Breakdown_View view = Draw_Breakdown_View(b.model);

    // A man-day edit takes every class of the line again and works out both amounts: the draftsman's is his
    // class's (class 8, 4 days), whatever its heading; a class headed 製図工 elsewhere is labour.
    ASSERT_TRUE(Breakdown_Edit_Commit(b.session, view.grid, 2, 2, "3").changed);
    const Breakdown_Row& row = b.item.Breakdown_Rows[1];
    EXPECT_EQ(row.Values[1], 0.5);
    EXPECT_EQ(row.Values[2], 3);
    EXPECT_EQ(row.Labour_Amount, 500 + 1500);
    EXPECT_EQ(row.Drawing_Amount, 1200);

    view = Draw_Breakdown_View(b.model);
    const int ho_free_line = 7;  // 旅費
    ASSERT_EQ(view.grid.Key(ho_free_line), "KoumokuND=1");
    EXPECT_EQ(Breakdown_Edit_Commit(b.session, view.grid, ho_free_line, 4, "abc").message.find("単価「abc」"),
              0u);
    EXPECT_EQ(b.item.TT_Lines[1].Unit_Price, 100);
    ASSERT_TRUE(Breakdown_Edit_Commit(b.session, view.grid, ho_free_line, 4, "150.9").changed);
    EXPECT_EQ(b.item.TT_Lines[1].Amount, 150);

    // Moves: the first row up and the last line down move nothing.
    EXPECT_FALSE(Breakdown_Edit_Move(b.model, view.grid, 2, true).changed);
    EXPECT_FALSE(Breakdown_Edit_Move(b.model, view.grid, 8, false).changed);
    ASSERT_TRUE(Breakdown_Edit_Move(b.model, view.grid, 8, true).changed);
    EXPECT_EQ(b.item.TT_Lines[1].Spec, "機械");

    // Delete asks with column 0's text; lines without a key are not editable.
    EXPECT_EQ(Breakdown_Delete_Question(view.grid, 2), "【作業1】を削除します。");
    EXPECT_FALSE(Breakdown_Delete_Question(view.grid, 4));
    EXPECT_EQ(Breakdown_Edit_Delete(b.model, view.grid, 4).message, Not_Editable_Text);
    ASSERT_TRUE(Breakdown_Edit_Delete(b.model, view.grid, 2).changed);
    EXPECT_EQ(b.item.Breakdown_Count, 1);
    EXPECT_EQ(b.item.Breakdown_Rows[1].Name, "作業2");
}

// The unit-price line under the class names takes a class's unit price in that class's column; a text that is
// not a number is refused naming the class. The line's other cells, like the class names above it, are not
// editable, moved or deleted.
TEST(BreakdownView, TheUnitPriceLineTakesAClassesPrice) {
    Breakdown b({{"技師", 1000}, {"製図工", 500}}, 1);
    const Breakdown_View view = Draw_Breakdown_View(b.model);
    ASSERT_EQ(view.grid.Text(Class_Price_Line, 1), "1000");
    ASSERT_TRUE(Breakdown_Edit_Commit(b.session, view.grid, Class_Price_Line, 1, "1,200").changed);
    EXPECT_EQ(b.item.Heads.Values(1), 1200);
    EXPECT_EQ(b.item.Breakdown_Rows[1].Values[1], 0.5);
    const Edit_Outcome letters = Breakdown_Edit_Commit(b.session, view.grid, Class_Price_Line, 2, "abc");
    EXPECT_FALSE(letters.changed);
    EXPECT_EQ(letters.message, "製図工の単価「abc」は数値ではありません。入力した内容は保存されません。");
    EXPECT_EQ(b.item.Heads.Values(2), 500);
    for (const auto& [line, column] :
         {std::pair{Class_Price_Line, 3}, {Class_Price_Line, 9}, {Class_Name_Line, 1}}) {
        SCOPED_TRACE(std::to_string(line) + "," + std::to_string(column));
        EXPECT_EQ(Breakdown_Edit_Commit(b.session, view.grid, line, column, "7").message, Not_Editable_Text);
        EXPECT_EQ(Breakdown_Edit_Move(b.model, view.grid, line, true).message, Not_Editable_Text);
        EXPECT_FALSE(Breakdown_Delete_Question(view.grid, line));
    }
    EXPECT_EQ(b.item.Heads.Names(1), "技師");
}

// What the estimator types into a class cell of a breakdown row: the number it shows is kept ("1,200" is
// 1200, an emptied cell none); a text that is not a number is refused with a message naming the class, and
// the row keeps its man-days and shows them again.
TEST(BreakdownView, AClassCellKeepsNumbersAndRefusesTheRest) {
    for (const test_support::Typed_Text& t : test_support::Typed_Texts()) {
        SCOPED_TRACE(std::string("「") + t.text + "」");
        Breakdown b({{"技師", 1000}, {"製図工", 500}}, 1);
        const Breakdown_View view = Draw_Breakdown_View(b.model);
        ASSERT_EQ(view.grid.Key(2), "KoumokuN=1");
        const Edit_Outcome outcome = Breakdown_Edit_Commit(b.session, view.grid, 2, 2, t.text);
        const Breakdown_Row& row = b.item.Breakdown_Rows[1];
        EXPECT_EQ(row.Values[1], 0.5);
        if (t.number) {
            EXPECT_TRUE(outcome.changed);
            EXPECT_EQ(outcome.message, "");
            EXPECT_EQ(row.Values[2], *t.number);
        } else {
            EXPECT_FALSE(outcome.changed);
            EXPECT_EQ(outcome.message,
                      std::string("製図工「") + t.text + "」は数値ではありません。入力した内容は保存されません。");
            EXPECT_EQ(row.Values[2], 1);
            EXPECT_EQ(row.Drawing_Amount, 0);  // the amounts are not worked out again
            EXPECT_EQ(Draw_Breakdown_View(b.model).grid.Text(2, 2), "1");
        }
    }
}

TEST(BreakdownView, TheRateLineAndTheHeadingBoxes) {
    Breakdown b({{"技師", 1000}}, 1);
    b.item.Value_48 = 1.1;
    const Breakdown_View view = Draw_Breakdown_View(b.model);
    ASSERT_EQ(view.grid.Key(6), "Ho=0");
    EXPECT_EQ(Breakdown_Edit_Commit(b.session, view.grid, 6, 1, "2").message, Not_Editable_Text);
    EXPECT_EQ(b.item.Value_48, 1.1);

    struct Case {
        std::string title, qty, unit;
        bool refused;
        std::string want_title;
        double want_qty;
    };
    const std::vector<Case> cases = {
        {"新しい題", "2", "m", false, "新しい題", 2},
        {"", "", "", false, "新しい題", 2},  // emptied boxes store nothing
        {"x", "0", "", true, "新しい題", 2},
        {"x", "abc", "", true, "新しい題", 2},
        {"x", "1x", "", true, "新しい題", 2},     // not the number it begins with
        {"", "1,500", "", false, "新しい題", 1500},  // grouped digits are the number they show
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qty);
        const Edit_Outcome outcome = Breakdown_Heading_Commit(b.session, c.title, c.qty, c.unit);
        EXPECT_EQ(outcome.message.empty(), !c.refused);
        EXPECT_EQ(b.item.Sheet_Title, c.want_title);
        EXPECT_EQ(b.item.Base_Qty, c.want_qty);
    }
}

}  // namespace
