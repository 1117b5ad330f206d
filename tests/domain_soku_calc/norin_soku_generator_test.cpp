// The agricultural surveying generator against a recording engine: per section, record fixtures give the
// entries handed to the engine (table, variant, quantity, unit, labels and rates, factor, given flag,
// switches, quality-control flag and rate).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/item_counter.h"
#include "estimator/domains/norin_soku/bukake_norin_soku_main.h"
#include "estimator/domains/soku/bukake_soku_main.h"
#include "estimator/domains/soku/soku_calc_run.h"
#include "estimator/tables/labour_table_file.h"
#include "estimator_calc/typed_quantities.h"
#include "support/program_folder_test.h"
#include "support/engine_calls.h"

using namespace valkaro;
using namespace valkaro::norin_soku;
using calc::Row_Number;

namespace {

struct Call : test_support::Handed_Entry {
    std::vector<std::pair<std::string, double>> pairs;  // pairs 1-5
    std::vector<std::string> content;
    int quality = 0;
    double quality_rate = 0;
    std::vector<int> switches;  // increment switches 1-5
};

class Recording_Engine : public Norin_Soku_Engine {
  public:
    void Buka_Calc(Global_Block& g) override {
        const Calc_Item_Record& c = g.Calc_Item;
        Call k;
        test_support::Take_Handed(k, g);
        k.pairs = test_support::Handed_Pairs(c, 5);
        for (int i = 1; i <= g.Line_Block.Content_Count; ++i) k.content.push_back(g.Line_Block.Content[i]);
        k.quality = g.Running_Totals.Precision_Switch;
        k.quality_rate = g.Running_Totals.Precision_Rate;
        for (int i = 1; i <= 5; ++i) k.switches.push_back(g.Engine_Switches.Increment_Switches[i]);
        calls.push_back(k);
        calc::Clear_Calc_Item(g);  // as the result writer does after each entry
    }
    std::vector<Call> calls;
};

class Norin_Generator_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        g = std::make_unique<Global_Block>();
        g->Initial_Settings.Option(3) = 17;
        g->Initial_Settings.Option(17) = 1;
        g->JYOKEN.D1[3] = 1;  // quality control counted
        Row_Number(*g) = 1;   // as the surveying generator leaves them without entries
        calc::Item_Number(*g) = 1;
    }
    const std::vector<Call>& Run() {
        engine.calls.clear();
        g->Line_Block.Content_Count = 0;
        Norin_Soku_Generate(*g, engine);
        return engine.calls;
    }
    // Group j (1-3) of a control-point grade: felling, region, terrain, points.
    void Group(int grade, int j, double felling, double region, double terrain, double points) {
        const int b = 15 * (grade - 1) + 5 * (j - 1);
        auto& d = g->NSOKU_KIJYUN_1.D1;
        d[b + 1] = felling, d[b + 2] = region, d[b + 3] = terrain, d[b + 5] = points;
    }
    // Four section entries, each in a row of its own, the first a control point.
    void Four_Sections() {
        g->NSOKU_KIJYUN_1.I1[1] = 1;
        Group(1, 1, 0, 6, 0, 3);
        g->NSOKU_HEIBAN.I1[1] = 1;
        g->NSOKU_HEIBAN.D1[4] = 0.2;
        g->NSOKU_YOUCHI.I1[1] = 1;
        g->NSOKU_YOUCHI1.I1[5] = 1, g->NSOKU_YOUCHI1.D1[5] = 2;
    }
    std::unique_ptr<Global_Block> g;
    Recording_Engine engine;
};

const std::vector<int> No_Switches = {0, 0, 0, 0, 0};

TEST_F(Norin_Generator_Test, NoDataNoEntries) {
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(Row_Number(*g), 1);
}

