// Sekkei_Generate through the calculation run and the real labour engine, on fixture tables: a fixture
// project with items in every section gives result files equal to reviewed golden files in the summary and
// the detail type, the same bytes on every run and whatever engine switch an earlier run left; a missing
// road table, a missing superstructure table and a bridge type without a table skip their entries, add
// nothing to the rank sums and are named at the end of the run.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "estimator/calc/calc_run.h"
#include "estimator/domains/sekkei/bukake_sekkei_main.h"
#include "estimator/domains/sekkei/sekkei_work_rows.h"
#include "support/sekkei_recording_engine.h"
#include "support/program_folder_test.h"
#include "support/sample_calc.h"

using namespace valkaro;
namespace fs = std::filesystem;

namespace {

const fs::path Golden = fs::path(VALKARO_FIXTURES_DIR) / "domain_sekkei_calc";

// A project with items in each of the fourteen sections and in both halves of Sekkei_Generate2.
void Fixture_Project(Global_Block& g) {
    g.SEKI_JYOKEN_1.Job_Title = "設計試験";
    g.SEKI_JYOKEN_1.D1[3] = 1;  // computer usage
    g.SEKI_JYOKEN_1.D2[6] = 1;  // ranks posted
    auto& dou = g.SEKI_DOU_1;
    dou.I1[1] = dou.I1[3] = dou.I1[7] = 1;
    dou.D1[1] = 1, dou.D1[2] = 2.5, dou.D1[3] = 1, dou.D2[2] = 1.2;
    dou.D1[9] = 2, dou.D1[10] = 0, dou.D1[11] = 1.5, dou.D1[12] = 1, dou.D1[16] = 1;
    dou.D1[49] = 3, dou.D1[50] = 4, dou.D1[51] = 0.8, dou.D1[59] = 1, dou.D1[60] = 1;
    auto& kosa = g.SEKI_KOSA_1;
    kosa.I1[1] = kosa.I1[4] = 1;
    kosa.D1[1] = 2, kosa.D1[4] = 1, kosa.D1[8] = 1, kosa.D2[1] = 1;
    g.SEKI_KYUKEI.I1[3] = 1, g.SEKI_KYUKEI.D1[5] = 3, g.SEKI_KYUKEI.D1[6] = 0.6;
    g.SEKI_HODO.I1[1] = g.SEKI_HODO.I1[2] = 1, g.SEKI_HODO.D1[1] = 1.2, g.SEKI_HODO.D1[2] = 3;
    g.SEKI_SONO.I1[1] = 1, g.SEKI_SONO.D1[1] = 250;
    g.SEKI_MON_3.I1[1] = g.SEKI_MON_3.I1[3] = 1;
    sekkei::Mon_Value(g.SEKI_MON_3, 241) = 1, sekkei::Mon_Value(g.SEKI_MON_3, 243) = 1;
    sekkei::Mon_Value(g.SEKI_MON_3, 111) = 3, sekkei::Mon_Value(g.SEKI_MON_3, 112) = 2;
    sekkei::Mon_Value(g.SEKI_MON_3, 113) = 1, sekkei::Mon_Value(g.SEKI_MON_3, 116) = 1;
    sekkei::Mon_Value(g.SEKI_MON_3, 117) = 1, sekkei::Mon_Value(g.SEKI_MON_3, 118) = 2;
    sekkei::Mon_Value(g.SEKI_MON_3, 226) = 1;
    g.SEKI_YOU2.I1[2] = g.SEKI_YOU2.I1[9] = 1;
    g.SEKI_YOU2.D2[6] = 2, g.SEKI_YOU2.D2[8] = 1, g.SEKI_YOU2.D2[11] = 1, g.SEKI_YOU2.D2[7] = 1;
    g.SEKI_YOU2.D3[25] = 1, g.SEKI_YOU2.D3[27] = 1, g.SEKI_YOU2.D3[30] = 1, g.SEKI_YOU2.D3[26] = 1;
    g.SEKI_NORI.I1[2] = 1, g.SEKI_NORI.D1[6] = 2, g.SEKI_NORI.D1[7] = 1, g.SEKI_NORI.D1[9] = 1;
    g.SEKI_NORI.D1[10] = 1, g.SEKI_NORI.D1[17] = 1, g.SEKI_NORI.D1[19] = 2;
    g.SEKI_KISO.I1[3] = 1, g.SEKI_KISO.D1[7] = 2, g.SEKI_KISO.D1[8] = 1, g.SEKI_KISO.D1[9] = 1;
    auto& raku = g.SEKI_RAKU1;
    raku.I1[1] = raku.I1[4] = 1;
    raku.D1[1] = 1, raku.D1[2] = 250, raku.D1[3] = 1, raku.D1[5] = 1;
    raku.D1[17] = 2, raku.D1[18] = 2500, raku.D1[19] = 1;
    auto& yobi = g.SEKI_YOBIKYODAI1;
    yobi.I1[1] = yobi.I1[5] = 1;
    yobi.D1[1] = 1, yobi.D1[2] = 120, yobi.D1[4] = 2;
    yobi.D1[6] = yobi.D1[9] = 1, yobi.D1[10] = 1, yobi.D1[11] = 3;
    auto& k = g.SEKI_KJYOUBU;
    k.I1[1] = 1;
    k.D1[2] = 10, k.D1[3] = 32, k.D1[4] = 1, k.D1[6] = 1, k.D1[10] = 1, k.D1[12] = 28;
    auto& dai = g.SEKI_KYODAI1;
    dai.I1[1] = dai.I1[7] = 1;
    dai.D1[1] = 2, dai.D1[10] = 1, dai.D1[7] = 3, dai.D1[22] = 1;
}

class Design_Run_Test : public test_support::Program_Folder_Test {
  protected:
    void SetUp() override {
        Program_Folder_Test::SetUp();
        Write("data/TANKA17.tnk",
              "8\r\nC008,主任技術者,61000,0,0\r\nC001,技師長,72100,0,0\r\nC002,主任技師,63600,0,0\r\n"
              "C003,技師（Ａ）,55600,0,0\r\nC004,技師（Ｂ）,47200,0,0\r\nC005,技師（Ｃ）,39000,0,0\r\n"
              "C006,技術員,34300,0,0\r\nC009,製図工,36100,0,0\r\n");
        Write("data/ZAITANKA17.ztn", "10001\r\nK113,ライトバン,1500cc,0,7,8000,8500,9000,,\r\n");
        g->Initial_Settings.Option(4) = 17;
        g->Initial_Settings.Option(5) = 17;
        g->Initial_Settings.Option(6) = 1;
        g->Initial_Settings.Option(15) = 1;
        g->Page_Prefix = "P.";
        Fixture_Project(*g);
        Write_Tables();
        sekkei::Register_Sekkei_Generators(generators);
    }

