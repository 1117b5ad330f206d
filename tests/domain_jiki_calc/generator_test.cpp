// The magnetic generator against a recording engine: which table, quantity, unit, title, hand-over pairs,
// factor and mode each record gives, the rows and item codes, the machine-operation items and the closing
// entries.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "estimator/calc/calc_result_file.h"
#include "estimator/domains/jiki/bukake_jikitan_henka.h"
#include "estimator/domains/jiki/bukake_jikitan_main.h"
#include "estimator_calc/typed_quantities.h"

using namespace valkaro;

namespace {

// A snapshot of what the generator had set in the global block when it called the engine. The
// values are copied because Buka_Calc clears the item record before it returns; a reference kept
// for the later checks would show an emptied entry.
struct Call {
    std::string file, title, unit, type_code, row_code, correction_text;
    double qty = 0, factor = 0, mode = 0;
    // Unlabelled slots are skipped, so an index here counts labelled pairs and is not the slot
    // number: pairs[1] is slot 2 only if slot 1 has a label too.
    std::vector<std::pair<std::string, double>> pairs;  // the pairs 1 to 5 that carry a label
    // Both flags are read during the call. Jiki_Base100_Flag is back at 0 when a run ends, so a
    // check made afterwards could not tell which entry had it set.
    int base100 = 0, shozatu = 0;
};

// Stands in for the pricing engine through its two virtual calls. It reads no table and prices
// nothing, so these tests need no fixture files, and the totals it hands back are constants.
class Recording_Engine : public jiki::Jiki_Engine {
  public:
    void Kikai_Cost_Calc(Global_Block&) override { ++kikai; }
    // The order matters: first the entry is recorded, then the item record is cleared, then the
    // totals are handed back for the generator to add up.
    void Buka_Calc(Global_Block& g) override {
        const Calc_Item_Record& c = g.Calc_Item;
        Call call;
        call.file = g.Engine_Args.Table_File_Name;
        call.title = c.Sheet_Title;
        call.unit = c.Base_Unit;
        call.type_code = c.Type_Code;
        call.row_code = c.Row_Code;
        call.correction_text = g.Correction_Text;
        call.qty = c.Base_Qty;
        call.factor = c.Value_48;
        call.mode = g.Work_Mode_Flags.Jiki_Calc_Mode;
        for (int k = 1; k <= 5; ++k)
            if (!c.Corr_Labels[k].empty()) call.pairs.emplace_back(c.Corr_Labels[k], c.Corr_Rates[k]);
        call.base100 = g.Engine_Switches.Jiki_Base100_Flag;
        call.shozatu = g.Work_Mode_Flags.Jiki_Shozatu_Flag;
        calls.push_back(call);
        // As a write does: nothing of the entry passes to the next.
        calc::Clear_Calc_Item(g);
        // Two unequal constants: one summed entry adds 1000 to Domain_Totals[1] and 400 to
        // Domain_Totals[2], so a sum shows how many entries went in and a swap of the two would be
        // noticed.
        g.Running_Totals.Item_Labour_Total = 1000;
        g.Running_Totals.Item_Design_Total = 400;
    }
    int kikai = 0;
    std::vector<Call> calls;
};

// One run with its own global block and recorder. The recorder is not emptied between runs, so a
// test makes a new Generation for each case; ticks, counters and calls of one case would otherwise
// show up in the next.
struct Generation {
    std::unique_ptr<Global_Block> g = std::make_unique<Global_Block>();
    Recording_Engine engine;
    // Ticks and values must be set before this call. Both item counters are reset to 1 here, so
    // the first row is $M001 and the first type $T001; a test that needs another starting number
    // has to call Jiki_Generate itself.
    std::vector<Call> Generate() {
        g->Item_Counter[1] = 1;
        g->Item_Counter[2] = 1;
        g->Result_Output.Buffering = 1;  // the closing writers' entries stay in memory
        jiki::Jiki_Generate(*g, engine);
        return engine.calls;
    }
};

}  // namespace

