// The compensation generator against recording engines: the kinds of stand with their terrain correction
// on one row, the meeting only a project file asks for, the extra items, the light van that keeps the item
// number, travel and the overhead block.
#include <gtest/gtest.h>

#include <memory>

#include "common/numbers.h"
#include "estimator/domains/hosyou/bukake_hosyou_main.h"
#include "estimator_calc/typed_quantities.h"
#include "recording.h"

using namespace valkaro;
using recording::Call;

namespace {

class Recording_Engine : public hosyou::Hosyou_Engine {
  public:
    void Unten_Cost_Calc(Global_Block&) override { ++van_costs; }
    void Buka_Calc(Global_Block& g) override {
        calls.push_back(recording::Record(g, "stand", 1000));
        if (uses_van) g.Vehicle_Used_Flag = 1;
    }
    void Meeting_Calc(Global_Block& g) override { calls.push_back(recording::Record(g, "meeting", 500)); }
    void Van_Calc(Global_Block& g) override { calls.push_back(recording::Record(g, "van", 99)); }
    bool uses_van = true;
    int van_costs = 0;
    std::vector<Call> calls;
};

struct Generation {
    std::unique_ptr<Global_Block> g = std::make_unique<Global_Block>();
    Recording_Engine engine;
    Generation() {
        g->Item_Counter[1] = 3;
        g->Item_Counter[2] = 10;
        g->Result_Output.Buffering = 1;
    }
    std::vector<Call> Generate() {
        hosyou::Hosyou_Generate(*g, engine);
        return engine.calls;
    }
    void Stand(int k, double area, double terrain) {
        g->HOSYOU_TATE.I1[static_cast<std::size_t>(k)] = 1;
        g->HOSYOU_TATE.D1[static_cast<std::size_t>(k)] = area;
        g->HOSYOU_TATE.D1[static_cast<std::size_t>(k + 5)] = terrain;
    }
};

}  // namespace

TEST(HosyouGenerator, KindsOfStandShareOneRowWithTheirTerrainCorrection) {
    Generation run;
    run.Stand(1, 2500, 1);
    run.Stand(4, 1800, 0);
    run.g->Engine_Given_Flag = 1;  // left by an earlier domain
    const auto calls = run.Generate();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(run.engine.van_costs, 1);
    EXPECT_EQ(calls[0].file, "HOSYOA-00.bug");
    EXPECT_EQ(calls[0].title, "立竹木の調査・積算（用材林）");
    EXPECT_EQ(calls[0].row_name, "立竹木の調査・補償");
    EXPECT_EQ(calls[0].label_13, "直接業務費");
    EXPECT_EQ(calls[0].unit, "㎡");
    EXPECT_EQ(calls[0].qty, 2500);
    EXPECT_EQ(calls[0].pair_1, "地形（丘陵地）による補正＝");
    EXPECT_EQ(calls[0].factor, 1.0);
    EXPECT_EQ(calls[0].correction_text, "1");
    EXPECT_EQ(calls[0].type_code, "$T010");
    EXPECT_EQ(calls[1].file, "HOSYOA-03.bug");
    EXPECT_EQ(calls[1].pair_1, "地形（平坦地）による補正＝");
    EXPECT_EQ(calls[1].factor, 0.9);
    EXPECT_EQ(calls[1].type_code, "$T011");
    EXPECT_EQ(calls[0].row_code, "$M003");
    EXPECT_EQ(calls[1].row_code, "$M003");
    // The light van follows on row 4 with the next item number, which it does not use up.
    EXPECT_EQ(calls[2].engine, "van");
    EXPECT_EQ(calls[2].file, "NORIN_SOKUF-00.bug");
    EXPECT_EQ(calls[2].variant, 1);
    EXPECT_EQ(calls[2].type_code, "$T999");
    EXPECT_EQ(calls[2].row_code, "$M004");
    EXPECT_EQ(calls[2].row_name, "運転歩掛");
    EXPECT_EQ(calls[2].unit, "台日");
    EXPECT_EQ(calls[2].item_no, 12);
    EXPECT_EQ(run.g->Item_Counter[2], 12);
    EXPECT_EQ(run.g->Engine_Given_Flag, 0);
    // The overhead on row 5, on the two stands' cost.
    EXPECT_NE(run.g->Result_Output.Text.find("$M005\r\n 5 \r\n諸経費\r\n"), std::string::npos);
    EXPECT_EQ(run.g->Domain_Totals[1], 2000);
}

TEST(HosyouGenerator, TerrainsAndAreas) {
    struct Case {
        double terrain;
        const char* label;
        double factor;
    };
    for (const Case& c : {Case{-1, "地形（急傾斜地）による補正＝", 1.2}, Case{3, "地形（急傾斜地）による補正＝", 1.2},
                          Case{2, "地形（傾斜地）による補正＝", 1.1}}) {
        Generation run;
        run.Stand(3, 50, c.terrain);
        const auto calls = run.Generate();
        ASSERT_GE(calls.size(), 1u);
        EXPECT_EQ(calls[0].pair_1, c.label);
        EXPECT_DOUBLE_EQ(calls[0].factor, c.factor);
        EXPECT_EQ(calls[0].file, "HOSYOA-02.bug");
    }
    Generation none;  // ticked with area 0: no entry, but the row advances
    none.Stand(2, 0, 1);
    none.engine.uses_van = false;
    EXPECT_TRUE(none.Generate().empty());
    EXPECT_EQ(none.g->Item_Counter[1], 4);
    EXPECT_EQ(none.g->Item_Counter[2], 10);
    EXPECT_TRUE(none.g->Result_Output.Text.empty());
}

