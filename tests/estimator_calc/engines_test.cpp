// The shared labour engines on small fixture tables: the design engine's factor, rounding, modes, cuts,
// options 1, 12 and 13 and its detail type; the agricultural-surveying engine's increments, layouts,
// team cells and light van; and the design closing writers.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "estimator/calc/calc_run.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/norin_soku_buka_calc.h"
#include "estimator/calc/sekkei_buka_calc.h"
#include "estimator/calc/sekkei_closing.h"
#include "estimator/tables/table_run_cache.h"
#include "support/golden.h"
#include "support/program_folder_test.h"

using namespace valkaro;
using namespace valkaro::calc;
namespace tbl = valkaro::tables;

namespace {

namespace fs = std::filesystem;

class Design_Engine_Test : public test_support::Program_Folder_Test {
  protected:
    void SetUp() override {
        Program_Folder_Test::SetUp();
        const char* codes[] = {"C008", "C001", "C002", "C003", "C004", "C005", "C006", "C009"};
        for (int i = 0; i < 8; ++i) Set_Price(i + 1, codes[i], 10000 * (i + 1));
        table.Base_Quantity = 1;
        table.Crew_Names[1] = "計画準備";
        table.Crew_Names[2] = "現地踏査";
        table.Crew_Names[3] = "設計計算";
        g->Engine_Args.Table_File_Name = "SEKEU-00.bug";
        g->Calc_Item.Base_Qty = 1;
        g->Calc_Item.Base_Unit = "橋";
        g->Calc_Item.Domain_Code = "$K002";
        g->Calc_Item.Type_Code = "$T001";
        g->Calc_Item.Block_Mode = 1;
        fs::create_directories(folder / "data");
    }
    void Run(const std::string& set = "roro17") {
        Write_Table(set, "SEKEU-00.bug", table, tbl::Short_18_Format);
        ASSERT_TRUE(Sekkei_Buka_Calc(*g));
    }
    // Quantity of the line whose spec text is the grade's name; -1 when there is none.
    double Grade_Qty(const char* grade) {
        for (int i = 1; i <= g->Line_Block.Line_Count; ++i) {
            if (g->Line_Block.Spec[i] == grade) return g->Line_Block.Qty[i];
        }
        return -1;
    }
    Labour_Table_Buffer_Record table;
};

TEST_F(Design_Engine_Test, FactorIsRoundedToTwoDecimals) {
    for (auto [in, out] : {std::pair{1.234, 1.23}, {1.235, 1.24}, {0.0, 1.0}, {0.004, 1.0}}) {
        g->Calc_Item.Value_48 = in;
        Run();
        EXPECT_DOUBLE_EQ(g->Calc_Item.Value_48, out) << in;
    }
}

TEST_F(Design_Engine_Test, SummaryQuantitiesRoundAndKeepTinyValues) {
    table.Crew_Counts[1][1] = 1.234;
    table.Crew_Counts[1][2] = 0.004;
    g->Calc_Item.Value_48 = 1.1;
    Run();
    EXPECT_DOUBLE_EQ(Grade_Qty("主任技術者"), 1.36);  // 1.3574 to the step 1/100
    EXPECT_NEAR(Grade_Qty("技師長"), 0.0044, 1e-12);  // rounds to 0: the unrounded value stays
    EXPECT_EQ(g->Line_Block.Amount[1], 0);            // lines 1 to 8 are cleared after the write
    EXPECT_NE(Result_Text().find("直接人件費,主任技術者  , 1.36 ,人, 10000 , 13600 ,"), std::string::npos);
}

TEST_F(Design_Engine_Test, ComputerUsageLineAndItsRemark) {
    g->SEKI_JYOKEN_1.D1[3] = 1;
    table.Expense_Rates[1] = 2;
    table.Crew_Counts[1][1] = 1;
    Set_Price(1, "C008", 1234567);
    Run();
    ASSERT_EQ(g->Line_Block.Line_Count, 2);
    EXPECT_EQ(g->Line_Block.Spec[2], "電子計算機使用料");
    EXPECT_EQ(g->Line_Block.Unit_Price[2], 24691);
    EXPECT_EQ(g->Line_Block.Remark[2], "\"1,234,567× 2％\"");
    EXPECT_EQ(g->Line_Block.Value_51, 1234567 + 24691);
    EXPECT_EQ(g->Running_Totals.Computer_Use_Total, 24691);
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 1234567);
}

TEST_F(Design_Engine_Test, MeetingModeScalesRowTwo) {
    struct Case {
        double meetings;
        double expected;  // quantity of 技師長 (column 2): row 1 has 1, row 2 has 0.5
    };
    for (const Case& c : {Case{1, -1}, Case{3, 1.5}, Case{5, 2.5}, Case{2, 1}}) {
        table.Crew_Counts[1][2] = 1;
        table.Crew_Counts[2][2] = 0.5;
        table.Base_Quantity = 7;
        g->Engine_Args.Engine_Mode = 5;
        g->Calc_Item.Base_Qty = c.meetings;
        Run();
        EXPECT_DOUBLE_EQ(Grade_Qty("技師長"), c.expected) << c.meetings;
        EXPECT_EQ(g->Calc_Item.Base_Qty, c.meetings) << "the breakdown is for the item as a whole";
        EXPECT_EQ(g->Engine_Args.Engine_Mode, 0);
    }
}

TEST_F(Design_Engine_Test, RowOptionsCutAndDrop) {
    table.Crew_Names[4] = "基礎";
    table.Crew_Names[5] = "照査";
    for (int r = 1; r <= 5; ++r) table.Crew_Counts[r][3] = 1;
    table.Crew_Counts[3][1] = 2;
    auto& o = g->Engine_Row_Options;
    o.Excluded_Rows[1] = "計画準備";
    o.Excluded_Rows[2] = "照査";
    o.Excluded_Row_Count = 3;
    o.Design_Calc_Cut = 2;
    o.Foundation_Flag = 1;
    Run();
    // Column 3: rows 1 and 5 dropped, row 2 1, row 3 0.5, row 4 1.3; column 1: 2 - 0.5.
    EXPECT_DOUBLE_EQ(Grade_Qty("主任技師"), 2.8);
    EXPECT_DOUBLE_EQ(Grade_Qty("主任技術者"), 1.5);
    EXPECT_EQ(o.Excluded_Row_Count, 0);
    EXPECT_EQ(o.Design_Calc_Cut, 0);
    EXPECT_EQ(o.Foundation_Flag, 1);  // left for the caller
}

TEST_F(Design_Engine_Test, OptionTwelveMovesTheExpensesToPairs) {
    g->Initial_Settings.Option(12) = 1;
    g->SEKI_JYOKEN_1.D1[3] = 1;
    table.Expense_Rates[1] = 2;
    table.Crew_Counts[1][1] = 1;  // 10000
    table.Crew_Counts[1][8] = 2;  // draughtsman 80000 x 2
    g->Calc_Item.Base_Qty = 2;
    g->Engine_Given_Flag = 1;
    Run();
    EXPECT_EQ(g->Line_Block.Line_Count, 1);
    EXPECT_EQ(g->Line_Block.Value_51, 10000);
    const std::string text = Result_Text();
    EXPECT_NE(text.find("電子計算機使用料直接人件費× 2％を計上する\r\n 200 \r\n"), std::string::npos);
    // The line's two days are for the item's two bridges already: the remark's product is its amount.
    EXPECT_NE(text.find("\"労務費 製図工(2.0×80,000)を計上する\"\r\n 160000 \r\n"), std::string::npos);
    EXPECT_EQ(g->Running_Totals.Draughtsman_Total, 160000);
}

