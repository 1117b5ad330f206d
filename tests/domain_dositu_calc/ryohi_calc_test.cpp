// The soil travel-cost calculator without its window: load, keys and clicks, the record, and the ordinary,
// stay and light-van computations as rows of inputs to amounts and exact texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "estimator/domains/dositu/dositu_ryohi_calc.h"

using namespace valkaro;
using namespace valkaro::dositu;

namespace {

// A block with the four classes' day rates among the unit prices and the field days given.
Global_Block With_Prices(std::vector<double> field_days = {}) {
    Global_Block g;
    const char* codes[] = {"C001", "C002", "T001", "T002", "T003"};
    const int prices[] = {60000, 40000, 30000, 25000, 20000};
    for (std::size_t i = 0; i < 5; ++i) {
        g.Unit_Price_Table.Code[i + 1] = codes[i];
        g.Unit_Price_Table.Price_1[i + 1] = prices[i];
    }
    g.Price_Counts.Labour_Count = 5;
    g.Field_Days.assign(11, 0);
    for (std::size_t k = 0; k < field_days.size(); ++k) g.Field_Days[k + 1] = field_days[k];
    return g;
}

}  // namespace

// The load step without a project to restore (its step 3 alone shapes the day boxes).
TEST(DosituRyohi, LoadWithoutARecord) {
    Global_Block g = With_Prices({4.02, 4.005, 6.2, 0});
    g.Project_State = 1;
    g.Soil_Day_Total = 20, g.Soil_Meeting_Count = 4;
    Dositu_Ryohi_Boxes b = Dositu_Ryohi_Created();
    Dositu_Ryohi_Load(g, b);
    EXPECT_EQ(b.Mode, Ryohi_Mode::None);
    EXPECT_EQ(g.DOSI_RYOHI.F5[2], 20);
    EXPECT_EQ(g.DOSI_RYOHI.F5[4], 4);
    EXPECT_EQ(b.Text5[0], "5");
    EXPECT_EQ(b.Text5[2], "4");
    EXPECT_EQ(b.Text5[4], "7");
    EXPECT_EQ(b.Text5[5], "2");
    EXPECT_EQ(b.Text5[1], "");
    // Lodging of "乙地方" at load: class 1 takes class 2's rate.
    EXPECT_EQ(b.Text1[3], "9333");
    EXPECT_EQ(b.Text1[8], "9333");
    EXPECT_EQ(b.Text4[23], "7428");
    EXPECT_EQ(b.Text4[33], "7428");
    EXPECT_EQ(b.Text1[0], "40000");
    EXPECT_EQ(b.Text4[30], "20000");
    EXPECT_EQ(b.Text1[1], "2476");
    // A class over five days: one rate in all three tiers.
    EXPECT_EQ(b.Text4[16], "8752");
    EXPECT_EQ(b.Text4[28], "7057");
}

// A new project: the record holds what the field days just gave; neither mode is chosen.
TEST(DosituRyohi, NewProjectShowsTheComputedDays) {
    Global_Block g = With_Prices({2, 7, 0, 0});
    g.Project_State = 2;
    g.DOSI_RYOHI.F1[1] = 2, g.DOSI_RYOHI.F1[3] = 7, g.DOSI_RYOHI.F1[4] = 2;
    Dositu_Ryohi_Boxes b = Dositu_Ryohi_Created();
    Dositu_Ryohi_Load(g, b);
    EXPECT_EQ(b.Mode, Ryohi_Mode::None);
    EXPECT_FALSE(b.Kou);
    EXPECT_EQ(b.Text5[0], "2");
    EXPECT_EQ(b.Text5[2], "7");
    EXPECT_EQ(b.Text5[3], "2");
    EXPECT_EQ(b.Text1[3], "9333");
    EXPECT_EQ(b.Text1[13], "7428");
}

TEST(DosituRyohi, KeysAndClicks) {
    Dositu_Ryohi_Boxes b = Dositu_Ryohi_Created();
    for (const auto& [days, holidays] : std::vector<std::pair<std::string, std::string>>{
             {"5.5", "0"}, {"6", "2"}, {"11", "4"}, {"16", "6"}}) {
        b.Text5[2] = days;
        Dositu_Ryohi_Day_Enter(b, 1);
        EXPECT_EQ(b.Text5[3], holidays) << days;
    }
    b.Text8 = "36";
    Dositu_Ryohi_Distance_Enter(b);
    EXPECT_EQ(b.Text10[0], "36");
    EXPECT_EQ(b.Text3[0], "3.12");
    b.Text10[1] = "0";
    Dositu_Ryohi_Distance_Enter(b);
    EXPECT_EQ(b.Text3[0], "0");
    Dositu_Ryohi_Region_Click(b, true);
    EXPECT_EQ(b.Text1[3], "12476");
    EXPECT_EQ(b.Text4[13], "10380");
    EXPECT_EQ(b.Text1[18], "8285");
    Dositu_Ryohi_Region_Click(b, false);
    EXPECT_EQ(b.Text4[3], "11238");
    b.Text2 = "1500";
    Dositu_Ryohi_Fare_Enter(b);
    EXPECT_EQ(b.Text1[17], "1500");
    EXPECT_EQ(b.Text4[32], "1500");
    Global_Block g;
    g.Soil_Day_Total = 20, g.Soil_Meeting_Count = 4;
    Dositu_Ryohi_Mode_Click(g, b, Ryohi_Mode::Commute);
    EXPECT_EQ(b.Text9[0], "20");
    EXPECT_EQ(b.Text9[1], "4");
}

