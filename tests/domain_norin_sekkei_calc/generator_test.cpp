// Norin_Sekkei_Generate against a recording engine: record fixtures of the farm road, upland irrigation and
// farmland consolidation sections give the calls they should (table, item name, unit, quantity, pairs,
// factor, given flag, correction text, product switch); the row and item codes continue the design
// generators' numbers; and the work-volume factors over their breakpoints.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "estimator/calc/item_counter.h"
#include "support/sekkei_recording_engine.h"
#include "estimator/domains/norin_sekkei/bukake_norin_sekkei_henka.h"
#include "estimator/domains/norin_sekkei/bukake_norin_sekkei_main.h"
#include "estimator_calc/typed_quantities.h"

using namespace valkaro;
using sekkei_test::Call;
using sekkei_test::Pair_At;

namespace {

// What one call should hand the engine.
struct Want {
    // The tables below fill this struct by position, so a new field belongs at the end with a
    // default. Inserted in the middle it would shift the values of every row.
    std::string file;
    std::string title;
    std::string unit;
    double qty;
    std::vector<Pair_At> pairs;
    double factor;
    int given;
    std::string correction_text = "";
    // 0 where an increase is added to 1.0 before multiplying, as in (1.0+0.3)×2.69, because the
    // product of the listed pairs would then not be the factor. 1 where the pairs simply multiply.
    int multiply = 1;
};

// set runs on a freshly prepared block. calls is compared index by index, so the entries must
// stand in the order the generator prices them, which is not always the order in which set checks
// them.
struct Case {
    const char* name;
    std::function<void(Global_Block&)> set;
    std::vector<Want> calls;  // the agricultural entries, before the closing ones
};

class Norin_Generator_Test : public ::testing::Test {
  protected:
    // Also called by hand, from Expect and inside loops, so it must rebuild everything a run
    // touches. Keeping the old engine would leave the calls of one case in front of those of the
    // next.
    void SetUp() override {
        g = std::make_unique<Global_Block>();
        // The table year most cases run under. A case overrides it after SetUp: 1 selects the
        // older detailed upland list and writes no detailed consolidation entries, and 18 brings
        // the newer pipeline class label.
        g->Initial_Settings.Option(3) = 17;
        g->Initial_Settings.Option(12) = 1;
        g->Initial_Settings.Option(17) = 1;
        // Both counters start at 1, so the first section with something checked gets $M001 and the
        // first entry $T001.
        calc::Item_Number(*g) = 1;
        calc::Row_Number(*g) = 1;
        // The closing writers append to the run's text, not to a result file.
        g->Result_Output.Buffering = 1;
        engine = sekkei_test::Recording_Engine{};
    }
    // The returned reference looks into the engine member. The next SetUp replaces that engine, so
    // results needed later have to be read or copied before it.
    const std::vector<Call>& Run() {
        norin_sekkei::Norin_Sekkei_Generate(*g, engine);
        return engine.calls;
    }
    // Runs one table row from a clean block. A failed ASSERT leaves this function only, so a wrong
    // number of calls stops the case before it indexes past the end, and the remaining cases still
    // run. An empty calls list checks that the engine is not called at all.
    void Expect(const Case& c) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.set(*g);
        const std::vector<Call>& calls = Run();
        ASSERT_EQ(calls.size(), c.calls.size());
        for (std::size_t i = 0; i < calls.size(); ++i) {
            SCOPED_TRACE(i);
            const Call& got = calls[i];
            const Want& want = c.calls[i];
            EXPECT_EQ(got.file, want.file);
            EXPECT_EQ(got.title, want.title);
            EXPECT_EQ(got.unit, want.unit);
            EXPECT_NEAR(got.qty, want.qty, 1e-12);
            ASSERT_NO_FATAL_FAILURE(sekkei_test::Check_Pairs(got.pairs, want.pairs));
            EXPECT_NEAR(got.factor, want.factor, 1e-12);
            EXPECT_EQ(got.given, want.given);
            EXPECT_EQ(got.correction_text, want.correction_text);
            EXPECT_EQ(got.multiply, want.multiply);
            // Holds for every entry in these tables, so it is checked here and is not a field of
            // Want. The meetings, which use another mode, are not switched on in these cases.
            EXPECT_EQ(got.mode, 0);
            EXPECT_TRUE(got.excluded.empty());
        }
    }

    std::unique_ptr<Global_Block> g;
    sekkei_test::Recording_Engine engine;
};

// The farm road record with planning on, a road of `km` at `stage`, and the steps given checked.
void Road(Global_Block& g, double stage, double km, std::initializer_list<int> steps) {
    // Elements 1 and 2 are the terrain and lane choices, and -1 stands for a list never chosen.
    // Step i is ticked at D1[3 + i], so step 8 is D1[11] and step 19 is D1[22], directly below the
    // stage in D1[23]; a step number of 20 would overwrite the stage. A case that wants another
    // terrain or lane choice must set it after this call.
    auto& r = g.NSEKI_DOU;
    r.I1[1] = 1;
    r.D1[1] = -1;
    r.D1[2] = -1;
    r.D1[3] = km;
    r.D1[23] = stage;
    for (int i : steps) r.D1[3 + i] = 1;
}

const std::string Terrain_Label(const char* name) {
    return std::string("地形( ") + name + " )による補正＝";
}
const std::string Lanes_Label(const char* name) {
    return std::string("車線数( ") + name + " )による補正＝";
}