TEST(JikiGenerator, SectionOneItemsFromTheirRecords) {
    struct Case {
        const char* name;
        int flag;
        // Pairs of an index into D1 and the value to put there. The index is given apart from the
        // tick because the two can differ: report copies are tick 7 but value 9.
        std::vector<std::pair<int, double>> values;
        const char* file;
        const char* title;
        double qty;
        const char* unit;
    };
    // Planning is always one 式 in these cases and its area just picks the table: 5000 already
    // takes JIKIA-20, while 4999 and a missing area take JIKIA-30. Analysis without an area falls
    // back to 10000 ㎡ instead of being left out.
    const Case cases[] = {
        {"analysis without area", 5, {}, "JIKIA-50.bug", "資料解析", 10000, "㎡"},
        {"analysis 25000", 5, {{5, 25000}}, "JIKIA-50.bug", "資料解析", 25000, "㎡"},
        {"planning 5000", 3, {{3, 5000}}, "JIKIA-20.bug", "計画準備 5000㎡以上", 1, "式"},
        {"planning 4999", 3, {{3, 4999}}, "JIKIA-30.bug", "計画準備 5000㎡未満", 1, "式"},
        {"planning without area", 3, {}, "JIKIA-30.bug", "計画準備 5000㎡未満", 1, "式"},
        {"clearing", 1, {{1, 800}}, "JIKIA-00.bug", "伐　採", 800, "㎡"},
        {"check points", 6, {{6, 12}}, "JIKIA-60.bug", "確認探査", 12, "点"},
        {"report copies", 7, {{9, 3}}, "JIKIA-70.bug", "報告書作成", 3, "部"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Generation run;
        run.g->JIKI_SUIHEI.I1[static_cast<std::size_t>(c.flag)] = 1;
        for (auto [n, v] : c.values) run.g->JIKI_SUIHEI.D1[static_cast<std::size_t>(n)] = v;
        const auto calls = run.Generate();
        // An assertion rather than an expectation, as calls[0] is read next and must exist.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].file, c.file);
        EXPECT_EQ(calls[0].title, c.title);
        EXPECT_EQ(calls[0].qty, c.qty);
        EXPECT_EQ(calls[0].unit, c.unit);
        EXPECT_EQ(calls[0].type_code, "$T001");
        EXPECT_EQ(calls[0].shozatu, 0);
        // The machine cost calculation is requested once per run, even though none of these cases
        // has a machine-operation item.
        EXPECT_EQ(run.engine.kikai, 1);
    }
}

TEST(JikiGenerator, TransportValuesOfBothHorizontalStandards) {
    for (int section : {1, 3}) {
        SCOPED_TRACE(section);
        Generation run;
        // Both standards share one record type, so the same tick and value indexes serve either
        // section.
        auto& r = section == 1 ? run.g->JIKI_SUIHEI : run.g->JIKI_SUIHEI_KO;
        r.I1[2] = 1;
        r.D1[2] = 12345;
        const auto calls = run.Generate();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].mode, 1);
        EXPECT_EQ(calls[0].qty, 1);
        EXPECT_EQ(calls[0].unit, section == 1 ? "式" : "業務");
        ASSERT_EQ(calls[0].pairs.size(), 3u);
        EXPECT_EQ(calls[0].pairs[0].first, "ガソリン");
        // 12345 / 5000 = 2.469, cut to 2.4 van days and not rounded to 2.5. The gasoline follows
        // from the cut figure: 2.4 × 2.9 = 6.96 in section 1 and 2.4 × 2.6 = 6.24 in section 3.
        EXPECT_DOUBLE_EQ(calls[0].pairs[0].second, section == 1 ? 6.96 : 6.24);
        EXPECT_EQ(calls[0].pairs[1], (std::pair<std::string, double>{"ライトバン", 2.4}));
        EXPECT_EQ(calls[0].pairs[2], (std::pair<std::string, double>{"面積", 12345}));
        // The three pairs are values handed to the engine, not corrections, so they leave the
        // factor at 1.
        EXPECT_EQ(calls[0].factor, 1);
    }
    Generation run;  // no area: no pairs, but the entry with its mode
    run.g->JIKI_SUIHEI.I1[2] = 1;
    const auto calls = run.Generate();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].pairs.empty());
    EXPECT_EQ(calls[0].mode, 1);
}

