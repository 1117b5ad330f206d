// The two design pages: whole pages against reviewed line lists, the sections' worked examples, their
// edge cases, and the values the sheet takes from the forms' rows rather than from a calculation.
#include <gtest/gtest.h>

#include "estimator/print/print_sekkei_data.h"
#include "estimator_print/sheet_fixtures.h"
#include "support/golden.h"

using namespace valkaro;
using namespace valkaro::print;
using namespace sheet_fixtures;

namespace {

// The lowest line of each column of a page: left below X `right_x`, right from it.
std::pair<int, int> Column_Ends(const Recording_Surface& s, int right_x) {
    int left = 0, right = 0;
    for (const Recorded_Line& l : s.lines) {
        if (l.y == 0) continue;
        // The reference picks the running maximum to raise. A line exactly at the boundary counts
        // as right, which matters because the right column's headings stand on it, such as X 105
        // on the first page. A column without lines stays at 0.
        int& end = l.x < right_x ? left : right;
        end = std::max(end, l.y);
    }
    return {left, right};
}

// `count` lines from the one that reads `first` ("x y text").
std::vector<std::string> Lines_From(const Recording_Surface& s, const std::string& first, std::size_t count) {
    const std::vector<std::string> lines = Lines_Of(s);
    const auto at = std::find(lines.begin(), lines.end(), first);
    // Returns an empty list when the heading is missing or too few lines follow it, so the
    // caller's comparison fails cleanly instead of reading past the end.
    if (at == lines.end() || static_cast<std::size_t>(lines.end() - at) < count) return {};
    return {at, at + static_cast<long>(count)};
}

TEST(DesignPages, ZeroProject) {
    auto g = Project();
    const Recording_Surface one = Draw(*g, &Print_sekkei_data1);
    const Recording_Surface two = Draw(*g, &Print_sekkei_data2);
    test_support::Expect_Golden(one.Listing(), Golden / "sekkei1_zero.txt");
    test_support::Expect_Golden(two.Listing(), Golden / "sekkei2_zero.txt");
    for (const char* line : {
             "120 0 ファイル名/home/sekisan/data/見本.ork",
             "5 10 ２）委託先： コンサルタント",
             "40 10 ３）技術系比率（％）： 0",
             "145 10 ６）希望設計業務価格： 無し",
             "50 20 　　追加名称： ",
             "10 30 １－１－１)道路概略設計（Ａ）： 無し",
             "10 65 １－３－２)道路詳細設計（Ｂ）： 無し",
             "5 70 ②交差点設計業務",
             "10 135 ３)座標計算（Ｋｍ）： 無し",
             "105 25 ⑤門型ラーメン・箱型函渠",
             "140 30 ２)門型ラーメン詳細設計： 無し",
             "110 45 ５)プレキャストボックスウィング割付一般図： 無し",
             "105 50 ⑥擁壁・補強士",
             "110 70 ７)プレキャストＬ型擁壁の割付一般図： 無し",
         })
        EXPECT_TRUE(Has(one, line)) << line;
    for (const char* line : {"5 5 ⑦法面工", "110 5 ⑪橋脚工", "110 40 ⑫橋脚基礎工",
                             "10 20 ３)アンカー付場所打ち法枠詳細設計： 無し", "10 95 ３)深礎杭： 無し",
                             "115 70 ６)ニューマンチックケ－ソン： 無し"})
        EXPECT_TRUE(Has(two, line)) << line;
    // Page 2 has no job header.
    for (const Recorded_Line& l : two.lines) EXPECT_FALSE(l.text.starts_with("１）件名")) << l.text;
}

TEST(DesignPages, FullProjectColumnEnds) {
    auto g = Project();
    Fill_Sekkei(*g);
    const Recording_Surface one = Draw(*g, &Print_sekkei_data1);
    const Recording_Surface two = Draw(*g, &Print_sekkei_data2);
    test_support::Expect_Golden(one.Listing(), Golden / "sekkei1_full.txt");
    test_support::Expect_Golden(two.Listing(), Golden / "sekkei2_full.txt");
    // The boundary differs because the right column's headings start at X 105 on the first page
    // and at X 110 on the second.
    EXPECT_EQ(Column_Ends(one, 105), std::make_pair(275, 280));
    EXPECT_EQ(Column_Ends(two, 110), std::make_pair(275, 220));
    for (const char* line : {
             "5 10 ２）委託先： 財団法人",
             "40 10 ３）技術系比率（％）： 12.5",
             "110 10 ５）設計協議： 3",
             "145 10 ６）希望設計業務価格： 1500000",
             "5 15 ７）旅行交通宿泊費： 42000",
             "95 15     金額： 40,000",
             "65 205 ●取付・付替・管渠無し： 有り",
             "50 260 ※回数： 3",
             "115 35 ※1.5ヶ所",
             "115 110 ※国土センタープログラム： 計算図化使用 -３０％",
             "140 135 ●両側ウィング設計",
             "155 265 ※計上：壁高左右異＋張出 ６０％",
         })
        EXPECT_TRUE(Has(one, line)) << line;
}

// The sections' worked examples, line for line from their heading.
TEST(DesignPages, SectionExamples) {
    // The first entry of lines is the heading to search for, and the size of the list is how many
    // printed lines are taken from there. An extra, missing or moved line inside the section
    // therefore breaks the match.
    struct Example {
        const char* name;
        std::function<void(Global_Block&)> set;
        void (*page)(Input_Page&);
        std::vector<std::string> lines;
    };
    const Example examples[] = {
        {"retaining walls",
         [](Global_Block& g) {
             auto& y = g.SEKI_YOU2;
             // The index of a chosen value is not the printed item number: I1[1] is item 1, I1[9]
             // is item 6 and I1[4] is item 7.
             y.I1[1] = y.I1[9] = y.I1[4] = 1;
             y.D2[1] = 2;
             y.D2[3] = 1;
             y.D2[25] = 1;
             y.D2[28] = 1;
             // The 2 picks the crown overhang text with ＋３０％, while the ones around it are places
             // or remarks. Item 6 runs down to Y 95 in the right half, so item 7 starts at 100,
             // below it.
             y.D2[30] = 2;
             y.D2[31] = 1;
             y.D2[32] = 4;
             y.D2[33] = 1;
         },
         &Print_sekkei_data1,
         {"105 50 ⑥擁壁・補強士", "110 55 １)予備設計： 有り", "110 60 ※2ヶ所", "110 65 ●現地踏査計上",
          "155 55 ２)逆Ｔ式擁壁詳細設計： 無し", "110 70 ３)重力式擁壁詳細設計： 無し",
          "155 70 ４)モタレ大型ブロック設計： 無し", "110 75 ５)補強士詳細設計： 無し",
          "155 75 ６)Ｕ型擁壁詳細設計： 有り", "155 80 ※1ヶ所", "155 85 ●設計計算無し",
          "155 90 ※計上：天端に張出し ＋３０％", "155 95 ●類似構造物",
          "110 100 ７)プレキャストＬ型擁壁の割付一般図： 有り", "110 105 ※4ヶ所", "140 105 ●現地踏査計上"}},
        {"slope works",
         [](Global_Block& g) {
             auto& n = g.SEKI_NORI;
             n.I1[1] = n.I1[2] = 1;
             n.D1[1] = 3;
             n.D1[3] = 1;
             n.D1[6] = 2;
             n.D1[8] = 1;
             // An index into the area list, not a flag: 1 prints the text for 1000 m² or more with
             // its 20％.
             n.D1[10] = 1;
         },
         &Print_sekkei_data2,
         {"5 5 ⑦法面工", "10 10 １)予備設計： 有り", "15 15 ※3ヶ所", "15 20 ●現地雑踏計上",
          "10 25 ２)場所打ち法枠詳細設計： 有り", "15 30 ※2ヶ所", "15 35 ●予備設計済み",
          "15 40 ※１断面あたり面積： １０００ｍ２以上　２０％",
          "10 45 ３)アンカー付場所打ち法枠詳細設計： 無し"}},
        {"foundations",
         [](Global_Block& g) {
             g.SEKI_KISO.I1[1] = 1;
             g.SEKI_KISO.D1[1] = 3;
             // The similar-structure entry takes two values: D1[2] switches it on and D1[3] gives
             // the count of 2 that it prints.
             g.SEKI_KISO.D1[2] = 1;
             g.SEKI_KISO.D1[3] = 2;
         },
         &Print_sekkei_data2,
         {"5 25 ⑧基礎工", "10 30 １)概製杭： 有り", "15 35 ※3ヶ所", "15 40 ※類似構造物： 2ヶ所",
          "10 45 ２)場所打ち杭： 無し", "10 50 ３)深礎杭： 無し"}},
        {"abutments and their foundations",
         [](Global_Block& g) {
             auto& a = g.SEKI_KYODAI1;
             // Abutment types and their foundations share one block: 1 and 4 are types, 9 is the
             // third foundation. The places of an item have the same index in D1, so D1[9] = 4
             // prints under the deep foundation.
             a.I1[1] = a.I1[4] = a.I1[9] = 1;
             a.D1[1] = 2;
             a.D1[10] = 1;
             a.D1[4] = 1;
             a.D1[9] = 4;
         },
         &Print_sekkei_data2,
         {"5 45 ⑨橋台工", "10 50 １)重力式橋台： 有り", "15 55 ※重力式橋台： 2ヶ所", "15 60 ●標準設計を利用",
          "10 65 ２)逆Ｔ式橋台： 無し", "10 70 ３)控え式橋台： 無し", "10 75 ４)ラーメン式台： 有り",
          "15 80 ※ラーメン式台： 1ヶ所", "10 85 ５)箱式橋台： 無し", "10 90 ６)ラーメン式橋台： 無し",
          "5 95 ⑩橋台基礎工", "10 100 １)概製杭： 無し", "10 105 ２)場所打ち杭： 無し",
          "10 110 ３深礎杭： 有り", "15 115 ※深礎杭： 4ヶ所"}},
        {"piers and their foundations",
         [](Global_Block& g) {
             auto& p = g.SEKI_KYAKU;
             p.I1[1] = p.I1[8] = 1;
             p.D1[1] = 2;
             // Remarks lie at a fixed distance from the item's index: 12 further for a similar
             // structure, 24 further for the standard design. Item 1 thus uses 13 and 25, and
             // foundation item 8 uses 20.
             p.D1[13] = 1;
             p.D1[25] = 1;
             p.D1[8] = 1;
             p.D1[20] = 1;
         },
         &Print_sekkei_data2,
         {"110 5 ⑪橋脚工", "115 10 １)重力式橋脚： 有り", "120 15 ※重力式橋脚： 2ヶ所", "120 20 ●類似構造物",
          "120 25 ●標準設計を利用", "115 30 ２)逆Ｔ式橋脚： 無し", "115 35 ３)２柱式橋脚： 無し",
          "115 40 ４)張り出し式橋脚： 無し", "115 45 ５)ラーメン式橋脚： 無し", "115 50 ６)ＳＲＣ橋脚： 無し",
          "110 55 ⑫橋脚基礎工", "115 60 １)概製杭： 無し", "115 65 ２)場所打ち杭： 有り",
          "120 70 ※場所打ち杭： 1ヶ所", "120 75 ●類似構造物", "115 80 ３)深礎杭： 無し",
          "115 85 ４)井筒： 無し", "115 90 ５)鋼管矢板ウェル： 無し",
          "115 95 ６)ニューマンチックケ－ソン： 無し"}},
    };
    for (const Example& e : examples) {
        auto g = Project();
        e.set(*g);
        const Recording_Surface s = Draw(*g, e.page);
        EXPECT_EQ(Lines_From(s, e.lines.front(), e.lines.size()), e.lines) << e.name;
    }
}

// Row 1 of the portal frame (record values 31 to 38) as the form stores it: places, shape, four remarks,
// skew and wing.
void Portal_Row_1(Global_Block& g, std::array<float, 8> values) {
    // I1[2] marks the portal frame as chosen; without it the row's values would not be printed.
    // Entry i goes to record value 31 + i, so the skew, entry 6, lands in 37.
    g.SEKI_MON_3.I1[2] = 1;
    for (int i = 0; i < 8; ++i) sekkei::Mon_Value(g.SEKI_MON_3, 31 + i) = values[At(i)];
}

TEST(DesignPages, EdgeCases) {
    const Edge_Case page_1[] = {
        {"contractor -1 with a rate of 12.5",
         [](Global_Block& g) {
             // A contractor outside the list prints no text at all, yet the rate beside it keeps
             // its place at X 40.
             g.SEKI_JYOKEN_1.D2[1] = -1;
             g.SEKI_JYOKEN_1.D2[2] = 12.5;
         },
         {"40 10 ３）技術系比率（％）： 12.5"},
         {"5 10 ２）委託先： コンサルタント", "5 10 ２）委託先： 財団法人"}},
        {"flags of 0.5 and 2",
         [](Global_Block& g) {
             g.SEKI_JYOKEN_1.D1[3] = 0.5;
             g.SEKI_JYOKEN_1.D1[1] = 2;
             // The amount is there to show that it stays hidden: a travel switch of 2 is not on,
             // so the line reads 無し and 800 does not appear.
             g.SEKI_JYOKEN_1.D1[2] = 800;
             g.SEKI_DOU_1.I1[1] = 1;
             g.SEKI_DOU_1.D1[3] = 0.5;
             g.SEKI_DOU_1.D1[4] = 2;
         },
         {"75 10 ４）電算機使用料： 無し", "5 15 ７）旅行交通宿泊費： 無し", "15 40 ●暫定計画： 無し",
          "50 40 ●工区海： 無し"},
         {}},
        {"a chosen value of 2 prints its item line alone",
         [](Global_Block& g) {
             g.SEKI_DOU_1.I1[1] = 2;
             // A length is stored so that the case can prove it is not printed: 2 does not count
             // as chosen, and the detail row stays away.
             g.SEKI_DOU_1.D1[2] = 3;
         },
         {"10 30 １－１－１)道路概略設計（Ａ）： 無し", "10 35 １－１－２)道路概略設計（Ｂ）： 無し"},
         {"45 35     延長ｋｍ： 3"}},
        {"consultations counted for 2, footway not for 2",
         [](Global_Block& g) {
             g.SEKI_HODO.I1[1] = 2;
             // The same 2 gives opposite results: the footway reads 無し, but the consultations read
             // 有り and print their count of 3. The two items cannot share one test for being
             // chosen.
             g.SEKI_HODO.I1[2] = 2;
             g.SEKI_HODO.D1[2] = 3;
         },
         {"10 115 １.歩道詳細設計： 無し", "10 120 ２．設計協議回数： 有り", "50 120 ※回数： 3"},
         {}},
        {"intersection item 5 not taken",
         [](Global_Block&) {},
         {"45 95 ※詳細設計（予備設計あり））： 無し"},
         {}},
        {"intersection item 5 taken with 1 place",
         [](Global_Block& g) {
             g.SEKI_KOSA_1.I1[5] = 1;
             // For this item the number of places takes the position of 有り, so the line ends in 1.
             g.SEKI_KOSA_1.D1[5] = 1;
         },
         {"45 95 ※詳細設計（予備設計あり）： 1"},
         {}},
        {"portal frame alone, every remark and choice",
         [](Global_Block& g) {
             // Two places, the first shape, all four remarks, the second skew text and the first
             // wing text fill eight rows from Y 35 to 70, which puts the next item at 75.
             Portal_Row_1(g, {2, 0, 1, 1, 1, 1, 1, 0});
         },
         {"140 30 ２)門型ラーメン詳細設計： 有り", "145 35 ※2ヶ所",
          "145 40 ※断面形状　増減率： １連１層　０％", "145 45 ●基礎工検討計上", "145 50 ●予備設計済み",
          "145 55 ●設計計算なし", "145 60 ●現地踏査計上", "145 65 ※斜角　増減率： ７０≦θ＜９０ ＋１０％",
          "145 70 ※ウィング設計　増減率： 無し　０％", "110 75 ３)箱型函渠： 無し"},
         {}},
        {"a shape of -1 leaves its row empty",
         [](Global_Block& g) {
             // Choices keep their rows even without a text. The shape leaves Y 40 blank, so the
             // first remark stays at 45; skew 2.5 and wing 4 leave 50 and 55 blank, and the next
             // item comes at 60. Remarks that are off take no row.
             Portal_Row_1(g, {2, -1, 1, 0, 0, 0, 2.5f, 4});
         },
         {"145 35 ※2ヶ所", "145 45 ●基礎工検討計上", "110 60 ３)箱型函渠： 無し"},
         {}},
        {"wing fitting with both remarks",
         [](Global_Block& g) {
             g.SEKI_MON_3.I1[4] = 1;
             sekkei::Mon_Value(g.SEKI_MON_3, 191) = 1;  // row 1: places
             sekkei::Mon_Value(g.SEKI_MON_3, 192) = 1;
             // The two remarks share a row: with the survey printed at X 115, the wing design
             // moves to X 140. In the next case it stands alone and takes X 115 itself.
             sekkei::Mon_Value(g.SEKI_MON_3, 193) = 1;
         },
         {"115 45 ※1ヶ所", "115 50 ●現地踏査計上", "140 50 ●両側ウィング設計",
          "110 55 ５)プレキャストボックスウィング割付一般図： 無し"},
         {}},
        {"wing fitting with the second remark alone",
         [](Global_Block& g) {
             g.SEKI_MON_3.I1[4] = 1;
             sekkei::Mon_Value(g.SEKI_MON_3, 193) = 1;
         },
         {"115 45 ※0ヶ所", "115 50 ●両側ウィング設計"},
         {}},
        {"U-shaped wall with a shape of 4",
         [](Global_Block& g) {
             auto& y = g.SEKI_YOU2;
             y.I1[9] = 1;
             y.D2[25] = 1;
             // A shape of 4 has no text but still uses up its row, so Y 75 is blank between the
             // places at 70 and the remark at 80.
             y.D2[30] = 4;
             y.D2[31] = 1;
         },
         {"155 65 ６)Ｕ型擁壁詳細設計： 有り", "155 70 ※1ヶ所", "155 80 ●類似構造物",
          "110 85 ７)プレキャストＬ型擁壁の割付一般図： 無し"},
         {}},
        {"the longer block of a row decides the next row",
         [](Global_Block& g) {
             auto& y = g.SEKI_YOU2;
             y.I1[2] = 1;
             // Items 1 and 2 stand side by side. Item 1 has no details, while item 2 reaches Y 75
             // on the right, so the next pair starts at 80 under the longer of the two.
             y.D2[7] = y.D2[8] = y.D2[9] = 1;
         },
         {"110 55 １)予備設計： 無し", "155 75 ●標準設計使用", "110 80 ３)重力式擁壁詳細設計： 無し"},
         {}},
    };
    Expect_Edge_Cases(page_1, &Print_sekkei_data1);
    const Edge_Case page_2[] = {
        {"slope area of -1",
         [](Global_Block& g) {
             g.SEKI_NORI.I1[2] = 1;
             // An area outside the list leaves its row blank at Y 25, and the following item
             // starts at 30 instead of 25.
             g.SEKI_NORI.D1[10] = -1;
         },
         {"10 15 ２)場所打ち法枠詳細設計： 有り", "15 20 ※0ヶ所",
          "10 30 ３)アンカー付場所打ち法枠詳細設計： 無し"},
         {}},
        {"similar structure of 0.5",
         [](Global_Block& g) {
             g.SEKI_KISO.I1[1] = 1;
             // This entry is a switch, not a choice: when off it takes no row, and the next item
             // follows directly at Y 40.
             g.SEKI_KISO.D1[2] = 0.5;
         },
         {"15 35 ※0ヶ所", "10 40 ２)場所打ち杭： 無し"},
         {}},
        {"standard design of -1",
         [](Global_Block& g) {
             g.SEKI_KYODAI1.I1[1] = 1;
             g.SEKI_KYODAI1.D1[1] = 1.5;
             // The standard-design remark is not limited to exactly 1, since -1 prints it too. The
             // places of 1.5 show that a fraction is printed unrounded.
             g.SEKI_KYODAI1.D1[10] = -1;
         },
         {"15 55 ※重力式橋台： 1.5ヶ所", "15 60 ●標準設計を利用"},
         {}},
        {"abutment foundation 3 not taken", [](Global_Block&) {}, {"10 95 ３)深礎杭： 無し"}, {}},
        {"pier remark of 2, set on a type not taken",
         [](Global_Block& g) {
             g.SEKI_KYAKU.I1[1] = 1;
             // A remark of 2 prints as well. Values 14 and 31 belong to items 2 and 7, which are
             // not chosen, so nothing of them may appear.
             g.SEKI_KYAKU.D1[13] = 2;
             g.SEKI_KYAKU.D1[14] = 1;
             g.SEKI_KYAKU.D1[31] = 1;
         },
         {"120 15 ※重力式橋脚： 0ヶ所", "120 20 ●類似構造物", "115 25 ２)逆Ｔ式橋脚： 無し"},
         {}},
    };
    Expect_Edge_Cases(page_2, &Print_sekkei_data2);
}

// Each road item shows the class and rate of its own list in the road form, whatever index it holds.
TEST(DesignPages, RoadTextsOfTheFormsLists) {
    struct Case {
        int item;   // chosen Integer
        int value;  // Double of the terrain or lanes
        double index;
        const char* line;  // the terrain row's text, or "" when nothing prints there
        const char* at;    // "x y" of that text
    };
    // The same index gives different texts by item: terrain 2 is 山地 with 15% for item 7 but 市街地
    // with 10% for item 1. List lengths differ too, as lanes accept 4 for item 7 and not for item
    // 3. Indexes of -1 and 1.5 print nothing.
    const Case cases[] = {
        {7, 49, 2, "１）地形： 山地=15%", "15 65"},
        {7, 50, 4, "    車線数： 8=15%", "45 65"},
        {1, 1, 2, "１）地形： 市街地=10%", "15 35"},
        {3, 10, 0, "    車線数： 1～2=-5%", "45 45"},
        {3, 9, 1, "１）地形： 丘陵地=5%", "15 45"},
        {8, 61, 3, "１）地形： 市街地=20%", "15 70"},
        {1, 1, -1, "", "15 35"},
        {3, 10, 4, "", "45 45"},
        {1, 1, 1.5, "", "15 35"},
    };
    for (const Case& c : cases) {
        auto g = Project();
        g->SEKI_DOU_1.I1[At(c.item)] = 1;
        g->SEKI_DOU_1.D1[At(c.value)] = c.index;
        const Recording_Surface s = Draw(*g, &Print_sekkei_data1);
        // Stays empty when no line starts at the position, which is what the cases with an empty
        // text expect.
        std::string found;
        for (const Recorded_Line& l : s.lines)
            if (std::to_string(l.x) + " " + std::to_string(l.y) == c.at) found = l.text;
        EXPECT_EQ(found, c.line) << c.item << " " << c.value << " " << c.index;
    }
}

// The portal-frame and retaining-wall items print the form's rows, not the working block a calculation or
// the form leaves behind.
TEST(DesignPages, StructuresPrintTheirRowsInUse) {
    auto g = Project();
    Portal_Row_1(*g, {2, 0, 0, 0, 0, 0, 1, 0});
    auto& y = g->SEKI_YOU2;
    y.I1[1] = 1;
    y.D2[1] = 2;  // row 1
    y.D4[1] = 7;  // row 3, which the form copies into the working block when it is opened
    // Puts the 7 places of row 3 into the working block. The page must still print the 2 places of
    // row 1, so a 7 would reveal that it read the working block.
    y.D1 = y.D4;
    const Recording_Surface before = Draw(*g, &Print_sekkei_data1);
    EXPECT_TRUE(Has(before, "145 35 ※2ヶ所"));
    EXPECT_TRUE(Has(before, "145 45 ※斜角　増減率： ７０≦θ＜９０ ＋１０％"));
    EXPECT_TRUE(Has(before, "110 80 ※2ヶ所"));
    // What a calculation leaves in the working blocks changes nothing printed.
    for (int i = 1; i <= 28; ++i)
        if (i != 18) g->SEKI_MON_3.F1[At(i)] = 3;
    // y refers to the project's own block, so this overwrites what the next drawing could read.
    // Comparing the whole listing catches a change anywhere on the page, not just in the lines
    // checked above.
    for (int i = 1; i <= 65; ++i) y.D1[At(i)] = 1;
    EXPECT_EQ(Draw(*g, &Print_sekkei_data1).Listing(), before.Listing());

    // A row 1 not in use gives way to the first row that is.
    auto h = Project();
    h->SEKI_MON_3.I1[1] = 1;
    // Row 1 of the preliminary design stays at zero and so is not in use. The page has to take
    // both the 3 places and the survey remark from row 2.
    sekkei::Mon_Value(h->SEKI_MON_3, 246) = 3;  // preliminary design, row 2: places
    sekkei::Mon_Value(h->SEKI_MON_3, 248) = 1;  // and its field survey
    h->SEKI_YOU2.I1[8] = 1;
    const Recording_Surface rows = Draw(*h, &Print_sekkei_data1);
    EXPECT_TRUE(Has(rows, "115 35 ※3ヶ所"));
    EXPECT_TRUE(Has(rows, "115 40 ●現地踏査計上"));
    // The item is marked as chosen through I1[8] alone, with no row filled in, and its line must
    // still read 有り.
    EXPECT_TRUE(Has(rows, "110 75 ５)補強士詳細設計： 有り"));
}

}  // namespace