TEST_F(Norin_Generator_Test, FarmRoadSteps) {
    // In the table name the first digit after the hyphen is the stage and the rest is the step
    // less one: stage 2, step 8 reads "-27". Pairs are numbered from 1 without gaps, so lanes are
    // pair 3 when the previous stage counts and pair 2 when it does not. The factor is the plain
    // product of the pairs: 1.2 × 0.9 × 1.0 × 1.9 = 2.052.
    const Case cases[] = {
        {"detailed stage, mountains, two lanes, previous stage, 2.0 km, step 8",
         [](Global_Block& g) {
             Road(g, 2, 2.0, {8});
             g.NSEKI_DOU.D1[1] = 1;
             g.NSEKI_DOU.D1[2] = 0;
             g.NSEKI_DOU.D1[24] = 1;
         },
         {{"NORIN_SEKEA-27.bug",
           "横断面設計図作成",
           "km",
           2.0,
           {{1, Terrain_Label("山地等"), 1.2},
            {2, "前段設計による補正＝", 0.9},
            {3, Lanes_Label("２車線以上"), 1.0},
            {4, "距離による補正＝", 1.9}},
           1.2 * 0.9 * 1.0 * 1.9,
           1}}},
        {"lists never chosen: hills 1.0 and one lane 0.9; basic stage step 8 takes L",
         [](Global_Block& g) { Road(g, 1, 2.0, {8}); },
         {{"NORIN_SEKEA-17.bug",
           "横断面設計図作成",
           "km",
           2.0,
           {{1, Terrain_Label("丘陵地"), 1.0}, {2, Lanes_Label("１車線"), 0.9}, {3, "距離による補正＝", 2.0}},
           0.9 * 2.0,
           1}}},
        {"basic stage: step 18 skipped whatever its check, step 19 reads table 17 of its stage",
         [](Global_Block& g) {
             // Both steps are ticked and one call is expected. Step 19 takes number 17, the one
             // step 18 has at the detailed stage, so the name is "-117" and not "-118". The factor
             // is 0.7 × 0.9 = 0.63 because 1 km leaves the length at 1.0.
             Road(g, 1, 1.0, {18, 19});
             g.NSEKI_DOU.D1[1] = 0;
         },
         {{"NORIN_SEKEA-117.bug",
           "点検照査とりまとめ",
           "km",
           1.0,
           {{1, Terrain_Label("平坦地"), 0.7}, {2, Lanes_Label("１車線"), 0.9}, {3, "距離による補正＝", 1.0}},
           0.7 * 0.9,
           1}}},
        {"concept stage step 19 and step 1",
         [](Global_Block& g) {
             // The same 3 km gives a different length factor by step: 2.0 for the survey and 1.2
             // for the final check, so the factors are 0.9 × 2.0 = 1.8 and 0.9 × 1.2 = 1.08.
             Road(g, 0, 3.0, {1, 19});
         },
         {{"NORIN_SEKEA-00.bug",
           "現地踏査",
           "km",
           3.0,
           {{1, Terrain_Label("丘陵地"), 1.0}, {2, Lanes_Label("１車線"), 0.9}, {3, "距離による補正＝", 2.0}},
           0.9 * 2.0,
           1},
          {"NORIN_SEKEA-017.bug",
           "点検照査とりまとめ",
           "km",
           3.0,
           {{1, Terrain_Label("丘陵地"), 1.0}, {2, Lanes_Label("１車線"), 0.9}, {3, "距離による補正＝", 1.2}},
           0.9 * 1.2,
           1}}},
        {"detailed stage: step 18 priced from its own table; previous stage off",
         [](Global_Block& g) { Road(g, 2, 1.0, {18}); },
         {{"NORIN_SEKEA-217.bug",
           "特別仕様書作成",
           "km",
           1.0,
           {{1, Terrain_Label("丘陵地"), 1.0}, {2, Lanes_Label("１車線"), 0.9}, {3, "距離による補正＝", 1.0}},
           0.9,
           1}}},
        {"a stage above 2, no entry of its list, is 実施設計 to the table, the length and the previous stage",
         [](Global_Block& g) {
             // The table name must carry stage digit 2, "-211", and the previous-stage pair of 0.9
             // must still be there. Used as it stands, stage 3 would ask for "-311".
             Road(g, 3, 2.0, {12});
             g.NSEKI_DOU.D1[24] = 1;
         },
         {{"NORIN_SEKEA-211.bug",
           "付帯構造物設計図作成",
           "km",
           2.0,
           {{1, Terrain_Label("丘陵地"), 1.0},
            {2, "前段設計による補正＝", 0.9},
            {3, Lanes_Label("１車線"), 0.9},
            {4, "距離による補正＝", 1.7}},
           0.9 * 0.9 * 1.7,
           1}}},
        {"planning off: nothing",
         [](Global_Block& g) {
             // The steps stay ticked. Clearing I1[1] after Road has set it shows that this one
             // switch stops the whole section.
             Road(g, 2, 2.0, {1, 2});
             g.NSEKI_DOU.I1[1] = 0;
         },
         {}},
        {"a step value other than exactly 1 is not checked",
         [](Global_Block& g) {
             // D1[4] is step 1. The comparison is with exactly 1, so a 2 does not count as a tick.
             Road(g, 2, 2.0, {});
             g.NSEKI_DOU.D1[4] = 2;
         },
         {}},
    };
    for (const Case& c : cases) Expect(c);
}

// Upland irrigation fixtures: block records with the conditions, quantities and corrections given.
void Neutral(Doubles<35>& d) {
    // Sets every user correction to 1, which adds no pair and changes no factor. Left at 0, a
    // correction brings the factor to 0, as the concept step 28 case shows.
    for (double& v : d) v = 1;
}