TEST(JikiGenerator, TerrainFactorOfTheExplorationItem) {
    struct Case {
        double land_use, terrain;
        std::vector<std::pair<std::string, double>> pairs;
        double factor;
    };
    // The pair holds the increase and the factor is 1 plus it: 0.3 gives 1.3, and 1.0 gives 2.0.
    // With land use -1 the terrain is ignored, so there is neither a pair nor a change of factor.
    const Case cases[] = {
        {3, 2, {{"地形（森林 : 山地）による変化率＝", 1.0}}, 2.0},
        {0, 0, {}, 1},
        {2, 1, {{"地形（原野 : 丘陸地）による変化率＝", 0.3}}, 1.3},
        {-1, 2, {}, 1},
    };
    for (const Case& c : cases) {
        Generation run;
        run.g->JIKI_SUIHEI.I1[4] = 1;
        run.g->JIKI_SUIHEI.D1[4] = 3000;
        run.g->JIKI_SUIHEI.D1[7] = c.land_use;
        run.g->JIKI_SUIHEI.D1[8] = c.terrain;
        const auto calls = run.Generate();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].file, "JIKIA-40.bug");
        EXPECT_EQ(calls[0].pairs, c.pairs) << c.land_use << "/" << c.terrain;
        EXPECT_DOUBLE_EQ(calls[0].factor, c.factor);
    }
}

TEST(JikiGenerator, CraneHoursOfTheVerticalTransport) {
    // Distance and expected crane hours. A distance of 0 still makes an entry, with 1 hour.
    const std::pair<double, double> cases[] = {{0, 1}, {10, 1.66}, {45, 4}};
    for (auto [km, hours] : cases) {
        Generation run;
        run.g->JIKI_ENTYOKU.I1[1] = 1;
        run.g->JIKI_ENTYOKU.D1[1] = km;
        const auto calls = run.Generate();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].file, "JIKIB-00.bug");
        // Without a soil correction the crane hours are the first pair, which mode 3 tells the
        // engine.
        EXPECT_EQ(calls[0].mode, 3);
        EXPECT_EQ(calls[0].pairs, (std::vector<std::pair<std::string, double>>{{"クレーン", hours}})) << km;
        EXPECT_EQ(calls[0].shozatu, 1);
        EXPECT_EQ(calls[0].correction_text, "");
    }
}