TEST_F(Design_Engine_Test, OptionThirteenWritesTheFactorNegatedAndAppliesItOnce) {
    table.Crew_Counts[1][1] = 1;
    g->Calc_Item.Value_48 = 1.1;
    g->Initial_Settings.Option(13) = 1;
    Run();
    EXPECT_DOUBLE_EQ(Grade_Qty("主任技術者"), 1);
    EXPECT_EQ(g->Line_Block.Value_51, 11000);
    EXPECT_NE(Result_Text().find("\r\n-1.1 \r\n"), std::string::npos);
    EXPECT_DOUBLE_EQ(g->Calc_Item.Value_48, 1.1);
    // With option 1 too the lines carry the factor already; it is not applied again.
    g->Initial_Settings.Option(1) = 1;
    Run();
    EXPECT_DOUBLE_EQ(Grade_Qty("主任技術者"), 1.1);
    EXPECT_EQ(g->Line_Block.Value_51, 11000);
}

TEST_F(Design_Engine_Test, DetailTypeHeadsRowsAndSimplificationSuffix) {
    g->Breakdown_Type_Copy = 1;
    Set_Price(9, "C008", 99999);  // a later row with the same code is not used anywhere
    for (int r = 1; r <= 4; ++r) table.Crew_Names[r] = "行" + std::to_string(r);
    for (int r = 1; r <= 4; ++r) table.Crew_Counts[r][1] = r == 2 ? 0 : 1;
    g->Engine_Args.Engine_Mode = 10;
    Run();
    const Line_Block_Record& b = g->Line_Block;
    EXPECT_EQ(b.Head_Count, 8);
    EXPECT_EQ(b.Head_Values[1], 10000);
    EXPECT_EQ(b.Breakdown_Names[1], "行1");
    EXPECT_EQ(b.Breakdown_Names[2], "行3（簡略化のため-20%）");
    EXPECT_DOUBLE_EQ(b.Breakdown_Values[1][2], 0.8);
    EXPECT_EQ(b.Breakdown_Amounts[2], 8000);
    EXPECT_EQ(b.Value_51, 10000 + 8000 + 8000);
    EXPECT_NE(Result_Text().find("$TT001"), std::string::npos);
}

TEST_F(Design_Engine_Test, TableSetsAndEditionsChooseTheFolder) {
    table.Crew_Counts[1][1] = 1;
    g->SEKI_JYOKEN_1.D2[5] = 3;
    Run("roro3");
    g->SEKI_JYOKEN_1.D2[5] = 0;
    g->Agri_Set_Flag = 1;
    g->Initial_Settings.Option(3) = 16;
    Run("roro16");
}

TEST_F(Design_Engine_Test, MissingTableWritesNothingAndZeroesTheItemTotal) {
    ASSERT_TRUE(common::Replace_File_Whole(folder / "data" / "orsen_calc.dat", "").ok);
    g->Running_Totals.Item_Labour_Total = 55555;
    g->Engine_Args.Engine_Mode = 8;
    g->Engine_Args.Table_File_Name = "SEKEX-99.bug";
    EXPECT_FALSE(Sekkei_Buka_Calc(*g));
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 0);
    EXPECT_EQ(g->Engine_Args.Engine_Mode, 0);
    EXPECT_EQ(Result_Text(), "");
    ASSERT_EQ(g->Calc_Run_Notes.Missing_Tables.size(), 1u);
    EXPECT_NE(g->Calc_Run_Notes.Missing_Tables[0].find("SEKEX-99.bug"), std::string::npos);
}

// An item whose quantity the statement holds but whose amount it cannot (10,000,000,000,000 bridges of
// about 90,000 yen) is not written, in either type and with standard figures too: it adds nothing to the
// item's labour total nor to the draughtsman's and computer-use totals the closing lines rate, and is named.
// At 1,000,000,000 bridges it is priced as ever.
TEST_F(Design_Engine_Test, AnItemTheStatementCannotHoldAddsNothingToTheClosingTotals) {
    g->SEKI_JYOKEN_1.D1[3] = 1;  // computer usage
    table.Expense_Rates[1] = 2;
    table.Crew_Counts[1][1] = 1;  // 主任技術者 10,000
    table.Crew_Counts[1][8] = 1;  // 製図工 80,000
    g->Calc_Item.Domain_Name = "設計業務";
    g->Calc_Item.Row_Name = "橋梁詳細設計";
    g->Calc_Item.Sheet_Title = "鋼橋";
    Write_Table("roro17", "SEKEU-00.bug", table, tbl::Short_18_Format);
    struct Case {
        int type, option_13;
    };
    for (const Case c : {Case{0, 0}, Case{0, 1}, Case{1, 0}}) {
        for (const double q : {1e13, 1e9}) {
            SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.option_13) + " " +
                         std::to_string(q));
            g->Breakdown_Type_Copy = static_cast<std::int16_t>(c.type);
            g->Initial_Settings.Option(13) = static_cast<std::int16_t>(c.option_13);
            g->Calc_Item.Base_Qty = q;
            g->Calc_Item.Value_48 = 1;
            g->Running_Totals.Draughtsman_Total = 111;
            g->Running_Totals.Computer_Use_Total = 222;
            g->Calc_Run_Notes.Unpriced_Entries.clear();
            const bool held = q < 1e13;
            EXPECT_EQ(Sekkei_Buka_Calc(*g), held);
            EXPECT_EQ(g->Running_Totals.Item_Labour_Total, held ? 10000 * q : 0);
            EXPECT_EQ(g->Running_Totals.Draughtsman_Total, held ? 111 + 80000 * q : 111);
            EXPECT_EQ(g->Running_Totals.Computer_Use_Total, held ? 222 + 200 * q : 222);
            EXPECT_EQ(
                g->Calc_Run_Notes.Unpriced_Entries,
                held ? std::vector<std::string>{}
                     : std::vector<std::string>{"設計業務 橋梁詳細設計「鋼橋」: "
                                                "金額が999,999,999,999,999円を超えるため計上していません"});
        }
    }
}

