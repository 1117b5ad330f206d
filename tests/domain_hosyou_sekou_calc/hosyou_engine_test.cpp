// The compensation engine with fixture tables (summary and detail, the output options, the light van's line,
// a version-0 table, a missing table) and its overhead block.
#include <gtest/gtest.h>

#include <cmath>

#include "estimator/domains/hosyou/bukake_hosyou_kijyun.h"
#include "support/program_folder_test.h"

using namespace valkaro;

namespace {

// Each test starts from the same price list and van day cost. It then writes a labour table into
// the program folder with Price, runs the engine on one entry and reads the outcome from the
// shared Global_Block g: Line_Block for the lines, Running_Totals for the labour sum and
// Result_Output.Text for the written text.
class Hosyou_Engine_Test : public test_support::Program_Folder_Test {
  protected:
    void SetUp() override {
        Program_Folder_Test::SetUp();
        g->Result_Output.Buffering = 1;
        for (int r = 1; r <= 30; ++r) Set_Price(r, "X" + std::to_string(r), 1);
        Set_Price(31, "C002", 64000);  // past the rows the engine once searched
        Set_Price(32, "C003", 56000);
        Set_Price(33, "C004", 48000);
        Set_Price(34, "C005", 40000);
        Set_Price(35, "C010", 36000);
        Set_Price(36, "C002", 99999);  // a second row of the same code: never taken
        g->Van_Day_Cost = 8000;
    }
    // Writes the table to file before the engine runs, because the engine finds it by name through
    // Engine_Args. The quantity and factor are set afresh on every call: the engine may leave
    // Base_Qty changed (2500 comes back as 1000), so a second run in the same test can't rely on
    // the old value.
    bool Price(const Labour_Table_Buffer_Record& t, double area, double factor = 1,
               const tables::Table_Format& format = tables::Short_18_Format) {
        Write_Table("roro17", "HOSYOA-00.bug", t, format);
        g->Engine_Args.Table_File_Name = "HOSYOA-00.bug";
        g->Calc_Item.Type_Code = "$T001";
        g->Calc_Item.Block_Mode = 1;
        g->Calc_Item.Base_Qty = area;
        g->Calc_Item.Value_48 = factor;
        return hosyou::Hosyou_Buka_Calc(*g);
    }
    // One crew row with a count in column 1, which the engine prices with code C002 (64000), and
    // an optional van rate. Both are per 1000 of quantity, so 0.5 at an area of 2500 stands for
    // 1.25 persons.
    static Labour_Table_Buffer_Record Table(double chief, double van = 0) {
        Labour_Table_Buffer_Record t;
        t.Base_Quantity = 1000;
        t.Crew_Names[1] = "現地調査";
        t.Crew_Counts[1][1] = chief;
        t.Expense_Rates[1] = van;
        return t;
    }
};

}  // namespace

TEST_F(Hosyou_Engine_Test, FiguresOfTheBaseOrOfTheArea) {
    ASSERT_TRUE(Price(Table(0.5), 2500));
    const Line_Block_Record& b = g->Line_Block;
    EXPECT_EQ(b.Line_Count, 1);
    EXPECT_EQ(b.Spec[1], "主任技師");
    EXPECT_EQ(b.Qty[1], 0.5);
    EXPECT_EQ(b.Unit_Price[1], 64000);
    EXPECT_EQ(g->Calc_Item.Base_Qty, 1000);
    EXPECT_EQ(g->Calc_Item.Value_16, 2500);
    // The line stays per 1000 (0.5 × 64000 = 32000), while the running total covers the whole
    // area: 32000 × 2.5 = 80000.
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 32000 * 2.5);

    g->Initial_Settings.Option(1) = 1;  // 実数値タイプ
    ASSERT_TRUE(Price(Table(0.5), 2500));
    EXPECT_EQ(b.Qty[1], 1.25);
    EXPECT_EQ(g->Calc_Item.Base_Qty, 2500);
}

TEST_F(Hosyou_Engine_Test, RoundingWithTheZeroFallback) {
    // 0.33 × 1.1 = 0.363 is rounded to two places. The 0.004 below would become 0 that way and
    // lose its cost, so it is kept unrounded.
    ASSERT_TRUE(Price(Table(0.33), 1000, 1.1));
    EXPECT_EQ(g->Line_Block.Qty[1], 0.36);
    ASSERT_TRUE(Price(Table(0.004), 1000));
    EXPECT_EQ(g->Line_Block.Qty[1], 0.004);
}

