// The soil correction factors: each table's classes, the value for anything not listed, the bounds of the
// depth bands, the one-decimal cross-section factor, and the field days of the market-unit-price items with
// their three-decimal contributions.
#include <gtest/gtest.h>

#include <memory>

#include "estimator/domains/dositu/bukake_dositu_henka.h"

using namespace valkaro;
using namespace valkaro::dositu;

TEST(DosituHenka, SelectionTablesAndTheirTopClass) {
    struct Case {
        const char* name;
        double (*f)(std::int16_t);
        std::int16_t n;
        double expected;
    };
    const Case cases[] = {
        {"plan kinds 4", &Dositu_Henka_Plan_Kinds, 4, 1.4},
        {"plan kinds 0", &Dositu_Henka_Plan_Kinds, 0, 1.7},
        {"plan kinds 7", &Dositu_Henka_Plan_Kinds, 7, 1.7},
        {"report kinds 4", &Dositu_Henka_Report_Kinds, 4, 1.2},
        {"report kinds 0", &Dositu_Henka_Report_Kinds, 0, 1.5},
        {"survey sites 3", &Dositu_Henka_Survey_Sites, 3, 2.1},
        {"survey sites -1", &Dositu_Henka_Survey_Sites, -1, 2.7},
        {"measure sites 2", &Dositu_Henka_Measure_Sites, 2, 1.5},
        {"measure sites 0", &Dositu_Henka_Measure_Sites, 0, 2.0},
        {"blocks 4", &Dositu_Henka_Blocks, 4, 1.9},
        {"blocks 0", &Dositu_Henka_Blocks, 0, 2.2},
        {"sections 6", &Dositu_Henka_Sections, 6, 1.5},
        {"sections 9", &Dositu_Henka_Sections, 9, 1.6},
        {"depth 50", &Dositu_Henka_Depth, 50, 1.0},
        {"depth 51", &Dositu_Henka_Depth, 51, 1.15},
        {"depth 80", &Dositu_Henka_Depth, 80, 1.15},
        {"depth 81", &Dositu_Henka_Depth, 81, 1.23},
        {"depth 120", &Dositu_Henka_Depth, 120, 1.23},
        {"depth 121", &Dositu_Henka_Depth, 121, 1.3},
        {"depth 0", &Dositu_Henka_Depth, 0, 1.0},
        {"depth -5", &Dositu_Henka_Depth, -5, 1.0},
        {"direction -1", &Dositu_Henka_Direction, -1, 1.0},
        {"direction 1", &Dositu_Henka_Direction, 1, 1.15},
        {"direction 2", &Dositu_Henka_Direction, 2, 1.2},
        {"direction 3", &Dositu_Henka_Direction, 3, 1.4},
        {"diameter -1", &Dositu_Henka_Diameter, -1, 0.8},
        {"diameter 0", &Dositu_Henka_Diameter, 0, 0.8},
        {"diameter 4", &Dositu_Henka_Diameter, 4, 1.15},
        {"diameter 5", &Dositu_Henka_Diameter, 5, 1.3},
        {"diameter 6", &Dositu_Henka_Diameter, 6, 1.4},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.f(c.n), c.expected) << c.name;
}

TEST(DosituHenka, CrossSectionsToOneDecimalAndBoringsUnrounded) {
    EXPECT_DOUBLE_EQ(Dositu_Henka_Multi_Section(3, 1), 1.0);
    EXPECT_DOUBLE_EQ(Dositu_Henka_Multi_Section(3, 2), 1.2);
    EXPECT_DOUBLE_EQ(Dositu_Henka_Multi_Section(7, 3), 1.5);   // 1.468
    EXPECT_DOUBLE_EQ(Dositu_Henka_Multi_Section(10, 4), 1.1);  // 1.105
    EXPECT_DOUBLE_EQ(Dositu_Henka_Multi_Section(11, 5), 0);
    EXPECT_DOUBLE_EQ(Dositu_Henka_Multi_Section(2, 5), 0);
    EXPECT_DOUBLE_EQ(Dositu_Henka_Borings(2, 1), 0.549);
    EXPECT_DOUBLE_EQ(Dositu_Henka_Borings(1, 4), 0.073 * 4 + 0.927);
    EXPECT_DOUBLE_EQ(Dositu_Henka_Borings(3, 2), 0.061 * 2 + 0.491);
    EXPECT_DOUBLE_EQ(Dositu_Henka_Borings(4, 9), 1.0);
}

namespace {

struct Days : ::testing::Test {
    std::unique_ptr<Global_Block> g = std::make_unique<Global_Block>();
    DOSI_SIJYOU1_1_Record& r = g->DOSI_SIJYOU1_1;
};

}  // namespace

TEST_F(Days, NothingTickedIsNoDays) {
    r.D1[4] = 14;
    g->DOSI_SIJYOU2.D1[1] = 3;
    EXPECT_EQ(Dositu_Henka_Work_Days(*g), 0);
}

TEST_F(Days, BoringRowsByClassAndDiameterTheNinthRowToo) {
    r.I1[1] = 1;
    r.D1[4] = 14;  // class 0, diameter 0: 7 m a day
    EXPECT_DOUBLE_EQ(Dositu_Henka_Work_Days(*g), 2.0);
    r.D1[33] = 4;  // row 9: class 4
    r.D1[35] = 2;  // diameter 2: 3 m a day
    r.D1[36] = 10;
    EXPECT_DOUBLE_EQ(Dositu_Henka_Work_Days(*g), 2.0 + 3.333);
    r.D1[35] = 3;  // a diameter outside the table adds nothing
    EXPECT_DOUBLE_EQ(Dositu_Henka_Work_Days(*g), 2.0);
}

TEST_F(Days, ContributionsRoundedToThreeDecimals) {
    g->DOSI_SIJYOU2.I1[11] = 1;
    g->DOSI_SIJYOU2.D1[19] = 0.0004 * 166;
    EXPECT_DOUBLE_EQ(Dositu_Henka_Work_Days(*g), 0);
    g->DOSI_SIJYOU2.D1[19] = 0.0005 * 166;
    EXPECT_DOUBLE_EQ(Dositu_Henka_Work_Days(*g), 0.001);
}

TEST_F(Days, EveryKindOfMarketItem) {
    r.I1[2] = 1;
    r.D2[1] = 1;  // rock class 1: 3 m a day
    r.D2[4] = 6;
    r.I1[4] = 1;  // one sampling box: all three counts
    r.D3[1] = 5;
    r.D3[3] = 3;
    r.I1[6] = 1;
    r.D4[1] = 2;  // class 2: 8 a day
    r.D4[2] = 4;
    r.I1[8] = 1;
    r.D4[12] = 4;  // medium-pressure loading: 2 a day
    r.I1[15] = 1;
    r.D4[19] = 2;  // method above 1: the count itself
    r.D4[20] = 3;
    r.D4[22] = 0;
    r.D4[23] = 3;  // auger: half
    r.I1[19] = 1;
    r.D5[12] = 1;
    r.D5[13] = 8;  // cableway class 1: 4 a day
    g->DOSI_SIJYOU2.I1[4] = 1;
    g->DOSI_SIJYOU2.D1[4] = 1;   // slope scaffolding: half a day each
    g->DOSI_SIJYOU2.I1[10] = 1;  // preparation: one day
    const double expected = 2 + 1 + 1 + 0.5 + 2 + 3 + 1.5 + 2 + 2 + 1;
    EXPECT_DOUBLE_EQ(Dositu_Henka_Work_Days(*g), expected);
}
