// The site-work engines: one engineer by mode and grade (summary, actual figures, detail, overtime), the
// light van from its table with the entered quantities and prices, sundries, field days, unknown codes and a
// missing table, and the overhead block at the site-work rates.
#include <gtest/gtest.h>

#include <tuple>

#include "common/numbers.h"
#include "estimator/domains/sekou/bukake_sekou_kijyun.h"
#include "recording.h"
#include "support/program_folder_test.h"

using namespace valkaro;

namespace {

class Sekou_Engine_Test : public test_support::Program_Folder_Test {
  protected:
    void SetUp() override {
        Program_Folder_Test::SetUp();
        g->Result_Output.Buffering = 1;
        for (int r = 1; r <= 30; ++r) Set_Price(r, "X" + std::to_string(r), 1);
        Set_Price(31, "C002", 64000);
        Set_Price(32, "C003", 56000);
        Set_Price(33, "C004", 47200);
        Set_Price(34, "S002", 48000);
        auto& v = g->GENBA.D1;
        const double values[] = {0, 0, 0, 0, 0, 24, 0, 1, 0, 19.5, 125, 0.5, 30, 2.89, 0.8, 117, 0.3, 179, 1.0, 711};
        for (int k = 1; k <= 19; ++k) v[static_cast<std::size_t>(k)] = values[k];
    }
    void Engineer(int mode, double qty) {
        g->Result_Output.Text.clear();
        g->Work_Mode_Flags.Sekou_Calc_Mode = static_cast<std::int16_t>(mode);
        g->Calc_Item.Type_Code = "$T001";
        g->Calc_Item.Block_Mode = 1;
        g->Calc_Item.Base_Qty = qty;
        g->Calc_Item.Value_48 = 1;
        sekou::Sekou_Buka_Calc(*g);
    }
    void Material(int row, const std::string& code, int diameter) {
        g->Material_Price_Table.Code[row] = code;
        g->Material_Price_Table.Diameter[row] = diameter;
        g->Material_Price_Table.Price_1[row] = "1";
    }
    // The light-van table: gasoline, then the running and standing costs of the van.
    Labour_Table_Buffer_Record Van_Table() {
        Labour_Table_Buffer_Record t;
        t.Material_Codes[1] = "Z001";
        t.Material_Fields[1] = {"", "ガソリン", "レギュラー", "6", "12", ""};
        t.Machine_Codes[1] = "K114";
        t.Machine_Fields[1] = {"", "機械運転損料", "ライトバン1500cc", "15", "9", ""};
        t.Machine_Codes[2] = "K115";
        t.Machine_Fields[2] = {"", "機械供用損料", "ライトバン1500cc", "7", "9", ""};
        t.Base_Quantity = 1;
        Material(201, "Z001", 0);  // past the rows the engine once searched
        Material(202, "K114", 0);
        Material(203, "K115", 0);
        return t;
    }
    bool Van(const Labour_Table_Buffer_Record& t, double qty, double factor = 1) {
        Write_Table("roro17", "NORIN_SOKUF-00.bug", t, tables::Agri_Survey_Format);
        g->Result_Output.Text.clear();
        g->Engine_Args.Table_File_Name = "NORIN_SOKUF-00.bug";
        g->Calc_Item.Type_Code = "$T005";
        g->Calc_Item.Block_Mode = 5;
        g->Calc_Item.Base_Qty = qty;
        g->Calc_Item.Value_48 = factor;
        return sekou::Sekou_Soku_Buka_Calc(*g);
    }
    // Line i of the entries written since the last call, as the result file holds it.
    std::string Line(int i) const {
        const auto rows = recording::Line_Rows(g->Result_Output.Text);
        return i >= 1 && i <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i - 1)] : "none";
    }
};

}  // namespace

TEST_F(Sekou_Engine_Test, AnEngineerOfOneGrade) {
    Engineer(2, 3);
    EXPECT_EQ(g->Line_Block.Line_Count, 1);
    EXPECT_EQ(Line(1), "直接人件費,技師（Ｂ）  , 19.5 ,人, 47200 , 920400 ,, 1 , 0 ");
    EXPECT_EQ(g->Calc_Item.Base_Qty, 1);
    EXPECT_EQ(g->Calc_Item.Value_16, 3);
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 920400 * 3);

    g->Initial_Settings.Option(1) = 1;  // 実数値タイプ
    Engineer(2, 3);
    EXPECT_EQ(Line(1), "直接人件費,技師（Ｂ）  , 58.5 ,人, 47200 , 2761200 ,, 1 , 0 ");
    EXPECT_EQ(g->Calc_Item.Base_Qty, 3);
    g->Initial_Settings.Option(1) = 0;

    g->GENBA.D1[6] = -1;  // a grade never chosen: 主任技師
    Engineer(1, 4);
    EXPECT_EQ(Line(1), "直接人件費,主任技師  , 1 ,人, 64000 , 64000 ,, 1 , 0 ");
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 256000);
}