TEST_F(Hosyou_Engine_Test, TheLightVanLineStaysOutOfTheItemTotal) {
    // Cleared first so that the 1 expected below can only come from this run.
    g->Vehicle_Used_Flag = 0;
    ASSERT_TRUE(Price(Table(0.5, 0.2), 1000, 1.1));
    const Line_Block_Record& b = g->Line_Block;
    ASSERT_EQ(b.Line_Count, 2);
    EXPECT_EQ(b.Name[2], "機械経費");
    EXPECT_EQ(b.Spec[2], "ライトバン");
    EXPECT_DOUBLE_EQ(b.Qty[2], 0.22);
    EXPECT_EQ(b.Unit[2], "台日");
    EXPECT_EQ(b.Unit_Price[2], 8000);
    EXPECT_EQ(b.Remark[2], "単価表１参照");
    EXPECT_EQ(g->Vehicle_Used_Flag, 1);
    EXPECT_NE(g->Result_Output.Text.find("ライトバン  1500cc"), std::string::npos);
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, std::floor(0.55 * 64000));
    // The block holds crew and van, 35200 + 0.22 × 8000 = 36960, but the item's labour total above
    // stops at 35200.
    EXPECT_EQ(b.Value_51, std::floor(0.55 * 64000) + 1760);
}

TEST_F(Hosyou_Engine_Test, VersionZeroTablesHoldFifteenRows) {
    g->Breakdown_Type_Copy = 1;
    Labour_Table_Buffer_Record t = Table(0.5);
    t.Crew_Names[15] = "最終行";
    t.Crew_Counts[15][5] = 1;
    t.Crew_Names[16] = "十六行";  // not in a version-0 file
    t.Crew_Counts[16][2] = 1;
    tables::Table_Format v0 = tables::Short_18_Format;
    v0.version = 0;
    ASSERT_TRUE(Price(t, 2000, 1, v0));
    const Line_Block_Record& b = g->Line_Block;
    // The 2 counts the crew rows read, rows 1 and 15. Row 16 has a count too, so reading it would
    // make this 3.
    EXPECT_NE(g->Result_Output.Text.find("\r\n 2 \r\n直接人件費,現地調査,"), std::string::npos);
    EXPECT_EQ(b.Breakdown_Names[2], "最終行");
    EXPECT_EQ(b.Breakdown_Amounts[2], 36000);
    EXPECT_EQ(b.Head_Count, 5);
    EXPECT_EQ(b.Head_Names[5], "技師（Ｄ）");
    EXPECT_EQ(b.Head_Values[1], 64000);  // heads take the first row of a code, as the lines do
    // Both rows are summed per 1000 and then scaled to the area: 68000 / 1000 × 2000 = 136000.
    EXPECT_EQ(b.Value_51, std::floor((32000 + 36000) / 1000.0 * 2000));
}

// Standard figures show every line unfactored, the light van's as the crew's, and the factor is applied once,
// to the block, by the rate written negated.
TEST_F(Hosyou_Engine_Test, StandardFiguresWriteTheFactorNegative) {
    g->Initial_Settings.Option(13) = 1;
    ASSERT_TRUE(Price(Table(0.5, 0.2), 2000, 1.2));
    EXPECT_EQ(g->Line_Block.Qty[1], 0.5);
    EXPECT_EQ(g->Line_Block.Qty[2], 0.2);
    // Labour is 1.2 × 32000 = 38400 and the van 1.2 × 1600 = 1920, so 40320 per 1000 gives 80640
    // for 2000.
    EXPECT_EQ(g->Line_Block.Value_51, std::floor((std::floor(1.2 * 32000) + 1920) / 1000.0 * 2000));
    EXPECT_NE(g->Result_Output.Text.find("\r\n-1.2 \r\n"), std::string::npos);
    // Only the written text carries the minus sign; the entry's own factor stays positive.
    EXPECT_EQ(g->Calc_Item.Value_48, 1.2);
}

