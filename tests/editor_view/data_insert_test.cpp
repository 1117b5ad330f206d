// Adding data: the summary-row dialog's list and its direct-labour row, the new item's number and code, a
// new row at the end or before the direct-labour row (the rows after it renumbered with their lump lines),
// an existing row, the labour classes taken or none, a registered breakdown; the breakdown dialog's labour
// row and expense line. Each result also goes through the editor's redraw: written, read back and drawn.
#include "editor/view/data_insert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_writer.h"
#include "editor/view/editor_data.h"
#include "editor/view/main_view.h"
#include "editor/view/result_file.h"
#include "editor/view/row_editor_view.h"
#include "support/temp_folder.h"

namespace {

using namespace editor;
namespace fs = std::filesystem;

// Builds a small two-table statement in memory, adds rows, items and lines to it, and checks the
// numbers, codes and counts that come out. Breakdown, Row and Put assemble the parts; Statement
// writes them out as text and reads them back, so a test starts from a model as the reader leaves
// it. Several tests check the changed model and then its Round_Trip copy, so a result that holds
// only in memory fails. Rows, lines and breakdown rows are filled from index 1, with an empty
// element at 0. The insert calls act on the model's current selection, which a test has to set
// first.
Estimate_Line Line(std::string name, std::string spec, double qty, std::string unit, double price) {
    Estimate_Line line;
    line.Name = std::move(name);
    line.Spec = std::move(spec);
    line.Qty = qty;
    line.Unit = std::move(unit);
    line.Unit_Price = price;
    return line;
}

// A breakdown item numbered `n`; with `classes` it has two labour classes and one breakdown row, else
// one expense line only.
Estimate_Item Breakdown(std::int32_t n, bool classes) {
    Estimate_Item item;
    // Pads the number to three digits: 3 gives "$TT003" and 40 gives "$TT040". This holds for 1 to
    // 99, which covers the numbers used here.
    item.Type_Code = "$TT0" + std::string(n < 10 ? "0" : "") + std::to_string(n);
    // The item carries its own number here, and Put takes the item's place in the row from it.
    item.Block_Mode = n;
    item.Sheet_Title = "項目" + std::to_string(n);
    item.Base_Qty = 1;
    item.Value_16 = 1;
    item.Value_48 = 1;
    item.Base_Unit = "式";
    item.TT_Line_Count = 1;
    // The text of an expense line stands in Spec and Name stays empty, which is also the shape the
    // tests expect of a newly added line.
    item.TT_Lines = {Estimate_Line{}, Line("", "旅費", 1, "式", 1000)};
    if (classes) {
        // With these two prices and 1 man-day of class 1, the labour amount of the row is 1 ×
        // 30000; the expense line adds 1000. FromARegisteredBreakdown relies on both figures.
        item.Head_Count = 2;
        item.Heads.Set_Name(1, "技師A");
        item.Heads.Set_Value(1, 30000);
        item.Heads.Set_Name(2, "技師B");
        item.Heads.Set_Value(2, 20000);
        item.Breakdown_Count = 1;
        // Two elements for one row, because element 0 is the filler and the row itself is element
        // 1.
        item.Breakdown_Rows.resize(2);
        item.Breakdown_Rows[1].Name = "作業";
        item.Breakdown_Rows[1].Values[1] = 1;
    }
    item.Line_Count = 1;
    return item;
}

Estimate_Row Row(std::int32_t r, std::string name) {
    Estimate_Row row;
    // Gives a code in the three-digit form only for a row number below 10.
    row.Row_Code = "$M00" + std::to_string(r);
    row.Row_No = r;
    row.Row_Name = std::move(name);
    return row;
}

// Stores the item under its own number, not behind the last one. Item_Count is therefore the
// highest number in the row: row 1 of the design table ends with Item_Count 10 although it holds
// one item, and the places below stay empty.
void Put(Estimate_Row& row, Estimate_Item item) {
    // Copied out first, because the item is moved from on the last line while its number is still
    // needed as the index.
    const std::int32_t n = item.Block_Mode;
    // The maximum keeps the list from shrinking, and so from losing an item, when a lower number
    // is put in after a higher one.
    row.Item_Count = std::max(row.Item_Count, n);
    row.Items.Resize(row.Item_Count);
    row.Items[n] = std::move(item);
}

// Table 1 "測量業務": row 1 with the items 1 and 2, row 2 with item 3, all with labour classes. Table 2
// "設計業務", without classes: rows 1-4 with the items 10, 20, 30 and 40, and row 5 the lump item whose
// lines are 直接人件費 and 諸経費. Written and read back as the editor reads it.
Estimate_Model Statement() {
    Estimate_Model model;
    // Three elements for two tables, so that a table's index equals its Domain_No.
    model.Estimate_Tables.resize(3);
    Estimate_Table& survey = model.Estimate_Tables[1];
    survey.Domain_Code = "$K001";
    survey.Domain_No = 1;
    survey.Domain_Name = "測量業務";
    survey.Row_Count = 2;
    survey.Rows = {Estimate_Row{}, Row(1, "基準点測量"), Row(2, "水準測量")};
    Put(survey.Rows[1], Breakdown(1, true));
    Put(survey.Rows[1], Breakdown(2, true));
    Put(survey.Rows[2], Breakdown(3, true));
    Estimate_Table& design = model.Estimate_Tables[2];
    design.Domain_Code = "$K002";
    design.Domain_No = 2;
    design.Domain_Name = "設計業務";
    design.Row_Count = 5;
    design.Rows = {Estimate_Row{}, Row(1, "予備設計"), Row(2, "詳細設計"),
                   Row(3, "照査"), Row(4, "報告書"),   Row(5, "直接経費")};
    // The numbers run on over the whole statement and leave gaps; 40 is the highest, so the next
    // free number is 41, the one most tests expect.
    for (std::int32_t r = 1; r <= 4; ++r)
        Put(design.Rows[static_cast<std::size_t>(r)], Breakdown(10 * r, false));
    Estimate_Row& lump = design.Rows[5];
    lump.Items.Reset(0);
    // The code in item 0 marks the row as a lump row; it has no numbered items.
    lump.Items[0].Type_Code = Lump_Code;
    lump.Base_Item_Count = 5;
    lump.Base_Items.Reset(5);
    // The lines are filed under the row's own number, 5. Whoever renumbers the row has to move
    // them to the new number too, or they are no longer found under it.
    Estimate_Item& lines = lump.Base_Items[5];
    lines.Line_Count = 2;
    lines.Lines = {Estimate_Line{}, Line(Direct_Labour_Name, "", 1, "式", 5000),
                   Line("諸経費", "", 1, "式", 800)};
    lump.Base_Items[0].Base_Qty = 1;
    model.Current_Table = 2;

    Estimate_Model read;
    const Read_Report report = Estimate_Text_Read(Estimate_File_Text(model), "x.dat", read);
    // EXPECT and not ASSERT, since an ASSERT returns without a value and cannot be used in a
    // function that returns the model.
    EXPECT_TRUE(report.ok) << report.detail;
    // The selection is set on the model that was read, so the tests do not depend on the text
    // carrying it.
    read.Current_Table = 2;
    return read;
}

// The model written and read back as every editor redraw does.
Estimate_Model Round_Trip(Estimate_Model& model) {
    Estimate_Model read;
    const Read_Report report = Estimate_Text_Read(Estimate_File_Text(model), "x.dat", read);
    EXPECT_TRUE(report.ok) << report.detail;
    // Of the selection only the table is carried over, so Current_Row and Current_Item have to be
    // checked on the original model.
    read.Current_Table = model.Current_Table;
    return read;
}

// Indexes the tables and rows without a bounds check: the caller must name a table and a row that
// exist.
const Estimate_Item& Item_At(const Estimate_Model& model, std::int32_t t, std::int32_t r, std::int32_t n) {
    return model.Estimate_Tables[static_cast<std::size_t>(t)].Rows[static_cast<std::size_t>(r)].Items[n];
}

TEST(DataInsert, RowListAndTheDirectLabourRow) {
    const Estimate_Model model = Statement();
    // The first entry stands for a new row and has an empty key. The other keys hold the row's
    // name, its table and its row number, so "Meisai=水準測量=1=2" is row 2 of table 1.
    EXPECT_EQ(
        Insert_Row_List(model, 1),
        (std::vector<Insert_List_Line>{
            {"新規内容", ""}, {"基準点測量", "Meisai=基準点測量=1=1"}, {"水準測量", "Meisai=水準測量=1=2"}}));
    // The lump row has no items and is not listed.
    EXPECT_EQ(Insert_Row_List(model, 2).size(), 5u);
    // The position is the number of the row whose lines include the direct-labour one; 0 means
    // that the table has no such row.
    EXPECT_EQ(Direct_Cost_Position(model, 2), 5);
    EXPECT_EQ(Direct_Cost_Position(model, 1), 0);
    // One above the highest item number of the whole statement, 40 in table 2, and not of a single
    // table.
    EXPECT_EQ(New_Item_No(model), 41);
}

TEST(DataInsert, SummaryItemCases) {
    struct Case {
        const char* what;
        std::int32_t table;
        // A function and not a ready value, because the key or position is worked out from the
        // model that the loop builds afresh for each case.
        std::function<Insert_Choice(const Estimate_Model&)> choose;
        std::int32_t row;        // the new item's row
        std::int32_t row_count;  // the table's rows afterwards
        const char* row_code;
        bool classes;
    };
    // The expected labour classes follow the table that receives the item. The third case starts
    // in table 2 but picks a row of table 1, so it gets classes and leaves that table's row count
    // at 2.
    const Case cases[] = {
        {"a new row at the end of a table without classes", 2,
         [](const Estimate_Model&) { return Insert_Choice{}; }, 6, 6, "$M006", false},
        {"a new row before the direct-labour row", 2,
         [](const Estimate_Model& m) {
             return Insert_Choice{"", true, Direct_Cost_Position(m, 2), "新規内容"};
         },
         5, 6, "$M005", false},
        {"an existing row of another table", 2,
         [](const Estimate_Model& m) {
             return Insert_Choice{Insert_Row_List(m, 1)[2].Key, false, 0, "水準測量"};
         },
         2, 2, "$M002", true},
        {"a new row in a table with classes", 1, [](const Estimate_Model&) { return Insert_Choice{}; }, 3, 3,
         "$M003", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Estimate_Model model = Statement();
        model.Current_Table = c.table;
        ASSERT_TRUE(Insert_Summary_Item(model, c.choose(model)));
        // Read after the insert because choosing a row of another table moves the selection there:
        // the third case starts with table 2 and ends in table 1.
        const std::int32_t t = model.Current_Table;
        EXPECT_EQ(model.Current_Row, c.row);
        EXPECT_EQ(model.Current_Item, 41);
        // The list holds a copy of the model taken before Round_Trip runs, so the first pass sees
        // the plain result of the insert.
        for (const Estimate_Model& m : {model, Round_Trip(model)}) {
            const Estimate_Table& table = m.Estimate_Tables[static_cast<std::size_t>(t)];
            EXPECT_EQ(table.Row_Count, c.row_count);
            EXPECT_EQ(table.Rows[static_cast<std::size_t>(c.row)].Row_Code, c.row_code);
            const Estimate_Item& item = Item_At(m, t, c.row, 41);
            EXPECT_EQ(item.Type_Code, "$TT041");
            EXPECT_EQ(item.Block_Mode, 41);
            EXPECT_EQ(item.Line_Flag, 1);
            EXPECT_EQ(item.Label_13, "新規内容");
            EXPECT_EQ(item.Base_Unit, "式");
            EXPECT_EQ(item.Base_Qty, 1);
            EXPECT_EQ(item.TT_Line_Count, 1);
            EXPECT_EQ(item.TT_Lines[1].Spec, "新規内容");
            EXPECT_EQ(item.Line_Count, 1);
            // Where there are classes the item begins with one breakdown row beside its expense
            // line; without them it has the expense line alone.
            EXPECT_EQ(item.Breakdown_Count, c.classes ? 1 : 0);
            EXPECT_EQ(item.Heads.Names(2), c.classes ? "技師B" : "");
            // Needed as a guard: without classes there is no breakdown row 1 to look at.
            if (c.classes) {
                EXPECT_EQ(item.Head_Count, 2);
                EXPECT_EQ(item.Heads.Values(1), 30000);
                EXPECT_EQ(item.Breakdown_Rows[1].Name, "新規内容");
            }
        }
    }
}

TEST(DataInsert, RowsAfterTheNewRowMoveWithTheirLumpLines) {
    Estimate_Model model = Statement();
    // Position 5 is where the lump row stands, so the new row takes number 5 and the lump row
    // becomes row 6.
    ASSERT_TRUE(Insert_Summary_Item(model, {"", true, 5, "新規内容"}));
    for (const Estimate_Model& m : {model, Round_Trip(model)}) {
        const Estimate_Table& table = m.Estimate_Tables[2];
        const Estimate_Row& added = table.Rows[5];
        EXPECT_EQ(added.Row_No, 5);
        EXPECT_EQ(added.Row_Name, "新規内容");
        const Estimate_Row& moved = table.Rows[6];
        EXPECT_EQ(moved.Row_No, 6);
        // Only Row_No is counted up; the row keeps the code it had before the move.
        EXPECT_EQ(moved.Row_Code, "$M005");
        EXPECT_EQ(moved.Row_Name, "直接経費");
        // The lump lines go from number 5 to number 6 together with their row, and the count
        // follows as the highest number.
        EXPECT_EQ(moved.Base_Item_Count, 6);
        // Stops the test here if the lines were not moved, since the next check dereferences the
        // result.
        ASSERT_NE(moved.Base_Items.Find(6), nullptr);
        EXPECT_EQ(moved.Base_Items.Find(6)->Lines[1].Name, Direct_Labour_Name);
        EXPECT_EQ(Direct_Cost_Position(m, 2), 6);
        EXPECT_EQ(table.Rows[4].Row_Name, "報告書");
    }
}

TEST(DataInsert, NumbersGoOnAcrossInsertsAndTables) {
    Estimate_Model model = Statement();
    // Two inserts in a row give items 41 and 42 in rows 6 and 7. The later one in table 1 then
    // gets 43, because the numbering does not start again per table.
    ASSERT_TRUE(Insert_Summary_Item(model, {}));
    ASSERT_TRUE(Insert_Summary_Item(model, {}));
    EXPECT_EQ(model.Current_Row, 7);
    EXPECT_EQ(model.Estimate_Tables[2].Rows[7].Row_Code, "$M007");
    EXPECT_EQ(Item_At(model, 2, 7, 42).Type_Code, "$TT042");
    model.Current_Table = 1;
    ASSERT_TRUE(Insert_Summary_Item(model, {}));
    EXPECT_EQ(Item_At(model, 1, 3, 43).Type_Code, "$TT043");
    // The statement has tables 1 and 2 only, so a selection of 3 must be refused with false.
    model.Current_Table = 3;
    EXPECT_FALSE(Insert_Summary_Item(model, {}));
}

// The item added to a table without classes stays in the statement through the editor's redraw and a
// save and reopen: in the table's grid and in the main window's tree.
TEST(DataInsert, AnItemWithoutClassesSurvivesTheRedraw) {
    test_support::Temp_Folder folder;
    fs::create_directories(folder / "data");
    Editor_Session session;
    session.Program_Folder = folder.Path();
    session.model = Statement();
    ASSERT_TRUE(Insert_Summary_Item(session.model, {}));
    // The second round starts from what the first one wrote and read back, so a loss that shows
    // only after a full cycle is caught.
    for (int redraw = 0; redraw < 2; ++redraw) {
        SCOPED_TRACE(redraw);
        const Row_View_Result drawn = Init_Row_View(session);
        ASSERT_TRUE(drawn.closing.ok) << drawn.closing.message;
        const Row_View again = Draw_Row_View(session);
        bool in_grid = false;
        // The grid key holds the name, table, row and item, here table 2, row 6, item 41; the tree
        // key below is made of the same three numbers.
        for (int l = 0; l < again.grid.Lines(); ++l)
            if (again.grid.Key(l) == "Tanka=新規内容=2=6=41") in_grid = true;
        EXPECT_TRUE(in_grid);
        const Main_View main = Build_Main_View(session.model);
        EXPECT_TRUE(std::find(main.nodes.begin(), main.nodes.end(),
                              Tree_Node{"child2-6-41", "child2-6", "［新規内容］"}) != main.nodes.end());
    }
    Estimate_Model reopened;
    ASSERT_TRUE(Read_Statement(session.Data_File(), reopened).report.ok);
    // A line count of 0 would keep the item out of the main window's tree, so the 1 has to survive
    // in the file.
    EXPECT_EQ(Item_At(reopened, 2, 6, 41).Line_Count, 1);
}

TEST(DataInsert, FromARegisteredBreakdown) {
    Estimate_Model source = Statement();
    Estimate_Table& table = source.Estimate_Tables[1];
    Estimate_Item registered = Item_At(source, 1, 1, 1);
    // A title of its own, so that the check further down can tell the registered breakdown from
    // the default one of a new item.
    registered.Sheet_Title = "登録した代価";
    std::string text = Daika_Placeholder_Text();
    text += Daika_Block_Text(1, "代価A", table, table.Rows[1], registered);
    const Daika_Read read = Daika_Text_Read(text);

    Estimate_Model model = Statement();
    const Daika_Load_Result result =
        Insert_Registered_Item(model, {"", true, 5, "代価A"}, read, 1, "original.roro");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(model.Current_Row, 5);
    // The loaded item gets the next free number, 41, and not the number 1 it had in the source
    // statement.
    const Estimate_Item& item = Item_At(model, 2, 5, 41);
    EXPECT_EQ(item.Type_Code, "$TT041");
    EXPECT_EQ(item.Sheet_Title, "登録した代価");
    EXPECT_EQ(item.Heads.Names(1), "技師A");
    EXPECT_EQ(item.Breakdown_Rows[1].Labour_Amount, 30000);
    // The labour amount of 30000 plus the expense line of 1000, so the amounts are worked out as
    // part of the insert.
    EXPECT_EQ(item.Value_51, 31000);

    // A breakdown that cannot be loaded adds nothing.
    Estimate_Model untouched = Statement();
    // The text holds block 1 only, so asking for block 2 fails. The message must name the file it
    // was given.
    const Daika_Load_Result missing = Insert_Registered_Item(untouched, {}, read, 2, "original.roro");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("original.roro"), std::string::npos);
    EXPECT_EQ(untouched.Estimate_Tables, Statement().Estimate_Tables);
}

TEST(DataInsert, BreakdownLinesCases) {
    struct Case {
        const char* what;
        std::int32_t table, row, item;
        Breakdown_Insert_Kind kind;
        std::int32_t breakdown_count, line_count, tt_line_count;
    };
    // Line_Count follows the breakdown rows when the item has some, and the expense lines
    // otherwise. Hence an added expense line leaves it at 1 on item 1, which has a row, but raises
    // it to 2 on item 10, which has none.
    const Case cases[] = {
        {"作業 on an item without rows", 2, 1, 10, Breakdown_Insert_Kind::Work, 1, 1, 1},
        {"作業 after a row", 1, 1, 1, Breakdown_Insert_Kind::Work, 2, 2, 1},
        {"費目 after a line", 1, 1, 1, Breakdown_Insert_Kind::Expense, 1, 1, 2},
        {"費目 on an item without rows", 2, 1, 10, Breakdown_Insert_Kind::Expense, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Estimate_Model model = Statement();
        model.Current_Table = c.table;
        model.Current_Row = c.row;
        model.Current_Item = c.item;
        ASSERT_TRUE(Insert_Breakdown_Line(model, c.kind, "追加"));
        for (const Estimate_Model& m : {model, Round_Trip(model)}) {
            const Estimate_Item& item = Item_At(m, c.table, c.row, c.item);
            EXPECT_EQ(item.Breakdown_Count, c.breakdown_count);
            EXPECT_EQ(item.Line_Count, c.line_count);
            EXPECT_EQ(item.TT_Line_Count, c.tt_line_count);
            if (c.kind == Breakdown_Insert_Kind::Work) {
                // The new row goes to the end, so the expected count is also its index.
                const Breakdown_Row& row = item.Breakdown_Rows[static_cast<std::size_t>(c.breakdown_count)];
                EXPECT_EQ(row.Name, "追加");
                EXPECT_EQ(row.Code, "");
                // The man-days of a new row start at zero for every class; only the name is filled
                // in.
                EXPECT_EQ(row.Values, (std::array<double, 11>{}));
            } else {
                const Estimate_Line& line = item.TT_Lines[static_cast<std::size_t>(c.tt_line_count)];
                EXPECT_EQ(line.Spec, "追加");
                EXPECT_EQ(line.Unit, "式");
            }
        }
    }
    Estimate_Model model = Statement();
    model.Current_Row = 1;
    // Row 1 of table 2 ends at item 10, so 11 is no item. The call must refuse it and leave the
    // tables as they were.
    model.Current_Item = 11;
    EXPECT_FALSE(Insert_Breakdown_Line(model, Breakdown_Insert_Kind::Work, "追加"));
    EXPECT_EQ(model.Estimate_Tables, Statement().Estimate_Tables);
}

}  // namespace
