// The site-work generator against recording engines: the engineers by times, months and overtime hours with
// the overtime formula, the light van and its gasoline formula, the rows a domain of only some entries
// takes, the default technical-expense rate and the closing entries.
#include <gtest/gtest.h>

#include <memory>

#include "common/numbers.h"
#include "estimator/domains/sekou/bukake_sekou_main.h"
#include "estimator_calc/typed_quantities.h"
#include "recording.h"

using namespace valkaro;
using recording::Call;

namespace {

// Takes the place of the pricing engines, so the entries the generator hands over can be checked
// without a labour table. Each call copies the entry before Record clears it, then reports a fixed
// cost as the item's total, 1000 for an engineer and 99 for the van. The order of the calls is
// kept.
class Recording_Engine : public sekou::Sekou_Engine {
  public:
    void Buka_Calc(Global_Block& g) override { calls.push_back(recording::Record(g, "engineer", 1000)); }
    void Van_Calc(Global_Block& g) override { calls.push_back(recording::Record(g, "van", 99)); }
    std::vector<Call> calls;
};

// Each test case builds a fresh one, because a run changes the counters, the totals and the
// project record.
struct Generation {
    std::unique_ptr<Global_Block> g = std::make_unique<Global_Block>();
    Recording_Engine engine;
    Generation() {
        // Row codes count from 5 and type codes from 20, which is where $M005 and $T020 in the
        // expectations come from.
        g->Item_Counter[1] = 5;
        g->Item_Counter[2] = 20;
        g->Result_Output.Buffering = 1;
        auto& v = g->GENBA.D1;
        // 19.5 turns the van's daily figures into monthly ones, 125 and 0.5 enter the overtime
        // formula, and 30 and 2.89 the gasoline formula.
        v[9] = 19.5;
        v[10] = 125;
        v[11] = 0.5;
        v[12] = 30;
        v[13] = 2.89;
        v[14] = 2.3;
        g->Unit_Price_Table.Code[40] = "C002";
        g->Unit_Price_Table.Price_1[40] = 64000;
        g->Unit_Price_Table.Code[41] = "C004";
        g->Unit_Price_Table.Price_1[41] = 16000;
    }
    // Returns a copy of the calls since construction, so a second run on the same object would
    // also return those of the first.
    std::vector<Call> Generate() {
        sekou::Sekou_Generate(*g, engine);
        return engine.calls;
    }
};

}  // namespace

TEST(SekouGenerator, EngineersShareARowAndOvertimeTakesItsOwn) {
    Generation run;
    auto& r = run.g->GENBA;
    for (std::size_t d = 1; d <= 3; ++d) r.I1[d] = 1;
    r.D1[1] = 4;
    r.D1[2] = 3;
    r.D1[3] = 20;
    r.D1[7] = 1;  // 技師（Ｂ）
    run.g->GENBA_JYOKEN.D2[6] = 1;
    const auto calls = run.Generate();
    ASSERT_EQ(calls.size(), 3u);
    const char* titles[] = {"管理技術者", "現場技術者", "超過勤務"};
    const char* units[] = {"回", "月", "時間"};
    const char* rows[] = {"$M005", "$M005", "$M006"};
    for (std::size_t d = 0; d < 3; ++d) {
        EXPECT_EQ(calls[d].title, titles[d]);
        EXPECT_EQ(calls[d].unit, units[d]);
        EXPECT_EQ(calls[d].row_code, rows[d]);
        // The three entries take $T020, $T021 and $T022, one number each even where they share a
        // row.
        EXPECT_EQ(calls[d].type_code, "$T0" + std::to_string(20 + d));
        EXPECT_EQ(calls[d].mode, static_cast<int>(d + 1));
        EXPECT_EQ(calls[d].label_13, "直接人件費");
        EXPECT_EQ(calls[d].text_49, "技術経費率(%)=");
    }
    EXPECT_EQ(calls[0].row_name, "一般勤務");
    EXPECT_EQ(calls[2].row_name, "超過勤務");
    // 16,000 / 8 is 2,000 an hour, times 1.25 is 2,500, times 0.5 is 1,250. The text is held in
    // quotes because its grouped numbers contain commas; the gasoline formula has none and goes
    // without.
    EXPECT_EQ(calls[2].pair_15, "\"超過勤務時間単価 ＝ 16,000 × 1 / 8 × 125.0 / 100 × 0.5 ＝ 1,250\"");
    EXPECT_EQ(calls[0].pair_15, "");
    // The overhead follows on row 7, after the row the engineers close.
    EXPECT_NE(run.g->Result_Output.Text.find("$M007\r\n 7 \r\n諸経費\r\n"), std::string::npos);
    // Only the three engineers took a type number; the overhead entry leaves the counter alone.
    EXPECT_EQ(run.g->Item_Counter[2], 23);
}

