// The soil labour engine with fixture tables: the factor, the crew and labour-cost blocks by the output
// options, the meetings variant and the excluded rows, materials by loss rate and bit size, the labour-cost
// material line, the storage box, the sundries line or its note, machines, the totals it hands back, and
// what a missing table leaves.
#include <gtest/gtest.h>

#include <string>

#include "common/numbers.h"
#include "estimator/domains/dositu/bukake_dositu_kijyun.h"
#include "support/program_folder_test.h"

using namespace valkaro;

namespace {

class Dositu_Engine_Test : public test_support::Program_Folder_Test {
  protected:
    void SetUp() override {
        Program_Folder_Test::SetUp();
        g->Result_Output.Buffering = 1;
        g->Soil_Switches.Qty_Multiplier = 1;
        g->Soil_Switches.Machine_Multiplier = 1;
        // Rows 1 to 30 hold other codes: every class below is found past them.
        for (int r = 1; r <= 30; ++r) Set_Price(r, "X" + std::to_string(r), 1);
        const std::pair<const char*, int> prices[] = {{"C002", 60000}, {"C006", 30000}, {"C009", 31000},
                                                      {"T001", 48000}, {"T002", 41000}, {"T003", 35000},
                                                      {"S006", 22000}, {"C008", 70000}};
        int row = 31;
        for (auto [code, price] : prices) Set_Price(row++, code, price);
    }
    void Material(int row, const std::string& code, const std::string& price, int size = 0) {
        g->Material_Price_Table.Code[row] = code;
        g->Material_Price_Table.Price_1[row] = price;
        g->Material_Price_Table.Diameter[row] = size;
    }
    static Labour_Table_Buffer_Record Table(double base) {
        Labour_Table_Buffer_Record t;
        t.Base_Quantity = base;
        return t;
    }
    static void Material_Row(Labour_Table_Buffer_Record& t, int r, const char* code, const char* name,
                             const char* unit, const char* qty, const char* loss = "") {
        t.Material_Codes[r] = code;
        t.Material_Fields[r] = {"", name, "", unit, qty, loss};
    }
    bool Price(const Labour_Table_Buffer_Record& t, double qty, double factor = 1, int mode = 0,
               const tables::Table_Format& format = tables::Full_Format) {
        Write_Table("roro17", "DOSIT-00.bug", t, format);
        g->Engine_Args.Table_File_Name = "DOSIT-00.bug";
        g->Engine_Args.Engine_Mode = static_cast<std::int16_t>(mode);
        Calc_Item_Record& c = g->Calc_Item;
        c.Domain_Code = "$K003";
        c.Type_Code = "$T001";
        c.Block_Mode = 1;
        c.Base_Qty = qty;
        c.Value_48 = factor;
        return dositu::Dositu_Buka_Calc(*g);
    }
    // Line i of the entry just priced as "name|spec|qty|unit|price|amount|remark".
    std::string Line(int i) const {
        const Line_Block_Record& b = g->Line_Block;
        return b.Name[i] + "|" + b.Spec[i] + "|" + common::Plain_Number_Text(b.Qty[i]) + "|" + b.Unit[i] +
               "|" + common::Plain_Number_Text(b.Unit_Price[i]) + "|" +
               common::Plain_Number_Text(b.Amount[i]) + "|" + b.Remark[i];
    }
};

}  // namespace

TEST_F(Dositu_Engine_Test, FactorToTwoDecimalsAndCrewClassesFromAnyPriceRow) {
    auto t = Table(1);
    t.Crew_Names[1] = "解析";
    t.Crew_Counts[1][3] = 1;      // 主任技師, priced from row 31
    t.Crew_Counts[1][7] = 0.004;  // 技術員: a rounded 0 keeps its figure
    ASSERT_TRUE(Price(t, 1, 0.987));
    EXPECT_EQ(g->Calc_Item.Value_48, 0.99);
    EXPECT_EQ(g->Line_Block.Line_Count, 2);
    EXPECT_EQ(Line(1), "直接人件費|主任技師|0.99|人|60000|59400|");
    EXPECT_EQ(Line(2), "直接人件費|技術員|0.00396|人|30000|118|");
    EXPECT_EQ(g->Line_Block.Value_51, 59518);
    EXPECT_EQ(g->Running_Totals.Soil_Total, 59518);
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 59518);
}