TEST_F(Norin_Generator_Test, ControlPointsSeparateFromSeventeenWithMarker) {
    g->NSOKU_KIJYUN_1.I1[3] = 1;
    Group(3, 1, 0, 6, 0, 2);  // 森林 平地 0.1
    Group(3, 2, 0, 4, 1, 1);  // 耕地 丘陸地 -0.1
    Group(3, 3, 1, 6, 2, 1);  // 森林 低山地 0.2, without felling
    g->NSOKU_KIJYUN_1.D2[3] = 5, g->NSOKU_KIJYUN_1.D2[7] = 0;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 4u);
    const std::vector<std::pair<std::string, int>> tables = {
        {"NORIN_SOKUA-20.bug", 1}, {"NORIN_SOKUA-20.bug", 1}, {"NORIN_SOKUA-21.bug", 2}};
    const std::vector<double> rates = {0.1, -0.1, 0.2}, points = {2, 1, 1};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(calls[i].file, tables[i].first) << i;
        EXPECT_EQ(calls[i].variant, tables[i].second) << i;
        EXPECT_EQ(calls[i].title, "３級基準点測量");
        EXPECT_DOUBLE_EQ(calls[i].qty, points[i]);
        EXPECT_EQ(calls[i].pairs[0].first, "地域差による変化率＝");
        EXPECT_DOUBLE_EQ(calls[i].pairs[0].second, rates[i]);
        EXPECT_DOUBLE_EQ(calls[i].factor, 1 + rates[i]);
        EXPECT_EQ(calls[i].content.size(), 1u);
        EXPECT_EQ(calls[i].quality, 1);
        EXPECT_DOUBLE_EQ(calls[i].quality_rate, 0.09);
    }
    EXPECT_EQ(calls[0].content[0], "森　林 : 平　地 : 2点");
    // The marker: (0.2 - 0.1 + 0.2) / 4 = 0.075 -> 0.08.
    EXPECT_EQ(calls[3].file, "NORIN_SOKUA-40.bug");
    EXPECT_EQ(calls[3].variant, 1);
    EXPECT_EQ(calls[3].title, "３級基準点設置 地上埋設(上面舗装) ");
    EXPECT_DOUBLE_EQ(calls[3].qty, 5);
    EXPECT_DOUBLE_EQ(calls[3].pairs[0].second, 0.08);
    EXPECT_DOUBLE_EQ(calls[3].factor, 1.08);
    EXPECT_TRUE(calls[3].content.empty());
    EXPECT_EQ(calls[3].type_code, "$T004");
    EXPECT_EQ(Row_Number(*g), 2);
}

TEST_F(Norin_Generator_Test, ControlPointsCombinedModeTablesAndGates) {
    struct Case {
        int edition, grade;
        double felling1, felling2, points1, points2, points3;
        int entries;
        std::string file;
        int variant;
    };
    const std::vector<Case> cases = {
        // Before 17 one combined entry per grade whatever the felling lists hold.
        {16, 1, -1, -1, 2, 3, 0, 1, "NORIN_SOKUA-00.bug", 1},
        {16, 2, -1, -1, 2, 3, 0, 1, "NORIN_SOKUA-10.bug", 2},
        {16, 3, 1, 0, 2, 3, 0, 1, "NORIN_SOKUA-20.bug", 2},
        {16, 4, -1, -1, 2, 3, 0, 1, "NORIN_SOKUA-30.bug", 2},
        // From 17: grade 1 takes variant 2 with its felling choice; same choices stay combined.
        {17, 1, 1, 1, 2, 3, 0, 1, "NORIN_SOKUA-00.bug", 2},
        {17, 3, 1, 1, 2, 3, 0, 1, "NORIN_SOKUA-21.bug", 2},
        {17, 2, 0, 0, 2, 3, 0, 1, "NORIN_SOKUA-10.bug", 1},
        // Groups 1 and 3 only: combined, the separate mode needs group 2.
        {17, 1, 0, 1, 2, 0, 3, 1, "NORIN_SOKUA-00.bug", 1},
        // Differing choices in groups 1 and 2: one entry each.
        {17, 2, 0, 1, 2, 3, 0, 2, "NORIN_SOKUA-10.bug", 1},
        // A point sum of 0.4: grade 4 rounds it to 0 and writes nothing, grades 1-3 write an entry.
        {17, 4, 0, 0, 0.4, 0, 0, 0, "", 0},
        {17, 3, 0, 0, 0.4, 0, 0, 1, "NORIN_SOKUA-20.bug", 1},
        {17, 1, 0, 0, 0.4, 0, 0, 1, "NORIN_SOKUA-00.bug", 1},
    };
    for (const Case& c : cases) {
        SetUp();
        g->Initial_Settings.Option(3) = static_cast<std::int16_t>(c.edition);
        g->NSOKU_KIJYUN_1.I1[c.grade] = 1;
        Group(c.grade, 1, c.felling1, 6, 0, c.points1);
        Group(c.grade, 2, c.felling2, 6, 0, c.points2);
        Group(c.grade, 3, c.felling1, 6, 0, c.points3);
        const auto& calls = Run();
        ASSERT_EQ(static_cast<int>(calls.size()), c.entries) << c.edition << " grade " << c.grade;
        if (c.entries == 0) continue;
        EXPECT_EQ(calls[0].file, c.file) << c.edition << " grade " << c.grade;
        EXPECT_EQ(calls[0].variant, c.variant) << c.edition << " grade " << c.grade;
        if (c.entries == 1) {
            EXPECT_DOUBLE_EQ(calls[0].qty, c.points1 + c.points2 + c.points3);
        }
    }
}

