// The sewerage labour engine on small tables of its own: the summary lines and the detail block under the
// options, the meetings variant, the excluded rows, the table folder, the faults it guards against; and the
// overhead and lump writers.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "estimator/calc/calc_result_file.h"
#include "estimator/domains/gesui/bukake_gesui_kijyun.h"
#include "estimator/domains/gesui/bukake_gesui_main.h"
#include "support/program_folder_test.h"

using namespace valkaro;
using namespace valkaro::gesui;

namespace {

using Crews = std::array<double, 10>;

// Fixture for the engine tests. Tables and prices go in through Table and Set_Price, Run fills the
// engine's arguments in g and calls it, and the tests read the results back from g and the result
// text. The engine also writes to its own inputs, so whatever a test needs for a second run it
// must set again.
class Gesui_Engine_Test : public test_support::Program_Folder_Test {
  protected:
    void SetUp() override {
        Program_Folder_Test::SetUp();
        // These three codes price crew classes 1, 7 and 8 of the tables below; the other classes
        // have no price row. Common_Table's first row therefore costs 1 × 10000 + 2 × 6000 + 1 ×
        // 5000 = 27000.
        Set_Price(1, "C008", 10000);
        Set_Price(2, "C006", 6000);
        Set_Price(3, "C009", 5000);
        // Has to match the highest price row in use; the test with a price in row 31 raises it to
        // 31.
        g->Price_Counts.Labour_Count = 3;
        g->Page_Prefix = "P-";
    }
    // Writes one labour table into the given folder. Each row is a name with ten crew counts, one
    // per class, and base is the quantity those counts are for: with base 2, a quantity of 4 needs
    // the crew twice.
    void Table(const std::string& folder, const std::string& name, const std::vector<std::pair<std::string, Crews>>& rows,
               double base = 2) {
        Labour_Table_Buffer_Record t;
        int r = 0;
        for (const auto& [row_name, crews] : rows) {
            ++r;
            t.Crew_Names[r] = row_name;
            // The record counts rows and classes from 1 while the array starts at 0, hence the c -
            // 1.
            for (int c = 1; c <= 10; ++c) t.Crew_Counts[r][c] = crews[static_cast<std::size_t>(c - 1)];
        }
        t.Base_Quantity = base;
        t.Page_Text = "下-3";
        t.Item_Text = "下水3";
        Write_Table(folder, name, t, tables::Short_15_Format);
    }
    // The common table: 主任技術者 1, 技術員 2, 製図工 1 in row 1; classes 9 and 10 only in row 2.
    void Common_Table(const std::string& folder = "roro17") {
        Table(folder, "GESUIT-00.bug", {{"設計計画", {1, 0, 0, 0, 0, 0, 2, 1, 0, 0}}, {"照査", {0, 0, 0, 0, 0, 0, 0, 0, 0.5, 3}}});
    }
    // Sets every per-call argument anew, because the engine changes them: Base_Qty goes in as the
    // quantity and comes back as the base of the written entry, and Engine_Mode comes back as 0.
    // The result is false when no entry was written.
    bool Run(const std::string& file, double q, double factor, int variant = 0) {
        g->Engine_Args.Table_File_Name = file;
        g->Engine_Args.Engine_Mode = static_cast<std::int16_t>(variant);
        g->Calc_Item.Type_Code = "$T001";
        g->Calc_Item.Block_Mode = 1;
        g->Calc_Item.Base_Qty = q;
        g->Calc_Item.Value_48 = factor;
        return Gesui_Buka_Calc(*g);
    }
    // Line spec -> quantity.
    std::map<std::string, double> Quantities() const {
        std::map<std::string, double> m;
        for (int i = 1; i <= g->Line_Block.Line_Count; ++i) m[g->Line_Block.Spec[i]] = g->Line_Block.Qty[i];
        return m;
    }
};

}  // namespace