TEST_F(Norin_Generator_Test, UplandIrrigationSteps) {
    // Table names follow the same pattern as the farm road, with 0 for concept, 1 for basic and 2
    // for detailed. In the concept, basic and older detailed lists the factor is rounded to two
    // places, and where more than one number goes into it a last pair spells out the formula. The
    // newer detailed list gives neither the rounding nor the formula pair.
    const Case cases[] = {
        {"concept step 12, winding ground, 3.0 km: rounded product and its own formula pair",
         [](Global_Block& g) {
             // I1[29] is the concept record's switch for winding ground. Its 0.3 is an increase on
             // 1.0, so the factor is 1.3 × 2.69 = 3.497, rounded to 3.5.
             auto& r = g.NSEKI_KANGAI_1;
             Neutral(r.D2);
             r.I1[12] = 1, r.D1[12] = 3.0, r.I1[29] = 1;
         },
         {{"NORIN_SEKEB-011.bug",
           "幹線支線 管体構造計算",
           "km",
           3.0,
           {{1, "山間地による補正＝", 0.3}, {2, "距離による補正＝", 2.69}, {3, "(1.0+0.3)×2.69 =", 3.5}},
           3.5,
           1,
           "1",
           0}}},
        {"concept step 27, 120 ha: one pair, no formula pair",
         [](Global_Block& g) {
             // The area factor is worked out on hundreds of hectares: 120 ha is 1.2, which gives
             // 1.24. With a single pair there is nothing to combine, so no formula pair follows.
             auto& r = g.NSEKI_KANGAI_1;
             Neutral(r.D2);
             r.I1[27] = 1, r.D1[27] = 120;
         },
         {{"NORIN_SEKEB-026.bug",
           "工事費積算",
           "ha",
           120,
           {{1, "面積による補正＝", 1.24}},
           1.24,
           1,
           "1",
           1}}},
        {"concept step 28 with winding ground on: no increase outside its steps; a correction of 0 prices 0",
         [](Global_Block& g) {
             // Neutral is left out on purpose, so D2[28] is still 0. The area pair keeps its 0.15,
             // for 5 ha taken as 0.05, while the factor handed over becomes 0; the zero correction
             // gets no pair of its own. Step 28 takes no increase, so multiply stays 1 although
             // I1[29] is on.
             auto& r = g.NSEKI_KANGAI_1;
             r.I1[28] = 1, r.D1[28] = 5, r.I1[29] = 1;
         },
         {{"NORIN_SEKEB-027.bug",
           "点検照査とりまとめ",
           "ha",
           5,
           {{1, "面積による補正＝", 0.15}},
           0,
           1,
           "1",
           1}}},
        {"concept step 16: terraced fields, supply taps (0.67) and area; no automation leaves 16 alone",
         [](Global_Block& g) {
             // Rounding once at the end would turn 1.1 × 0.25 × 0.7 = 0.1925 into 0.19. The
             // expected 0.2 fits rounding after each product: 0.275 becomes 0.28, and 0.28 × 0.7 =
             // 0.196 becomes 0.2.
             auto& r = g.NSEKI_KANGAI_1;
             Neutral(r.D2);
             r.I1[16] = 1, r.D1[16] = 50, r.I1[30] = 1, r.I1[31] = 1;
         },
         {{"NORIN_SEKEB-015.bug",
           "末端配管 水理計算",
           "ha",
           50,
           {{1, "テラス畑・未整備による補正＝", 0.1},
            {2, "給水線までの作業による補正＝", 0.25},
            {3, "面積による補正＝", 0.7},
            {4, "(1.0+0.1)×0.25×0.7 =", 0.2}},
           0.2,
           1,
           "1",
           0}}},
        {"concept step 19 with no automation facility: 0.9; sites step 21 in 箇所",
         [](Global_Block& g) {
             // With both I1[31] and I1[32] on, step 19 takes 0.9, and 0.9 × 1.15 = 1.035 is
             // rounded to 1.04. Step 21 is counted in sites, so neither switch nor the area
             // touches it, and three sites give 2.6.
             auto& r = g.NSEKI_KANGAI_1;
             Neutral(r.D2);
             r.I1[19] = 1, r.D1[19] = 100, r.I1[31] = 1, r.I1[32] = 1;
             r.I1[21] = 1, r.D1[21] = 3;
         },
         {{"NORIN_SEKEB-018.bug",
           "末端配管 自動化施設の設計",
           "ha",
           100,
           {{1, "給水線までの作業による補正＝", 0.9}, {2, "面積による補正＝", 1.15}, {3, "0.9×1.15 =", 1.04}},
           1.04,
           1,
           "1",
           1},
          {"NORIN_SEKEB-020.bug",
           "ﾌｧｰﾑﾎﾞﾝﾄﾞ 設計図作成",
           "箇所",
           3,
           {{1, "箇所数による補正＝", 2.6}},
           2.6,
           1,
           "1",
           1}}},
        {"basic step 20: one 一式 with winding ground, no length factor; step 5 named as stored",
         [](Global_Block& g) {
             // Step 5 has no pair, so it goes out with factor 1 and the given flag off. Step 20 is
             // a lump quantity of 2 that still takes the increase, 1.0 + 0.3 = 1.3, also with the
             // given flag off. The winding-ground switch of this record is I1[47], not I1[29].
             auto& r = g.NSEKI_KANGAI11;
             for (double& v : r.D2) v = 1;
             r.I1[5] = 1, r.D1[5] = 1;
             r.I1[20] = 1, r.D1[20] = 2, r.I1[47] = 1;
         },
         {{"NORIN_SEKEB-14.bug", "ｲﾝﾃ－ｸﾚｰﾄの調査", "地区", 1, {}, 1, 0, "", 1},
          {"NORIN_SEKEB-119.bug",
           "幹線支線 ｳｵｰﾀｰﾊﾝﾏｰ計算",
           "一式",
           2,
           {{1, "山間地による補正＝", 0.3}},
           1.3,
           0,
           "",
           0}}},
        {"basic step 27: the second supply-tap step at 0.667",
         [](Global_Block& g) {
             // I1[49] is the supply-tap switch of the basic record. The step uses the three-place
             // 0.667, and 0.667 × 1.15 = 0.767 is rounded to 0.77.
             auto& r = g.NSEKI_KANGAI11;
             for (double& v : r.D2) v = 1;
             r.I1[27] = 1, r.D1[27] = 100, r.I1[49] = 1;
         },
         {{"NORIN_SEKEB-126.bug",
           "末端配管 配管計画図作成",
           "ha",
           100,
           {{1, "給水線までの作業による補正＝", 0.667},
            {2, "面積による補正＝", 1.15},
            {3, "0.667×1.15 =", 0.77}},
           0.77,
           1,
           "1",
           1}}},
        {"older detailed list, steps 12 and 13 with both increases: (1.0+0.3+0.1)",
         [](Global_Block& g) {
             // Table year 1 selects the older list and must be set before the run. The two
             // increases are added together before the area factor is applied: 1.0 + 0.3 + 0.1 =
             // 1.4, and 1.4 × 0.79 = 1.106 is rounded to 1.11.
             g.Initial_Settings.Option(3) = 1;
             auto& r = g.NSEKI_KANGAI21;
             for (double& v : r.D2) v = 1;
             r.I1[12] = 1, r.D1[12] = 60, r.I1[26] = 1, r.I1[27] = 1;
         },
         {{"NORIN_SEKEB-211.bug",
           "末端配管 縦断計画図作成",
           "ha",
           60,
           {{1, "山間地による補正＝", 0.3},
            {2, "テラス畑・未整備による補正＝", 0.1},
            {3, "面積による補正＝", 0.79},
            {4, "(1.0+0.3+0.1)×0.79 =", 1.11}},
           1.11,
           1,
           "1",
           0}}},
        {"older detailed list: the last step keeps its older name, 2/3 unrounded on step 15",
         [](Global_Block& g) {
             // The pair must hold 2.0 / 3.0 itself, since a stored 0.667 would miss it by far more
             // than 1e-12; only the formula text shortens it to 0.6667.
             g.Initial_Settings.Option(3) = 1;
             auto& r = g.NSEKI_KANGAI21;
             for (double& v : r.D2) v = 1;
             r.I1[15] = 1, r.D1[15] = 100, r.I1[28] = 1;
             r.I1[25] = 1, r.D1[25] = 100;
         },
         {{"NORIN_SEKEB-214.bug",
           "末端配管 計画図作成",
           "ha",
           100,
           {{1, "給水線までの作業による補正＝", 2.0 / 3.0},
            {2, "面積による補正＝", 1.15},
            {3, "0.6667×1.15 =", 0.77}},
           0.77,
           1,
           "1",
           1},
          {"NORIN_SEKEB-224.bug",
           "点検照査とりまとめ",
           "ha",
           100,
           {{1, "面積による補正＝", 1.15}},
           1.15,
           1,
           "1",
           1}}},
        {"newer detailed list: position 27 one 式; position 1 at 45 ha; position 3 reads index 26",
         [](Global_Block& g) {
             // List position and record element differ here. Position 3 is switched by I1[30] with
             // its quantity in D1[26], and position 28 by I1[32] with D1[28]. The table number
             // follows the quantity element less one, 26 giving "-225", while the calls come in
             // position order. The area factor goes by tens of hectares: 45 ha gives 0.4 × 4.5 +
             // 0.6 = 2.4. Position 27 has no quantity and is still priced as one 式.
             auto& r = g.NSEKI_KANGAI21;
             for (double& v : r.D2) v = 1;
             r.I1[25] = 1;                                 // position 27, quantity box empty
             r.I1[1] = 1, r.D1[1] = 45;                    // position 1
             r.I1[30] = 1, r.D1[26] = 10;                  // position 3: かんがい方式の検討
             r.I1[7] = 1, r.D1[7] = 2.04;                  // position 8: length
             r.I1[32] = 1, r.D1[28] = 15, r.D2[28] = 1.1;  // position 28 with a user correction
         },
         {{"NORIN_SEKEB-20.bug",
           "現地踏査",
           "ha",
           45,
           {{1, "面積による補正＝", 2.4}},
           0.4 * 4.5 + 0.6,
           1,
           "",
           1},
          {"NORIN_SEKEB-225.bug",
           "かんがい方式の検討",
           "ha",
           10,
           {{1, "面積による補正＝", 1.0}},
           1.0,
           1,
           "",
           1},
          {"NORIN_SEKEB-26.bug",
           "幹線支線 縦断計画図作成",
           "km",
           2.04,
           {{1, "距離による補正＝", 1.6}},
           1.6,
           1,
           "",
           1},
          {"NORIN_SEKEB-224.bug", "照査", "式", 1, {}, 1, 0, "", 1},
          {"NORIN_SEKEB-227.bug",
           "点検とりまとめ",
           "ha",
           15,
           {{1, "面積による補正＝", 1.2}, {2, "補正入力による補正＝", 1.1}},
           1.2 * 1.1,
           1,
           "",
           1}}},
    };
    for (const Case& c : cases) Expect(c);
}

