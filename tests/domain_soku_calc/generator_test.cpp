// The surveying generator against a recording engine: per section, record fixtures give the items handed
// to the engine (table, variant, quantity, unit, labels and rates, factor, given flag, codes).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/item_counter.h"
#include "estimator/domains/soku/bukake_soku_main.h"
#include "estimator_calc/typed_quantities.h"
#include "support/engine_calls.h"

using namespace valkaro;
using namespace valkaro::soku;
using valkaro::calc::Counter_Code;
using valkaro::calc::Item_Number;
using valkaro::calc::Row_Number;

namespace {

// Fills survey section records in a Global_Block by hand, runs the surveying generator over them
// and checks what it hands to the engine. Run empties the recording and calls Soku_Generate; the
// recording engine turns each engine call into a Call, stores it and clears the item so that the
// next entry starts blank. Tests then read the calls by position, so the order of sections and
// items is part of what they pin. State that outlives an entry, such as the counters, engine
// switches and run notes, is read from g after the run.
struct Call : test_support::Handed_Entry {
    // Indexed from 0 here: pairs[0] is the item's pair 1 and pairs[2] its pair 3.
    std::vector<std::pair<std::string, double>> pairs;  // pairs 1-5 as set
    std::vector<std::string> content;
    // Taken from Precision_Switch and Boat_Crew_Switch, which live outside the item, so a switch
    // left on by one entry would show in the next Call.
    int accuracy = 0, seaman = 0;
    double accuracy_rate = 0;
    bool calc2 = false;
};

// Prices nothing. Both engine entry points go through Record, and calc2 keeps which of the two the
// generator chose.
class Recording_Engine : public Soku_Engine {
  public:
    void Buka_Calc(Global_Block& g) override { Record(g, false); }
    void Buka_Calc2(Global_Block& g) override { Record(g, true); }
    std::vector<Call> calls;