TEST(JikiGenerator, LimestoneOnEveryVerticalAndMachineEntry) {
    Generation run;
    auto& r = run.g->JIKI_ENTYOKU;
    // Ticks 1, 4 and 6 make one entry each and tick 6 also brings the three machine items, hence
    // six calls. Tick 11 makes no entry; it turns on the soil correction, whose kind is value 11.
    for (int f : {1, 4, 6, 11}) r.I1[static_cast<std::size_t>(f)] = 1;
    r.D1[1] = 10;
    r.D1[2] = 20;
    r.D1[4] = 15;
    r.D1[11] = 2;
    const auto calls = run.Generate();
    ASSERT_EQ(calls.size(), 6u);
    for (const Call& c : calls) {
        SCOPED_TRACE(c.file);
        // Unlike the terrain pair, the soil pair holds the factor itself, so 0.37 appears in both
        // places.
        EXPECT_DOUBLE_EQ(c.factor, 0.37);
        ASSERT_GE(c.pairs.size(), 1u);
        EXPECT_EQ(c.pairs[0].second, 0.37);
    }
    EXPECT_EQ(calls[0].pairs[0].first, "土質（石灰岩）による変化率＝");
    EXPECT_EQ(calls[0].pairs[1], (std::pair<std::string, double>{"クレーン", 1.66}));
    // The soil has taken the first pair and moved the crane hours to the second. Mode 4 says so;
    // under mode 3 the engine would take the soil rate for the hours.
    EXPECT_EQ(calls[0].mode, 4);
    EXPECT_EQ(calls[0].correction_text, "1");
    EXPECT_EQ(calls[3].pairs[0].first, "土質による変化率＝");  // the machine items
    EXPECT_EQ(calls[3].correction_text, "");
    // Soils 0 and 1 and one never chosen.
    const std::pair<double, std::pair<const char*, double>> soils[] = {
        {0, {"土質（粘性土）による変化率＝", 1.0}}, {1, {"土質（砂質・砂レキ土）による変化率＝", 0.9}},
        {-1, {"土質（石灰岩）による変化率＝", 0.37}}};
    // A soil of -1 gets the same label and factor as limestone, 0.37, and not a neutral 1.
    for (const auto& [soil, expected] : soils) {
        Generation one;
        one.g->JIKI_ENTYOKU.I1[2] = 1;
        one.g->JIKI_ENTYOKU.I1[11] = 1;
        one.g->JIKI_ENTYOKU.D1[11] = soil;
        const auto c = one.Generate();
        ASSERT_EQ(c.size(), 1u);
        EXPECT_EQ(c[0].pairs[0].first, expected.first);
        EXPECT_DOUBLE_EQ(c[0].factor, expected.second);
    }
}

TEST(JikiGenerator, MachineItemsFollowTheVerticalSectionOnRowsOfTheirOwn) {
    Generation run;
    run.g->JIKI_ENTYOKU.I1[6] = 1;  // rotary boring without a length: only the machine items
    run.g->Item_Counter[1] = 4;
    // Calls Jiki_Generate directly because Generate would set the row counter back to 1 and lose
    // the starting row 4.
    const auto calls = [&] {
        run.g->Item_Counter[2] = 7;
        run.g->Result_Output.Buffering = 1;
        jiki::Jiki_Generate(*run.g, run.engine);
        return run.engine.calls;
    }();
    ASSERT_EQ(calls.size(), 3u);
    const char* files[] = {"JIKIB-90.bug", "JIKIB-91.bug", "JIKIB-92.bug"};
    const char* titles[] = {"ボーリング機械", "特装運搬車", "タービンポンプ"};
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(calls[static_cast<std::size_t>(n)].file, files[n]);
        EXPECT_EQ(calls[static_cast<std::size_t>(n)].title, titles[n]);
        EXPECT_EQ(calls[static_cast<std::size_t>(n)].type_code, "$T999");
        EXPECT_EQ(calls[static_cast<std::size_t>(n)].unit, "時間");
        EXPECT_EQ(calls[static_cast<std::size_t>(n)].shozatu, 0);
        // The section's own row (4) is used up by its tick; the machines take rows 5 to 7.
        EXPECT_EQ(calls[static_cast<std::size_t>(n)].row_code, "$M00" + std::to_string(5 + n));
    }
    // Three machine items move the type counter from 7 to 10. The row counter ends at 8, the next
    // free row.
    EXPECT_EQ(run.g->Item_Counter[2], 10);
    EXPECT_EQ(run.g->Item_Counter[1], 8);
    // The recorder hands back 1000 for each of the three items, so summing them would give 3000
    // here.
    EXPECT_EQ(run.g->Domain_Totals[1], 0);  // machine items are not summed
}

