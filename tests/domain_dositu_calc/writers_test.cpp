// The soil writers of single entries: the market line with its factor and page references, the monorail and
// cableway transport with its set-up and rental days, the laboratory test codes, travel lines per class,
// the printing remarks, and the three closing entries with their rates.
#include <gtest/gtest.h>

#include <string>

#include "common/numbers.h"
#include "estimator/domains/dositu/bukake_dositu_kijyun.h"
#include "support/program_folder_test.h"

using namespace valkaro;

namespace {

class Dositu_Writers_Test : public test_support::Program_Folder_Test {
  protected:
    void SetUp() override {
        Program_Folder_Test::SetUp();
        g->Result_Output.Buffering = 1;
        g->Breakdown_Type_Copy = 0;
        Calc_Item_Record& c = g->Calc_Item;
        c.Domain_Code = "$K003";
        c.Type_Code = "$T001";
        c.Block_Mode = 1;
        c.Value_48 = 1;
    }
    void Material(int row, const std::string& code, const std::string& price) {
        g->Material_Price_Table.Code[row] = code;
        g->Material_Price_Table.Price_1[row] = price;
    }
    // Joins the seven fields of line i, counted from 1, so that one comparison covers the whole
    // line. An empty field still leaves its bar: a line without a remark ends in a bar with
    // nothing after it.
    std::string Line(int i) const {
        const Line_Block_Record& b = g->Line_Block;
        return b.Name[i] + "|" + b.Spec[i] + "|" + common::Plain_Number_Text(b.Qty[i]) + "|" + b.Unit[i] +
               "|" + common::Plain_Number_Text(b.Unit_Price[i]) + "|" +
               common::Plain_Number_Text(b.Amount[i]) + "|" + b.Remark[i];
    }
};

}  // namespace

// The printed amount leaves the factor out, 3 × 12000 = 36000, while Value_51 and the running
// totals carry it: 36000 × 1.15 = 41400.
TEST_F(Dositu_Writers_Test, MarketLineFactorAndPageReferences) {
    Material(250, "T031", "12000");
    g->Material_Price_Table.Page_1[250] = "120";
    g->Material_Price_Table.Page_2[250] = "88";
    Calc_Item_Record& c = g->Calc_Item;
    c.Row_Name = "標準貫入試験";
    c.Sheet_Title = "粘土.シルト";
    c.Base_Qty = 3;
    c.Base_Unit = "回";
    c.Value_48 = 1.15;
    g->Engine_Args.Table_File_Name = "T031";
    g->Initial_Settings.Option(15) = 1;  // reference texts written
    dositu::Dositu_Market_Write(*g);
    EXPECT_EQ(Line(1), "標準貫入試験|粘土.シルト|3|回|12000|36000|");
    EXPECT_EQ(g->Line_Block.Value_51, 41400);
    EXPECT_EQ(g->Running_Totals.Soil_Total, 41400);
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 41400);
    EXPECT_EQ(c.Value_48, -1.15);  // the summary type shows the factor negated
    EXPECT_NE(g->Result_Output.Text.find("積-120 建-88"), std::string::npos);
}

// One call writes three lines: 2 × 1000 = 2000 for carrying, 3 places × 20000 = 60000 for set-up
// and removal, 74 days × 3000 = 222000 for rental. The second line takes its quantity from
// Corr_Rates[1], not from the tonnage in Base_Qty.
TEST_F(Dositu_Writers_Test, TransportSetUpAndRentalDays) {
    Material(1, "T057", "1000");
    Material(2, "T063", "20000");
    Material(3, "T099", "3000");
    g->DOSI_SIJYOU2.I1[10] = 1;  // 3.6 field days besides: 4.6 in all
    g->DOSI_SIJYOU2.I1[11] = 1;
    g->DOSI_SIJYOU2.D1[19] = 3.6 * 166;
    Calc_Item_Record& c = g->Calc_Item;
    c.Row_Name = "現場内小運搬";
    c.Sheet_Title = "モノレール運搬:500m超1000m以下";
    c.Base_Qty = 2;
    c.Base_Unit = "ｔ";
    c.Corr_Labels[1] = "箇所数";
    c.Corr_Rates[1] = 3;
    g->Engine_Args.Table_File_Name = "T057";
    dositu::Dositu_Transport_Write(*g);
    EXPECT_EQ(Line(2), "現場内小運搬|モノレール運搬:500m超1000m以下 架設・撤去|3|箇所|20000|60000|");
    EXPECT_EQ(Line(3),
              "現場内小運搬|モノレール運搬:500m超1000m以下 機械器具損料|74|日|3000|222000|"
              "架設日数= 39 +作業日数= 5 +撤去日数= 30");
    EXPECT_EQ(g->Line_Block.Value_51, 2000 + 60000 + 222000);
    EXPECT_EQ(g->Line_Block.Line_Count, 3);
}

TEST_F(Dositu_Writers_Test, LaboratoryTestCodes) {
    Material(201, "D003", "4500");
    Calc_Item_Record& c = g->Calc_Item;
    // Corr_Rates[1] picks the price code: 3 leads to D003, and 4500 × 4 from Value_16 gives 18000.
    // For 19 and 0 the amount must be 0, not the price left from the pass before.
    for (double number : {3.0, 19.0, 0.0}) {
        c.Row_Name = "室内土質試験";
        c.Sheet_Title = "土粒子の密度試験";
        c.Base_Qty = 1;
        c.Value_16 = 4;
        c.Base_Unit = "試料";
        c.Corr_Rates[1] = number;
        // The writer adds to this total, so without the reset the 18000 of the first pass would
        // still stand where the later passes expect 0.
        g->Running_Totals.Soil_Total = 0;
        dositu::Dositu_Market_Code_Write(*g);
        EXPECT_EQ(g->Line_Block.Value_51, number == 3 ? 18000 : 0) << number;
        EXPECT_EQ(g->Running_Totals.Soil_Total, number == 3 ? 18000 : 0);
    }
}