TEST_F(Norin_Generator_Test, FarmlandConsolidationSteps) {
    // Generic because it is applied to the D2 arrays of both the basic and the detailed
    // consolidation record. The cases capture it by reference, so it has to outlive the table.
    auto neutral = [](auto& d) {
        for (double& v : d) v = 1;
    };
    const Case cases[] = {
        {"basic step 1, 100 ha, slope 1/50",
         [&](Global_Block& g) {
             // D1[54] holds the slope's denominator, so 50 means 1/50. 100 ha is taken as 1, which
             // gives 1.15, and the product 1.15 × 1.1 = 1.265 is handed over without the two-place
             // rounding of the upland lists.
             neutral(g.NSEKI_HOJYOU.D2);
             g.NSEKI_HOJYOU.I1[1] = 1, g.NSEKI_HOJYOU.D1[1] = 100, g.NSEKI_HOJYOU.D1[54] = 50;
         },
         {{"NORIN_SEKED-00.bug",
           "現地踏査",
           "ha",
           100,
           {{1, "面積による補正＝", 1.15}, {2, "地形による補正＝", 1.1}},
           1.15 * 1.1,
           1}}},
        {"basic step 36 cast in place, 2 sites; step 12 after step 9: no factor, given 0",
         [&](Global_Block& g) {
             // Step 12 is counted in districts and takes no factor. The given flag raised for step
             // 9 must be off again for it and back on for step 36, so a flag left over from one
             // entry shows up here. D1[55] is the cast-in-place option, and the last factor is 0.6
             // × 1.8 = 1.08.
             auto& r = g.NSEKI_HOJYOU;
             neutral(r.D2);
             r.I1[9] = 1, r.D1[9] = 3;
             r.I1[12] = 1, r.D1[12] = 2;
             r.I1[36] = 1, r.D1[36] = 2, r.D1[55] = 1;
         },
         {{"NORIN_SEKED-08.bug",
           "各種取付点平面位置調査",
           "箇所",
           3,
           {{1, "箇所数による補正＝", 2.6}},
           2.6,
           1},
          {"NORIN_SEKED-011.bug", "経済効果算定資料", "地区", 2, {}, 1, 0},
          {"NORIN_SEKED-035.bug",
           "農道橋梁工 数量計算",
           "箇所",
           2,
           {{1, "現場宇打ちコンクリートによる補正＝", 0.6}, {2, "箇所数による補正＝", 1.8}},
           0.6 * 1.8,
           1}}},
        {"basic step 35 with both bridge options: the precast pair alone; slope 150 still listed at 1.0",
         [&](Global_Block& g) {
             // D1[55] and D1[56] are both on, and only the precast 0.3 of D1[56] may count; with
             // the two multiplied the factor would be 0.18. A terrain factor of 1.0 is still
             // listed as a pair, while a user correction is listed only when it differs from 1.
             auto& r = g.NSEKI_HOJYOU;
             neutral(r.D2);
             r.I1[35] = 1, r.D1[35] = 1, r.D1[55] = 1, r.D1[56] = 1;
             r.I1[53] = 1, r.D1[53] = 20, r.D1[54] = 150, r.D2[53] = 0.9;
         },
         {{"NORIN_SEKED-034.bug",
           "農道橋梁工 設計図作成",
           "箇所",
           1,
           {{1, "二次製品による補正＝", 0.3}, {2, "箇所数による補正＝", 1.0}},
           0.3,
           1},
          {"NORIN_SEKED-052.bug",
           "点検照査とりまとめ",
           "ha",
           20,
           {{1, "面積による補正＝", 0.27}, {2, "地形による補正＝", 1.0}, {3, "補正入力による補正＝", 0.9}},
           0.27 * 1.0 * 0.9,
           1}}},
        {"basic length step 33 at 3 km",
         [&](Global_Block& g) {
             neutral(g.NSEKI_HOJYOU.D2);
             g.NSEKI_HOJYOU.I1[33] = 1, g.NSEKI_HOJYOU.D1[33] = 3;
         },
         {{"NORIN_SEKED-032.bug", "付帯工設計", "km", 3, {{1, "距離による補正＝", 2.69}}, 2.69, 1}}},
        {"detailed positions 1 and 10 at 45 ha, 15 without a factor, 40 with an empty quantity",
         [&](Global_Block& g) {
             // For a further step k the switch is I1[33 + k] and the quantity D1[36 + k], so step
             // 2 uses 35 and 38 and step 5 uses 38 and 41. The table number follows the switch
             // less one: 35 gives "-134". Its area factor is worked out on units of 30 ha, 0.3 ×
             // 1.5 + 0.7 = 1.15, although main step 1 gives 1.25 for the same 45 ha.
             auto& r = g.NSEKI_HOJYOU1_2;
             neutral(r.D2);
             r.I1[1] = 1, r.D1[1] = 45;
             r.I1[35] = 1, r.D1[38] = 45;  // further step 2
             r.I1[38] = 1, r.D1[41] = 7;   // further step 5
             r.I1[33] = 1;                 // main step 33, position 40
         },
         {{"NORIN_SEKED-10.bug", "現地踏査", "ha", 45, {{1, "面積による補正＝", 1.25}}, 1.25, 1},
          {"NORIN_SEKED-134.bug",
           "道路規模の検討",
           "ha",
           45,
           {{1, "面積による補正＝", 1.15}},
           0.3 * 1.5 + 0.7,
           1},
          {"NORIN_SEKED-137.bug", "用水収支計算", "式", 7, {}, 1, 0},
          {"NORIN_SEKED-132.bug", "照査", "式", 1, {}, 1, 0}}},
        {"detailed length and sites positions; a further step's correction of 1 adds no pair",
         [&](Global_Block& g) {
             // 1.96 km here and 2.04 km in the upland list both expect 1.6, as if the length were
             // taken to one decimal first; the quantity itself keeps its digits. The 0.5 in D2[40]
             // is a trap: further step 8 must not pick it up, or its factor would be halved.
             auto& r = g.NSEKI_HOJYOU1_2;
             neutral(r.D2);
             r.I1[18] = 1, r.D1[18] = 1.96;                // position 25
             r.I1[22] = 1, r.D1[22] = 3, r.D2[22] = 1.2;   // position 29
             r.I1[41] = 1, r.D1[44] = 30, r.D2[40] = 0.5;  // further step 8; element 40 is not its own
         },
         {{"NORIN_SEKED-117.bug",
           "送配水路工 水利計算構造計算",
           "km",
           1.96,
           {{1, "距離による補正＝", 1.6}},
           1.6,
           1},
          {"NORIN_SEKED-121.bug",
           "農道橋梁工 設計図作成",
           "箇所",
           3,
           {{1, "箇所数による補正＝", 2.2}, {2, "補正入力による補正＝", 1.2}},
           2.2 * 1.2,
           1},
          {"NORIN_SEKED-140.bug", "点検とりまとめ", "ha", 30, {{1, "面積による補正＝", 1.0}}, 1.0, 1}}},
        {"a negative quantity is not priced",
         [&](Global_Block& g) {
             // The other inputs are those of the first case, so the sign of the quantity is the
             // one reason left for the empty result.
             neutral(g.NSEKI_HOJYOU.D2);
             g.NSEKI_HOJYOU.I1[1] = 1, g.NSEKI_HOJYOU.D1[1] = -5, g.NSEKI_HOJYOU.D1[54] = 50;
         },
         {}},
        {"an older table year writes no detailed entry",
         [&](Global_Block& g) {
             g.Initial_Settings.Option(3) = 1;
             g.NSEKI_HOJYOU1_2.I1[1] = 1, g.NSEKI_HOJYOU1_2.D1[1] = 45;
         },
         {}},
    };
    for (const Case& c : cases) Expect(c);
}

// Row k of a waterworks record in use, with the elements given.
template <class Record>
void Water_Row(Record& r, int k, std::initializer_list<std::pair<int, double>> values) {
    // Each record keeps one array per row: D1 for row 1, D2 for row 2 and, where it exists, D3 for
    // row 3. Asking for row 3 on a record without D3 would write into row 2. In values the first
    // number is the element: 1 is the flow class and 2 the length. Element 3 is the stage with the
    // steps from 4 on, except in the tunnel record, where the stage is element 4 and the steps
    // start at 5.
    r.I1[k] = 1;
    auto& run = k == 1 ? r.D1 : r.D2;
    double* v = run.data();
    // The test is made at compile time so that the D3 branch is dropped for records without that
    // member; an ordinary if would not compile for them.
    if constexpr (requires { r.D3; }) {
        if (k == 3) v = r.D3.data();
    }
    for (const auto& [n, value] : values) v[n] = value;
}

