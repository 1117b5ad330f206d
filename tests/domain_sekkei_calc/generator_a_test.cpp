// Sekkei_Generate and Sekkei_Generate2 against a recording engine: record fixtures give the calls handed to
// the engine (table, title, quantity, factor, pairs, left-out rows, mode, given flag, preset text), the
// codes, the rank labels and sums, the working blocks, and what a missing table or an unlisted bridge type
// leaves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "estimator/calc/item_counter.h"
#include "estimator/domains/sekkei/bukake_sekkei_main.h"
#include "estimator/domains/sekkei/sekkei_work_rows.h"
#include "estimator/project/project_file.h"
#include "estimator_calc/typed_quantities.h"
#include "support/sekkei_recording_engine.h"

using namespace valkaro;
using namespace valkaro::sekkei;
using sekkei_test::Call;
using sekkei_test::Pair_At;

namespace {

using sekkei_test::Expect;
using sekkei_test::None;

// Portal-frame record value n, box-culvert row r's value 8r + offset, and so on.
void Mon(Global_Block& g, int n, float v) {
    Mon_Value(g.SEKI_MON_3, n) = v;
}

// Binds the shared fixture to Sekkei_Generate. The tests fill the block g, may list tables in
// engine.missing, and then call Run, which gives back the recorded calls in the order they were
// made.
class Generator_A_Test : public sekkei_test::Generator_Test<&Sekkei_Generate> {};

TEST_F(Generator_A_Test, RecordFixturesGiveTheEngineCalls) {
    // Each case is a title, a function that fills the records and the calls expected in order;
    // trailing fields left out of a call keep their defaults. Where the preset text "1" is
    // expected, the factor is not 1 plus the sum of the listed pairs: it is a product, a surcharge
    // alone, or a result already shown by a formula pair.
    const sekkei_test::Case cases[] = {
        {"preliminary road: terrain 2, lanes 0, provisional plan; line 2 with nothing set",
         [](Global_Block& g) {
             g.SEKI_DOU_1.I1[3] = 1;
             g.SEKI_DOU_1.D1[9] = 2, g.SEKI_DOU_1.D1[10] = 0, g.SEKI_DOU_1.D1[11] = 1.5;
             g.SEKI_DOU_1.D1[12] = 1;
             g.SEKI_DOU_1.D2[11] = 0.5, g.SEKI_DOU_1.D2[9] = 1, g.SEKI_DOU_1.D2[10] = 1;
         },
         {{"SEKED-10.bug",
           "道路予備設計（Ａ）",
           1.5,
           1.25,
           {{1, "地形( 市街地 )による補正＝", 0.15},
            {2, "車線数( 1～2 )による補正＝", -0.05},
            {3, "暫定計画による補正＝", 0.15}},
           None},
          {"SEKED-10.bug",
           "道路予備設計（Ａ）",
           0.5,
           1.05,
           {{1, "地形( 丘陵地 )による補正＝", 0.05}},
           None}}},
        {"preliminary route: 平地 leaves pair 1 empty; nothing chosen takes the top rate, empty label",
         [](Global_Block& g) {
             // Pairs keep their slot number when an earlier slot is empty, so the provisional plan
             // stays pair 2 in the first entry. In the second, the choice -1 is not treated as
             // flat land: it takes the rate 0.20 and prints a blank where the terrain name would
             // stand.
             g.SEKI_DOU_1.I1[1] = 1, g.SEKI_DOU_1.I1[2] = 1;
             g.SEKI_DOU_1.D1[2] = 3, g.SEKI_DOU_1.D1[3] = 1;
             g.SEKI_DOU_1.D1[5] = -1, g.SEKI_DOU_1.D1[6] = 2;
         },
         {{"SEKED-00.bug", "道路概略設計（Ａ）", 3, 1.15, {{2, "暫定計画による補正＝", 0.15}}, None},
          {"SEKED-01.bug", "道路概略設計（Ｂ）", 2, 1.2, {{1, "地形(  )による補正＝", 0.20}}, None}}},
        {"detailed road: switches 8 and 9 and the lane labels of the form's list",
         [](Global_Block& g) {
             // The four rates are added to 1: 1 + 0.20 + 0.10 + 0.10 - 0.10 = 1.3, for the
             // quantity 2 in D1[63].
             g.SEKI_DOU_1.I1[8] = 1;
             g.SEKI_DOU_1.D1[61] = 3, g.SEKI_DOU_1.D1[62] = 3, g.SEKI_DOU_1.D1[63] = 2;
             g.SEKI_DOU_1.D1[71] = 1, g.SEKI_DOU_1.D1[72] = 1;
         },
         {{"SEKED-21.bug",
           "道路詳細設計（Ｂ）",
           2,
           1.3,
           {{1, "地形( 市街地 )による補正＝", 0.20},
            {2, "車線数( 6～7 )による補正＝", 0.10},
            {3, "現道拡幅による補正＝", 0.10},
            {4, "取付による補正＝", -0.10}},
           None}}},
        {"diamond interchange with half ramp and no planning steps; a level crossing ignores the ramp",
         [](Global_Block& g) {
             // The half ramp replaces the factor by 0.85 instead of adding to 1, hence the preset
             // text. The same switch is set while the level crossing is priced, and that entry
             // must keep factor 1 and no pairs.
             auto& r = g.SEKI_KOSA_1;
             r.I1[1] = 1, r.I1[4] = 1;
             r.D1[1] = 2, r.D1[4] = 1, r.D1[8] = 1, r.D2[4] = 1;  // value 16: item 4's switch
         },
         {{"SEKEC-00.bug", "平面交差点 予備設計", 2, 1, {}, None},
          {"SEKEC-10.bug",
           "ﾀﾞｲﾔﾓﾝﾄﾞ型ＩＣ設計 予備設計",
           1,
           0.85,
           {{1, "ハーフランプ型による補正＝", 0.85}},
           {"設計計画", "現地踏査"},
           0,
           0,
           "1"}}},
        {"rest facilities: terrain 2 and 3 surcharge, 1 none",
         [](Global_Block& g) {
             auto& r = g.SEKI_KYUKEI;
             // Item n reads its terrain from D1[2n-1] and its count from D1[2n], so item 6 uses
             // D1[11] and D1[12]. Terrain 2 gives 1.15, terrain 3 gives 1.3, and terrain 1 adds no
             // pair.
             r.I1[1] = r.I1[2] = r.I1[6] = 1;
             r.D1[1] = 2, r.D1[2] = 1, r.D1[3] = 1, r.D1[4] = 2, r.D1[11] = 3, r.D1[12] = 4;
         },
         {{"SEKEL-00.bug", "ｻｰﾋﾞｽｴﾘｱ 予備設計", 1, 1.15, {{1, "地形による補正＝", 0.15}}, None},
          {"SEKEL-01.bug", "ﾊﾟｰｷﾝｸﾞｴﾘｱ 予備設計", 2, 1, {}, None},
          {"SEKEL-13.bug",
           "ﾊﾟｰｷﾝｸﾞｴﾘｱ詳細設計 予備設計なし",
           4,
           1.3,
           {{1, "地形による補正＝", 0.30}},
           None}}},
        {"footway and its meetings; a negative length is not priced, other road items",
         [](Global_Block& g) {
             // The length -0.5 drops the footway itself, but its meetings depend on their own
             // count and are still priced, in mode 5 like the bridge meetings further down.
             g.SEKI_HODO.I1[1] = g.SEKI_HODO.I1[2] = 1;
             g.SEKI_HODO.D1[1] = -0.5, g.SEKI_HODO.D1[2] = 3;
             g.SEKI_SONO.I1[3] = 1, g.SEKI_SONO.D1[3] = 4;
         },
         {{"SEKES-01.bug", "打合せ", 3, 1, {}, None, 5}, {"SEKEH-02.bug", "座標計算", 4, 1, {}, None}}},
        {"footway meetings of count 0 or below give no entry",
         [](Global_Block& g) { g.SEKI_HODO.I1[2] = 1, g.SEKI_HODO.D1[2] = -1; },
         {}},
        {"slope 1 with its steps left out and simplification; slope 3 done + area + cross-sections",
         [](Global_Block& g) {
             // The field survey is left out of the first entry's table and comes back as an entry
             // of its own with the same quantity 2. The anchored slope adds its rates to 1: 1 -
             // 0.1 + 0.2 = 1.1.
             auto& r = g.SEKI_NORI;
             r.I1[1] = r.I1[3] = 1;
             r.D1[1] = 2, r.D1[2] = 1, r.D1[3] = 1, r.D1[4] = 1, r.D1[5] = 1;
             r.D1[11] = 5, r.D1[13] = 1, r.D1[14] = 1, r.D1[15] = 1, r.D1[20] = 3;
         },
         {{"SEKET-20.bug", "予備設計", 2, 1, {}, {"基礎工検討", "現地踏査", "協議資料の作成"}, 8},
          {"SEKET-23.bug", "予備設計 現地踏査", 2, 1, {}, None},
          {"SEKET-22.bug",
           "ｱﾝｶｰ付場所打ち法枠詳細設計",
           2.4,
           1.1,
           {{1, "予備設計済みよる補正＝", -0.1}, {2, "断面面積による補正＝", 0.2}},
           {"現地踏査"},
           0,
           0,
           "",
           3}}},
        {"foundations: similar places add 0.8 each",
         [](Global_Block& g) {
             // Three places at full quantity and two similar ones give 3 + 2 x 0.8 = 4.6 in a
             // single entry; the correction sits in the quantity, so the factor stays 1.
             auto& r = g.SEKI_KISO;
             r.I1[2] = 1, r.D1[4] = 3, r.D1[5] = 1, r.D1[6] = 2;
         },
         {{"SEKET-31.bug", "場所打ち杭", 4.6, 1, {}, None}}},
        {"rockfall 150 m similar: 0.45 x 1.01, the extras see the given flag once",
         [](Global_Block& g) {
             // The two rates are multiplied, 0.45 x 1.01 = 0.4545, not added to 1. The given flag
             // set for the main entry is still 1 at the first extra and 0 at the second, so the
             // order of the extras matters to these expectations.
             auto& r = g.SEKI_RAKU1;
             r.I1[1] = 1, r.D1[1] = 2, r.D1[2] = 150, r.D1[3] = 1, r.D1[4] = 1, r.D1[5] = 1, r.D1[6] = 3;
         },
         {{"SEKET-40.bug",
           "落石防護柵",
           2.4,
           0.4545,
           {{1, "類似構造物による補正＝", 0.45}, {2, "延長による補正＝", 1.01}},
           {"現地踏査", "仮設設計"},
           0,
           1},
          {"SEKET-41.bug", "落石防護柵 現地踏査", 1, 1, {}, None, 0, 1},
          {"SEKET-42.bug", "落石防護柵 仮設設計", 1, 1, {}, None, 0, 0}}},
        {"rockfall of exactly 100 m has no length factor",
         [](Global_Block& g) {
             // The length limit is exclusive: 100 m gives no pair and factor 1, while the 150 m of
             // the case before gives 1.01.
             auto& r = g.SEKI_RAKU1;
             r.I1[5] = 1, r.D1[22] = 1, r.D1[23] = 100;
         },
         {{"SEKET-40.bug", "落石防護柵", 1, 1, {}, {"現地踏査", "仮設設計"}}}},
        {"吊棚 of 2000, 3000 and 1001 m2 in turn: 0.20, 0.32 and a slot of rate 0",
         [](Global_Block& g) {
             // The area 2000 gives the rate 0.2 and the formula pair 1.2. AvalancheAreaRates runs
             // the other two areas on this same item.
             auto& r = g.SEKI_RAKU1;
             r.I1[4] = 1, r.D1[17] = 1, r.D1[18] = 2000;
         },
         {{"SEKET-52.bug",
           "吊　棚",
           1,
           1.2,
           {{1, "面積による補正＝", 0.2}, {2, "+0.2=", 1.2}},
           None,
           0,
           1,
           "1"}}},
        {"avalanche of three types without a design calculation, with layout omitted and field survey",
         [](Global_Block& g) {
             // D1[7] = 3 shows up twice, as the quantity and as the type-count rate, and the
             // factor is 0.7 x 3.0 = 2.1. The field survey is priced once, not three times.
             auto& r = g.SEKI_RAKU1;
             r.I1[2] = 1, r.D1[7] = 3, r.D1[9] = 1, r.D1[10] = 1, r.D1[11] = 1;
         },
         {{"SEKET-50.bug",
           "雪崩予防柵",
           3,
           2.1,
           {{1, "設計計算なしによる補正＝", 0.7}, {2, "タイプ数による補正＝", 3}, {3, "0.7×3.0=", 2.1}},
           {"施設配置計画"},
           0,
           0,
           "1"},
          {"SEKET-51.bug", "雪崩予防柵 現地踏査", 1, 1, {}, None}}},
        {"avalanche of one type, small area: the only pair is \"=\" 1, handed as the base quantity",
         [](Global_Block& g) {
             // With no rate to show, the formula is a bare "=" whose value is the factor 1. An
             // area of 1000 adds no term at all, unlike 1001 on the hanging shelf, which still
             // writes "+0.0=".
             auto& r = g.SEKI_RAKU1;
             r.I1[3] = 1, r.D1[12] = 1, r.D1[13] = 1000;
         },
         {{"SEKET-50.bug", "雪崩防護柵", 1, 1, {{1, "=", 1}}, None, 0, 1, "1"}}},
        {"bridge preliminary design: 25 m, pile foundation +0.1, meetings",
         [](Global_Block& g) {
             // The factor is the length value for 25 m plus the foundation rate, 0.574 + 0.1 =
             // 0.674. It is handed over without pairs, so nothing in the recorded call explains it
             // but the number itself.
             auto& r = g.SEKI_YOBIKYODAI1;
             r.I1[1] = r.I1[2] = r.I1[5] = r.I1[6] = 1;
             r.D1[1] = 1, r.D1[2] = 25, r.D1[3] = 2, r.D1[4] = 2;
         },
         {{"SEKEK-40.bug", "橋梁予備設計", 1, 0.674, {}, None},
          {"SEKEK-41.bug", "保有水平耐力照査", 2, 1, {}, None},
          {"SEKEK-44.bug", "設計協議", 2, 1, {}, None, 5}}},
        {"bridge detailed design by its switches, with meetings",
         [](Global_Block& g) {
             // These items are switched by values in D1 and are priced although the design's own
             // tick, D1[5], is not set. The field survey has quantity 1 while D1[10] = 2 gives the
             // dynamic check its 2; the meetings come last with their own count of 3.
             auto& r = g.SEKI_YOBIKYODAI1;
             r.D1[8] = 1, r.D1[12] = 1, r.D1[9] = 1, r.D1[10] = 2, r.D1[11] = 3;
         },
         {{"SEKEK-52.bug", "現地踏査", 1, 1, {}, None},
          {"SEKEK-54.bug", "動的照査", 2, 1, {}, None},
          {"SEKEK-53.bug", "設計協議", 3, 1, {}, None, 5}}},
        {"superstructure, standard design with a similar structure: 1-0.4= 0.6, (1-0.4)x0.65= 0.39",
         [](Global_Block& g) {
             // The similar structure is a second entry on the same table because its length, 15,
             // is not 0. The main entry has 1 - 0.4 = 0.6, and the similar one multiplies that by
             // 0.65 to reach 0.39.
             auto& r = g.SEKI_KJYOUBU;
             r.I1[1] = 1;
             r.D1[2] = 1, r.D1[3] = 20, r.D1[10] = 1, r.D1[12] = 15, r.D1[14] = 1;
         },
         {{"SEKEK-61.bug",
           "(RC)単純Ｔ桁橋(5～20m)",
           1,
           0.6,
           {{1, "標準設計使用による補正＝", -0.4}, {2, "1-0.4=", 0.6}},
           None,
           0,
           0,
           "1"},
          {"SEKEK-61.bug",
           "(RC)単純Ｔ桁橋(5～20m) 類似構造物",
           1,
           0.39,
           {{1, "標準設計使用による補正＝", -0.4},
            {2, "類似構造物による補正＝  ", 0.65},
            {3, "(1-0.4)×0.65=", 0.39}},
           None,
           0,
           0,
           "1"}}},
        {"superstructure, steel: span class 3 takes its slot at rate 0, length 0.8, curved wins over flared",
         [](Global_Block& g) {
             // Here the sum itself is the factor, without a leading 1: 0.0 + 0.8 + 0.8 = 1.6. The
             // span rate of 0 shows no pair but keeps its slot and its 0.0 term, so the pairs
             // start at 2. With both the curved and the flared switch set, one 0.8 is counted.
             auto& r = g.SEKI_KJYOUBU;
             r.I1[2] = 1;  // b = 34
             r.D1[18] = 1, r.D1[19] = 4, r.D1[20] = 100, r.D1[25] = 1, r.D1[26] = 3, r.D1[24] = 1,
             r.D1[23] = 1;
             r.D1[27] = 1;  // s = 2 checked but its length 0: only the bridge itself
         },
         {{"SEKEK-74.bug",
           "(鋼)単純鋼床板鈑桁橋(25～85m)",
           1,
           1.6,
           {{2, "橋長補正による補正＝", 0.8}, {3, "曲線橋による補正＝", 0.8}, {4, "0.0+0.8+0.8=", 1.6}},
           None,
           0,
           0,
           "1"}}},
        {"abutments: similar 3 places 2.4 with standard design; a foundation item without it",
         [](Global_Block& g) {
             // Both quantities fit 1 + 0.7 x (n - 1): three abutments give 2.4 and two foundation
             // places give 1.7. The standard design lowers the abutment's factor to 1 - 0.4 = 0.6
             // and must not reach the foundation item.
             auto& r = g.SEKI_KYODAI1;
             r.I1[2] = 1, r.I1[8] = 1;
             r.D1[2] = 3, r.D1[17] = 1, r.D1[11] = 1, r.D1[8] = 2, r.D1[23] = 1;
         },
         {{"SEKEK-01.bug", "逆Ｔ式橋台", 2.4, 0.6, {{1, "標準設計による補正＝", -0.4}}, None},
          {"SEKEK-21.bug", "場所打ち杭", 1.7, 1, {}, None}}},
        {"box culvert: shape 2, preliminary done, count 3 corrected, skew 1; then its field survey",
         [](Global_Block& g) {
             // The main entry has 1 + 0.6 - 0.1 = 1.5. Skew is a separate entry that prices the
             // surcharge alone, 1.5 x 0.1 = 0.15, so its factor must not include the base 1. The
             // field survey, left out of both tables, follows as a third entry.
             g.SEKI_MON_3.I1[3] = 1;
             Mon(g, 111, 3), Mon(g, 112, 2), Mon(g, 113, 1), Mon(g, 117, 1), Mon(g, 116, 1), Mon(g, 226, 1);
         },
         {{"SEKET-02.bug",
           "箱型函渠",
           2.4,
           1.5,
           {{1, "断面形状( 2連1層 )による補正＝", 0.6}, {2, "予備設計済による補正＝", -0.1}},
           {"現地踏査"}},
          {"SEKET-02.bug",
           "箱型函渠 斜角による割増",
           1,
           0.15,
           {{1, "断面形状( 2連1層 )による補正＝", 0.6},
            {2, "予備設計済みよる補正＝", -0.1},
            {3, "斜角( 70≦θ<90 )による補正＝", 0.1},
            {4, "(1.0+0.6-0.1)×0.1 =", 0.15}},
           {"現地踏査"},
           0,
           0,
           "1"},
          {"SEKET-05.bug", "箱型函渠 現地踏査", 1, 1, {}, None}}},
        {"portal frame: no shape chosen is 1.2 in the main entry and in the skew entry; wing on one side",
         [](Global_Block& g) {
             // A shape of -1 takes the rate 1.2 with a blank name, and both entries have to agree
             // on it: 1 + 1.2 = 2.2 in the main one and 2.2 x 0.3 = 0.66 in the skew one. The wing
             // surcharge is a third entry at 0.3 and, unlike the others, leaves no rows out.
             g.SEKI_MON_3.I1[2] = 1;
             Mon(g, 31, 2), Mon(g, 32, -1), Mon(g, 33, 1), Mon(g, 37, 2), Mon(g, 38, 1);
         },
         {{"SEKET-01.bug",
           "門型ラーメン詳細設計",
           2,
           2.2,
           {{1, "断面形状(  )による補正＝", 1.2}},
           {"基礎工検討", "現地踏査"}},
          {"SEKET-01.bug",
           "門型ラーメン詳細設計 斜角による割増",
           2,
           0.66,
           {{1, "断面形状(  )による補正＝", 1.2},
            {2, "斜角( θ<70 )による補正＝", 0.3},
            {3, "(1.0+1.2)×0.3 =", 0.66}},
           {"基礎工検討", "現地踏査"},
           0,
           0,
           "1"},
          {"SEKET-01.bug",
           "門型ラーメン詳細設計 ウイングによる割増",
           2,
           0.3,
           {{1, "ウイング( 片側 )による補正＝", 0.3}},
           None,
           0,
           0,
           "1"}}},
        {"wing fitting both sides +0.75; layout drawing with the reduction rate",
         [](Global_Block& g) {
             // Two kinds of rate side by side: the wings add to 1 and give 1.75, while the
             // reduction rate is the factor itself, 0.85, and so needs the preset text.
             g.SEKI_MON_3.I1[4] = g.SEKI_MON_3.I1[5] = 1;
             Mon(g, 194, 2), Mon(g, 196, 1), Mon(g, 201, 1), Mon(g, 203, 1);
         },
         {{"SEKET-03.bug",
           "ﾌﾟﾚｷｬｽﾄﾎﾞｯｸｽｳｲﾝｸﾞ取付計",
           2,
           1.75,
           {{1, "両側ウイングによる補正＝", 0.75}},
           {"現地踏査"}},
          {"SEKET-04.bug",
           "ﾌﾟﾚｷｬｽﾄﾎﾞｯｸｽ割付一般図",
           1,
           0.85,
           {{1, "補正率よる補正＝", 0.85}},
           {"現地踏査"},
           0,
           0,
           "1"}}},
        {"retaining walls: (1-0.1)x0.8= 0.72, 1+0.1+0.3= 1.4, 1+0.0= 1, 1x0.8= 0.8",
         [](Global_Block& g) {
             // A wall's rows share their index and differ by array: D2 is row 1 and D3 row 2. The
             // inverted T wall multiplies, (1 - 0.1) x 0.8 = 0.72, while the U wall adds, 1 + 0.1
             // + 0.3 = 1.4. A U wall row with nothing set still hands over its formula, in slot 2.
             auto& r = g.SEKI_YOU2;
             r.I1[2] = r.I1[9] = 1;
             r.D2[6] = 1, r.D2[8] = 1, r.D2[11] = 1;    // inverted T, row 1
             r.D3[6] = 2, r.D3[11] = 1;                 // row 2: similar alone
             r.D2[25] = 1, r.D2[27] = 1, r.D2[30] = 1;  // U wall, row 1
             r.D3[25] = 2;                              // row 2: nothing set
         },
         {{"SEKET-11.bug",
           "逆Ｔ式擁壁詳細設計",
           1,
           0.72,
           {{1, "予備設計済みによる補正＝", -0.1},
            {2, "類似構造物による補正＝ ", 0.8},
            {3, "(1-0.1)×0.8=", 0.72}},
           {"現地踏査"},
           0,
           0,
           "1"},
          {"SEKET-11.bug",
           "逆Ｔ式擁壁詳細設計",
           2,
           0.8,
           {{1, "類似構造物による補正＝ ", 0.8}, {2, "1×0.8=", 0.8}},
           {"現地踏査"},
           0,
           0,
           "1"},
          {"SEKET-15.bug",
           "Ｕ型擁壁詳細設計",
           1,
           1.4,
           {{1, "予備設計未による補正＝", 0.1}, {2, "断面形状による補正＝", 0.3}, {3, "1+0.1+0.3=", 1.4}},
           {"現地踏査"},
           0,
           0,
           "1"},
          {"SEKET-15.bug", "Ｕ型擁壁詳細設計", 2, 1, {{2, "1+0.0=", 1}}, {"現地踏査"}, 0, 0, "1"}}},
        {"retaining walls: preliminary design's steps and simplification, no sliding cut, field surveys",
         [](Global_Block& g) {
             // The U wall is filled in its third row, D4, to show that empty rows before it make
             // no entry. The crib wall's field survey follows the wall's count of 3, whereas the U
             // wall's survey has quantity 1 beside a count of 4.
             auto& r = g.SEKI_YOU2;
             r.I1[1] = r.I1[6] = r.I1[9] = 1;
             r.D2[1] = 2, r.D2[2] = 1, r.D2[4] = 1, r.D2[5] = 1;
             r.D2[41] = 3, r.D2[42] = 1, r.D2[46] = 1;
             r.D4[25] = 4, r.D4[26] = 1;
         },
         {{"SEKET-10.bug", "予備設計", 2, 1, {}, {"基礎工検討", "現地踏査", "協議資料の作成"}, 10},
          {"SEKET-13.bug", "井型擁壁", 3, 1, {}, {"現地踏査"}, 0, 0, "", 1},
          {"SEKET-05.bug", "井型擁壁 現地踏査", 3, 1, {}, None},
          {"SEKET-15.bug", "Ｕ型擁壁詳細設計", 4, 1, {{2, "1+0.0=", 1}}, {"現地踏査"}, 0, 0, "1"},
          {"SEKET-17.bug", "Ｕ型擁壁詳細設計 現地踏査", 1, 1, {}, None}}},
    };
    for (const sekkei_test::Case& c : cases) Expect_Calls(c);
}

// The bridge-length factor of the preliminary design, the length rounded half to even first.
TEST_F(Generator_A_Test, BridgeLengthFactor) {
    // Lengths from 26 m up fit 0.00853 x length + 0.36025: 100 m gives 0.853 + 0.36025 = 1.21325.
    // At 25 m the line would give 0.5735, but the expected value is 0.574. The halves show the
    // rounding: 25.5 and 26.5 both become 26, where rounding half up would make 26.5 into 27 and
    // give 0.59056.
    const std::pair<double, double> rows[] = {{25, 0.574},    {26, 0.58203},   {100, 1.21325},
                                              {300, 2.91925}, {25.5, 0.58203}, {26.5, 0.58203},
                                              {24.5, 0.574}};
    for (const auto& [length, factor] : rows) {
        // The framework runs SetUp once per test, so a loop over rows calls it again to start each
        // row afresh.
        SetUp();
        g->SEKI_YOBIKYODAI1.I1[1] = 1;
        g->SEKI_YOBIKYODAI1.D1[1] = 1;
        g->SEKI_YOBIKYODAI1.D1[2] = length;
        const auto& calls = Run();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NEAR(calls[0].factor, factor, 1e-12) << length;
        EXPECT_TRUE(calls[0].pairs.empty());
    }
}

TEST_F(Generator_A_Test, AvalancheAreaRates) {
    struct Row {
        double area, rate;
        std::size_t pairs;  // a slot of rate 0 shows no pair
        const char* formula;
    };
    // A rate above 0 gives two pairs, the rate and the formula, so the formula is always read from
    // the back. At 1001 the rate is 0: its pair is dropped, the formula "+0.0=" stays, and the
    // factor is 1.
    const Row rows[] = {{2000, 0.20, 2, "+0.2="}, {3000, 0.32, 2, "+0.32="}, {1001, 0, 1, "+0.0="}};
    for (const Row& row : rows) {
        SetUp();
        g->SEKI_RAKU1.I1[4] = 1;
        g->SEKI_RAKU1.D1[17] = 1;
        g->SEKI_RAKU1.D1[18] = row.area;
        const auto& calls = Run();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NEAR(calls[0].factor, 1 + row.rate, 1e-12) << row.area;
        EXPECT_EQ(calls[0].pairs.size(), row.pairs) << row.area;
        EXPECT_EQ(calls[0].pairs.back().label, row.formula) << row.area;
    }
}

// Two avalanche items in one run: the second's formula holds none of the first's terms.
TEST_F(Generator_A_Test, AvalancheFormulaStartsAfreshPerItem) {
    // The first item is given two types and a large area so that its formula has both terms; the
    // second has neither. Text carried over would show as "×1.7+0.3=" in the second entry as well.
    g->SEKI_RAKU1.I1[2] = g->SEKI_RAKU1.I1[3] = 1;
    g->SEKI_RAKU1.D1[7] = 2, g->SEKI_RAKU1.D1[8] = 5000;
    g->SEKI_RAKU1.D1[12] = 1;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].pairs.back().label, "×1.7+0.3=");
    EXPECT_EQ(calls[1].pairs.back().label, "=");
}