TEST(SekouGenerator, OvertimeAloneAndAnUnchosenGrade) {
    Generation run;
    run.g->GENBA.I1[3] = 1;
    run.g->GENBA.D1[3] = 10;
    run.g->GENBA.D1[7] = -1;  // priced as 主任技師
    run.g->GENBA_JYOKEN.D1[1] = 1;
    run.g->GENBA_JYOKEN.D1[2] = 30000;
    const auto calls = run.Generate();
    ASSERT_EQ(calls.size(), 1u);
    // Row 5 belongs to the ordinary engineers and is passed over even when none is ticked.
    EXPECT_EQ(calls[0].row_code, "$M006");
    EXPECT_EQ(calls[0].pair_15, "\"超過勤務時間単価 ＝ 64,000 × 1 / 8 × 125.0 / 100 × 0.5 ＝ 5,000\"");
    const std::string& text = run.g->Result_Output.Text;
    // The entries after it start two rows on.
    EXPECT_NE(text.find("$M007\r\n 7 \r\n旅費交通費\r\n"), std::string::npos);
    EXPECT_NE(text.find("$M008\r\n 8 \r\n諸経費\r\n"), std::string::npos);
}

TEST(SekouGenerator, LightVanAloneSkipsTheEngineersRowAndMakesNoOverhead) {
    for (bool months : {false, true}) {
        Generation run;
        auto& r = run.g->GENBA;
        r.I1[4] = 1;
        // Both cases cover the same time: 3 months of 19.5 days are 58.5 days.
        r.D1[4] = months ? 3 : 58.5;
        r.D1[5] = 24;
        r.D1[8] = months ? 1 : 0;
        const auto calls = run.Generate();
        ASSERT_EQ(calls.size(), 1u);
        const Call& van = calls[0];
        EXPECT_EQ(van.engine, "van");
        EXPECT_EQ(van.file, "NORIN_SOKUF-00.bug");
        EXPECT_EQ(van.variant, 1);
        EXPECT_EQ(van.mode, 4);
        EXPECT_EQ(van.row_code, "$M006");  // row 5 is skipped
        EXPECT_EQ(van.row_name, "運転経費");
        EXPECT_EQ(van.type_code, "$T020");
        EXPECT_EQ(van.unit, months ? "台月" : "台日");
        EXPECT_EQ(van.qty, months ? 3 : 58.5);
        EXPECT_EQ(van.rate_15, 0);
        // By months each daily figure is multiplied by 19.5: 24 gives 468, 30 gives 585 and 2.89
        // gives 56.4. The result matches the entered 2.3 × 19.5 = 44.85, shown as 44.9; working it
        // out from the printed factors would give 45.1.
        EXPECT_EQ(van.pair_15, months ? "ガソリン数量 ＝ 468.0 / 585.0 × 56.4 ＝ 44.9"
                                      : "ガソリン数量 ＝ 24.0 / 30.0 × 2.9 ＝ 2.3");
        // The van's entry carries $T020 yet leaves the counter at 20, whereas three engineers move
        // it to 23.
        EXPECT_EQ(run.g->Item_Counter[2], 20);
        // The van's cost of 99 does not by itself bring an overhead entry.
        EXPECT_EQ(run.g->Result_Output.Text.find("諸経費"), std::string::npos);
    }
}