TEST_F(Dositu_Engine_Test, ActualFiguresScaleByQuantityOverBase) {
    auto t = Table(10);
    t.Labour_Cost_Names[1] = "ボーリング";
    t.Labour_Cost_Counts[1][1] = 1;
    Material_Row(t, 1, "Z001", "ビット", "2", "2");
    Material(250, "Z001", "100");  // past row 200
    g->Initial_Settings.Option(1) = 1;
    ASSERT_TRUE(Price(t, 20));
    EXPECT_EQ(Line(1), "直接労務費|地質調査技師|2|人|48000|96000|");
    EXPECT_EQ(Line(2), "材料費|ビット|4|個|100|400|標準数量= 2.0");
    EXPECT_EQ(g->Calc_Item.Base_Qty, 20);
    EXPECT_EQ(g->Running_Totals.Soil_Total, 96400);
    g->Initial_Settings.Option(1) = 0;
    ASSERT_TRUE(Price(t, 20));
    EXPECT_EQ(Line(1), "直接労務費|地質調査技師|1|人|48000|48000|");
    EXPECT_EQ(g->Calc_Item.Base_Qty, 10);
    EXPECT_EQ(g->Running_Totals.Soil_Total, 96400 + 48200 * 2);
}

TEST_F(Dositu_Engine_Test, MeetingsVariantCountsRowTwoByTheMeetings) {
    auto t = Table(1);
    t.Crew_Names[1] = "準備";
    t.Crew_Counts[1][3] = 1;
    t.Crew_Names[2] = "打合せ";
    t.Crew_Counts[2][3] = 1;
    t.Crew_Names[3] = "とりまとめ";
    t.Crew_Counts[3][3] = 1;
    t.Sundries_Rate = 5;  // not for meetings
    ASSERT_TRUE(Price(t, 1, 1, 5));
    EXPECT_EQ(Line(1), "直接人件費|主任技師|1|人|60000|60000|");
    EXPECT_EQ(g->Line_Block.Line_Count, 1);
    EXPECT_EQ(g->Engine_Args.Engine_Mode, 0);
    ASSERT_TRUE(Price(t, 5, 1, 5));
    EXPECT_EQ(Line(1), "直接人件費|主任技師|5|人|60000|300000|");
    EXPECT_EQ(g->Calc_Item.Base_Qty, 5);
}

TEST_F(Dositu_Engine_Test, ExcludedRowsOnlyForTheCallThatStoredThem) {
    auto t = Table(1);
    t.Crew_Names[1] = "解析";
    t.Crew_Counts[1][3] = 1;
    t.Crew_Names[2] = "計画準備";
    t.Crew_Counts[2][3] = 1;
    auto& o = g->Engine_Row_Options;
    o.Excluded_Rows[1] = "解析";
    o.Excluded_Row_Count = 2;
    ASSERT_TRUE(Price(t, 1));
    EXPECT_EQ(Line(1), "直接人件費|主任技師|1|人|60000|60000|");
    EXPECT_EQ(o.Excluded_Row_Count, 0);
    ASSERT_TRUE(Price(t, 1));  // the name is still in the list, but not stored for this call
    EXPECT_EQ(Line(1), "直接人件費|主任技師|2|人|60000|120000|");
}

TEST_F(Dositu_Engine_Test, MaterialsByLossRateAndBitSize) {
    auto t = Table(1);
    Material_Row(t, 1, "Z009", "ケーシング", "1", "2", "25");
    Material_Row(t, 2, "Z007", "コアチューブ", "2", "1");
    Material_Row(t, 3, "Z003", "ビット", "2", "1");
    Material(1, "Z007", "500", 97);
    Material(2, "Z007", "800", 112);
    Material(3, "Z009", "1000");
    Material(4, "Z003", "300", 46);
    Material(5, "Z003", "400", 86);
    g->Soil_Switches.Bit_Size_Choice[1] = 4;
    g->Soil_Switches.Bit_Size_Choice[4] = 6;
    g->Material_Label_Switch = 2;
    ASSERT_TRUE(Price(t, 1));
    EXPECT_EQ(Line(1), "消耗品費|ケーシング|0.5|ｍ|1000|500|2の損率 25％");
    EXPECT_EQ(Line(2), "消耗品費|コアチューブ|1|個|800|800|標準数量= 1.0");
    EXPECT_EQ(Line(3), "消耗品費|ビット|1|個|400|400|標準数量= 1.0");
    g->Soil_Switches.Bit_Size_Choice[4] = 5;
    Material(2, "Z008", "800", 112);  // no 97 mm left for index 5
    Material(1, "Z007", "500", 112);
    ASSERT_TRUE(Price(t, 1));
    EXPECT_EQ(Line(2), "消耗品費|コアチューブ|1|個|0|0|標準数量= 1.0");
}

