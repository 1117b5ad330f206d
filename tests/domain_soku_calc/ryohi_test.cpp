// The travel-cost calculator's arithmetic: day rounding, holiday days, tiers, amounts, formula texts, the
// record and the per-class travel tables.
#include <gtest/gtest.h>

#include <memory>

#include "estimator/domains/soku/soku_ryohi_calc.h"

using namespace valkaro;
using namespace valkaro::soku;

namespace {

// Pins the travel calculation with worked numbers, first the small day helpers alone and then the
// whole form. The form tests share a fixture holding a fresh global block and a set of created
// boxes. Inputs are typed into the boxes as text, Ryohi_Compute writes results back as text, and
// it also records amount, crew and formula per class in the block. Loading fills the boxes from
// the block, while saving and exiting carry them through the record.
TEST(Ryohi, DayCounts) {
    // A tiny excess is dropped and a larger one starts a new day: 3.005 stays 3, but 3.02 becomes
    // 4.
    for (auto [f, days] : {std::pair{3.005, 3.0}, {3.02, 4.0}, {3.0, 3.0}, {0.0, 0.0}, {5.5, 6.0}})
        EXPECT_DOUBLE_EQ(Ryohi_Whole_Days(f), days) << f;
    // The step comes just after a multiple of five: 5 days give no holiday days, 6 to 10 give 2,
    // and 11 gives 4.
    for (auto [d, h] : {std::pair{5.0, 0.0}, {6.0, 2.0}, {10.0, 2.0}, {11.0, 4.0}})
        EXPECT_DOUBLE_EQ(Ryohi_Holiday_Days(d), h) << d;
}

TEST(Ryohi, StayTiers) {
    struct Row {
        double days, t1, t2, t3;
    };
    // The first tier ends at 29 days, so day 30 already falls in the second and day 60 in the
    // third: 61 splits into 29 + 30 + 2.
    for (const Row& r :
         {Row{29, 29, 0, 0}, Row{30, 29, 1, 0}, Row{59, 29, 30, 0}, Row{60, 29, 30, 1}, Row{61, 29, 30, 2}}) {
        const Ryohi_Tiers t = Ryohi_Split(r.days);
        EXPECT_DOUBLE_EQ(t.under_30, r.t1) << r.days;
        EXPECT_DOUBLE_EQ(t.under_60, r.t2) << r.days;
        EXPECT_DOUBLE_EQ(t.from_60, r.t3) << r.days;
    }
}

class Ryohi_Form_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        g = std::make_unique<Global_Block>();
        // Eleven zeros make indices 0 to 10 valid, so a test sets just the days it needs.
        g->Field_Days.assign(11, 0.0);
        b = Ryohi_Created();
    }
    std::unique_ptr<Global_Block> g;
    Ryohi_Boxes b;
};

TEST_F(Ryohi_Form_Test, OrdinaryRuleFormulaText) {
    b.Text5[2] = "3";      // 測量技師: 3 field days
    b.Text3[6] = "2";      // observation crew
    b.Text1[5] = "30000";  // base daily amount
    b.Text1[8] = "9333";   // lodging
    b.Text2 = "1000";
    const double total = Ryohi_Compute(*g, b);
    EXPECT_EQ(b.Text6[0], "2");
    // 30,000 + 4,190 + 2,000 + 27,999 = 64,189 for one person, doubled for the crew of 2.
    EXPECT_EQ(b.Label3[1], "128378");
    EXPECT_DOUBLE_EQ(total, 128378);
    EXPECT_EQ(b.Label3[4], "128378");
    // The quotation marks are part of the stored text, and 2095 carries no comma while the other
    // amounts do, so the match is exact to the character.
    EXPECT_EQ(g->Travel_Text[2],
              "\"測量技師   =  ( 30,000 × 1 + 2095 × 2 + 1,000 × 2 + 9,333×3) × 2 = 128,378\"");
    EXPECT_DOUBLE_EQ(g->Travel_Amount[2], 128378);
    EXPECT_DOUBLE_EQ(g->Travel_Crew[2], 2);
}

