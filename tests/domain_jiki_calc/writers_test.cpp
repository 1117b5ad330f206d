// The machine costs of the three machine-operation tables and the closing writers of the magnetic domain.
#include <gtest/gtest.h>

#include <cmath>

#include "estimator/domains/jiki/bukake_jikitan_kijyun.h"
#include "support/program_folder_test.h"

using namespace valkaro;

namespace {

// Fixture for tests that work on the global block g: a test fills the inputs in g, and for the
// machine costs a table on disk as well, calls one function of the magnetic domain, and reads the
// outcome back from g. The written lines are checked in Line_Block, not in a result file.
class Jiki_Writers_Test : public test_support::Program_Folder_Test {
  protected:
    void SetUp() override {
        Program_Folder_Test::SetUp();
        g->Result_Output.Buffering = 1;
    }
    // A machine-operation table: machine row 1 ("ZAIRYOU") and consumables row 1 ("KIKAI").
    void Machine_Table(const std::string& file, const std::string& machine_qty, const std::string& fuel_qty) {
        Labour_Table_Buffer_Record t;
        // Rows count from 1. Field 4 holds the quantity, as text, so that a test can write one
        // that is no number; the 15 and 6 in field 3 take no part in the cost.
        t.Material_Codes[1] = "K201";
        t.Material_Fields[1] = {"", "ボーリングマシン", "", "15", machine_qty, ""};
        t.Machine_Codes[1] = "Z020";
        t.Machine_Fields[1] = {"", "軽油", "", "6", fuel_qty, ""};
        Write_Table("roro17", file, t, tables::Full_Format);
    }
    void Material(int row, const std::string& code, const std::string& price) {
        g->Material_Price_Table.Code[row] = code;
        g->Material_Price_Table.Price_1[row] = price;
    }
};

}  // namespace

TEST_F(Jiki_Writers_Test, MachineCostsOfTheThreeTables) {
    // Table 90 gives 2 x 15000 = 30000 for the machine and 10 x 120 = 1200 for the light oil,
    // 31200 together. Table 91 is not written at all.
    Machine_Table("JIKIB-90.bug", "2", "10");
    Machine_Table("JIKIB-92.bug", "abc", "10");
    Material(150, "K201", "15000");
    Material(250, "Z020", "120");
    g->Work_Mode_Flags.Jiki_Kikai_Costs = {0, 9, 9, 9};  // an earlier run's costs
    jiki::Jiki_Kikai_Cost_Calc(*g);
    // A reference into g, as notes is below: after each later calculation it shows the new run's
    // values without being fetched again.
    const auto& costs = g->Work_Mode_Flags.Jiki_Kikai_Costs;
    EXPECT_EQ(costs[1], 31200);
    EXPECT_EQ(costs[2], 0);  // no table
    EXPECT_EQ(costs[3], 0);  // a table whose machine quantity is not a number: not read
    // What each cost missed is kept with it, for an entry that prices with it; the run is told nothing yet.
    const auto& notes = g->Work_Mode_Flags.Jiki_Kikai_Notes;
    EXPECT_TRUE(g->Calc_Run_Notes.Missing_Tables.empty());
    EXPECT_TRUE(g->Calc_Run_Notes.Unpriced_Entries.empty());
    ASSERT_EQ(notes[2].Missing_Tables.size(), 1u);
    EXPECT_NE(notes[2].Missing_Tables[0].find("JIKIB-91.bug"), std::string::npos);
    ASSERT_EQ(notes[3].Missing_Tables.size(), 1u);
    EXPECT_NE(notes[3].Missing_Tables[0].find(
                  "JIKIB-92.bug（ZAIRYOU 1行目「ボーリングマシン」の数量「abc」は数値ではありません）"),
              std::string::npos)
        << notes[3].Missing_Tables[0];
    EXPECT_TRUE(notes[3].Unpriced_Entries.empty());
    EXPECT_TRUE(notes[1].Missing_Tables.empty() && notes[1].Unpriced_Entries.empty() &&
                notes[1].Unpriced_Codes.empty());
    // The name stays at the last table tried, though that one did not read: a failed table does
    // not keep the next from being tried.
    EXPECT_EQ(g->Engine_Args.Table_File_Name, "JIKIB-92.bug");

    Material(250, "Z020", "x");  // a price that is not a number
    jiki::Jiki_Kikai_Cost_Calc(*g);
    // One price that does not read takes the whole cost to 0, the machine's 30000 included.
    EXPECT_EQ(costs[1], 0);
    ASSERT_EQ(notes[1].Unpriced_Codes.size(), 1u);
    EXPECT_TRUE(g->Calc_Run_Notes.Unpriced_Codes.empty());
    Material(250, "Z021", "x");  // a code not in the prices counts 0 and is no failure
    jiki::Jiki_Kikai_Cost_Calc(*g);
    // Row 250 now holds Z021, so Z020 is found nowhere and 2 x 15000 for the machine is what
    // remains.
    EXPECT_EQ(costs[1], 30000);
}