TEST(SekouGenerator, NothingTickedAndTheDefaultRate) {
    Generation run;
    run.g->GENBA.I1[1] = 1;  // ticked with no quantity
    run.g->Engine_Given_Flag = 1;
    EXPECT_TRUE(run.Generate().empty());
    EXPECT_TRUE(run.g->Result_Output.Text.empty());
    // The row counter moves on by one even though no entry was written.
    EXPECT_EQ(run.g->Item_Counter[1], 6);
    EXPECT_EQ(run.g->GENBA_JYOKEN.D2[2], 20);  // stored back into the record
    EXPECT_EQ(run.g->Engine_Given_Flag, 0);
    Generation personnel;  // an extra personnel item brings the overhead at 20 %
    // Names and amounts sit in pairs, here the second personnel pair; the amount is typed text.
    personnel.g->GENBA_JYOKEN.S1[3] = "安全管理";
    personnel.g->GENBA_JYOKEN.S1[4] = "80000";
    personnel.g->GENBA_JYOKEN.S2[1] = "通信費";
    personnel.g->GENBA_JYOKEN.S2[2] = "15000";
    personnel.Generate();
    const std::string& text = personnel.g->Result_Output.Text;
    EXPECT_NE(text.find("$M005\r\n 5 \r\n直接人件費 安全管理\r\n"), std::string::npos);
    EXPECT_NE(text.find("$M006\r\n 6 \r\n直接経費 通信費\r\n"), std::string::npos);
    EXPECT_NE(text.find("技術経費,技術経費  , 20 ,％"), std::string::npos);
    // The 15,000 of direct expense stays out of this total, which holds the personnel cost alone.
    EXPECT_EQ(personnel.g->Domain_Totals[1], 80000);
}

TEST(SekouGenerator, NumbersAbove999TakeTheDigitsTheyNeed) {
    Generation run;
    run.g->Item_Counter[1] = 1000;
    run.g->Item_Counter[2] = 999;
    auto& r = run.g->GENBA;
    r.I1[1] = 1;
    r.I1[2] = 1;
    r.D1[1] = 1;
    r.D1[2] = 1;
    const auto calls = run.Generate();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].type_code, "$T0999");  // not the running costs' unit-price table code "$T999"
    // 1000 already has four digits, so it gets no leading zero.
    EXPECT_EQ(calls[1].type_code, "$T1000");
    EXPECT_EQ(calls[1].row_code, "$M1000");
}

// An engineer's quantity that cannot be priced makes no entry and no overhead and is named with its form
// after the run; the extra items are priced at their amounts as typed, grouped digits as the number they
// show.
TEST(SekouGenerator, QuantitiesAndTypedAmountsThatCannotBePricedAreNamedNotPriced) {
    for (const calc_test::Quantity_Case& c : calc_test::Quantity_Cases()) {
        SCOPED_TRACE(c.name);
        Generation run;
        run.g->GENBA.I1[1] = 1;
        run.g->GENBA.D1[1] = c.qty;
        const auto calls = run.Generate();
        // A zero quantity makes no entry even when it is not a fault.
        const bool priced = !c.fault && c.qty != 0;
        ASSERT_EQ(calls.size(), priced ? 1u : 0u);
        // With no entry expected there is no first call to look at.
        if (priced) {
            EXPECT_EQ(calls[0].qty, c.qty);
        }
        // The engineer is the only cost in this project, so the overhead must appear and vanish
        // with it.
        EXPECT_EQ(run.g->Result_Output.Text.find("諸経費") != std::string::npos, priced);
        EXPECT_EQ(run.g->Calc_Run_Notes.Unpriced_Entries,
                  calc_test::Notes(c.fault,
                                   calc_test::Named("現場技術業務 一般勤務「管理技術者」", c, "現場技術")));
    }
    for (const calc_test::Amount_Case& c : calc_test::Amount_Cases()) {
        SCOPED_TRACE(c.text);
        Generation run;
        run.g->GENBA_JYOKEN.S1[1] = "交通誘導員";
        run.g->GENBA_JYOKEN.S1[2] = c.text;
        run.Generate();
        const std::string& text = run.g->Result_Output.Text;
        // For an amount of 0 this looks for a line priced at 0 and requires that there is none.
        EXPECT_EQ(text.find("直接人件費 交通誘導員,直接人件費 交通誘導員  , 1 ,式," +
                            common::Number_Text(c.amount)) != std::string::npos,
                  c.amount != 0);
        EXPECT_EQ(run.g->Calc_Run_Notes.Unpriced_Entries,
                  calc_test::Notes(c.fault, calc_test::Named("現場技術業務", "交通誘導員", c)));
    }
}