// With actual figures the lines carry the factor already: standard figures then change nothing, and the entry
// is written with its factor as it stands.
TEST_F(Hosyou_Engine_Test, ActualAndStandardFiguresTogetherApplyTheFactorOnce) {
    g->Initial_Settings.Option(1) = 1;
    g->Initial_Settings.Option(13) = 1;
    ASSERT_TRUE(Price(Table(0.5, 0.2), 2000, 1.2));
    const Line_Block_Record& b = g->Line_Block;
    EXPECT_DOUBLE_EQ(b.Qty[1], 1.2);   // 0.5 × 2 × 1.2
    EXPECT_DOUBLE_EQ(b.Qty[2], 0.48);  // the van alike
    EXPECT_EQ(g->Calc_Item.Base_Qty, 2000);
    // 76800 + 3840 = 80640, the same sum as with standard figures alone. A factor applied twice
    // would give 96768.
    EXPECT_EQ(b.Value_51, 1.2 * 64000 + std::floor(0.48 * 8000));
    EXPECT_NE(g->Result_Output.Text.find("\r\n 1.2 \r\n"), std::string::npos);
    EXPECT_EQ(g->Result_Output.Text.find("\r\n-1.2 \r\n"), std::string::npos);
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 1.2 * 64000);
}

TEST_F(Hosyou_Engine_Test, AMissingTableWritesNothing) {
    // A leftover total from an earlier item, which must be cleared even when the run fails, or it
    // would be counted again.
    g->Running_Totals.Item_Labour_Total = 777;
    g->Engine_Args.Table_File_Name = "HOSYOA-02.bug";
    g->Calc_Item.Base_Qty = 100;
    EXPECT_FALSE(hosyou::Hosyou_Buka_Calc(*g));
    EXPECT_TRUE(g->Result_Output.Text.empty());
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 0);
    ASSERT_EQ(g->Calc_Run_Notes.Missing_Tables.size(), 1u);
    EXPECT_NE(g->Calc_Run_Notes.Missing_Tables[0].find("HOSYOA-02.bug"), std::string::npos);
}

// The overhead is 100 or 90 per cent of the direct cost d, chosen by D2[1]. The third line takes
// the rate in D2[2] on direct cost plus overhead: for contractor 1, 20 per cent of 1900000 is
// 380000. A rate of 0 drops that line.
TEST_F(Hosyou_Engine_Test, OverheadBlockOfBothContractors) {
    struct Case {
        double contractor, rate;
        double overhead_qty, overhead_amount, tech_price;
        int lines;
    };
    const double d = 1000000;
    for (const Case& c : {Case{0, 20, 100, d, 2 * d, 3}, Case{1, 20, 90, 0.9 * d, 1.9 * d, 3}, Case{0, 0, 100, d, 0, 2}}) {
        // Refilled for each case because the call leaves the sum in slot 1; without this the
        // second case would start from 1000000 + 300000 + 100000.
        g->Domain_Totals.assign(11, 0.0);
        g->Domain_Totals[1] = 600000;
        g->Domain_Totals[2] = 300000;
        g->Domain_Totals[3] = 100000;
        g->HOSYOU_JYOKEN.D2[1] = c.contractor;
        g->HOSYOU_JYOKEN.D2[2] = c.rate;
        hosyou::Hosyou_Total_Write(*g);
        const Line_Block_Record& b = g->Line_Block;
        ASSERT_EQ(b.Line_Count, c.lines);
        EXPECT_EQ(b.Amount[1], d);
        EXPECT_EQ(b.Qty[2], c.overhead_qty);
        EXPECT_EQ(b.Amount[2], c.overhead_amount);
        if (c.lines == 3) {
            EXPECT_EQ(b.Qty[3], 20);
            EXPECT_EQ(b.Unit_Price[3], c.tech_price);
            EXPECT_DOUBLE_EQ(b.Amount[3], 0.2 * c.tech_price);  // 20 per cent of the base
        }
        // The block's value remains the direct cost alone, without the overhead lines.
        EXPECT_EQ(b.Value_51, d);
        EXPECT_EQ(g->Domain_Totals[1], d);
    }
}

TEST_F(Hosyou_Engine_Test, LumpAndTravelLines) {
    g->Calc_Item.Row_Name = "直接人件費 調査計画";
    // For a lump item Base_Qty carries the money amount. The unit price keeps the fraction, while
    // the amount and the labour total drop it.
    g->Calc_Item.Base_Qty = 12345.6;
    hosyou::Hosyou_Lump_Write(*g);
    EXPECT_EQ(g->Line_Block.Name[1], "直接人件費 調査計画");
    EXPECT_EQ(g->Line_Block.Unit_Price[1], 12345.6);
    EXPECT_EQ(g->Line_Block.Amount[1], 12345);
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 12345);
    // Row_Name isn't set again here, so the travel line must bring its own wording.
    hosyou::Hosyou_Ryohi_Write(*g);
    EXPECT_EQ(g->Line_Block.Name[1], "直接経費 旅費交通費");
    EXPECT_EQ(g->Line_Block.Spec[1], "旅費交通費");
}
