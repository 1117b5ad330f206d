// The surveying page: whole pages against reviewed line lists, the page's edge cases, the two labels that
// follow their own values and the marker type of the control-point grades.
#include <gtest/gtest.h>

#include "estimator/print/print_soku_data.h"
#include "estimator_print/sheet_fixtures.h"
#include "support/golden.h"

using namespace valkaro;
using namespace valkaro::print;
using namespace sheet_fixtures;

namespace {

// The lowest line of each column: left below X 100, right from it.
std::pair<int, int> Column_Ends(const Recording_Surface& s) {
    // Both maxima start at 0, so a column without lines reports 0.
    int left = 0, right = 0;
    // The conditional yields a reference, so the same maximum is read and written. A line at X 100
    // itself counts as right, which is where the section headings of that column start.
    for (const Recorded_Line& l : s.lines)
        (l.x < 100 ? left : right) = std::max(l.x < 100 ? left : right, l.y);
    return {left, right};
}

// With a blank record a switch of 0 prints 無し, but a choice of 0 is a real choice and prints its
// text, such as 大市街地 for a region. That is why rows of ⑤ appear although nothing was entered.
TEST(SurveyingPage, ZeroProject) {
    auto g = Project();
    const Recording_Surface s = Draw(*g, &Print_soku_data);
    // The golden file catches a change anywhere on the page; the lines named below tell at once
    // which part moved.
    test_support::Expect_Golden(s.Listing(), Golden / "soku_zero.txt");
    for (const char* line : {
             "120 0 ファイル名/home/sekisan/data/見本.ork",
             "5 10 ２）制度管理費： 無し",
             "45 10 ３）希望管理測量業務価格（円)： 無し",
             "100 10 ４）旅行交通宿泊費： 無し",
             "30 15 ●打ち合わせ回数（回）： 無し",
             "5 20 ●1級基準点測量：  無し",
             "5 35 ●4級基準点測量：  無し",
             "5 40 ②水準測量",
             "10 80 ☆4級水準測形状変化率： 無し",
             "5 85 ③水準設置",
             "5 110 ●3級水準点設置： 無し",
             "10 115 ☆3級水準測形状変化率： 無し",
             "135 15 ●打ち合わせ協議（回）： 無し",
             "100 20 ●平板測量： 無し",
             "100 25 ⑤路線測量",
             "110 70 1）地域： 大市街地",
             "133 70     地形： 平　地",
             "110 80 3）地域： 大市街地",
             "105 90 2-4)打ち合わせ協議（回数）： 無し",
             "110 115 1000～3000台未満/12時間   +0.1： 0",
             "105 120 3-2)中心線測点間隔： 10m = +0.3",
             "155 125 3-4)曲線数　変化率： 0 =-0.1",
             "100 130 ⑥用地測量",
             "105 220 3-1)地域　変化率： 大市街地 = +1.0",
             "100 225 ⑦公共用地測量",
             "155 265 3-2)縮尺　変化率： 1/250 = +0.2",
         })
        EXPECT_TRUE(Has(s, line)) << line;
    // The left column ends with the shape-change line of benchmark grade 3, the right one with the
    // public-land rates.
    EXPECT_EQ(Column_Ends(s), std::make_pair(115, 265));
    // Drawing leaves the cursor in the project's block: Y in element 1 and X in element 2, here
    // the start of the last line, "155 265 3-2)".
    EXPECT_EQ(g->Print_Cursor[1], 265);
    EXPECT_EQ(g->Print_Cursor[2], 155);
}

TEST(SurveyingPage, FullProjectEndsBothColumnsAtTwoEighty) {
    auto g = Project();
    Fill_Soku(*g);
    const Recording_Surface s = Draw(*g, &Print_soku_data);
    test_support::Expect_Golden(s.Listing(), Golden / "soku_full.txt");
    for (const char* line : {
             "5 5 １）件名： 路線測量業務",
             "5 10 ２）制度管理費： 計上あり",
             "45 10 ３）希望管理測量業務価格（円）： 2500000",
             "100 10 ４）旅行交通宿泊費： 38000",
             // Three plane-table rows, one a line; the route survey follows at Y 40.
             "105 25 1）縮尺： 1/250",
             "168 35     面積(km2)： 0.75",
             "100 40 ⑤路線測量",
             "153 95     距離(Km)： 1.2",
             "100 145 ⑥用地測量",
             "100 240 ⑦公共用地測量",
         })
        EXPECT_TRUE(Has(s, line)) << line;
    // The three plane-table rows at Y 25, 30 and 35 push ⑤ from 25 to 40. Everything below moves
    // by the same 15, so the right column ends at 265 + 15 = 280.
    EXPECT_EQ(Column_Ends(s), std::make_pair(280, 280));
}

// A blank project changed in one place, against what the page then prints and leaves out.
TEST(SurveyingPage, EdgeCases) {
    // Each case starts from its own blank project, so changes do not add up. Only the listed lines
    // are checked; an empty last list means nothing is required to be absent.
    const Edge_Case cases[] = {
        {"control-point grade 1 unused, grade 2 used",
         [](Global_Block& g) { g.SOKU_KIJYUN_1.I1[2] = 1; },
         {"5 20 ●1級基準点測量：  無し", "5 25 ●2級基準点測量： あり", "40 25 種類： 普通埋設（伐採あり）",
          "10 30 1）地域： 大市街地", "33 30     地形： 平　地", "10 40 3）地域： 大市街地",
          "5 45 ●3級基準点測量：  無し"},
         {}},
        {"levelling grade 1 unused, grade 2 used with its own shape-change switch",
         [](Global_Block& g) {
             // Element 2 switches grade 2 on and element 6 its shape-change rate. The three rows
             // take Y 65, 70 and 75, which puts grade 3 at 80.
             g.SOKU_SUIJYUN.I1[2] = 1;
             g.SOKU_SUIJYUN.I1[6] = 1;
         },
         {"5 45 ●1級水準測量： 無し", "10 50 ☆1級水準測形状変化率： 無し", "5 55 ●2級水準測量： あり",
          "10 60 ☆2級水準測形状変化率： あり", "10 65 1）道路： 道路上", "30 65     地域： 大市街地",
          "53 65     地形： 平　地", "5 80 ●3級水準測量： 無し"},
         {}},
        {"a switch of 2 counts as off",
         [](Global_Block& g) {
             // Only 1 means on, so a nonzero test in the page would fail here. One switch is taken
             // from each of four records.
             g.SOKU_KIJYUN_1.I1[1] = 2;
             g.SOKU_SUIJYUN.I2[1] = 2;
             g.SOKU_ROSEN.I1[1] = 2;
             g.SOKU_YOUCHI.I1[23] = 2;
         },
         {"5 20 ●1級基準点測量：  無し", "5 90 ●1級水準点設置： 無し", "105 35 ●作業計画： 無し",
          "105 210 2-5)打ち合わせ： 無し"},
         {}},
        {"a region of -1 puts terrain and points on the line before",
         [](Global_Block& g) {
             // Elements 7, 8 and 10 are row 2's region, terrain and points. The region text is
             // what opens a new line, so without it the other two land on row 1's Y 25 and row 3
             // moves up to Y 30.
             auto& k = g.SOKU_KIJYUN_1;
             k.I1[1] = 1;
             k.D1[7] = -1;
             k.D1[8] = 1;
             k.D1[10] = 4;
         },
         {"10 25 1）地域： 大市街地", "33 25     地形： 平　地", "56 25     地形： 丘陸地",
          "76 25     点数： 4", "10 30 3）地域： 大市街地"},
         {"10 30 2）地域： 大市街地"}},
        {"route rows 1 and 3",
         [](Global_Block& g) {
             // Row r keeps region, terrain and length in elements 3r-2, 3r-1 and 3r. With row 2's
             // region and terrain gone, row 3 prints at Y 75 instead of 80 and ⑥ rises from 130 to
             // 125.
             g.SOKU_ROSEN.D1[4] = -1;
             g.SOKU_ROSEN.D1[5] = -1;
         },
         {"110 70 1）地域： 大市街地", "110 75 3）地域： 大市街地", "105 80 2-2)採取延長（ｋｍ）： 0",
          "100 125 ⑥用地測量"},
         {}},
        {"a route row without region puts terrain and length beside the one before",
         [](Global_Block& g) {
             // Here the terrain stays 0, so it still prints, at X 156 beside row 1's terrain at X
             // 133.
             g.SOKU_ROSEN.D1[4] = -1;
             g.SOKU_ROSEN.D1[6] = 2.5;
         },
         {"133 70     地形： 平　地", "156 70     地形： 平　地", "176 70     距離(Km)： 2.5"},
         {}},
        {"every choice -1: the lines of ⑤ are still advanced",
         [](Global_Block& g) {
             // Elements 1 to 8 listed here are the regions and terrains of the three rows, whose
             // lines vanish: ⑥ rises by 15, from 130 to 115. The choices in 18 to 21 lose their
             // text but keep their space.
             for (int i : {1, 2, 4, 5, 7, 8, 18, 19, 20, 21}) g.SOKU_ROSEN.D1[At(i)] = -1;
             g.SOKU_YOUCHI.D1[4] = g.SOKU_YOUCHI.D1[5] = -1;
             g.SOKU_KOKYOU.D1[3] = g.SOKU_KOKYOU.D1[4] = -1;
         },
         {"105 65 2-1)路線延長の入力", "105 70 2-2)採取延長（ｋｍ）： 0", "100 115 ⑥用地測量",
          "100 210 ⑦公共用地測量", "100 245 ３)変化率の入力"},
         {"105 105 3-2)中心線測点間隔： 10m = +0.3"}},
        {"a choice beyond its list or not whole prints nothing",
         [](Global_Block& g) {
             // A fraction is not rounded to a neighbouring choice. The other text on each of the
             // two lines keeps its place.
             g.SOKU_ROSEN.D1[19] = 4;
             g.SOKU_ROSEN.D1[18] = 1.5;
         },
         {"155 120 3-3)横断測量測点間隔： 10m", "105 125 3-3)横断測量測量幅： 45m未満"},
         {"105 120 3-2)中心線測点間隔： 10m = +0.3", "155 125 3-4)曲線数　変化率： 0 =-0.1"}},
        {"public land: region 0 with scale 2",
         [](Global_Block& g) { g.SOKU_KOKYOU.D1[4] = 2; },
         {"105 265 3-1)地域　変化率： 大市街地 = +1.0", "155 265 3-2)縮尺　変化率： 1/1000 = -0.2"},
         {}},
        {"benchmark grade 1 buried below ground",
         [](Global_Block& g) {
             g.SOKU_SUIJYUN.I2[1] = 1;
             g.SOKU_SUIJYUN.D2[1] = 1;
         },
         {"5 90 ●1級水準設置： あり", "10 95 ☆1級水準設形状変化率： 無し", "55 95 ◎理設： 地下理設",
          "10 100 1）道路： 道路上", "30 100     地域： 大市街地", "53 100     地形： 平　地"},
         {}},
        {"benchmark burial of -1",
         [](Global_Block& g) {
             // Only the burial text drops out; the rate on the same line stays.
             g.SOKU_SUIJYUN.I2[1] = 1;
             g.SOKU_SUIJYUN.D2[1] = -1;
         },
         {"10 95 ☆1級水準設形状変化率： 無し"},
         {"55 95 ◎理設： 地上理設"}},
        {"desired price on at 0",
         [](Global_Block& g) { g.JYOKEN.D1[4] = 1; },
         {"45 10 ３）希望管理測量業務価格（円）： 0"},
         {}},
        {"plane-table row 1 chosen without an area",
         [](Global_Block& g) {
             // Elements 5 to 7 and 9 to 11 are the choices of rows 2 and 3. Row 1's area stays 0
             // and its line is not ended, so ⑤ is expected at the same Y 25.
             auto& h = g.SOKU_HEIBAN;
             h.I1[1] = 1;
             for (int i : {5, 6, 7, 9, 10, 11}) h.D1[At(i)] = -1;
         },
         {"100 20 ●平板測量： 有り", "105 25 1）縮尺： 1/200", "125 25     地域： 大市街地",
          "148 25     地形： 平　地", "100 25 ⑤路線測量", "100 30 1)作業項目の選択"},
         {}},
        {"plane-table row 2 continues on row 1's line",
         [](Global_Block& g) {
             // Row 1 has no area, so row 2 starts on its line, 68 further right: 105 becomes 173
             // and the area's 168 becomes 236. Row 2's area of 0.5 then ends the line, and ⑤
             // follows at Y 30.
             auto& h = g.SOKU_HEIBAN;
             h.I1[1] = 1;
             h.D1[8] = 0.5;
             for (int i : {9, 10, 11}) h.D1[At(i)] = -1;
         },
         {"173 25 2）縮尺： 1/200", "236 25     面積(km2)： 0.5", "100 30 ⑤路線測量"},
         {}},
    };
    Expect_Edge_Cases(cases, &Print_soku_data);
}

// Each 3-3) label follows its own value, and the land survey prices 1/1000 as its form does; the
// public-land survey keeps its own rate.
TEST(SurveyingPage, LabelsAndRatesFollowTheirValues) {
    // The absent lines are the same values at the same places with the two labels exchanged.
    const Edge_Case cases[] = {
        {"zero record",
         [](Global_Block&) {},
         {"155 120 3-3)横断測量測点間隔： 10m", "105 125 3-3)横断測量測量幅： 45m未満"},
         {"155 120 3-3)横断測量測量幅： 10m", "105 125 3-3)横断測量測点間隔： 45m未満"}},
        {"station interval 100 m, width class 250-300 m",
         [](Global_Block& g) {
             g.SOKU_ROSEN.D1[20] = 4;
             g.SOKU_ROSEN.D1[21] = 15;
         },
         {"155 120 3-3)横断測量測点間隔： 100m", "105 125 3-3)横断測量測量幅： 250m～300m"},
         {}},
        {"land scale 2",
         [](Global_Block& g) {
             // Both surveys get the same choice, so a shared rate table would fail one of the two
             // lines.
             g.SOKU_YOUCHI.D1[5] = 2;
             g.SOKU_KOKYOU.D1[4] = 2;
         },
         {"155 220 3-2)縮尺　変化率： 1/1000 = -0.1", "155 265 3-2)縮尺　変化率： 1/1000 = -0.2"},
         {}},
    };
    Expect_Edge_Cases(cases, &Print_soku_data);
}

TEST(SurveyingPage, MarkerTypeOfAGrade) {
    struct Case {
        int grade;
        double marker, felling;
        const char* text;  // nullptr: nothing
    };
    // Felling 0 reads あり and 1 reads なし. Marker 0 has a different text in grades 1 and 3, marker 4
    // has one in grade 3 but none in grade 2, and grade 4 gives the same text for markers 0 and 3.
    const Case cases[] = {
        {1, 2, 1, "地下埋設（伐採なし）"},
        {1, 0, 0, "普通埋設（伐採あり）"},
        {2, 3, 1, "屋上埋設（伐採なし）"},
        {2, 4, 0, nullptr},  // no marker: the list has no text for it
        {3, 0, 0, "上面舗装埋設（伐採あり）"},
        {3, 3, 0, "コンクリート杭設置（伐採あり）"},
        {3, 4, 1, "標識設置なし（伐採なし）"},
        {4, 0, 1, "３５点標識設置なし（伐採なし）"},
        {4, 3, 0, "３５点標識設置なし（伐採あり）"},
        {1, -1, 0, nullptr},
        {1, 0, -1, nullptr},
        {3, 1, 2, nullptr},
        {1, 0.5, 0, nullptr},
    };
    for (const Case& c : cases) {
        const auto text = Marker_Type_Text(c.grade, c.marker, c.felling);
        // The null test must come first, because a string_view cannot be built from a null
        // pointer.
        if (c.text)
            EXPECT_EQ(text, std::optional<std::string_view>(c.text)) << c.grade << c.marker << c.felling;
        else
            EXPECT_FALSE(text) << c.grade << " " << c.marker << " " << c.felling;
    }
    // On the page: the grade's installation choice and row 1's felling, at X 40 on the grade line.
    auto g = Project();
    auto& k = g->SOKU_KIJYUN_1;
    // Grade 1's marker is in D2[5], that is grade + 4. Row 1's felling is in D1[15 * (grade - 1) +
    // 1]: 1 for grade 1 and 46 for grade 4. Grade 1's three rows put grade 4's line at Y 50.
    k.I1[1] = k.I1[4] = 1;
    k.D2[5] = 2;
    k.D1[1] = 1;
    k.D1[46] = 1;
    const Recording_Surface s = Draw(*g, &Print_soku_data);
    EXPECT_TRUE(Has(s, "40 20 種類： 地下埋設（伐採なし）"));
    EXPECT_TRUE(Has(s, "40 50 種類： ３５点標識設置なし（伐採なし）"));
}

}  // namespace