// The row code counts sections and the type code counts entries. The ticked road uses up $M001
// without an entry, so the intersection starts at $M002, and the two other road items share $M003
// while taking $T013 and $T014.
TEST_F(Generator_A_Test, CodesAndRowNumbersFollowTheSections) {
    g->SEKI_DOU_1.I1[1] = 1;  // both lines 0: no entry, but the road takes a row
    g->SEKI_KOSA_1.I1[2] = 1, g->SEKI_KOSA_1.D1[2] = 1;
    g->SEKI_SONO.I1[1] = g->SEKI_SONO.I1[2] = 1, g->SEKI_SONO.D1[1] = 10, g->SEKI_SONO.D1[2] = 20;
    g->SEKI_KISO.I1[1] = 1, g->SEKI_KISO.D1[1] = 1;
    calc::Item_Number(*g) = 12;  // as the surveying generators left it
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 4u);
    const std::vector<std::vector<std::string>> codes = {
        {"$M002", "$T012", "交差点設計", "箇所"},
        {"$M003", "$T013", "取付その他設計", "m"},
        {"$M003", "$T014", "取付その他設計", "m"},
        {"$M004", "$T015", "一般構造物　基礎工", "箇所"},
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ((std::vector<std::string>{calls[i].row_code, calls[i].type_code, calls[i].row_name,
                                            calls[i].unit}),
                  codes[i]);
        // The block mode handed to the engine is the running item number, the same number that the
        // type code prints.
        EXPECT_EQ(calls[i].block_mode, 12 + static_cast<int>(i));
    }
    // Both counters end on the next free number: 12 plus four entries is 16, and four section rows
    // leave 5.
    EXPECT_EQ(calc::Item_Number(*g), 16);
    EXPECT_EQ(calc::Row_Number(*g), 5);
}

