// A list the estimator left unchosen on a ticked item, through the shipped samples end to end: every class
// or correction list a generator prices by in place of a choice, left unchosen (-1), is named at the end of
// the run with the item, the list and what it took, and the entry is priced as before: as the choice the
// name says it took, where a list entry gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "estimator/domains/suido/suido_open_cut.h"
#include "sample_runs.h"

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
     "測量業務 基準点測量「基準点設置 屋上埋設」: 基準点設置が未選択のため「屋上埋設」の歩掛で計算しました",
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
     ": ボーリング孔径が未選択のため「46mm =0.8」の補正で計算しました"},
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
    // Agricultural design: an unchosen farm-road terrain is 丘陵地.
    {Survey, "農道 NSEKI_DOU D1(1)",
     [](Global_Block& g) {
         auto& r = g.NSEKI_DOU;
         r.I1[1] = 1, r.D1[1] = -1, r.D1[2] = 0, r.D1[3] = 1, r.D1[4] = 1, r.D1[23] = 2;
     },
     ": 地形が未選択のため「丘陵地=1.0」の補正で計算しました",
     [](Global_Block& g) { g.NSEKI_DOU.D1[1] = 2; }},
};

class Every_Unchosen_List : public ::testing::TestWithParam<Unchosen_Case> {};

TEST_P(Every_Unchosen_List, IsNamedWithWhatItTookAndPricedAsThatChoice) {
    const Unchosen_Case& c = GetParam();
    const Calculated left = Calculate_After(c.project, c.leave);
    EXPECT_TRUE(Told(left, c.named)) << ::testing::PrintToString(left.run.unchosen_lists);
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

// Lists chosen on every ticked item name nothing: the shipped samples as they stand.
TEST(Unchosen_Lists, TheShippedSamplesNameNone) {
    for (const std::string& project : test_support::Shipped_Sample_Projects()) {
        const Calculated c = Calculate(project, {});
        EXPECT_TRUE(c.run.unchosen_lists.empty())
            << project << ": " << ::testing::PrintToString(c.run.unchosen_lists);
    }
}

}  // namespace
