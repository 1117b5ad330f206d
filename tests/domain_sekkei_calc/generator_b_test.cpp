// Sekkei_Generate1 against a recording engine: record fixtures of its eighteen sections give the calls
// handed to the engine, and the counters, ranks and switches it continues from Sekkei_Generate or leaves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "estimator/calc/item_counter.h"
#include "estimator/domains/sekkei/bukake_sekkei_main.h"
#include "estimator_calc/typed_quantities.h"
#include "support/sekkei_recording_engine.h"

using namespace valkaro;
using namespace valkaro::sekkei;
using sekkei_test::Call;
using sekkei_test::None;

namespace {

// Binds the shared fixture to Sekkei_Generate1 through the template argument, so Run(),
// Only_Call() and Expect_Calls() in the tests below drive this generator and no other. The fixture
// also supplies the block g that holds the form records, and the recording engine.
class Generator_B_Test : public sekkei_test::Generator_Test<&Sekkei_Generate1> {};

// Each case has a name, a function that fills the form records, and the calls expected in order. A
// call lists its table file, title, quantity and factor, then the correction pairs as row, label
// and value, then the steps switched off. Trailing fields that a case leaves out keep their
// defaults. Expected factors are written as literals rather than recomputed, so a change in a rate
// or in the way corrections combine shows up here.
TEST_F(Generator_B_Test, RecordFixturesGiveTheEngineCalls) {
    const sekkei_test::Case
        cases
            [] =
                {
                    {"piers: standard design; three similar piers count 2.4",
                     [](Global_Block& g) {
                         auto& r = g.SEKI_KYAKU;
                         // The correction is a signed amount added to 1: the pair shows -0.4 and
                         // the factor becomes 1 - 0.4 = 0.6, while the quantity stays 2.
                         r.I1[1] = 1, r.D1[1] = 2, r.D1[25] = 1;
                         // Similarity works on the quantity here, not on the factor: three piers
                         // are handed over as 2.4, with factor 1 and no pair to explain it.
                         r.I1[2] = 1, r.D1[2] = 3, r.D1[14] = 1;
                     },
                     {{"SEKEK-10.bug", "重力式橋脚", 2, 0.6, {{1, "標準設計による補正＝", -0.4}}},
                      {"SEKEK-11.bug", "逆Ｔ式橋脚", 2.4, 1, {}}}},
                    {"erection: both methods end with 0.4, both pairs shown, no sum; an item without either",
                     [](Global_Block& g) {
                         auto& r = g.SEKI_KASEKOU;
                         // The two methods are neither added nor multiplied. Both pairs, 1.3 and
                         // 0.4, are shown, but the factor is the value of the second alone, so the
                         // order in which the methods are examined matters.
                         r.I1[1] = 1, r.D1[1] = 1, r.D1[2] = 1;
                         r.I1[3] = 1;
                     },
                     {{"SEKEK-80.bug",
                       "架設工",
                       1,
                       0.4,
                       {{1, "架設工法Ⅱによる補正＝", 1.3}, {2, "架設工法Ⅲによる補正＝", 0.4}},
                       None,
                       0,
                       0,
                       "1"},
                      {"SEKEK-80.bug", "架設工", 1, 1, {}, None, 0, 0, "1"}}},
                    {"overpasses: surcharges; standard with 90 % similar; standard alone; piles; survey; "
                     "meetings",
                     [](Global_Block& g) {
                         auto& r = g.SEKI_HOKYOU;
                         r.I1[1] = r.I1[2] = r.I1[3] = r.I1[4] = r.I1[5] = 1;
                         // Surcharges add to 1 before they are used: 1 + 0.25 + 0.2 = 1.45. The
                         // third pair carries the sum written out as text, so the wording and the
                         // factor have to change together.
                         r.D1[2] = 1, r.D1[4] = 1;  // main girder, crossing form
                         r.D1[8] = 1, r.D1[10] = 1, r.D1[11] = 4, r.D1[12] = 1,
                         r.D1[13] = 2;  // general piles
                         // Here the corrections multiply instead of adding. Standard design gives
                         // 0.8 and the 90 in D1[22] is read as a percentage, 0.9, so the factor is
                         // 0.8 × 0.9 = 0.72. The next item has standard design only, stays at 0.8
                         // and shows no product pair.
                         r.D1[16] = 1, r.D1[17] = 1, r.D1[21] = 1,
                         r.D1[22] = 90;  // standard, surcharge unread
                         r.D1[31] = 1;
                         // This pile group gives the 深礎杭 entry, which is expected right after the
                         // third overpass item and before the survey. Pile entries therefore sit
                         // among the items and are not collected at the end, and the item and row
                         // numbers follow that order.
                         r.D1[38] = 1, r.D1[39] = 1, r.D1[40] = 2, r.D1[41] = 3, r.D1[42] = 1, r.D1[43] = 1;
                         r.D1[46] = 2;
                     },
                     {{"SEKEK-90.bug",
                       "横断歩道橋詳細設計",
                       1,
                       1.45,
                       {{1, "主桁形式による割増＝", 0.25},
                        {2, "渡架形式による割増＝", 0.2},
                        {3, "1+0.25+0.2=", 1.45}},
                       None,
                       0,
                       0,
                       "1"},
                      {"SEKET-31.bug", "場所打ち杭", 5.8, 1, {}},
                      {"SEKEK-90.bug",
                       "横断歩道橋詳細設計",
                       1,
                       0.72,
                       {{1, "標準設計を利用による補正＝", 0.8},
                        {2, "類似構造物による補正＝  ", 0.9},
                        {3, "(0.8)×0.9=", 0.72}},
                       None,
                       9,
                       0,
                       "1"},
                      {"SEKEK-90.bug",
                       "横断歩道橋詳細設計",
                       1,
                       0.8,
                       {{1, "標準設計を利用による補正＝", 0.8}},
                       None,
                       9,
                       0,
                       "1"},
                      {"SEKEK-22.bug", "深礎杭", 3.1, 1, {}},
                      {"SEKEK-91.bug", "現地踏査", 1, 1, {}},
                      {"SEKEK-92.bug", "設計協議", 2, 1, {}, None, 5}}},
                    {"underground crossing: stages 1, 7, 8 replace the factor; meetings; the pile entry",
                     [](Global_Block& g) {
                         auto& r = g.SEKI_TIKA;
                         r.I1[1] = r.I1[7] = r.I1[8] = r.I1[12] = 1;
                         // D1[2] is the number of places, handed over as quantity 2 by each of the
                         // three stages, while D1[1] is the number of meetings, 3. Each stage
                         // takes just its own correction as its factor (1.2, 0.75 and 0.7), so the
                         // three never combine.
                         r.D1[1] = 3, r.D1[2] = 2, r.D1[3] = 1, r.D1[4] = 1, r.D1[7] = 1;
                         // The pile entry has no I1 switch of its own. D1[6] turns it on and
                         // D1[25] picks the kind, and its call comes after the meetings.
                         r.D1[6] = 1, r.D1[25] = 1, r.D1[26] = 4, r.D1[27] = 1, r.D1[28] = 2;
                     },
                     {{"SEKEG-00.bug",
                       "設計計画",
                       2,
                       1.2,
                       {{1, "予備設計無しによる補正＝", 1.2}},
                       None,
                       0,
                       0,
                       "1"},
                      {"SEKEG-06.bug",
                       "施工計画",
                       2,
                       0.75,
                       {{1, "未供用道路による補正＝", 0.75}},
                       None,
                       0,
                       0,
                       "1"},
                      {"SEKEG-07.bug",
                       "設計図",
                       2,
                       0.7,
                       {{1, "平面形状 直線型による補正＝", 0.7}},
                       None,
                       0,
                       0,
                       "1"},
                      {"SEKEG-011.bug", "設計協議", 3, 1, {}, None, 5},
                      {"SEKET-30.bug", "既製杭", 5.8, 1, {}}}},
                    {"underground crossing without places: only the meetings",
                     [](Global_Block& g) {
                         auto& r = g.SEKI_TIKA;
                         // D1[2] stays 0, so the stages switched on by I1[1] and I1[11] have no
                         // quantity and make no call. The meetings take their number from D1[1]
                         // and do not depend on the places.
                         r.I1[1] = r.I1[11] = r.I1[12] = 1, r.D1[1] = 2;
                     },
                     {{"SEKEG-011.bug", "設計協議", 2, 1, {}, None, 5}}},
                    {"tunnel of 0.25 km: sections, portal, similar portals, grade B, ventilation, meetings",
                     [](Global_Block& g) {
                         auto& r = g.SEKI_TONNERU;
                         r.I1[4] = r.I1[5] = r.I1[10] = r.I1[12] = r.I1[14] = 1;
                         r.D1[4] = 3, r.D1[5] = 1, r.D1[10] = 1, r.D1[12] = 1, r.D1[14] = 2;
                         // A length of 0.25 km gives 0.7, which reaches the portals and the
                         // ventilation study but not the main-body sections or the emergency
                         // facilities. The two similar portals form an entry of their own with
                         // both corrections, 0.8 × 0.7 = 0.56, and the product is shown as a third
                         // pair.
                         r.D1[15] = 0.25, r.D1[16] = 1, r.D1[19] = 2, r.D1[18] = 2;
                     },
                     {{"SEKEM-30.bug", "本体工設計", 1.8, 1, {}},
                      {"SEKEM-40.bug",
                       "坑門工設計 面壁型",
                       1,
                       0.7,
                       {{1, "延長による補正＝", 0.7}},
                       None,
                       0,
                       0,
                       "1"},
                      {"SEKEM-40.bug",
                       "坑門工設計 面壁型 類似構造物",
                       2,
                       0.56,
                       {{1, "類似構造物による補正＝", 0.8},
                        {2, "延長による補正＝", 0.7},
                        {3, "0.8×0.7=", 0.56}},
                       None,
                       0,
                       0,
                       "1"},
                      {"SEKEM-92.bug", "非常用施設設計 等級Ｂ", 1, 1, {}},
                      {"SEKEM-110.bug", "換気検討", 1, 0.7, {{1, "延長による補正＝", 0.7}}, None, 0, 0, "1"},
                      {"SEKEM-130.bug", "設計協議", 2, 1, {}, None, 5}}},
                    {"tunnel of 1 km, protruding portal without quantity: its similar portals still follow "
                     "at 0.8",
                     [](Global_Block& g) {
                         auto& r = g.SEKI_TONNERU;
                         // D1[5], the portal quantity, is left at 0, so the plain portal entry is
                         // dropped. The similar portals are judged by D1[19] alone and still make
                         // a call.
                         r.I1[5] = r.I1[6] = 1, r.D1[6] = 1;
                         // At 1 km the length factor is 1 and leaves no pair, so the similar
                         // portal shows only its 0.8 and needs no product line.
                         r.D1[15] = 1, r.D1[16] = 1, r.D1[17] = 1, r.D1[19] = 1;
                     },
                     {{"SEKEM-41.bug",
                       "坑門工設計 突出型 類似構造物",
                       1,
                       0.8,
                       {{1, "類似構造物による補正＝", 0.8}},
                       None,
                       0,
                       0,
                       "1"},
                      {"SEKEM-50.bug", "坑門工比較設計", 1, 1, {}}}},
                    {"utility tunnels: conduit cells left at 0; 4 companies with an empty cross-section "
                     "count; shield",
                     [](Global_Block& g) {
                         auto& r = g.SEKI_KYODO;
                         r.I1[1] = r.I1[3] = r.I1[4] = r.I1[12] = 1;
                         // A conduit count of 0 is not neutral: the preliminary design gets -0.2
                         // from it and ends at 1 - 0.2 = 0.8. The other corrections are also added
                         // to 1, with 4 companies giving 1 + 0.5 = 1.5 and the partial section 1 +
                         // 0.1 = 1.1.
                         r.D1[1] = 1, r.D1[3] = 2, r.D1[4] = 1, r.D1[5] = 4, r.D1[18] = 2, r.D1[19] = 3,
                         r.D1[27] = 2;
                     },
                     {{"SEKEA-00.bug", "予備設計", 1, 0.8, {{1, "洞道数による補正＝", -0.2}}},
                      {"SEKEA-11.bug", "全体計画", 2, 1.5, {{1, "参加企業数による補正＝", 0.5}}},
                      {"SEKEA-12.bug", "一部断面設計", 2, 1.1, {{1, "洞道数による補正＝", 0.1}}},
                      {"SEKEA-21.bug", "立杭設計", 2, 1, {}}}},
                    {"cable duct, preliminary: 600 + 400 m gives 1.0 x (1.0 - 0.06); meetings",
                     [](Global_Block& g) {
                         auto& r = g.SEKI_DENKYO;
                         r.I1[1] = r.I1[2] = 1;
                         // The length correction uses the sum of the two parts, 600 + 400 = 1000
                         // m, which gives 1.0. The regional correction is added to 1 inside the
                         // bracket and then multiplied: 1.0 × (1.0 - 0.06) = 0.94.
                         r.D1[1] = 1, r.D1[2] = 600, r.D1[3] = 400, r.D1[4] = 2;
                     },
                     {{"SEKEB-00.bug",
                       "予備設計",
                       1,
                       0.94,
                       {{1, "延長による補正＝", 1},
                        {2, "地域による補正＝", -0.06},
                        {3, "1.0×(1.0-0.06) =", 0.94}},
                       None,
                       0,
                       0,
                       "1"},
                      {"SEKEB-01.bug", "打合せ協議", 2, 1, {}, None, 5}}},
                    {"cable duct, detailed: 1200 m without preliminary results; a part design of 5 cases",
                     [](Global_Block& g) {
                         auto& r = g.SEKI_DENKYO;
                         r.I1[4] = r.I1[9] = r.I1[7] = 1;
                         // Both entries reach 1.2 × (1.0 + 0.3) = 1.56, but by different routes:
                         // the first 1.2 comes from 1200 m, the second from 5 stress cases. The
                         // 0.3 for missing preliminary results applies to both. The next case
                         // removes the length and still gets 1.2 from the 5 cases.
                         r.D1[6] = 1, r.D1[7] = 1200, r.D1[11] = 5;
                     },
                     {{"SEKEB-10.bug",
                       "全体設計",
                       1,
                       1.56,
                       {{1, "延長による補正＝", 1.2},
                        {2, "予備設計成果無しによる補正＝", 0.3},
                        {3, "1.2×(1.0+0.3) =", 1.56}},
                       None,
                       0,
                       0,
                       "1"},
                      {"SEKEB-13.bug",
                       "地上機器部詳細設計",
                       5,
                       1.56,
                       {{1, "応力ケースによる補正＝", 1.2},
                        {2, "予備設計成果無しによる補正＝", 0.3},
                        {3, "1.2×(1.0+0.3) =", 1.56}},
                       None,
                       0,
                       0,
                       "1"}}},
                    {"cable duct, part design of 5 cases with no length data",
                     [](Global_Block& g) { g.SEKI_DENKYO.I1[5] = 1, g.SEKI_DENKYO.D1[9] = 5; },
                     {{"SEKEB-11.bug",
                       "管路部詳細設計",
                       5,
                       1.2,
                       {{1, "応力ケースによる補正＝", 1.2}},
                       None,
                       0,
                       0,
                       "1"}}},
                    {"earth retaining: strutted 3.1185 handed 2.1; anchored 1.45; tie-rod with struts, 5 "
                     "levels",
                     [](Global_Block& g) {
                         auto& r = g.SEKI_KASETU;
                         r.I1[2] = r.I1[3] = r.I1[4] = 1;
                         // The three pairs multiply: 1.1 × 1.35 × 2.1 = 3.1185. The similarity
                         // value 2.1 is also what is handed over as the quantity, while the
                         // anchored item below is handed a plain 1.
                         r.D1[2] = 3, r.D1[3] = 3, r.D1[23] = 1, r.D1[4] = 1;
                         r.D1[5] = 1;
                         // Five levels give a correction of 1, and the pair is still listed beside
                         // the 1.25 for the struts. This differs from the tunnel length, where a
                         // factor of 1 leaves no pair.
                         r.D1[7] = 2, r.D1[9] = 1, r.D1[8] = 5;
                     },
                     {{"SEKEI-01.bug",
                       "切梁式",
                       2.1,
                       3.1185,
                       {{1, "段数による補正＝", 1.1},
                        {2, "複数設計計算箇所による補正＝", 1.35},
                        {3, "類似構造物による補正＝", 2.1}},
                       None,
                       0,
                       1},
                      {"SEKEI-01.bug", "アンカー式", 1, 1.45, {{1, "アンカーによる補正＝", 1.45}}},
                      {"SEKEI-02.bug",
                       "タイロッド式切梁式併用",
                       2,
                       1.25,
                       {{1, "切梁式併用による補正＝", 1.25}, {2, "段数による補正＝", 1}}}}},
                    {"temporary bridges: several places and similar 1.5 + 2.4; similar only; neither",
                     [](Global_Block& g) {
                         auto& r = g.SEKI_KASETU;
                         r.I1[5] = r.I1[6] = r.I1[7] = 1;
                         // The two corrections are added here, 1.5 + 2.4 = 3.9, and the third pair
                         // writes out that sum. The quantity is the similarity value 2.4 and not
                         // the 3 places entered.
                         r.D1[11] = 3, r.D1[12] = 1, r.D1[13] = 1;
                         // With similarity alone the factor falls back to 2.4, the same value as
                         // the quantity, and no sum pair is needed.
                         r.D1[14] = 3, r.D1[16] = 1;
                         r.D1[17] = 2;
                     },
                     {{"SEKEI-10.bug",
                       "一般通行用仮橋",
                       2.4,
                       3.9,
                       {{1, "複数設計箇所による補正＝", 1.5},
                        {2, "類似構造物による補正＝", 2.4},
                        {3, "1.5+2.4 =", 3.9}},
                       None,
                       0,
                       1,
                       "1"},
                      {"SEKEI-10.bug",
                       "一般通行用仮橋",
                       2.4,
                       2.4,
                       {{1, "類似構造物による補正＝", 2.4}},
                       None,
                       0,
                       1,
                       "1"},
                      {"SEKEI-11.bug", "工事用仮橋、仮桟橋", 2, 1, {}}}},
                    {"revetments: 1000 m one bank 3.0; 200 m both banks urban; meetings",
                     [](Global_Block& g) {
                         auto& r = g.SEKI_KASEN;
                         r.I1[1] = r.I1[2] = r.I1[3] = 1;
                         // The quantity is the bank length in metres. D1[2] picks the table: 1
                         // gives the one-bank SEKEE-00.bug, while the 2 in D1[8] gives the
                         // two-bank SEKEE-01.bug for the next entry.
                         r.D1[1] = 1000, r.D1[2] = 1;
                         // At 200 m the length correction is 1 and is still listed, so the factor
                         // is 1 × 1.13 from the urban surcharge.
                         r.D1[7] = 200, r.D1[8] = 2, r.D1[11] = 1;
                         r.D1[6] = 5;
                     },
                     {{"SEKEE-00.bug",
                       "護岸詳細設計 片岸",
                       1000,
                       3,
                       {{1, "延長による補正＝", 3}},
                       None,
                       0,
                       1},
                      {"SEKEE-01.bug",
                       "護岸詳細設計 両岸",
                       200,
                       1.13,
                       {{1, "延長による補正＝", 1}, {2, "市街地による補正＝", 1.13}},
                       None,
                       0,
                       1},
                      {"SEKEE-02.bug", "設計協議", 5, 1, {}, None, 5}}},
                    {"sluices: flexible, area 7, two barrels, 46 m; structural step off",
                     [](Global_Block& g) {
                         auto& r = g.SEKI_HIMON;
                         r.I1[2] = 1;
                         // Area 7 gives 1.05, two barrels 1.15 and 46 m of pipe 1.05, multiplied
                         // to 1.267875 without rounding. D1[8] and D1[10] keep two of the optional
                         // steps in, which leaves 構造設計 as the one switched off.
                         r.D1[3] = 1, r.D1[4] = 7, r.D1[5] = 2, r.D1[6] = 46, r.D1[8] = 1, r.D1[10] = 1;
                     },
                     {{"SEKEE-11.bug",
                       "詳細設計 柔構造形式",
                       1,
                       1.267875,
                       {{1, "断面積による補正＝", 1.05},
                        {2, "連数による補正＝", 1.15},
                        {3, "管長による補正＝", 1.05}},
                       {"構造設計"}}}},
                    {"sluices: rigid with three spans and every step off",
                     [](Global_Block& g) {
                         auto& r = g.SEKI_HIMON;
                         r.I1[2] = 1;
                         // The rigid form is corrected by its spans and shows no pipe-length pair:
                         // area 5 gives 1 and three spans give 1.05. None of the optional steps is
                         // chosen, so all three are named as switched off.
                         r.D1[2] = 1, r.D1[3] = 2, r.D1[4] = 5, r.D1[7] = 3;
                     },
                     {{"SEKEE-12.bug",
                       "詳細設計 剛支持直接基礎 ",
                       2,
                       1.05,
                       {{1, "断面積による補正＝", 1}, {2, "スパン数による補正＝", 1.05}},
                       {"景観特別", "構造設計", "施工計画"}}}},
                    {"pump stations: 12.5 m3/s, drawing, meetings; detailed 40 m3/s",
                     [](Global_Block& g) {
                         auto& r = g.SEKI_HAISUI;
                         r.I1[1] = r.I1[2] = 1;
                         // The discharge is handed over as the quantity and also decides the
                         // factor, 12.5 giving 1.1. The drawing is priced through the same table
                         // with 0.039 as its whole factor, not as a surcharge added to 1.
                         r.D1[1] = 12.5, r.D1[2] = 1, r.D1[3] = 2, r.D1[4] = 1, r.D1[5] = 3;
                         // The detailed design has its own scale: 40 gives 1.74 here, while the
                         // preliminary design gives 2.45 for the same discharge in
                         // PumpStationDischarges.
                         r.D1[6] = 40;
                     },
                     {{"SEKEE-20.bug",
                       "排水機場 予備設計",
                       12.5,
                       1.1,
                       {{1, "総排水量による補正＝", 1.1}},
                       None,
                       0,
                       1},
                      {"SEKEE-20.bug",
                       "排水機場 パース作成",
                       2,
                       0.039,
                       {{1, "パース作成による補正＝", 0.039}}},
                      {"SEKEE-21.bug", "排水機場 設計協議", 3, 1, {}, None, 5},
                      {"SEKEE-22.bug",
                       "排水機場 詳細設計",
                       40,
                       1.74,
                       {{1, "総排水量による補正＝", 1.74}},
                       None,
                       0,
                       1}}},
                    {"pump station of a negative discharge: not priced",
                     [](Global_Block& g) { g.SEKI_HAISUI.I1[1] = 1, g.SEKI_HAISUI.D1[1] = -2; },
                     {}},
                    {"sabo dams: preliminary without reconnaissance; detailed 3 dams 2.6",
                     [](Global_Block& g) {
                         auto& r = g.SEKI_SABOU;
                         r.I1[1] = r.I1[3] = 1;
                         // The same count of 3 is treated in two ways. The preliminary design
                         // carries it in the quantity alone with factor 1, while the detailed
                         // design also derives a factor of 2.6 from it.
                         r.D1[1] = 3, r.D1[4] = 3, r.D1[5] = 1;
                     },
                     {{"SEKEF-00.bug", "砂防ダム予備設計", 3, 1, {}, {"現地踏査"}},
                      {"SEKEF-10.bug",
                       "砂防ダム詳細設計",
                       3,
                       2.6,
                       {{1, "基数による補正＝", 2.6}},
                       None,
                       0,
                       1}}},
                    {"driftwood: preliminary countermeasure without landscape; its meetings",
                     [](Global_Block& g) {
                         auto& r = g.SEKI_RYUBOKU;
                         r.I1[5] = r.I1[6] = 1;
                         r.D1[5] = 1, r.D1[6] = 2, r.D1[10] = 1;
                     },
                     {{"SEKEF-24.bug", "流木対策工予備設計", 1, 1, {}, {"景観検討"}},
                      {"SEKEF-25.bug", "流木対策工予備設計 設計協議", 2, 1, {}, None, 5}}},
                    {"channel works: 500 m 1.18; bed girdles left at 0 count 0.77; intakes; meetings",
                     [](Global_Block& g) {
                         auto& r = g.SEKI_RYURO;
                         r.I1[1] = r.I1[2] = r.I1[4] = r.I1[8] = 1;
                         // The bed girdles have no count of their own here, yet they are still
                         // priced, at 0.77. In this section a count of 0 does not drop the entry
                         // as it does for the tunnel portal.
                         r.D1[1] = 500, r.D1[4] = 3, r.D1[5] = 3, r.D1[6] = 1;
                     },
                     {{"SEKEF-30.bug",
                       "流路工詳細設計",
                       1,
                       1.18,
                       {{1, "延長による補正＝", 1.18}},
                       {"護床工"},
                       0,
                       1},
                      {"SEKEF-31.bug", "床固工設計", 0.77, 1, {}},
                      {"SEKEF-33.bug", "取水・排水工設計", 1.52, 1, {}},
                      {"SEKEF-37.bug", "設計協議", 3, 1, {}, None, 5}}},
                };
    for (const sekkei_test::Case& c : cases) Expect_Calls(c);
}

TEST_F(Generator_B_Test, TunnelLengthFactorBounds) {
    // The upper limit of a band belongs to it: 0.7 km still gives 0.9 and 0.71 km already gives 1.
    // An empty length counts as the shortest band and gives 0.5, not a neutral 1.
    const std::pair<double, double> rows[] = {{0.25, 0.7}, {0.7, 0.9}, {0.71, 1}, {0.1, 0.5}, {0, 0.5}};
    for (const auto& [km, factor] : rows) {
        // gtest calls SetUp once before the body. Calling it again for each row starts from a
        // fresh block, so that no call or field of the previous row remains.
        SetUp();
        g->SEKI_TONNERU.I1[6] = 1, g->SEKI_TONNERU.D1[6] = 1, g->SEKI_TONNERU.D1[15] = km;
        const Call& c = Only_Call();
        EXPECT_DOUBLE_EQ(c.factor, factor) << km;
        // A factor of 1 must leave no correction pair at all, so the 0.71 km row expects none and
        // the others one each.
        EXPECT_EQ(c.pairs.size(), factor == 1 ? 0u : 1u) << km;
    }
}

TEST_F(Generator_B_Test, PumpStationDischarges) {
    // A discharge of 0.4 still produces a call, with factor 0, whereas a negative one is refused
    // without any call. The fractional values pin the result between whole discharges.
    const std::pair<double, double> rows[] = {{12.5, 1.1}, {13.5, 1.19}, {40, 2.45}, {0.4, 0}, {30.4, 1.99}};
    for (const auto& [discharge, factor] : rows) {
        SetUp();
        g->SEKI_HAISUI.I1[1] = 1, g->SEKI_HAISUI.D1[1] = discharge;
        EXPECT_DOUBLE_EQ(Only_Call().factor, factor) << discharge;
    }
}

// The construction planning keeps its crew rows 4 and 5 whatever the main-body stage masked before it; the
// main body's sub-steps and its alignment and foundation switches reach only its own call.
TEST_F(Generator_B_Test, UndergroundCrossingRowSwitches) {
    auto& r = g->SEKI_TIKA;
    r.I1[3] = r.I1[5] = r.I1[7] = r.I1[9] = 1;
    // D1[2] gives one place, without which none of the four stages would be priced. D1[4] and
    // D1[5] set the alignment and foundation switches that are expected on the first call only.
    r.D1[2] = 1, r.D1[4] = 1, r.D1[5] = 1;
    r.D1[20] = 1, r.D1[22] = 1, r.D1[29] = 1;  // the main body's sub-steps (10-14) all off
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 4u);
    // In a mask, 1 keeps a crew row and 0 strikes it out. No main-body sub-step is chosen, so all
    // five rows are out while the flag still says that the mask applies.
    EXPECT_EQ(calls[0].mask, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(calls[0].mask_flag, 1);
    EXPECT_EQ(calls[0].alignment, 1);
    EXPECT_EQ(calls[0].foundation, 1);
    EXPECT_EQ(calls[1].mask, (std::vector<int>{1, 0, 1, 0, 0}));
    EXPECT_EQ(calls[1].alignment + calls[1].foundation, 0);
    // The first row comes from the choice in D1[29]. Rows 4 and 5 have to be set to 1 again for
    // this stage, because the main body had just cleared them.
    EXPECT_EQ(calls[2].mask, (std::vector<int>{1, 0, 0, 1, 1}));
    EXPECT_EQ(calls[2].mask_flag, 1);
    EXPECT_EQ(calls[3].mask_flag + calls[3].alignment + calls[3].foundation, 0);  // 数量計算
    // The row options live in the shared block, so the flag must be off after the run, or the next
    // user of the engine would have its rows masked too.
    EXPECT_EQ(g->Engine_Row_Options.Row_Mask_Flag, 0);
}

// Generator B goes on from where Sekkei_Generate left the item and row numbers, and a given flag or a
// product switch that generator left changes none of its calls.
TEST_F(Generator_B_Test, ContinuesTheNumbersAndResetsTheSwitches) {
    // One entry from each of three sections, so that the numbering has to carry across section
    // boundaries as well as from call to call.
    auto set = [](Global_Block& g) {
        g.SEKI_KYAKU.I1[4] = 1, g.SEKI_KYAKU.D1[4] = 1;
        g.SEKI_TONNERU.I1[2] = 1, g.SEKI_TONNERU.D1[2] = 1;
        g.SEKI_KASEN.I1[3] = 1, g.SEKI_KASEN.D1[6] = 2;
    };
    set(*g);
    // Both counters hold the next free number. Three calls from item 12 use 12, 13 and 14 and
    // leave 15; rows from 7 use 7, 8 and 9 and leave 10.
    calc::Item_Number(*g) = 12;
    calc::Row_Number(*g) = 7;
    // Held by value, because this result has to outlive the second run that it is compared with.
    const std::vector<Call> clean = Run();
    ASSERT_EQ(clean.size(), 3u);
    EXPECT_EQ(clean[0].type_code, "$T012");
    EXPECT_EQ(clean[0].block_mode, 12);
    EXPECT_EQ(clean[0].row_code, "$M007");
    EXPECT_EQ(clean[1].row_code, "$M008");
    EXPECT_EQ(clean[2].type_code, "$T014");
    EXPECT_EQ(calc::Item_Number(*g), 15);
    EXPECT_EQ(calc::Row_Number(*g), 10);

    SetUp();
    set(*g);
    // The counters need the same start as in the first run. Otherwise the codes would differ and
    // the comparison of whole calls would fail for a reason unrelated to the switches.
    calc::Item_Number(*g) = 12;
    calc::Row_Number(*g) = 7;
    g->Engine_Given_Flag = 1;
    g->Multiply_Corrections = 1;
    g->Correction_Text = "1";
    EXPECT_EQ(Run(), clean);
}

TEST_F(Generator_B_Test, ProductTextOnlyInTemporaryStructuresAndFromTheRiversOn) {
    g->SEKI_KYODO.I1[1] = 1, g->SEKI_KYODO.D1[1] = 1;     // section 6
    g->SEKI_KASETU.I1[1] = 1, g->SEKI_KASETU.D1[1] = 1;   // 11
    // Sections 11 and 12 read the same record block but differ in this switch, so it has to be set
    // per section and not per block. In section 12 the corrections are added, as in 1.5 + 2.4.
    g->SEKI_KASETU.I1[5] = 1, g->SEKI_KASETU.D1[11] = 1;  // 12
    g->SEKI_HIMON.I1[1] = 1, g->SEKI_HIMON.D1[1] = 1;     // 14
    g->SEKI_RYURO.I1[5] = 1;                              // 18
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 5u);
    const std::vector<int> multiply = {0, 1, 0, 1, 1};
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].multiply, multiply[i]) << calls[i].title;
    // The last section that ran had the switch on, so this shows that it is cleared at the end of
    // the run.
    EXPECT_EQ(g->Multiply_Corrections, 0);
}