// The item number runs on from the generators before, so 7 must survive, while the row number
// restarts at 1. The totals are cleared even when nothing is priced; otherwise the sums of an
// earlier run would remain.
TEST_F(Generator_A_Test, NothingTickedWritesNothingAndKeepsTheCounters) {
    calc::Item_Number(*g) = 7;
    calc::Row_Number(*g) = 9;
    g->Domain_Totals.assign(11, 5.0);
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(calc::Item_Number(*g), 7);
    EXPECT_EQ(calc::Row_Number(*g), 1);
    EXPECT_EQ(g->Domain_Totals, std::vector<double>(11, 0.0));
}

// Ranks: with "ランク別計上" on each entry carries its rank's rate and sums into its rank; with both
// switches off nothing is carried and every entry sums into rank 1.
TEST_F(Generator_A_Test, RankLabelsAndSums) {
    // Sets six entries over the three ranks. Each adds 1000 to its rank, so two entries in rank 1,
    // three in rank 2 and one in rank 3 give the sums 2000, 3000 and 1000. The expected rates
    // follow call order, with 20, 30 and 40 for ranks 1, 2 and 3.
    auto set = [](Global_Block& g) {
        g.SEKI_DOU_1.I1[3] = 1, g.SEKI_DOU_1.D1[11] = 1;   // preliminary: rank 3
        g.SEKI_DOU_1.I1[7] = 1, g.SEKI_DOU_1.D1[51] = 1;   // detailed: rank 1
        g.SEKI_KOSA_1.I1[1] = 1, g.SEKI_KOSA_1.D1[1] = 1;  // rank 2
        g.SEKI_MON_3.I1[2] = 1, Mon(g, 31, 1);             // portal frame: rank 2
        g.SEKI_YOU2.I1[4] = 1, g.SEKI_YOU2.D2[32] = 1;     // the layout drawing: rank 1 whatever field 40
        g.SEKI_YOU2.I1[8] = 1, g.SEKI_YOU2.D2[19] = 1, g.SEKI_YOU2.D2[40] = 1;  // high technology: rank 2
    };
    struct Row {
        double posting, automatic;
        std::vector<double> rates;
        std::vector<double> sums;  // Domain_Totals 1 to 3
        int saved;
    };
    // The second row separates the two effects: automatic ranking alone splits the sums but prints
    // no rate and leaves the saved posting flag at 0. With both switches off, the six entries make
    // 6000 in rank 1.
    const Row rows[] = {
        {1, 0, {40, 20, 30, 30, 20, 30}, {2000, 3000, 1000}, 1},
        {0, 1, {0, 0, 0, 0, 0, 0}, {2000, 3000, 1000}, 0},
        {0, 0, {0, 0, 0, 0, 0, 0}, {6000, 0, 0}, 0},
    };
    for (const Row& row : rows) {
        SetUp();
        set(*g);
        g->SEKI_JYOKEN_1.D2[6] = row.posting;
        g->SEKI_JYOKEN_1.D2[7] = row.automatic;
        const auto& calls = Run();
        ASSERT_EQ(calls.size(), 6u);
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].value_50, row.rates[i]) << i;
            EXPECT_EQ(calls[i].text_49, row.rates[i] ? "技術経費率(%)=" : "") << i;
        }
        // Element 0 is passed over because the ranks are kept from index 1.
        EXPECT_EQ(std::vector<double>(g->Domain_Totals.begin() + 1, g->Domain_Totals.begin() + 4), row.sums);
        EXPECT_EQ(g->Rank_Posting_Saved, row.saved);
    }
}