TEST(DosituRyohi, NitiSetWritesTheSoilCodesOnly) {
    Global_Block g;
    const char* codes[] = {"T077", "T079", "T061", "T036", "Z001"};
    for (std::size_t i = 0; i < 5; ++i) {
        g.Material_Price_Table.Code[i + 1] = codes[i];
        g.Material_Price_Table.Daily_Qty[i + 1] = "keep";
    }
    g.Price_Counts.Material_Count = 5;
    Niti_set(g);
    EXPECT_EQ(g.Material_Price_Table.Daily_Qty[1], "166");
    EXPECT_EQ(g.Material_Price_Table.Daily_Qty[2], "keep");
    EXPECT_EQ(g.Material_Price_Table.Daily_Qty[3], "0.44");
    EXPECT_EQ(g.Material_Price_Table.Daily_Qty[4], "7");
    EXPECT_EQ(g.Material_Price_Table.Daily_Qty[5], "keep");
}

TEST(DosituRyohi, OrdinaryTravelAmountAndText) {
    Global_Block g = With_Prices({0, 3, 0, 0});
    Dositu_Ryohi_Boxes b = Dositu_Ryohi_Created();
    Dositu_Ryohi_Load(g, b);
    b.Mode = Ryohi_Mode::Stay;
    b.Text2 = "1500";
    const Ryohi_Result r = Dositu_Ryohi_Compute(g, b);
    EXPECT_EQ(b.Label3[1], "65189");
    EXPECT_EQ(g.Travel_Amount[2], 65189);
    EXPECT_EQ(g.Travel_Crew[2], 1);
    EXPECT_EQ(g.Travel_Crew[1], 0);
    EXPECT_EQ(g.Travel_Text[2],
              "\"地質調査技師・技師 = 30,000 × 1 + 2095 × 2 + 1,500 × 2 + 9,333×3 = 65,189\"");
    EXPECT_TRUE(r.write);
    EXPECT_EQ(r.amount, "65189");
    EXPECT_EQ(b.Label3[4], "65189");
    // The record holds the screen as it was before computing.
    EXPECT_EQ(g.DOSI_RYOHI.I1[1], 2);
    EXPECT_EQ(g.DOSI_RYOHI.F1[3], 3);
    EXPECT_EQ(g.DOSI_RYOHI.F1[21], 1500);
}

TEST(DosituRyohi, OneClassOverFiveDaysPutsEveryClassOnTheStayRule) {
    Global_Block g = With_Prices({3, 6, 3, 3});
    Dositu_Ryohi_Boxes b = Dositu_Ryohi_Created();
    Dositu_Ryohi_Load(g, b);
    b.Label3[0] = "999";  // from an earlier ordinary computation
    const Ryohi_Result r = Dositu_Ryohi_Compute(g, b);
    double sum = 0;
    for (int k = 0; k < 4; ++k) {
        EXPECT_NE(b.Label6[static_cast<std::size_t>(k)], "") << k;
        EXPECT_EQ(b.Label3[static_cast<std::size_t>(k)], "") << k;
        sum += g.Travel_Amount[static_cast<std::size_t>(k + 1)];
    }
    // Class 1: 40,000 + 2 × 2,476 + 9,333 + 8,752 × 3 (no fare).
    EXPECT_EQ(b.Label6[0], "80541");
    EXPECT_EQ(g.Travel_Text[1], "\"主任技師 = 40,000 × 1 + 2,476× 2 +  × 2 + 9,333 + 8,752 × 3 = 80,541\"");
    EXPECT_EQ(g.Travel_Text[3].rfind("\"主任地質調査員  = ", 0), 0u);
    EXPECT_TRUE(r.write);
    EXPECT_EQ(r.amount, std::to_string(static_cast<long long>(sum)));
}

