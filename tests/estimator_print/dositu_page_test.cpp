// The soil-investigation page: whole pages against reviewed line lists, the boring rows' columns, the
// page's edge cases, and its preview, which differs from paper in one label.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "estimator/print/print_dositu_data.h"
#include "estimator_print/sheet_fixtures.h"
#include "support/golden.h"

using namespace valkaro;
using namespace valkaro::print;
using namespace sheet_fixtures;

namespace {

// A project straight from Project(), with nothing filled in, still prints its item lines, showing
// 無し or a default such as 基本. Listed lines read "x y text", so "45 10 ..." is X 45, Y 10.
TEST(SoilPage, ZeroProjectFillsYFiveToOneNinety) {
    auto g = Project();
    const Recording_Surface s = Draw(*g, &Print_dositu_data);
    test_support::Expect_Golden(s.Listing(), Golden / "dositu_zero.txt");
    EXPECT_TRUE(Has(s, "5 10 ２）委託先： コンサルタント"));
    EXPECT_TRUE(Has(s, "45 10 ３）使用歩掛番号： 基本"));
    EXPECT_TRUE(Has(s, "80 10 ４）旅行費交通宿泊費(円）： 無し"));
    EXPECT_EQ(Listing_Of(s.lines.back()), "10 190 ４）印刷製本費： 無し");
    // One line every 5 mm from the job title down.
    int y = 5;
    for (const Recorded_Line& l : s.lines) {
        // Lines at Y 0 are outside the 5 mm run and would fail the check below, since y starts at
        // 5.
        if (l.y == 0) continue;
        // Several items can share a line (X 5, 45 and 80 at Y 10), so an unchanged Y passes. A gap
        // of 10 or a step back up fails.
        EXPECT_TRUE(l.y == y || l.y == y + 5) << Listing_Of(l);
        y = l.y;
    }
    // The cursor is left on the last line printed, "10 190": [1] holds its Y and [2] its X.
    EXPECT_EQ(g->Print_Cursor[1], 190);
    EXPECT_EQ(g->Print_Cursor[2], 10);
}

TEST(SoilPage, FullProjectEndsAtTwoEighty) {
    auto g = Project();
    Fill_Soil(*g);
    const Recording_Surface s = Draw(*g, &Print_dositu_data);
    test_support::Expect_Golden(s.Listing(), Golden / "dositu_full.txt");
    EXPECT_EQ(Listing_Of(s.lines.back()), "10 280 ４）印刷製本費： 有り");
    // The last line drawn need not be the lowest, so the limit is checked on all of them.
    for (const Recorded_Line& l : s.lines) EXPECT_LE(l.y, 280);
}

// The boring rows of the example: row 1 with every column, row 2 without depth and places, rows 3-5 at
// zero still printing their four code columns.
TEST(SoilPage, BoringRowsColumnByColumn) {
    auto g = Project();
    auto& d = g->DOSI_BOLING2.D1;
    // I1[1] switches the boring item on; without it the heading would not read 有り.
    g->DOSI_BOLING2.I1[1] = 1;
    // A row takes five slots of D1: soil, direction, bore diameter, depth, places. Row 1 is D1[1]
    // to D1[5] and row 2 starts at D1[6], so D1[9] below is row 2's depth. The casing code lies
    // apart, at D1[55] for row 1.
    d[1] = 2;
    d[2] = 1;
    d[3] = 5;
    d[4] = 25.5;
    d[5] = 3;
    d[55] = 5;
    d[9] = 10;
    const std::vector<std::string> lines = Lines_Of(Draw(*g, &Print_dositu_data));
    const std::vector<std::string> expected = {
        "10 30 １）機会ボーリング： 有り",
        "15 35 1）地質： 磯混じり土砂",
        "50 35 方向： 斜め下方=１．１５",
        "85 35 孔経(ｍｍ)： １０１ｍｍ=１．３０",
        "120 35 ケーシング経： ９７",
        "150 35 深度(ｍ)： 25.5",
        "180 35 個所： 3",
        "15 40 2）地質： 粘土・シルト",
        "50 40 方向： 鉛直下方=１．０",
        "85 40 孔経(ｍｍ)： ４６ｍｍ=０．８",
        "120 40 ケーシング経： ４３",
        "150 40 深度(ｍ)： 10",
        "15 45 3）地質： 粘土・シルト",
        "50 45 方向： 鉛直下方=１．０",
        "85 45 孔経(ｍｍ)： ４６ｍｍ=０．８",
        "120 45 ケーシング経： ４３",
        "15 50 4）地質： 粘土・シルト",
        "50 50 方向： 鉛直下方=１．０",
        "85 50 孔経(ｍｍ)： ４６ｍｍ=０．８",
        "120 50 ケーシング経： ４３",
        "15 55 5）地質： 粘土・シルト",
        "50 55 方向： 鉛直下方=１．０",
        "85 55 孔経(ｍｍ)： ４６ｍｍ=０．８",
        "120 55 ケーシング経： ４３",
        "10 60 ２）サンプリング",
    };
    // The block is compared as one unbroken run from the boring heading to the sampling heading,
    // so an extra, missing or reordered line between them fails, which separate lookups would not
    // show.
    const auto first = std::find(lines.begin(), lines.end(), expected.front());
    ASSERT_NE(first, lines.end());
    EXPECT_EQ(std::vector<std::string>(first, first + static_cast<long>(expected.size())), expected);
}

TEST(SoilPage, EdgeCases) {
    // A case gives its name, the change made to the project, the lines the page must hold and the
    // lines it must not.
    const Edge_Case cases[] = {
        {"depth 0 with 3 places",
         [](Global_Block& g) {
             // The empty depth column leaves no gap: places moves from X 180 to 150, where depth
             // would have stood.
             g.DOSI_BOLING2.I1[1] = 1;
             g.DOSI_BOLING2.D1[5] = 3;
         },
         {"120 35 ケーシング経： ４３", "150 35 個所： 3"},
         {"180 35 個所： 3"}},
        {"quantity item taken at 0",
         [](Global_Block& g) {
             // The switch decides between a quantity and 無し, so an item switched on with no
             // quantity prints 0回.
             g.DOSI_BOLING2.I1[6] = 1;
             g.DOSI_ASIETC1.I1[1] = 1;
         },
         {"15 65 ３-２）孔内水平載荷試験(普通載荷）： 0回", "15 110 １-１）平坦地定場： 0ヶ所"},
         {}},
        {"consignee 2 prints nothing at X 5",
         [](Global_Block& g) { g.DOSI_JYOKEN_2.D2[2] = 2; },
         {"45 10 ３）使用歩掛番号： 基本", "80 10 ４）旅行費交通宿泊費(円）： 無し", "5 15 ５）追加名称： "},
         {"5 10 ２）委託先： コンサルタント", "5 10 ２）委託先： 財団法人"}},
        {"table number 2",
         [](Global_Block& g) { g.DOSI_JYOKEN_2.D2[1] = 2; },
         {"45 10 ３）使用歩掛番号： 2"},
         {}},
        {"travel taken with 800",
         [](Global_Block& g) {
             // D1[1] is the switch and D1[2] the amount; the next case sets the amount alone and
             // gets 無し.
             g.DOSI_JYOKEN_2.D1[1] = 1;
             g.DOSI_JYOKEN_2.D1[2] = 800;
         },
         {"80 10 ４）旅行費交通宿泊費(円）： 800"},
         {}},
        {"travel amount without its switch",
         [](Global_Block& g) { g.DOSI_JYOKEN_2.D1[2] = 800; },
         {"80 10 ４）旅行費交通宿泊費(円）： 無し"},
         {}},
        {"printing and binding 2",
         [](Global_Block& g) { g.DOSI_ASIETC1.D1[10] = 2; },
         {"10 190 ４）印刷製本費： 無し"},
         {}},
        {"sampling taken with 0 samples",
         [](Global_Block& g) { g.DOSI_BOLING2.I1[3] = 1; },
         {"15 45 ２-２）デニソンサンプリング： 有り", "20 50 試料数： 0",
          "15 55 ２-３）トリプルサンプリング： 無し"},
         {}},
        {"negative depth prints",
         [](Global_Block& g) {
             // Only a depth of zero drops the column; a test for "greater than zero" would lose
             // this line.
             g.DOSI_BOLING2.I1[1] = 1;
             g.DOSI_BOLING2.D1[4] = -1;
         },
         {"150 35 深度(ｍ)： -1"},
         {}},
        // A soil code outside its table: row 1 takes no line, its other columns go on after the boring
        // item on the line above; a direction outside its table moves the row's later columns left.
        {"codes outside their tables",
         [](Global_Block& g) {
             // Columns step 35 from the last one printed. Row 1 has no soil column at X 15, so its
             // direction lands at 10 + 35 = 45 on the item's line, Y 30. The rows below move up 5,
             // bringing sampling from Y 60 to 55. D1[7] is row 2's direction.
             g.DOSI_BOLING2.I1[1] = 1;
             g.DOSI_BOLING2.D1[1] = 7;
             g.DOSI_BOLING2.D1[7] = 4;
         },
         {"45 30 方向： 鉛直下方=１．０", "80 30 孔経(ｍｍ)： ４６ｍｍ=０．８", "115 30 ケーシング経： ４３",
          "15 35 2）地質： 粘土・シルト", "50 35 孔経(ｍｍ)： ４６ｍｍ=０．８", "85 35 ケーシング経： ４３",
          "15 45 4）地質： 粘土・シルト", "10 55 ２）サンプリング"},
         {"15 35 1）地質： 粘土・シルト"}},
        {"test-method code outside its table",
         [](Global_Block& g) {
             // Test 1's method takes no line, so its count, 2, stands on the item's own line at Y
             // 95 and test 2 follows at Y 100.
             g.DOSI_BOLING2.I1[12] = 1;
             g.DOSI_BOLING2.D1[45] = 5;
             g.DOSI_BOLING2.D1[46] = 2;
         },
         {"15 95 ３-８）現場浸水試験： 有り", "60 95 回数： 2", "20 100 2）試験方法： オーガー法"},
         {}},
    };
    Expect_Edge_Cases(cases, &Print_dositu_data);
}

// The preview draws the paper's page line for line; only the bore-diameter column has its short label.
TEST(SoilPreview, SameLinesButTheBoreLabel) {
    auto g = Project();
    Fill_Soil(*g);
    // Code 0 gives row 1 the ４６ｍｍ bore that the last check looks for.
    g->DOSI_BOLING2.D1[3] = 0;
    const Recording_Surface paper = Draw(*g, &Print_dositu_data);
    const Recording_Surface screen = Draw(*g, &Hyoji_dositu_data);
    // The loop indexes both pages with one i, so a differing count must stop the test here.
    ASSERT_EQ(paper.lines.size(), screen.lines.size());
    int bore_lines = 0;
    for (std::size_t i = 0; i < paper.lines.size(); ++i) {
        std::string text = paper.lines[i].text;
        if (text.starts_with("孔経(ｍｍ)")) {
            // The length is in bytes, as replace counts them, so only the label changes: "孔経(ｍｍ)：
            // ４６ｍｍ=０．８" becomes "孔経： ４６ｍｍ=０．８".
            text.replace(0, std::string("孔経(ｍｍ)").size(), "孔経");
            ++bore_lines;
        }
        EXPECT_EQ(Listing_Of(screen.lines[i]),
                  std::to_string(paper.lines[i].x) + " " + std::to_string(paper.lines[i].y) + " " + text);
        EXPECT_EQ(screen.lines[i].size, paper.lines[i].size);
    }
    // One bore line for each of the five boring rows; with none found, the loop would have
    // compared no changed label at all.
    EXPECT_EQ(bore_lines, 5);
    EXPECT_TRUE(Has(screen, "85 35 孔経： ４６ｍｍ=０．８"));
}

}  // namespace