TEST_F(Gesui_Engine_Test, SummaryLinesUnderTheOptions) {
    // Worked from the crew cost of 27000 for two units. With the factor it is 29700, and for four
    // units 59400. The first quantity is 1 × 1.1 = 1.1, or 1 × 1.1 × 4/2 = 2.2 with option 1. The
    // item total leaves out class 8: (27000 - 5000) × 1.1 × 2 = 48400, whatever the options.
    struct Case {
        int option_1, option_13;
        double first_qty, subtotal, field_15, item_total;
    };
    // Q 4, base 2, factor 1.1. Option 1 puts the factor in the quantities; option 13 alone applies it to the
    // amounts; both apply it once.
    const Case cases[] = {
        {0, 0, 1.1, 29700, 2, 48400},
        {1, 0, 2.2, 59400, 4, 48400},
        {0, 1, 1, 59400, 2, 48400},
        {1, 1, 2.2, 59400, 4, 48400},
    };
    Common_Table();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option_1 << c.option_13);
        g->Initial_Settings.Option(1) = static_cast<std::int16_t>(c.option_1);
        g->Initial_Settings.Option(13) = static_cast<std::int16_t>(c.option_13);
        // The engine adds to this total, so it is put back to 100 for each case; otherwise the
        // second case would end at 118900 instead of 59500.
        g->Running_Totals.Sewerage_Total = 100;
        ASSERT_TRUE(Run("GESUIT-00.bug", 4, 1.1));
        EXPECT_EQ(g->Line_Block.Line_Count, 3);
        EXPECT_EQ(g->Line_Block.Spec[1], "主任技術者");
        EXPECT_EQ(g->Line_Block.Spec[3], "製図工");
        EXPECT_DOUBLE_EQ(g->Line_Block.Qty[1], c.first_qty);
        EXPECT_DOUBLE_EQ(g->Line_Block.Value_51, c.subtotal);
        EXPECT_DOUBLE_EQ(g->Calc_Item.Base_Qty, c.field_15);
        // The quantity asked for is kept here, since Base_Qty now holds the entry's base.
        EXPECT_DOUBLE_EQ(g->Calc_Item.Value_16, 4);
        EXPECT_DOUBLE_EQ(g->Calc_Item.Value_48, 1.1);
        EXPECT_DOUBLE_EQ(g->Running_Totals.Item_Labour_Total, c.item_total);
        // The group adds what the statement prints: the four units at the block's amount for two.
        EXPECT_DOUBLE_EQ(g->Running_Totals.Sewerage_Total, 100 + 59400);
    }
    // Option 13 alone writes the factor negated.
    const std::string text = Result_Text();
    // The negated factor comes from the third case, yet the text is read after the fourth: entries
    // of successive runs accumulate in the result file.
    EXPECT_NE(text.find("\r\n-1.1 \r\n"), std::string::npos);
}

TEST_F(Gesui_Engine_Test, DetailBlockAndReferenceText) {
    Common_Table();
    g->Breakdown_Type_Copy = 1;
    g->Initial_Settings.Option(15) = 1;
    ASSERT_TRUE(Run("GESUIT-00.bug", 4, 1.1));
    const Line_Block_Record& b = g->Line_Block;
    // The headings stop at class 8, while the crew counts of classes 9 and 10 are still stored in
    // Breakdown_Values, as the check on class 10 of row 2 shows.
    EXPECT_EQ(b.Head_Count, 8);
    EXPECT_EQ(b.Head_Names[1], "主任技術者");
    EXPECT_EQ(b.Head_Values[8], 5000);
    EXPECT_EQ(b.Head_Values[2], 0);  // 技師長 has no price row
    EXPECT_EQ(b.Breakdown_Names[1], "設計計画");
    EXPECT_EQ(b.Breakdown_Names[2], "照査");
    EXPECT_EQ(b.Breakdown_Values[10][2], 3);
    // A row's amount is for the table's base of two, without factor or quantity. Only the subtotal
    // carries both: 27000 × 1.1 × 4/2 = 59400.
    EXPECT_EQ(b.Breakdown_Amounts[1], 27000);
    EXPECT_EQ(b.Breakdown_Amounts[2], 0);  // classes 9 and 10 carry no price
    // The detail type fills the breakdown arrays and leaves the summary lines empty.
    EXPECT_EQ(b.Line_Count, 0);
    EXPECT_DOUBLE_EQ(b.Value_51, 59400);
    EXPECT_DOUBLE_EQ(g->Calc_Item.Base_Qty, 2);
    EXPECT_DOUBLE_EQ(g->Running_Totals.Item_Labour_Total, 48400);
    // The page reference is Page_Prefix followed directly by the table's own Page_Text.
    EXPECT_NE(Result_Text().find("\r\nP-下-3\r\n"), std::string::npos);
}