TEST(JikiGenerator, LandMinistryVerticalTablesAndPoints) {
    Generation run;
    auto& r = run.g->JIKI_ENTYOKU;
    for (int f : {3, 5, 7}) r.I1[static_cast<std::size_t>(f)] = 1;
    // Value 8 selects the land-ministry type, which takes its points from value 9: the first entry
    // has quantity 40, not the 12 or 8 entered beside it.
    r.D1[8] = 1;
    r.D1[9] = 40;
    r.D1[3] = 12;
    r.D1[5] = 8;
    const auto calls = run.Generate();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].file, "JIKIB-20.bug");
    EXPECT_EQ(calls[0].qty, 40);
    EXPECT_EQ(calls[0].unit, "点");
    EXPECT_EQ(calls[0].base100, 1);
    EXPECT_EQ(calls[1].file, "JIKID-00.bug");
    EXPECT_EQ(calls[1].base100, 0);
    EXPECT_EQ(calls[2].file, "JIKID-01.bug");
    // The flag belongs to the one entry and must be lowered after it, or later entries would be
    // worked out under it. The second run checks the same when no entry is made.
    EXPECT_EQ(run.g->Engine_Switches.Jiki_Base100_Flag, 0);
    Generation none;  // points of the land-ministry type not entered: no entry
    none.g->JIKI_ENTYOKU.I1[3] = 1;
    none.g->JIKI_ENTYOKU.D1[8] = 1;
    EXPECT_TRUE(none.Generate().empty());
    EXPECT_EQ(none.g->Engine_Switches.Jiki_Base100_Flag, 0);
}

TEST(JikiGenerator, SectionThreeOrderAndSectionFourTrips) {
    Generation run;
    for (int f = 1; f <= 7; ++f) run.g->JIKI_SUIHEI_KO.I1[static_cast<std::size_t>(f)] = 1;
    // Distinct multiples of 100, so a quantity shows which value it was read from.
    for (int v = 1; v <= 6; ++v) run.g->JIKI_SUIHEI_KO.D1[static_cast<std::size_t>(v)] = 100 * v;
    run.g->JIKI_SUIHEI_OK.I1[4] = 1;
    run.g->JIKI_SUIHEI_OK.D1[8] = 12000;
    const auto calls = run.Generate();
    ASSERT_EQ(calls.size(), 8u);
    const std::vector<std::string> units = {"日", "業務", "業務", "㎡", "㎡", "㎡", "部"};
    // The entries come in the section's working order, which is neither the order of the table
    // numbers nor that of the file names.
    const std::vector<std::string> files = {"JIKIC-50.bug", "JIKIC-00.bug", "JIKIC-10.bug", "JIKIC-20.bug",
                                            "JIKIC-60.bug", "JIKIC-30.bug", "JIKIC-40.bug"};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(calls[i].unit, units[i]) << i;
        EXPECT_EQ(calls[i].file, files[i]) << i;
        EXPECT_EQ(calls[i].row_code, "$M001");
    }
    EXPECT_EQ(calls[4].qty, 600);  // 経層探査 takes value 6
    EXPECT_EQ(calls[7].file, "JIKIE-30.bug");
    // 12000 / 5000 = 2.4 trips. Section 4 moves on to row 2, while the type number runs on across
    // sections: seven entries before it make this one $T008.
    EXPECT_DOUBLE_EQ(calls[7].qty, 2.4);
    EXPECT_EQ(calls[7].unit, "回");
    EXPECT_EQ(calls[7].row_code, "$M002");
    EXPECT_EQ(calls[7].type_code, "$T008");
}

TEST(JikiGenerator, ASectionWithoutQuantitiesStillUsesItsRow) {
    Generation run;
    run.g->JIKI_SUIHEI.I1[1] = 1;  // ticked, no area
    run.g->JIKI_SUIHEI_KO.I1[4] = 1;
    run.g->JIKI_SUIHEI_KO.D1[3] = 500;
    run.g->Engine_Given_Flag = 1;  // left by an earlier domain
    const auto calls = run.Generate();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].row_code, "$M002");
    EXPECT_EQ(run.g->Engine_Given_Flag, 0);
    // Exactly one entry's totals, since the ticked section without an area adds nothing.
    EXPECT_EQ(run.g->Domain_Totals[1], 1000);
    EXPECT_EQ(run.g->Domain_Totals[2], 400);
}

