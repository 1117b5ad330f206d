// The water-supply labour engine on small fixture tables, and the overhead-block and lump writers.
#include "estimator/calc/calc_result_file.h"
#include "estimator/domains/suido/bukake_suido_kijyun.h"
#include "support/program_folder_test.h"

using namespace valkaro;
using namespace valkaro::suido;

namespace {

// The water-supply tables in "roro17"; the eight staff classes priced on rows 1 to 8.
class Engine_Test : public test_support::Program_Folder_Test {
  protected:
    // Each class is priced at 10000 times its number: class 1 at 10000, class 2 at 20000, class 8
    // at 80000. The amounts expected in the tests follow from this. Base quantity, item quantity
    // and factor all start at 1, so an amount is crews times price unless a test changes one of
    // them.
    void SetUp() override {
        Program_Folder_Test::SetUp();
        for (std::size_t c = 0; c < Staff_Classes.size(); ++c)
            Set_Price(static_cast<int>(c) + 1, std::string(Staff_Classes[c].code),
                      10000 * static_cast<int>(c + 1));
        table.Base_Quantity = 1;
        table.Crew_Names[1] = "計画準備";
        table.Crew_Names[2] = "打合せ";
        table.Crew_Names[3] = "現地調査";
        g->Engine_Args.Table_File_Name = "SUIDOA-00.bug";
        auto& c = g->Calc_Item;
        c.Domain_Code = "$K008";
        c.Type_Code = "$T001";
        c.Block_Mode = 1;
        c.Base_Qty = 1;
        c.Value_48 = 1;
    }
    // The table is written to disk again on every call, so a test may change the crews between two
    // runs. Calling the engine directly instead leaves the folder as it is.
    bool Run(const std::string& subfolder = "roro17") {
        Write_Table(subfolder, g->Engine_Args.Table_File_Name, table, tables::Short_15_Format);
        return Suido_Buka_Calc(*g);
    }
    double Total() const { return g->Running_Totals.Item_Labour_Total; }
    Labour_Table_Buffer_Record table;
};

// A class's crews are summed over the table rows: 1.5 + 0.5 gives the 2 on 技師長's line, and 2 x
// 20000 = 40000 is the item total. 製図工 adds 2 x 80000 = 160000 to Value_51 alone, which makes
// 200000.
TEST_F(Engine_Test, OneLinePerClassWithACrew) {
    table.Crew_Counts[1][2] = 1.5;  // 技師長
    table.Crew_Counts[2][2] = 0.5;
    table.Crew_Counts[1][8] = 2;  // 製図工: written, outside the item total
    table.Crew_Counts[1][9] = 4;  // columns 9 and 10 belong to no class
    g->Initial_Settings.Option(6) = 1;
    ASSERT_TRUE(Run());
    const auto& b = g->Line_Block;
    ASSERT_EQ(b.Line_Count, 2);
    EXPECT_EQ(b.Name[1], "直接人件費");
    EXPECT_EQ(b.Spec[1], "技師長");
    EXPECT_EQ(b.Qty[1], 2);
    EXPECT_EQ(b.Unit[1], "人");
    EXPECT_EQ(b.Unit_Price[1], 20000);
    EXPECT_EQ(b.Remark[1], "標準歩掛= 2.0");
    EXPECT_EQ(b.Spec[2], "製図工");
    EXPECT_EQ(b.Value_51, 200000);
    EXPECT_EQ(Total(), 40000);
    const std::string text = Result_Text();
    EXPECT_NE(text.find("直接人件費,技師長  , 2 ,人, 20000 , 40000 ,標準歩掛= 2.0,"), std::string::npos);
    EXPECT_NE(text.find("直接人件費,製図工  , 2 ,人, 80000 , 160000 ,"), std::string::npos);
}

// Prices are found by class code and not by row position. A class whose code is nowhere in the
// price table still gets its line, at price 0, so the total here is 70000 + 0.
TEST_F(Engine_Test, ClassPricedFromPastRow30AndZeroWhenMissing) {
    g->Unit_Price_Table.Code[2].clear();  // 技師長 only on row 31
    Set_Price(31, "C001", 70000);
    // The count has to cover the added row 31, beyond the rows that SetUp filled.
    g->Price_Counts.Labour_Count = 31;
    g->Unit_Price_Table.Code[3].clear();  // 主任技師 nowhere
    table.Crew_Counts[1][2] = 1;
    table.Crew_Counts[1][3] = 1;
    ASSERT_TRUE(Run());
    EXPECT_EQ(g->Line_Block.Unit_Price[1], 70000);
    EXPECT_EQ(g->Line_Block.Unit_Price[2], 0);
    EXPECT_EQ(Total(), 70000);
}

TEST_F(Engine_Test, FactorRoundingAndTinyQuantities) {
    table.Crew_Counts[1][1] = 1;
    // A factor of 0 is taken as 1, and others are rounded to two decimals, with 1.235 going up to
    // 1.24. The engine stores the result back in Value_48, so each pass sets its own input again.
    for (auto [in, out] : {std::pair{0.0, 1.0}, {1.234, 1.23}, {1.235, 1.24}, {1.0, 1.0}}) {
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

// Option 1 at 0 prices the table's base quantity and puts that base into Base_Qty; at 1 the crews
// are scaled to the item, 1.5 x 1.1 x 4 / 2 = 3.3, whatever option 13 says. Value_16 keeps the
// item quantity in every case. The adder decides the edge: 0.49999 + 0.50001 reaches 1 and gives
// 0.01, while 0.49999 + 0.5 falls short.
TEST_F(Engine_Test, QuantityRulesByOutputTypeAndOption13) {
    struct Case {
        int option1, option13;
        double crew, factor, qty, base, expected_qty, expected_base;
    };
    const Case cases[] = {
        // 歩掛数値タイプ: the crews for the table's base quantity, the factor in, adder 0.50001.
        {0, 0, 1.5, 1.1, 4, 2, 1.65, 2},
        {0, 0, 0.0049999, 1, 4, 2, 0.01, 2},
        // with option 13: the crews unfactored, adder 0.5, so the same crew rounds to 0 and stays as it is.
        {0, 1, 0.0049999, 1.5, 4, 2, 0.0049999, 2},
        // 実数値タイプ: for the item quantity, adder 0.5.
        {1, 0, 1.5, 1.1, 4, 2, 3.3, 4},
        {1, 1, 1.5, 1.1, 4, 2, 3.3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.option1) + "/" + std::to_string(c.option13) + " " +
                     std::to_string(c.crew));
        g->Initial_Settings.Option(1) = static_cast<std::int16_t>(c.option1);
        g->Initial_Settings.Option(13) = static_cast<std::int16_t>(c.option13);
        table.Crew_Counts[1][1] = c.crew;
        table.Base_Quantity = c.base;
        g->Calc_Item.Base_Qty = c.qty;
        g->Calc_Item.Value_48 = c.factor;
        ASSERT_TRUE(Run());
        EXPECT_DOUBLE_EQ(g->Line_Block.Qty[1], c.expected_qty);
        EXPECT_DOUBLE_EQ(g->Calc_Item.Base_Qty, c.expected_base);
        EXPECT_DOUBLE_EQ(g->Calc_Item.Value_16, c.qty);
    }
}

// The per-unit amount is cut to a whole number before it is multiplied. Multiplying first would
// give 22000 / 3 = 7333 and not 7332, so the order of the two steps matters. Value_51 stays at the
// line amount for the table's base quantity, 11000.
TEST_F(Engine_Test, ItemTotalIsThePerUnitAmountTimesTheQuantity) {
    table.Crew_Counts[1][1] = 1;  // 主任技術者 10000 a day
    table.Base_Quantity = 3;
    g->Calc_Item.Base_Qty = 2;
    g->Calc_Item.Value_48 = 1.1;
    ASSERT_TRUE(Run());
    // Line: 1.1 days at 10000; per unit 11000 / 3 = 3666, times 2.
    EXPECT_EQ(Total(), 7332);
    EXPECT_EQ(g->Line_Block.Value_51, 11000);
}

// With option 13 the line keeps its unfactored quantity of 1, and the factor goes into the
// amounts: 10000 x 1.5 x 2 = 30000. The minus sign exists in the result file alone; Value_48 in
// memory remains 1.5.
TEST_F(Engine_Test, Option13WritesTheFactorNegativeAndTheAmountsFactored) {
    g->Initial_Settings.Option(13) = 1;
    table.Crew_Counts[1][1] = 1;
    table.Base_Quantity = 1;
    g->Calc_Item.Base_Qty = 2;
    g->Calc_Item.Value_48 = 1.5;
    ASSERT_TRUE(Run());
    EXPECT_EQ(g->Line_Block.Qty[1], 1);
    EXPECT_EQ(g->Line_Block.Value_51, 30000);  // 15000 per unit, 2 units
    EXPECT_EQ(Total(), 30000);
    EXPECT_DOUBLE_EQ(g->Calc_Item.Value_48, 1.5);
    const std::string text = Result_Text();
    EXPECT_NE(text.find("\r\n-1.5 \r\n"), std::string::npos);
    // With every column 0 the entry is still written.
    table.Crew_Counts[1][1] = 0;
    g->Calc_Item.Value_48 = 1.5;
    EXPECT_TRUE(Run());
}

// Column 9 belongs to no class, so its crew yields no amount. Run then returns false and no result
// file is created, yet the correction label must still be cleared or it would show up on the next
// item.
TEST_F(Engine_Test, NoEntryWithoutAnAmountAndOption13Off) {
    table.Crew_Counts[1][9] = 1;
    g->Calc_Item.Corr_Labels[1] = "延長による補正＝";
    g->Calc_Item.Corr_Rates[1] = 1.08;
    EXPECT_FALSE(Run());
    EXPECT_EQ(Total(), 0);
    EXPECT_TRUE(g->Calc_Item.Corr_Labels[1].empty());  // nothing passes to the next item
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "orsen_calc.dat"));
}

