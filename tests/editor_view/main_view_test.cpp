// The main window's view worked out from hand-built statements: the tree's keys and texts with their skip
// rules, the summary grid's lines, the header's totals, and how tree keys, grid keys and the typed
// adjustment are read back.
#include "editor/view/main_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/typed_numbers.h"

namespace {

using namespace editor;

// Builds statements from short nested descriptions and checks what the main window would show for
// them. Statement turns the table, row and item specs into a model whose lists are indexed by
// number; Build_Main_View derives the tree nodes, the grid lines and the header from it. Keys and
// Grid_Keys cut a view down to its keys, so that a case can state which entries appear and in
// which order. The last tests go the other way and read a clicked key or a typed amount back into
// numbers.
struct Item_Spec {
    int k;
    std::string type = "$T001";
    int lines = 1;
    int has_breakdown = 0;
    std::string title = "";
};
struct Row_Spec {
    std::string name;
    std::vector<Item_Spec> items = {};
    // Only the count matters to these tests; the base items themselves are left empty.
    int base_items = 0;
};
struct Table_Spec {
    // The table's own number, which is also its index in the model and part of its keys.
    int n;
    std::string name;
    std::vector<Row_Spec> rows = {};
    // Ends up in Total_Flag, which the grid prints as the table's amount.
    int total = 0;
};

Estimate_Model Statement(const std::vector<Table_Spec>& tables) {
    Estimate_Model model;
    model.Head_Blocks[1].Title = "業務A";
    // The list is sized by the highest table number, not by how many tables are given. Tables 1
    // and 3 make four elements, of which 0 and 2 stay empty.
    int highest = 0;
    for (const Table_Spec& t : tables) highest = std::max(highest, t.n);
    model.Estimate_Tables.assign(static_cast<std::size_t>(highest) + 1, Estimate_Table{});
    for (const Table_Spec& t : tables) {
        Estimate_Table& table = model.Estimate_Tables[static_cast<std::size_t>(t.n)];
        table.Domain_Name = t.name;
        table.Domain_No = t.n;
        table.Total_Flag = t.total;
        table.Row_Count = static_cast<std::int32_t>(t.rows.size());
        // One element more than there are rows, as rows count from 1; the spec at index r goes to
        // row r + 1.
        table.Rows.assign(t.rows.size() + 1, Estimate_Row{});
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            Estimate_Row& row = table.Rows[r + 1];
            row.Row_Name = t.rows[r].name;
            // The highest item number and not the number of items: a row with item 5 alone gets
            // Item_Count 5. The list has to be sized to it before the items are filled in.
            for (const Item_Spec& i : t.rows[r].items) row.Item_Count = std::max(row.Item_Count, i.k);
            row.Items.Reset(row.Item_Count);
            for (const Item_Spec& i : t.rows[r].items) {
                Estimate_Item& item = row.Items[i.k];
                item.Type_Code = i.type;
                item.Line_Count = i.lines;
                item.Has_Breakdown = i.has_breakdown;
                item.Sheet_Title = i.title;
            }
            row.Base_Item_Count = t.rows[r].base_items;
            row.Base_Items.Reset(row.Base_Item_Count);
        }
    }
    // Without this the view leaves the amounts empty; the test for invalid totals switches it off
    // again.
    model.Totals_Valid = true;
    return model;
}

std::vector<std::string> Keys(const Main_View& view) {
    std::vector<std::string> keys;
    for (const Tree_Node& node : view.nodes) keys.push_back(node.key);
    return keys;
}
// The key sits in a column of the grid line itself, so it is picked out by its column index.
std::vector<std::string> Grid_Keys(const Main_View& view) {
    std::vector<std::string> keys;
    for (const Grid_Cells& line : view.grid_lines) keys.push_back(line[Grid_Key_Column]);
    return keys;
}