  private:
    void Record(Global_Block& g, bool calc2) {
        // A reference into g, not a copy: whatever is wanted from the item has to be read before
        // Clear_Calc_Item at the end.
        const Calc_Item_Record& c = g.Calc_Item;
        Call k;
        test_support::Take_Handed(k, g);
        k.pairs = test_support::Handed_Pairs(c, 5);
        // Content is filled from index 1 up to and including Content_Count, while k.content starts
        // at 0, so Content[1] becomes content[0].
        for (int i = 1; i <= g.Line_Block.Content_Count; ++i) k.content.push_back(g.Line_Block.Content[i]);
        k.accuracy = g.Running_Totals.Precision_Switch;
        k.accuracy_rate = g.Running_Totals.Precision_Rate;
        k.seaman = g.Engine_Switches.Boat_Crew_Switch;
        k.calc2 = calc2;
        calls.push_back(k);
        calc::Clear_Calc_Item(g);  // as the result writer does after each item
    }
};

class Generator_Test : public ::testing::Test {
  protected:
    // Also called by the looping tests to start a case from a fresh block. It replaces g, so a
    // reference into the old block must not be used afterwards.
    void SetUp() override {
        g = std::make_unique<Global_Block>();
        g->Initial_Settings.Option(17) = 1;
    }
    // Returns a reference to the engine's own vector, which the next Run empties and refills. A
    // test that compares two runs must copy the first result.
    const std::vector<Call>& Run() {
        engine.calls.clear();
        Soku_Generate(*g, engine);
        return engine.calls;
    }
    std::unique_ptr<Global_Block> g;
    Recording_Engine engine;
};

// The counters hold the number the next row or item will take, so 1 means that none has been used.
TEST_F(Generator_Test, NoDataNoEntriesAndCountersStayAtOne) {
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(Row_Number(*g), 1);
    EXPECT_EQ(Item_Number(*g), 1);
}

// Three digits, the first three from 1000 on; Entry_Code keeps every digit. Neither gives an item the
// running costs' unit-price table code "$T999": the number then takes four digits.
TEST_F(Generator_Test, CodesAreThreeDigitsAndNeverTheUnitPriceTables) {
    struct Case {
        const char* prefix;
        int number;
        const char* counter_code;
        const char* entry_code;
    };
    // Counter_Code cuts 1000 to "$T100", the same code as item 100, where Entry_Code gives
    // "$T1000". 9990 would be cut to the reserved "$T999" and so keeps four digits, and 999 itself
    // becomes "$T0999". With "$M" the code 999 is free and stays as it is.
    for (const Case& c : {Case{"$T", 1, "$T001", "$T001"}, Case{"$T", 12, "$T012", "$T012"},
                          Case{"$M", 10, "$M010", "$M010"}, Case{"$T", 123, "$T123", "$T123"},
                          Case{"$T", 998, "$T998", "$T998"}, Case{"$T", 999, "$T0999", "$T0999"},
                          Case{"$T", 1000, "$T100", "$T1000"}, Case{"$T", 1234, "$T123", "$T1234"},
                          Case{"$T", 9990, "$T9990", "$T9990"}, Case{"$T", 9999, "$T9999", "$T9999"},
                          Case{"$T", 10000, "$T100", "$T10000"}, Case{"$M", 999, "$M999", "$M999"}}) {
        SCOPED_TRACE(std::string(c.prefix) + " " + std::to_string(c.number));
        EXPECT_EQ(Counter_Code(c.prefix, c.number), c.counter_code);
        EXPECT_EQ(valkaro::calc::Entry_Code(c.prefix, c.number), c.entry_code);
    }
}

// The grade's rate is the mean of its rows weighted by points: (0.1 x 10 + 0 x 30) / 40 = 0.025.
// The marker entry takes the same rounded rate.
TEST_F(Generator_Test, ControlPointsWeightedRateAndMarkers) {
    auto& r = g->SOKU_KIJYUN_1;
    // Turns the accuracy switch on for the entries that are subject to it; 打合せ still goes out with
    // 0.
    g->JYOKEN.D1[3] = 1;
    r.I1[1] = 1;
    // Grade 1: row 1 市街地甲/平地 (0.1) 10 points, row 2 耕地/平地 (0) 30 points, both felling 0.
    r.D1[1] = 0, r.D1[2] = 1, r.D1[3] = 0, r.D1[5] = 10;
    // A row takes five slots, so row 2 starts at D1[6] and has its points in D1[10].
    r.D1[6] = 0, r.D1[7] = 4, r.D1[8] = 0, r.D1[10] = 30;
    // D2[grade] is the marker count and D2[grade + 4] the marker kind, with -1 for none chosen.
    r.D2[1] = 4, r.D2[5] = -1;  // markers without a kind: 屋上埋設
    r.I1[5] = 1, r.D1[61] = 3;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].file, "SOKUK-00.bug");
    EXPECT_EQ(calls[0].variant, 1);
    EXPECT_EQ(calls[0].title, "１級基準点測量");
    EXPECT_DOUBLE_EQ(calls[0].qty, 40);
    EXPECT_DOUBLE_EQ(calls[0].pairs[0].second, 0.03);  // 0.025 -> 0.03
    EXPECT_DOUBLE_EQ(calls[0].factor, 1.03);
    EXPECT_EQ(calls[0].pairs[0].first, "地域差による変化率＝");
    EXPECT_EQ(calls[0].content,
              (std::vector<std::string>{"市街地甲 : 平　地 : 10点", "耕　地 : 平　地 : 30点"}));
    EXPECT_EQ(calls[0].accuracy, 1);
    EXPECT_DOUBLE_EQ(calls[0].accuracy_rate, 0.09);
    EXPECT_EQ(calls[1].file, "SOKUK-43.bug");
    EXPECT_EQ(calls[1].title, "基準点設置 屋上埋設");
    EXPECT_DOUBLE_EQ(calls[1].factor, 1.03);
    // The grade's two content lines must not carry over to its marker entry.
    EXPECT_TRUE(calls[1].content.empty());
    EXPECT_EQ(calls[2].title, "打合せ");
    EXPECT_EQ(calls[2].file, "SOKUU-00.bug");
    EXPECT_EQ(calls[2].variant, 5);
    EXPECT_EQ(calls[2].unit, "回");
    EXPECT_EQ(calls[2].accuracy, 0);
    // Item numbers run on inside a row: grade, marker and meetings take 1, 2 and 3, while the row
    // counter moves once for the whole section.
    EXPECT_EQ(calls[2].type_code, "$T003");
    EXPECT_EQ(Row_Number(*g), 2);
}