TEST_F(Ryohi_Form_Test, StayRuleTiersAndEveryClassRecorded) {
    b.Text5[0] = "61";  // 測量主任技師, 61 days: the stay rule for all
    b.Text5[4] = "2";   // 測量技師補
    b.Text4[0] = "40000";
    b.Text4[3] = "9333";
    b.Text4[27] = "9";  // a tier-2 day count left from before: cleared by the split
    const double total = Ryohi_Compute(*g, b);
    EXPECT_EQ(b.Text4[5], "29");
    EXPECT_EQ(b.Text4[7], "30");
    EXPECT_EQ(b.Text4[9], "2");
    EXPECT_EQ(b.Text4[27], "0");
    // 40000 + 2095 x 2 + 0 + 9333 + 29 x 8752 + 30 x 7866 + 2 x 7000
    const double chief = 40000 + 4190 + 9333 + 29 * 8752 + 30 * 7866 + 2 * 7000;
    EXPECT_DOUBLE_EQ(g->Travel_Amount[1], chief);
    EXPECT_DOUBLE_EQ(g->Travel_Crew[1], 1);
    // The aide's daily amount and lodging were left unset and count as 0; both days fall in the
    // first tier, giving 17,352.
    const double aide = 0 + 1619 * 2 + 0 + 0 + 2 * 7057;
    EXPECT_DOUBLE_EQ(g->Travel_Amount[3], aide);
    EXPECT_DOUBLE_EQ(total, chief + aide);
    EXPECT_DOUBLE_EQ(g->Travel_Amount[1] + g->Travel_Amount[2] + g->Travel_Amount[3] + g->Travel_Amount[4],
                     total);
    EXPECT_EQ(b.Label6[4], Ryohi_Number(total));
    EXPECT_EQ(b.Text7[1], "1");
}

TEST_F(Ryohi_Form_Test, NoDaysNoAmounts) {
    EXPECT_DOUBLE_EQ(Ryohi_Compute(*g, b), 0);
    // With no days the total box stays blank, not "0", although the returned total is 0.
    EXPECT_EQ(b.Label3[4], "");
    EXPECT_EQ(g->Travel_Amount[2], 0);
}

TEST_F(Ryohi_Form_Test, LoadFromTheFieldDays) {
    g->Field_Days[1] = 3.005;
    g->Field_Days[2] = 7.2;
    g->Travel_Observation[1] = 6;
    g->Travel_Observation[2] = 2;
    g->Unit_Price_Table.Code[3] = "S003";
    g->Unit_Price_Table.Price_1[3] = 40900;
    Ryohi_Load(*g, b);
    EXPECT_EQ(b.Text5[0], "3");
    EXPECT_EQ(b.Text5[2], "8");
    EXPECT_EQ(b.Text5[3], "2");
    EXPECT_EQ(b.Text3[0], "6");
    EXPECT_EQ(b.Text3[1], "2");
    EXPECT_EQ(b.Text3[6], "2");
    EXPECT_EQ(b.Text3[7], "1");
    EXPECT_EQ(b.Text1[5], "40900");
    EXPECT_EQ(b.Text1[3], "9333");
    EXPECT_EQ(b.Text4[26], "7057");  // a stay: every tier at the first tier's rate
    EXPECT_EQ(b.Text4[28], "7057");
}

TEST_F(Ryohi_Form_Test, RecordRoundTrip) {
    b.Text5[0] = "4";
    b.Text2 = "1200";
    b.Kou = true;
    g->Travel_Amount[2] = 5000;
    g->Travel_Text[2] = "\"x\"";
    Ryohi_Save_Data(*g, b);
    EXPECT_EQ(g->SOKU_RYOHI.D1[9], 2);
    EXPECT_EQ(g->SOKU_RYOHI.D1[10], 1);
    EXPECT_EQ(g->SOKU_RYOHI.D4[2], 5000);
    EXPECT_EQ(g->SOKU_RYOHI.S1[2], "\"x\"");
    // Starting from newly created boxes means the values typed above can come back only through
    // the record.
    Ryohi_Boxes back = Ryohi_Created();
    Ryohi_Exit_Data(*g, back);
    EXPECT_TRUE(back.Kou);
    EXPECT_EQ(back.Text5[0], "4");
    EXPECT_EQ(back.Text2, "1200");
    EXPECT_EQ(back.Text1[3], "10380");
}

TEST(Ryohi, EnterInADayBox) {
    std::string holidays = "x";
    std::string days = "11";
    Ryohi_Day_Enter(days, holidays);
    EXPECT_EQ(holidays, "4");
    days = "5";
    Ryohi_Day_Enter(days, holidays);
    // Five days overwrite the earlier 4 with an explicit "0", so no stale count remains.
    EXPECT_EQ(holidays, "0");
}

}  // namespace