// Row 1 counts once from two meetings on, row 2 once for each meeting beyond the second, and row 3
// once in every case. Five meetings give 1 + 3 x 2 + 0.5 = 7.5, and a single meeting gives row 3
// alone, 0.5.
TEST_F(Engine_Test, MeetingRuleForOneTwoThreeAndFiveMeetings) {
    table.Crew_Counts[1][1] = 1;
    table.Crew_Counts[2][1] = 2;
    table.Crew_Counts[3][1] = 0.5;
    g->Engine_Args.Table_File_Name = "SUIDOE-00.bug";
    table.Base_Quantity = 5;  // the meeting rule counts the meetings, not the base
    for (auto [meetings, qty] : {std::pair{1.0, 0.5}, {2.0, 1.5}, {3.0, 3.5}, {5.0, 7.5}}) {
        // The engine puts the mode back to 0 on each run, so the meeting rule has to be asked for
        // again every time.
        g->Engine_Args.Engine_Mode = 5;
        g->Calc_Item.Base_Qty = meetings;
        ASSERT_TRUE(Run());
        EXPECT_DOUBLE_EQ(g->Line_Block.Qty[1], qty) << meetings;
        EXPECT_EQ(g->Engine_Args.Engine_Mode, 0);
    }
}

// The cut of 2 applies in rows 1 to 3 where the crew equals 3, giving 3 - 2 = 1. A crew of 2.9 is
// not reduced, nor is the 3 in row 4. Three meetings are used so that each row counts once and the
// cut shows directly in the quantities.
TEST_F(Engine_Test, MeetingStaffCutTakesOffCrewsOfExactlyThree) {
    table.Crew_Counts[1][1] = 3;
    table.Crew_Counts[3][2] = 3;
    table.Crew_Counts[4][3] = 3;  // row 4 is left alone
    table.Crew_Counts[3][4] = 2.9;
    g->Engine_Args.Engine_Mode = 5;
    g->Engine_Switches.Meeting_Staff_Cut = 2;
    g->Calc_Item.Base_Qty = 3;
    ASSERT_TRUE(Run());
    const auto& b = g->Line_Block;
    ASSERT_EQ(b.Line_Count, 4);
    EXPECT_EQ(b.Qty[1], 1);
    EXPECT_EQ(b.Qty[2], 1);
    EXPECT_EQ(b.Qty[3], 3);
    EXPECT_DOUBLE_EQ(b.Qty[4], 2.9);
}

