// "数量調整" on the model: the rounding of one man-day value, what an item's scaling touches and what it
// leaves, the reach of each window's member, and the data folder's file after each.
#include "editor/view/kper_calc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/model/estimate_reader.h"
#include "editor/view/price_sheet_view.h"
#include "support/temp_folder.h"

namespace {

using namespace editor;
namespace fs = std::filesystem;

// Checks how a percentage is read, applied to man-days and carried through to the saved statement.
// The first tests work on single values, texts and hand-made items; the KPer_Members tests load
// this statement into a session and call KPer_Calc with a scope. The scope decides which items are
// scaled and whether the data folder's file is written. Amounts derived from the man-days change
// only after the statement has been written and read again, so they are checked in a test of their
// own.
const fs::path Fixture = fs::path(VALKARO_FIXTURES_DIR) / "editor_view" / "kper_estimate.dat";

TEST(KPerValue, RoundsToOneDecimalWithHalvesUp) {
    struct Case {
        double value, percentage, expected;
    };
    // The value is multiplied by the percentage, divided by 100 and then rounded. A half goes
    // towards plus infinity, also below zero: -0.25 becomes -0.2, while -0.26 becomes -0.3.
    for (const Case& c : std::vector<Case>{
             {0.25, 100, 0.3},
             {0.24, 100, 0.2},
             {0.25, -100, -0.2},
             {0.26, -100, -0.3},
             {1.5, 50, 0.8},  // 0.75
             {2, 150, 3},
             {0.3, 110, 0.3},  // 0.33
             {0.35, 100, 0.4},
             // 1.05 has no exact binary form: the decimal rounding still sees the half.
             {1.05, 100, 1.1},
             {5, 0, 0},
             {0, 50, 0},
             {0, -100, 0},
         }) {
        SCOPED_TRACE(std::to_string(c.value) + " × " + std::to_string(c.percentage) + " %");
        // Compares within a few units in the last place and takes 0 and -0 as equal, which matters
        // for 0 × -100 %.
        EXPECT_DOUBLE_EQ(KPer_Value(c.value, c.percentage), c.expected);
    }
}

TEST(KPerPercentage, TakesOneNumberOnly) {
    struct Case {
        const char* text;
        // No value means that the text is refused; 0 is a valid percentage and must stay distinct
        // from that.
        std::optional<double> expected;
    };
    // Both limits, -1000000 and 1000000, are still accepted, and the first whole number past the
    // upper one is not. A percent sign is refused in either width, while spaces around the number
    // are ignored.
    for (const Case& c : std::vector<Case>{
             {"100", 100},
             {" 50 ", 50},
             {"-10.5", -10.5},
             {"+20", 20},
             {"0", 0},
             {"", std::nullopt},
             {"abc", std::nullopt},
             {"10%", std::nullopt},
             {"1,000", 1000},  // grouped digits read as the number they show
             {"１００", 100},  // full-width digits, as the input method gives them
             {"５０％", std::nullopt},
             {"1000000", 1000000},
             {"-1000000", -1000000},
             {"1000001", std::nullopt},
             {"1e300", std::nullopt},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KPer_Percentage(c.text), c.expected);
    }
    EXPECT_EQ(KPer_Refusal_Text("abc"),
              "数量「abc」は数値ではありません。パーセントを数値で入力して下さい。");
    // The text is a number, so the refusal gives the range instead of saying that it is not
    // numeric.
    EXPECT_EQ(KPer_Refusal_Text("1e300"), "数量「1e300」は -1000000 から 1000000 の範囲で入力して下さい。");
}

TEST(KPerScaleItem, ScalesClassesOneToEightOfEveryRowOnly) {
    Estimate_Item item;
    item.Breakdown_Count = 2;
    // Three elements for a count of 2. Element 0 is given values as well, because the checks below
    // expect it to be scaled like the others.
    item.Breakdown_Rows.assign(3, Breakdown_Row{});
    for (std::size_t k = 0; k < 3; ++k) {
        Breakdown_Row& row = item.Breakdown_Rows[k];
        row.Code = "直接人件費";
        row.Name = "作業";
        // The values run 1, 1.1, 1.2 up to 2, with class 4 empty. Since each filled value differs,
        // one that was scaled by mistake or landed in the wrong column shows up.
        for (std::size_t j = 0; j <= 10; ++j) row.Values[j] = j == 4 ? 0 : 1 + static_cast<double>(j) / 10;
        row.Labour_Amount = 123;
    }
    item.TT_Line_Count = 1;
    item.TT_Lines.assign(2, Estimate_Line{});
    item.TT_Lines[1].Qty = 3;
    Estimate_Item before = item;

    KPer_Scale_Item(item, 200);

    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const Breakdown_Row& row = item.Breakdown_Rows[k];
        EXPECT_EQ(row.Values[0], 1);
        EXPECT_EQ(row.Values[4], 0);
        // At 200 % class 1 goes from 1.1 to 2.2 and class 8 from 1.8 to 3.6, while the values at
        // 0, 9 and 10 lie outside the classes and stay.
        EXPECT_DOUBLE_EQ(row.Values[1], 2.2);
        EXPECT_DOUBLE_EQ(row.Values[8], 3.6);
        EXPECT_DOUBLE_EQ(row.Values[9], 1.9);
        EXPECT_DOUBLE_EQ(row.Values[10], 2);
        EXPECT_EQ(row.Code, "直接人件費");
        EXPECT_EQ(row.Name, "作業");
        EXPECT_EQ(row.Labour_Amount, 123);
    }
    // Apart from the rows' man-days, nothing of the item moves.
    for (std::size_t k = 0; k < 3; ++k) item.Breakdown_Rows[k].Values = before.Breakdown_Rows[k].Values;
    EXPECT_EQ(item, before);
}