// With "ランク別計上" on each entry carries its rank's rate and sums into its rank; with both switches off
// none carries one and all sum into rank 1. Pile entries of the overpass are rank 1 either way.
TEST_F(Generator_B_Test, RankLabelsAndSums) {
    struct Row {
        double posting;
        std::vector<double> rates;
        std::vector<double> sums;
    };
    // The engine's amount is 1000 per entry. Rates 20, 30 and 40 belong to ranks 1, 2 and 3, so
    // the five entries give two in rank 1, two in rank 2 and one in rank 3. Without rank posting
    // all 5000 falls into rank 1.
    const Row rows[] = {{1, {20, 30, 40, 30, 20}, {2000, 2000, 1000}}, {0, {0, 0, 0, 0, 0}, {5000, 0, 0}}};
    for (const Row& row : rows) {
        SetUp();
        g->SEKI_JYOKEN_1.D2[6] = row.posting;
        auto& k = g->SEKI_KYAKU;
        k.I1[4] = k.I1[5] = k.I1[9] = 1, k.D1[4] = k.D1[5] = k.D1[9] = 1;  // 張出式, ラーメン式, 深礎杭
        auto& o = g->SEKI_HOKYOU;
        // A single item switch gives two entries, the overpass itself in rank 2 and its piles in
        // rank 1, which makes five calls with the three piers.
        o.I1[1] = 1, o.D1[8] = 1, o.D1[11] = 1;
        const auto& calls = Run();
        ASSERT_EQ(calls.size(), 5u);
        for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].value_50, row.rates[i]) << i;
        // The totals are indexed by rank from 1, so the comparison starts at element 1 and takes
        // three.
        EXPECT_EQ(std::vector<double>(g->Domain_Totals.begin() + 1, g->Domain_Totals.begin() + 4), row.sums);
    }
}