TEST_F(Jiki_Writers_Test, OverheadRateSlidesOnTheBase) {
    // The rate is flat up to 1000000 and again from 30000000, and falls in between. One yen past
    // the lower bound still gives 0.471, so there is no step where the slide begins.
    const std::pair<double, double> cases[] = {
        {500000, 0.471}, {1000000, 0.471}, {4000000, 0.381}, {30000000, 0.28}, {30000001, 0.28}};
    for (auto [x, rate] : cases) EXPECT_DOUBLE_EQ(jiki::Jiki_Overhead_Rate(x), rate) << x;
    EXPECT_DOUBLE_EQ(jiki::Jiki_Overhead_Rate(1000001), 0.471);
}

TEST_F(Jiki_Writers_Test, OverheadBlock) {
    g->Running_Totals.Magnetic_Total = 5000000;
    g->Domain_Totals.assign(11, 0.0);
    g->Domain_Totals[2] = 1000000;
    g->JIKI_JYOKEN.D2[2] = 20;
    g->Line_Block.Head_Count = 6;
    jiki::Jiki_Total_Write(*g);
    const Line_Block_Record& b = g->Line_Block;
    ASSERT_EQ(b.Line_Count, 5);
    EXPECT_EQ(b.Name[1], "直接探査費-設計業務人件費");
    EXPECT_EQ(b.Amount[1], 4000000);
    EXPECT_EQ(b.Remark[2], "(主任技師+技師A+技師B+技術員)");
    EXPECT_EQ(b.Qty[3], 120);
    EXPECT_EQ(b.Amount[3], 1200000);
    EXPECT_DOUBLE_EQ(b.Qty[4], 38.1);
    EXPECT_EQ(b.Unit_Price[4], 4000000);
    EXPECT_EQ(b.Amount[4], 1524000);
    EXPECT_EQ(b.Qty[5], 20);
    EXPECT_EQ(b.Unit_Price[5], 2200000);
    EXPECT_DOUBLE_EQ(b.Amount[5], 440000);  // 20 per cent of the base
    EXPECT_EQ(b.Remark[5], "設計業務人件費＋諸経費１");
    EXPECT_EQ(b.Value_51, 4000000);
    EXPECT_EQ(b.Head_Count, 0);
    EXPECT_EQ(g->Running_Totals.Magnetic_Total, 5000000);
}

TEST_F(Jiki_Writers_Test, TravelExtraItemAndInsurance) {
    struct Case {
        void (*writer)(Global_Block&);
        const char* row_name;
        const char* unit;
        double amount;
        const char* name;
        const char* line_unit;
        double into_total;
    };
    // The unit 円 becomes 式 on the line, while another unit such as 組 is kept. Insurance gets its
    // line but adds nothing to the magnetic total.
    const Case cases[] = {{&jiki::Jiki_Ryohi_Write, "旅費交通費", "円", 123456.7, "旅費交通費", "式", 123456},
                          {&jiki::Jiki_Lump_Write, "安全対策", "組", 50000, "安全対策", "組", 50000},
                          {&jiki::Jiki_Hoken_Write, "保険料", "円", 50000, "保険料", "式", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->Running_Totals.Magnetic_Total = 1000;
        g->Line_Block.Head_Count = 7;
        g->Calc_Item.Row_Name = c.row_name;
        g->Calc_Item.Base_Unit = c.unit;
        g->Calc_Item.Base_Qty = c.amount;
        g->Calc_Item.Type_Code = "$T000";  // a lump entry, as the generator heads it
        c.writer(*g);
        const Line_Block_Record& b = g->Line_Block;
        EXPECT_EQ(b.Line_Count, 1);
        EXPECT_EQ(b.Name[1], c.name);
        EXPECT_EQ(b.Spec[1], c.name);
        EXPECT_EQ(b.Unit[1], c.line_unit);
        // The unit price keeps the fraction and the amount drops it: 123456.7 gives 123456, which
        // is also what the total takes.
        EXPECT_EQ(b.Unit_Price[1], c.amount);
        EXPECT_EQ(b.Amount[1], std::floor(c.amount));
        EXPECT_EQ(b.Head_Count, 0);
        EXPECT_EQ(g->Running_Totals.Magnetic_Total, 1000 + c.into_total);
    }
}