// Rows 1 and 2 differ in their felling choice, so they can't share a table and become two entries,
// each with its own rate. The marker covers both and is weighted over all 4 points.
TEST_F(Generator_Test, ControlPointsRowsWithDifferentFellingAndGradeThreeMarker) {
    auto& r = g->SOKU_KIJYUN_1;
    r.I1[3] = 1;
    // A grade takes 15 slots, so grade 3 starts at 15 x 2 + 1 = 31.
    const int e = 31;                                                    // grade 3, row 1
    r.D1[e] = 0, r.D1[e + 1] = 6, r.D1[e + 2] = 0, r.D1[e + 4] = 1;      // 森林 平地 0.1
    r.D1[e + 5] = 1, r.D1[e + 6] = 4, r.D1[e + 7] = 1, r.D1[e + 9] = 3;  // 耕地 丘陵 -0.1, no felling
    // A chosen kind is enough for a marker entry: with a count of 0 it is still handed over, at
    // quantity 0.
    r.D2[3] = 0, r.D2[7] = 3;                                            // grade 3 kind 3 without a count
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].file, "SOKUK-20.bug");
    EXPECT_EQ(calls[0].variant, 1);
    EXPECT_DOUBLE_EQ(calls[0].factor, 1.1);
    EXPECT_EQ(calls[1].file, "SOKUK-21.bug");
    EXPECT_EQ(calls[1].variant, 2);
    EXPECT_DOUBLE_EQ(calls[1].factor, 0.9);
    EXPECT_EQ(calls[2].file, "SOKUK-44.bug");
    EXPECT_EQ(calls[2].title, "基準点設置 コンクリート杭設置");
    EXPECT_DOUBLE_EQ(calls[2].qty, 0);
    EXPECT_DOUBLE_EQ(calls[2].pairs[0].second, -0.05);  // (0.1 - 0.3) / 4
}

// A marker count typed with no marker kind chosen: grades 1 and 2 take the roof-top marker, grade 3 prices
// nothing and the run names it; "標識設置なし" is a choice and is not named.
TEST_F(Generator_Test, AMarkerCountWithNoKindThatPricesNothingIsNamed) {
    struct Case {
        int grade, kind;
        double count;
        std::size_t calls;  // the grade's entry and its marker's
        bool named;
    };
    // Kinds 7 (grade 3) and 6 (grade 1) count as no usable choice and are named like -1. Kind 4 is
    // the deliberate "標識設置なし". Grade 1 with -1 falls back to the roof-top marker and so has two
    // calls, and a count of 0 leaves nothing to name.
    const Case cases[] = {
        {3, -1, 2, 1, true}, {3, 7, 2, 1, true},   {1, 6, 2, 1, true},   {3, 4, 2, 1, false},
        {1, 4, 2, 1, false}, {1, -1, 2, 2, false}, {3, -1, 0, 1, false}, {3, 1, 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.grade) + " " + std::to_string(c.kind) + " " + std::to_string(c.count));
        // Clears the ticks and notes of the case before. The reference r has to be taken after it,
        // because g is a new block.
        SetUp();
        auto& r = g->SOKU_KIJYUN_1;
        r.I1[c.grade] = 1;
        // For grade 3 this is 15 x 2 + 5 = 35, the last slot of its first row.
        r.D1[15 * (c.grade - 1) + 5] = 3;  // row 1's points
        r.D2[c.grade] = c.count, r.D2[c.grade + 4] = c.kind;
        EXPECT_EQ(Run().size(), c.calls);
        // The table holds grades 1 and 3 alone; a case for another grade would need its own
        // full-width digit here. The count in the expected note is likewise fixed at 2.
        const std::string grade = c.grade == 1 ? "１" : "３";
        EXPECT_EQ(g->Calc_Run_Notes.Headings_Without_Items,
                  c.named
                      ? std::vector<std::string>{"測量業務 基準点測量「" + grade +
                                                 "級基準点測量」（埋設点数 2）: 基準点設置が選ばれていません"
                                                 "（入力画面「基準点測量」）"}
                      : std::vector<std::string>{});
    }
}

