// The labour-class dialog on a hand-built breakdown: what it starts from, and what "OK" stores or refuses
// for the edits an estimator makes to the class names, prices and heading boxes.
#include "editor/view/setb_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/view/price_sheet_view.h"

namespace {

using namespace editor;

// Position sets the class number and the dialog column, both counted from 1: 技師Ｂ is third here, so
// it is class 3 in column 3. The prices all differ, so a shifted or swapped column fails a
// comparison.
const std::vector<std::pair<std::string, double>> Classes{
    {"技師長", 60000}, {"技師Ａ", 50000}, {"技師Ｂ", 40000}, {"技術員", 30000}, {"製図工", 20000}};

// Table 1, row 1, item 3: a breakdown with the five classes above and two rows.
Estimate_Model Model() {
    Estimate_Model model;
    // Tables, rows and breakdown rows are numbered from 1 and element 0 stays unused, so a size of
    // 2 makes one table.
    model.Estimate_Tables.assign(2, Estimate_Table{});
    Estimate_Table& table = model.Estimate_Tables[1];
    table.Row_Count = 1;
    table.Rows.assign(2, Estimate_Row{});
    Estimate_Row& row = table.Rows[1];
    row.Row_No = 1;
    row.Item_Count = 3;
    row.Items.Reset(3);
    Estimate_Item& item = row.Items[3];
    item.Type_Code = "$TT003";
    item.Sheet_Title = "基準点測量";
    item.Base_Qty = 2.5;
    item.Base_Unit = "点";
    // The count is held apart from the names and prices in Heads, so the two have to be set
    // together.
    item.Head_Count = static_cast<std::int32_t>(Classes.size());
    for (std::size_t j = 0; j < Classes.size(); ++j) {
        item.Heads.Set_Name(j + 1, Classes[j].first);
        item.Heads.Set_Value(j + 1, Classes[j].second);
    }
    item.Breakdown_Count = item.Line_Count = 2;
    item.Breakdown_Rows.assign(3, Breakdown_Row{});
    // Index 0 is unused here as well: the five ones belong to classes 1 to 5.
    for (std::size_t k = 1; k <= 2; ++k) item.Breakdown_Rows[k].Values = {0, 1, 1, 1, 1, 1};
    // Class_Sheet_Load and Class_Sheet_Commit are given no item number, so these three select the
    // item they work on.
    model.Current_Table = 1;
    model.Current_Row = 1;
    model.Current_Item = 3;
    return model;
}

const Estimate_Item& Item(const Estimate_Model& model) {
    return model.Estimate_Tables[1].Rows[1].Items[3];
}

// The sheet is filled from the drawn heading lines as well as from the model, so the breakdown is
// drawn first.
Class_Sheet Loaded(Estimate_Model& model) {
    return Class_Sheet_Load(model, Draw_Breakdown_View(model).grid);
}

TEST(ClassSheet, StartsFromTheBreakdownGridAndTheItem) {
    Estimate_Model model = Model();
    const Class_Sheet sheet = Loaded(model);
    EXPECT_EQ(sheet.cells[0], (std::array<std::string, 11>{"種別", "技師長", "技師Ａ", "技師Ｂ", "技術員",
                                                           "製図工", "", "", "", "金額", "適用"}));
    EXPECT_EQ(sheet.cells[1], (std::array<std::string, 11>{"", "60000", "50000", "40000", "30000", "20000",
                                                           "", "", "", "", ""}));
    EXPECT_EQ(sheet.Title, "基準点測量");
    EXPECT_EQ(sheet.Base_Qty, "2.5");
    EXPECT_EQ(sheet.Base_Unit, "点");
    EXPECT_EQ(sheet.Table_Label, "第 3 表");
}

TEST(ClassSheet, AnItemWithoutBreakdownRowsKeepsItsClasses) {
    Editor_Session session;
    Estimate_Model& model = session.model = Model();
    Estimate_Item& item = model.Estimate_Tables[1].Rows[1].Items[3];
    item.Breakdown_Count = 0;
    item.Breakdown_Rows.clear();
    // One TT line takes the place of the two breakdown rows, and Line_Count has to follow it down
    // to 1.
    item.TT_Line_Count = item.Line_Count = 1;
    item.TT_Lines.assign(2, Estimate_Line{});
    const Class_Sheet sheet = Loaded(model);
    EXPECT_EQ(sheet.cells[0][1], "技師長");
    EXPECT_EQ(sheet.cells[1][5], "20000");
    EXPECT_EQ(sheet.cells[0][9], "金額");
    // The stored count follows the prices in the sheet, so classes missing from the loaded sheet
    // would be lost by this unedited OK.
    ASSERT_TRUE(Class_Sheet_Commit(session, sheet).changed);
    EXPECT_EQ(item.Head_Count, 5);
}

// The list may be longer than the count: clearing the fifth price gives a count of 4 with five
// heads still stored.
struct Stored {
    std::int32_t count;
    std::vector<std::pair<std::string, double>> heads;  // Names(1..) and Values(1..) up to the last set
};

TEST(ClassSheet, OkStoresOrRefusesAsATable) {
    struct Case {
        const char* what;
        std::function<void(Class_Sheet&)> edit;
        std::string refusal;  // empty: stored
        // Not read for a refused case, where the whole item is compared with its earlier state
        // instead.
        Stored stored;
    };
    const auto All = Classes;
    const auto Plus = [](std::pair<std::string, double> extra) {
        auto heads = Classes;
        heads.push_back(std::move(extra));
        return heads;
    };
    auto renamed = Classes;
    // Index 1 is class 2, which the matching case edits in column 2.
    renamed[1] = {"主任技師", 55000};
    const std::vector<Case> cases{
        {"OK at once keeps every class", [](Class_Sheet&) {}, "", {5, All}},
        {"the last price cleared: one class fewer, its name and price kept beyond the count",
         [](Class_Sheet& s) { s.cells[1][5].clear(); },
         "",
         {4, All}},
        {"a class added in column 6",
         [](Class_Sheet& s) {
             s.cells[0][6] = "測量助手";
             s.cells[1][6] = "18000.5";
         },
         "",
         {6, Plus({"測量助手", 18000.5})}},
        {"a price without a name: an empty name",
         [](Class_Sheet& s) { s.cells[1][6] = " 100 "; },
         "",
         {6, Plus({"", 100})}},
        {"a renamed class and a new price",
         [](Class_Sheet& s) {
             s.cells[0][2] = "主任技師";
             s.cells[1][2] = "55000";
         },
         "",
         {5, renamed}},
        {"a gap",
         [](Class_Sheet& s) { s.cells[1][2].clear(); },
         "2 列目の単価が空です。単価は 1 列目から空けずに入力して下さい。",
         {5, All}},
        {"a price that is not a number",
         [](Class_Sheet& s) { s.cells[1][3] = "4万"; },
         "3 列目の単価「4万」は数値ではありません。",
         {5, All}},
        {"a base quantity of 0",
         [](Class_Sheet& s) { s.Base_Qty = "0"; },
         "基準数量は 0 にできません。",
         {5, All}},
        {"a base quantity that is not a number",
         [](Class_Sheet& s) { s.Base_Qty = "2点"; },
         "基準数量「2点」は数値ではありません。",
         {5, All}},
        {"an empty base quantity",
         [](Class_Sheet& s) { s.Base_Qty.clear(); },
         "基準数量「」は数値ではありません。",
         {5, All}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new session for each case keeps one case's stored classes out of the next.
        Editor_Session session;
        Estimate_Model& model = session.model = Model();
        Class_Sheet sheet = Loaded(model);
        c.edit(sheet);
        // Copied after drawing and loading, so a difference found later can only come from the
        // commit.
        const Estimate_Model before = model;
        const Edit_Outcome outcome = Class_Sheet_Commit(session, sheet);
        EXPECT_EQ(outcome.message, c.refusal);
        if (!c.refusal.empty()) {
            EXPECT_EQ(outcome.title, "編集確認");
            EXPECT_FALSE(outcome.changed);
            // Comparing the whole item also catches a refusal that comes after part of the sheet
            // was stored.
            EXPECT_TRUE(Item(model) == Item(before));
            continue;
        }
        EXPECT_TRUE(outcome.changed);
        const Estimate_Item& item = Item(model);
        EXPECT_EQ(item.Head_Count, c.stored.count);
        // Runs over the expected heads, not Head_Count, so a price kept beyond the count is
        // checked too.
        for (std::size_t j = 0; j < c.stored.heads.size(); ++j) {
            EXPECT_EQ(item.Heads.Names(j + 1), c.stored.heads[j].first) << j + 1;
            EXPECT_EQ(item.Heads.Values(j + 1), c.stored.heads[j].second) << j + 1;
        }
        // The slot after the last expected head must have no name: slot 6 after five heads, slot 7
        // after six.
        EXPECT_EQ(item.Heads.Names(c.stored.heads.size() + 1), "");
    }
}

TEST(ClassSheet, OkStoresTheHeadingBoxes) {
    Editor_Session session;
    Estimate_Model& model = session.model = Model();
    Class_Sheet sheet = Loaded(model);
    sheet.Title = "水準測量";
    sheet.Base_Qty = "4";
    sheet.Base_Unit = "km";
    ASSERT_TRUE(Class_Sheet_Commit(session, sheet).changed);
    EXPECT_EQ(Item(model).Sheet_Title, "水準測量");
    EXPECT_EQ(Item(model).Base_Qty, 4);
    EXPECT_EQ(Item(model).Base_Unit, "km");
    // The breakdown editor then draws the classes as stored.
    const Breakdown_View view = Draw_Breakdown_View(model);
    EXPECT_EQ(view.heading->Title, "水準測量");
    // Column 5 is the last class, so changing only the heading boxes must leave the class list
    // whole.
    EXPECT_EQ(view.grid.Text(0, 5), "製図工");
}

}  // namespace