TEST_F(Sekou_Engine_Test, OvertimeRateUnroundedInLinesToTheYenInHeads) {
    Engineer(3, 20);
    EXPECT_EQ(Line(1), "直接人件費,技師（Ｂ）  , 1 ,人, 3687.5 , 3687 ,, 1 , 0 ");
    g->Breakdown_Type_Copy = 1;
    Engineer(3, 20);
    const Line_Block_Record& b = g->Line_Block;
    EXPECT_EQ(b.Head_Values[3], 3688);
    EXPECT_EQ(b.Head_Values[1], 5000);
    EXPECT_NE(g->Result_Output.Text.find("\r\n 1 \r\n直接人件費,現場技術員,"), std::string::npos);
    EXPECT_EQ(b.Breakdown_Values[3][1], 1);
    EXPECT_EQ(b.Value_51, 3687 * 20);
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 3687 * 20);
}

TEST_F(Sekou_Engine_Test, LightVanByDaysAndByMonths) {
    g->Van_Day_Cost = 6000;
    ASSERT_TRUE(Van(Van_Table(), 1));
    EXPECT_EQ(Line(1), "材料費,ガソリン  レギュラー, .8 ,㍑, 117 , 93 ,標準数量= 0.8, 1 , 0 ");
    EXPECT_EQ(Line(2), "機械経費,機械運転損料  ライトバン1500cc, .3 ,時, 179 , 53 ,標準数量= 0.3, 1 , 0 ");
    EXPECT_EQ(Line(3), "機械経費,機械供用損料  ライトバン1500cc, 1 ,日, 711 , 711 ,標準数量= 1.0, 1 , 0 ");
    EXPECT_EQ(g->Line_Block.Value_51, 93 + 53 + 711);
    EXPECT_EQ(g->Vehicle_Used_Flag, 0);

    g->GENBA.D1[8] = 1;  // by months, 19.5 days a month
    ASSERT_TRUE(Van(Van_Table(), 3));
    EXPECT_DOUBLE_EQ(g->Line_Block.Qty[1], 15.6);
    EXPECT_DOUBLE_EQ(g->Line_Block.Qty[2], 5.85);
    EXPECT_DOUBLE_EQ(g->Line_Block.Qty[3], 19.5);

    auto t = Van_Table();
    t.Machine_Codes[1] = "K113";  // the van's own day cost
    t.Machine_Codes[2] = "K999";  // not in the prices
    g->GENBA.D1[8] = 0;
    ASSERT_TRUE(Van(t, 1));
    EXPECT_EQ(Line(2), "機械経費,機械運転損料  ライトバン1500cc, .3 ,時, 6000 , 1800 ,標準数量= 0.3, 1 , 0 ");
    EXPECT_EQ(Line(3), "機械経費,機械供用損料  ライトバン1500cc, 1 ,日, 0 , 0 ,標準数量= 1.0, 1 , 0 ");
    EXPECT_EQ(g->Vehicle_Used_Flag, 1);
}

// With standard figures (initial setting 13) the van's material and machine lines show the table's
// quantities, as its crews do, and the closing applies the factor to their amounts once. The generator hands
// the van a factor of 1; the engine takes any other once too: at 1.2, 93, 53 and 711 yen come to 111, 63 and
// 853.
TEST_F(Sekou_Engine_Test, StandardFiguresLeaveTheFactorToTheClosing) {
    g->Initial_Settings.Option(13) = 1;
    ASSERT_TRUE(Van(Van_Table(), 1, 1.2));
    EXPECT_EQ(Line(1), "材料費,ガソリン  レギュラー, .8 ,㍑, 117 , 93 ,標準数量= 0.8, 1 , 0 ");
    EXPECT_EQ(Line(2), "機械経費,機械運転損料  ライトバン1500cc, .3 ,時, 179 , 53 ,標準数量= 0.3, 1 , 0 ");
    EXPECT_EQ(Line(3), "機械経費,機械供用損料  ライトバン1500cc, 1 ,日, 711 , 711 ,標準数量= 1.0, 1 , 0 ");
    EXPECT_EQ(g->Line_Block.Value_51, 111 + 63 + 853);
}