// The expected pairs of a step that takes no correction but the length. The same rate is then also
// the expected factor.
std::vector<Pair_At> Length_Only(double rate) {
    return {{1, "距離による補正＝", rate}};
}

TEST_F(Norin_Generator_Test, WaterwayRoutePlanningRows) {
    const Case cases[] = {
        {"irrigation route, class 0, basic stage, 1.24 km: L 1.2 by step",
         [](Global_Block& g) {
             // Ticks are at the step number plus 3, so element 12 is step 9 and reads "-18". The
             // expected factors treat 1.24 km as 1.2: step 9 takes that length as it is, and the
             // others give it less weight, 1.1 and 1.02.
             Water_Row(g.NSEKI_YOUROSEN, 1, {{1, 0}, {2, 1.24}, {3, 1}, {4, 1}, {7, 1}, {12, 1}, {15, 1}});
         },
         {{"NORIN_SEKEE-10.bug", "基本設計 Q＜2m3/S 概略路線の検討", "km", 1.24, Length_Only(1.1), 1.1, 1},
          {"NORIN_SEKEE-13.bug", "基本設計 Q＜2m3/S 資料の検討", "km", 1.24, Length_Only(1.02), 1.02, 1},
          {"NORIN_SEKEE-18.bug", "基本設計 Q＜2m3/S 平面縦断図作成", "km", 1.24, Length_Only(1.2), 1.2, 1},
          {"NORIN_SEKEE-111.bug", "基本設計 Q＜2m3/S 点検照査とりまとめ", "km", 1.24, Length_Only(1.02), 1.02,
           1}}},
        {"drainage route row 2 at the detailed stage: composite off step 9, previous stage and new addition "
         "0.65 twice",
         [](Global_Block& g) {
             // Elements 16, 17 and 18 are the composite, previous-stage and new-addition options.
             // Step 8 takes all three, 0.8 × 0.65 × 0.65 × 1.5 = 0.507. Step 9 leaves out the
             // composite one, so its pairs are numbered from 1 again and the factor is 0.845.
             Water_Row(g.NSEKI_HAIROSEN, 2,
                       {{1, 2}, {2, 2.0}, {3, 2}, {11, 1}, {12, 1}, {16, 1}, {17, 1}, {18, 1}});
         },
         {{"NORIN_SEKEP-27.bug",
           "実施設計 30≦Q＜50m3/S 路線比較検討",
           "km",
           2.0,
           {{1, "複合設計による補正＝", 0.8},
            {2, "前段設計による補正＝", 0.65},
            {3, "新規追加及び位置変更による補正＝", 0.65},
            {4, "距離による補正＝", 1.5}},
           0.8 * 0.65 * 0.65 * 1.5,
           1},
          {"NORIN_SEKEP-28.bug",
           "実施設計 30≦Q＜50m3/S 平面縦断図作成",
           "km",
           2.0,
           {{1, "前段設計による補正＝", 0.65},
            {2, "新規追加及び位置変更による補正＝", 0.65},
            {3, "距離による補正＝", 2.0}},
           0.65 * 0.65 * 2.0,
           1}}},
        {"irrigation route row 3 at the concept stage: the previous-stage switch changes nothing",
         [](Global_Block& g) {
             Water_Row(g.NSEKI_YOUROSEN, 3, {{1, 2}, {2, 3}, {3, 0}, {4, 1}, {17, 1}});
         },
         {{"NORIN_SEKEG-00.bug", "構想設計 10≦Q＜15m3/S 概略路線の検討", "km", 3, Length_Only(2.0), 2.0, 1}}},
        {"pipeline route: its own families, composite off step 9 only",
         [](Global_Block& g) {
             // This record has eleven steps, so element 15 is the composite option and not a
             // twelfth step. Row 1 ticks it with step 9, where no pair may appear; row 2 ticks it
             // with step 11, where 0.8 must.
             Water_Row(g.NSEKI_PIPROSEN1, 1, {{1, 0}, {2, 1}, {3, 1}, {12, 1}, {15, 1}});
             Water_Row(g.NSEKI_PIPROSEN1, 2, {{1, 1}, {2, 1}, {3, 0}, {14, 1}, {15, 1}});
         },
         {{"NORIN_SEKET-18.bug", "基本設計 0.1≦Q＜2m3/S 路線計画図作成", "km", 1, Length_Only(1.0), 1.0, 1},
          {"NORIN_SEKEU-010.bug",
           "構想設計 2≦Q＜15m3/S 点検照査とりまとめ",
           "km",
           1,
           {{1, "複合設計による補正＝", 0.8}, {2, "距離による補正＝", 1.0}},
           0.8,
           1}}},
        {"a row checked without its steps, or with a quantity of 0: nothing",
         [](Global_Block& g) {
             // Two separate reasons for silence: row 1 has a length but no step, and row 2 has a
             // step but a length of 0.
             Water_Row(g.NSEKI_YOUROSEN, 1, {{1, 0}, {2, 1}, {3, 1}});
             Water_Row(g.NSEKI_YOUROSEN, 2, {{1, 0}, {2, 0}, {3, 1}, {4, 1}});
         },
         {}},
    };
    for (const Case& c : cases) Expect(c);
}