struct Tree_Case {
    const char* what;
    std::vector<Table_Spec> tables;
    std::vector<std::string> keys;
    std::vector<std::string> grid_keys;
};

// A key is made of the statement's own numbers: "r3" is table 3, "child3-1" its row 1 and
// "child3-1-5" item 5 of that row. Skipped entries do not shift the numbers of the others.
TEST(MainView, TreeNodesAndGridLinesFollowTheSkipRules) {
    // The tree and the grid skip by different rules. A table with rows has a grid line even when
    // none of its rows reaches the tree, and a row whose items are all left out would still have
    // its own node.
    const std::vector<Tree_Case> cases = {
        {"rows without items or base items: a grid line, no node",
         {{1, "測量業務", {{"行1"}, {"行2"}}}},
         {"t"},
         {"RKousyu=1"}},
        {"a row with a $T999 entry: neither it nor its items, the line kept",
         {{1, "測量業務", {{"作業", {{1, "$T001", 2}}}, {"率", {{2, "$T001", 1}, {3, "$T999", 1}}}}}},
         {"t", "r1", "child1-1", "child1-1-1"},
         {"RKousyu=1"}},
        {"a row with a $TT999 entry likewise",
         {{2, "設計業務", {{"率", {{1, "$TT999", 1}}}, {"作業", {{2, "$TT001", 3}}}}}},
         {"t", "r2", "child2-2", "child2-2-2"},
         {"RKousyu=2"}},
        {"an item without lines and a breakdown-only item get no node; their row does",
         {{1, "測量業務", {{"作業", {{1, "$T001", 0}, {2, "$T001", 1, 1}, {3, "$T001", 4}}}}}},
         {"t", "r1", "child1-1", "child1-1-3"},
         {"RKousyu=1"}},
        {"a row of base items alone: the table node, no row node",
         {{1, "測量業務", {{"一式", {}, 1}, {"行", {}}}}},
         {"t", "r1"},
         {"RKousyu=1"}},
        {"tables without rows have neither node nor line; numbers are kept",
         {{1, "測量業務", {}}, {3, "土質調査", {{"作業", {{5, "$T001", 1}}}}}},
         {"t", "r3", "child3-1", "child3-1-5"},
         {"RKousyu=3"}},
    };
    for (const Tree_Case& c : cases) {
        SCOPED_TRACE(c.what);
        Estimate_Model model = Statement(c.tables);
        const Main_View view = Build_Main_View(model);
        EXPECT_EQ(Keys(view), c.keys);
        // Compares whole lists, so a wrong order fails as well as a missing or extra entry.
        EXPECT_EQ(Grid_Keys(view), c.grid_keys);
    }
}

TEST(MainView, NodeTextsParentsAndGridCells) {
    Estimate_Model model =
        Statement({{1,
                    "測量業務",
                    {{"基準点測量", {{1, "$T001", 2, 0, "作業計画"}, {2, "$T001", 1, 0, "選点"}}}},
                    1234567}});
    const Main_View view = Build_Main_View(model);
    // Each node comes after its parent, so a tree filled in this order finds the parent already
    // there. Table names stand in 【】 and item titles in ［］, while a row shows its plain name.
    const std::vector<Tree_Node> expected = {
        {"t", "", "業務A"},
        {"r1", "t", "【測量業務】"},
        {"child1-1", "r1", "基準点測量"},
        {"child1-1-1", "child1-1", "［作業計画］"},
        {"child1-1-2", "child1-1", "［選点］"},
    };
    EXPECT_EQ(view.nodes, expected);
    ASSERT_EQ(view.grid_lines.size(), 1u);
    // The amount as plain digits, unlike the header's totals.
    EXPECT_EQ(view.grid_lines[0], (Grid_Cells{"測量業務", "式", "1", "1234567", "RKousyu=1"}));
}