// A missing road table, a missing superstructure table and a steel type without a table each skip their
// entry: nothing reaches the rank sums, nothing of theirs reaches the next entry, and the run goes on.
TEST_F(Generator_A_Test, EntriesWithoutATableAreSkippedAndNamed) {
    // Terrain 2 is set on the road whose table is missing, so a pair left behind by it would turn
    // up in the next road's entry.
    g->SEKI_DOU_1.I1[3] = 1, g->SEKI_DOU_1.D1[11] = 1, g->SEKI_DOU_1.D1[9] = 2;  // SEKED-10: missing
    g->SEKI_DOU_1.I1[4] = 1, g->SEKI_DOU_1.D1[21] = 1;
    auto& k = g->SEKI_KJYOUBU;
    k.I1[1] = 1, k.D1[2] = 3, k.D1[3] = 20;                   // SEKEK-63: missing
    k.I1[2] = 1, k.D1[18] = 1, k.D1[19] = 17, k.D1[20] = 30;  // steel 17: no table
    k.I1[3] = 1, k.D1[36] = -1, k.D1[37] = 40;                // nothing chosen
    k.I1[4] = 1, k.D1[53] = 2, k.D1[54] = 50;                 // priced
    engine.missing = {"SEKED-10.bug", "SEKEK-63.bug"};
    const auto& calls = Run();
    // The missing road table still shows as a recorded call, but the missing superstructure table,
    // SEKEK-63, does not: that entry is dropped before it reaches the recorder.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].file, "SEKED-10.bug");
    EXPECT_EQ(calls[1].file, "SEKED-11.bug");
    EXPECT_EQ(calls[1].pairs.size(), 1u);  // its own lane pair only
    EXPECT_EQ(calls[1].correction_text, "");
    EXPECT_EQ(calls[2].file, "SEKEK-62.bug");
    // Two entries were priced, SEKED-11 and SEKEK-62, at 1000 each. The recorded call for SEKED-10
    // adds nothing.
    EXPECT_EQ(g->Domain_Totals[1], 2000);
    // The notes name the steel type by its place in the list counted from 1, so type 17 reads as
    // number 18. The two missing table files are not among these notes.
    EXPECT_EQ(
        g->Calc_Run_Notes.Unpriced_Entries,
        (std::vector<std::string>{"橋梁上部工 ２）上部工: 鋼橋上部工の橋種類 18 番目には歩掛がありません",
                                  "橋梁上部工 ３）上部工: 橋種類が選ばれていません"}));
    EXPECT_EQ(calls[1].type_code, "$T002");  // a skipped entry still took its item number
}