    // Every table the fixture names, found by a run on the recording engine: crew rows named after the
    // steps the generators leave out, figures that differ from table to table.
    void Write_Tables() {
        sekkei_test::Recording_Engine names;
        auto probe = std::make_unique<Global_Block>(*g);
        sekkei::Sekkei_Generate(*probe, names);
        std::set<std::string> files;
        for (const auto& c : names.calls) files.insert(c.file);
        static const char* rows[] = {"設計計画", "現地踏査", "設計計算",   "基礎工検討",  "協議資料の作成",
                                     "仮設設計", "照査",     "報告書作成", "施設配置計画"};
        for (const std::string& file : files) {
            Labour_Table_Buffer_Record t;
            int seed = 0;
            for (unsigned char ch : file) seed += ch;
            for (int r = 1; r <= 9; ++r) {
                t.Crew_Names[r] = rows[r - 1];
                for (int c = 1; c <= 8; ++c) t.Crew_Counts[r][c] = ((seed + 3 * r + c) % 7) * 0.25;
            }
            t.Expense_Rates[1] = 2;
            t.Base_Quantity = 1;
            t.Office_Field_Flags[1] = 0.25 + (seed % 3) * 0.1;  // bridge-length coefficients
            t.Office_Field_Flags[2] = 55;
            t.Page_Text = "設-" + std::to_string(seed % 100);
            Write_Table("roro17", file, t, tables::Short_18_Format);
        }
    }