TEST(MainView, FourteenTablesFillGridLinesOneToFourteen) {
    std::vector<Table_Spec> tables;
    for (int n = 1; n <= 14; ++n)
        tables.push_back({n, "表" + std::to_string(n), {{"行", {{1, "$T001", 1}}}}, n});
    Estimate_Model model = Statement(tables);
    const Main_View view = Build_Main_View(model);
    ASSERT_EQ(view.grid_lines.size(), 14u);
    // The lines have to fit into one less than Grid_Lines.
    EXPECT_LE(static_cast<int>(view.grid_lines.size()), Grid_Lines - 1);
    for (int n = 1; n <= 14; ++n) {
        // The view's lines count from 0 and the tables from 1, hence n - 1.
        EXPECT_EQ(view.grid_lines[static_cast<std::size_t>(n - 1)][0], "表" + std::to_string(n));
        EXPECT_EQ(view.grid_lines[static_cast<std::size_t>(n - 1)][4], "RKousyu=" + std::to_string(n));
    }
}

struct Total_Case {
    std::int32_t grand, adjustment;
    const char* net;
    const char* tax;
    const char* total;
};

TEST(MainView, HeaderTotalsTaxOnTheNetTotal) {
    // The tax is 10 % of the grand total less the adjustment, with halves rounded up: 12345 gives
    // 1234.5, so 1,235 and a total of 13,580. When the adjustment is larger than the total, as
    // with 100 and 300, the amounts go negative and the minus follows the yen sign.
    const std::vector<Total_Case> cases = {
        {5, 0, "¥5", "¥1", "¥6"},                    // 0.5 rounds up, and the total with it
        {12345, 0, "¥12,345", "¥1,235", "¥13,580"},  // 10 %, not 5 %
        {1234567, 4567, "¥1,230,000", "¥123,000", "¥1,353,000"},
        {0, 0, "¥0", "¥0", "¥0"},
        {100, 300, "¥-200", "¥-20", "¥-220"},
    };
    for (const Total_Case& c : cases) {
        SCOPED_TRACE(c.grand);
        Estimate_Model model = Statement({});
        model.Grand_Total = c.grand;
        model.Adjustment = c.adjustment;
        // Cleared first, so that the check below proves that Build_Header itself stores the net
        // total in the model.
        model.Net_Total = 0;
        const Header_Texts h = Build_Header(model);
        EXPECT_EQ(model.Net_Total, c.grand - c.adjustment);
        EXPECT_EQ(h.txtAKin, c.net);
        EXPECT_EQ(h.txtGZei, c.tax);
        EXPECT_EQ(h.txtGKei, c.total);
    }
}

TEST(MainView, InvalidTotalsShowEmptyAmountsAndTheHeaderTexts) {
    Estimate_Model model = Statement({{1, "測量業務", {{"行", {{1, "$T001", 1}}}}, 500}});
    model.Statement_Head.Location = "東京都";
    model.Statement_Head.Period_From = "2024/04/01";
    // Set after Statement, which marks the totals as valid. The grand total of 500 on the next
    // line must then not appear, neither in the header nor in the grid, while the place and the
    // dates still do.
    model.Totals_Valid = false;
    model.Grand_Total = 500;
    const Main_View view = Build_Main_View(model);
    EXPECT_EQ(view.header.txtGKin, "");
    EXPECT_EQ(view.header.txtGKei, "");
    EXPECT_EQ(view.header.txtGIti, "東京都");
    EXPECT_EQ(view.header.Period_From, "2024/04/01");
    EXPECT_EQ(view.grid_lines.at(0)[3], "");

    Recalc_Report failed;
    failed.ok = false;
    // The text of a failed report must be dropped, even though it is filled in.
    failed.txtGKin = "¥1";
    EXPECT_EQ(Header_From_Report(model, failed).txtGKin, "");
    // Left at the default ok. Its texts are shown although the model's own totals are still marked
    // invalid, so here the report decides and not the model.
    Recalc_Report done;
    done.txtGKin = "¥500";
    done.txtGKei = "¥525";
    EXPECT_EQ(Header_From_Report(model, done).txtGKin, "¥500");
    EXPECT_EQ(Header_From_Report(model, done).txtGKei, "¥525");
}