// The preset formula text of an entry the engine could not write does not suppress the next one's.
TEST_F(Generator_A_Test, AFailedEntryLeavesNoPresetText) {
    // The half ramp in D1[8] belongs to item 4 and makes it preset the text "1". Its table is then
    // missing, so the engine cannot use up the text, and item 6 would inherit it if it were not
    // cleared.
    g->SEKI_KOSA_1.I1[4] = g->SEKI_KOSA_1.I1[6] = 1;
    g->SEKI_KOSA_1.D1[4] = g->SEKI_KOSA_1.D1[6] = 1;
    g->SEKI_KOSA_1.D1[8] = 1;
    engine.missing = {"SEKEC-10.bug"};
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].correction_text, "1");
    EXPECT_EQ(calls[1].correction_text, "");
    EXPECT_TRUE(calls[1].pairs.empty());
    EXPECT_EQ(g->Correction_Text, "");
}

// Switches left by an earlier generator or run do not reach these entries.
TEST_F(Generator_A_Test, StartsFromClearEngineSwitches) {
    // Sets the switches to values that would change an entry. The generator has to reset them
    // itself before its first call, because the earlier generators work on the same block.
    g->Engine_Given_Flag = 1;
    g->Multiply_Corrections = 1;
    g->Correction_Text = "1";
    g->Engine_Row_Options.Row_Mask_Flag = 1;
    g->Engine_Row_Options.Alignment_Calc_Flag = 1;
    g->Engine_Row_Options.Foundation_Flag = 1;
    g->SEKI_SONO.I1[1] = 1, g->SEKI_SONO.D1[1] = 1;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].given, 0);
    EXPECT_EQ(calls[0].multiply, 0);
    EXPECT_EQ(calls[0].correction_text, "");
    EXPECT_EQ(calls[0].mask_flag + calls[0].alignment + calls[0].foundation, 0);
}