// Option 12 notes the computer use and the draughtsman in the item's correction pairs, at the amounts the
// design statement's direct expenses carry for them, in every type: the summary lines carry the item's factor
// already (with actual figures too), the standard figures and the detail rows take it at the closing. At a
// factor of 1.5: 主任技術者 15,000, the computer use 2 % of it, 300; the draughtsman 120,000. A compensation
// meeting, priced by the same engine, has no direct-expense lines to carry them: they stay in its item.
TEST_F(Design_Engine_Test, OptionTwelveNotesWhatTheDirectExpensesCarry) {
    g->SEKI_JYOKEN_1.D1[3] = 1;  // computer usage
    table.Expense_Rates[1] = 2;
    table.Crew_Counts[1][1] = 1;  // 主任技術者 10,000
    table.Crew_Counts[1][8] = 1;  // 製図工 80,000
    g->Initial_Settings.Option(12) = 1;
    Write_Table("roro17", "SEKEU-00.bug", table, tbl::Short_18_Format);
    struct Case {
        const char* domain;
        int type, option_1, option_13;
    };
    const Case cases[] = {{"$K002", 0, 0, 0}, {"$K002", 0, 1, 0}, {"$K002", 0, 0, 1}, {"$K002", 0, 1, 1},
                          {"$K002", 1, 0, 0}, {"$K007", 0, 0, 0}, {"$K007", 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.domain) + " type " + std::to_string(c.type) + ", option 1 = " +
                     std::to_string(c.option_1) + ", option 13 = " + std::to_string(c.option_13));
        fs::remove(folder / "data" / "orsen_calc.dat");
        g->Breakdown_Type_Copy = static_cast<std::int16_t>(c.type);
        g->Initial_Settings.Option(1) = static_cast<std::int16_t>(c.option_1);
        g->Initial_Settings.Option(13) = static_cast<std::int16_t>(c.option_13);
        g->Calc_Item.Domain_Code = c.domain;
        g->Calc_Item.Base_Qty = 1;
        g->Calc_Item.Value_48 = 1.5;
        g->Running_Totals.Draughtsman_Total = 0;
        g->Running_Totals.Computer_Use_Total = 0;
        ASSERT_TRUE(Sekkei_Buka_Calc(*g));
        const std::string text = Result_Text();
        const auto noted = [&](const std::string& label) -> std::string {
            const std::size_t at = text.find(label);
            if (at == std::string::npos) return "";
            const std::size_t line = text.find("\r\n", at) + 2;
            return text.substr(line, text.find("\r\n", line) - line);
        };
        if (std::string(c.domain) == "$K002") {
            EXPECT_EQ(g->Running_Totals.Computer_Use_Total, 300);
            EXPECT_EQ(g->Running_Totals.Draughtsman_Total, 120000);
            // Where the lines leave the factor to the amount (the detail type, standard figures) the label
            // writes the figure the factor multiplies, and the factor.
            const bool factor_apart = c.type == 1 || (c.option_13 && !c.option_1);
            EXPECT_EQ(noted(factor_apart ? "電子計算機使用料 (直接人件費× 2％=200)×1.5を計上する"
                                         : "電子計算機使用料直接人件費× 2％を計上する"),
                      " 300 ");
            EXPECT_EQ(noted(factor_apart ? "労務費 製図工(1.0×80,000)×1.5を計上する"
                                         : "労務費 製図工(1.5×80,000)を計上する"),
                      " 120000 ");
        } else {
            EXPECT_EQ(text.find("電子計算機使用料直接人件費"), std::string::npos) << "no pair";
            EXPECT_EQ(text.find("電子計算機使用料 (直接人件費"), std::string::npos) << "no pair";
            EXPECT_EQ(text.find("労務費 製図工"), std::string::npos) << "no pair";
            EXPECT_NE(text.find(",電子計算機使用料"), std::string::npos) << "the line stays";
            EXPECT_NE(text.find(c.type == 0 ? ",製図工" : "製図工"), std::string::npos);
        }
    }
}

// Each missing table is told once, in the order the items met them: paths alike in their ends but not
// before, paths shorter than their common ends, and the empty path are told apart.
TEST(Engine_Support, EachMissingTableIsNotedOnceInTheOrderMet) {
    auto g = std::make_unique<Global_Block>();
    const std::string p10 = "/p/roro17/SEKED-10.bug", p20 = "/p/roro17/SEKED-20.bug";
    const std::string q10 = "/q/roro17/SEKED-10.bug", p3 = "/p/roro3/SEKED-10.bug";
    const std::string noted[] = {p10, p20, q10,       p3,  p10, "D-10.bug", "-10.bug",
                                 "",  q10, "-10.bug", "a", "",  "b"};
    for (const std::string& path : noted) Note_Missing_Table(*g, path, {});
    const std::vector<std::string> once = {p10, p20, q10, p3, "D-10.bug", "-10.bug", "", "a", "b"};
    EXPECT_EQ(g->Calc_Run_Notes.Missing_Tables, once);
}

// Under each table it could not read, the run names the entries the table left out, each once, in the order
// met: the entry Calc_Item holds when the engine notes the table, none where no entry is filled in, and for a
// cost worked out ahead of its entries the entry that prices with it. The message lists them under their
// table.
TEST(Engine_Support, EachMissingTableNamesTheEntriesItLeftOut) {
    auto g = std::make_unique<Global_Block>();
    auto entry = [&](const char* row, const char* title) {
        g->Calc_Item.Domain_Name = "設計業務";
        g->Calc_Item.Row_Name = row;
        g->Calc_Item.Sheet_Title = title;
    };
    tbl::Table_Read_Result cut;
    cut.reason = "ファイルが途中で終わっています（22行目、HIMOKU）";
    const std::string p10 = "/p/roro17/SEKED-10.bug", p61 = "/p/roro17/SEKEK-61.bug";
    const std::string van = "/p/roro17/NORIN_SOKUF-00.bug", none = "/p/roro17/SEKEX-00.bug";
    entry("道路設計", "道路予備設計（Ａ）");
    Note_Missing_Table(*g, p10, {});
    Note_Missing_Table(*g, p10, {});
    entry("道路設計", "道路予備設計（Ｂ）");
    Note_Missing_Table(*g, p10, {});
    entry("橋梁上部工", "(RC)単純Ｔ桁橋(5～20m)");
    Note_Missing_Table(*g, p61, cut);
    entry("", "");
    g->Calc_Item.Domain_Name.clear();
    Note_Missing_Table(*g, none, {});
    {
        const Held_Notes held(*g, g->Van_Day_Cost_Notes);
        entry("前にあった項目", "");
        Note_Missing_Table(*g, van, {});
    }
    entry("橋梁詳細設計", "座標計算");
    Note_Held(*g, g->Van_Day_Cost_Notes);
    const std::string p61_line = p61 + "（" + cut.reason + "）";
    EXPECT_EQ(
        g->Calc_Run_Notes.Missing_Table_Items,
        (std::map<std::string, std::vector<std::string>>{
            {p10, {"設計業務 道路設計「道路予備設計（Ａ）」", "設計業務 道路設計「道路予備設計（Ｂ）」"}},
            {p61_line, {"設計業務 橋梁上部工「(RC)単純Ｔ桁橋(5～20m)」"}},
            {van, {"設計業務 橋梁詳細設計「座標計算」"}}}));
    EXPECT_EQ(Missing_Tables_Message(g->Calc_Run_Notes.Missing_Tables, Missing_Tables_Heading, {},
                                     g->Calc_Run_Notes.Missing_Table_Items),
              std::string(Missing_Tables_Heading) + "\n" + p10 +
                  "\n　・設計業務 道路設計「道路予備設計（Ａ）」\n" +
                  "　・設計業務 道路設計「道路予備設計（Ｂ）」\n" + p61_line +
                  "\n　・設計業務 橋梁上部工「(RC)単純Ｔ桁橋(5～20m)」\n" + none + "\n" + van +
                  "\n　・設計業務 橋梁詳細設計「座標計算」");
}

TEST_F(Design_Engine_Test, ReferenceTextFollowsOptionFifteen) {
    table.Crew_Counts[1][1] = 1;
    table.Page_Text = "12";
    table.Item_Text = "3-4";
    g->Page_Prefix = "P.";
    for (auto [option, text] : {std::pair{0, ""}, {1, "P.12"}, {2, "P.3-4"}}) {
        g->Initial_Settings.Option(15) = static_cast<std::int16_t>(option);
        Write_Table("roro17", "SEKEU-00.bug", table, tbl::Short_18_Format);
        ASSERT_TRUE(Sekkei_Buka_Calc(*g));
        EXPECT_NE(Result_Text().rfind(std::string(text)), std::string::npos);
        EXPECT_EQ(g->Labour_Table_Buffer.Page_Text, "12");
    }
}