// The empty control-point grade uses up row 1 without making an entry, so levelling gets "$M002"
// but still the first item number.
TEST_F(Generator_Test, TickedGradeWithoutPointsAdvancesTheRowOnly) {
    g->SOKU_KIJYUN_1.I1[1] = 1;
    g->SOKU_SUIJYUN.I1[2] = 1;
    g->SOKU_SUIJYUN.D1[16] = 3;  // grade 2 row 1 length
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].row_code, "$M002");
    EXPECT_EQ(calls[0].type_code, "$T001");
}

// The control-point section runs first and leaves a rate of 0.1 behind. The change-rate functions
// leave the rate alone when nothing is chosen, so without a reset the route section would be
// priced at 0.1.
TEST_F(Generator_Test, MissingRegionCountsAtRateZeroNotTheLastRate) {
    auto& k = g->SOKU_KIJYUN_1;
    k.I1[1] = 1;
    k.D1[2] = 0, k.D1[3] = 0, k.D1[5] = 5;  // 大市街地 平地: 0.1
    auto& r = g->SOKU_ROSEN;
    r.I1[5] = 1;
    r.D1[1] = -1, r.D1[2] = -1, r.D1[3] = 2;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_DOUBLE_EQ(calls[1].pairs[0].second, 0);
    EXPECT_DOUBLE_EQ(calls[1].factor, 1);
    // The label is empty, but the separator and the length are still written.
    EXPECT_EQ(calls[1].content, (std::vector<std::string>{" : 2km"}));
}

// The rate is weighted by length: (0.2 x 3 + 0.3 x 2) / 5 = 0.24. The shape rate of -0.1 is added
// to it, giving 1 + 0.24 - 0.1 = 1.14.
TEST_F(Generator_Test, LevellingAndBenchmarks) {
    auto& r = g->SOKU_SUIJYUN;
    r.I1[2] = 1;
    r.I1[6] = 1;  // grade 2 shape
    // Grade 2 rows: row 1 off road 都市近郊 平地 (0.2) 3 km, row 3 on road 原野 平地 (0.3) 2 km.
    r.D1[13] = 1, r.D1[14] = 3, r.D1[15] = 0, r.D1[16] = 3;
    // Rows take four slots from D1[13] on, so this is row 3. Row 2 stays empty and must not end
    // the reading of the grade.
    r.D1[21] = 0, r.D1[22] = 5, r.D1[23] = 0, r.D1[24] = 2;
    r.I2[1] = 1, r.I2[2] = 1;
    r.D2[2] = 0, r.D2[3] = 0, r.D2[4] = 0, r.D2[5] = 4;
    // The second benchmark group lies 15 slots after the first.
    r.D2[17] = 0, r.D2[18] = 0, r.D2[19] = 0, r.D2[20] = 2;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].file, "SOKUS-01.bug");
    EXPECT_EQ(calls[0].title, "２級水準測量");
    EXPECT_DOUBLE_EQ(calls[0].qty, 5);
    EXPECT_DOUBLE_EQ(calls[0].pairs[0].second, 0.24);
    EXPECT_DOUBLE_EQ(calls[0].pairs[1].second, -0.1);
    EXPECT_DOUBLE_EQ(calls[0].factor, 1.14);
    EXPECT_EQ(calls[0].content[0], "道路外 : 都市近郊 : 平　地 : 3点");
    EXPECT_EQ(calls[1].file, "SOKUS-10.bug");
    // Benchmarks open a row of their own after the levelling grades, which is why the counter ends
    // at 3.
    EXPECT_EQ(calls[1].row_code, "$M002");
    EXPECT_EQ(calls[1].row_name, "水準点設置");
    EXPECT_EQ(calls[1].unit, "点");
    EXPECT_EQ(calls[2].title, "水準点設置 永久標識以外");
    EXPECT_EQ(calls[2].pairs[1].first, "形状による変化率＝");
    EXPECT_EQ(Row_Number(*g), 3);
}