// The records are filled in a different order from the calls: the sections run foundations,
// rockfall, avalanche whatever is set first. The rockfall entry has no corrections here and still
// carries the switch, so it follows the section and not the entry.
TEST_F(Generator_A_Test, RockfallShowsAProductOnlyWhileItsSectionRuns) {
    g->SEKI_RAKU1.I1[1] = 1, g->SEKI_RAKU1.D1[1] = 1;
    g->SEKI_KISO.I1[1] = 1, g->SEKI_KISO.D1[1] = 1;
    g->SEKI_RAKU1.I1[2] = 1, g->SEKI_RAKU1.D1[7] = 1;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].multiply, 0);  // foundations
    EXPECT_EQ(calls[1].multiply, 1);  // rockfall
    EXPECT_EQ(calls[2].multiply, 0);  // avalanche
    EXPECT_EQ(g->Multiply_Corrections, 0);
}

// The working blocks keep the last row copied (rows of count 0 are copied too), and a project written after
// the run carries them.
TEST_F(Generator_A_Test, WorkingBlocksHoldTheLastRowCopied) {
    // Rows are eight values apart, so row 5 of the box culvert has its count at 143 and its shape
    // at 144. The wall's working row is D1, which takes over the D4 row as the last one copied.
    g->SEKI_MON_3.I1[3] = 1;
    Mon(*g, 111, 3), Mon(*g, 112, 1);  // box culvert row 1
    Mon(*g, 144, 2);                   // row 5: no count, a shape
    g->SEKI_YOU2.I1[5] = 1;
    g->SEKI_YOU2.D2[12] = 1, g->SEKI_YOU2.D4[12] = 5, g->SEKI_YOU2.D4[60] = 7;
    Run();
    // The count 0 and shape 2 of row 5 have replaced the 3 and 1 of row 1, although row 5 made no
    // entry.
    EXPECT_EQ(g->SEKI_MON_3.F1[13], 0);
    EXPECT_EQ(g->SEKI_MON_3.F1[14], 2);
    EXPECT_EQ(g->SEKI_YOU2.D1[12], 5);
    EXPECT_EQ(g->SEKI_YOU2.D1[60], 7);
    // Section bodies: five Integers then the working block; fifteen Integers then the working row.
    const std::string text = Project_Text(*g);
    // Returns line n after the tag, counted from 1. The tag is searched with line ends on both
    // sides so that a longer name cannot match; the jump of tag length plus 4 skips the tag and
    // those two line ends, and the loop then moves on n - 1 lines.
    auto line_after = [&](const std::string& tag, int n) {
        std::size_t at = text.find("\r\n" + tag + "\r\n");
        EXPECT_NE(at, std::string::npos) << tag;
        at += tag.size() + 4;
        for (int i = 1; i < n; ++i) at = text.find("\r\n", at) + 2;
        return text.substr(at, text.find("\r\n", at) - at);
    };
    EXPECT_EQ(line_after("$SEKI_MON_3", 5 + 14), " 2 ");
    EXPECT_EQ(line_after("$SEKI_YOU2", 15 + 60), " 7 ");
}