TEST(DosituRyohi, StayTiers) {
    struct Case {
        double days;
        std::string n1, n2, n3;
        const char* tail;  // the end of the text body
    };
    const Case cases[] = {{29, "29", "", "", "8,752 × 29 = "},
                          {30, "29", "1", "", "8,752 × 29 + 8,752 × 1 = "},
                          {59, "29", "30", "", "8,752 × 29 + 8,752 × 30 = "},
                          {60, "29", "30", "1", "8,752 × 30 + 8,752 × 1 = "},
                          {75, "29", "30", "16", "8,752 × 30 + 8,752 × 16 = "}};
    for (const Case& c : cases) {
        Global_Block g = With_Prices({c.days, 0, 0, 0});
        Dositu_Ryohi_Boxes b = Dositu_Ryohi_Created();
        Dositu_Ryohi_Load(g, b);
        b.Text5[0] = std::to_string(static_cast<int>(c.days)), b.Text5[1] = "0";
        b.Text4[7] = "5", b.Text4[9] = "5";  // nights left by an earlier, longer computation
        Dositu_Ryohi_Compute(g, b);
        EXPECT_EQ(b.Text4[5], c.n1) << c.days;
        EXPECT_EQ(b.Text4[7], c.n2) << c.days;
        EXPECT_EQ(b.Text4[9], c.n3) << c.days;
        const double expected = 40000 + 2 * 2476 + 9333 +
                                8752 * (std::stod(c.n1) + (c.n2.empty() ? 0 : std::stod(c.n2)) +
                                        (c.n3.empty() ? 0 : std::stod(c.n3)));
        EXPECT_EQ(g.Travel_Amount[1], expected) << c.days;
        EXPECT_NE(g.Travel_Text[1].find(c.tail), std::string::npos) << c.days << " " << g.Travel_Text[1];
    }
}

TEST(DosituRyohi, LightVanDayPriceAndTotal) {
    Global_Block g;
    Dositu_Ryohi_Boxes b = Dositu_Ryohi_Created();
    b.Mode = Ryohi_Mode::Commute;
    b.Text9[0] = "20", b.Text9[1] = "4";
    const Ryohi_Result r = Dositu_Ryohi_Compute(g, b);
    EXPECT_EQ(b.Text9[2], "1162");
    EXPECT_EQ(b.Label9, "27888");
    EXPECT_TRUE(r.write);
    EXPECT_EQ(r.amount, "27888");
    EXPECT_EQ(g.DOSI_RYOHI.I1[1], 0);  // the commute computation saves nothing
}

TEST(DosituRyohi, ARowSkippedForZeroDaysNoLongerCounts) {
    Global_Block g = With_Prices({2, 0, 0, 0});
    Dositu_Ryohi_Boxes b = Dositu_Ryohi_Created();
    Dositu_Ryohi_Load(g, b);
    b.Label3[1] = "5000";  // class 2 of an earlier computation, now with no days
    g.Travel_Amount[2] = 5000, g.Travel_Crew[2] = 1;
    const Ryohi_Result r = Dositu_Ryohi_Compute(g, b);
    EXPECT_EQ(b.Label3[1], "");
    EXPECT_EQ(g.Travel_Amount[2], 0);
    EXPECT_EQ(g.Travel_Crew[2], 0);
    EXPECT_EQ(r.amount, b.Label3[0]);
    // No days at all: nothing is written to the conditions form.
    Global_Block none = With_Prices({});
    Dositu_Ryohi_Boxes empty = Dositu_Ryohi_Created();
    Dositu_Ryohi_Load(none, empty);
    EXPECT_FALSE(Dositu_Ryohi_Compute(none, empty).write);
}

TEST(DosituRyohi, SavedStayRecordComesBack) {
    Global_Block g = With_Prices({2, 2, 0, 0});
    g.Project_State = 2;
    auto& r = g.DOSI_RYOHI;
    r.I1[1] = 2;
    r.F1[9] = 2, r.F1[10] = 1;  // 甲地方
    r.F1[21] = 800;
    r.F2[3] = 0;      // not above 0: the computed rate stays
    r.F3[6] = 12;     // stay nights of class 1 (box 5)
    r.F5[13] = 1.5f;  // gasoline
    r.F1[1] = 0;      // a stored 0 replaces the computed field days
    r.F1[3] = 2;
    Dositu_Ryohi_Boxes b = Dositu_Ryohi_Created();
    Dositu_Ryohi_Load(g, b);
    EXPECT_EQ(b.Mode, Ryohi_Mode::Stay);
    EXPECT_TRUE(b.Kou);
    EXPECT_EQ(b.Text1[3], "12476");
    EXPECT_EQ(b.Text4[13], "10380");
    EXPECT_EQ(b.Text2, "800");
    EXPECT_EQ(b.Text4[5], "12");
    EXPECT_EQ(b.Text3[0], "1.5");
    EXPECT_EQ(b.Text5[0], "0");
    EXPECT_EQ(b.Text5[2], "2");
    // OK: the boxes and the travel lines into the record.
    g.Travel_Amount[1] = 123, g.Travel_Crew[1] = 1, g.Travel_Text[1] = "\"a\"";
    Dositu_Ryohi_Save_Data(g, b);
    EXPECT_EQ(r.F4[1], 123);
    EXPECT_EQ(r.F4[6], 1);
    EXPECT_EQ(r.S1[1], "\"a\"");
    EXPECT_EQ(r.F2[4], 12476);
    EXPECT_EQ(r.F1[9], 2);
    EXPECT_EQ(r.F1[10], 1);
}