TEST_F(Dositu_Writers_Test, TravelLinesPerClassWithTheirTexts) {
    g->Travel_Amount[2] = 30001;
    g->Travel_Crew[2] = 1;
    g->Travel_Text[2] = "\"技師\"";
    g->Travel_Amount[4] = 20000;
    g->Travel_Crew[4] = 2;
    g->Travel_Text[4] = "\"調査員\"";
    dositu::Dositu_Ryohi_Write(*g);
    EXPECT_EQ(Line(1), "|地質調査技師・技師|1|式|30001|30001|");
    EXPECT_EQ(Line(2), "|地質調査員|2|式|10000|20000|");
    EXPECT_EQ(g->Line_Block.Value_51, 50001);
    const std::string& text = g->Result_Output.Text;
    EXPECT_LT(text.find("\"技師\""), text.find("\"調査員\""));  // class 2 in pair 14, class 4 in pair 15
    // Type $T000 takes one lump sum from Base_Qty and passes over the class amounts still set
    // above. The line count of 1 shows that the call starts its block anew instead of appending.
    g->Calc_Item.Type_Code = "$T000";
    g->Calc_Item.Base_Qty = 84000;
    dositu::Dositu_Ryohi_Write(*g);
    EXPECT_EQ(Line(1), "旅費交通費|旅費交通費|1|式|84000|84000|");
    EXPECT_EQ(g->Line_Block.Line_Count, 1);
}

TEST_F(Dositu_Writers_Test, PrintingRemarks) {
    // The direct cost in the remark is worked back from the amount: 200000 / 0.016 = 12,500,000.
    // The second writer first takes off its fixed part, (47601 − 45451) / 0.0215 = 100,000.
    g->Calc_Item.Base_Qty = 200000;
    dositu::Dositu_Print_Write(*g);
    EXPECT_EQ(Line(1),
              "印刷製本費|印刷製本費|1|式|200000|200000|\"直接調査費(12,500,000)×0.016:上限20万円\"");
    g->Calc_Item.Base_Qty = 100000 * 0.0215 + 45451;
    dositu::Dositu_Print_Write2(*g);
    EXPECT_EQ(g->Line_Block.Remark[1], "\"直接調査費(100,000)×0.0215+45,451\"");
    g->Calc_Item.Base_Qty = 70000;
    dositu::Dositu_Sekou_Write(*g);
    EXPECT_EQ(Line(1), "施工管理費|施工管理費|1|式|70000|70000|\"直接調査費(10,000,000)×0.007\"");
    EXPECT_EQ(g->Running_Totals.Soil_Total, 200000 + 47601 + 70000);
}

TEST_F(Dositu_Writers_Test, SurveyOverheadRate) {
    struct Case {
        double sum;
        bool foundation;
        double rate;
    };
    // Sums one apart stand at 1,000,000 and at 30,000,000, where the rate must not jump.
    const Case cases[] = {{1000000, false, 0.471},  {1000001, false, 0.471}, {500000, true, 0.424},
                          {30000000, false, 0.280}, {30000001, false, 0.28}, {10000000, false, 0.331}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(dositu::Dositu_Keihi_Rate(c.sum, c.foundation), c.rate) << c.sum;
    g->Running_Totals.Soil_Total = 500000;
    // This setting leads to the foundation rate: 500000 × 0.424 = 212000, with the rate printed as
    // 42.4 percent.
    g->DOSI_JYOKEN_2.D2[2] = 1;
    dositu::Dositu_Keihi_Write(*g);
    EXPECT_EQ(Line(1), "直接・間接調査費|直接・間接調査費|1|単|500000|500000|");
    EXPECT_EQ(Line(2), "諸経費|諸経費|42.4|％|500000|212000|");
}

TEST_F(Dositu_Writers_Test, AnalysisOverheadAndMaterialClosing) {
    g->Domain_Totals.assign(11, 0.0);
    g->Domain_Totals[1] = 100000;
    g->DOSI_JYOKEN_2.D2[3] = 30;
    dositu::Dositu_Total_Write(*g);
    // The second charge builds on the first: 120 % of 100000 is 120000, then the 30 % from D2[3]
    // applies to 220000 and gives 66000. With D2[2] at 1 the first rate is 100 %, so the second
    // applies to 200000.
    EXPECT_EQ(Line(2), "諸経費|諸経費|120|％|100000|120000|");
    EXPECT_EQ(Line(3), "技術経費|技術経費|30|％|220000|66000|");
    g->DOSI_JYOKEN_2.D2[2] = 1;
    dositu::Dositu_Total_Write(*g);
    EXPECT_EQ(Line(2), "諸経費|諸経費|100|％|100000|100000|");
    EXPECT_EQ(Line(3), "技術経費|技術経費|30|％|200000|60000|");
    g->Soil_Switches.Sundries_Total = 3500;
    dositu::Dositu_Material_Write(*g);
    EXPECT_EQ(Line(1), "材料費|材料費|1|単|3500|3500|");
    EXPECT_EQ(Line(2), "雑　品|雑　品|100|単|3500|3500|");
    // With option 12 on, the first line keeps its names but loses quantity, unit and amount, and
    // the 3500 stands once, as a lump sum on the sundries line.
    g->Initial_Settings.Option(12) = 1;
    dositu::Dositu_Material_Write(*g);
    EXPECT_EQ(Line(1), "材料費|材料費|0||0|0|");
    EXPECT_EQ(Line(2), "雑　品|雑　品|1|式|3500|3500|");
}