TEST(KPerScaleItem, ZeroPercentEmptiesAndALaterScalingKeepsTheZeros) {
    Estimate_Item item;
    item.Breakdown_Count = 1;
    item.Breakdown_Rows.assign(2, Breakdown_Row{});
    item.Breakdown_Rows[1].Values = {0, 1, 2.5, 0, 0, 0, 0, 0, 3, 9, 10};
    KPer_Scale_Item(item, 0);
    EXPECT_EQ(item.Breakdown_Rows[1].Values, (std::array<double, 11>{0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 10}));
    // Scaling starts from the present values and keeps no memory of earlier ones, so 150 % of the
    // emptied classes is still 0.
    KPer_Scale_Item(item, 150);
    EXPECT_EQ(item.Breakdown_Rows[1].Values, (std::array<double, 11>{0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 10}));
}

// The fixture statement in a session on a program folder of its own: table 1 holds a breakdown item
// ($TT002 of row 1) with man-days 1, 2, .5 and 0, 1, 2, beside a plain item; table 3 holds a plain item and
// a breakdown item with .25, 0, 1.5 and 1, .24, 0 (values 9 and 10 of its second row are 9 and 10).
class KPer_Members : public ::testing::Test {
  protected:
    // Runs before each test and is called again for each case inside a test, so it reloads the
    // statement and resets the path. It does not delete a data file left by the case before.
    void SetUp() override {
        fs::create_directories(folder.Path() / "data");
        session.Program_Folder = folder.Path();
        // Points at the fixture and not at the data folder, so that a test can see whether the
        // session has switched to its own file.
        session.Data_Path = Fixture.string();
        const Read_Report read = Estimate_File_Read(Fixture, session.model);
        ASSERT_TRUE(read.ok) << read.message << read.detail;
        session.Recalc();
        // Stops if the fixture no longer holds the man-days that the expected values below are
        // worked out from.
        ASSERT_EQ(Values(session.model, 1, 2, 1)[1], 1);
        ASSERT_EQ(Values(session.model, 3, 2, 1)[1], 0.25);
    }
    // Looks in row 1 of the table only; the arguments are the table, the item and the breakdown
    // row. The reference points into the model and must not outlive it.
    static const std::array<double, 11>& Values(const Estimate_Model& model, int t, int I, int k) {
        return model.Estimate_Tables[static_cast<std::size_t>(t)]
            .Rows[1]
            .Items[I]
            .Breakdown_Rows[static_cast<std::size_t>(k)]
            .Values;
    }
    // Reads the file into a model of its own, so what was saved is checked apart from what the
    // session holds.
    Estimate_Model File_Model() const {
        Estimate_Model model;
        const Read_Report read = Estimate_File_Read(session.Data_File(), model);
        EXPECT_TRUE(read.ok) << read.message;
        return model;
    }
    bool Data_File_Written() const { return fs::exists(session.Data_File()); }

    test_support::Temp_Folder folder;
    Editor_Session session;
};

