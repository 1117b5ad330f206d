// The shipped compensation and site-work samples: calculated in the summary and the detail type, they give
// result files equal to reviewed golden files, the same bytes on every run and whatever switch an earlier
// domain left; a missing compensation table leaves the other entries and is named at the end of the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "common/file_io.h"
#include "estimator/calc/calc_run.h"
#include "estimator/domains/hosyou/bukake_hosyou_main.h"
#include "estimator/domains/sekou/bukake_sekou_main.h"
#include "support/golden.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"

using namespace valkaro;
namespace fs = std::filesystem;

namespace {

const fs::path Golden = fs::path(VALKARO_FIXTURES_DIR) / "domain_hosyou_sekou_calc";

class Small_Sample_Test : public ::testing::TestWithParam<const char*> {
  protected:
    void Open(const char* project) {
        test_support::Copy_Shipped_Program_Folder(folder);
        g = std::make_unique<Global_Block>();
        ASSERT_TRUE(test_support::Open_Shipped_Sample(*g, folder, project));
        g->Initial_Settings.Option(6) = 1;
        g->Initial_Settings.Option(15) = 1;
        g->Initial_Settings.Option(16) = 1;
        g->Initial_Settings.Option(17) = 1;
        // Both generators run, as in a whole calculation: site work prices its van at the day cost the
        // compensation generator works out.
        hosyou::Register_Hosyou_Generator(generators);
        sekou::Register_Sekou_Generator(generators);
    }
    calc::Calc_Run_Result Calculate(std::string& text) {
        const calc::Calc_Run_Result r = calc::Calc_Run(*g, generators);
        EXPECT_TRUE(r.result_written);
        EXPECT_TRUE(r.generator_failure.empty()) << r.generator_failure;
        const common::Read_Result read = common::Read_Cp932_File(folder / "data" / "orsen_calc.dat");
        EXPECT_TRUE(read.ok);
        text = read.text;
        return r;
    }
    void Expect_Golden(const std::string& text, const std::string& name) {
        test_support::Expect_Golden(text, Golden / name);
    }

    test_support::Temp_Folder temp;
    const fs::path& folder = temp.Path();
    std::unique_ptr<Global_Block> g;
    calc::Generator_Table generators;
};

}  // namespace

TEST_P(Small_Sample_Test, BothTypesEqualTheirGoldenFilesEveryRun) {
    Open(GetParam());
    const std::string name = std::string(GetParam()) == "サンプル補償調査.ork" ? "compensation" : "site_work";
    for (int detail : {0, 1}) {
        SCOPED_TRACE(detail);
        g->Initial_Settings.Option(10) = static_cast<std::int16_t>(detail);
        std::string first;
        const calc::Calc_Run_Result r = Calculate(first);
        EXPECT_TRUE(r.missing_tables.empty()) << r.missing_tables.front();
        EXPECT_TRUE(r.unpriced_codes.empty());
        Expect_Golden(first, name + (detail ? "_detail.dat" : "_summary.dat"));
        g->Engine_Given_Flag = 1;  // as an earlier domain may leave it
        std::string again;
        Calculate(again);
        EXPECT_EQ(again, first);
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, Small_Sample_Test,
                         ::testing::Values("サンプル補償調査.ork", "サンプル現場技術.ork"));

TEST_F(Small_Sample_Test, AMissingCompensationTableLeavesTheOtherEntries) {
    Open("サンプル補償調査.ork");
    fs::remove(folder / "roro17" / "HOSYOA-02.bug");
    std::string text;
    const calc::Calc_Run_Result r = Calculate(text);
    ASSERT_EQ(r.missing_tables.size(), 1u);
    EXPECT_NE(r.missing_tables[0].find("HOSYOA-02.bug"), std::string::npos);
    for (const char* title : {"立竹木の調査・積算（用材林）", "立竹木の調査・積算（竹林）",
                              "立竹木の調査・積算（苗木 植木畑）", "打合せ", "ライトバン", "諸経費"})
        EXPECT_NE(text.find("\r\n" + std::string(title) + "\r\n"), std::string::npos) << title;
    EXPECT_EQ(text.find("収穫樹"), std::string::npos);
}

// The light van's day cost of an earlier run does not price this run's vans before it is worked out.
TEST_F(Small_Sample_Test, TheVanDayCostStartsEachRunAtZero) {
    Open("サンプル現場技術.ork");
    g->Van_Day_Cost = 5000;
    double seen = -1;
    calc::Generator_Table only_site_work;
    only_site_work.Set(calc::Generator::Sekou, [&](Global_Block& gb) { seen = gb.Van_Day_Cost; });
    calc::Calc_Run(*g, only_site_work);
    EXPECT_EQ(seen, 0);
}