TEST_F(Norin_Generator_Test, MarkerEntriesByGradeAndKind) {
    struct Case {
        int grade, kind;
        double points;  // of the grade's first group
        std::string file, title;
        int variant;
        std::string named = {};  // the heading the run names for a count that priced nothing
    };
    const auto unchosen = [](const char* grade) {
        return std::string("測量業務 基準点測量「") + grade +
               "級基準点測量」（埋設点数 4）: 基準点埋設が選ばれていません（入力画面「基準点測量」）";
    };
    const std::vector<Case> cases = {
        {1, 0, 3, "NORIN_SOKUA-40.bug", "１級基準点設置 地上埋設(上面舗装)", 0},
        {2, 0, 3, "NORIN_SOKUA-40.bug", "２級基準点設置 地上埋設(上面舗装)", 1},
        {3, 1, 3, "NORIN_SOKUA-50.bug", "３級基準点設置 ３級・４級基準点埋設", 1},
        {4, 0, 3, "NORIN_SOKUA-50.bug", "４級基準点設置 ３級・４級基準点埋設", 1},
        {3, 2, 3, "", "", 0},                   // "永久標識なし": no table for the kind, as chosen
        {1, -1, 3, "", "", 0, unchosen("１")},  // no kind chosen
        {4, -1, 3, "", "", 0, unchosen("４")},
        {2, 2, 3, "", "", 0, unchosen("２")},  // a kind beyond the grade's list: none shown chosen
        {2, 1, 3, "", "", 0},
        {1, 0, 0, "", "", 0},   // the grade did not run
        {1, -1, 0, "", "", 0},  // nor here: its count is not asked for
    };
    for (const Case& c : cases) {
        SetUp();
        auto& r = g->NSOKU_KIJYUN_1;
        r.I1[c.grade] = 1;
        Group(c.grade, 1, 0, 6, 2, c.points);  // 森林 低山地 0.2
        r.D2[c.grade] = 4, r.D2[c.grade + 4] = c.kind;
        const auto& calls = Run();
        const std::size_t grade_entries = c.points > 0 ? 1 : 0;
        ASSERT_EQ(calls.size(), grade_entries + (c.file.empty() ? 0 : 1)) << c.grade << "," << c.kind;
        EXPECT_EQ(g->Calc_Run_Notes.Headings_Without_Items,
                  c.named.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.named})
            << c.grade << "," << c.kind;
        if (c.file.empty()) continue;
        const Call& m = calls.back();
        EXPECT_EQ(m.file, c.file);
        EXPECT_EQ(m.title, c.title);
        EXPECT_EQ(m.variant, c.variant);
        EXPECT_DOUBLE_EQ(m.qty, 4);
        EXPECT_DOUBLE_EQ(m.factor, 1.2);
    }
}

TEST_F(Norin_Generator_Test, GradeFourSeparateGroupsAndItsUnroundedMarkerRate) {
    auto& r = g->NSOKU_KIJYUN_1;
    r.I1[4] = 1;
    Group(4, 1, 0, 6, 0, 1);  // 0.1
    Group(4, 2, 1, 6, 0, 0);
    Group(4, 3, 1, 4, 1, 4);  // -0.1, a felling choice differing from group 1's
    r.D2[4] = 3, r.D2[8] = 0;
    // Groups 1 and 3 only: combined (the separate mode needs group 2).
    ASSERT_EQ(Run().size(), 2u);
    Group(4, 2, 1, 6, 2, 2);  // 0.2
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].variant, 1);
    EXPECT_EQ(calls[1].variant, 2);
    EXPECT_EQ(calls[1].file, "NORIN_SOKUA-30.bug");
    // (0.1 x 1 + 0.2 x 2 - 0.1 x 4) / 7, left unrounded for grade 4.
    EXPECT_NEAR(calls[3].pairs[0].second, 0.1 / 7, 1e-12);
    EXPECT_EQ(calls[3].title, "４級基準点設置 ３級・４級基準点埋設");
}

TEST_F(Norin_Generator_Test, ControlPointsRoundingOfGradeOneOnly) {
    // 森林 平地 0.1 on 1 point, 耕地 平地 0 on 2: weighted 0.0333...
    for (int grade : {1, 2}) {
        SetUp();
        g->NSOKU_KIJYUN_1.I1[grade] = 1;
        Group(grade, 1, 0, 6, 0, 1);
        Group(grade, 2, 0, 4, 0, 2);
        const auto& calls = Run();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_DOUBLE_EQ(calls[0].pairs[0].second, grade == 1 ? 0.03 : 0.1 / 3) << grade;
        EXPECT_EQ(calls[0].content,
                  (std::vector<std::string>{"森　林 : 平　地 : 1点", "耕　地 : 平　地 : 2点"}));
    }
}