// Row 3 is left out by its name and row 1 stays, since the names are compared as written, inner
// space included. What remains is 1 + 0.5 = 1.5.
TEST_F(Engine_Test, RowTwoCutAndOmittedRowsByExactName) {
    table.Crew_Counts[1][1] = 1;
    table.Crew_Counts[2][1] = 1.26;  // to 40 %: 0.504, one decimal: 0.5
    table.Crew_Counts[3][1] = 2;
    g->Work_Mode_Flags.Row2_Cut_Flag = 1;
    auto& o = g->Engine_Row_Options;
    o.Excluded_Rows[1] = "現地調査";
    o.Excluded_Rows[2] = "計画 準備";  // written differently: not left out
    // The count is one past the last name, so two excluded names need 3. The engine sets it back
    // to 0 so that the exclusions do not reach the next item.
    o.Excluded_Row_Count = 3;
    ASSERT_TRUE(Run());
    EXPECT_DOUBLE_EQ(g->Line_Block.Qty[1], 1.5);
    EXPECT_EQ(o.Excluded_Row_Count, 0);
}

// In this form the classes become heads with their prices, and the table rows become the
// breakdown, so no class lines are made. Rows are renumbered as they are kept: table row 3 is
// breakdown row 2. The crew in column 10 is carried into the breakdown although no class prices
// it.
TEST_F(Engine_Test, DetailEntryHeadsAndBreakdownRows) {
    g->Breakdown_Type_Copy = 1;
    table.Crew_Counts[1][1] = 1;
    table.Crew_Counts[1][8] = 1;
    table.Crew_Counts[3][2] = 0.5;
    table.Crew_Counts[3][10] = 2;
    table.Base_Quantity = 2;
    g->Calc_Item.Base_Qty = 4;
    g->Calc_Item.Value_48 = 1.2;
    ASSERT_TRUE(Run());
    const auto& b = g->Line_Block;
    EXPECT_EQ(b.Head_Count, 8);
    EXPECT_EQ(b.Head_Names[8], "製図工");
    EXPECT_EQ(b.Head_Values[8], 80000);
    EXPECT_EQ(b.Line_Count, 0);
    // Two rows kept (the written count is cleared after the write): the row without crews is not listed.
    const std::string text = Result_Text();
    EXPECT_NE(text.find("\r\n 2 \r\n直接人件費,計画準備,"), std::string::npos);
    EXPECT_EQ(text.find("打合せ"), std::string::npos);
    EXPECT_EQ(b.Breakdown_Codes[1], "直接人件費");
    EXPECT_EQ(b.Breakdown_Names[1], "計画準備");
    EXPECT_EQ(b.Breakdown_Names[2], "現地調査");
    EXPECT_EQ(b.Breakdown_Values[10][2], 2);
    EXPECT_EQ(g->Calc_Item.Base_Qty, 2);
    // Rows: 10000 + 80000 and 10000; factored 108000 + 12000; per unit 60000, 4 units.
    EXPECT_EQ(b.Value_51, 240000);
    // The item total leaves 製図工 out: (10000 + 10000) / 2 x 1.2 = 12000, 4 units.
    EXPECT_EQ(Total(), 48000);
}