TEST(MainView, NodeKeysOpenTablesAndItems) {
    using K = Node_Target::Kind;
    // Only a table key and an item key with all three numbers open something. The root, a row key
    // such as "child2-4" and malformed keys give the empty target.
    const std::vector<std::pair<std::string, Node_Target>> cases = {
        {"t", {}},
        {"r3", {K::Table, 3, 0, 0}},
        {"r12", {K::Table, 12, 0, 0}},
        {"child2-4", {}},
        {"child2-4-17", {K::Item, 2, 4, 17}},
        {"child11-1-305", {K::Item, 11, 1, 305}},
        {"rx", {}},
        {"child-1-2", {}},
        {"", {}},
    };
    for (const auto& [key, target] : cases) EXPECT_EQ(Node_Click_Target(key), target) << key;
}

TEST(MainView, GridKeysNameTheirTable) {
    EXPECT_EQ(Grid_Key_Table("RKousyu=3"), 3);
    EXPECT_EQ(Grid_Key_Table("RKousyu=14"), 14);
    // The number has to fill the whole rest of the key: "3a" is refused and not read as 3.
    for (const char* key : {"", "RKousyu=", "RKousyu=x", "RKousyu", "RKousyu=3a"})
        EXPECT_EQ(Grid_Key_Table(key), std::nullopt) << key;
}

TEST(MainView, TypedAdjustmentReadsItsOwnDisplayBack) {
    // A yen sign may be typed in three forms, and an empty text counts as 0. A half goes to the
    // even neighbour: 12.5 gives 12 and 13.5 gives 14, unlike the tax, which rounds halves up.
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"¥1,000", 1000}, {"\\1,000", 1000}, {"￥1,000", 1000}, {"1000", 1000},
        {"¥4,567", 4567}, {"  ¥250", 250},   {"-1,000", -1000}, {"12.5", 12},
        {"13.5", 14},     {"", 0},           {"1,234,567", 1234567}, {"¥-1,000", -1000},
    };
    for (const auto& [text, amount] : cases) EXPECT_EQ(Adjustment_From_Text(text), amount) << text;
    // Amounts are kept in 64 bits up to what the result file's number text carries.
    EXPECT_EQ(Adjustment_From_Text("99,999,999,999"), 99999999999);
    // This is 1e15, the first amount refused; the previous one is already too large for 32 bits
    // and must still come through whole.
    EXPECT_EQ(Adjustment_From_Text("1000000000000000"), std::nullopt);
}

// What the estimator types into the adjustment box: the amount it shows, or a refusal that says why; never
// 0 or the number the text begins with.
TEST(MainView, TypedAdjustmentIsANumberOrRefused) {
    // The texts and the numbers they stand for come from the shared test list, so this box is held
    // to the same idea of a number as the list's other users.
    for (const test_support::Typed_Text& t : test_support::Typed_Texts()) {
        SCOPED_TRACE(std::string("「") + t.text + "」");
        const std::optional<std::int64_t> amount = Adjustment_From_Text(t.text);
        // An entry is accepted only if it is a number and below 1e15; the other branch covers both
        // reasons for a refusal.
        if (t.number && *t.number < 1e15) {
            EXPECT_EQ(amount, static_cast<std::int64_t>(*t.number));
        } else {
            EXPECT_EQ(amount, std::nullopt);
            // A number that is too large gets the short message, while a text that is no number is
            // quoted back with the note that it is not saved.
            EXPECT_EQ(Adjustment_Refusal_Text(t.text),
                      t.number ? std::string("調整額が大きすぎます。")
                               : std::string("調整額「") + t.text + "」は数値ではありません。入力した内容は保存されません。");
        }
    }
}

}  // namespace