TEST_F(Norin_Generator_Test, ControlPointsMissingRegionAndMeetings) {
    auto& r = g->NSOKU_KIJYUN_1;
    r.I1[1] = 1;
    Group(1, 1, 0, -1, 0, 2);  // no region: rate 0, no content line
    Group(1, 2, 0, 0, 0, 2);   // 大市街地 平地 0.1
    r.D2[1] = 3, r.D2[5] = 2;  // a marker kind without a table: no marker entry
    r.I1[5] = 1, r.D1[61] = 2;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_DOUBLE_EQ(calls[0].pairs[0].second, 0.05);
    EXPECT_EQ(calls[0].content, (std::vector<std::string>{"大市街地 : 平　地 : 2点"}));
    EXPECT_EQ(calls[1].file, "NORIN_SOKUE-00.bug");
    EXPECT_EQ(calls[1].variant, 5);
    EXPECT_EQ(calls[1].title, "打合せ");
    EXPECT_EQ(calls[1].unit, "回");
    EXPECT_EQ(calls[1].quality, 0);
    EXPECT_EQ(Row_Number(*g), 2);
}

TEST_F(Norin_Generator_Test, MeetingsAloneDoNotAdvanceTheRow) {
    g->NSOKU_KIJYUN_1.I1[5] = 1;
    g->NSOKU_KIJYUN_1.D1[61] = 2;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].row_code, "$M001");
    EXPECT_EQ(Row_Number(*g), 1);
}

TEST_F(Norin_Generator_Test, LevellingShapeAndBenchmarksOffRoad) {
    auto& r = g->NSOKU_SUIJYUN;
    r.I1[1] = 1, r.I1[2] = 1, r.I1[5] = 1;  // grade 1 with its shape box
    // Grade 1 line 0: road choice off the road (not read), 原野 平地 on the road 0.3, 2 km.
    r.D1[1] = 1, r.D1[2] = 5, r.D1[3] = 0, r.D1[4] = 2;
    // Grade 2 line 3: 都市近郊 平地 -0.1, 1 km.
    r.D1[13] = 0, r.D1[14] = 3, r.D1[15] = 0, r.D1[16] = 1;
    // Benchmarks group 1 line 0: 耕地 丘陸地 off the road 0.2, 3 points, shape box (hidden) set.
    r.I2[1] = 1, r.I2[4] = 1;
    r.D2[2] = 0, r.D2[3] = 4, r.D2[4] = 1, r.D2[5] = 3;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].file, "NORIN_SOKUB-00.bug");
    EXPECT_EQ(calls[0].title, "１級水準測量");
    EXPECT_EQ(calls[0].pairs[1].first, "形状による変化率＝");
    EXPECT_DOUBLE_EQ(calls[0].pairs[1].second, -0.1);
    EXPECT_DOUBLE_EQ(calls[0].factor, 0.3 + 0.9);
    EXPECT_EQ(calls[0].content, (std::vector<std::string>{"道路上 : 原　野 : 平　地 : 2km"}));
    EXPECT_EQ(calls[1].file, "NORIN_SOKUB-01.bug");
    EXPECT_DOUBLE_EQ(calls[1].pairs[1].second, 0);
    EXPECT_DOUBLE_EQ(calls[1].factor, 0.9);
    EXPECT_EQ(calls[2].file, "NORIN_SOKUB-05.bug");
    EXPECT_EQ(calls[2].row_code, "$M002");
    EXPECT_EQ(calls[2].title, "水準点設置 永久標識");
    EXPECT_DOUBLE_EQ(calls[2].pairs[0].second, 0.2);
    EXPECT_DOUBLE_EQ(calls[2].pairs[1].second, -1.0);
    EXPECT_DOUBLE_EQ(calls[2].factor, 0.2);
    EXPECT_EQ(calls[2].content, (std::vector<std::string>{"道路外 : 耕　地 : 丘陸地 : 3点"}));
    EXPECT_DOUBLE_EQ(calls[2].quality_rate, 0.09);
    EXPECT_EQ(Row_Number(*g), 3);

    // With a general edition of 1 or more the benchmark shape rate is 0.
    g->Initial_Settings.Option(2) = 1;
    Row_Number(*g) = 1;
    calc::Item_Number(*g) = 1;
    const auto& again = Run();
    ASSERT_EQ(again.size(), 3u);
    EXPECT_DOUBLE_EQ(again[2].pairs[1].second, 0);
    EXPECT_DOUBLE_EQ(again[2].factor, 1.2);
}