TEST_F(Generator_Test, PlaneTableWorkCorrection) {
    auto& r = g->SOKU_HEIBAN;
    r.I1[1] = 1, r.I1[2] = 1;
    // Row 1: scale 1/1000, 市街地乙, 丘陵地 (1.9), 0.5 km2 -> r = 1.9, c = 2.95, f = 2.9 * 2.95 = 8.555
    // -> 8.56.
    r.D1[1] = 3, r.D1[2] = 2, r.D1[3] = 1, r.D1[4] = 0.5;
    r.D1[13] = 2;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].file, "SOKUH-00.bug");
    EXPECT_EQ(calls[0].unit, "km2");
    EXPECT_DOUBLE_EQ(calls[0].pairs[1].second, 2.95);
    // The factor is a product, not 1 plus the sum of the pairs, which would be 1 + 1.9 + 2.95 =
    // 5.85. It goes out with the given flag set, and pair 3 shows the formula and its result.
    EXPECT_DOUBLE_EQ(calls[0].factor, 8.56);
    EXPECT_EQ(calls[0].given, 1);
    EXPECT_EQ(calls[0].correction_text, "(1+1.9)×2.95=");
    EXPECT_EQ(calls[0].pairs[2].first, "(1+1.9)×2.95=");
    EXPECT_DOUBLE_EQ(calls[0].pairs[2].second, 8.56);
    // The rate is set even though this test doesn't turn the accuracy switch on.
    EXPECT_DOUBLE_EQ(calls[0].accuracy_rate, 0.1);
    EXPECT_EQ(calls[0].content[0], "1/1000 : 市街地乙 : 丘陸地 : 0.5km2");
    // The flag has to be off again before the next entry, or 打合せ would go out with it too.
    EXPECT_EQ(calls[1].given, 0);
    EXPECT_EQ(calls[1].title, "打合せ");
    EXPECT_EQ(Row_Number(*g), 2);
}

// Without an area neither the work nor the ticked 打合せ is written and the row stays free, unlike a
// ticked control-point grade without points, which uses its row up.
TEST_F(Generator_Test, PlaneTableWithoutAreaOpensNoRow) {
    g->SOKU_HEIBAN.I1[1] = 1;
    g->SOKU_HEIBAN.I1[2] = 1;
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(Row_Number(*g), 1);
}

// Terrain and traffic rates are weighted by length over the 3 km total, then the curve and station
// interval rates are added: 1 + 0.47 + 0.07 + 0.4 - 0.3 = 1.64.
TEST_F(Generator_Test, RouteRatesAndLabels) {
    auto& r = g->SOKU_ROSEN1;
    g->JYOKEN.D1[3] = 1;
    r.I1[1] = 1, r.I1[7] = 1, r.I1[10] = 1, r.I1[13] = 1;
    r.D1[1] = 0, r.D1[2] = 0, r.D1[3] = 1;  // 大市街地 平地 1.0
    r.D1[4] = 4, r.D1[5] = 2, r.D1[6] = 2;  // 耕地 低山地 0.2
    r.D1[15] = 1;                           // 1 km of heavy traffic
    // Curve class 10, meaning 10 or more, and station interval 3 (50m) go to the centre line; 1
    // and 2 are the interval and width of the cross sections (20m, 75m～95m).
    r.D1[18] = 10, r.D1[19] = 3, r.D1[20] = 1, r.D1[21] = 2;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].title, "作業計画");
    EXPECT_EQ(calls[0].unit, "式");
    EXPECT_DOUBLE_EQ(calls[0].factor, 1);
    EXPECT_EQ(calls[0].accuracy, 0);
    const Call& centre = calls[1];
    EXPECT_EQ(centre.file, "SOKUR-06.bug");
    EXPECT_DOUBLE_EQ(centre.pairs[0].second, 0.47);  // 1.0/3 + 0.2*2/3 = 0.4667
    EXPECT_DOUBLE_EQ(centre.pairs[1].second, 0.07);  // 0.2/3
    EXPECT_EQ(centre.pairs[2].first, "曲線数：(10以上) による変化率＝");
    EXPECT_DOUBLE_EQ(centre.pairs[2].second, 0.4);
    EXPECT_EQ(centre.pairs[3].first, "測点間隔 :(50m)による変化率＝");
    EXPECT_DOUBLE_EQ(centre.factor, 1 + 0.47 + 0.07 + 0.4 - 0.3);
    EXPECT_EQ(centre.accuracy, 1);
    EXPECT_EQ(calls[2].pairs[3].first, "測点間隔幅 :(20m : 75m～95m) による変化率＝");
    EXPECT_DOUBLE_EQ(calls[2].pairs[3].second, 0.2);
    // The zero stays in front of a two-digit number: 06 for item 7, but 012 for item 13.
    EXPECT_EQ(calls[3].file, "SOKUR-012.bug");
    EXPECT_EQ(calls[3].accuracy, 0);
}