TEST_F(Dositu_Engine_Test, LabourCostMaterialLineOfAVersionOneTable) {
    auto t = Table(1);
    t.Labour_Cost_Names[1] = "作業";
    t.Labour_Cost_Counts[1][4] = 1;
    t.Material_Rate = 10;
    Set_Price(30, "S006", 12345);  // found before the row 37 of the same code
    ASSERT_TRUE(Price(t, 1, 1, 0, tables::Full_V1_Format));
    EXPECT_EQ(Line(1), "直接労務費|普通作業員|1|人|12345|12345|");
    EXPECT_EQ(Line(2), "材 料 費|材 料 費|1|式|1234|1234|労務費計の 10％");
    EXPECT_EQ(g->Line_Block.Value_51, 13579);
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 0);  // no personnel in it
}

TEST_F(Dositu_Engine_Test, SundriesLineOrItsNoteUnderOption12) {
    auto t = Table(1);
    t.Crew_Names[1] = "解析";
    t.Crew_Counts[1][1] = 1;  // 主任技術者 70000
    t.Crew_Counts[1][8] = 1;  // 製図工 31000: not in the personnel total
    t.Sundries_Rate = 5;
    ASSERT_TRUE(Price(t, 1));
    EXPECT_EQ(Line(3), "材料費|雑　　品|1|式|3500|3500|直接人件費計の 5％");
    EXPECT_EQ(g->Soil_Switches.Sundries_Total, 3500);
    g->Initial_Settings.Option(12) = 1;
    Set_Price(30, "C008", 100000);  // found before row 38
    ASSERT_TRUE(Price(t, 1));
    EXPECT_EQ(g->Line_Block.Line_Count, 2);
    const std::string& text = g->Result_Output.Text;
    EXPECT_NE(text.find("雑　品　直接人件費× 5％を計上する\r\n 5000 \r\n"), std::string::npos)
        << text.substr(text.size() / 2);
}

// The sundries noted under option 12 take the item's factor once, as the sundries total does, whatever the
// output options show: 主任技術者 1 day at 1.5, 5 % of 105,000. Where the lines show the day unfactored (the
// detail type, standard figures) the note writes the factor its amount takes after the rate's figure.
TEST_F(Dositu_Engine_Test, TheSundriesNoteTakesTheFactorOnce) {
    auto t = Table(1);
    t.Crew_Names[1] = "解析";
    t.Crew_Counts[1][1] = 1;
    t.Sundries_Rate = 5;
    g->Initial_Settings.Option(12) = 1;
    struct Case {
        int detail, option_1, option_13;
        const char* note;
    };
    const char* factored = "雑　品　直接人件費× 5％を計上する";
    const char* unfactored = "\"雑　品 (直接人件費× 5％=3,500)×1.5を計上する\"";  // quoted for its comma
    for (const Case c : {Case{0, 0, 0, factored}, Case{0, 0, 1, unfactored}, Case{0, 1, 0, factored},
                         Case{0, 1, 1, factored}, Case{1, 0, 0, unfactored}}) {
        SCOPED_TRACE("detail " + std::to_string(c.detail) + ", option 1 = " + std::to_string(c.option_1) +
                     ", option 13 = " + std::to_string(c.option_13));
        g->Breakdown_Type_Copy = c.detail;
        g->Initial_Settings.Option(1) = static_cast<std::int16_t>(c.option_1);
        g->Initial_Settings.Option(13) = static_cast<std::int16_t>(c.option_13);
        g->Soil_Switches.Sundries_Total = 0;
        g->Result_Output.Text.clear();
        ASSERT_TRUE(Price(t, 1, 1.5));
        EXPECT_NE(g->Result_Output.Text.find(std::string(c.note) + "\r\n 5250 \r\n"), std::string::npos)
            << g->Result_Output.Text;
        EXPECT_EQ(g->Soil_Switches.Sundries_Total, 5250);
    }
}

// The sundries noted in pair 15 under option 12 leave the draftsman where he is: no line of the soil
// statement carries him elsewhere, so the entry comes to him and the personnel in either statement type, and
// the personnel total the sundries and overheads are rated on leaves him out in both.
TEST_F(Dositu_Engine_Test, TheSundriesNoteLeavesTheDraftsmanInTheEntry) {
    auto t = Table(1);
    t.Crew_Names[1] = "解析";
    t.Crew_Counts[1][1] = 1;  // 主任技術者 70000
    t.Crew_Counts[1][8] = 1;  // 製図工 31000
    t.Sundries_Rate = 5;
    g->Initial_Settings.Option(12) = 1;
    for (const int type : {0, 1}) {
        SCOPED_TRACE(type == 0 ? "集計タイプ" : "明細タイプ");
        g->Breakdown_Type_Copy = static_cast<std::int16_t>(type);
        g->Running_Totals.Soil_Total = 0;
        ASSERT_TRUE(Price(t, 1));
        EXPECT_NE(g->Result_Output.Text.rfind("雑　品　直接人件費× 5％を計上する\r\n 3500 \r\n"),
                  std::string::npos);
        EXPECT_EQ(g->Line_Block.Value_51, 101000);
        EXPECT_EQ(g->Running_Totals.Soil_Total, 101000);  // what the statement prints for the entry
        EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 70000);
    }
}