TEST_F(Norin_Generator_Test, PlaneTableWorkQuantityCorrection) {
    struct Case {
        double area1, area2, no_correction;
        double correction, factor;
        std::string text;
        int given;
    };
    // Line 1 at 1/250 耕地 平地 (0.4), line 2 at 1/200 原野 平地 (0): equal areas weigh 0.2.
    const std::vector<Case> cases = {
        {0.1, 0, 0, 1.0, 1.4, "(1+0.4)×1=", 1},
        {0.5, 0.5, 0, 5.38, 6.46, "(1+0.2)×5.38=", 1},
        {0.5, 0.5, 1, 0, 1.2, "", 0},
    };
    for (const Case& c : cases) {
        SetUp();
        auto& r = g->NSOKU_HEIBAN;
        r.I1[1] = 1, r.I1[2] = 1;
        r.D1[1] = 1, r.D1[2] = 4, r.D1[3] = 0, r.D1[4] = c.area1;
        r.D1[5] = 0, r.D1[6] = 5, r.D1[7] = 0, r.D1[8] = c.area2;
        r.D1[14] = c.no_correction;
        const auto& calls = Run();
        ASSERT_EQ(calls.size(), 2u);
        const Call& e = calls[0];
        EXPECT_EQ(e.file, "NORIN_SOKUC-00.bug");
        EXPECT_EQ(e.unit, "km2");
        EXPECT_EQ(e.pairs[1].first, "作業量による補正率＝");
        EXPECT_DOUBLE_EQ(e.pairs[1].second, c.correction) << c.area1;
        EXPECT_DOUBLE_EQ(e.factor, c.factor) << c.area1;
        EXPECT_EQ(e.given, c.given);
        EXPECT_DOUBLE_EQ(e.quality_rate, 0.1);
        EXPECT_EQ(e.correction_text, c.text);
        EXPECT_EQ(e.pairs[2].first, c.text);
        EXPECT_DOUBLE_EQ(e.pairs[2].second, c.text.empty() ? 0 : c.factor);
        EXPECT_EQ(calls[1].title, "打合せ");
        EXPECT_EQ(calls[1].given, 0);
        EXPECT_EQ(g->Engine_Given_Flag, 0);
        EXPECT_EQ(Row_Number(*g), 2);
    }
}

TEST_F(Norin_Generator_Test, PlaneTableCorrectionOfATenthKilometre) {
    // 0.1 km2 at a rate of 0: correction (0.1 x 486.38 + 51.362) / 100 = 1.0 and the text "1".
    auto& r = g->NSOKU_HEIBAN;
    r.I1[1] = 1;
    r.D1[1] = 3, r.D1[2] = 3, r.D1[3] = 0, r.D1[4] = 0.1;  // 1/1000 都市近郊 平地: 0
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_DOUBLE_EQ(calls[0].pairs[1].second, 1.0);
    EXPECT_DOUBLE_EQ(calls[0].factor, 1.0);
    EXPECT_EQ(calls[0].correction_text, "1");
    EXPECT_EQ(calls[0].given, 1);
}

TEST_F(Norin_Generator_Test, RouteLabelsInOrder) {
    auto& r = g->NSOKU_ROSEN1;
    r.I1[1] = 1, r.I1[5] = 1, r.I1[4] = 1, r.I1[7] = 1;
    r.D1[1] = 0, r.D1[2] = 0, r.D1[3] = 2;  // 大市街地 平地 1.0, 2 km
    r.D1[15] = 1;                           // 1 km under heavy traffic: 0.1
    r.D1[18] = 3, r.D1[19] = 0;
    r.D1[20] = 1, r.D1[21] = 2;  // cross sections every 20 m, 75 m to 95 m wide: 0.2
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[3].file, "NORIN_SOKUD-06.bug");
    EXPECT_EQ(calls[3].pairs[3].first, "測点間隔幅 :(20m : 75m～95m) による変化率＝");
    EXPECT_DOUBLE_EQ(calls[3].pairs[3].second, 0.2);
    EXPECT_DOUBLE_EQ(calls[3].factor, 2.3);
    EXPECT_EQ(calls[0].file, "NORIN_SOKUD-00.bug");
    EXPECT_EQ(calls[0].title, "全体計画");
    EXPECT_DOUBLE_EQ(calls[0].qty, 1);
    EXPECT_EQ(calls[0].unit, "式");
    EXPECT_EQ(calls[0].pairs[0].first, "");
    EXPECT_EQ(calls[0].quality, 0);
    EXPECT_EQ(calls[2].file, "NORIN_SOKUD-04.bug");
    EXPECT_EQ(calls[2].title, "中心線測量");
    EXPECT_DOUBLE_EQ(calls[2].qty, 2);
    const std::vector<std::pair<std::string, double>> pairs = {{"地形による変化率＝", 1.0},
                                                               {"交通量による変化率＝", 0.1},
                                                               {"曲線数：(3) による変化率＝", 0},
                                                               {"測点間隔 :(10m)による変化率＝", 0.3},
                                                               {"", 0}};
    EXPECT_EQ(calls[2].pairs, pairs);
    EXPECT_DOUBLE_EQ(calls[2].factor, 2.4);
    EXPECT_EQ(calls[2].content, (std::vector<std::string>{"大市街地 : 平　地 : 2km"}));
    EXPECT_EQ(calls[2].quality, 1);
    EXPECT_DOUBLE_EQ(calls[2].quality_rate, 0.1);
    // Item 4 has no station interval: the labels of item 4 do not carry over into item 5 and back.
    EXPECT_EQ(calls[1].pairs[3].first, "");
    EXPECT_EQ(Row_Number(*g), 2);
}