TEST_F(Generator_Test, RouteRoundingOfWeightedRates) {
    // 0.125 -> 0.13; -0.126 -> -0.13 (the adder 0.5001 rounds down below zero).
    auto& r = g->SOKU_ROSEN;
    r.I1[5] = 1;
    r.D1[1] = 4, r.D1[2] = 1, r.D1[3] = 1.25;  // 耕地 丘陵 0.1
    r.D1[4] = 4, r.D1[5] = 3, r.D1[6] = 8.75;  // 耕地 高山 0
    // Copied, because the fixture is changed and run again below.
    auto calls = Run();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_DOUBLE_EQ(calls[0].pairs[0].second, 0.01);  // 0.0125 -> 0.01
    r.D1[1] = 6, r.D1[2] = 3, r.D1[3] = 1;             // 森林 高山 0.7
    // The lengths make the weighted rate an exact half: 0.7 x 1 / 5.6 = 0.125.
    r.D1[4] = 4, r.D1[5] = 3, r.D1[6] = 4.6;
    calls = Run();
    EXPECT_DOUBLE_EQ(calls[0].pairs[0].second, 0.13);  // 0.125 -> 0.13
}

// The sections round their change rates to two decimals with the adder 0.5001, which rounds a negative half
// toward zero and anything below it away from zero.
TEST(Section_Rounding, NegativeRatesAroundTheHalf) {
    // The rate is scaled by 100, the adder is added and the result is rounded down. -0.125 gives
    // -12.5 + 0.5001 = -11.9999, so -12; -0.126 gives -12.0999, so -13; -0.004 gives 0.1001, so 0.
    const struct {
        double rate, rounded;
    } cases[] = {{0.125, 0.13}, {-0.125, -0.12}, {-0.126, -0.13}, {0.1667, 0.17}, {-0.004, 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(calc::Step_Round(c.rate, 100, 0.5001), c.rounded) << c.rate;
}

// Four items are ticked but two are written: the width without lines and the item whose value in
// D1[13] is 0 drop out without using an item entry.
TEST_F(Generator_Test, RiverWorkVolumeAndSkippedWidthWithoutLines) {
    auto& r = g->SOKU_KASEN;
    r.I1[2] = 1, r.I1[6] = 1, r.I1[8] = 1, r.I1[11] = 1;
    r.D1[1] = 25;
    r.D1[5] = 500, r.D1[6] = 20;
    r.D1[8] = 150, r.D1[9] = 0;  // a width without lines
    r.D1[13] = 0;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_DOUBLE_EQ(calls[0].qty, 10);
    EXPECT_EQ(calls[0].unit, "km");
    EXPECT_EQ(calls[0].accuracy, 0);
    EXPECT_EQ(calls[1].file, "SOKUA-05.bug");
    EXPECT_DOUBLE_EQ(calls[1].qty, 500);
    EXPECT_EQ(calls[1].unit, "ｍ");
    EXPECT_DOUBLE_EQ(calls[1].factor, 2.25);
    EXPECT_EQ(calls[1].pairs[0].first, "作業量による補正率＝");
    // This entry goes out with the given flag on, and the flag is back at 0 once the run is over.
    EXPECT_EQ(calls[1].given, 1);
    EXPECT_EQ(calls[1].correction_text, "1");
    EXPECT_EQ(g->Engine_Given_Flag, 0);
    EXPECT_EQ(Row_Number(*g), 2);
}

// Items 2 to 4 hold the same 100 in their first slot yet get 0.85, 1.00 and 0.88, so the width
// rate depends on the item as well.
TEST_F(Generator_Test, SoundingWidthRatesDepthVariantAndSeamen) {
    auto& r = g->SOKU_SINSAN;
    r.I1[2] = 1, r.I1[3] = 1, r.I1[4] = 1, r.I1[5] = 1;
    r.D1[1] = 100, r.D1[2] = 4, r.D1[3] = 3;
    r.D1[4] = 100, r.D1[5] = 2, r.D1[6] = 3.01;
    r.D1[7] = 100, r.D1[8] = 1, r.D1[9] = 0;
    r.D1[10] = 2;
    g->Engine_Switches.Boat_Crew_Switch = 1;  // left over: the run starts from 0 all the same
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_DOUBLE_EQ(calls[0].factor, 0.85);
    EXPECT_DOUBLE_EQ(calls[1].factor, 1.00);
    EXPECT_DOUBLE_EQ(calls[2].factor, 0.88);
    EXPECT_EQ(calls[0].variant, 0);
    // A depth of exactly 3 keeps variant 0 in the first item; 3.01 in the second is past the limit
    // and takes variant 3.
    EXPECT_EQ(calls[1].variant, 3);
    EXPECT_EQ(calls[0].correction_text, "(1+");
    EXPECT_EQ(calls[0].unit, "測線");
    EXPECT_EQ(calls[0].pairs[0].first, "水面幅による変化率＝");
    EXPECT_EQ(calls[0].seaman, 1);
    // The sounding entry needs the crew switch and the last one must not have it, so it has to be
    // cleared between them.
    EXPECT_EQ(calls[3].seaman, 0);
    EXPECT_EQ(calls[3].file, "SOKUB-04.bug");
    EXPECT_EQ(g->Engine_Switches.Boat_Crew_Switch, 0);
}

// The entries of the two regional records are written after the items of the main record, and 打合せ
// comes last. Expected positions shift if that order changes.
TEST_F(Generator_Test, LandSurveyRegionalItems) {
    auto& r = g->SOKU_YOUCHI;
    g->JYOKEN.D1[3] = 1;
    r.I1[2] = 1, r.I1[10] = 1, r.I1[19] = 1, r.I1[23] = 1;
    r.D1[4] = 0, r.D1[5] = 0, r.D1[6] = 0;
    r.D2[7] = 1.5, r.D2[15] = 1.5;
    auto& k = g->SOKU_YOUCHI_KAGOSHIMA;
    k.I1[1] = 1, k.I1[3] = 1;
    k.D1[1] = 1.5, k.D1[2] = 1, k.D1[5] = 0;
    auto& m = g->SOKU_YOUCHI_MIYAGI;
    m.I1[1] = 1, m.D1[1] = 2, m.D1[2] = 3;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].title, "現地踏査");
    EXPECT_DOUBLE_EQ(calls[0].factor, 2.0);
    // Field reconnaissance stays outside the accuracy rate although the switch is on in JYOKEN;
    // the next entry does take it.
    EXPECT_EQ(calls[0].accuracy, 0);
    EXPECT_EQ(calls[1].file, "SOKUY-09.bug");
    EXPECT_EQ(calls[1].pairs[0].first, "地域による変化率（大市街地）=");
    EXPECT_EQ(calls[1].accuracy, 1);
    EXPECT_DOUBLE_EQ(calls[1].accuracy_rate, 0.07);
    EXPECT_EQ(calls[2].file, "SOKUY-018.bug");
    EXPECT_EQ(calls[2].pairs[0].first, "縮尺による変化率（1/250）=");
    EXPECT_DOUBLE_EQ(calls[2].factor, 1.2);
    EXPECT_EQ(calls[3].file, "SOKUY-21.bug");
    EXPECT_EQ(calls[3].content, (std::vector<std::string>{"都市近郊 : 1.5万㎡"}));
    // This item goes through Buka_Calc2, and its 0 parcels don't suppress it.
    EXPECT_TRUE(calls[4].calc2);
    EXPECT_EQ(calls[4].unit, "業務");
    EXPECT_EQ(calls[4].content, (std::vector<std::string>{"0筆"}));
    EXPECT_EQ(calls[5].file, "SOKUY-30.bug");
    EXPECT_DOUBLE_EQ(calls[5].factor, 0.64);
    EXPECT_EQ(calls[5].pairs[0].first, "地域による変化率（山　地 Ａ）=");
    EXPECT_EQ(calls[5].correction_text, "1");
    EXPECT_EQ(calls[6].title, "打合せ");
    // Ticked meetings are written even with a count of 0.
    EXPECT_DOUBLE_EQ(calls[6].qty, 0);
    EXPECT_EQ(calls[6].accuracy, 0);
}