TEST_F(KPer_Members, EachReachScalesItsItemsAndLeavesTheOthers) {
    using Values_11 = std::array<double, 11>;
    // The man-days of the two breakdown items, row by row: as read, and as each case leaves them.
    struct Days {
        Values_11 t1_1, t1_2, t3_1, t3_2;
    };
    // Each list starts with the unused value 0, then class 1; values left out are zero.
    const Days read{{0, 1, 2, .5}, {0, 0, 1, 2}, {0, .25, 0, 1.5}, {0, 1, .24, 0, 0, 0, 0, 0, 0, 9, 10}};
    // At 50 % the rounding shows: .5 gives .25 and so .3, .25 gives .125 and so .1, 1.5 gives .75
    // and so .8.
    const Days all_50{{0, .5, 1, .3}, {0, 0, .5, 1}, {0, .1, 0, .8}, {0, .5, .1, 0, 0, 0, 0, 0, 0, 9, 10}};
    // Even 100 % changes values with two decimals, as the rounding still runs: .25 becomes .3 and
    // .24 becomes .2.
    const Days t3_100{read.t1_1, read.t1_2, {0, .3, 0, 1.5}, {0, 1, .2, 0, 0, 0, 0, 0, 0, 9, 10}};
    const Days t1_minus_100{{0, -1, -2, -.5}, {0, 0, -1, -2}, read.t3_1, read.t3_2};
    const Days t1_item_200{{0, 2, 4, 1}, {0, 0, 2, 4}, read.t3_1, read.t3_2};
    struct Case {
        const char* name;
        std::int16_t scope;
        std::int32_t table, item;  // the selection
        double percentage;
        Days days;
        int items;
        bool written;
    };
    // The estimate and table scopes write the file even when no item was scaled, as table 2 shows.
    // The item scope does not write it, and a scope that belongs to no window does nothing.
    for (const Case& c : std::vector<Case>{
             {"whole estimate", KPer_Estimate, 0, 0, 50, all_50, 2, true},
             {"table 3", KPer_Table, 3, 0, 100, t3_100, 1, true},
             {"table 1", KPer_Table, 1, 0, -100, t1_minus_100, 1, true},
             {"table without rows", KPer_Table, 2, 0, 50, read, 0, true},
             {"item of table 1", KPer_Item, 1, 2, 200, t1_item_200, 1, false},
             {"item without breakdown rows", KPer_Item, 3, 1, 200, read, 0, false},
             {"no window", 5, 1, 2, 200, read, 0, false},
         }) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Without this a file from an earlier case would pass for one written by this case.
        fs::remove(session.Data_File());
        session.model.Current_Table = c.table;
        session.model.Current_Row = 1;
        session.model.Current_Item = c.item;
        int recalculated = 0;
        // The callback stands in for the window's recalculation. It must run exactly once for a
        // known scope, even if no item was scaled.
        const KPer_Outcome outcome = KPer_Calc(session, c.scope, c.percentage, [&] {
            ++recalculated;
            return session.Recalc();
        });
        EXPECT_EQ(outcome.items, c.items);
        EXPECT_EQ(outcome.written, c.written);
        EXPECT_EQ(Data_File_Written(), c.written);
        EXPECT_EQ(recalculated, c.scope == 5 ? 0 : 1);
        // Compares both breakdown items each time, so scaling that reaches beyond its scope fails
        // too.
        const auto check = [&](const Estimate_Model& model) {
            EXPECT_EQ(Values(model, 1, 2, 1), c.days.t1_1);
            EXPECT_EQ(Values(model, 1, 2, 2), c.days.t1_2);
            EXPECT_EQ(Values(model, 3, 2, 1), c.days.t3_1);
            EXPECT_EQ(Values(model, 3, 2, 2), c.days.t3_2);
        };
        check(session.model);
        if (c.written) {
            EXPECT_TRUE(outcome.closing.ok) << outcome.closing.message;
            EXPECT_EQ(session.Data_Path, session.Data_File().string());
            check(File_Model());
        } else {
            EXPECT_EQ(session.Data_Path, Fixture.string());
        }
    }
}

TEST_F(KPer_Members, TheAmountsFollowOnceTheFileIsReadBack) {
    // The breakdown amounts are worked out when the file is read: the whole estimate reads it back
    // itself, the item through the breakdown editor's redraw.
    for (std::int16_t scope : {KPer_Estimate, KPer_Item}) {
        SCOPED_TRACE(scope);
        SetUp();
        const std::int32_t before = session.model.Grand_Total;
        session.model.Current_Table = 1;
        session.model.Current_Row = 1;
        session.model.Current_Item = 2;
        KPer_Calc(session, scope, 0);
        // The item scope leaves the file unwritten, so the redraw and the close have to follow
        // before the amounts can be compared.
        if (scope == KPer_Item) {
            Draw_Breakdown_View(session.model);
            Edit_View_Close(session);
        }
        const Estimate_Item& item = session.model.Estimate_Tables[1].Rows[1].Items[2];
        EXPECT_EQ(item.Breakdown_Rows[1].Labour_Amount, 0);
        EXPECT_EQ(item.Breakdown_Rows[1].Drawing_Amount, 0);
        EXPECT_LT(session.model.Grand_Total, before);
        // The fixture has 2 man-days here, so a 0 read from the file shows that the scaling was
        // saved.
        EXPECT_EQ(File_Model().Estimate_Tables[1].Rows[1].Items[2].Breakdown_Rows[1].Values[2], 0);
    }
}

}  // namespace