TEST_F(Norin_Generator_Test, RouteCurveClassTenAndItemOneWithoutLength) {
    auto& r = g->NSOKU_ROSEN2;
    r.I1[1] = 1, r.I1[4] = 1, r.I1[9] = 1;
    r.D1[18] = 10;
    const auto& none = Run();
    ASSERT_EQ(none.size(), 1u);  // items 4 and 9 need a length
    EXPECT_EQ(none[0].unit, "式");
    r.D1[3] = 1, r.D1[1] = 4, r.D1[2] = 2;  // 耕地 低山地 0.2
    r.D1[10] = 0.5, r.D1[12] = 0.5, r.D1[14] = 7;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].pairs[2].first, "曲線数：(10以上) による変化率＝");
    EXPECT_DOUBLE_EQ(calls[1].pairs[2].second, 0.4);
    EXPECT_EQ(calls[2].file, "NORIN_SOKUD-08.bug");
    EXPECT_DOUBLE_EQ(calls[2].qty, 0.5);
    EXPECT_DOUBLE_EQ(calls[2].pairs[1].second, 0.2);  // 0.2 x 0.5 / 0.5
    EXPECT_EQ(calls[2].content, (std::vector<std::string>{"耕　地 : 低山地 : 7点"}));
    EXPECT_DOUBLE_EQ(calls[2].factor, 1.4);
}

TEST_F(Norin_Generator_Test, LandSurveyRegionScaleAndUnits) {
    auto& r = g->NSOKU_YOUCHI;
    r.I1[3] = 1, r.I1[11] = 1, r.I1[20] = 1, r.I1[6] = 1;
    r.D1[7] = 0, r.D1[8] = 2;
    r.D2[2] = 1.5, r.D2[7] = 2, r.D2[15] = 3;
    r.D1[2] = 0;  // item 6 without buildings: not written
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].file, "NORIN_SOKUG-02.bug");
    EXPECT_EQ(calls[0].row_name, "用地測量");
    EXPECT_EQ(calls[0].unit, "万㎡");
    EXPECT_EQ(calls[0].pairs[0].first, "地域による変化率（大市街地）=");
    EXPECT_DOUBLE_EQ(calls[0].pairs[0].second, 1.0);
    EXPECT_DOUBLE_EQ(calls[0].factor, 2.0);
    EXPECT_EQ(calls[0].quality, 0);
    EXPECT_TRUE(calls[0].content.empty());
    EXPECT_EQ(calls[1].file, "NORIN_SOKUG-010.bug");
    EXPECT_EQ(calls[2].title, "用地実測図作成");
    EXPECT_EQ(calls[2].pairs[0].first, "縮尺による変化率（1/1000）=");
    EXPECT_DOUBLE_EQ(calls[2].factor, 0.9);
    EXPECT_EQ(calls[2].pairs[1].first, "");
    EXPECT_EQ(Row_Number(*g), 2);

    g->Initial_Settings.Option(3) = 16;
    Row_Number(*g) = 1;
    r.D1[7] = -1;  // no region: rate 0, no text
    const auto& older = Run();
    ASSERT_EQ(older.size(), 3u);
    EXPECT_EQ(older[0].unit, "ha");
    EXPECT_EQ(older[0].pairs[0].first, "地域による変化率（）=");
    EXPECT_DOUBLE_EQ(older[0].factor, 1.0);
}

TEST_F(Norin_Generator_Test, PublicLandBothLabelsAndMeetings) {
    auto& r = g->NSOKU_KOKYOU;
    r.I1[1] = 1, r.I1[2] = 1, r.I1[6] = 1;
    r.D1[1] = 1, r.D1[2] = 4, r.D1[7] = 3, r.D1[8] = 2;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].file, "NORIN_SOKUG-10.bug");
    EXPECT_EQ(calls[0].unit, "業務");
    EXPECT_EQ(calls[1].file, "NORIN_SOKUG-11.bug");
    EXPECT_EQ(calls[1].unit, "万㎡");
    EXPECT_EQ(calls[1].pairs[0].first, "地域による変化率（都市近郊）=");
    EXPECT_EQ(calls[1].pairs[1].first, "縮尺による変化率（1/1000）=");
    EXPECT_DOUBLE_EQ(calls[1].pairs[1].second, -0.2);
    EXPECT_DOUBLE_EQ(calls[1].factor, 1.1);
    // Meetings with 0 meetings are still written.
    EXPECT_EQ(calls[2].file, "NORIN_SOKUG-023.bug");
    EXPECT_EQ(calls[2].variant, 5);
    EXPECT_DOUBLE_EQ(calls[2].qty, 0);
    EXPECT_EQ(Row_Number(*g), 2);
}

