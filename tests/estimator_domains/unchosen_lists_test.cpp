// A list the estimator left unchosen on a ticked item, through the shipped samples end to end: every class
// or correction list a generator prices by in place of a choice, left unchosen (-1), is named at the end of
// the run with the item, the list and what it took, as one entry to every entry that reads it, and the entry
// is priced as before: as the choice the name says it took, where a list entry gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "estimator/domains/sekkei/sekkei_work_rows.h"
#include "estimator/domains/suido/suido_open_cut.h"
#include "estimator/project/project_file.h"
#include "estimator/project/syoki.h"
#include "sample_runs.h"
#include "support/all_generators.h"
#include "unchosen_notes.h"

namespace {

using namespace valkaro;

using namespace sample_runs;

// The sample calculated after `change` and then `then`.
Calculated Calculate_After(const std::string& project, void (*change)(Global_Block&),
                           void (*then)(Global_Block&) = nullptr) {
    return Calculate(project, [&](Global_Block& g) {
        change(g);
        if (then) then(g);
    });
}

// Whether a note of the run on a list left unchosen holds `note`.
bool Told(const Calculated& c, const std::string& note) {
    const auto& notes = c.run.unchosen_lists;
    return std::any_of(notes.begin(), notes.end(),
                       [&](const std::string& n) { return n.find(note) != std::string::npos; });
}

// A list of a sample's form left unchosen on a ticked item.
struct Unchosen_Case {
    const char* project;
    const char* list;                // form, record and element
    void (*leave)(Global_Block& g);  // ticks the item and leaves the list unchosen
    const char* named;               // what the end of the run says of it (a part of the line)
    // Chooses what it says the entry took; none where no entry of the list gives it.
    void (*choose)(Global_Block& g) = nullptr;
    // A correction label the choice shows by the name of its entry, as the unchosen one shows it.
    const char* label = "";
    const char* chosen_label = "";
};

// A case as a failure names it: by its list.
void PrintTo(const Unchosen_Case& c, std::ostream* os) {
    *os << c.list;
}

double& Open_Cut_Soil(Global_Block& g) {
    return suido::Open_Cut_Corrections(g.SUIDO_KAISAKU2,
                                       suido::Open_Cut_Group_Id::New_Detailed)[static_cast<std::size_t>(
        suido::Correction_Place(1, suido::Correction_Element::Soil))];
}

// Row 1 of the new detailed open cut: its diameter 300㎜ and its bedding depth at `depth`.
void Open_Cut_Depth(Global_Block& g, double depth) {
    const suido::Open_Cut_Group& group = suido::Group_Of(suido::Open_Cut_Group_Id::New_Detailed);
    suido::Set_Open_Cut_Value(g.SUIDO_KAISAKU2, group.id, group.Diameter_Element(1), 1);
    suido::Set_Open_Cut_Value(g.SUIDO_KAISAKU2, group.id, group.Depth_Element(1), depth);
}

const Unchosen_Case Cases[] = {
    // Design roads: a terrain or lane class left unchosen takes the last rate of its table.
    {Survey, "道路設計 SEKI_DOU-1 D1(10)",
     [](Global_Block& g) {
         auto& r = g.SEKI_DOU_1;
         r.I1[3] = 1, r.D1[9] = 1, r.D1[10] = -1, r.D1[11] = 3, r.D2[11] = 0;
     },
     "設計業務 道路設計「道路予備設計（Ａ）」: 車線数（1行目）が未選択のため「7～8=10%」の率 "
     "+10%で計算しました"
     "（入力画面「道路設計」）",
     [](Global_Block& g) { g.SEKI_DOU_1.D1[10] = 3; }, "車線数(  )", "車線数( 7～8 )"},
    {Survey, "道路設計 SEKI_DOU-1 D2(9)",
     [](Global_Block& g) {
         auto& r = g.SEKI_DOU_1;
         r.I1[3] = 1, r.D1[11] = 0, r.D2[9] = -1, r.D2[10] = 1, r.D2[11] = 2;
     },
     "設計業務 道路設計「道路予備設計（Ａ）」: 地形（2行目）が未選択のため「急峻山地=25%」の率 "
     "+25%で計算しました",
     [](Global_Block& g) { g.SEKI_DOU_1.D2[9] = 4; }, "地形(  )", "地形( 急峻山地 )"},
    {Survey, "道路設計 SEKI_DOU-1 D1(50)",
     [](Global_Block& g) {
         auto& r = g.SEKI_DOU_1;
         r.I1[7] = 1, r.D1[49] = 0, r.D1[50] = -1, r.D1[51] = 0.8, r.D2[63] = 0;
     },
     "設計業務 道路設計「道路詳細設計（Ａ）」: 車線数（1行目）が未選択のため「8=15%」の率 +15%で計算しました",
     [](Global_Block& g) { g.SEKI_DOU_1.D1[50] = 4; }, "車線数(  )", "車線数( 8 )"},
    // Surveying control points: a felling left unchosen takes the table of "伐採なし", a region the rate 0,
    // a marker kind of grade 1 the roof-top marker.
    {Survey, "基準点測量 SOKU_KIJYUN-1 D1(31)",
     [](Global_Block& g) {
         auto& r = g.SOKU_KIJYUN_1;
         r.I1[3] = 1, r.D1[31] = -1, r.D1[32] = 1, r.D1[33] = 0, r.D1[35] = 10, r.D1[40] = r.D1[45] = 0;
     },
     "測量業務 基準点測量「３級基準点測量」: 伐採（1行目）が未選択のため「伐採なし」の歩掛で計算しました"
     "（入力画面「基準点測量」）",
     [](Global_Block& g) { g.SOKU_KIJYUN_1.D1[31] = 1; }},
    {Survey, "基準点測量 SOKU_KIJYUN-1 D1(32)",
     [](Global_Block& g) {
         auto& r = g.SOKU_KIJYUN_1;
         r.I1[3] = 1, r.D1[31] = 0, r.D1[32] = -1, r.D1[33] = 0, r.D1[35] = 10, r.D1[40] = r.D1[45] = 0;
     },
     "測量業務 基準点測量「３級基準点測量」: 地域（1行目）が未選択のため変化率 0%で計算しました"},
    {Survey, "基準点測量 SOKU_KIJYUN-1 second run D(5)",
     [](Global_Block& g) {
         auto& r = g.SOKU_KIJYUN_1;
         r.I1[1] = 1, r.D1[1] = 0, r.D1[2] = 1, r.D1[3] = 0, r.D1[5] = 5, r.D1[10] = r.D1[15] = 0;
         r.D2[1] = 2, r.D2[5] = -1;
     },
     "測量業務 基準点測量「基準点設置 屋上埋設」: 基準点設置（１級基準点測量）が未選択のため「屋上埋設」の"
     "歩掛で計算しました",
     [](Global_Block& g) { g.SOKU_KIJYUN_1.D2[5] = 3; }},
    // Routes: an unchosen curve count takes "10以上", a centre-line interval "50m".
    {Survey, "路線測量１ SOKU_ROSEN D1(18)",
     [](Global_Block& g) {
         auto& r = g.SOKU_ROSEN;
         r.I1[6] = 1, r.D1[1] = 1, r.D1[2] = 0, r.D1[3] = 2, r.D1[18] = -1;
     },
     "測量業務 路線測量「ＩＰ設置」: 曲線数が未選択のため「10以上」の率 "
     "+40%で計算しました（入力画面「路線測量１」）",
     [](Global_Block& g) { g.SOKU_ROSEN.D1[18] = 10; }, "曲線数：(-1) ", "曲線数：(10以上) "},
    {Survey, "路線測量１ SOKU_ROSEN D1(19)",
     [](Global_Block& g) {
         auto& r = g.SOKU_ROSEN;
         r.I1[7] = 1, r.D1[1] = 1, r.D1[2] = 0, r.D1[3] = 2, r.D1[18] = 2, r.D1[19] = -1;
     },
     "測量業務 路線測量「中心線測量」: 中心線測量の測点間隔が未選択のため「50m」の率 -30%で計算しました",
     [](Global_Block& g) { g.SOKU_ROSEN.D1[19] = 3; }},
    // Land survey: an unchosen region takes "原野".
    {Survey, "用地測量 SOKU_YOUCHI D1(4)",
     [](Global_Block& g) { g.SOKU_YOUCHI.I1[2] = 1, g.SOKU_YOUCHI.D1[4] = -1; },
     "測量業務 用地測量「現地踏査」: 地域が未選択のため「原野」の率 -30%で計算しました",
     [](Global_Block& g) { g.SOKU_YOUCHI.D1[4] = 5; }, "地域による変化率（）", "地域による変化率（原　野）"},
    // Levelling, benchmarks and plane table: a row's region left unchosen gives it the rate 0.
    {Survey, "水準測量 SOKU_SUIJYUN D1(2)",
     [](Global_Block& g) {
         auto& r = g.SOKU_SUIJYUN;
         r.I1[1] = 1, r.D1[1] = 0, r.D1[2] = -1, r.D1[3] = 0, r.D1[4] = 5, r.D1[8] = r.D1[12] = 0;
     },
     "測量業務 水準測量「１級水準測量」: 地域（1行目）が未選択のため変化率 0%で計算しました"},
    {Survey, "水準点設置 SOKU_SUIJYUN D2(3)",
     [](Global_Block& g) {
         auto& r = g.SOKU_SUIJYUN;
         r.I2[1] = 1, r.D2[2] = 0, r.D2[3] = -1, r.D2[4] = 0, r.D2[5] = 3, r.D2[10] = r.D2[15] = 0;
     },
     ": 地域（1行目）が未選択のため変化率 0%で計算しました"},
    {Survey, "平板測量 SOKU_HEIBAN D1(1)",
     [](Global_Block& g) {
         auto& r = g.SOKU_HEIBAN;
         r.I1[1] = 1, r.D1[1] = -1, r.D1[2] = 0, r.D1[3] = 0, r.D1[4] = 1, r.D1[8] = r.D1[12] = 0;
     },
     "測量業務 平板測量: 縮尺（1行目）が未選択のため「1/1000」の変化率で計算しました"},
    // Land survey's other forms: a region left unchosen takes "原野" or the list's last class.
    {Survey, "用地測量 鹿児島 SOKU_YOUCHI_KAGOSHIMA D1(2)",
     [](Global_Block& g) {
         auto& k = g.SOKU_YOUCHI_KAGOSHIMA;
         k.I1[1] = 1, k.D1[1] = 2, k.D1[2] = -1;
     },
     ": 地域が未選択のため「原野」の歩掛で計算しました",
     [](Global_Block& g) { g.SOKU_YOUCHI_KAGOSHIMA.D1[2] = 3; }},
    {Survey, "用地測量 宮城 SOKU_YOUCHI_MIYAGI D1(2)",
     [](Global_Block& g) {
         g.SOKU_YOUCHI_MIYAGI.I1[1] = 1, g.SOKU_YOUCHI_MIYAGI.D1[1] = 2, g.SOKU_YOUCHI_MIYAGI.D1[2] = -1;
     },
     ": 地域が未選択のため「市街地 Ｂ」の係数 2.4で計算しました"},
    {Survey, "公共用地境界確定協議 SOKU_KOKYOU D1(3)",
     [](Global_Block& g) { g.SOKU_KOKYOU.I1[2] = 1, g.SOKU_KOKYOU.D1[1] = 2, g.SOKU_KOKYOU.D1[3] = -1; },
     ": 地域が未選択のため「原野」の率 -30%で計算しました", [](Global_Block& g) { g.SOKU_KOKYOU.D1[3] = 5; },
     "地域による変化率（）", "地域による変化率（原　野）"},
    // Soil: an unchosen boring direction is straight down, a diameter the smallest.
    {Soil, "機械ボーリング DOSI_BOLING2 D1(2)",
     [](Global_Block& g) {
         auto& r = g.DOSI_BOLING2;
         r.I1[1] = 1, r.D1[1] = 0, r.D1[2] = -1, r.D1[3] = 2, r.D1[4] = 10, r.D1[5] = 1;
     },
     ": ボーリング方向が未選択のため「鉛直下方=1.0」の補正で計算しました",
     [](Global_Block& g) { g.DOSI_BOLING2.D1[2] = 0; }},
    {Soil, "機械ボーリング DOSI_BOLING2 D1(3)",
     [](Global_Block& g) {
         auto& r = g.DOSI_BOLING2;
         r.I1[1] = 1, r.D1[1] = 0, r.D1[2] = 0, r.D1[3] = -1, r.D1[4] = 10, r.D1[5] = 1;
     },
     ": ボーリング孔径が未選択のため「46mm =0.8」の補正で計算しました",
     [](Global_Block& g) { g.DOSI_BOLING2.D1[3] = 0; }},
    // Sewerage: a design condition left unchosen in the correction dialog reads as "有り -10%".
    {Sewerage, "実施設計（詳細設計） GESUI_SYOSAI1 D2(1)",
     [](Global_Block& g) { g.GESUI_SYOSAI1.D2[1] = -1; },
     "下水道業務 管渠実施設計「開削工法(内径1200㎜未満）」: 設計条件補正が未選択のため「有り　-10%」の補正 "
     "0.9で"
     "計算しました（入力画面「実施設計（詳細設計）」）",
     [](Global_Block& g) { g.GESUI_SYOSAI1.D2[1] = 2; }},
    // Parks: an unchosen terrain takes the last rate, 1.2.
    {Parks, "公園種別 KOEN_INPUT1 D1(3)", [](Global_Block& g) { g.KOEN_INPUT1.D1[3] = -1; },
     ": 地形が未選択のため「山　地 1.2」の変化率で計算しました（入力画面「公園種別」）",
     [](Global_Block& g) { g.KOEN_INPUT1.D1[3] = 2; }},
    // Water supply: an unchosen soil of the open cut counts as "大部分が検討を要する".
    {Water, "開削工法補正 SUIDO_KAISAKU2 soil of row 1", [](Global_Block& g) { Open_Cut_Soil(g) = -1; },
     ": 土質が未選択のため「大部分が検討を要する」の難易度の指数 7 点で計算しました",
     [](Global_Block& g) { Open_Cut_Soil(g) = 2; }},
    // An unchosen bedding depth of an open-cut row is "変化", as its value reads.
    {Water, "開削工法 SUIDO_KAISAKU2 depth of row 1", [](Global_Block& g) { Open_Cut_Depth(g, -1); },
     "水道業務 開削工法 小口径 新設詳細設計「新設詳細設計 300㎜」: 床付深さが未選択のため「変化」の補正 "
     "1.26で計算しました（入力画面「開削工法」）",
     [](Global_Block& g) { Open_Cut_Depth(g, 1); }},
    // Water supply: a basic reservoir whose structure was never chosen (the form stores 0) is priced as ＲＣ.
    {Water, "配水池 基本設計 SUIDO_HAISUI D2(1)", [](Global_Block& g) { g.SUIDO_HAISUI.D2[1] = 0; },
     "水道業務 配水池設計「配水池設計 実施設計（基本設計）」: "
     "１）構造種類が未選択のため「ＲＣ」の補正（工種別 ",
     [](Global_Block& g) { g.SUIDO_HAISUI.D2[1] = 1; }},
    // Water supply: a shield option pair left without a choice (0) is its second option.
    {Water, "シールド工法 SUIDO_SHILD D2(7)",
     [](Global_Block& g) { g.SUIDO_SHILD.I1[1] = 1, g.SUIDO_SHILD.D1[18] = 1, g.SUIDO_SHILD.D2[7] = 0; },
     ": ３）立杭種類が未選択のため「仮設立杭」の立坑の種類による補正 ",
     [](Global_Block& g) { g.SUIDO_SHILD.D2[7] = 2; }},
    {Water, "シールド工法 SUIDO_SHILD D2(8)",
     [](Global_Block& g) { g.SUIDO_SHILD.I1[1] = 1, g.SUIDO_SHILD.D1[19] = 1, g.SUIDO_SHILD.D2[8] = 0; },
     ": ４）立杭区分が未選択のため「特　　殊」の立坑の種類による補正 ",
     [](Global_Block& g) { g.SUIDO_SHILD.D2[8] = 2; }},
    {Water, "シールド工法 SUIDO_SHILD D2(10)",
     [](Global_Block& g) { g.SUIDO_SHILD.I1[1] = 1, g.SUIDO_SHILD.D1[21] = 1, g.SUIDO_SHILD.D2[10] = 0; },
     ": ６）２次覆工の形状が未選択のため「ｺﾝｸﾘｰﾄ充填方式」の２次覆工の形状による補正 1で計算しました"
     "（入力画面「シールド工法」）",
     [](Global_Block& g) { g.SUIDO_SHILD.D2[10] = 2; }},
    // Magnetic exploration: an unchosen soil with its correction ticked is limestone.
    {Magnetic, "水平・鉛直探査 JIKI_ENTYOKU D1(11)",
     [](Global_Block& g) { g.JIKI_ENTYOKU.I1[4] = g.JIKI_ENTYOKU.I1[11] = 1, g.JIKI_ENTYOKU.D1[11] = -1; },
     ": 土質補正が未選択のため「石　灰　岩　　　0.37」の補正で計算しました",
     [](Global_Block& g) { g.JIKI_ENTYOKU.D1[11] = 2; }},
    // Compensation: an unchosen terrain is the steepest.
    {Compensation, "補償調査・立竹木 HOSYOU_TATE D1(6)",
     [](Global_Block& g) { g.HOSYOU_TATE.I1[1] = 1, g.HOSYOU_TATE.D1[1] = 100, g.HOSYOU_TATE.D1[6] = -1; },
     "補償調査業務 立竹木の調査・補償「立竹木の調査・積算（用材林）」: "
     "地形が未選択のため「急傾斜地=1.20」の補正で"
     "計算しました",
     [](Global_Block& g) { g.HOSYOU_TATE.D1[6] = 3; }},
    // Site work: an unchosen grade prices the engineer as 主任技師, which the list does not offer.
    {Site_Work, "現場技術 GENBA D1(6)",
     [](Global_Block& g) { g.GENBA.I1[1] = 1, g.GENBA.D1[1] = 2, g.GENBA.D1[6] = -1; },
     ": 管理技術者の職種が未選択のため「主任技師」の単価で計算しました"},
    // Agricultural surveying: an unchosen region of a levelling row gives it the rate 0.
    {Agri_Survey, "水準測量観測 NSOKU_SUIJYUN D1(2)",
     [](Global_Block& g) {
         auto& r = g.NSOKU_SUIJYUN;
         r.I1[1] = 1, r.D1[2] = -1, r.D1[3] = 0, r.D1[4] = 5;
     },
     "測量業務 水準測量「１級水準測量」: 地域（1行目）が未選択のため変化率 0%で計算しました"},
    // Design: a rest area's terrain or a slope's area left unchosen adds nothing; a revetment's condition is
    // its first entry.
    {Survey, "道路休憩施設設計 SEKI_KYUKEI D1(1)",
     [](Global_Block& g) { g.SEKI_KYUKEI.I1[1] = 1, g.SEKI_KYUKEI.D1[1] = -1, g.SEKI_KYUKEI.D1[2] = 1.5; },
     "設計業務 道路休憩施設設計「ｻｰﾋﾞｽｴﾘｱ 予備設計」: 地形が未選択のため「平地=0%」の率 0%で計算しました",
     [](Global_Block& g) { g.SEKI_KYUKEI.D1[1] = 0; }},
    {Survey, "一般構造物　法面工 SEKI_NORI D1(10)",
     [](Global_Block& g) { g.SEKI_NORI.I1[2] = 1, g.SEKI_NORI.D1[6] = 2, g.SEKI_NORI.D1[10] = -1; },
     "設計業務 一般構造物　法面工「場所打ち法枠詳細設計」: "
     "１断面あたり面積が未選択のため「1000m2未満　0%」の率 "
     "0%で計算しました",
     [](Global_Block& g) { g.SEKI_NORI.D1[10] = 0; }},
    {Survey, "河川構造物 SEKI_KASEN D1(3)",
     [](Global_Block& g) {
         auto& r = g.SEKI_KASEN;
         r.I1[1] = 1, r.D1[1] = 500, r.D1[2] = 1, r.D1[3] = -1, r.D1[4] = 0, r.D1[5] = 0;
     },
     ": １）標準護岸詳細設計の地盤条件が未選択のため「一般地盤:1.0」で計算しました",
     [](Global_Block& g) { g.SEKI_KASEN.D1[3] = 0; }},
    // Soil, market prices: a transport distance left unchosen takes the farthest distance's price, a
    // casing permeability test's depth the deepest.
    {Soil, "市場単価 現場内小運搬 DOSI_SIJYOU1-1 D5(2)",
     [](Global_Block& g) {
         auto& r = g.DOSI_SIJYOU1_1;
         r.I1[16] = 1, r.D5[2] = -1, r.D5[3] = 2;
     },
     ": 運搬距離が未選択のため「50m超100m以下」の単価で計算しました"},
    {Soil, "市場単価 現場透水試験 DOSI_SIJYOU1-1 D4(21)",
     [](Global_Block& g) {
         auto& r = g.DOSI_SIJYOU1_1;
         r.I1[15] = 1, r.D4[19] = 1, r.D4[20] = 2, r.D4[21] = -1;
     },
     ": 深度が未選択のため「GL-50m以内」の補正 1.3で計算しました",
     [](Global_Block& g) { g.DOSI_SIJYOU1_1.D4[21] = 4; }},
    // Soil: the gauges' option of a landslide survey left unchosen (0 on a new project) prices none of their
    // material.
    {Soil, "地すべり調査 DOSI_SUBERI-1 D1(26)",
     [](Global_Block& g) {
         auto& r = g.DOSI_SUBERI_1;
         r.I1[8] = 1, r.D1[8] = 2, r.D1[20] = 3, r.D1[26] = 0;
     },
     ": ゲージ（1方向2ｹﾞｰｼﾞ・2方向4ｹﾞｰｼﾞ）が未選択のため材料数量の係数 0で計算しました"},
    // An option group with neither option chosen: the vertical magnetic survey's type is 農水省タイプ.
    {Magnetic, "鉛直磁気探査 JIKI_ENTYOKU D1(8)",
     [](Global_Block& g) { g.JIKI_ENTYOKU.I1[5] = 1, g.JIKI_ENTYOKU.D1[3] = 10, g.JIKI_ENTYOKU.D1[8] = -1; },
     ": 農水省タイプ・国交省タイプが未選択のため「農水省タイプ」で計算しました",
     [](Global_Block& g) { g.JIKI_ENTYOKU.D1[8] = 0; }},
    // Sewerage: a ground condition left unchosen reads as "有り +10%".
    {Sewerage, "実施設計（詳細設計） GESUI_SYOSAI1 D2(2)",
     [](Global_Block& g) { g.GESUI_SYOSAI1.D2[2] = -1; },
     ": 地盤条件補正が未選択のため「有り　+10%」の補正 1.1で計算しました",
     [](Global_Block& g) { g.GESUI_SYOSAI1.D2[2] = 1; }},
    // Magnetic exploration: a land use left unchosen gives the terrain rate 0.
    {Magnetic, "水平磁気探査 JIKI_SUIHEI D1(7)",
     [](Global_Block& g) { g.JIKI_SUIHEI.I1[4] = 1, g.JIKI_SUIHEI.D1[4] = 5000, g.JIKI_SUIHEI.D1[7] = -1; },
     ": 区域が未選択のため変化率 0%で計算しました"},
    // Water supply: a jacking difficulty left unchosen counts the points its value gives.
    {Water, "推進工法 SUIDO_SUISIN D2(1)",
     [](Global_Block& g) { g.SUIDO_SUISIN.I1[1] = 1, g.SUIDO_SUISIN.D1[1] = 2, g.SUIDO_SUISIN.D2[1] = -1; },
     "水道業務 推進工法: 地域環境が未選択のため難易度の指数 -1 点で計算しました（入力画面「推進工法」）"},
    {Agri_Survey, "平板測量 NSOKU_HEIBAN D1(1)",
     [](Global_Block& g) {
         auto& r = g.NSOKU_HEIBAN;
         r.I1[1] = 1, r.D1[1] = -1, r.D1[2] = 0, r.D1[3] = 0, r.D1[4] = 1, r.D1[8] = r.D1[12] = 0;
     },
     "測量業務 平板測量: 縮尺（1行目）が未選択のため変化率 0%で計算しました"},
    {Agri_Survey, "基準点測量 NSOKU_KIJYUN-1 D1(2)",
     [](Global_Block& g) {
         auto& r = g.NSOKU_KIJYUN_1;
         r.I1[1] = 1, r.D1[1] = 0, r.D1[2] = -1, r.D1[3] = 0, r.D1[5] = 10, r.D1[10] = r.D1[15] = 0;
     },
     ": 地域（1行目）が未選択のため変化率 0%で計算しました"},
    {Agri_Survey, "水準点設置 NSOKU_SUIJYUN D2(3)",
     [](Global_Block& g) {
         auto& r = g.NSOKU_SUIJYUN;
         r.I2[1] = 1, r.D2[3] = -1, r.D2[4] = 0, r.D2[5] = 4, r.D2[10] = r.D2[15] = 0;
     },
     "測量業務 水準点設置「水準点設置 永久標識」: 地域（1行目）が未選択のため変化率 0%で計算しました"},
    {Agri_Survey, "用地測量 NSOKU_YOUCHI D1(7)",
     [](Global_Block& g) { g.NSOKU_YOUCHI.I1[2] = 1, g.NSOKU_YOUCHI.D1[7] = -1; },
     "測量業務 用地測量「現地踏査」: 地域が未選択のため変化率 0%で計算しました"},
    // Agricultural design: an unchosen farm-road terrain is 丘陵地.
    {Survey, "農道 NSEKI_DOU D1(1)",
     [](Global_Block& g) {
         auto& r = g.NSEKI_DOU;
         r.I1[1] = 1, r.D1[1] = -1, r.D1[2] = 0, r.D1[3] = 1, r.D1[4] = 1, r.D1[23] = 2;
     },
     ": 地形が未選択のため「丘陵地=1.0」の補正で計算しました",
     [](Global_Block& g) { g.NSEKI_DOU.D1[1] = 2; }},
    {Survey, "農道 NSEKI_DOU D1(2)",
     [](Global_Block& g) {
         auto& r = g.NSEKI_DOU;
         r.I1[1] = 1, r.D1[1] = 0, r.D1[2] = -1, r.D1[3] = 1, r.D1[4] = 1, r.D1[23] = 2;
     },
     ": 車線数が未選択のため「1車線 =0.9」の補正で計算しました"},
    {Survey, "農道 NSEKI_DOU D1(23)",
     [](Global_Block& g) {
         auto& r = g.NSEKI_DOU;
         r.I1[1] = 1, r.D1[1] = 0, r.D1[2] = 0, r.D1[3] = 1, r.D1[4] = 1, r.D1[23] = -1;
     },
     ": 種類が未選択のため「実施設計」の歩掛と補正で計算しました",
     [](Global_Block& g) { g.NSEKI_DOU.D1[23] = 2; }},
    // The stage read by the tables, the length factors and the previous-stage design alike.
    {Survey, "農道 NSEKI_DOU D1(23), a previous stage done",
     [](Global_Block& g) {
         auto& r = g.NSEKI_DOU;
         r.I1[1] = 1, r.D1[1] = 0, r.D1[2] = 0, r.D1[3] = 2.5, r.D1[5] = 1, r.D1[10] = 1, r.D1[23] = -1;
         r.D1[24] = 1;
     },
     ": 種類が未選択のため「実施設計」の歩掛と補正で計算しました",
     [](Global_Block& g) { g.NSEKI_DOU.D1[23] = 2; }},
    // Who takes the work (委託先) left unchosen in a project file: an overhead entry read by itself takes the
    // kind it always took for a value that is no kind, 財団法人, and says so; the soil survey's two overhead
    // entries, one of which lowers its rate for 財団法人 alone and the other raises its own for
    // コンサルタント alone, both take コンサルタント, named once.
    {Parks, "公園 条件入力 KOEN_JYOKEN-1 D2(2)", [](Global_Block& g) { g.KOEN_JYOKEN_1.D2[2] = -1; },
     "公園業務 諸経費: 委託先が未選択のため「財団法人」の諸経費率で計算しました（入力画面「条件入力」）",
     [](Global_Block& g) { g.KOEN_JYOKEN_1.D2[2] = 1; }},
    {Survey, "設計 条件入力 SEKI_JYOKEN-1 D2(1)", [](Global_Block& g) { g.SEKI_JYOKEN_1.D2[1] = -1; },
     "設計業務 諸経費: 委託先が未選択のため「財団法人」の諸経費率で計算しました（入力画面「条件入力」）",
     [](Global_Block& g) { g.SEKI_JYOKEN_1.D2[1] = 1; }},
    {Compensation, "補償 条件入力 HOSYOU_JYOKEN D2(1)", [](Global_Block& g) { g.HOSYOU_JYOKEN.D2[1] = -1; },
     "補償調査業務 諸経費: 委託先が未選択のため「財団法人」の諸経費率で計算しました（入力画面「条件入力」）",
     [](Global_Block& g) { g.HOSYOU_JYOKEN.D2[1] = 1; }},
    {Site_Work, "現場技術 条件入力 GENBA_JYOKEN D2(1)", [](Global_Block& g) { g.GENBA_JYOKEN.D2[1] = -1; },
     "現場技術業務 諸経費: 委託先が未選択のため「財団法人」の諸経費率で計算しました（入力画面「条件入力」）",
     [](Global_Block& g) { g.GENBA_JYOKEN.D2[1] = 1; }},
    {Soil, "地質 条件入力 DOSI_JYOKEN-2 D2(2)", [](Global_Block& g) { g.DOSI_JYOKEN_2.D2[2] = -1; },
     "地質業務 諸経費: "
     "委託先が未選択のため「コンサルタント」の諸経費率で計算しました（入力画面「条件入力」）",
     [](Global_Block& g) { g.DOSI_JYOKEN_2.D2[2] = 0; }},
    // A control-point row priced with the first row's table (the first holding no points), its felling left
    // unchosen, took that table.
    {Survey, "基準点測量 SOKU_KIJYUN-1 D1(36)",
     [](Global_Block& g) {
         auto& r = g.SOKU_KIJYUN_1;
         r.I1[3] = 1, r.D1[31] = 1, r.D1[32] = 0, r.D1[33] = 0, r.D1[35] = 0;
         r.D1[36] = -1, r.D1[37] = 0, r.D1[38] = 0, r.D1[40] = 5, r.D1[45] = 0;
     },
     "測量業務 基準点測量「３級基準点測量」: "
     "伐採（2行目）が未選択のため「伐採なし」の歩掛（1行目）で計算しました"},
    // A felling left unchosen is 伐採なし to the table and to the grouping of the rows alike: beside a row of
    // 伐採なし the rows are one entry, as they are with both chosen so.
    {Survey, "基準点測量 SOKU_KIJYUN-1 D1(31), beside a row of 伐採なし",
     [](Global_Block& g) {
         auto& r = g.SOKU_KIJYUN_1;
         r.I1[3] = 1, r.D1[31] = -1, r.D1[32] = 0, r.D1[33] = 0, r.D1[35] = 10;
         r.D1[36] = 1, r.D1[37] = 0, r.D1[38] = 0, r.D1[40] = 4, r.D1[45] = 0;
     },
     "測量業務 基準点測量「３級基準点測量」: 伐採（1行目）が未選択のため「伐採なし」の歩掛で計算しました",
     [](Global_Block& g) { g.SOKU_KIJYUN_1.D1[31] = 1; }},
    {Agri_Survey, "基準点測量 NSOKU_KIJYUN-1 D1(16), beside a row of 伐採なし",
     [](Global_Block& g) {
         auto& r = g.NSOKU_KIJYUN_1;
         r.I1[2] = 1, r.D1[16] = -1, r.D1[17] = 0, r.D1[18] = 0, r.D1[20] = 3;
         r.D1[21] = 1, r.D1[22] = 0, r.D1[23] = 0, r.D1[25] = 2, r.D1[30] = 0;
     },
     "測量業務 基準点測量「２級基準点測量」: 伐採（1行目）が未選択のため「伐採なし」の歩掛で計算しました",
     [](Global_Block& g) { g.NSOKU_KIJYUN_1.D1[16] = 1; }},
    // A portal frame's shape left unchosen: the main entry and its skew surcharge both take the last entry's
    // rate.
    {Survey, "門型ラーメン詳細設計 SEKI_MON_3 shape of row 1",
     [](Global_Block& g) {
         g.SEKI_MON_3.I1[2] = 1;
         for (const auto& [n, v] : {std::pair{31, 2.0F}, {32, -1.0F}, {33, 0.0F}, {37, 2.0F}, {38, 0.0F}})
             sekkei::Mon_Value(g.SEKI_MON_3, n) = v;
     },
     "設計業務 一般構造物　門型ﾗｰﾒﾝ・箱型函渠「門型ラーメン詳細設計」: "
     "断面形状が未選択のため「３連１層　　120%」"
     "の率 +120%で計算しました",
     [](Global_Block& g) { sekkei::Mon_Value(g.SEKI_MON_3, 32) = 3; }, "断面形状(  )", "断面形状( 2連2層 )"},
    // Site work: a light van's unit (days or months) left without a choice in a project file counts months.
    {Site_Work, "現場技術 GENBA D1(8)", [](Global_Block& g) { g.GENBA.I1[4] = 1, g.GENBA.D1[8] = -1; },
     "現場技術業務 運転経費「ライトバン」: 日：月入力単位選択が未選択のため「月」で計算しました",
     [](Global_Block& g) { g.GENBA.D1[8] = 1; }},
};

class Every_Unchosen_List : public ::testing::TestWithParam<Unchosen_Case> {};

TEST_P(Every_Unchosen_List, IsNamedWithWhatItTookAndPricedAsThatChoice) {
    const Unchosen_Case& c = GetParam();
    const Calculated left = Calculate_After(c.project, c.leave);
    EXPECT_TRUE(Told(left, c.named)) << ::testing::PrintToString(left.run.unchosen_lists);
    // However many entries read the list, they took it as one entry.
    EXPECT_EQ(unchosen_notes::Entries_Taken(left.run.unchosen_lists).size(), 1u)
        << ::testing::PrintToString(left.run.unchosen_lists);
    if (c.choose == nullptr) return;
    const Calculated chosen = Calculate_After(c.project, c.leave, c.choose);
    EXPECT_FALSE(Told(chosen, c.named)) << ::testing::PrintToString(chosen.run.unchosen_lists);
    // The same statement, figure for figure, but for the name the chosen entry gives its correction.
    std::string text = left.text;
    if (*c.label != '\0') {
        ASSERT_NE(text.find(c.label), std::string::npos) << c.label;
        for (std::size_t at = text.find(c.label); at != std::string::npos; at = text.find(c.label, at))
            text.replace(at, std::string_view(c.label).size(), c.chosen_label);
    }
    EXPECT_EQ(text, chosen.text);
}

INSTANTIATE_TEST_SUITE_P(Samples, Every_Unchosen_List, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Unchosen_Case>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// A list a row's labour table or price code is chosen by, left unchosen: no table or code can be taken, so
// the row prices nothing, and the run names the list, never a table it could not read.
struct Unpriced_Case {
    const char* list;                // form, record and element
    void (*leave)(Global_Block& g);  // ticks the item and leaves the list unchosen
    const char* named;
    // Types nothing into the row instead: the statement it gives is the unchosen one's, where the row's
    // quantity alone does not move the rows after it.
    void (*empty)(Global_Block& g) = nullptr;
    const char* project = Soil;
};

void PrintTo(const Unpriced_Case& c, std::ostream* os) {
    *os << c.list;
}

// The market monorail ticked: 5 t over the nearest distance, 2 places, its rental priced by the field days.
void Monorail(Global_Block& g) {
    auto& r = g.DOSI_SIJYOU1_1;
    r.I1[18] = 1, r.D5[8] = 0, r.D5[9] = 5, r.D5[10] = 2;
}

const Unpriced_Case Unpriced_Cases[] = {
    // The tenth row, whose length no penetration test's title takes.
    {"機械ボーリング DOSI_BOLING2 D1(86)",
     [](Global_Block& g) {
         auto& r = g.DOSI_BOLING2;
         r.I1[1] = 1, r.D1[86] = -1, r.D1[87] = 0, r.D1[88] = 0, r.D1[89] = 10, r.D1[90] = 1;
     },
     "地質業務 機械ボーリング「: 10ｍ× 1箇所」: 地質が未選択のため、当たる歩掛も単価もなく計上していません"
     "（入力画面「機械ﾎﾞｰﾘﾝｸﾞ・ｻﾝﾌﾟﾘﾝｸﾞ・ｻﾗｳﾃﾞｨﾝｸﾞ及び原位置試験・現場内小運搬」）",
     [](Global_Block& g) { g.DOSI_BOLING2.D1[89] = 0; }},
    {"標準貫入試験 DOSI_BOLING2 D1(31)",
     [](Global_Block& g) {
         auto& r = g.DOSI_BOLING2;
         r.I1[5] = 1, r.D1[31] = -1, r.D1[32] = 7;
     },
     "地質業務 標準貫入試験: 地質が未選択のため、当たる歩掛も単価もなく計上していません",
     [](Global_Block& g) { g.DOSI_BOLING2.D1[31] = 0, g.DOSI_BOLING2.D1[32] = 0; }},
    {"特装車運搬 DOSI_BOLING2 D1(64)",
     [](Global_Block& g) {
         auto& r = g.DOSI_BOLING2;
         r.D1[63] = 1, r.D1[64] = -1, r.D1[65] = 3;
     },
     "地質業務 現場内小運搬「特装車運搬」: "
     "距離換算別数量が未選択のため、当たる歩掛も単価もなく計上していません"},
    {"人肩運搬 DOSI_BOLING2 D1(61)",
     [](Global_Block& g) {
         auto& r = g.DOSI_BOLING2;
         r.D1[60] = 1, r.D1[61] = -1, r.D1[62] = 2;
     },
     ": 距離換算別数量が未選択のため、当たる歩掛も単価もなく計上していません"},
    {"サンプリング DOSI_BOLING2 D1(6)",
     [](Global_Block& g) {
         auto& r = g.DOSI_BOLING2;
         r.I1[3] = 1, r.D1[6] = -1, r.D1[27] = 2;
     },
     "地質業務 サンプリング「デニソンサンプリング」: 機械ボーリングの地質（2行目）が未選択のため",
     [](Global_Block& g) { g.DOSI_BOLING2.D1[27] = 0; }},
    {"現場透水試験 DOSI_BOLING2 D1(47)",
     [](Global_Block& g) {
         auto& r = g.DOSI_BOLING2;
         r.I1[12] = 1, r.D1[47] = -1, r.D1[48] = 2;
     },
     "地質業務 現場透水試験: 試験方法が未選択のため、当たる歩掛も単価もなく計上していません",
     [](Global_Block& g) { g.DOSI_BOLING2.D1[47] = 0, g.DOSI_BOLING2.D1[48] = 0; }},
    {"市場単価 機械ボーリング DOSI_SIJYOU1-1 D1(1)",
     [](Global_Block& g) {
         auto& r = g.DOSI_SIJYOU1_1;
         r.I1[1] = 1, r.D1[1] = -1, r.D1[2] = 0, r.D1[3] = 0, r.D1[4] = 10;
     },
     "」: 地質が未選択のため、当たる歩掛も単価もなく計上していません（入力画面「市場単価 "},
    {"市場単価 標準貫入試験 DOSI_SIJYOU1-1 D4(1)",
     [](Global_Block& g) {
         auto& r = g.DOSI_SIJYOU1_1;
         r.I1[6] = 1, r.D4[1] = -1, r.D4[2] = 4;
     },
     "地質業務 標準貫入試験: 地質が未選択のため、当たる歩掛も単価もなく計上していません"},
    {"市場単価 現場透水試験 DOSI_SIJYOU1-1 D4(19)",
     [](Global_Block& g) {
         auto& r = g.DOSI_SIJYOU1_1;
         r.I1[15] = 1, r.D4[19] = -1, r.D4[20] = 2;
     },
     "地質業務 現場透水試験: "
     "試験方法が未選択のため、当たる歩掛も単価もなく計上していません（入力画面「市場単価 "},
    // Priced nothing, a test takes no field days of the monorail's rental either: the statement is the one of
    // a row with nothing typed.
    {"市場単価 標準貫入試験 DOSI_SIJYOU1-1 D4(1), beside a monorail",
     [](Global_Block& g) {
         auto& r = g.DOSI_SIJYOU1_1;
         r.I1[6] = 1, r.D4[1] = -1, r.D4[2] = 70, r.D4[3] = 0, r.D4[4] = 12;
         Monorail(g);
     },
     "地質業務 標準貫入試験: 地質が未選択のため、当たる歩掛も単価もなく計上していません",
     [](Global_Block& g) { g.DOSI_SIJYOU1_1.D4[2] = 0; }},
    {"市場単価 現場透水試験 DOSI_SIJYOU1-1 D4(19), beside a monorail",
     [](Global_Block& g) {
         auto& r = g.DOSI_SIJYOU1_1;
         r.I1[15] = 1, r.D4[19] = -1, r.D4[20] = 40, r.D4[22] = 2, r.D4[23] = 3;
         Monorail(g);
     },
     "地質業務 現場透水試験: 試験方法が未選択のため、当たる歩掛も単価もなく計上していません",
     [](Global_Block& g) { g.DOSI_SIJYOU1_1.D4[20] = 0; }},
    // A list that chooses the table of an entry that is priced from it all the same: where the table it took
    // is not there (the design tables shipped for the tests hold none of these), the entry is named by the
    // list and what it took.
    {"河川構造物 SEKI_KASEN D1(2)",
     [](Global_Block& g) {
         auto& r = g.SEKI_KASEN;
         r.I1[1] = 1, r.D1[1] = 500, r.D1[2] = 0, r.D1[3] = 0, r.D1[4] = 0, r.D1[5] = 0;
     },
     "設計業務 河川構造物「護岸詳細設計 両岸」: １）標準護岸詳細設計の片岸・両岸が未選択のため「両岸」の歩掛 "
     "SEKEE-01.bugで計算するところ、その歩掛が読めないため計上していません（",
     nullptr, Survey},
    {"河川構造物 SEKI_HIMON D1(2)",
     [](Global_Block& g) {
         auto& r = g.SEKI_HIMON;
         r.I1[2] = 1, r.D1[2] = -1, r.D1[3] = 2, r.D1[4] = 5, r.D1[5] = 1, r.D1[6] = 20, r.D1[7] = 2;
     },
     ": 種類が未選択のため剛支持直接基礎の補正と歩掛 SEKEE-10.bugで計算するところ、", nullptr, Survey},
    {"橋梁上部工 SEKI_KJYOUBU D1(1)",
     [](Global_Block& g) {
         auto& r = g.SEKI_KJYOUBU;
         r.I1[1] = 1, r.D1[1] = -1, r.D1[2] = 0, r.D1[3] = 30, r.D1[10] = r.D1[11] = 0;
     },
     "設計業務 橋梁上部工「(鋼)単純Ｈ形橋(5～35m)」: "
     "種別が未選択のため「鋼橋上部工」で計算するところ、その歩掛が"
     "読めないため計上していません（",
     nullptr, Survey},
};

class Unpriced_Unchosen_List : public ::testing::TestWithParam<Unpriced_Case> {};

TEST_P(Unpriced_Unchosen_List, IsNamedAsPricingNothingNeverAsAMissingTable) {
    const Unpriced_Case& c = GetParam();
    const Calculated left = Calculate_After(c.project, c.leave);
    EXPECT_TRUE(Told(left, c.named)) << ::testing::PrintToString(left.run.unchosen_lists);
    EXPECT_TRUE(left.run.missing_tables.empty()) << ::testing::PrintToString(left.run.missing_tables);
    for (const std::string& unpriced : left.run.unpriced_entries)
        EXPECT_EQ(unpriced.find("コードがありません"), std::string::npos) << unpriced;
    if (c.empty == nullptr) return;
    // Compared whole, never printed: a statement runs to thousands of lines.
    EXPECT_TRUE(left.text == Calculate_After(c.project, c.leave, c.empty).text);
}

INSTANTIATE_TEST_SUITE_P(Samples, Unpriced_Unchosen_List, ::testing::ValuesIn(Unpriced_Cases),
                         [](const ::testing::TestParamInfo<Unpriced_Case>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// The labour-table set (使用歩掛番号) of a domain's conditions left unchosen in a project file: the engines
// read the folder "roro3" for it, as they read any value that is no entry. Where that folder holds none of
// the tables, every entry of the domain prices nothing and is named by the set, never told as a table
// missing, and the statement is the one of set ３ chosen, whose tables are told missing; where it holds them,
// the domain is named once and priced as set ３.
struct Table_Set_Case {
    const char* project;
    const char* domain;  // as the end of the run names the domain
    void (*set)(Global_Block& g, double choice);
};

void PrintTo(const Table_Set_Case& c, std::ostream* os) {
    *os << c.domain;
}

const Table_Set_Case Table_Set_Cases[] = {
    {Survey, "測量業務",
     [](Global_Block& g, double v) { g.JYOKEN.Table_Set_Choice() = common::Plain_Number_Text(v); }},
    {Agri_Survey, "測量業務",
     [](Global_Block& g, double v) { g.JYOKEN.Table_Set_Choice() = common::Plain_Number_Text(v); }},
    {Survey, "設計業務", [](Global_Block& g, double v) { g.SEKI_JYOKEN_1.D2[5] = v; }},
    {Soil, "地質業務", [](Global_Block& g, double v) { g.DOSI_JYOKEN_2.D2[1] = v; }},
    {Sewerage, "下水道業務", [](Global_Block& g, double v) { g.GESUI_JYOKEN_1.D2[1] = v; }},
    {Parks, "公園業務", [](Global_Block& g, double v) { g.KOEN_JYOKEN_1.D2[1] = v; }},
    {Magnetic, "磁気探査業務", [](Global_Block& g, double v) { g.JIKI_JYOKEN.D2[5] = v; }},
    {Compensation, "補償調査業務", [](Global_Block& g, double v) { g.HOSYOU_JYOKEN.D2[5] = v; }},
    {Water, "水道業務", [](Global_Block& g, double v) { g.SUIDO_JYOKEN.D2[1] = v; }},
};

// The sample calculated in `folder` with its table set at `choice`; its tables may be missing.
Calculated Calculate_With_Set(const std::filesystem::path& folder, const Table_Set_Case& c, double choice) {
    common::Set_Program_Folder(folder);
    auto g = std::make_unique<Global_Block>();
    Syoki_Read(*g);
    g->Project_Path = (folder / "data" / c.project).string();
    EXPECT_TRUE(Project_Read(*g, {}).ok());
    for (const int shown : {6, 15, 17}) g->Initial_Settings.Option(shown) = 1;
    c.set(*g, choice);
    Calculated out{calc::Calc_Run(*g, test_support::All_Generators()), {}};
    out.text = common::Read_Cp932_File(folder / "data" / "orsen_calc.dat").text;
    return out;
}

class Table_Set_Left_Unchosen : public ::testing::TestWithParam<Table_Set_Case> {};

TEST_P(Table_Set_Left_Unchosen, IsNamedByTheSetNeverAsMissingTables) {
    const Table_Set_Case& c = GetParam();
    const std::filesystem::path folder = Program_Copy(c.project);
    const Calculated left = Calculate_With_Set(folder, c, -1);
    const Calculated three = Calculate_With_Set(folder, c, 3);
    EXPECT_TRUE(left.run.missing_tables.empty()) << ::testing::PrintToString(left.run.missing_tables);
    const std::string took =
        "使用歩掛番号が未選択のため「３」の歩掛（roro3）で計算するところ、その歩掛が読めないため計上していま"
        "せん（";
    std::size_t named = 0;
    for (const std::string& n : left.run.unchosen_lists)
        if (n.rfind(c.domain, 0) == 0 && n.find(took) != std::string::npos &&
            n.find("roro3/") != std::string::npos && n.ends_with("がありません。）（入力画面「条件入力」）"))
            ++named;
    EXPECT_GT(named, 0u) << ::testing::PrintToString(left.run.unchosen_lists);
    // Set ３ chosen has its tables told missing; left unchosen, the same statement.
    EXPECT_FALSE(three.run.missing_tables.empty());
    EXPECT_TRUE(left.text == three.text);
}

INSTANTIATE_TEST_SUITE_P(Samples, Table_Set_Left_Unchosen, ::testing::ValuesIn(Table_Set_Cases),
                         [](const ::testing::TestParamInfo<Table_Set_Case>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// With the tables in "roro3", a set left unchosen prices as set ３ (here the same tables as the standard
// edition's) and is named once for its domain.
TEST(Table_Set_Left_Unchosen, ReadsRoro3WhereItHoldsTheTablesAndIsNamedOnce) {
    test_support::Temp_Folder kept;
    const std::filesystem::path folder = kept.Path();
    test_support::Copy_Built_Program_Folder(folder);
    std::filesystem::copy(folder / "roro17", folder / "roro3", std::filesystem::copy_options::recursive);
    const Table_Set_Case& soil = Table_Set_Cases[3];
    const Calculated left = Calculate_With_Set(folder, soil, -1);
    EXPECT_TRUE(left.run.missing_tables.empty());
    std::vector<std::string> set_named;
    for (const std::string& n : left.run.unchosen_lists)
        if (n.find("使用歩掛番号") != std::string::npos) set_named.push_back(n);
    EXPECT_EQ(set_named,
              std::vector<std::string>{
                  "地質業務: "
                  "使用歩掛番号が未選択のため「３」の歩掛（roro3）で計算しました（入力画面「条件入力」）"});
    EXPECT_TRUE(left.text == Calculate_With_Set(folder, soil, 3).text);
    EXPECT_TRUE(left.text == Calculate_With_Set(folder, soil, 0).text);
}

// A list left unchosen whose item is named by the run as pricing nothing, among the entries it could not
// price or the headings under which nothing is priced: a kind that chooses the table, a bridge type, a
// marker kind.
struct Nothing_Case {
    const char* project;
    const char* list;
    void (*leave)(Global_Block& g);
    const char* named;
};

void PrintTo(const Nothing_Case& c, std::ostream* os) {
    *os << c.list;
}

const Nothing_Case Nothing_Cases[] = {
    {Sewerage, "基本計画 GESUI_KIHON D1(6)",
     [](Global_Block& g) { g.GESUI_KIHON.I1[4] = 1, g.GESUI_KIHON.D1[6] = -1, g.GESUI_KIHON.D1[7] = 10; },
     "下水道業務 都市計画決定図書作成: 種類が選ばれていないため計上していません"},
    {Sewerage, "実施設計（詳細設計） GESUI_SYOSAI1 D1(1)",
     [](Global_Block& g) { g.GESUI_SYOSAI1.D1[1] = -1; }, ": 工法が選ばれていないため計上していません"},
    {Sewerage, "実施設計（詳細設計） GESUI_SYOSAI1 D1(7)",
     [](Global_Block& g) {
         g.GESUI_SYOSAI1.I1[2] = 1, g.GESUI_SYOSAI1.D1[7] = -1, g.GESUI_SYOSAI1.D1[8] = 2;
     },
     ": 構造物種類が選ばれていないため計上していません"},
    {Parks, "公園種別 KOEN_INPUT1 D1(1)", [](Global_Block& g) { g.KOEN_INPUT1.D1[1] = -1; },
     "公園業務: 公園種別が選ばれていないため計上していません"},
    {Sewerage, "実施設計（基本計画） GESUI_JITUSI D1(1)",
     [](Global_Block& g) { g.GESUI_JITUSI.I1[1] = 1, g.GESUI_JITUSI.D1[1] = -1, g.GESUI_JITUSI.D1[2] = 10; },
     "下水道業務 管渠実施設計（基本計画）: 種類が選ばれていないため計上していません"},
    {Survey, "橋梁上部工 SEKI_KJYOUBU D1(2)",
     [](Global_Block& g) {
         auto& r = g.SEKI_KJYOUBU;
         r.I1[1] = 1, r.D1[1] = 0, r.D1[2] = -1, r.D1[3] = 30, r.D1[10] = r.D1[11] = 0;
     },
     "橋梁上部工 １）上部工: 橋種類が選ばれていません"},
    {Survey, "トンネル設計 SEKI_TONNERU D1(17)",
     [](Global_Block& g) { g.SEKI_TONNERU.I1[5] = 1, g.SEKI_TONNERU.D1[5] = 1, g.SEKI_TONNERU.D1[17] = -1; },
     "設計業務 トンネル設計「坑門工設計」: 区分が未選択のため、当たる歩掛も単価もなく計上していません"
     "（入力画面「"},
    {Survey, "トンネル設計 SEKI_TONNERU D1(18)",
     [](Global_Block& g) {
         g.SEKI_TONNERU.I1[10] = 1, g.SEKI_TONNERU.D1[10] = 1, g.SEKI_TONNERU.D1[18] = -1;
     },
     "設計業務 トンネル設計「非常用施設設計」: 区分が未選択のため、当たる歩掛も単価もなく計上していません"},
    {Survey, "地下横断 SEKI_TIKA D1(25)",
     [](Global_Block& g) { g.SEKI_TIKA.D1[6] = 1, g.SEKI_TIKA.D1[25] = 0, g.SEKI_TIKA.D1[26] = 2; },
     ": 杭の種類が選ばれていません"},
    {Agri_Survey, "基準点測量 NSOKU_KIJYUN-1 D2(5)",
     [](Global_Block& g) { g.NSOKU_KIJYUN_1.D2[1] = 2, g.NSOKU_KIJYUN_1.D2[5] = -1; },
     "）: 基準点埋設が選ばれていません"},
    {Soil, "機械ボーリング ケーシング DOSI_BOLING2 D1(55)",
     [](Global_Block& g) {
         auto& r = g.DOSI_BOLING2;
         r.I1[1] = 1, r.D1[1] = 0, r.D1[2] = 0, r.D1[3] = 0, r.D1[4] = 10, r.D1[5] = 1, r.D1[55] = -1;
     },
     "Z007 の径が選ばれていません"},
    // Agricultural design: a waterworks row's flow class or design stage left unchosen prices the row nothing.
    {Survey, "開水路 NSEKI_KAISUIRO D1(1)",
     [](Global_Block& g) {
         auto& r = g.NSEKI_KAISUIRO;
         r.I1[1] = 1, r.D1[1] = -1, r.D1[2] = 1.5, r.D1[3] = 0, r.D1[4] = 1;
     },
     " 1行目: 流量区分が選ばれていないため計上していません"},
    {Survey, "開水路 NSEKI_KAISUIRO D1(3)",
     [](Global_Block& g) {
         auto& r = g.NSEKI_KAISUIRO;
         r.I1[1] = 1, r.D1[1] = 0, r.D1[2] = 1.5, r.D1[3] = -1, r.D1[4] = 1;
     },
     " 1行目: 設計段階が選ばれていないため計上していません"},
};

class Unchosen_Pricing_Nothing : public ::testing::TestWithParam<Nothing_Case> {};

TEST_P(Unchosen_Pricing_Nothing, IsNamedAsPricingNothing) {
    const Nothing_Case& c = GetParam();
    const Calculated left = Calculate_After(c.project, c.leave);
    auto told = [&](const std::vector<std::string>& notes) {
        return std::any_of(notes.begin(), notes.end(),
                           [&](const std::string& n) { return n.find(c.named) != std::string::npos; });
    };
    EXPECT_TRUE(told(left.run.unpriced_entries) || told(left.run.headings_without_items) ||
                told(left.run.unpriced_codes) || told(left.run.unchosen_lists))
        << ::testing::PrintToString(left.run.unpriced_entries)
        << ::testing::PrintToString(left.run.headings_without_items);
}

INSTANTIATE_TEST_SUITE_P(Samples, Unchosen_Pricing_Nothing, ::testing::ValuesIn(Nothing_Cases),
                         [](const ::testing::TestParamInfo<Nothing_Case>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// The basic reservoir and pump-station designs whose share by kind and trade is none (no kind ticked with
// one of its trades, or the reservoir's structure unchosen) are priced at the factor 1: the statement prints
// none of the corrections the factor would have been made of, and the run names what was left unchosen.
struct Unshared_Case {
    const char* design;
    void (*leave)(Global_Block& g);
    const char* named;
    const char* unapplied;  // a correction the figure does not take
};

void PrintTo(const Unshared_Case& c, std::ostream* os) {
    *os << c.design;
}

// The basic reservoir design ticked for 3000 m3 of ＲＣ (`type`), its kinds and trades as given; the
// detailed designs, which print their capacity corrections too, are not ticked.
void Basic_Reservoir(Global_Block& g, double type, std::initializer_list<int> kinds,
                     std::initializer_list<int> trades) {
    for (auto* r : {&g.SUIDO_HAISUI_RC, &g.SUIDO_HAISUI_PC, &g.SUIDO_HAISUI_KO}) r->I1[1] = 0;
    auto& r = g.SUIDO_HAISUI;
    r.I1[1] = 1, r.D1[1] = 3000, r.D2[1] = type;
    for (int k = 2; k <= 7; ++k) r.D2[static_cast<std::size_t>(k)] = 0;
    for (int k : kinds) r.D2[static_cast<std::size_t>(1 + k)] = 1;
    for (int t : trades) r.D2[static_cast<std::size_t>(4 + t)] = 1;
}

// The basic pump-station design ticked for 5000 m3 in separate buildings, its kinds and trades as given.
void Basic_Pump(Global_Block& g, std::initializer_list<int> kinds, std::initializer_list<int> trades) {
    g.SUIDO_PUMP_SY.I1[1] = 0;
    auto& r = g.SUIDO_PUMP_KI;
    r.I1[1] = 1, r.D1[1] = 5000, r.D2[10] = 1;
    for (int k = 1; k <= 9; ++k) r.D2[static_cast<std::size_t>(k)] = 0;
    for (int k : kinds) r.D2[static_cast<std::size_t>(k)] = 1;
    for (int t : trades) r.D2[static_cast<std::size_t>(5 + t)] = 1;
}

const Unshared_Case Unshared_Cases[] = {
    {"配水池 基本設計, no kind ticked",
     [](Global_Block& g) {
         Basic_Reservoir(g, 1, {}, {1, 2, 3});
     },
     "水道業務 配水池設計「配水池設計 実施設計（基本設計）」: 種別と工種の組合せが未選択のため補正なし（係数 "
     "1）で計算しました（入力画面「配水池 基本設計」）",
     "設計容量による補正＝"},
    {"ポンプ場 基本設計, a kind and no trade", [](Global_Block& g) { Basic_Pump(g, {1}, {}); },
     "水道業務 ポンプ場設計「ポンプ場設計 実施設計（基本設計）」: "
     "種別と工種の組合せが未選択のため補正なし（係数 "
     "1）で計算しました（入力画面「ポンプ場設計」）",
     "設計水量による補正＝"},
    {"ポンプ場 基本設計, a kind and no trade, separate buildings",
     [](Global_Block& g) { Basic_Pump(g, {1}, {}); }, "種別と工種の組合せが未選択", "施設分棟による補正＝"},
};

class Unshared_Basic_Design : public ::testing::TestWithParam<Unshared_Case> {};

TEST_P(Unshared_Basic_Design, PrintsNoCorrectionItDidNotApplyAndIsNamed) {
    const Unshared_Case& c = GetParam();
    const Calculated left = Calculate_After(Water, c.leave);
    EXPECT_TRUE(Told(left, c.named)) << ::testing::PrintToString(left.run.unchosen_lists);
    EXPECT_EQ(left.text.find(c.unapplied), std::string::npos) << c.unapplied;
}

INSTANTIATE_TEST_SUITE_P(Water, Unshared_Basic_Design, ::testing::ValuesIn(Unshared_Cases),
                         [](const ::testing::TestParamInfo<Unshared_Case>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// A basic design whose kind and trade are ticked in pairs prints the corrections its figure takes, as ever.
TEST(Unshared_Basic_Design, APairTickedPrintsItsCorrections) {
    const Calculated reservoir =
        Calculate_After(Water, [](Global_Block& g) { Basic_Reservoir(g, 1, {1}, {1}); });
    EXPECT_NE(reservoir.text.find("設計容量による補正＝"), std::string::npos);
    const Calculated pump = Calculate_After(Water, [](Global_Block& g) { Basic_Pump(g, {1}, {2}); });
    EXPECT_NE(pump.text.find("設計水量による補正＝"), std::string::npos);
    EXPECT_NE(pump.text.find("施設分棟による補正＝"), std::string::npos);
    EXPECT_TRUE(reservoir.run.unchosen_lists.empty() && pump.run.unchosen_lists.empty());
}

// Lists chosen on every ticked item name nothing: the shipped samples as they stand.
TEST(Unchosen_Lists, TheShippedSamplesNameNone) {
    for (const std::string& project : test_support::Shipped_Sample_Projects()) {
        const Calculated c = Calculate(project, {});
        EXPECT_TRUE(c.run.unchosen_lists.empty())
            << project << ": " << ::testing::PrintToString(c.run.unchosen_lists);
    }
}

}  // namespace