TEST_F(Gesui_Engine_Test, ClassesNineAndTenOnlyWriteADetailEntryButNoSummaryEntry) {
    Table("roro17", "GESUIT-09.bug", {{"照査", {0, 0, 0, 0, 0, 0, 0, 0, 1, 1}}});
    g->Calc_Item.Corr_Labels[3] = "面積による補正＝";
    g->Calc_Item.Corr_Rates[3] = 1.2;
    g->Running_Totals.Sewerage_Total = 50;
    // No class with a price has a crew here, so the summary type has no line to write. The run
    // must then leave both totals and the result file as if the item had not been there.
    EXPECT_FALSE(Run("GESUIT-09.bug", 1, 1));
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 0);
    EXPECT_EQ(g->Running_Totals.Sewerage_Total, 50);
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "orsen_calc.dat"));
    EXPECT_TRUE(g->Calc_Item.Corr_Labels[3].empty());  // nothing of it is left for the next entry
    // The same table in the detail type is written even though it amounts to 0, so a row without
    // priced classes still shows its name.
    g->Breakdown_Type_Copy = 1;
    EXPECT_TRUE(Run("GESUIT-09.bug", 1, 1));
    EXPECT_EQ(g->Line_Block.Value_51, 0);
    EXPECT_NE(Result_Text().find("直接人件費,照査, 0 , 0 "), std::string::npos);
}

TEST_F(Gesui_Engine_Test, DraughtsmanOnlyEntryIsWrittenWithAnItemTotalOfZero) {
    Table("roro17", "GESUIT-08.bug", {{"製図", {0, 0, 0, 0, 0, 0, 0, 2, 0, 0}}});
    EXPECT_TRUE(Run("GESUIT-08.bug", 1, 1));
    // Two of class 8 at 5000 make 10000. The subtotal includes this class and the item total does
    // not, so the entry counts as written although its item total is 0.
    EXPECT_EQ(g->Line_Block.Value_51, 10000);
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 0);
}

// An item whose amount the statement cannot hold is not written in either type: it adds nothing to the item
// total the overhead block rates, and is named; the next item starts clean.
TEST_F(Gesui_Engine_Test, AnItemTheStatementCannotHoldAddsNothingToTheItemTotal) {
    Common_Table();
    g->Calc_Item.Domain_Name = "下水道業務";
    g->Calc_Item.Row_Name = "管渠実施設計";
    g->Calc_Item.Sheet_Title = "開削工法";
    for (const int type : {0, 1}) {
        SCOPED_TRACE(type);
        g->Breakdown_Type_Copy = static_cast<std::int16_t>(type);
        // Emptied for each type, so that the comparison below proves exactly one note per refused
        // item.
        g->Calc_Run_Notes.Unpriced_Entries.clear();
        g->Calc_Item.Text_49 = "技術経費率(%)=";
        // 1e13 units on a base of 2 are 5e12 crews at 27000, or 1.35e17, far above the
        // fifteen-digit limit named in the message.
        EXPECT_FALSE(Run("GESUIT-00.bug", 1e13, 1));
        EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 0);
        EXPECT_EQ(g->Calc_Item.Text_49, "");
        EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Entries,
                  std::vector<std::string>{"下水道業務 管渠実施設計「開削工法」: "
                                           "金額が999,999,999,999,999円を超えるため計上していません"});
    }
}