// The engine keeps one work table for every item: an item priced from a table of version 0 (15 crew rows,
// no page block) after one whose rows 16 to 18 are filled takes nothing from it, in both breakdown types,
// within a run (the table replayed from the run's record) and outside one.
TEST_F(Design_Engine_Test, AFifteenRowTableAfterAnEighteenRowOneTakesNothingFromIt) {
    Labour_Table_Buffer_Record long_table = table;
    for (int r = 16; r <= 18; ++r) {
        long_table.Crew_Names[r] = "照査" + std::to_string(r);
        long_table.Crew_Counts[r][1] = 3;
        long_table.Crew_Counts[r][8] = 2;
    }
    long_table.Expense_Rates[1] = 5;
    long_table.Page_Text = "99";
    table.Crew_Counts[1][1] = 1;
    Write_Table("roro17", "SEKEU-18.bug", long_table, tbl::Short_18_Format);
    Write_Table("roro17", "SEKEU-15.bug", table, tbl::Table_Format{tbl::Table_Layout::Short, 18, 0});
    g->SEKI_JYOKEN_1.D1[3] = 1;  // a computer-usage line wherever the table has a rate
    g->Initial_Settings.Option(15) = 1;
    ASSERT_TRUE(common::Replace_File_Whole(folder / "data" / "orsen_calc.dat", "").ok);
    // The entry text an item priced from `name` appends to the result file.
    auto price = [&](const char* name) {
        g->Calc_Item.Base_Qty = 1;
        g->Calc_Item.Base_Unit = "橋";
        g->Calc_Item.Domain_Code = "$K002";
        g->Calc_Item.Type_Code = "$T001";
        g->Calc_Item.Block_Mode = 1;
        g->Engine_Args.Table_File_Name = name;
        const std::size_t before = Result_Text().size();
        EXPECT_TRUE(Sekkei_Buka_Calc(*g)) << name;
        return Result_Text().substr(before);
    };
    for (int type : {0, 1}) {
        for (bool in_run : {false, true}) {
            SCOPED_TRACE("breakdown type " + std::to_string(type) + (in_run ? " in a run" : ""));
            std::optional<tbl::Table_Run_Scope> run;
            if (in_run) run.emplace();
            g->Breakdown_Type_Copy = static_cast<std::int16_t>(type);
            const std::string first = price("SEKEU-15.bug");
            EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 10000);
            const std::string long_entry = price("SEKEU-18.bug");
            EXPECT_GT(g->Running_Totals.Item_Labour_Total, 10000);
            EXPECT_NE(long_entry.find("電子計算機使用料"), std::string::npos);
            EXPECT_EQ(price("SEKEU-15.bug"), first);
            EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 10000);
            EXPECT_EQ(first.find("照査"), std::string::npos);
            EXPECT_EQ(first.find("電子計算機使用料"), std::string::npos);
        }
    }
}

// Within a run the engine takes a table it has read before from the run's record of it: a change made to
// the file behind the run's back is not seen until the next run, and a table written through Buka_Write
// during the run is read afresh by the next item.
TEST_F(Design_Engine_Test, WithinARunATableIsKeptUntilItIsWritten) {
    ASSERT_TRUE(common::Replace_File_Whole(folder / "data" / "orsen_calc.dat", "").ok);
    auto price = [&](double crew) {
        table.Crew_Counts[1][1] = crew;
        Write_Table("roro17", "SEKEU-00.bug", table, tbl::Short_18_Format);
        g->Calc_Item.Base_Qty = 1;
        g->Calc_Item.Domain_Code = "$K002";
        g->Calc_Item.Type_Code = "$T001";
        g->Calc_Item.Block_Mode = 1;
        EXPECT_TRUE(Sekkei_Buka_Calc(*g));
        return g->Running_Totals.Item_Labour_Total;
    };
    for (int type : {0, 1}) {
        SCOPED_TRACE("breakdown type " + std::to_string(type));
        g->Breakdown_Type_Copy = static_cast<std::int16_t>(type);
        {
            tbl::Table_Run_Scope run;
            EXPECT_EQ(price(1), 10000);
            EXPECT_EQ(price(2), 10000);  // the file changed behind the run's back
            table.Crew_Counts[1][1] = 3;
            ASSERT_TRUE(tbl::Buka_Write(folder / "roro17" / "SEKEU-00.bug", tbl::Short_18_Format, table).ok);
            g->Calc_Item.Base_Qty = 1;
            g->Calc_Item.Domain_Code = "$K002";
            g->Calc_Item.Type_Code = "$T001";
            g->Calc_Item.Block_Mode = 1;
            ASSERT_TRUE(Sekkei_Buka_Calc(*g));
            EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 30000);
        }
        tbl::Table_Run_Scope next;
        EXPECT_EQ(price(4), 40000);
        EXPECT_EQ(price(5), 40000);
    }
    EXPECT_EQ(price(6), 60000);  // outside a run every item reads its file
    EXPECT_EQ(price(7), 70000);
}

// A run looks for the grades' price rows once, in both layouts: a price changed between two items prices the
// second, and the next run prices from the first row its own codes stand in.
TEST_F(Design_Engine_Test, GradePricesFollowTheRunsPriceRows) {
    ASSERT_TRUE(common::Replace_File_Whole(folder / "data" / "orsen_calc.dat", "").ok);
    table.Crew_Counts[1][2] = 1;  // one 技師長 (C001, row 2)
    Write_Table("roro17", "SEKEU-00.bug", table, tbl::Short_18_Format);
    for (const int detail : {0, 1}) {
        SCOPED_TRACE("breakdown type " + std::to_string(detail));
        g->Breakdown_Type_Copy = static_cast<std::int16_t>(detail);
        Set_Price(2, "C001", 20000);
        Set_Price(9, "", 0);
        Set_Price(10, "", 0);
        auto priced = [&] {
            g->Calc_Item.Base_Qty = 1;
            g->Calc_Item.Domain_Code = "$K002";
            g->Calc_Item.Type_Code = "$T001";
            g->Calc_Item.Block_Mode = 1;
            EXPECT_TRUE(Sekkei_Buka_Calc(*g));
            // The engine clears the line amounts once it has written them: the line's unit price is the
            // grade's price.
            const auto& b = g->Line_Block;
            return std::pair{detail ? b.Breakdown_Amounts[1] : b.Unit_Price[1],
                             detail ? b.Head_Values[2] : 0.0};
        };
        {
            tbl::Table_Run_Scope run;
            EXPECT_EQ(priced().first, 20000);
            g->Unit_Price_Table.Price_1[2] = 21000;
            EXPECT_EQ(priced().first, 21000);
        }
        Set_Price(2, "C099", 1);
        Set_Price(9, "C001", 45000);
        Set_Price(10, "C001", 47000);
        tbl::Table_Run_Scope run;
        const auto [amount, head] = priced();
        EXPECT_EQ(amount, 45000);
        if (detail) {
            EXPECT_EQ(head, 45000);
        }
    }
}

// In the detail type, items of one run that name the same table, another table, the same table with its rows
// adjusted (each item its own way), a price changed between two items, and the next run with the table
// changed: each item's rows are priced from its own table at the prices of the moment.
TEST_F(Design_Engine_Test, DetailRowsOfEachItemFollowItsTableAndPrices) {
    ASSERT_TRUE(common::Replace_File_Whole(folder / "data" / "orsen_calc.dat", "").ok);
    g->Breakdown_Type_Copy = 1;
    Labour_Table_Buffer_Record a = table, b = table;
    a.Crew_Counts[1][1] = 1;  // column c is priced at 10000 * c
    a.Crew_Counts[3][1] = 1;
    b.Crew_Counts[1][2] = 2;
    b.Crew_Counts[2][8] = 1;  // the draughtsman
    Write_Table("roro17", "SEKEU-00.bug", a, tbl::Short_18_Format);
    Write_Table("roro17", "SEKEU-01.bug", b, tbl::Short_18_Format);
    struct Item {
        const char* table;
        int mode;                      // Engine_Mode: 8 and 10 scale rows 3 to 11 by 0.7 and 0.8
        int price_1;                   // the price of column 1
        double first, second, labour;  // the two rows' amounts and the item's labour total
    };
    const Item items[] = {
        {"SEKEU-00.bug", 0, 10000, 10000, 10000, 20000}, {"SEKEU-01.bug", 0, 10000, 40000, 80000, 40000},
        {"SEKEU-00.bug", 0, 10000, 10000, 10000, 20000}, {"SEKEU-00.bug", 8, 10000, 10000, 7000, 17000},
        {"SEKEU-00.bug", 10, 10000, 10000, 8000, 18000}, {"SEKEU-00.bug", 0, 10000, 10000, 10000, 20000},
        {"SEKEU-00.bug", 0, 11000, 11000, 11000, 22000}, {"SEKEU-01.bug", 0, 11000, 40000, 80000, 40000},
    };
    auto price = [&](const Item& item) {
        SCOPED_TRACE(std::string(item.table) + " mode " + std::to_string(item.mode) + " price " +
                     std::to_string(item.price_1));
        g->Unit_Price_Table.Price_1[1] = item.price_1;
        g->Engine_Args.Table_File_Name = item.table;
        g->Engine_Args.Engine_Mode = static_cast<std::int16_t>(item.mode);
        g->Calc_Item.Base_Qty = 1;
        g->Calc_Item.Block_Mode = 1;
        ASSERT_TRUE(Sekkei_Buka_Calc(*g));
        EXPECT_EQ(g->Line_Block.Breakdown_Amounts[1], item.first);
        EXPECT_EQ(g->Line_Block.Breakdown_Amounts[2], item.second);
        EXPECT_EQ(g->Running_Totals.Item_Labour_Total, item.labour);
    };
    {
        tbl::Table_Run_Scope run;
        for (const Item& item : items) price(item);
    }
    a.Crew_Counts[1][1] = 2;
    Write_Table("roro17", "SEKEU-00.bug", a, tbl::Short_18_Format);
    tbl::Table_Run_Scope next;
    price({"SEKEU-00.bug", 0, 11000, 22000, 11000, 33000});
}