TEST_F(Norin_Generator_Test, WaterwayStructureRows) {
    const Case cases[] = {
        {"open canal at the concept stage: steps the family lacks take the number the shift gives",
         [](Global_Block& g) {
             // Two steps share table "-012" here: element 16 has that number by the usual rule,
             // and element 17 is moved down by one onto it. The titles must still differ. Element
             // 21 is the ready-made product option, and its 0.8 reaches only the structural
             // calculation, 0.8 × 1.5 = 1.2.
             Water_Row(g.NSEKI_KAISUIRO, 1,
                       {{1, 0}, {2, 2}, {3, 0}, {10, 1}, {16, 1}, {17, 1}, {19, 1}, {21, 1}});
         },
         {{"NORIN_SEKEH-06.bug",
           "構想設計 Q＜2m3/S 構造計算",
           "km",
           2,
           {{1, "既製品使用による補正＝", 0.8}, {2, "距離による補正＝", 1.5}},
           0.8 * 1.5,
           1},
          {"NORIN_SEKEH-012.bug", "構想設計 Q＜2m3/S 特別仕様書作成", "km", 2, Length_Only(1.1), 1.1, 1},
          {"NORIN_SEKEH-012.bug", "構想設計 Q＜2m3/S 概算工事費積算", "km", 2, Length_Only(1.1), 1.1, 1},
          {"NORIN_SEKEH-014.bug", "構想設計 Q＜2m3/S 点検照査とりまとめ", "km", 2, Length_Only(1.1), 1.1,
           1}}},
        {"open canal stepped length: 6 km and 20 km",
         [](Global_Block& g) {
             // The letter of the table family goes by the flow class: class 1 reads the SEKEI
             // tables and class 2 the SEKEJ ones. A length beyond the first few kilometres does
             // not go on in a straight line: 6 km gives 3.3, but 20 km only 6.5.
             Water_Row(g.NSEKI_KAISUIRO, 2, {{1, 1}, {2, 6}, {3, 1}, {6, 1}});
             Water_Row(g.NSEKI_KAISUIRO, 3, {{1, 2}, {2, 20}, {3, 0}, {14, 1}});
         },
         {{"NORIN_SEKEI-12.bug", "基本設計 2≦Q＜10m3/S 基本条件の検討", "km", 6, Length_Only(3.3), 3.3, 1},
          {"NORIN_SEKEJ-010.bug", "構想設計 10≦Q＜15m3/S 数量計算", "km", 20, Length_Only(6.5), 6.5, 1}}},
        {"drainage canal at the concept stage from step 15",
         [](Global_Block& g) {
             // Here the shift starts one step later than in the open canal: element 17 keeps
             // "-013" and element 18 is the one moved down onto it.
             Water_Row(g.NSEKI_HAISUIRO1, 1, {{1, 0}, {2, 1}, {3, 0}, {17, 1}, {18, 1}});
         },
         {{"NORIN_SEKEQ-013.bug", "構想設計 2≦Q＜10m3/S 特別仕様書作成", "km", 1, Length_Only(1.0), 1.0, 1},
          {"NORIN_SEKEQ-013.bug", "構想設計 2≦Q＜10m3/S 概算工事費積算", "km", 1, Length_Only(1.0), 1.0, 1}}},
        {"pipeline rows at stages 2 and 1: nineteen steps and eighteen, their names and labels",
         [](Global_Block& g) {
             // The nineteenth step is stored at element 26, apart from the others, because the
             // composite option follows the eighteenth at 22. Element 21 is named 照査 at stage 2,
             // where the nineteenth step does the summing up, and 点検照査とりまとめ at stage 1, which has
             // only eighteen. The composite 0.8 applies to the last step and not to 照査.
             Water_Row(g.NSEKI_PIP, 1, {{1, 0}, {2, 1}, {3, 2}, {21, 1}, {26, 1}, {22, 1}});
             Water_Row(g.NSEKI_PIP, 2, {{1, 1}, {2, 1}, {3, 1}, {16, 1}, {21, 1}});
         },
         {{"NORIN_SEKEV-217.bug", "実施設計 0.1≦Q＜2m3/S 照査", "km", 1, Length_Only(1.0), 1.0, 1},
          {"NORIN_SEKEV-218.bug",
           "実施設計 0.1≦Q＜2m3/S 点検とりまとめ",
           "km",
           1,
           {{1, "複合設計による補正＝", 0.8}, {2, "距離による補正＝", 1.0}},
           0.8,
           1},
          {"NORIN_SEKEW-112.bug", "基本設計 2≦Q＜15m3/S 数量計算", "km", 1, Length_Only(1.0), 1.0, 1},
          {"NORIN_SEKEW-117.bug", "基本設計 2≦Q＜15m3/S 点検照査とりまとめ", "km", 1, Length_Only(1.0), 1.0,
           1}}},
        {"pipeline at the detailed stage from edition 18: the newer class labels; stage 0 shifts",
         [](Global_Block& g) {
             // The newer label 2≦Q≦8m3/S is expected for class 1 at the detailed stage. Row 2
             // keeps the usual label for class 0, and at stage 0 element 16 reads "-011" where
             // stage 1 reads "-112".
             g.Initial_Settings.Option(3) = 18;
             Water_Row(g.NSEKI_PIP, 1, {{1, 1}, {2, 1}, {3, 2}, {4, 1}});
             Water_Row(g.NSEKI_PIP, 2, {{1, 0}, {2, 1}, {3, 0}, {16, 1}, {19, 1}});
         },
         {{"NORIN_SEKEW-20.bug", "実施設計 2≦Q≦8m3/S 現地調査", "km", 1, Length_Only(1.0), 1.0, 1},
          {"NORIN_SEKEV-011.bug", "構想設計 0.1≦Q＜2m3/S 数量計算", "km", 1, Length_Only(1.0), 1.0, 1},
          {"NORIN_SEKEV-012.bug", "構想設計 0.1≦Q＜2m3/S 概算工事費積算", "km", 1, Length_Only(1.0), 1.0,
           1}}},
        {"tunnel rows: 800 m in units of 500 m, portals, no length factor and no given flag on step 7",
         [](Global_Block& g) {
             // 800 m is 1.6 units of 500 m. A step that follows the length by half gets 0.5 × 1.6
             // + 0.5 = 1.3, and weaker ones get 1.12 and 1.06; 500 m gives 1.0 throughout. Step 7,
             // at element 11, has no pair and so no given flag.
             Water_Row(g.NSEKI_TONNERU, 1, {{1, 0}, {2, 800}, {3, 1}, {4, 1}, {11, 1}, {12, 1}, {21, 1}});
             // Element 3 is the number of portals. With 2 the basic conditions step gets an extra
             // 1.1, giving 0.8 × 1.1 × 1.12, while the other steps of the row are untouched. Rows
             // with 1 or 0 portals show no such pair.
             Water_Row(g.NSEKI_TONNERU, 2,
                       {{1, 1}, {2, 800}, {3, 2}, {4, 2}, {6, 1}, {7, 1}, {22, 1}, {23, 1}});
             Water_Row(g.NSEKI_TONNERU, 3, {{1, 2}, {2, 500}, {3, 0}, {4, 0}, {7, 1}, {22, 1}});
         },
         {{"NORIN_SEKEK-14.bug", "基本設計 Q＜2m3/S 水理検討", "ｍ", 800, {}, 1, 0},
          {"NORIN_SEKEK-15.bug", "基本設計 Q＜2m3/S 構造計算", "ｍ", 800, Length_Only(1.3), 1.3, 1},
          {"NORIN_SEKEK-113.bug", "基本設計 Q＜2m3/S 照査", "ｍ", 800, Length_Only(1.06), 1.06, 1},
          {"NORIN_SEKEL-21.bug",
           "実施設計 2≦Q＜10m3/S 資料の検討",
           "ｍ",
           800,
           {{1, "複合設計による補正＝", 0.8}, {2, "距離による補正＝", 1.3}},
           0.8 * 1.3,
           1},
          {"NORIN_SEKEL-22.bug",
           "実施設計 2≦Q＜10m3/S 基本条件の検討",
           "ｍ",
           800,
           {{1, "複合設計による補正＝", 0.8}, {2, "坑口による補正＝", 1.1}, {3, "距離による補正＝", 1.12}},
           0.8 * 1.1 * 1.12,
           1},
          {"NORIN_SEKEL-217.bug",
           "実施設計 2≦Q＜10m3/S 点検とりまとめ",
           "ｍ",
           800,
           {{1, "複合設計による補正＝", 0.8}, {2, "距離による補正＝", 1.06}},
           0.8 * 1.06,
           1},
          {"NORIN_SEKEM-02.bug", "構想設計 10≦Q＜15m3/S 設計計画", "ｍ", 500, Length_Only(1.0), 1.0, 1},
          {"NORIN_SEKEM-013.bug", "構想設計 10≦Q＜15m3/S 点検照査とりまとめ", "ｍ", 500, Length_Only(1.0),
           1.0, 1}}},
    };
    for (const Case& c : cases) Expect(c);
}

// A row whose flow class or stage lies outside its list writes nothing and is named at the end of the run;
// it still takes its row.
TEST_F(Norin_Generator_Test, AWaterworksRowOutsideItsListsIsNamedNotPriced) {
    // -1 means nothing was chosen. The pipeline has only classes 0 and 1, so its class 2 is
    // reported in the same words. For the tunnel it is element 4, the stage, that is out of range.
    // The notes are expected in the order the sections are priced, pipeline before tunnel, not in
    // the order the rows are filled here.
    Water_Row(g->NSEKI_YOUROSEN, 2, {{1, -1}, {2, 1}, {3, 1}, {4, 1}});
    Water_Row(g->NSEKI_TONNERU, 1, {{1, 0}, {2, 100}, {4, -1}, {5, 1}});
    Water_Row(g->NSEKI_PIP, 1, {{1, 2}, {2, 1}, {3, 1}, {4, 1}});
    Road(*g, 2, 1, {1});
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].row_code, "$M001");
    EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Entries,
              (std::vector<std::string>{"用水路路線計画 2行目: 流量区分が選ばれていないため計上していません",
                                        "パイプライン 1行目: 流量区分が選ばれていないため計上していません",
                                        "水路トンネル 1行目: 設計段階が選ばれていないため計上していません"}));
    EXPECT_EQ(calc::Row_Number(*g), 6);  // farm road, three waterworks sections, the overhead block
}