TEST(JikiGenerator, ClosingEntriesInTheirOrder) {
    Generation run;
    auto& c = run.g->JIKI_JYOKEN;
    c.D1[1] = 1;
    c.D1[2] = 123456.7;
    c.S1[1] = "安全対策";
    c.S1[2] = "50,000";
    c.S1[3] = "無名";
    c.S1[4] = "金額なし";  // no number: no entry, named at the end of the run
    c.D1[3] = 1;
    c.D1[4] = 50000;
    c.D2[2] = 20;
    run.Generate();
    const std::string& text = run.g->Result_Output.Text;
    const char* rows[] = {"$M001\r\n 1 \r\n旅費交通費\r\n$T000", "$M002\r\n 2 \r\n安全対策\r\n$T000",
                          "$M003\r\n 3 \r\n保険料\r\n$T000", "$M004\r\n 4 \r\n諸経費\r\n$T000"};
    // Each search starts where the last row was found, so the rows must appear in this order and
    // not merely be present.
    std::size_t at = 0;
    for (const char* row : rows) {
        const std::size_t found = text.find(row, at);
        ASSERT_NE(found, std::string::npos) << row;
        at = found;
    }
    EXPECT_EQ(text.find("無名"), std::string::npos);
    EXPECT_EQ(
        run.g->Calc_Run_Notes.Unpriced_Entries,
        std::vector<std::string>{
            "磁気探査業務 無名: 金額「金額なし」が数値でないため計上していません（入力画面「条件入力」）"});
    // The travel cost loses its fraction, and the 50000 is the extra item typed as "50,000". The
    // insurance and overhead entries are written but add nothing to this total.
    EXPECT_EQ(run.g->Running_Totals.Magnetic_Total, 123456 + 50000);
    // Four entries used rows 1 to 4; the item without a number took no row.
    EXPECT_EQ(run.g->Item_Counter[1], 5);
}

// A quantity that cannot be priced makes no entry, adds nothing to the overhead base and is named with its
// form after the run; the extra items are priced at their amounts as typed, grouped digits as the number
// they show.
TEST(JikiGenerator, QuantitiesAndTypedAmountsThatCannotBePricedAreNamedNotPriced) {
    for (const calc_test::Quantity_Case& c : calc_test::Quantity_Cases()) {
        SCOPED_TRACE(c.name);
        Generation run;
        run.g->JIKI_SUIHEI.I1[1] = 1;
        run.g->JIKI_SUIHEI.D1[1] = c.qty;
        const auto calls = run.Generate();
        // A quantity of 0 makes no entry either, even where the case is not marked as a fault.
        const bool priced = !c.fault && c.qty != 0;
        ASSERT_EQ(calls.size(), priced ? 1u : 0u);
        if (priced) {
            EXPECT_EQ(calls[0].qty, c.qty);
        }
        EXPECT_EQ(run.g->Domain_Totals[1], priced ? 1000 : 0);
        EXPECT_EQ(
            run.g->Calc_Run_Notes.Unpriced_Entries,
            calc_test::Notes(c.fault, calc_test::Named("磁気探査業務 水平磁気探査（農林水産省）「伐　採」", c,
                                                       "水平・鉛直探査")));
    }
    for (const calc_test::Amount_Case& c : calc_test::Amount_Cases()) {
        SCOPED_TRACE(c.text);
        Generation run;
        run.g->JIKI_JYOKEN.S1[1] = "交通誘導員";
        run.g->JIKI_JYOKEN.S1[2] = c.text;
        run.Generate();
        // Amounts are cut down to whole yen before they are added.
        EXPECT_EQ(run.g->Running_Totals.Magnetic_Total, std::floor(c.amount));
        // The item's name must be in the written text exactly when its amount is not 0.
        EXPECT_EQ(run.g->Result_Output.Text.find("交通誘導員") != std::string::npos, c.amount != 0);
        EXPECT_EQ(run.g->Calc_Run_Notes.Unpriced_Entries,
                  calc_test::Notes(c.fault, calc_test::Named("磁気探査業務", "交通誘導員", c)));
    }
}