// The rounding of every amount and quantity is the floor of the value cut to 15 significant digits, at
// whole numbers, just below and above them, for negative values and both zeros, at the edge of the range
// the whole-number truncation serves and past it: compared bit by bit with that floor taken the long way.
TEST(Engine_Rounding, FloorCutIsTheFloorOfTheValueCutToFifteenDigits) {
    auto long_way = [](double v) {
        const double up = std::ceil(v);
        if (!std::isfinite(v) || up - v > std::fabs(v) * 1e-13 + 1e-300) return std::floor(v);
        return std::floor(common::Cut_15(v));
    };
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  -0.5,
                                  1,
                                  -1,
                                  135.99999999999997,
                                  -135.99999999999997,
                                  136.00000000000003,
                                  2.9999999999999996,
                                  -2.9999999999999996,
                                  std::nextafter(1.0, 0.0),
                                  std::nextafter(-1.0, 0.0),
                                  999999999999999.0,
                                  999999999999998.5,
                                  -999999999999998.5,
                                  1e15,
                                  -1e15,
                                  1e15 + 2,
                                  4503599627370495.5,
                                  1e300,
                                  -1e300,
                                  1e-300,
                                  -1e-300,
                                  5e-324,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    // Amounts as the engines make them: prices times crew figures, with and without the yen adder.
    for (double price : {10000.0, 33600.0, 47800.0, 123456.0})
        for (int hundredths = -500; hundredths <= 500; ++hundredths) {
            values.push_back(price * (hundredths / 100.0));
            values.push_back(price * (hundredths / 100.0) + 0.00001);
        }
    for (double v : values)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(Floor_Cut(v)), std::bit_cast<std::uint64_t>(long_way(v)))
            << std::hexfloat << v;
    EXPECT_TRUE(std::isnan(Floor_Cut(std::numeric_limits<double>::quiet_NaN())));
}

// A text put over another of the same length that differs in any one byte (first, last or between) takes
// its place, whatever the length.
TEST(Engine_Support, PutTextReplacesATextThatDiffersInAnyByte) {
    for (std::size_t n = 0; n <= 20; ++n) {
        std::string base;
        for (std::size_t i = 0; i < n; ++i) base += static_cast<char>('a' + i);
        for (std::size_t at = 0; at < n; ++at) {
            std::string other = base;
            other[at] = '#';
            std::string to = base;
            Put_Text(to, other);
            EXPECT_EQ(to, other) << n << " bytes, differing at " << at;
        }
        std::string to = base;
        Put_Text(to, base + "z");
        EXPECT_EQ(to, base + "z");
        Put_Text(to, base);
        EXPECT_EQ(to, base);
    }
}

// ---------------------------------------------------------------------------------------------------------

class Agri_Engine_Test : public test_support::Program_Folder_Test {
  protected:
    void SetUp() override {
        Program_Folder_Test::SetUp();
        const char* codes[] = {"S002", "S003", "S004", "S005", "S006", "S007"};
        for (int i = 0; i < 6; ++i) Set_Price(i + 1, codes[i], 1000 * (i + 1));
        table.Base_Quantity = 1;
        g->Calc_Item.Base_Qty = 1;
        g->Calc_Item.Base_Unit = "筆";
        g->Calc_Item.Type_Code = "$T001";
        g->Initial_Settings.Option(6) = 1;
        g->Field_Days.assign(11, 0.0);
        g->JYOKEN.Table_Set_Choice() = "0";
    }
    void Run(const std::string& file, const tbl::Table_Format& format) {
        g->Engine_Args.Table_File_Name = file;
        const int edition = g->Initial_Settings.Option(3);
        Write_Table("roro" + std::to_string(edition), file, table, format);
        ASSERT_TRUE(Norin_Soku_Buka_Calc(*g));
    }
    Labour_Table_Buffer_Record table;
};

// Within a run an item that leaves its table as read prices from the run's record of it: a change made to the
// file behind the run's back is not seen until the next run, a table written through Buka_Write during the
// run is read afresh by the next item, and an item that changes its table (mode 5 drops rows 1 and 2) does
// so on a copy, which the items after it do not see. The grades' price rows are found once per run, their
// prices read for every item.
TEST_F(Agri_Engine_Test, WithinARunATableIsKeptUntilItIsWrittenAndChangedOnlyForItsItem) {
    ASSERT_TRUE(common::Replace_File_Whole(folder / "data" / "orsen_calc.dat", "").ok);
    const std::string file = "NORIN_SOKUA-50.bug";
    const std::string set = "roro" + std::to_string(g->Initial_Settings.Option(3));
    auto priced = [&](double crew, int mode = 0) {
        table.Crew_Counts[1][1] = crew;
        Write_Table(set, file, table, tbl::Short_15_Format);
        g->Engine_Args.Table_File_Name = file;
        g->Engine_Args.Engine_Mode = static_cast<std::int16_t>(mode);
        g->Calc_Item.Base_Qty = 1;
        g->Calc_Item.Type_Code = "$T001";
        EXPECT_TRUE(Norin_Soku_Buka_Calc(*g));
        return g->Running_Totals.Item_Labour_Total;
    };
    for (const int detail : {0, 1}) {
        SCOPED_TRACE("breakdown type " + std::to_string(detail));
        g->Breakdown_Type_Copy = static_cast<std::int16_t>(detail);
        Set_Price(1, "S002", 1000);
        {
            tbl::Table_Run_Scope run;
            EXPECT_EQ(priced(1), 1000);
            EXPECT_EQ(priced(2, 5), 0);  // mode 5 at quantity 1: rows 1 and 2 dropped for this item
            EXPECT_EQ(priced(2), 1000);  // the run's record as it was read, row 1 and all
            g->Unit_Price_Table.Price_1[1] = 1100;
            EXPECT_EQ(priced(2), 1100);
            table.Crew_Counts[1][1] = 3;
            ASSERT_TRUE(tbl::Buka_Write(folder / set / file, tbl::Short_15_Format, table).ok);
            g->Engine_Args.Engine_Mode = 0;
            g->Calc_Item.Base_Qty = 1;
            ASSERT_TRUE(Norin_Soku_Buka_Calc(*g));
            EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 3300);
        }
        Set_Price(1, "S099", 1);
        Set_Price(7, "S002", 2000);
        tbl::Table_Run_Scope next;
        EXPECT_EQ(priced(4), 8000);
        EXPECT_EQ(priced(5), 8000);
    }
}