// A row in use with a length whose correction dialog gave it no task prices nothing, as before, and is named
// at the end of the run with why: the dialog never confirmed (its mark not 1), or every task cleared in it.
// The pipeline's last task counts only at the detailed stage; a row without a length, or not in use, is not
// asked for.
TEST_F(Norin_Generator_Test, WaterworksRowsWithoutTasksAreNamed) {
    // This row and the next have a length but no confirmation mark, so they get the "not
    // confirmed" text. The tunnel row carries its mark at element 26 and the pipeline rows at 25,
    // with no countable task, so they get the "all cleared" text instead.
    Water_Row(g->NSEKI_KAISUIRO, 1, {{1, 1}, {2, 1.5}, {3, 1}});
    Water_Row(g->NSEKI_HAISUIRO1, 1, {{1, 1}, {2, 2}, {3, 2}});
    Water_Row(g->NSEKI_TONNERU, 2, {{1, 0}, {2, 350}, {4, 2}, {26, 1}});
    // Element 26, the pipeline's last task, is ticked in both rows. At stage 0 it does not count
    // and the row is reported; at stage 2 in the next row it is the single entry priced.
    Water_Row(g->NSEKI_PIP, 1, {{1, 0}, {2, 0.8}, {3, 0}, {25, 1}, {26, 1}});
    Water_Row(g->NSEKI_PIP, 2, {{1, 0}, {2, 0.8}, {3, 2}, {25, 1}, {26, 1}});
    Water_Row(g->NSEKI_YOUROSEN, 3, {{1, 0}, {2, 0}, {3, 1}});
    Water_Row(g->NSEKI_HAIROSEN, 2, {{1, 0}, {2, 3}, {3, 1}});
    // Has to follow Water_Row, which switches the row on. The length and stage stay filled in, so
    // the switch is the reason the row is passed over in silence.
    g->NSEKI_HAIROSEN.I1[2] = 0;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].file, "NORIN_SEKEV-218.bug");
    const std::string never =
        ": 補正・作業項目入力が確定していないため計上していません（入力画面「水路工」）";
    const std::string cleared = ": 作業項目がすべて外されているため計上していません（入力画面「水路工」）";
    EXPECT_EQ(g->Calc_Run_Notes.Rows_Without_Work,
              (std::vector<std::string>{"設計業務 Ⅰ．開水路 1行目（延長 1.5km）" + never,
                                        "設計業務 Ⅲ．排水路 1行目（延長 2km）" + never,
                                        "設計業務 Ⅳ．パイプライン 1行目（延長 0.8km）" + cleared,
                                        "設計業務 Ⅱ．水路トンネル 2行目（延長 350ｍ）" + cleared}));
    // The two lists are kept apart: a row without tasks must not also be reported as an entry that
    // could not be priced.
    EXPECT_TRUE(g->Calc_Run_Notes.Unpriced_Entries.empty());
}

// Codes and rows: the first entry continues the design generators' numbers; each section with something
// checked takes a row of its own, one with nothing checked none; quantities of 0 still advance the row.
TEST_F(Norin_Generator_Test, RowAndItemCodesContinueTheDesignNumbers) {
    struct Row_Case {
        int row, item;
        std::string row_code, type_code;
    };
    // Numbers are padded to at least three digits and never cut, so 12 gives "$M012" and 1000
    // gives "$M1000". The item number is also handed over as the block mode.
    for (const Row_Case& c : {Row_Case{10, 5, "$M010", "$T005"}, Row_Case{12, 150, "$M012", "$T150"},
                              Row_Case{1000, 1000, "$M1000", "$T1000"}}) {
        SetUp();
        calc::Row_Number(*g) = static_cast<std::int16_t>(c.row);
        calc::Item_Number(*g) = static_cast<std::int16_t>(c.item);
        Road(*g, 2, 1, {1});
        const auto& calls = Run();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].row_code, c.row_code);
        EXPECT_EQ(calls[0].type_code, c.type_code);
        EXPECT_EQ(calls[0].block_mode, c.item);
    }

    SetUp();
    // The farm road and the concept upland section take rows 1 and 2 without writing an entry, so
    // the first call stands on row 3 but still has item 1. Rows therefore count sections with
    // something checked, and items count entries: the run ends at row 7, five sections and the
    // overhead block after 1, and at item 4.
    Road(*g, 2, 0, {1, 2});       // checked, all quantities 0
    g->NSEKI_KANGAI_1.I1[1] = 1;  // checked, quantity 0
    g->NSEKI_KANGAI11.I1[1] = 1, g->NSEKI_KANGAI11.D1[1] = 10;
    g->NSEKI_HOJYOU.I1[10] = 1, g->NSEKI_HOJYOU.D1[10] = 1;
    g->NSEKI_HOJYOU1_2.I1[33] = 1;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].row_code, "$M003");
    EXPECT_EQ(calls[0].type_code, "$T001");
    EXPECT_EQ(calls[0].row_name, "畑地かんがい施設　基本設計");
    EXPECT_EQ(calls[1].row_code, "$M004");
    EXPECT_EQ(calls[1].row_name, "ほ場整備　基本設計");
    EXPECT_EQ(calls[2].row_code, "$M005");
    EXPECT_EQ(calls[2].type_code, "$T003");
    EXPECT_EQ(calls[2].row_name, "ほ場整備　実施設計");
    EXPECT_EQ(calc::Row_Number(*g), 7);  // and the overhead block
    EXPECT_EQ(calc::Item_Number(*g), 4);
}

// The rank label, the rank sum, a given flag left on before the generator, and an entry the engine cannot
// write.
TEST_F(Norin_Generator_Test, EntriesPostToRankGroupOneAndLeaveNothingBehind) {
    // Keeps the rank groups apart, so that group 1 and group 2 can be told from each other after
    // the run. The given flag is switched on beforehand to show that the generator clears it
    // before its first entry and does not pass it on.
    g->SEKI_JYOKEN_1.D2[6] = 1;
    g->Rank_Posting_Saved = 1;
    g->Engine_Given_Flag = 1;
    g->Domain_Totals.assign(11, 0.0);
    g->Domain_Totals[1] = 100, g->Domain_Totals[2] = 200;
    g->NSEKI_HOJYOU.I1[10] = 1, g->NSEKI_HOJYOU.D1[10] = 1, g->NSEKI_HOJYOU.D2[10] = 1;
    g->NSEKI_HOJYOU.I1[11] = 1, g->NSEKI_HOJYOU.D1[11] = 1, g->NSEKI_HOJYOU.D2[11] = 1;
    // Step 10 reads this table, so its entry cannot be written, although the engine still records
    // the call. Only step 11 adds its amount: 100 + 5000 = 5100 in group 1, where counting both
    // would give 10100.
    engine.missing.insert("NORIN_SEKED-09.bug");
    engine.amount = 5000;
    const auto& calls = Run();
    ASSERT_GE(calls.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(calls[i].given, 0);
        EXPECT_EQ(calls[i].text_49, "技術経費率(%)=");
        EXPECT_EQ(calls[i].value_50, 20);
    }
    EXPECT_EQ(calls[1].pairs.size(), 0u);
    // Ranks kept: group 1 has its 100 and the one entry written; group 2 keeps its own.
    EXPECT_EQ(g->Domain_Totals[1], 5100);
    EXPECT_EQ(g->Domain_Totals[2], 200);
    EXPECT_EQ(g->Engine_Given_Flag, 0);
    EXPECT_EQ(g->Multiply_Corrections, 0);
}