TEST_F(Gesui_Engine_Test, MeetingsScaleTheSecondRowAndTakeTheCountAsBase) {
    // The base of 7 must not show up in any result: in this variant the number of meetings becomes
    // the base.
    Table("roro17", "GESUIT-04.bug",
          {{"協議1", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
           {"協議2", {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
           {"協議3", {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}}},
          7);
    struct Case {
        double meetings;
        std::map<std::string, double> quantities;
    };
    // Row 3 counts once for any number of meetings, row 1 once from two meetings on, and row 2 for
    // each meeting beyond two: 5 meetings give 5 - 2 = 3. A row that scales to nothing leaves no
    // line at all.
    const Case cases[] = {
        {1, {{"製図工", 1}}},
        {2, {{"主任技術者", 1}, {"製図工", 1}}},
        {3, {{"主任技術者", 1}, {"技術員", 1}, {"製図工", 1}}},
        {5, {{"主任技術者", 1}, {"技術員", 3}, {"製図工", 1}}},
    };
    for (const Case& c : cases) {
        // The last argument is the engine variant, not a number of meetings; it has to be passed
        // on each run because the engine puts Engine_Mode back to 0.
        ASSERT_TRUE(Run("GESUIT-04.bug", c.meetings, 1, 5)) << c.meetings;
        EXPECT_EQ(Quantities(), c.quantities) << c.meetings;
        EXPECT_DOUBLE_EQ(g->Calc_Item.Base_Qty, c.meetings) << c.meetings;
        EXPECT_EQ(g->Engine_Args.Engine_Mode, 0);
    }
}

TEST_F(Gesui_Engine_Test, ExcludedRowsAreDroppedOnceAndTheGivenFlagMakesQTheBase) {
    Common_Table();
    auto& o = g->Engine_Row_Options;
    o.Excluded_Rows[1] = "設計計画";
    o.Excluded_Row_Count = 2;
    // With the first row dropped only classes 9 and 10 remain, which have no price, so the summary
    // type would write nothing; the detail type keeps the entry visible.
    g->Breakdown_Type_Copy = 1;
    ASSERT_TRUE(Run("GESUIT-00.bug", 4, 1));
    // The remaining row moves up to position 1, leaving no gap where the dropped one was.
    EXPECT_EQ(g->Line_Block.Breakdown_Names[1], "照査");
    EXPECT_EQ(o.Excluded_Row_Count, 0);
    // The exclusion was used up by the first run, so the dropped row is back here without being
    // reset. With the flag set the base is the quantity 4 instead of the table's 2.
    g->Engine_Given_Flag = 1;
    ASSERT_TRUE(Run("GESUIT-00.bug", 4, 1));
    EXPECT_EQ(g->Line_Block.Breakdown_Names[1], "設計計画");
    EXPECT_DOUBLE_EQ(g->Calc_Item.Base_Qty, 4);
}

TEST_F(Gesui_Engine_Test, TableSetChoosesTheFolderAndAMissingTableIsReported) {
    Common_Table("roro3");
    g->GESUI_JYOKEN_1.D2[1] = -1;  // no set chosen: the third set
    EXPECT_TRUE(Run("GESUIT-00.bug", 4, 1));
    // Set 0 reads from roro17, where this test has put no table, so the next run fails on the
    // missing file.
    g->GESUI_JYOKEN_1.D2[1] = 0;
    // Leftovers planted before the failing run: each must be cleared even though no entry is
    // written, or it would carry over to the next item.
    g->Running_Totals.Item_Labour_Total = 777;
    g->Engine_Row_Options.Excluded_Row_Count = 2;
    g->Calc_Item.Corr_Labels[1] = "人口による補正＝";
    g->Calc_Item.Corr_Rates[1] = 1.1;
    const std::string before = Result_Text();
    EXPECT_FALSE(Run("GESUIT-00.bug", 4, 1, 5));
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 0);
    EXPECT_EQ(g->Engine_Args.Engine_Mode, 0);
    EXPECT_EQ(g->Engine_Row_Options.Excluded_Row_Count, 0);
    EXPECT_TRUE(g->Calc_Item.Corr_Labels[1].empty());
    EXPECT_EQ(Result_Text(), before);
    ASSERT_EQ(g->Calc_Run_Notes.Missing_Tables.size(), 1u);
    EXPECT_NE(g->Calc_Run_Notes.Missing_Tables[0].find("roro17"), std::string::npos);
}

TEST_F(Gesui_Engine_Test, AClassOnAPriceRowPastThirtyIsPriced) {
    Common_Table();
    // Overwrites the three rows from SetUp as well, so that C008 can be found only in row 31.
    for (int r = 1; r <= 30; ++r) Set_Price(r, "X" + std::to_string(r), 1);
    Set_Price(31, "C008", 10000);
    g->Price_Counts.Labour_Count = 31;
    ASSERT_TRUE(Run("GESUIT-00.bug", 2, 1));
    EXPECT_EQ(g->Line_Block.Spec[1], "主任技術者");
    EXPECT_EQ(g->Line_Block.Unit_Price[1], 10000);
}

// With Domain_Totals[1] at 100000, the second line is 120 % of it, 120000, and the third applies
// the rate to the sum of both, 220000: 66000 at 0.3. At a rate of 0 the third line is still
// written, with an amount of 0.
TEST_F(Gesui_Engine_Test, OverheadEntryHasThreeLinesAtAnyRate) {
    g->Domain_Totals.assign(11, 0.0);
    g->Domain_Totals[1] = 100000;
    for (double rate : {0.3, 0.0}) {
        g->Gesui_Tech_Rate = rate;
        // A heading count left from a detail entry must be cleared by the writer, while the item
        // total set below must pass through unchanged.
        g->Line_Block.Head_Count = 8;
        g->Running_Totals.Item_Labour_Total = 5;
        Gesui_Keihi_Write(*g);
        const Line_Block_Record& b = g->Line_Block;
        EXPECT_EQ(b.Line_Count, 3);
        EXPECT_EQ(b.Head_Count, 0);
        EXPECT_EQ(b.Name[1], "直接人件費");
        EXPECT_EQ(b.Unit[1], "単");
        EXPECT_EQ(b.Amount[1], 100000);
        EXPECT_EQ(b.Qty[2], 120);
        EXPECT_EQ(b.Amount[2], 120000);
        EXPECT_EQ(b.Name[3], "技術経費");
        EXPECT_DOUBLE_EQ(b.Qty[3], 100 * rate);
        EXPECT_EQ(b.Unit[3], "％");
        EXPECT_EQ(b.Unit_Price[3], 220000);
        EXPECT_DOUBLE_EQ(b.Amount[3], rate * 220000);
        EXPECT_EQ(b.Value_51, 100000);
        EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 5);
    }
}

TEST_F(Gesui_Engine_Test, LumpEntryAddsToTheGroupTotal) {
    g->Calc_Item.Row_Name = "直接人件費 資料整理";
    // For a lump entry this field holds the amount itself. The fraction is cut off, not rounded:
    // 1500.7 becomes 1500, and the group goes from 10 to 1510.
    g->Calc_Item.Base_Qty = 1500.7;
    g->Calc_Item.Type_Code = "$T000";  // a lump entry, as the generator heads it
    g->Running_Totals.Sewerage_Total = 10;
    Gesui_Lump_Write(*g);
    EXPECT_EQ(g->Line_Block.Name[1], "直接人件費 資料整理");
    EXPECT_EQ(g->Line_Block.Amount[1], 1500);
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 1500);
    EXPECT_EQ(g->Running_Totals.Sewerage_Total, 1510);
}