    std::string Calculate() {
        const calc::Calc_Run_Result r = calc::Calc_Run(*g, generators);
        EXPECT_TRUE(r.result_written);
        EXPECT_TRUE(r.price_damage.empty());
        last = r;
        return Result_Text();
    }
    calc::Generator_Table generators;
    calc::Calc_Run_Result last;
};

TEST_F(Design_Run_Test, SummaryAndDetailTypesEqualTheirGoldenFilesEveryRun) {
    for (const auto& [type, name] : {std::pair{0, "design_a_summary.dat"}, {1, "design_a_detail.dat"}}) {
        g->Initial_Settings.Option(10) = static_cast<std::int16_t>(type);
        const std::string first = Calculate();
        EXPECT_TRUE(last.missing_tables.empty());
        EXPECT_TRUE(last.unpriced_entries.empty());
        EXPECT_TRUE(last.unchosen_lists.empty());  // every list of a ticked item is chosen
        test_support::Sample_Calc::Expect_Golden(first, Golden / name);
        EXPECT_EQ(Calculate(), first) << name;
        g->Engine_Given_Flag = 1;  // as an earlier generator might leave it
        g->Multiply_Corrections = 1;
        EXPECT_EQ(Calculate(), first) << name;
    }
}

TEST_F(Design_Run_Test, TablesThatCannotBePricedAreSkippedAndNamed) {
    // The preliminary road design's table goes missing and the superstructure's is cut short after its
    // crew rows (named with where it ends); a second bridge names a steel type the list has no table for.
    fs::remove(folder / "roro17" / "SEKED-10.bug");
    {
        const common::Read_Result whole = common::Read_Cp932_File(folder / "roro17" / "SEKEK-610.bug");
        ASSERT_TRUE(whole.ok);
        Write("roro17/SEKEK-610.bug", whole.text.substr(0, whole.text.find("HIMOKU")));
    }
    g->SEKI_KJYOUBU.I1[2] = 1;
    g->SEKI_KJYOUBU.D1[18] = 1, g->SEKI_KJYOUBU.D1[19] = 17, g->SEKI_KJYOUBU.D1[20] = 40;
    const std::string text = Calculate();
    const std::string gone = (folder / "roro17" / "SEKED-10.bug").string();
    EXPECT_EQ(last.missing_tables,
              (std::vector<std::string>{gone + "（" + gone + " がありません。）",
                                        (folder / "roro17" / "SEKEK-610.bug").string() +
                                            "（ファイルが途中で終わっています（22行目、HIMOKU））"}));
    EXPECT_EQ(
        last.unpriced_entries,
        (std::vector<std::string>{"橋梁上部工 ２）上部工: 鋼橋上部工の橋種類 18 番目には歩掛がありません"}));
    EXPECT_EQ(text.find("道路予備設計（Ａ）"), std::string::npos);
    EXPECT_EQ(text.find("(PC)単純ポストテンションＴ桁橋"), std::string::npos);
    EXPECT_NE(text.find("道路詳細設計（Ａ）"), std::string::npos);  // the run went on
    EXPECT_NE(text.find("重力式橋台"), std::string::npos);
    // The rank sums are those of the project without the three entries.
    const std::vector<double> sums = g->Domain_Totals;
    g->SEKI_DOU_1.I1[3] = 0;
    g->SEKI_KJYOUBU.I1[1] = g->SEKI_KJYOUBU.I1[2] = 0;
    Calculate();
    EXPECT_EQ(g->Domain_Totals, sums);
    EXPECT_GT(sums[1] * sums[2] * sums[3], 0);
}

}  // namespace