TEST(HosyouGenerator, MeetingFromTheFileSettingsInTheOverheadBase) {
    Generation run;
    auto& c = run.g->HOSYOU_JYOKEN;
    c.D2[3] = 1;
    c.D2[4] = 4;
    c.D2[6] = 1;
    const auto calls = run.Generate();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].engine, "meeting");
    EXPECT_EQ(calls[0].file, "SEKEU-00.bug");
    EXPECT_EQ(calls[0].variant, 5);
    EXPECT_EQ(calls[0].title, "打合せ");
    EXPECT_EQ(calls[0].row_name, "打合せ");
    EXPECT_EQ(calls[0].label_13, "直接作業費");
    EXPECT_EQ(calls[0].qty, 4);
    EXPECT_EQ(calls[0].unit, "回");
    EXPECT_EQ(calls[0].type_code, "$T010");
    EXPECT_EQ(calls[0].text_49, "技術経費率(%)=");
    EXPECT_EQ(calls[0].value_50, 20);
    EXPECT_EQ(run.g->Domain_Totals[1], 500);
    EXPECT_NE(run.g->Result_Output.Text.find("$M004\r\n 4 \r\n諸経費\r\n"), std::string::npos);
    Generation without;  // no count: no meeting
    without.g->HOSYOU_JYOKEN.D2[3] = 1;
    EXPECT_TRUE(without.Generate().empty());
}

TEST(HosyouGenerator, ExpenseItemsAndTravelMakeNoVanAndNoOverhead) {
    Generation run;
    auto& c = run.g->HOSYOU_JYOKEN;
    c.S2[1] = "資料印刷";
    c.S2[2] = "20,000";
    c.S2[3] = "";
    c.S2[4] = "5000";  // no name: nothing
    c.S1[1] = "調査計画";
    c.S1[2] = "0";  // no amount: nothing
    c.D1[1] = 1;
    c.D1[2] = 60000;
    run.g->Vehicle_Used_Flag = 1;  // left by another domain
    EXPECT_TRUE(run.Generate().empty());
    const std::string& text = run.g->Result_Output.Text;
    EXPECT_NE(text.find("$M003\r\n 3 \r\n直接経費 資料印刷\r\n$T000"), std::string::npos);
    EXPECT_NE(text.find("$M004\r\n 4 \r\n旅費交通費\r\n$T000"), std::string::npos);
    EXPECT_EQ(text.find("諸経費"), std::string::npos);
    EXPECT_EQ(text.find("調査計画"), std::string::npos);
    EXPECT_EQ(run.g->Item_Counter[1], 5);

    Generation personnel;  // a "直接人件費等" item is in the overhead base
    personnel.g->HOSYOU_JYOKEN.S1[1] = "調査計画";
    personnel.g->HOSYOU_JYOKEN.S1[2] = "150000";
    personnel.Generate();
    EXPECT_EQ(personnel.g->Domain_Totals[1], 150000);
    EXPECT_NE(personnel.g->Result_Output.Text.find("直接人件費 調査計画"), std::string::npos);
    EXPECT_NE(personnel.g->Result_Output.Text.find("$M004\r\n 4 \r\n諸経費"), std::string::npos);
}

// A stand's area that cannot be priced makes no entry and no overhead and is named with its form after the
// run; -1 as the terrain, none chosen, keeps its meaning. The extra items are priced at their amounts as
// typed, grouped digits as the number they show.
TEST(HosyouGenerator, QuantitiesAndTypedAmountsThatCannotBePricedAreNamedNotPriced) {
    for (const calc_test::Quantity_Case& c : calc_test::Quantity_Cases()) {
        SCOPED_TRACE(c.name);
        Generation run;
        run.engine.uses_van = false;
        run.Stand(3, c.qty, -1);
        const auto calls = run.Generate();
        const bool priced = !c.fault && c.qty != 0;
        ASSERT_EQ(calls.size(), priced ? 1u : 0u);
        if (priced) {
            EXPECT_EQ(calls[0].pair_1, "地形（急傾斜地）による補正＝");
        }
        EXPECT_EQ(run.g->Result_Output.Text.find("諸経費") != std::string::npos, priced);
        EXPECT_EQ(
            run.g->Calc_Run_Notes.Unpriced_Entries,
            calc_test::Notes(
                c.fault, calc_test::Named("補償調査業務 立竹木の調査・補償「立竹木の調査・積算（収穫樹）」",
                                          c, "補償調査・立竹木")));
    }
    for (const calc_test::Amount_Case& c : calc_test::Amount_Cases()) {
        SCOPED_TRACE(c.text);
        Generation run;
        run.g->HOSYOU_JYOKEN.S1[1] = "交通誘導員";
        run.g->HOSYOU_JYOKEN.S1[2] = c.text;
        run.Generate();
        const std::string& text = run.g->Result_Output.Text;
        EXPECT_EQ(text.find("直接人件費 交通誘導員,直接人件費 交通誘導員  , 1 ,式," +
                            common::Number_Text(c.amount)) != std::string::npos,
                  c.amount != 0);
        EXPECT_EQ(run.g->Calc_Run_Notes.Unpriced_Entries,
                  calc_test::Notes(c.fault, calc_test::Named("補償調査業務", "交通誘導員", c)));
    }
}