TEST_F(Sekou_Engine_Test, SundriesAndEquipmentRates) {
    auto t = Van_Table();
    t.Material_Codes[2] = "Z010";
    t.Material_Fields[2] = {"", "消耗品", "", "5", "1", ""};
    Material(204, "Z010", 0);
    t.Sundries_Rate = 5;
    t.Material_Rate = 3;
    g->GENBA.D1[14] = 7;
    g->GENBA.D1[15] = 125;
    ASSERT_TRUE(Van(t, 1));
    // Gasoline 7 × 125 and the other material at the gasoline price: 1,000 of materials.
    EXPECT_EQ(Line(3), "材料費,雑　　品  , 1 ,式, 50 , 50 ,材料費計の 5％, 1 , 0 ");
    EXPECT_EQ(g->Line_Block.Remark[6], "人件費+材料費+機械経費の 3％");
    g->Breakdown_Type_Copy = 1;
    ASSERT_TRUE(Van(t, 1));
    EXPECT_EQ(Line(3), "材料費,雑　　品  , 1 ,式, 50 , 50 ,材料費計の5.0％, 1 , 0 ");
    EXPECT_EQ(g->Line_Block.Remark[6], "人件費+材料費+機械経費の3.0％");
}

TEST_F(Sekou_Engine_Test, FieldDaysByRowFlagAndPricesOfUnknownCodes) {
    auto t = Van_Table();
    t.Crew_Names[1] = "運転";
    t.Crew_Counts[1][1] = 1;
    t.Crew_Counts[1][2] = 0.004;
    t.Office_Field_Flags[1] = 0;
    t.Crew_Names[2] = "整理";
    t.Crew_Counts[2][2] = 2;
    t.Office_Field_Flags[2] = 1;
    g->Material_Price_Table.Diameter[201] = 66;  // gasoline with a diameter: priced 0
    ASSERT_TRUE(Van(t, 1));
    EXPECT_EQ(g->Field_Days_Office[1], 1);
    EXPECT_EQ(g->Field_Days_Office[2], 0);  // 0.004 rounds to 0 here
    EXPECT_EQ(g->Field_Days[2], 2);
    EXPECT_EQ(Line(1), "直接人件費,主任技師  , 1 ,人, 48000 , 48000 ,, 1 , 0 ");
    EXPECT_EQ(Line(3), "材料費,ガソリン  レギュラー, .8 ,㍑, 0 , 0 ,標準数量= 0.8, 1 , 0 ");
    g->Breakdown_Type_Copy = 1;
    g->Line_Block.Breakdown_Values[7][1] = 5;  // left by an earlier item
    ASSERT_TRUE(Van(t, 1));
    EXPECT_NE(g->Result_Output.Text.find("\r\n 2 \r\n直接人件費,運転,"), std::string::npos);
    EXPECT_EQ(g->Line_Block.Breakdown_Values[7][1], 0);
    EXPECT_EQ(g->Line_Block.Head_Names[2], "技  師");
}

TEST_F(Sekou_Engine_Test, AMissingTableWritesNothing) {
    g->Engine_Args.Table_File_Name = "NORIN_SOKUF-00.bug";
    g->Calc_Item.Base_Qty = 1;
    g->Running_Totals.Item_Labour_Total = 5;
    EXPECT_FALSE(sekou::Sekou_Soku_Buka_Calc(*g));
    EXPECT_TRUE(g->Result_Output.Text.empty());
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 0);
    EXPECT_EQ(g->Calc_Run_Notes.Missing_Tables.size(), 1u);
}

TEST_F(Sekou_Engine_Test, OverheadAtTheSiteWorkRates) {
    const double d = 1000000;
    for (auto [contractor, rate, overhead] : {std::tuple{0.0, 30.0, 0.9}, std::tuple{1.0, 30.0, 0.7}}) {
        g->Domain_Totals.assign(11, 0.0);
        g->Domain_Totals[1] = d;
        g->GENBA_JYOKEN.D2[1] = contractor;
        g->GENBA_JYOKEN.D2[2] = rate;
        sekou::Sekou_Total_Write(*g);
        const Line_Block_Record& b = g->Line_Block;
        EXPECT_EQ(b.Qty[2], overhead * 100);
        EXPECT_EQ(b.Amount[2], overhead * d);
        EXPECT_EQ(b.Qty[3], 30);
        EXPECT_EQ(b.Unit_Price[3], d + overhead * d);
    }
}
