// Dositu_Days_Calc: record fixtures to the field days of the four staff categories, the day and meeting
// totals of the light van and the travel record's field and rest days.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "estimator/domains/dositu/bukake_dositu_main1.h"

using namespace valkaro;

namespace {

// The price rows of a fixture: code and daily output.
void Daily(Global_Block& g, std::size_t row, const char* code, const char* output) {
    // Both columns hold text; the row number is free, because the calculation finds a price row by
    // its code.
    g.Material_Price_Table.Code[row] = code;
    g.Material_Price_Table.Daily_Qty[row] = output;
}

// All figures are whole days or counts, so they are compared exactly.
struct Expected {
    std::array<double, 4> field_days;  // categories 1-4
    float total;
    float meetings;
    // Field days and rest days by turns: elements 1 and 2 for category 1, up to 7 and 8 for
    // category 4. The rest days below come to two for each full six field days: 7 gives 2, 12
    // gives 4, 30 gives 10.
    std::array<float, 8> travel;  // Singles 1-8 of the travel record
};

struct Case {
    const char* what;
    std::function<void(Global_Block&)> fixture;
    Expected expected;
};

}  // namespace

TEST(DosituDaysCalc, RecordFixturesToFieldDays) {
    const Case cases[] = {
        {"nothing ticked",
         [](Global_Block& g) { g.DOSI_RYOHI.F1[2] = 4, g.DOSI_RYOHI.F1[7] = 9; },
         {{0, 0, 0, 0}, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}}},
        {"one soil-boring row of 25 m at 7 a day",
         [](Global_Block& g) {
             Daily(g, 5, "T013", "7");  // 磯混じり土砂, 116mm
             g.DOSI_SIJYOU1_1.I1[1] = 1;
             // 25 / 7 is 3.57 days, so categories 3 and 4 and the total get 4; category 2 takes
             // half, 1.79, which becomes 2.
             g.DOSI_SIJYOU1_1.D1[1] = 2, g.DOSI_SIJYOU1_1.D1[3] = 2, g.DOSI_SIJYOU1_1.D1[4] = 25;
         },
         {{0, 2, 4, 4}, 4, 0, {0, 0, 2, 0, 4, 0, 4, 0}}},
        {"the largest diameter; an unticked section and a 0 depth count nothing",
         [](Global_Block& g) {
             Daily(g, 1, "T011", "10");
             Daily(g, 2, "T016", "1");
             g.DOSI_SIJYOU1_1.I1[1] = 1;
             g.DOSI_SIJYOU1_1.D1[1] = 0, g.DOSI_SIJYOU1_1.D1[3] = 2, g.DOSI_SIJYOU1_1.D1[4] = 31;
             // Taken into the sum, a negative depth would lower the 3.1 days of row 1.
             g.DOSI_SIJYOU1_1.D1[8] = -5;                              // row 2: negative depth
             // Class 0 with the diameter left at 0 is T016, at 1 a day: if counted, it would add
             // 40 days.
             g.DOSI_SIJYOU1_1.D2[1] = 0, g.DOSI_SIJYOU1_1.D2[4] = 40;  // rock not ticked
         },
         // 3.1 days: categories 3 and 4 and the total round up to 4; category 2 (1.55) to 2.
         {{0, 2, 4, 4}, 4, 0, {0, 0, 2, 0, 4, 0, 4, 0}}},
        {"a diameter left unchosen counts nothing, as the estimate prices the row nothing",
         [](Global_Block& g) {
             Daily(g, 1, "T011", "10");
             Daily(g, 2, "T026", "2");
             g.DOSI_SIJYOU1_1.I1[1] = 1, g.DOSI_SIJYOU1_1.I1[2] = 1;
             // Both sections are ticked and both depths filled, so only the -1 keeps them out.
             // Were it read as the largest diameter, T011 would give 3.1 days and T026 another 20.
             g.DOSI_SIJYOU1_1.D1[1] = 0, g.DOSI_SIJYOU1_1.D1[3] = -1, g.DOSI_SIJYOU1_1.D1[4] = 31;
             g.DOSI_SIJYOU1_1.D2[1] = 0, g.DOSI_SIJYOU1_1.D2[3] = -1, g.DOSI_SIJYOU1_1.D2[4] = 40;
         },
         {{0, 0, 0, 0}, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}}},
        {"3.05 days round down",
         [](Global_Block& g) {
             Daily(g, 1, "T028", "10");
             // The rounding drops an excess of 0.05 but makes a further day of 0.1: 3.05 gives 3,
             // while 6.1 gives 7, as 3.1 gives 4 above.
             g.DOSI_SIJYOU1_1.I1[3] = 1, g.DOSI_SIJYOU1_1.D3[1] = 61;  // thin-wall: 6.1 days, half 3.05
         },
         {{0, 3, 7, 7}, 7, 0, {0, 0, 3, 0, 7, 2, 7, 2}}},
        {"meetings with one intermediate meeting",
         [](Global_Block& g) {
             g.DOSI_SIJYOU2.I1[19] = 1;
             // One intermediate meeting makes a count of 3. Meetings give field days to categories
             // 1 and 2 but leave the day total at 0.
             g.DOSI_SIJYOU2.D1[25] = 1;
         },
         {{2, 4, 0, 0}, 0, 3, {2, 0, 4, 0, 0, 0, 0, 0}}},
        {"meetings with labour cost only count nothing",
         [](Global_Block& g) {
             // Element 20 is the labour-cost mark; with it set, the same meeting as above yields
             // neither days nor a count.
             g.DOSI_SIJYOU2.I1[19] = 1, g.DOSI_SIJYOU2.I1[20] = 1;
             g.DOSI_SIJYOU2.D1[25] = 1;
         },
         {{0, 0, 0, 0}, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}}},
        {"monorail T055, 10 t, 3 places, 5 a day",
         [](Global_Block& g) {
             Daily(g, 7, "T055", "5");
             g.DOSI_SIJYOU1_1.I1[18] = 1;
             g.DOSI_SIJYOU1_1.D5[8] = 0, g.DOSI_SIJYOU1_1.D5[9] = 10, g.DOSI_SIJYOU1_1.D5[10] = 3;
         },
         {{0, 0, 0, 7}, 14, 0, {0, 0, 0, 0, 0, 0, 7, 2}}},
        {"cableway without its price row still adds its extra days",
         [](Global_Block& g) {
             g.DOSI_SIJYOU1_1.I1[19] = 1;
             // Category 4 takes the 9 days alone, while the total takes both figures, 9 + 8 = 17.
             g.DOSI_SIJYOU1_1.D5[12] = -1, g.DOSI_SIJYOU1_1.D5[13] = 4, g.DOSI_SIJYOU1_1.D5[14] = 1;  // T060
         },
         // floor(1 / 0.11 + 0.5) = 9 and floor(1 / 0.13 + 0.5) = 8.
         {{0, 0, 0, 9}, 17, 0, {0, 0, 0, 0, 0, 0, 9, 2}}},
        {"plugging and water supply raise the total only; a 0 daily output adds nothing",
         [](Global_Block& g) {
             Daily(g, 1, "T079", "2");
             Daily(g, 2, "T080", "0");
             // 5 / 2 is 2.5 days, rounded up to 3; at 99 a day the same 5 would come to about
             // 0.05.
             Daily(g, 3, "T079", "99");  // the first row of a code wins
             g.DOSI_SIJYOU2.I1[13] = 1, g.DOSI_SIJYOU2.D1[21] = 5;
             g.DOSI_SIJYOU2.I1[14] = 1, g.DOSI_SIJYOU2.D1[22] = 5;
         },
         {{0, 0, 0, 0}, 3, 0, {0, 0, 0, 0, 0, 0, 0, 0}}},
        {"preparation counts one for every category but the first",
         [](Global_Block& g) {
             Daily(g, 4, "T076", "0.5");
             // No quantity goes with this tick: it counts as one, and 1 / 0.5 is 2 days. Category
             // 4 gets 1 day whatever that figure, as the title says of the count.
             g.DOSI_SIJYOU2.I1[10] = 1;
         },
         {{0, 2, 2, 1}, 2, 0, {0, 0, 2, 0, 2, 0, 1, 0}}},
        {"rest days: 6, 11 and 30 field days",
         [](Global_Block& g) {
             Daily(g, 1, "T067", "1");
             Daily(g, 2, "T078", "1");
             g.DOSI_SIJYOU2.I1[1] = 1, g.DOSI_SIJYOU2.D1[1] = 12;    // flat scaffolding: 6 / 12
             // Scaffolding gives category 3 half its days and category 4 all of them, the
             // enclosure gives both the whole: 6 + 18 = 24 and 12 + 18 = 30.
             g.DOSI_SIJYOU2.I1[12] = 1, g.DOSI_SIJYOU2.D1[20] = 18;  // enclosure: 18 / 18
         },
         {{0, 0, 24, 30}, 30, 0, {0, 0, 0, 0, 24, 8, 30, 10}}},
        {"12 field days give 4 rest days, 6 give 2",
         [](Global_Block& g) {
             Daily(g, 1, "T067", "1");
             g.DOSI_SIJYOU2.I1[1] = 1, g.DOSI_SIJYOU2.D1[1] = 12;  // flat scaffolding: 6 / 12
         },
         {{0, 0, 6, 12}, 12, 0, {0, 0, 0, 0, 6, 2, 12, 4}}},
        {"4 days after an earlier 11 leaves no rest days",
         [](Global_Block& g) {
             // Left in place, this would be read as the rest days of category 4; 4 field days must
             // write a 0 over it.
             g.DOSI_RYOHI.F1[8] = 4;  // from a longer computation before
             Daily(g, 1, "T067", "1");
             g.DOSI_SIJYOU2.I1[1] = 1, g.DOSI_SIJYOU2.D1[1] = 4;
         },
         {{0, 0, 2, 4}, 4, 0, {0, 0, 0, 0, 2, 0, 4, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global_Block g;
        // The 7s in elements 1 to 4 are stale on purpose: a category without work must be set to
        // 0, not left alone.
        g.Field_Days.assign(11, 7);  // the caller's array, with a figure beyond element 4
        c.fixture(g);
        dositu::Dositu_Days_Calc(g);
        for (std::size_t k = 1; k <= 4; ++k) EXPECT_EQ(g.Field_Days[k], c.expected.field_days[k - 1]) << k;
        // Only elements 1 to 4 belong to the calculation.
        EXPECT_EQ(g.Field_Days[5], 7);
        EXPECT_EQ(g.Soil_Day_Total, c.expected.total);
        EXPECT_EQ(g.Soil_Meeting_Count, c.expected.meetings);
        for (std::size_t e = 1; e <= 8; ++e) EXPECT_EQ(g.DOSI_RYOHI.F1[e], c.expected.travel[e - 1]) << e;
    }
}

TEST(DosituDaysCalc, CodesByClassDiameterAndMethod) {
    struct Row {
        const char* what;
        std::function<void(Global_Block&)> fixture;
        const char* code;  // the only code with a daily output
    };
    const Row rows[] = {
        {"soil, 86mm, 玉石混じり土砂",
         [](Global_Block& g) {
             g.DOSI_SIJYOU1_1.I1[1] = 1;
             auto& v = g.DOSI_SIJYOU1_1.D1;
             // A row takes four elements, so row 2 starts at 5: class, then diameter in the third,
             // depth in the fourth. The soil cases here agree with code 1 + 5 × diameter + class:
             // 1 + 5 + 3 is T009, and 1 + 10 + 2 is the T013 above.
             v[5] = 3, v[7] = 1, v[8] = 10;  // row 2
         },
         "T009"},
        {"rock, 76mm, 破砕帯",
         [](Global_Block& g) {
             g.DOSI_SIJYOU1_1.I1[2] = 1;
             auto& v = g.DOSI_SIJYOU1_1.D2;
             // Row 9 starts at 4 × 8 + 1 = 33. The rock codes lie 15 further on: 16 + 5 × 1 + 4 is
             // T025.
             v[33] = 4, v[35] = 1, v[36] = 10;  // row 9
         },
         "T025"},
        {"penetration, 軟岩",
         [](Global_Block& g) {
             g.DOSI_SIJYOU1_1.I1[6] = 1;
             g.DOSI_SIJYOU1_1.D4[9] = 5, g.DOSI_SIJYOU1_1.D4[10] = 10;
         },
         "T036"},
        {"3-7) Dutch cone 100kn",
         [](Global_Block& g) { g.DOSI_SIJYOU1_1.I1[12] = 1, g.DOSI_SIJYOU1_1.D4[16] = 10; }, "T047"},
        {"permeability row 5, 揚水法",
         [](Global_Block& g) {
             g.DOSI_SIJYOU1_1.I1[15] = 1;
             g.DOSI_SIJYOU1_1.D4[31] = 4, g.DOSI_SIJYOU1_1.D4[32] = 10;
         },
         "T044"},
        {"special vehicle, no distance chosen",
         [](Global_Block& g) {
             g.DOSI_SIJYOU1_1.I1[17] = 1;
             // Unlike a diameter left at -1, a distance left unchosen still finds a code.
             g.DOSI_SIJYOU1_1.D5[5] = -1, g.DOSI_SIJYOU1_1.D5[6] = 10;
         },
         "T054"},
        {"scaffolding 1-9", [](Global_Block& g) { g.DOSI_SIJYOU2.I1[9] = 1, g.DOSI_SIJYOU2.D1[9] = 10; },
         "T075"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Global_Block g;
        // Every code from T001 to T080 has a row, but only the expected one a usable output; any
        // other code the calculation picked would find 0 and add nothing.
        for (std::size_t i = 1; i <= 80; ++i) {
            const std::string code = (i < 10 ? "T00" : "T0") + std::to_string(i);
            Daily(g, i, code.c_str(), code == r.code ? "5" : "0");
        }
        r.fixture(g);
        dositu::Dositu_Days_Calc(g);
        // Each fixture asks for a quantity of 10, and 10 / 5 is 2 days; a wrong code would leave
        // the total at 0.
        EXPECT_EQ(g.Soil_Day_Total, 2);
    }
}