// An item read into the engine's own table (one that changes its table, or any outside a run) finds it
// given back every initial value: the material codes an item of the agricultural layout read are not left
// to the next item, of the short layout, which reads none.
TEST_F(Agri_Engine_Test, ATableReadForAnItemLeavesNothingToTheNext) {
    const int short_edition = g->Initial_Settings.Option(3);
    table.Crew_Counts[1][1] = 1;
    table.Material_Codes[1] = "Z001";
    table.Material_Fields[1] = {"", "杭", "木製", "3", "10", ""};
    for (const bool in_run : {false, true}) {
        SCOPED_TRACE(in_run ? "in a run" : "outside a run");
        std::optional<tbl::Table_Run_Scope> run;
        if (in_run) run.emplace();
        g->Engine_Args.Engine_Mode = 5;  // changes the table
        g->Initial_Settings.Option(3) = 16;
        Run("NORIN_SOKUA-00.bug", tbl::Agri_Survey_Format);
        EXPECT_EQ(g->Labour_Table_Buffer.Material_Codes[1], "Z001");
        g->Engine_Args.Engine_Mode = 5;
        g->Initial_Settings.Option(3) = static_cast<std::int16_t>(short_edition);
        Run("NORIN_SOKUA-50.bug", tbl::Short_15_Format);
        EXPECT_EQ(g->Labour_Table_Buffer.Material_Codes[1], "");
    }
}

TEST_F(Agri_Engine_Test, IncrementsAddPerQuantityAndShowTheFormula) {
    struct Case {
        int switch_no;
        double q;
        double line_qty;  // the increased figure to the step 1/100
        const char* formula;
    };
    for (const Case& c : {Case{1, 5, 1.68, "1.5+(5-2)*0.06"}, Case{1, 2, 1.5, "標準歩掛= 1.5"},
                          Case{3, 12.345, 1.61, "1.5+(12.345-1)*0.01"}}) {
        g->Engine_Switches.Increment_Switches = {};
        g->Engine_Switches.Increment_Switches[c.switch_no] = 1;
        table.Crew_Counts[1][1] = 1.5;
        g->Calc_Item.Base_Qty = c.q;
        g->Engine_Given_Flag = 1;
        g->Initial_Settings.Option(13) = 1;  // line quantities are the standard figures
        Run("NORIN_SOKUA-50.bug", tbl::Short_15_Format);
        EXPECT_DOUBLE_EQ(g->Line_Block.Qty[1], c.line_qty) << c.q;
        EXPECT_EQ(g->Line_Block.Remark[1], c.formula) << c.q;
    }
}

// An item whose amount the statement cannot hold (10,000,000,000,000 筆 at 1,000 yen) is not written in
// either type: it adds nothing to the surveying running sum nor to the item's totals, and is named.
TEST_F(Agri_Engine_Test, AnItemTheStatementCannotHoldAddsNothing) {
    table.Crew_Counts[1][1] = 1;
    const std::string file = "NORIN_SOKUA-50.bug";
    Write_Table("roro" + std::to_string(g->Initial_Settings.Option(3)), file, table, tbl::Short_15_Format);
    g->Engine_Args.Table_File_Name = file;
    g->Calc_Item.Domain_Name = "測量業務";
    g->Calc_Item.Row_Name = "一筆地調査";
    g->Calc_Item.Sheet_Title = "一筆地調査";
    for (const int type : {0, 1}) {
        SCOPED_TRACE(type);
        g->Breakdown_Type_Copy = static_cast<std::int16_t>(type);
        g->Calc_Item.Block_Mode = 1;
        g->Calc_Item.Base_Qty = 1e13;
        g->Running_Totals.Survey_Total = 333;
        g->Calc_Run_Notes.Unpriced_Entries.clear();
        EXPECT_FALSE(Norin_Soku_Buka_Calc(*g));
        EXPECT_EQ(g->Running_Totals.Survey_Total, 333);
        EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 0);
        EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Entries,
                  std::vector<std::string>{
                      "測量業務 一筆地調査: 金額が999,999,999,999,999円を超えるため計上していません"});
    }
}

TEST_F(Agri_Engine_Test, TeamCellsFeedTheTravelTablesAndModeTwoDropsRowThree) {
    table.Crew_Counts[3][1] = 1;
    table.Crew_Counts[3][2] = 4;
    table.Crew_Counts[3][3] = 6;
    table.Office_Field_Flags[3] = 1;
    table.Expense_Rates[1] = 10;
    table.Expense_Rates[4] = 20;
    Run("NORIN_SOKUA-00.bug", tbl::Short_15_Format);
    EXPECT_EQ(g->Field_Days[1], 1);
    EXPECT_EQ(g->Field_Days[2], 0);
    EXPECT_EQ(g->Travel_Observation[1], 2);
    EXPECT_EQ(g->Travel_Observation[2], 2);
    EXPECT_EQ(g->Travel_Observation[3], 2);
    EXPECT_EQ(g->Travel_Observation[4], 3);
    EXPECT_EQ(g->Running_Totals.Item_Machine_Total, 2700);  // 10 % of 1000 + 8000 + 18000
    g->Engine_Args.Engine_Mode = 2;
    Run("NORIN_SOKUA-00.bug", tbl::Short_15_Format);
    EXPECT_EQ(g->Line_Block.Line_Count, 0 + 1);  // no grade line, the machine-expense line at 20 % of 0
    EXPECT_EQ(g->Field_Days[1], 1);              // row 3 gave nothing the second time
}

TEST_F(Agri_Engine_Test, AgriculturalLayoutPricesMaterialsMachinesAndTheLightVan) {
    g->Initial_Settings.Option(3) = 16;
    g->Van_Day_Cost = 8000;
    auto m = [&](int row, const char* code, const char* price, int diameter) {
        g->Material_Price_Table.Code[row] = code;
        g->Material_Price_Table.Price_1[row] = price;
        g->Material_Price_Table.Diameter[row] = diameter;
    };
    m(1, "Z001", "100", 0);
    m(2, "Z002", "500", 25);  // a sized material is priced 0
    table.Crew_Counts[1][1] = 1;
    table.Office_Field_Flags[1] = 1;
    table.Material_Codes[1] = "Z001";
    table.Material_Fields[1] = {"", "杭", "木製", "3", "10", ""};
    table.Material_Codes[2] = "Z002";
    table.Material_Fields[2] = {"", "鋲", "金属", "2", "4", ""};
    table.Machine_Codes[1] = "K113";
    table.Machine_Fields[1] = {"", "ライトバン", "1500cc", "7", "0.5", ""};
    table.Sundries_Rate = 10;
    Run("NORIN_SOKUA-00.bug", tbl::Agri_Survey_Format);
    const Line_Block_Record& b = g->Line_Block;
    ASSERT_EQ(b.Line_Count, 5);
    EXPECT_EQ(b.Name[2], "材料費");
    EXPECT_EQ(b.Amount[2], 1000);
    EXPECT_EQ(b.Unit[2], "本");
    EXPECT_EQ(b.Amount[3], 0);
    EXPECT_EQ(b.Spec[4], "雑　　品");
    EXPECT_EQ(b.Amount[4], 100);
    EXPECT_EQ(b.Remark[4], "材料費計の 10％");
    EXPECT_EQ(b.Amount[5], 4000);
    EXPECT_EQ(g->Vehicle_Used_Flag, 1);
    EXPECT_EQ(g->Running_Totals.Item_Machine_Total, 4000);
    EXPECT_EQ(g->Field_Days[1], 1);
}

