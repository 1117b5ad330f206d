// The sewerage page: whole pages against reviewed line lists and the page's edge cases.
#include <gtest/gtest.h>

#include "estimator/print/print_gesui_data.h"
#include "estimator_print/sheet_fixtures.h"
#include "support/golden.h"

using namespace valkaro;
using namespace valkaro::print;
using namespace sheet_fixtures;

namespace {

// Y grows down the page, so the largest Y tells where the page ends. A surface without lines gives
// 0, the same result as one whose lines all sit at Y 0.
int Lowest(const Recording_Surface& s) {
    int y = 0;
    for (const Recorded_Line& l : s.lines) y = std::max(y, l.y);
    return y;
}

TEST(SeweragePage, ZeroProject) {
    auto g = Project();
    const Recording_Surface s = Draw(*g, &Print_gesui_data);
    test_support::Expect_Golden(s.Listing(), Golden / "gesui_zero.txt");
    for (const char* line : {
             "120 0 フャイル名/home/sekisan/data/見本.ork",
             "5 5 １）件名： ",
             "5 10 ２）使用歩掛番号： 基本",
             "40 10 ３）旅行費交通宿泊費(円）： 無し",
             "65 20     金額： ",
             "10 50 ５）都市計画事業許認可申請図書作成： 無し",
             "15 65 ●公私道調査を削除する： 無し",
             "15 70 ●設計協議： 無し",
             "10 80 １.管渠利実施設計(詳細計画)： 無し",
             "15 85 設計条件補正： 無し　０%",
             "60 85 地盤条件補正： 無し　０%",
             "105 85 工区数： 0",
             "150 100 ●その他補正： 無し",
             "15 105 ●施工方法の比較検討(推進又はシールド工法)： 無し",
             "5 110 ④技術の経費率の入力",
             "10 115 ※閉削工法(％)： 0",
             "10 135 ※吐口(％)： 0",
         })
        EXPECT_TRUE(Has(s, line)) << line;
    int rates = 0;
    // Adds 1 for each zero rate below the section heading at Y 110. The suffix includes the colon
    // and space, so a rate of 10 would not match although it also ends in 0.
    for (const Recorded_Line& l : s.lines) rates += l.y > 110 && l.text.ends_with("(％)： 0");
    EXPECT_EQ(rates, 9);
    EXPECT_EQ(Lowest(s), 135);
}

TEST(SeweragePage, FullProjectEndsAtTwoFifty) {
    auto g = Project();
    Fill_Gesui(*g);
    const Recording_Surface s = Draw(*g, &Print_gesui_data);
    test_support::Expect_Golden(s.Listing(), Golden / "gesui_full.txt");
    for (const char* line : {
             "5 10 ２）使用歩掛番号： 2",
             "40 10 ３）旅行費交通宿泊費(円）： 52000",
             "15 35 行政人口： 35000",
             "15 45 種類： 全体計画Ｃ",
             "60 45 対象面積(ha)： 120.5",
             "105 45 技術経費率(％)： 3.5",
             "15 115 1）工法種類： 開削工法(内径1200mm未満)",
             "100 125 管路延長(ｍ)： 450",
             "20 190 ●構造計画に配慮する(20％割増)： 有り",
             "125 145 平均深(ｍ)： 3.5",
             "120 215 ●土破り 1.5Ｄ以下： 有り",
             "10 250 ※吐口(％)： 13",
         })
        EXPECT_TRUE(Has(s, line)) << line;
    // The last rate line sits at 135 on the zero project and at 250 here, because the sections
    // above it open up and push it down.
    EXPECT_EQ(Lowest(s), 250);
}

TEST(SeweragePage, EdgeCases) {
    // A case holds its name, the change made to the project, the lines the page must show and the
    // lines it must not show.
    const Edge_Case cases[] = {
        {"table set 2 and a travel switch of 2",
         [](Global_Block& g) {
             g.GESUI_JYOKEN_1.D2[1] = 2;
             // A switch of 2 is not the 1 that means on, so the 800 stored next to it stays off
             // the page and the entry reads 無し. The 2 in D2[1] is a plain number and prints as it
             // is.
             g.GESUI_JYOKEN_1.D1[1] = 2;
             g.GESUI_JYOKEN_1.D1[2] = 800;
         },
         {"5 10 ２）使用歩掛番号： 2", "40 10 ３）旅行費交通宿泊費(円）： 無し"},
         {}},
        {"an option of 0.5 and one of 1",
         [](Global_Block& g) {
             g.GESUI_JITUSI.D1[3] = 0.5;
             g.GESUI_JITUSI.D1[4] = 1;
         },
         {"15 65 ●公私道調査を削除する： 無し", "60 65 ●明細な比較検討が必要： 有り"},
         {}},
        {"pipeline 1 without a method but 120 m",
         [](Global_Block& g) {
             auto& s = g.GESUI_SYOSAI1;
             s.I1[1] = 1;
             // A method of -1 prints no method line and takes no row. The length of 120 therefore
             // lands on the item's own line at Y 80, and the second pipeline's method moves up to
             // 85.
             s.D1[1] = -1;
             s.D1[2] = 120;
             s.D1[5] = -1;
         },
         {"10 80 １.管渠利実施設計(詳細計画)： 有り", "95 80 管路延長(ｍ)： 120",
          "15 85 2）工法種類： 開削工法(内径1200mm未満)", "15 90 設計条件補正： 無し　０%"},
         {"15 85 1）工法種類： 開削工法(内径1200mm未満)"}},
        {"design condition 3",
         [](Global_Block& g) { g.GESUI_SYOSAI1.D1[27] = 3; },
         {"60 80 地盤条件補正： 無し　０%", "105 80 工区数： 0", "15 85 ●設計協議： 無し"},
         {}},
        {"both conditions outside their lists",
         [](Global_Block& g) {
             g.GESUI_SYOSAI1.D1[27] = -1;
             // With the ground condition gone as well, its step across the line is lost too, so
             // the section count moves from X 105 to X 55.
             g.GESUI_SYOSAI1.D1[28] = 2;
         },
         {"55 80 工区数： 0"},
         {}},
        {"structure kinds 6 and 11",
         [](Global_Block& g) {
             auto& s = g.GESUI_SYOSAI1;
             s.I1[2] = 1;
             s.D1[7] = 6;
             s.D1[11] = 11;
             // Structure rows start at 7, 11, 15, 19 and 23, four values apart. A zero kind would
             // count as the first choice of the list, so the three unused rows need -1 to stay off
             // the page.
             for (int a : {15, 19, 23}) s.D1[At(a)] = -1;
         },
         {"10 95 ２.特殊構造物を計上する： 有り", "15 100 1）構造物種類： ﾏﾝﾎｰﾙ形式ﾎﾟﾝﾌﾟ場(2次製品)",
          "20 105 ●構造計画に配慮する(20％割増)： 無し",
          "15 110 2）構造物種類： ﾏﾝﾎｰﾙ形式ﾎﾟﾝﾌﾟ場(現場打ち):耐震設計1", "15 120 ●吐口を計上する： 無し"},
         {}},
        {"a structure of -1 with places and depth",
         [](Global_Block& g) {
             auto& s = g.GESUI_SYOSAI1;
             s.I1[2] = 1;
             for (int a : {7, 11, 15, 19, 23}) s.D1[At(a)] = -1;
             // Places and depth do not depend on the kind: they print on the item line at Y 95.
             // The line about structure planning does depend on it and disappears.
             s.D1[8] = 2;
             s.D1[9] = 3.5;
         },
         {"95 95 個所数： 2", "120 95 平均深(ｍ)： 3.5", "15 100 ●吐口を計上する： 無し"},
         {"20 100 ●構造計画に配慮する(20％割増)： 無し"}},
        {"a plan kind outside its list keeps area and rate on the item line",
         [](Global_Block& g) {
             g.GESUI_KIHON.I1[2] = 1;
             // A kind of 6 has no text and starts no new line, so the area of 40 follows the item
             // at Y 35 instead of standing on a row of its own.
             g.GESUI_KIHON.D1[2] = 6;
             g.GESUI_KIHON.D1[3] = 40;
         },
         {"10 35 ２）全体計画： 有り", "55 35 対象面積(ha)： 40", "100 35 技術経費率(％)： 0"},
         {}},
        {"other correction on, meeting with its count",
         [](Global_Block& g) {
             g.GESUI_SYOSAI1.D1[36] = 1;
             // Once the correction is on, its value replaces 無し, and a negative one keeps its
             // sign.
             g.GESUI_SYOSAI1.D1[37] = -5;
             g.GESUI_SYOSAI1.D1[33] = 1;
             g.GESUI_SYOSAI1.D1[34] = 6;
         },
         {"150 100 ●その他補正： -5", "15 90 ●設計協議： 有り", "50 90 合計回数： 6"},
         {}},
    };
    Expect_Edge_Cases(cases, &Print_gesui_data);
}

}  // namespace