// The reference line is the prefix followed directly by the item text. The page text is still
// loaded into the buffer but is not part of that line.
TEST_F(Engine_Test, ReferenceTextOfAVersionTwoTableAndTheTableSet) {
    table.Crew_Counts[1][1] = 1;
    table.Page_Text = "P-12";
    table.Item_Text = "3.2.1";
    g->Page_Prefix = "頁";
    g->Initial_Settings.Option(15) = 2;
    g->SUIDO_JYOKEN.D2[1] = 2;  // table set 2
    ASSERT_TRUE(Run("roro2"));
    EXPECT_NE(Result_Text().find("\r\n頁3.2.1\r\n"), std::string::npos);
    EXPECT_EQ(g->Labour_Table_Buffer.Page_Text, "P-12");
}

// The first run leaves a total above 0, so the 0 after the second shows that the engine resets it
// even when it fails early. The mode and the correction labels are cleared on that path too.
TEST_F(Engine_Test, MissingTableHandsBackNothingAndIsNamed) {
    table.Crew_Counts[1][1] = 1;
    ASSERT_TRUE(Run());
    EXPECT_GT(Total(), 0);
    g->Engine_Args.Table_File_Name = "SUIDOZ-99.bug";
    g->Engine_Args.Engine_Mode = 5;
    g->Calc_Item.Corr_Labels[2] = "管経による補正＝";
    g->Calc_Item.Corr_Rates[2] = 0.96;
    // Run would write the table under the new name and so create the very file that has to be
    // absent.
    EXPECT_FALSE(Suido_Buka_Calc(*g));
    EXPECT_EQ(Total(), 0);
    EXPECT_EQ(g->Engine_Args.Engine_Mode, 0);
    EXPECT_TRUE(g->Calc_Item.Corr_Labels[2].empty());
    ASSERT_EQ(g->Calc_Run_Notes.Missing_Tables.size(), 1u);
    EXPECT_NE(g->Calc_Run_Notes.Missing_Tables[0].find("SUIDOZ-99.bug"), std::string::npos);
}