// A material or machine without a price stays a line at 0 as the table writes it, and the end of the run
// names it by the entry, the material and its code (or the want of one), once each.
TEST_F(Agri_Engine_Test, MaterialsWithoutAPriceAreNamedByItemAndCode) {
    g->Initial_Settings.Option(3) = 16;
    g->Calc_Item.Domain_Name = "測量業務";
    g->Calc_Item.Row_Name = "路線測量";
    g->Calc_Item.Sheet_Title = "中心線測量";
    g->Material_Price_Table.Code[1] = "Z001", g->Material_Price_Table.Price_1[1] = "100";
    g->Material_Price_Table.Code[2] = "Z002", g->Material_Price_Table.Price_1[2] = "500";
    g->Material_Price_Table.Diameter[2] = 25;
    table.Crew_Counts[1][1] = 1;
    table.Material_Codes[1] = "Z001", table.Material_Fields[1] = {"", "杭", "", "3", "10", ""};
    table.Material_Codes[2] = "Z002", table.Material_Fields[2] = {"", "鋲", "", "2", "4", ""};
    table.Material_Codes[3] = "Z999", table.Material_Fields[3] = {"", "塗料", "", "6", "1", ""};
    table.Material_Codes[4] = "", table.Material_Fields[4] = {"", "雑材", "", "6", "1", ""};
    table.Machine_Codes[1] = "K999", table.Machine_Fields[1] = {"", "発電機", "", "7", "1", ""};
    for (int pass = 0; pass < 2; ++pass) Run("NORIN_SOKUA-00.bug", tbl::Agri_Survey_Format);
    EXPECT_EQ(
        g->Calc_Run_Notes.Unpriced_Codes,
        (std::vector<std::string>{"測量業務 路線測量「中心線測量」: 鋲 Z002 は径ごとの単価しかありません",
                                  "測量業務 路線測量「中心線測量」: 塗料 Z999 は単価表にありません",
                                  "測量業務 路線測量「中心線測量」: 雑材 材料コードがありません",
                                  "測量業務 路線測量「中心線測量」: 発電機 K999 は単価表にありません"}));
    EXPECT_EQ(g->Line_Block.Amount[2], 1000);  // the priced one as before
}

TEST_F(Agri_Engine_Test, LightVanCostAndItsMissingTable) {
    g->Initial_Settings.Option(3) = 17;
    auto m = [&](int row, const char* code, const char* price) {
        g->Material_Price_Table.Code[row] = code;
        g->Material_Price_Table.Price_1[row] = price;
    };
    m(1, "K113", "6000");
    m(2, "Z010", "170");
    m(3, "K114", "300");
    table.Machine_Codes[1] = "K113";
    table.Machine_Fields[1] = {"", "ライトバン", "", "7", "1", ""};
    table.Material_Codes[1] = "Z010";
    table.Material_Fields[1] = {"", "ガソリン", "", "6", "10", ""};
    table.Machine_Codes[2] = "K114";
    table.Machine_Fields[2] = {"", "損料", "", "7", "2", ""};
    Write_Table("roro17", "NORIN_SOKUF-00.bug", table, tbl::Agri_Survey_Format);
    ASSERT_TRUE(Unten_Cost_Calc(*g));
    EXPECT_EQ(g->Van_Day_Cost, 6000 + 1700 + 600);
    EXPECT_EQ(g->Engine_Args.Engine_Mode, 1);
    g->JYOKEN.Table_Set_Choice() = "2";  // roro2 does not exist
    EXPECT_FALSE(Unten_Cost_Calc(*g));
    EXPECT_EQ(g->Van_Day_Cost, 0);
    // The table is named with the first van an entry prices, not before.
    EXPECT_TRUE(g->Calc_Run_Notes.Missing_Tables.empty());
    EXPECT_EQ(g->Van_Day_Cost_Notes.Missing_Tables.size(), 1u);
    Note_Held(*g, g->Van_Day_Cost_Notes);
    Note_Held(*g, g->Van_Day_Cost_Notes);
    EXPECT_EQ(g->Calc_Run_Notes.Missing_Tables, g->Van_Day_Cost_Notes.Missing_Tables);
}

TEST_F(Agri_Engine_Test, DetailHeadsOfSurveyAndCompensationEntries) {
    g->Breakdown_Type_Copy = 1;
    table.Crew_Counts[1][1] = 1;
    table.Crew_Counts[1][6] = 1;
    Run("NORIN_SOKUA-50.bug", tbl::Short_15_Format);
    EXPECT_EQ(g->Line_Block.Head_Count, 5);
    EXPECT_EQ(g->Line_Block.Breakdown_Values[6][1], 0);
    g->Calc_Item.Domain_No = 7;
    Set_Price(10, "C010", 777);
    Run("NORIN_SOKUA-50.bug", tbl::Short_15_Format);
    EXPECT_EQ(g->Line_Block.Head_Names[5], "技師（Ｄ）");
    EXPECT_EQ(g->Line_Block.Head_Values[5], 777);
}

// ---------------------------------------------------------------------------------------------------------
// The soil light-van entry on the same engine.

class Soil_Van_Test : public Agri_Engine_Test {
  protected:
    void SetUp() override {
        Agri_Engine_Test::SetUp();
        g->Initial_Settings.Option(3) = 17;
        g->Initial_Settings.Option(6) = 0;
        g->Calc_Item.Base_Qty = 12;  // light-van days
        g->Calc_Item.Base_Unit = "台日";
        g->Field_Days_Office.assign(11, 0.0);
        auto& v = g->DOSI_RYOHI.F5;
        v[5] = 1162;                  // the van's day price
        v[13] = 0.8f, v[14] = 117;    // gasoline
        v[15] = 2, v[16] = 179;       // running hours
        v[17] = 1, v[18] = 711;       // ownership days
        table.Base_Quantity = 10000;  // counts as 1
        table.Crew_Counts[1][1] = 1;  // an office row
        table.Crew_Counts[2][2] = 2;  // a field row
        table.Office_Field_Flags[2] = 1;
        table.Material_Codes[1] = "Z001";
        table.Material_Fields[1] = {"", "ガソリン", "レギュラー", "6", "12", ""};
        table.Machine_Codes[1] = "K113";
        table.Machine_Fields[1] = {"", "ライトバン", "1500cc", "7", "1", ""};
        table.Machine_Codes[2] = "K114";
        table.Machine_Fields[2] = {"", "ライトバン運転経費", "1500cc", "7", "1", ""};
        g->Material_Price_Table.Code[201] = "Z001";  // found past row 200
        g->Material_Price_Table.Code[5] = "K114";
        g->Running_Totals.Precision_Switch = 1;  // left by a surveying run: not the soil entry's
        g->Running_Totals.Precision_Rate = 0.1;
        g->Van_Day_Cost = 99999;
    }
    void Run_Soil() {
        g->Engine_Args.Table_File_Name = "NORIN_SOKUF-00.bug";
        Write_Table("roro17", "NORIN_SOKUF-00.bug", table, tbl::Agri_Survey_Format);
        ASSERT_TRUE(Dositu_Soku_Buka_Calc(*g));
    }
};