// Option 13 (standard figures in a summary statement) changes what the lines show, not what the item comes
// to: each line keeps its table figure for the table's base, unfactored, a staff line its own class's
// figure alone, and the factor is applied once, to the block, by the rate written negated with the entry.
// With option 1 the actual quantities already carry the factor.
TEST_F(Dositu_Engine_Test, StandardFiguresShowTheTableAndPriceTheItemAsWithoutThem) {
    auto t = Table(10);
    t.Crew_Names[1] = "解析";
    t.Crew_Counts[1][3] = 1;  // 主任技師, 60000
    t.Labour_Cost_Names[1] = "ボーリング";
    t.Labour_Cost_Counts[1][3] = 2;  // the labour-cost table's third class, beside the staff's third
    Material_Row(t, 1, "Z001", "ビット", "2", "2");
    Material(1, "Z001", "100");
    g->Soil_Switches.Crew_Block_Choice = 1;  // the staff block alone
    struct Case {
        int option_1, option_13;
        const char* staff;
        const char* material;
    };
    const Case cases[] = {
        {0, 0, "直接人件費|主任技師|1.5|人|60000|90000|", "材料費|ビット|3|個|100|300|標準数量= 2.0"},
        {0, 1, "直接人件費|主任技師|1|人|60000|60000|", "材料費|ビット|2|個|100|200|標準数量= 2.0"},
        {1, 0, "直接人件費|主任技師|1.5|人|60000|90000|", "材料費|ビット|3|個|100|300|標準数量= 2.0"},
        {1, 1, "直接人件費|主任技師|1.5|人|60000|90000|", "材料費|ビット|3|個|100|300|標準数量= 2.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("option 1 = " + std::to_string(c.option_1) +
                     ", option 13 = " + std::to_string(c.option_13));
        g->Initial_Settings.Option(1) = static_cast<std::int16_t>(c.option_1);
        g->Initial_Settings.Option(13) = static_cast<std::int16_t>(c.option_13);
        g->Running_Totals.Soil_Total = 0;
        ASSERT_TRUE(Price(t, 10, 1.5));
        EXPECT_EQ(Line(1), c.staff);
        EXPECT_EQ(Line(2), c.material);
        EXPECT_EQ(g->Line_Block.Value_51, 90300);
        // What the statement prints for the item, the rate as written taken into account (a positive rate
        // would leave standard figures unfactored).
        EXPECT_EQ(g->Running_Totals.Soil_Total, 90300);
        EXPECT_EQ(g->Calc_Item.Value_48, 1.5);  // given back after the write
    }
}

TEST_F(Dositu_Engine_Test, MissingTableWritesNothingAndIsNamed) {
    auto t = Table(1);
    t.Crew_Names[1] = "解析";
    t.Crew_Counts[1][3] = 1;
    ASSERT_TRUE(Price(t, 1));
    const double sum = g->Running_Totals.Soil_Total;
    const std::string text = g->Result_Output.Text;
    g->Engine_Args.Table_File_Name = "DOSIT-09.bug";
    g->Engine_Args.Engine_Mode = 5;
    g->Engine_Row_Options.Excluded_Row_Count = 2;
    g->Calc_Item.Corr_Labels[1] = "本数による補正＝";
    g->Calc_Item.Corr_Rates[1] = 1.2;
    EXPECT_FALSE(dositu::Dositu_Buka_Calc(*g));
    EXPECT_EQ(g->Result_Output.Text, text);
    EXPECT_EQ(g->Running_Totals.Soil_Total, sum);
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 0);
    EXPECT_EQ(g->Engine_Args.Engine_Mode, 0);
    EXPECT_EQ(g->Engine_Row_Options.Excluded_Row_Count, 0);
    EXPECT_TRUE(g->Calc_Item.Corr_Labels[1].empty());
    ASSERT_EQ(g->Calc_Run_Notes.Missing_Tables.size(), 1u);
    EXPECT_NE(g->Calc_Run_Notes.Missing_Tables[0].find("DOSIT-09.bug"), std::string::npos);
}