TEST_F(Generator_Test, PublicLandBoundary) {
    auto& r = g->SOKU_KOKYOU;
    r.I1[1] = 1, r.I1[2] = 1, r.I1[3] = 1;
    // D1[1] is the area of item 2 and D1[2] that of item 3, so the 0 drops item 2 alone.
    r.D1[1] = 0, r.D1[2] = 1.2, r.D1[3] = 1, r.D1[4] = 1;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 2u);  // item 2 has no area
    EXPECT_EQ(calls[0].title, "公共用地管理との打合せ");
    EXPECT_EQ(calls[0].file, "SOKUY-10.bug");
    EXPECT_EQ(calls[1].file, "SOKUY-12.bug");
    EXPECT_DOUBLE_EQ(calls[1].factor, 1.8);
    EXPECT_EQ(calls[1].pairs[0].first, "地域による変化率（市街地甲）=");
    EXPECT_EQ(Row_Number(*g), 2);
}

TEST_F(Generator_Test, RunsNumberTheSameWayTwiceAndResetTheirState) {
    g->SOKU_ROSEN.I1[1] = 1;
    g->SOKU_ROSEN2.I1[1] = 1;
    g->Multiply_Corrections = 1;
    // Held by value: the second Run empties the vector that Run returns a reference to.
    const auto first = Run();
    const auto second = Run();
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    // The counters start again with the run; if they carried on, this would be "$M004".
    EXPECT_EQ(second[1].row_code, "$M002");
    EXPECT_EQ(second[1].type_code, "$T002");
    // Set to 1 before the first run and expected back at 0, so a leftover value can't reach the
    // next calculation.
    EXPECT_EQ(g->Multiply_Corrections, 0);
}

// A quantity that cannot be priced makes no entry and is named with its form after the run.
TEST_F(Generator_Test, QuantitiesThatCannotBePricedAreNamedNotPriced) {
    for (const calc_test::Quantity_Case& c : calc_test::Quantity_Cases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        g->SOKU_KOKYOU.I1[2] = 1;
        g->SOKU_KOKYOU.D1[1] = c.qty;
        const auto& calls = Run();
        // Zero is neither priced nor a fault: it makes no entry and leaves no note.
        const bool priced = !c.fault && c.qty != 0;
        ASSERT_EQ(calls.size(), priced ? 1u : 0u);
        if (priced) {
            // An exact comparison: the quantity must reach the engine unrounded.
            EXPECT_EQ(calls[0].qty, c.qty);
        }
        EXPECT_EQ(
            g->Calc_Run_Notes.Unpriced_Entries,
            calc_test::Notes(c.fault, calc_test::Named("測量業務 公共用地境界確定協議「現況実測平面図作成」",
                                                       c, "公共用地")));
        EXPECT_EQ(Item_Number(*g), priced ? 2 : 1);  // a refused item takes no number
    }
}

}  // namespace