// The percentages build on each other: 120 % of 1000000 is 1200000, and the 30 % is taken of the
// sum of both, 2200000, which gives 660000. Value_51 holds the direct labour alone. The head count
// of 8 stands for an earlier detail entry and must be cleared.
TEST_F(Engine_Test, OverheadBlockOfAGroup) {
    g->Domain_Totals.assign(11, 0.0);
    g->Domain_Totals[2] = 1000000;
    g->Work_Mode_Flags.Closing_Tech_Rate = 0.3;
    g->Line_Block.Head_Count = 8;
    std::int16_t group = 2;
    Suido_Total_Write(*g, group);
    const auto& b = g->Line_Block;
    ASSERT_EQ(b.Line_Count, 3);
    struct Line {
        const char* name;
        double qty;
        const char* unit;
        double price, amount;
    };
    const Line lines[] = {{"直接人件費", 1, "単", 1000000, 1000000},
                          {"諸経費", 120, "％", 1000000, 1200000},
                          {"技術経費", 30, "％", 2200000, 660000}};
    for (int i = 1; i <= 3; ++i) {
        const Line& l = lines[i - 1];
        EXPECT_EQ(b.Name[i], l.name);
        EXPECT_EQ(b.Spec[i], l.name);
        EXPECT_DOUBLE_EQ(b.Qty[i], l.qty);
        EXPECT_EQ(b.Unit[i], l.unit);
        EXPECT_DOUBLE_EQ(b.Unit_Price[i], l.price);
        EXPECT_DOUBLE_EQ(b.Amount[i], l.amount);
        EXPECT_EQ(b.Remark[i], "");
    }
    EXPECT_EQ(b.Value_51, 1000000);
    EXPECT_EQ(b.Head_Count, 0);
    EXPECT_EQ(g->Domain_Totals[2], 1000000);  // the generator clears it
    // A group of 0 still writes its three lines.
    g->Domain_Totals[3] = 0;
    group = 3;
    Suido_Total_Write(*g, group);
    EXPECT_EQ(g->Line_Block.Line_Count, 3);
    EXPECT_EQ(g->Line_Block.Amount[3], 0);
}

// For a lump the amount travels in Base_Qty, and the line has a quantity of 1. The unit price
// keeps the fraction, while the amount, Value_51 and the item total drop it: 12345.9 becomes
// 12345.
TEST_F(Engine_Test, LumpLineIsTheItemTotal) {
    g->Calc_Item.Row_Name = "直接人件費 資料収集";
    g->Calc_Item.Base_Qty = 12345.9;
    g->Line_Block.Head_Count = 8;
    Suido_Lump_Write(*g);
    const auto& b = g->Line_Block;
    ASSERT_EQ(b.Line_Count, 1);
    EXPECT_EQ(b.Name[1], "直接人件費 資料収集");
    EXPECT_EQ(b.Spec[1], "直接人件費 資料収集");
    EXPECT_EQ(b.Qty[1], 1);
    EXPECT_EQ(b.Unit[1], "式");
    EXPECT_DOUBLE_EQ(b.Unit_Price[1], 12345.9);
    EXPECT_EQ(b.Amount[1], 12345);
    EXPECT_EQ(b.Value_51, 12345);
    EXPECT_EQ(b.Head_Count, 0);
    EXPECT_EQ(Total(), 12345);
}

}  // namespace