TEST(Norin_Henka, WorkVolumeFactorsOverTheirBreakpoints) {
    struct Row {
        const char* name;
        double (*f)(double);
        double x, want;
    };
    // The arguments are already scaled: 120 ha of upland arrives here as 1.2. Values on a
    // breakpoint, such as 0.1 and 0.5, fix which piece they belong to. The older area factor keeps
    // one line, 0.9 × 2 + 0.25 = 2.05, where the newer one has further pieces. A slope of 0 gives
    // the same 1.1 as a slope of 50.
    const Row rows[] = {
        {"upland area below 0.1", norin_sekkei::Upland_Area_Factor, 0.05, 0.15},
        {"upland area at 0.1", norin_sekkei::Upland_Area_Factor, 0.1, 0.2},
        {"upland area at 0.5", norin_sekkei::Upland_Area_Factor, 0.5, 0.7},
        {"upland area 1.2", norin_sekkei::Upland_Area_Factor, 1.2, 1.24},
        {"upland area 5", norin_sekkei::Upland_Area_Factor, 5, 2.95},
        {"upland area 12", norin_sekkei::Upland_Area_Factor, 12, 4.2},
        {"older area 2: one piece from 0.5", norin_sekkei::Upland_Older_Area_Factor, 2, 2.05},
        {"length 0.5", norin_sekkei::Length_Factor, 0.5, 0.9},
        {"length 1", norin_sekkei::Length_Factor, 1, 1},
        {"length 3", norin_sekkei::Length_Factor, 3, 2.69},
        {"length 10", norin_sekkei::Length_Factor, 10, 8},
        {"length 40", norin_sekkei::Length_Factor, 40, 26},
        {"consolidation area 0.05", norin_sekkei::Consolidation_Area_Factor, 0.05, 0.1},
        {"consolidation area 1", norin_sekkei::Consolidation_Area_Factor, 1, 1.15},
        {"consolidation area 2", norin_sekkei::Consolidation_Area_Factor, 2, 2.1},
        {"consolidation area 12", norin_sekkei::Consolidation_Area_Factor, 12, 9.3},
        {"slope 0 not entered", norin_sekkei::Consolidation_Terrain_Factor, 0, 1.1},
        {"slope 50", norin_sekkei::Consolidation_Terrain_Factor, 50, 1.1},
        {"slope 80", norin_sekkei::Consolidation_Terrain_Factor, 80, 1.0},
        {"slope 100", norin_sekkei::Consolidation_Terrain_Factor, 100, 1.0},
        {"slope 150", norin_sekkei::Consolidation_Terrain_Factor, 150, 1.0},
    };
    for (const Row& r : rows) EXPECT_NEAR(r.f(r.x), r.want, 1e-12) << r.name;
}

// A correction typed on a step of each block that takes one: one that brings the factor to 0 (a 0 an earlier
// version stored, or one too small to show at two places) is priced at 1 as the engines take it, and the run
// names the entry; any other correction is priced as typed and nothing is said.
TEST_F(Norin_Generator_Test, ACorrectionThatBringsTheFactorTo0IsNamedAsPricedAt1) {
    // set fills one step of a block that would price normally and puts the correction under test
    // into that step's own D2 element. The other corrections are 1, so nothing else can bring the
    // factor down.
    struct Block {
        const char* name;
        std::function<void(Global_Block&, double)> set;
    };
    const Block blocks[] = {
        {"upland concept step 27",
         [](Global_Block& g, double by) {
             Neutral(g.NSEKI_KANGAI_1.D2);
             g.NSEKI_KANGAI_1.I1[27] = 1, g.NSEKI_KANGAI_1.D1[27] = 120, g.NSEKI_KANGAI_1.D2[27] = by;
         }},
        {"upland newer detailed position 28",
         [](Global_Block& g, double by) {
             auto& r = g.NSEKI_KANGAI21;
             for (double& v : r.D2) v = 1;
             r.I1[32] = 1, r.D1[28] = 15, r.D2[28] = by;
         }},
        {"consolidation basic step 53",
         [](Global_Block& g, double by) {
             auto& r = g.NSEKI_HOJYOU;
             for (double& v : r.D2) v = 1;
             r.I1[53] = 1, r.D1[53] = 20, r.D1[54] = 150, r.D2[53] = by;
         }},
        {"consolidation detailed position 29",
         [](Global_Block& g, double by) {
             auto& r = g.NSEKI_HOJYOU1_2;
             for (double& v : r.D2) v = 1;
             r.I1[22] = 1, r.D1[22] = 3, r.D2[22] = by;
         }},
    };
    // 0.001 stands for a correction that is not 0 itself but disappears at two places: 1.24 ×
    // 0.001 = 0.00124 shows as 0. It must be reported in the same words as a real 0.
    const struct {
        double by;
        const char* told;  // nullptr: nothing
    } corrections[] = {{0, "補正係数 0"}, {0.001, "補正係数 0"}, {0.8, nullptr}};
    for (const Block& b : blocks)
        for (const auto& c : corrections) {
            SCOPED_TRACE(std::string(b.name) + ", correction " + std::to_string(c.by));
            SetUp();
            b.set(*g, c.by);
            const std::vector<Call>& calls = Run();
            ASSERT_EQ(calls.size(), 1u);
            const std::vector<std::string>& told = g->Calc_Run_Notes.Factors_Priced_As_One;
            if (!c.told) {
                // The text after << is evaluated only when the check fails, that is when told has
                // an element, so front() is not called on an empty list.
                EXPECT_TRUE(told.empty()) << told.front();
                EXPECT_NE(calls[0].factor, 0);
                continue;
            }
            // One note for one entry. It must open with the design work's name and contain both
            // the title of the call and the correction as shown, so that the user can find the
            // step again.
            ASSERT_EQ(told.size(), 1u);
            EXPECT_TRUE(told[0].starts_with("設計業務 ")) << told[0];
            EXPECT_NE(told[0].find(calls[0].title), std::string::npos) << told[0];
            EXPECT_NE(told[0].find(c.told), std::string::npos) << told[0];
        }
}

// A quantity that cannot be priced makes no entry, adds nothing to the design overhead and is named with its
// form after the run.
TEST_F(Norin_Generator_Test, QuantitiesThatCannotBePricedAreNamedNotPriced) {
    for (const calc_test::Quantity_Case& c : calc_test::Quantity_Cases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The first ten corrections are set to 1 so that step 1 has a factor other than 0 and the
        // quantity alone decides the outcome.
        for (int k = 1; k <= 10; ++k) g->NSEKI_HOJYOU.D2[static_cast<std::size_t>(k)] = 1;
        g->NSEKI_HOJYOU.I1[1] = 1, g->NSEKI_HOJYOU.D1[1] = c.qty;
        const auto& calls = Run();
        // There are three outcomes: a faulty quantity is named and not priced, a quantity of 0 is
        // neither priced nor named, and any other is priced as entered. The overhead text must be
        // present exactly when an entry was priced.
        const bool priced = !c.fault && c.qty != 0;
        ASSERT_EQ(calls.size(), priced ? 1u : 0u);
        if (priced) {
            EXPECT_EQ(calls[0].qty, c.qty);
        }
        // The overhead block follows the priced item alone.
        EXPECT_EQ(g->Result_Output.Text.find("諸経費") != std::string::npos, priced);
        EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Entries,
                  calc_test::Notes(c.fault, calc_test::Named("設計業務 ほ場整備　基本設計「現地踏査」", c,
                                                             "ほ場整備 基本設計")));
    }
}

}  // namespace