// "１)詳細設計" with its bridge count has no table of its own and prices through its items: ticked with its
// count and none of them (nor a meeting with a count), it is named at the end of the run.
TEST_F(Generator_A_Test, ABridgeDetailedDesignWithItsCountAloneIsNamed) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, double>> values;  // of the record's values
        std::size_t calls;
        bool named;
    };
    // The naming depends on what was priced, not on what was ticked: meetings ticked without a
    // count give no entry, so the design is still named. It also takes both the design's tick,
    // value 5, and its count, value 10; either one alone stays silent.
    const Case cases[] = {
        {"the design and its count alone", {{5, 1}, {10, 1}}, 0, true},
        {"with 現地踏査", {{5, 1}, {10, 1}, {8, 1}}, 1, false},
        {"with its meetings and their count", {{5, 1}, {10, 1}, {9, 1}, {11, 2}}, 1, false},
        {"with its meetings and no count", {{5, 1}, {10, 1}, {9, 1}}, 0, true},
        {"a count without the design ticked", {{10, 1}}, 0, false},
        {"the design ticked without a count", {{5, 1}}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (const auto& [n, v] : c.values) g->SEKI_YOBIKYODAI1.D1[n] = v;
        EXPECT_EQ(Run().size(), c.calls);
        // Comparing the whole list also proves that the other cases leave no note at all.
        EXPECT_EQ(
            g->Calc_Run_Notes.Headings_Without_Items,
            c.named
                ? std::vector<std::string>{"設計業務 橋梁詳細設計（橋数 1）: "
                                           "座標計算・施工計画・現地踏査・設計協議などの項目が選ばれていま"
                                           "せん（入力画面「橋梁予備設計」）"}
                : std::vector<std::string>{});
    }
}

// A quantity that cannot be priced makes no entry, adds nothing to the rank sums and is named with its form
// after the run.
TEST_F(Generator_A_Test, QuantitiesThatCannotBePricedAreNamedNotPriced) {
    for (const calc_test::Quantity_Case& c : calc_test::Quantity_Cases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        g->SEKI_SONO.I1[3] = 1, g->SEKI_SONO.D1[3] = c.qty;
        const auto& calls = Run();
        // Zero is the middle case: it makes no entry, but it is not a fault either, so no note is
        // expected for it.
        const bool priced = !c.fault && c.qty != 0;
        ASSERT_EQ(calls.size(), priced ? 1u : 0u);
        if (priced) {
            EXPECT_EQ(calls[0].qty, c.qty);
        }
        // With both rank switches off, a priced entry adds its 1000 to rank 1; a refused quantity
        // must leave the sum at 0.
        EXPECT_EQ(g->Domain_Totals[1], priced ? 1000 : 0);
        EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Entries,
                  calc_test::Notes(
                      c.fault, calc_test::Named("設計業務 取付その他設計「座標計算」", c, "道路設計その他")));
    }
}

}  // namespace