TEST_F(Norin_Generator_Test, RegistrationSwitchesAroundTheirCallOnly) {
    auto& r = g->NSOKU_YOUCHI1;
    for (int k : {1, 2, 3, 4, 7, 8, 10, 11}) r.I1[k] = 1, r.D1[k] = k;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 8u);
    struct Expect {
        std::string file, unit;
        std::vector<int> switches;
        int given, quality;
        double rate;
    };
    const std::vector<Expect> expected = {
        // The route items set the rate 0.1 whether they are checked or not.
        {"NORIN_SOKUG-20.bug", "万㎡", No_Switches, 0, 0, 0.1},
        {"NORIN_SOKUG-21.bug", "件", No_Switches, 0, 1, 0.07},
        {"NORIN_SOKUG-22.bug", "件", No_Switches, 0, 1, 0.07},
        {"NORIN_SOKUG-23.bug", "筆", {1, 0, 0, 0, 0}, 1, 0, 0.07},
        {"NORIN_SOKUG-26.bug", "筆", {0, 0, 1, 0, 0}, 1, 0, 0.07},
        {"NORIN_SOKUG-27.bug", "筆", {0, 0, 0, 1, 0}, 1, 0, 0.07},
        {"NORIN_SOKUG-29.bug", "筆", {0, 0, 0, 0, 1}, 1, 0, 0.07},
        {"NORIN_SOKUG-210.bug", "筆", {0, 1, 0, 0, 0}, 1, 0, 0.07},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i].file, expected[i].file) << i;
        EXPECT_EQ(calls[i].unit, expected[i].unit) << i;
        EXPECT_EQ(calls[i].switches, expected[i].switches) << i;
        EXPECT_EQ(calls[i].given, expected[i].given) << i;
        EXPECT_EQ(calls[i].quality, expected[i].quality) << i;
        EXPECT_DOUBLE_EQ(calls[i].quality_rate, expected[i].rate) << i;
        EXPECT_EQ(calls[i].row_name, "登記資料収集整理業務");
        EXPECT_DOUBLE_EQ(calls[i].factor, 1);
    }
    EXPECT_EQ(calls[7].title, "合筆登記資料収集整理");
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(g->Engine_Switches.Increment_Switches[s], 0);
    EXPECT_EQ(g->Engine_Given_Flag, 0);
}

TEST_F(Norin_Generator_Test, GivenFlagLeftOnIsClearedAtTheStart) {
    g->Engine_Given_Flag = 1;
    g->NSOKU_KIJYUN_1.I1[2] = 1;
    Group(2, 1, 0, 6, 0, 3);
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].given, 0);
}

TEST_F(Norin_Generator_Test, SectionsFollowOneAnotherInRowsAndItems) {
    Four_Sections();
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 4u);
    const std::vector<std::pair<std::string, std::string>> codes = {
        {"$M001", "$T001"}, {"$M002", "$T002"}, {"$M003", "$T003"}, {"$M004", "$T004"}};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(calls[i].row_code, codes[i].first) << i;
        EXPECT_EQ(calls[i].type_code, codes[i].second) << i;
    }
    EXPECT_EQ(Row_Number(*g), 5);
    EXPECT_EQ(calc::Item_Number(*g), 5);
}

// Row and item codes keep every digit of their numbers from 1000 on (item 1000 is not item 100), the
// per-class travel entry's as well as the sections'.
TEST_F(Norin_Generator_Test, CodesKeepEveryDigitFromOneThousandOn) {
    struct Case {
        int row, item;
        std::vector<std::pair<std::string, std::string>> codes;  // the four section entries'
        std::string travel_row, travel_item;
    };
    const std::vector<Case> cases = {
        {9, 97, {{"$M009", "$T097"}, {"$M010", "$T098"}, {"$M011", "$T099"}, {"$M012", "$T100"}}, "$M013",
         "$T101"},
        {99, 1000, {{"$M099", "$T1000"}, {"$M100", "$T1001"}, {"$M101", "$T1002"}, {"$M102", "$T1003"}},
         "$M103", "$T1004"},
        {998, 2345, {{"$M998", "$T2345"}, {"$M999", "$T2346"}, {"$M1000", "$T2347"}, {"$M1001", "$T2348"}},
         "$M1002", "$T2349"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes.front().second);
        SetUp();
        g->Result_Output.Buffering = 1;
        g->Result_Output.Text.clear();
        Row_Number(*g) = static_cast<std::int16_t>(c.row);
        calc::Item_Number(*g) = static_cast<std::int16_t>(c.item);
        Four_Sections();
        g->JYOKEN.D1[1] = 1;  // travel, one class of the calculator: an entry of its own number
        g->SOKU_RYOHI.D4[2] = 100000, g->SOKU_RYOHI.D4[7] = 2;
        const auto& calls = Run();
        ASSERT_EQ(calls.size(), c.codes.size());
        for (std::size_t i = 0; i < c.codes.size(); ++i) {
            EXPECT_EQ(calls[i].row_code, c.codes[i].first) << i;
            EXPECT_EQ(calls[i].type_code, c.codes[i].second) << i;
        }
        const std::string& text = g->Result_Output.Text;
        EXPECT_NE(text.find("\r\n" + c.travel_row + "\r\n"), std::string::npos) << c.travel_row;
        EXPECT_NE(text.find("\r\n" + c.travel_item + "\r\n"), std::string::npos) << c.travel_item;
    }
}