TEST_F(Soil_Van_Test, SummaryLinesFromTheTravelRecordAndThePlainSum) {
    Set_Price(31, "S002", 5000);                                     // a class code past row 30
    for (int i = 1; i <= 6; ++i) g->Unit_Price_Table.Code[i] = "X";  // only row 31 carries a class now
    Set_Price(32, "S003", 3000);
    g->Running_Totals.Survey_Total = 777;
    Run_Soil();
    const Line_Block_Record& b = g->Line_Block;
    ASSERT_EQ(b.Line_Count, 5);
    EXPECT_EQ(b.Spec[1], "主任技師");
    EXPECT_EQ(b.Amount[1], 5000);
    EXPECT_EQ(b.Amount[2], 6000);
    EXPECT_EQ(b.Spec[3], "ガソリン");
    EXPECT_DOUBLE_EQ(b.Qty[3], 0.8);
    EXPECT_EQ(b.Unit_Price[3], 117);
    EXPECT_EQ(b.Amount[3], 93);
    EXPECT_EQ(b.Unit_Price[4], 1162);  // K113 at the record's day price, not a surveying run's
    EXPECT_EQ(b.Amount[4], 2324);
    EXPECT_EQ(b.Unit_Price[5], 711);  // the second machine row takes element 18
    for (int i = 1; i <= 5; ++i) EXPECT_NE(b.Name[i], "精度管理費") << i;
    EXPECT_EQ(g->Calc_Item.Base_Qty, 1);
    EXPECT_EQ(b.Value_51, 5000 + 6000 + 93 + 2324 + 711);
    // The running total adds what the statement prints: the twelve days at the block's amount for one.
    EXPECT_EQ(g->Running_Totals.Soil_Total, 12 * b.Value_51);
    EXPECT_EQ(g->Running_Totals.Survey_Total, 777);
    // Office crews feed the first array, field crews the second.
    EXPECT_EQ(g->Field_Days_Office[1], 1);
    EXPECT_EQ(g->Field_Days_Office[2], 0);
    EXPECT_EQ(g->Field_Days[1], 0);
    EXPECT_EQ(g->Field_Days[2], 2);
    EXPECT_EQ(g->Vehicle_Used_Flag, 1);
}

TEST_F(Soil_Van_Test, FirstMachineRowOfAnotherCodeTakesElementSixteen) {
    table.Machine_Codes[1] = "K114";
    Run_Soil();
    EXPECT_EQ(g->Line_Block.Unit_Price[4], 179);
    EXPECT_EQ(g->Line_Block.Unit_Price[5], 711);
}

TEST_F(Soil_Van_Test, DetailHeaderHasFiveClassesWhateverTheBoatCrewSwitch) {
    g->Breakdown_Type_Copy = 1;
    g->Calc_Item.Block_Mode = 1;  // numbered, as the generator numbers it: written with its breakdown
    g->Engine_Switches.Boat_Crew_Switch = 1;
    table.Crew_Counts[3][6] = 1;
    Run_Soil();
    EXPECT_EQ(g->Line_Block.Head_Count, 5);
    EXPECT_EQ(g->Running_Totals.Soil_Total, g->Line_Block.Value_51);
}

// The entries as the result file holds them, summary and detail type, against reviewed fragments.
TEST_F(Soil_Van_Test, EntriesEqualTheirGoldenFragments) {
    g->Calc_Item.Domain_Code = "$K003";
    g->Calc_Item.Domain_No = 3;
    g->Calc_Item.Domain_Name = "地質業務";
    g->Calc_Item.Row_Name = "旅費交通費 運転経費";
    g->Calc_Item.Label_13 = "間接調査費";
    g->Calc_Item.Sheet_Title = "連絡車運転";
    g->Calc_Item.Value_48 = 1;
    const auto fixtures = std::filesystem::path(VALKARO_FIXTURES_DIR) / "estimator_calc";
    for (int type : {0, 1}) {
        ASSERT_TRUE(common::Replace_File_Whole(folder / "data" / "orsen_calc.dat", "").ok);
        g->Breakdown_Type_Copy = static_cast<std::int16_t>(type);
        g->Calc_Item.Base_Qty = 12;
        Run_Soil();
        test_support::Expect_Golden(Result_Text(),
                                    fixtures / (type == 0 ? "soil_van_summary.txt" : "soil_van_detail.txt"));
    }
}

TEST_F(Soil_Van_Test, MissingTableWritesNothing) {
    g->Engine_Args.Table_File_Name = "NORIN_SOKUF-00.bug";
    EXPECT_FALSE(Dositu_Soku_Buka_Calc(*g));
    EXPECT_EQ(g->Running_Totals.Soil_Total, 0);
    EXPECT_EQ(g->Calc_Run_Notes.Missing_Tables.size(), 1u);
}

// ---------------------------------------------------------------------------------------------------------

class Closing_Test : public test_support::Program_Folder_Test {
  protected:
    void SetUp() override {
        Program_Folder_Test::SetUp();
        g->Domain_Totals.assign(11, 0.0);
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 1; i <= g->Line_Block.Line_Count; ++i) names.push_back(g->Line_Block.Name[i]);
        return names;
    }
};

TEST_F(Closing_Test, DirectExpenseBlock) {
    Sekkei_Keihi_Write(*g);
    EXPECT_EQ(Names(), std::vector<std::string>{"直接経費"});
    g->Running_Totals.Draughtsman_Total = 5000;
    Sekkei_Keihi_Write(*g);
    EXPECT_EQ(Names(), (std::vector<std::string>{"直接経費", "労務費"}));
    EXPECT_EQ(g->Line_Block.Value_51, 5000);
    g->Running_Totals.Computer_Use_Total = 300;
    g->Initial_Settings.Option(12) = 1;
    Sekkei_Keihi_Write(*g);
    EXPECT_EQ(Names(), (std::vector<std::string>{"直接経費", "電子計算機使用料", "労務費"}));
    EXPECT_EQ(g->Line_Block.Unit[1], "");
    EXPECT_EQ(g->Line_Block.Value_51, 0);
    EXPECT_EQ(g->Line_Block.Unit[2], "式");
    EXPECT_EQ(g->Line_Block.Qty[2], 1);
}

TEST_F(Closing_Test, CapRemark) {
    for (auto [total, remark] : {std::pair{12000000.0, "\" 上限額：500,000を適用\""},
                                 {9999999.0, "\" 直接人件費：9,999,999で算出し端数処理\""},
                                 {10000000.0, "\" 上限額：500,000を適用\""}}) {
        g->Domain_Totals[1] = total - 1;
        g->Domain_Totals[3] = 1;
        g->Calc_Item.Base_Qty = 123456.7;
        g->Calc_Item.Row_Name = "印刷製本費";
        Sekkei_Cap_Write(*g);
        EXPECT_EQ(g->Line_Block.Remark[1], remark);
        EXPECT_EQ(g->Line_Block.Amount[1], 123456);
        EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 123456);
    }
}

TEST_F(Closing_Test, OverheadBlocks) {
    g->Domain_Totals[1] = 1000000;
    g->SEKI_JYOKEN_1.D2[2] = 20;
    Sekkei_Total_Write(*g);
    const Line_Block_Record& b = g->Line_Block;
    ASSERT_EQ(b.Line_Count, 3);
    EXPECT_EQ(b.Amount[2], 1200000);
    EXPECT_EQ(b.Unit_Price[3], 2200000);
    EXPECT_EQ(b.Amount[3], 440000);
    EXPECT_EQ(b.Value_51, 1000000);

    g->SEKI_JYOKEN_1.D2[1] = 1;  // 財団法人
    g->SEKI_JYOKEN_1.D2[2] = 0;
    Sekkei_Total_Write(*g);
    EXPECT_EQ(b.Line_Count, 2);
    EXPECT_EQ(b.Qty[2], 100);

    // Rank-wise: the block is priced at 20 % but the stored rate stays as entered.
    g->Domain_Totals.assign(11, 0.0);
    g->Domain_Totals[1] = 100;
    g->Domain_Totals[2] = 1000;
    g->SEKI_JYOKEN_1.D2[6] = 1;
    g->SEKI_JYOKEN_1.D2[2] = 25;
    Sekkei_Total_Write(*g);
    EXPECT_EQ(b.Qty[3], 20);
    EXPECT_EQ(g->SEKI_JYOKEN_1.D2[2], 25);
    EXPECT_EQ(g->Domain_Totals[1], 100);
    g->SEKI_JYOKEN_1.D2[6] = 0;
    Sekkei_Total_Write(*g);
    EXPECT_EQ(g->Domain_Totals[1], 1100);
    Sekkei_Total40_Write(*g);
    EXPECT_EQ(b.Qty[3], 40);
}

}  // namespace