// A revetment whose banks were left without a choice (the form stores 0) prices both banks, as it always
// has, and names the choice it took; one whose banks were chosen names nothing.
TEST_F(Generator_B_Test, ARevetmentWithNoBankChosenPricesBothBanksAndIsNamed) {
    auto& r = g->SEKI_KASEN;
    r.I1[1] = r.I1[2] = 1;
    r.D1[1] = 200, r.D1[2] = 0;
    // The same 200 m as the first entry, so that the bank choice is the one difference and the two
    // calls can be compared field by field.
    r.D1[7] = 200, r.D1[8] = 2;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].file, "SEKEE-01.bug");
    EXPECT_EQ(calls[0].title, "護岸詳細設計 両岸");
    // The note tells the user which entry lacked a choice, which choice was assumed, which table
    // was used and on which input screen to correct it.
    EXPECT_EQ(calls[0].unchosen,
              (std::vector<std::string>{
                  "１）標準護岸詳細設計の片岸・両岸が未選択のため「両岸」の歩掛 SEKEE-01.bugで"
                  "計算しました（入力画面「河川構造物設計」）"}));
    // The same entry as the one whose banks were chosen.
    const Call& chosen = calls[1];
    EXPECT_TRUE(chosen.unchosen.empty());
    EXPECT_EQ(chosen.file, calls[0].file);
    EXPECT_EQ(chosen.title, calls[0].title);
    EXPECT_EQ(chosen.qty, calls[0].qty);
    EXPECT_EQ(chosen.factor, calls[0].factor);
    EXPECT_EQ(chosen.pairs, calls[0].pairs);
}

