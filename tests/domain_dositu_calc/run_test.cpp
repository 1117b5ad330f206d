// The soil generator with its own writers on fixture tables: what one run leaves does not shape the next
// (omitted steps, the given-quantity switch), and a table that cannot be read after a priced one gives no
// entry, adds nothing to the analysis total and is named.
#include <gtest/gtest.h>

#include <string>

#include "estimator/domains/dositu/bukake_dositu_main.h"
#include "support/program_folder_test.h"

using namespace valkaro;

namespace {

class Dositu_Run_Test : public test_support::Program_Folder_Test {
  protected:
    void SetUp() override {
        Program_Folder_Test::SetUp();
        g->Result_Output.Buffering = 1;
        Set_Price(1, "C002", 60000);
        Set_Price(2, "C006", 30000);
        Labour_Table_Buffer_Record t;
        t.Base_Quantity = 1;
        t.Crew_Names[1] = "計画準備";
        t.Crew_Counts[1][3] = 1;
        t.Crew_Names[2] = "解析";
        t.Crew_Counts[2][7] = 2;
        Write_Table("roro17", "DOSIL-00.bug", t, tables::Full_Format);
        Write_Table("roro17", "DOSIT-00.bug", t, tables::Full_Format);
    }
    std::string Run() {
        g->Item_Counter[1] = 1;
        g->Item_Counter[2] = 1;
        g->Result_Output.Text.clear();
        dositu::Dositu_Generate(*g);
        return g->Result_Output.Text;
    }
};

}  // namespace

TEST_F(Dositu_Run_Test, OmittedStepsOfOneRunDoNotReachTheNext) {
    auto& d = g->DOSI_DANSEIHA;
    d.I1[1] = 1;
    d.D1[1] = 1;
    for (int n = 11; n <= 15; ++n) d.D1[static_cast<std::size_t>(n)] = 1;
    d.D1[14] = 0;  // without 解析
    const std::string first = Run();
    EXPECT_EQ(first.find("技術員"), std::string::npos);
    EXPECT_EQ(g->Domain_Totals[1], 60000);
    d.D1[14] = 1;
    const std::string second = Run();
    EXPECT_NE(second.find("技術員"), std::string::npos);
    EXPECT_EQ(g->Domain_Totals[1], 120000);
}

TEST_F(Dositu_Run_Test, AGivenQuantityLeftFromEarlierGivesTheSameEntries) {
    g->DOSI_ASIETC1.I1[10] = 1;
    g->DOSI_ASIETC1.D1[11] = 1;
    const std::string plain = Run();
    g->Engine_Given_Flag = 1;
    EXPECT_EQ(Run(), plain);
}

TEST_F(Dositu_Run_Test, AMissingTableAfterAPricedOneIsNamedAndAddsNothing) {
    g->DOSI_ASIETC1.I1[10] = 1;  // DOSIT-00.bug
    g->DOSI_ASIETC1.I1[11] = 1;  // DOSIT-01.bug is missing
    g->DOSI_ASIETC1.D1[11] = 1;
    const std::string text = Run();
    EXPECT_EQ(g->Domain_Totals[1], 120000 * 1.0);  // the first item alone (factor 1.0 for one boring)
    std::size_t entries = 0;
    for (std::size_t at = text.find("$T0"); at != std::string::npos; at = text.find("$T0", at + 1)) ++entries;
    EXPECT_EQ(entries, 2u);  // the priced item and the analysis 諸経費
    ASSERT_EQ(g->Calc_Run_Notes.Missing_Tables.size(), 1u);
    EXPECT_NE(g->Calc_Run_Notes.Missing_Tables[0].find("DOSIT-01.bug"), std::string::npos);
}
