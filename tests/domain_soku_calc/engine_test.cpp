// The surveying labour engine on small fixture tables, and the travel, lump-sum and safety-cost writers.
#include <cstdint>
#include <utility>

#include "estimator/domains/soku/bukake_soku_kijyun.h"
#include "estimator/tables/labour_table_file.h"
#include "estimator/tables/table_run_cache.h"
#include "support/program_folder_test.h"

using namespace valkaro;
using namespace valkaro::soku;

namespace {

// The surveying tables in "roro17", the surveying grades priced.
class Engine_Test : public test_support::Program_Folder_Test {
  protected:
    // The base class goes first, since the lines after it already use the block it provides. The
    // values set here make a neutral item, with quantity, factor and base quantity all 1, so that
    // a test changes only what it is about.
    void SetUp() override {
        Program_Folder_Test::SetUp();
        g->JYOKEN.Table_Set_Choice() = "0";
        // Eleven elements, so that the days can be indexed from 1 to 10.
        g->Field_Days.assign(11, 0.0);
        const char* codes[] = {"S002", "S003", "S004", "S005", "S006", "S007"};
        const int prices[] = {40000, 30000, 25000, 20000, 15000, 18000};
        // Price rows count from 1 and follow the grade columns of the table: column 2 of
        // Crew_Counts is priced by row 2, S003 at 30,000.
        for (int i = 0; i < 6; ++i) Set_Price(i + 1, codes[i], prices[i]);
        table.Base_Quantity = 1;
        table.Crew_Names[1] = "計画準備";
        table.Crew_Names[2] = "打合せ";
        table.Crew_Names[3] = "観測";
        g->Engine_Args.Table_File_Name = "SOKUK-00.bug";
        auto& c = g->Calc_Item;
        c.Domain_Code = "$K001";
        c.Type_Code = "$T001";
        c.Block_Mode = 1;
        c.Base_Qty = 1;
        // The factor on the crew figures; 1 leaves them as the table has them.
        c.Value_48 = 1;
    }
    // Writes the table afresh before each calculation, so changes a test makes to `table` reach
    // the engine. Tests that need the file to be absent, or different from `table`, call the
    // engine directly.
    bool Run() {
        Write_Table("roro17", g->Engine_Args.Table_File_Name, table, tables::Short_15_Format);
        return Soku_Buka_Calc(*g);
    }
    Labour_Table_Buffer_Record table;
};

TEST_F(Engine_Test, LabourLineOfAGrade) {
    // 6 persons x 1.1 gives 6.6, and 6.6 x 30,000 gives the 198,000 expected as line amount, block
    // total and running total.
    table.Crew_Counts[1][2] = 6;
    g->Calc_Item.Value_48 = 1.1;
    ASSERT_TRUE(Run());
    const auto& b = g->Line_Block;
    ASSERT_EQ(b.Line_Count, 1);
    EXPECT_EQ(b.Name[1], "直接人件費");
    EXPECT_EQ(b.Spec[1], "技　　師  ");
    EXPECT_DOUBLE_EQ(b.Qty[1], 6.6);
    EXPECT_EQ(b.Unit[1], "人");
    EXPECT_EQ(b.Unit_Price[1], 30000);
    EXPECT_EQ(b.Amount[1], 198000);
    EXPECT_EQ(b.Value_51, 198000);
    EXPECT_EQ(g->Running_Totals.Survey_Total, 198000);
}

// Within a run each table is read once: a file changed behind the run's back prices as it was, another
// edition's folder holds another table of the same name, and a table written through Buka_Write is read
// afresh by the next item.
TEST_F(Engine_Test, WithinARunATableIsKeptUntilATableIsWritten) {
    // Writes a table with the given crew and prices one item from it. At 30,000 per person the
    // amount tells which file content was used: 90,000 means a crew of 3.
    auto amount = [&](double crew) {
        table.Crew_Counts[1][2] = crew;
        // The folder follows the edition option, so a changed option writes to, and prices from,
        // another folder.
        Write_Table("roro" + std::to_string(g->Initial_Settings.Option(2)), g->Engine_Args.Table_File_Name, table,
                    tables::Short_15_Format);
        g->Calc_Item.Base_Qty = 1;
        EXPECT_TRUE(Soku_Buka_Calc(*g));
        EXPECT_EQ(g->Line_Block.Line_Count, 1);
        return g->Line_Block.Amount[1];
    };
    // The run lasts as long as this object, so everything below it is one run.
    tables::Table_Run_Scope run;
    EXPECT_EQ(amount(1), 30000);
    // The file now holds a crew of 2, but the table read for the first item is still in use.
    EXPECT_EQ(amount(2), 30000);
    g->Initial_Settings.Option(2) = 18;
    // First read from this edition's folder, hence the new crew: 3 x 30,000. The next call writes
    // 5 and still gets 3.
    EXPECT_EQ(amount(3), 90000);
    EXPECT_EQ(amount(5), 90000);
    g->Initial_Settings.Option(2) = 17;
    // Back in the first edition the content kept is the very first one, a crew of 1, not the 6
    // just written: going to another edition did not drop it.
    EXPECT_EQ(amount(6), 30000);
    table.Crew_Counts[1][2] = 4;
    // Unlike Write_Table, which leaves the kept tables in place, this call makes the next item
    // read the file again: 4 x 30,000 = 120,000.
    ASSERT_TRUE(tables::Buka_Write(folder / "roro17" / "SOKUK-00.bug", tables::Short_15_Format, table).ok);
    g->Calc_Item.Base_Qty = 1;
    ASSERT_TRUE(Soku_Buka_Calc(*g));
    EXPECT_EQ(g->Line_Block.Amount[1], 120000);
}

// A run looks for the grades' price rows once, in both layouts: a price changed between two items prices the
// second, and the next run prices from the rows its own codes stand in (the first for the amounts, the last
// for the detail heads).
TEST_F(Engine_Test, GradePricesFollowTheRunsPriceRows) {
    table.Crew_Counts[1][2] = 1;  // one 技師 (S003)
    for (const int detail : {0, 1}) {
        SCOPED_TRACE(detail);
        g->Breakdown_Type_Copy = static_cast<std::int16_t>(detail);
        // Row 2 is put back and rows 7 and 8 are emptied for each layout, because the end of the
        // previous pass moved S003 out of row 2 and into those two.
        Set_Price(2, "S003", 30000);
        Set_Price(7, "", 0);
        Set_Price(8, "", 0);
        auto priced = [&] {
            g->Calc_Item.Base_Qty = 1;
            EXPECT_TRUE(Run());
            const auto& b = g->Line_Block;
            // The two layouts keep the amount in different places. Only the detail layout has a
            // grade price at its head, so the summary returns 0 there.
            return std::pair{detail ? b.Breakdown_Amounts[1] : b.Amount[1], detail ? b.Head_Values[2] : 0.0};
        };
        {
            tables::Table_Run_Scope run;
            EXPECT_EQ(priced().first, 30000);
            g->Unit_Price_Table.Price_1[2] = 31000;
            // Only the position of the row is remembered, not its price, so the change made in
            // place counts within the same run.
            EXPECT_EQ(priced().first, 31000);
        }
        // S003 leaves row 2 and now stands twice, at different prices, so the result shows which
        // of the two rows was taken.
        Set_Price(2, "S099", 1);
        Set_Price(7, "S003", 45000);
        Set_Price(8, "S003", 47000);
        // A new run has to look the rows up again; a position kept from the run before would price
        // from row 2 at 1.
        tables::Table_Run_Scope run;
        const auto [amount, head] = priced();
        EXPECT_EQ(amount, 45000);
        if (detail) {
            EXPECT_EQ(head, 47000);
        }
    }
}

TEST_F(Engine_Test, FactorRoundingAndTinyQuantities) {
    // The factor is rounded to two decimals and written back into the item, and a factor of 0 is
    // taken as 1.
    for (auto [in, out] : {std::pair{1.234, 1.23}, {1.235, 1.24}, {0.0, 1.0}}) {
        g->Calc_Item.Value_48 = in;
        ASSERT_TRUE(Run());
        EXPECT_DOUBLE_EQ(g->Calc_Item.Value_48, out) << in;
    }
    table.Crew_Counts[1][1] = 0.004;
    g->Calc_Item.Value_48 = 1;
    ASSERT_TRUE(Run());
    ASSERT_EQ(g->Line_Block.Line_Count, 1);
    EXPECT_DOUBLE_EQ(g->Line_Block.Qty[1], 0.004);  // rounds to 0: kept unrounded
}

TEST_F(Engine_Test, ExpenseLinesAndTheirQuotedRemarks) {
    // One person at this price makes the labour base exactly 123,456, the figure the remark
    // prints.
    g->Unit_Price_Table.Price_1[1] = 123456;
    table.Crew_Counts[1][1] = 1;
    table.Expense_Rates[1] = 2.5;
    // A rate of 0 adds no line, so the three lines are labour, the 2.5 % expense and the precision
    // cost.
    table.Expense_Rates[3] = 0;
    g->Running_Totals.Precision_Switch = 1;
    g->Running_Totals.Precision_Rate = 0.09;
    ASSERT_TRUE(Run());
    const auto& b = g->Line_Block;
    ASSERT_EQ(b.Line_Count, 3);
    EXPECT_EQ(b.Spec[2], "機械経費");
    // 123,456 x 2.5 % is 3,086.4, and the fraction is cut.
    EXPECT_EQ(b.Unit_Price[2], 3086);
    // The grouped figure contains a comma, so the remark carries its own quotes and stays one
    // field in the comma-separated result.
    EXPECT_EQ(b.Remark[2], "\"123,456×2.5％\"");
    EXPECT_EQ(b.Spec[3], "精度管理費");
    EXPECT_EQ(b.Unit_Price[3], 11388);  // (123456 + 3086) x 0.09
    EXPECT_EQ(b.Remark[3], "\"126,542×0.09\"");
    EXPECT_NE(Result_Text().find(",\"123,456×2.5％\","), std::string::npos);
}

TEST_F(Engine_Test, NoPrecisionLineWithoutItsSwitch) {
    table.Crew_Counts[1][1] = 1;
    g->Running_Totals.Precision_Switch = 0;
    // The rate is set all the same, to show that the switch alone keeps the line away.
    g->Running_Totals.Precision_Rate = 0.09;
    ASSERT_TRUE(Run());
    EXPECT_EQ(g->Line_Block.Line_Count, 1);
}

TEST_F(Engine_Test, BaseQuantityRules) {
    table.Crew_Counts[1][1] = 1;
    g->Initial_Settings.Option(1) = 1;  // scaled to the item quantity
    g->Calc_Item.Base_Qty = 4;
    // With a crew of 1 and an item quantity of 4, a base quantity of 2 gives 1 / 2 x 4 = 2. A base
    // of 0, or the given flag set, leaves the crew at 1. A base of 10000 is not divided by: the
    // crew is simply multiplied by 4.
    for (auto [kijyun, given, qty] :
         {std::tuple{10000.0, 0, 4.0}, {0.0, 0, 1.0}, {2.0, 1, 1.0}, {2.0, 0, 2.0}}) {
        table.Base_Quantity = kijyun;
        g->Engine_Given_Flag = static_cast<std::int16_t>(given);
        // Set again for each row, so that no row depends on what the calculation before it left in
        // the item.
        g->Calc_Item.Base_Qty = 4;
        ASSERT_TRUE(Run());
        EXPECT_DOUBLE_EQ(g->Line_Block.Qty[1], qty) << kijyun << " " << given;
    }
}

TEST_F(Engine_Test, MeetingsVariant) {
    table.Crew_Counts[1][1] = 1;
    table.Crew_Counts[2][1] = 2;
    table.Crew_Counts[3][1] = 0.5;
    g->Engine_Args.Table_File_Name = "SOKUU-00.bug";
    g->Engine_Args.Engine_Mode = 5;
    // One meeting takes row 3 alone, 0.5. From two on, rows 1 and 3 count once and row 2 counts
    // for each meeting between: 5 meetings give 1 + 3 x 2 + 0.5 = 7.5, and 2 meetings give 1 + 0.5
    // = 1.5.
    for (auto [q, qty] : {std::pair{1.0, 0.5}, {2.0, 1.5}, {3.0, 3.5}, {5.0, 7.5}}) {
        g->Calc_Item.Base_Qty = q;
        ASSERT_TRUE(Run());
        EXPECT_DOUBLE_EQ(g->Line_Block.Qty[1], qty) << q;
    }
}

TEST_F(Engine_Test, FieldDaysAndSplitObservationCells) {
    // Marks the observation row as field work; the other rows keep the flag unset.
    table.Office_Field_Flags[3] = 1;
    table.Crew_Counts[3][1] = 1;
    table.Crew_Counts[3][2] = 4;
    table.Crew_Counts[3][3] = 6;
    table.Crew_Counts[1][4] = 9;  // an office row adds nothing
    ASSERT_TRUE(Run());
    EXPECT_DOUBLE_EQ(g->Field_Days[1], 1);
    // The 4 in column 2 of the field row is not counted as field days; the observation figures for
    // travel below take it up instead.
    EXPECT_DOUBLE_EQ(g->Field_Days[2], 0);
    EXPECT_DOUBLE_EQ(g->Travel_Observation[1], 2);
    EXPECT_DOUBLE_EQ(g->Travel_Observation[2], 2);
    EXPECT_DOUBLE_EQ(g->Travel_Observation[3], 2);
    EXPECT_DOUBLE_EQ(g->Travel_Observation[4], 3);
    EXPECT_DOUBLE_EQ(g->Field_Days[4], 0);
}

TEST_F(Engine_Test, MissingTableWritesNothingAndLeavesNothingForTheNextItem) {
    // Everything up to the table name is left over from preparing the item: labels, rates, content
    // and correction text. A failing item has to clear these too, or the next one would print
    // them.
    g->Calc_Item.Corr_Labels[1] = "地域差による変化率＝";
    g->Calc_Item.Corr_Rates[1] = 0.1;
    g->Line_Block.Content_Count = 1;
    g->Line_Block.Content[1] = "市街地甲 : 平　地 : 12点";
    g->Correction_Text = "1";
    g->Engine_Args.Table_File_Name = "SOKUK-99.bug";
    // Called directly, because Run would first write the table that has to be missing.
    EXPECT_FALSE(Soku_Buka_Calc(*g));
    EXPECT_EQ(g->Line_Block.Content_Count, 0);
    EXPECT_EQ(g->Calc_Item.Corr_Labels[1], "");
    EXPECT_EQ(g->Correction_Text, "");
    EXPECT_EQ(g->Running_Totals.Survey_Total, 0);
    // The caller learns of the missing file from this note, which names it.
    ASSERT_EQ(g->Calc_Run_Notes.Missing_Tables.size(), 1u);
    EXPECT_NE(g->Calc_Run_Notes.Missing_Tables[0].find("SOKUK-99.bug"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "orsen_calc.dat"));
}

TEST_F(Engine_Test, StandardQuantitySummaryWritesTheFactorNegative) {
    g->Initial_Settings.Option(13) = 1;
    table.Crew_Counts[1][2] = 2;
    g->Calc_Item.Value_48 = 1.5;
    g->Calc_Item.Base_Qty = 3;
    ASSERT_TRUE(Run());
    // In this mode the quantity stays at the table's 2; the factor enters only the total.
    EXPECT_DOUBLE_EQ(g->Line_Block.Qty[1], 2);
    EXPECT_EQ(g->Line_Block.Value_51, 270000);  // 60000 x 1.5 / 1 x 3
    EXPECT_DOUBLE_EQ(g->Calc_Item.Value_48, 1.5);
    // The minus sign exists only in the written result. The item keeps its factor positive, as
    // checked just above.
    EXPECT_NE(Result_Text().find("\r\n-1.5 \r\n"), std::string::npos);
}

TEST_F(Engine_Test, DetailLayoutHeadsAndTotals) {
    g->Breakdown_Type_Copy = 1;
    table.Crew_Counts[1][1] = 0.5;
    table.Crew_Counts[3][2] = 1;
    table.Crew_Counts[3][6] = 2;  // seamen count only with the six-grade heads
    g->Calc_Item.Value_48 = 1.2;
    g->Calc_Item.Base_Qty = 2;
    ASSERT_TRUE(Run());
    const auto& b = g->Line_Block;
    EXPECT_EQ(b.Head_Count, 5);
    // Row 2 of the table has no crew and is left out, so table row 3 becomes breakdown row 2.
    EXPECT_EQ(b.Breakdown_Names[2], "観測");
    EXPECT_NE(Result_Text().find(" 2 \r\n直接人件費,計画準備, .5 , 0 , 0 "), std::string::npos);
    // The first index is the grade, the second the breakdown row. With five heads the 2 seamen are
    // in the table but count nowhere, neither here nor in the total.
    EXPECT_DOUBLE_EQ(b.Breakdown_Values[6][2], 0);
    // (20000 + 30000) x 1.2 per base quantity, times 2.
    EXPECT_EQ(b.Value_51, 120000);
    EXPECT_EQ(g->Running_Totals.Survey_Total, 120000);
    // The switch adds the sixth head. As `b` refers to the block's own lines, the checks below see
    // the second run.
    g->Engine_Switches.Boat_Crew_Switch = 1;
    ASSERT_TRUE(Run());
    EXPECT_EQ(b.Head_Count, 6);
    EXPECT_EQ(b.Head_Names[6], "普通船員　");
    EXPECT_DOUBLE_EQ(b.Breakdown_Values[6][2], 2);
}

TEST_F(Engine_Test, PuncherItemAndItsSixGradesStayWithIt) {
    g->SOKU_YOUCHI_KAGOSHIMA.D1[5] = 45;  // Int(45 / 20) x 0.1 = 0.2
    g->SOKU_YOUCHI_KAGOSHIMA.D1[7] = 16000;
    // This item needs no table file: quantity and price come from the record, 0.2 x 16,000 =
    // 3,200.
    ASSERT_TRUE(Soku_Buka_Calc2(*g));
    ASSERT_EQ(g->Line_Block.Line_Count, 1);
    EXPECT_EQ(g->Line_Block.Spec[1], "パンチャー");
    EXPECT_DOUBLE_EQ(g->Line_Block.Qty[1], 0.2);
    EXPECT_EQ(g->Line_Block.Amount[1], 3200);
    g->Breakdown_Type_Copy = 1;
    // Int(10 / 20) is 0, so this count contributes nothing and the 0.5 in D1[6] is what appears.
    g->SOKU_YOUCHI_KAGOSHIMA.D1[5] = 10;
    g->SOKU_YOUCHI_KAGOSHIMA.D1[6] = 0.5;
    ASSERT_TRUE(Soku_Buka_Calc2(*g));
    EXPECT_EQ(g->Line_Block.Head_Count, 6);
    EXPECT_EQ(g->Line_Block.Head_Values[6], 16000);
    EXPECT_DOUBLE_EQ(g->Line_Block.Breakdown_Values[6][1], 0.5);
    // The six heads hold for this item alone. Were the switch left on, the table item that follows
    // would get six heads instead of five.
    EXPECT_EQ(g->Engine_Switches.Boat_Crew_Switch, 0);
    table.Crew_Counts[1][1] = 1;
    ASSERT_TRUE(Run());
    EXPECT_EQ(g->Line_Block.Head_Count, 5);
}

// The engine keeps one table buffer for every item: the puncher item, built in memory, must not see the
// crews or names of the table item priced before it.
TEST_F(Engine_Test, PuncherItemTakesNothingFromTheTableItemBefore) {
    // Every grade of every named row gets a crew, so anything left in the shared buffer would show
    // as an extra name, row or amount.
    for (int row = 1; row <= 3; ++row)
        for (int k = 1; k <= 6; ++k) table.Crew_Counts[row][k] = row + k;
    table.Expense_Rates[1] = 2.5;
    for (int detail : {0, 1}) {
        g->Breakdown_Type_Copy = static_cast<std::int16_t>(detail);
        ASSERT_TRUE(Run());
        g->SOKU_YOUCHI_KAGOSHIMA.D1[6] = 0.5;
        g->SOKU_YOUCHI_KAGOSHIMA.D1[7] = 16000;
        // Follows a table item on the same buffer, which is the order that matters here. The
        // expected 8,000 is 0.5 x 16,000 and nothing from the table.
        ASSERT_TRUE(Soku_Buka_Calc2(*g));
        const auto& b = g->Line_Block;
        EXPECT_EQ(g->Labour_Table_Buffer.Crew_Names[1], "用地管理調書入力");
        EXPECT_EQ(g->Labour_Table_Buffer.Crew_Names[2], "");
        EXPECT_EQ(g->Labour_Table_Buffer.Crew_Names[3], "");
        if (detail) {
            EXPECT_EQ(b.Line_Count, 0);  // no expense rates
            // One breakdown row, the puncher's alone.
            EXPECT_NE(Result_Text().find(" 1 \r\n直接人件費,用地管理調書入力, 0 , 0 , 0 , 0 , 0 , .5 "),
                      std::string::npos);
            EXPECT_EQ(b.Value_51, 8000);
        } else {
            ASSERT_EQ(b.Line_Count, 1);
            EXPECT_EQ(b.Spec[1], "パンチャー");
            EXPECT_EQ(b.Amount[1], 8000);
        }
    }
}

// In the detail layout the labour base of an expense line is not a whole number: its remark shows it
// rounded half away from zero, grouped in thousands, and each item shows its own rate.
TEST_F(Engine_Test, ExpenseRemarkOfAFractionalBase) {
    g->Breakdown_Type_Copy = 1;
    // At a price of 1 the base can be given any fraction through the crew figure.
    Set_Price(1, "S002", 1);  // the labour base is the crew figure itself
    struct Case {
        double base, rate;
        const char* remark;
    };
    // 12345.25 shows as 12,345 but 12345.5 as 12,346, and 999.5 gains a thousands comma by
    // rounding to 1,000. Rates print at least one decimal, 3 as 3.0, and keep a second one, as in
    // 1.25.
    for (const Case& c : {Case{12345.25, 2.5, "\"12,345×2.5％\""}, Case{12345.75, 3, "\"12,346×3.0％\""},
                          Case{12345.5, 2.5, "\"12,346×2.5％\""}, Case{0.5, 1.25, "\"1×1.25％\""},
                          Case{999.5, 10, "\"1,000×10.0％\""}, Case{1234567, 0.5, "\"1,234,567×0.5％\""}}) {
        table.Crew_Counts[1][1] = c.base;
        table.Expense_Rates[1] = c.rate;
        ASSERT_TRUE(Run());
        // Labour goes into the breakdown rows in this layout, so the expense is the only line.
        ASSERT_EQ(g->Line_Block.Line_Count, 1) << c.base;
        EXPECT_EQ(g->Line_Block.Remark[1], c.remark) << c.base;
    }
}

TEST_F(Engine_Test, TravelLinesPerGrade) {
    // Classes count from 1, so the first element is a filler. Classes 1 and 4 have neither amount
    // nor crew and must leave no line.
    const double amounts[] = {0, 0, 120000, 90000, 0};
    const double crews[] = {0, 0, 2, 3, 0};
    for (int k = 1; k <= 4; ++k) {
        g->Travel_Amount[k] = amounts[k];
        g->Travel_Crew[k] = crews[k];
        g->Travel_Text[k] = "text " + std::to_string(k);
    }
    g->Calc_Item.Type_Code = "$T005";
    Soku_Ryohi_Write(*g);
    const auto& b = g->Line_Block;
    ASSERT_EQ(b.Line_Count, 2);
    EXPECT_EQ(b.Spec[1], "測量技師");
    // Amount over crew: 120,000 / 2 = 60,000, and for the next class 90,000 / 3 = 30,000.
    EXPECT_EQ(b.Unit_Price[1], 60000);
    EXPECT_EQ(b.Amount[1], 120000);
    EXPECT_EQ(b.Spec[2], "測量技師補");
    EXPECT_EQ(b.Unit_Price[2], 30000);
    EXPECT_EQ(b.Value_51, 210000);
    EXPECT_DOUBLE_EQ(g->Calc_Item.Base_Qty, 1);
    const std::string text = Result_Text();
    // Only the texts of the classes that have a line are written, though all four were filled.
    EXPECT_NE(text.find("text 2\r\n 0 \r\ntext 3\r\n 0 \r\n 1 "), std::string::npos);
}

TEST_F(Engine_Test, TravelCrewOfZeroAndTheLumpLine) {
    g->Travel_Amount[2] = 100000;
    g->Travel_Crew[2] = 3;
    g->Travel_Amount[3] = 50000;  // no crew: no line instead of a division by zero
    g->Calc_Item.Type_Code = "$T002";
    Soku_Ryohi_Write(*g);
    ASSERT_EQ(g->Line_Block.Line_Count, 1);
    EXPECT_EQ(g->Line_Block.Unit_Price[1], 33333);
    // The unit price is cut to 33,333 first and then multiplied by the crew of 3, so the line
    // comes to 99,999 and not to the 100,000 entered.
    EXPECT_EQ(g->Line_Block.Amount[1], 99999);
    g->Calc_Item.Type_Code = "$T000";
    g->JYOKEN.D1[2] = 0;
    Soku_Ryohi_Write(*g);
    // A lump of 0 still writes its line, unlike a class without amount or crew.
    ASSERT_EQ(g->Line_Block.Line_Count, 1);
    EXPECT_EQ(g->Line_Block.Name[1], "旅費交通費");
    EXPECT_EQ(g->Line_Block.Amount[1], 0);
}

TEST_F(Engine_Test, SafetyCostLine) {
    // A table of 1,234,567.4 whose travel line of 34,567 is left out.
    g->Running_Totals.Survey_Total = 1200000.4;
    g->Calc_Item.Type_Code = "$T000";  // a lump entry, as the generator heads it
    g->JYOKEN.D1[2] = 34567;
    Soku_Ryohi_Write(*g);
    // The travel is now part of the running total, so the safety cost has something to take out
    // again.
    ASSERT_DOUBLE_EQ(g->Running_Totals.Survey_Total, 1234567.4);
    g->JYOKEN.D2[2] = 100;
    g->JYOKEN.D2[4] = 100;
    ASSERT_TRUE(Soku_Anzen_Write(*g));
    const auto& b = g->Line_Block;
    // 1,200,000.4 x 3.5 % is 42,000.014, cut to 42,000. With the travel left in, it would have
    // been 43,209.
    EXPECT_EQ(b.Amount[1], 42000);
    EXPECT_EQ(b.Remark[1], "\"1,200,000×3.5％\"");
    // The total keeps the travel and gains the safety cost; only the base of the percentage is
    // reduced.
    EXPECT_DOUBLE_EQ(g->Running_Totals.Survey_Total, 1234567.4 + 42000);
    // The first two lengths are cleared, so the lower rate comes from D2[5] alone.
    g->JYOKEN.D2[2] = g->JYOKEN.D2[4] = 0;
    g->JYOKEN.D2[5] = 50;
    ASSERT_TRUE(Soku_Anzen_Write(*g));
    EXPECT_NE(b.Remark[1].find("×2.5％"), std::string::npos);
}

// The safety cost leaves out the travel the table prints above it: nothing when none was written, the
// class lines' amount when they were, in either statement type, whatever the conditions' travel box holds.
TEST_F(Engine_Test, SafetyCostLeavesOutTheTravelWrittenNotTheTravelBox) {
    // One travel entry, or none, followed by a safety cost that has to come out the same each
    // time.
    struct Case {
        const char* name;
        int type;           // 0 summary, 1 detail
        const char* code;   // the travel entry's, "" for none
        double amounts[5];  // the calculator's amounts per class, crews 2, 3, 1, 1
    };
    const Case cases[] = {
        {"no travel", 0, "", {}},
        {"class lines", 0, "$T007", {0, 0, 120000, 90000, 0}},
        {"class lines, detail type", 1, "$T007", {0, 40000, 120000, 90000, 0}},
        {"lump line", 0, "$T000", {}},
        {"lump line, detail type", 1, "$T000", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Run again for each case, so that travel written in one does not count in the next.
        SetUp();
        g->Breakdown_Type_Copy = static_cast<std::int16_t>(c.type);
        // The travel box is filled in every case. Only the lump line really writes this amount, so
        // a base reduced by the box itself would be wrong in the other cases.
        g->JYOKEN.D1[2] = 185000;
        g->JYOKEN.D2[2] = g->JYOKEN.D2[4] = 100;  // 3.5 %
        g->Running_Totals.Survey_Total = 1000000;
        if (*c.code != 0) {
            // The amounts divide evenly by these crews, as in 120,000 / 3, so cut unit prices do
            // not blur the sum taken out.
            const double crews[] = {0, 2, 3, 1, 1};
            for (int k = 1; k <= 4; ++k) {
                g->Travel_Amount[k] = c.amounts[k];
                g->Travel_Crew[k] = crews[k];
            }
            g->Calc_Item.Type_Code = c.code;
            // The lump entry goes with mode 0, the class lines with mode 7.
            g->Calc_Item.Block_Mode = static_cast<std::int16_t>(c.code == std::string("$T000") ? 0 : 7);
            Soku_Ryohi_Write(*g);
            // Proves that travel did enter the total; otherwise the checks below would pass with
            // nothing to leave out.
            ASSERT_GT(g->Running_Totals.Survey_Total, 1000000);
        }
        // The safety cost is a lump entry of its own, so the travel entry's type and mode must not
        // stay in the item.
        g->Calc_Item.Type_Code = "$T000";
        g->Calc_Item.Block_Mode = 0;
        ASSERT_TRUE(Soku_Anzen_Write(*g));
        EXPECT_EQ(g->Line_Block.Remark[1], "\"1,000,000×3.5％\"");
        EXPECT_EQ(g->Line_Block.Amount[1], 35000);
    }
}

TEST_F(Engine_Test, SafetyCostWithoutLengthsIsSkipped) {
    g->Running_Totals.Survey_Total = 1000;
    // With no length filled in there is no cost: the call returns false, adds nothing to the total
    // and writes no result file.
    EXPECT_FALSE(Soku_Anzen_Write(*g));
    EXPECT_EQ(g->Running_Totals.Survey_Total, 1000);
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "orsen_calc.dat"));
}

TEST_F(Engine_Test, LumpItem) {
    g->Calc_Item.Row_Name = "電子成果作成";
    g->Calc_Item.Type_Code = "$T000";
    // For a lump item the quantity field carries the amount itself. Its fraction is cut, not
    // rounded: 55,000.7 gives 55,000.
    g->Calc_Item.Base_Qty = 55000.7;
    Soku_Lump_Write(*g);
    EXPECT_EQ(g->Line_Block.Spec[1], "電子成果作成");
    EXPECT_EQ(g->Line_Block.Amount[1], 55000);
    EXPECT_EQ(g->Running_Totals.Survey_Total, 55000);
}

}  // namespace