// The travel calculator's surveying-only run: a control-point grade's field person-days are counted. The
// run reads the price masters as the calculation does, and goes on only with both read whole.
class Norin_Travel_Days_Test : public test_support::Program_Folder_Test {};

TEST_F(Norin_Travel_Days_Test, ControlPointFieldDaysReachTheTravelCalculator) {
    Write("data/TANKA17.tnk",
          "4\r\nS002,測量主任技師,45000,0,0\r\nS003,測量技師,39000,0,0\r\nS004,測量技師補,33600,0,0\r\n"
          "S005,測量助手,29000,0,0\r\n");
    Write("data/ZAITANKA17.ztn", "10001\r\nK113,ライトバン,1500cc,0,7,8000,8500,9000,,\r\n");
    g->Initial_Settings.Option(4) = 17;
    g->Initial_Settings.Option(5) = 17;
    Labour_Table_Buffer_Record t;
    t.Base_Quantity = 1;
    t.Office_Field_Flags[1] = 1;  // field work
    t.Crew_Counts[1][1] = 3, t.Crew_Counts[1][2] = 2;
    t.Crew_Counts[2][1] = 7;  // office work: not a field day
    Write_Table("roro17", "NORIN_SOKUA-00.bug", t, tables::Short_15_Format);
    g->JYOKEN.Table_Set_Choice() = "0";
    g->NSOKU_KIJYUN_1.I1[1] = 1;
    g->NSOKU_KIJYUN_1.D1[2] = 0, g->NSOKU_KIJYUN_1.D1[3] = 0, g->NSOKU_KIJYUN_1.D1[5] = 4;
    calc::Generator_Table generators;
    soku::Register_Soku_Generator(generators);
    Register_Norin_Soku_Generator(generators);
    const soku::Soku_Calc_Run_Result r = soku::Soku_Calc_Run(*g, generators);
    EXPECT_EQ(r.price_damage, std::vector<std::string>{});
    EXPECT_TRUE(r.missing_tables.empty());
    ASSERT_GE(g->Field_Days.size(), 3u);
    EXPECT_DOUBLE_EQ(g->Field_Days[1], 3);
    EXPECT_DOUBLE_EQ(g->Field_Days[2], 2);
    // Without the grade nothing is counted.
    g->NSOKU_KIJYUN_1.I1[1] = 0;
    soku::Soku_Calc_Run(*g, generators);
    EXPECT_DOUBLE_EQ(g->Field_Days[1], 0);
}

// A quantity that cannot be priced makes no entry and is named with its form after the run; the extra items
// of the surveying conditions are priced at the amounts as typed, grouped digits as the number they show.
TEST_F(Norin_Generator_Test, QuantitiesAndTypedAmountsThatCannotBePricedAreNamedNotPriced) {
    for (const calc_test::Quantity_Case& c : calc_test::Quantity_Cases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        g->NSOKU_KOKYOU.I1[3] = 1;
        g->NSOKU_KOKYOU.D1[3] = c.qty;
        const auto& calls = Run();
        const bool priced = !c.fault && c.qty != 0;
        ASSERT_EQ(calls.size(), priced ? 1u : 0u);
        if (priced) {
            EXPECT_EQ(calls[0].qty, c.qty);
        }
        EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Entries,
                  calc_test::Notes(c.fault, calc_test::Named("測量業務 公共用地境界確定協議「横断面図作成」",
                                                             c, "用地測量")));
    }
    for (const calc_test::Amount_Case& c : calc_test::Amount_Cases()) {
        SCOPED_TRACE(c.text);
        SetUp();
        g->Result_Output.Buffering = 1;
        g->Result_Output.Text.clear();
        g->JYOKEN.S1[1] = "交通誘導員";
        g->JYOKEN.S1[2] = c.text;
        g->Running_Totals.Survey_Total = 0;
        Run();
        EXPECT_EQ(g->Running_Totals.Survey_Total, std::floor(c.amount));
        EXPECT_EQ(g->Result_Output.Text.find("交通誘導員") != std::string::npos, c.amount != 0);
        EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Entries,
                  calc_test::Notes(c.fault, calc_test::Named("測量業務", "交通誘導員", c)));
    }
}

}  // namespace