// The generator on the real engine: a table missing after a priced entry adds nothing to the group's base.
TEST_F(Gesui_Engine_Test, AMissingTableAfterAPricedEntryAddsNothingToTheOverheadBase) {
    // Notes the group's base at the moment the overhead is written, then lets the real engine
    // write it, so the result text stays that of a normal run.
    struct Recorder : gesui::Gesui_Table_Engine {
        std::vector<double> bases;
        void Keihi_Write(Global_Block& b) override {
            bases.push_back(b.Domain_Totals[1]);
            Gesui_Table_Engine::Keihi_Write(b);
        }
    };
    Table("roro17", "GESUIF-00.bug", {{"計画", {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}}});  // 技術員 at 6000
    auto& j = g->GESUI_JITUSI;
    j.I1[1] = 1, j.D1[1] = 0, j.D1[2] = 10, j.D1[5] = 1, j.D1[8] = 30;  // the report's table is missing
    Recorder engine;
    gesui::Gesui_Generate(*g, engine);
    // A single value also proves that the overhead was written once. A base of 6600 would mean
    // that the priced item's 3300 had been counted again for the report.
    EXPECT_EQ(engine.bases, std::vector<double>{3300});  // 0.55 (area factor 0.551) of 6000
    ASSERT_EQ(g->Calc_Run_Notes.Missing_Tables.size(), 1u);
    EXPECT_NE(g->Calc_Run_Notes.Missing_Tables[0].find("GESUIF-03.bug"), std::string::npos);
    const std::string text = Result_Text();
    EXPECT_EQ(text.find("報告書作成"), std::string::npos);
}