// An entry the engine could not write adds nothing to the rank sums and is named; a pile type left without a
// choice (0, as the form stores it) is named instead of priced from a table of another kind.
TEST_F(Generator_B_Test, EntriesWithoutATableAddNothing) {
    g->SEKI_KYAKU.I1[5] = g->SEKI_KYAKU.I1[6] = 1, g->SEKI_KYAKU.D1[5] = g->SEKI_KYAKU.D1[6] = 1;
    g->SEKI_JYOKEN_1.D2[6] = 1;
    // The pile group is switched on and has a quantity of 2, but its kind is 0. It must end as a
    // note and not as a third call.
    g->SEKI_TIKA.D1[6] = 1, g->SEKI_TIKA.D1[25] = 0, g->SEKI_TIKA.D1[26] = 2;
    engine.missing = {"SEKEK-14.bug"};
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 2u);
    // Both pier calls are recorded, including the one whose table is missing, but only one amount
    // of 1000 reaches rank 2.
    EXPECT_EQ(g->Domain_Totals[2], 1000);
    EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Entries,
              (std::vector<std::string>{"地下横断歩道設計: 杭の種類が選ばれていません"}));
}

// A quantity that cannot be priced makes no entry, adds nothing to the rank sums and is named with its form
// after the run.
TEST_F(Generator_B_Test, QuantitiesThatCannotBePricedAreNamedNotPriced) {
    for (const calc_test::Quantity_Case& c : calc_test::Quantity_Cases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        g->SEKI_HAISUI.I1[1] = 1, g->SEKI_HAISUI.D1[1] = c.qty;
        const auto& calls = Run();
        // Zero is a case of its own: it is not a fault, yet it makes no call and leaves the total
        // at 0. That is why both conditions are needed.
        const bool priced = !c.fault && c.qty != 0;
        ASSERT_EQ(calls.size(), priced ? 1u : 0u);
        if (priced) {
            EXPECT_EQ(calls[0].qty, c.qty);
        }
        EXPECT_EQ(g->Domain_Totals[1], priced ? 1000 : 0);
        // The whole list is compared, so a priced quantity must also leave no stray note behind.
        EXPECT_EQ(
            g->Calc_Run_Notes.Unpriced_Entries,
            calc_test::Notes(c.fault, calc_test::Named("設計業務 河川構造物 排水機場「排水機場 予備設計」", c,
                                                       "河川構造物設計")));
    }
}

}  // namespace
