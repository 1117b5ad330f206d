// The shipped magnetic sample: its project, calculated in the summary and the detail type, gives result
// files equal to reviewed golden files, the same bytes on every run and whatever switch an earlier domain
// left; a missing table, a price that is not a number and a missing machine-operation table each leave the
// rest of the domain and are named at the end of the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "common/file_io.h"
#include "estimator/calc/calc_run.h"
#include "estimator/domains/jiki/bukake_jikitan_main.h"
#include "support/golden.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"

using namespace valkaro;
namespace fs = std::filesystem;

namespace {

const fs::path Golden = fs::path(VALKARO_FIXTURES_DIR) / "domain_jiki_calc";

class Jiki_Sample_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::Copy_Shipped_Program_Folder(folder);
        g = std::make_unique<Global_Block>();
        ASSERT_TRUE(test_support::Open_Shipped_Sample(*g, folder, "サンプル磁気探査.ork"));
        g->Initial_Settings.Option(6) = 1;
        g->Initial_Settings.Option(15) = 1;
        g->Initial_Settings.Option(16) = 1;
        g->Initial_Settings.Option(17) = 1;
        jiki::Register_Jiki_Generator(generators);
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
    std::string Calculate() {
        std::string text;
        const calc::Calc_Run_Result r = Calculate(text);
        EXPECT_TRUE(r.missing_tables.empty()) << r.missing_tables.front();
        EXPECT_TRUE(r.unpriced_codes.empty());
        EXPECT_TRUE(r.unpriced_entries.empty());
        return text;
    }
    void Expect_Golden(const std::string& text, const std::string& name) {
        test_support::Expect_Golden(text, Golden / name);
    }
    void Replace_In(const fs::path& file, const std::string& from, const std::string& to) {
        common::Read_Result read = common::Read_Cp932_File(file);
        ASSERT_TRUE(read.ok);
        const std::size_t at = read.text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        read.text.replace(at, from.size(), to);
        ASSERT_TRUE(common::Write_Cp932_File(file, read.text).ok);
    }

    test_support::Temp_Folder temp;
    const fs::path& folder = temp.Path();
    std::unique_ptr<Global_Block> g;
    calc::Generator_Table generators;
};

}  // namespace

TEST_F(Jiki_Sample_Test, BothTypesEqualTheirGoldenFilesEveryRun) {
    for (int detail : {0, 1}) {
        SCOPED_TRACE(detail);
        g->Initial_Settings.Option(10) = static_cast<std::int16_t>(detail);
        const std::string first = Calculate();
        Expect_Golden(first, detail ? "sample_detail.dat" : "sample_summary.dat");
        g->Engine_Given_Flag = 1;  // as an earlier domain may leave it
        EXPECT_EQ(Calculate(), first);
    }
}

TEST_F(Jiki_Sample_Test, EveryStandardAndClosingEntryIsPriced) {
    const std::string text = Calculate();
    for (const char* row : {"水平磁気探査（農林水産省）", "鉛直磁気探査", "運転経費", "水平磁気探査（国土交通省）",
                            "水平磁気探査（沖縄県）", "旅費交通費", "安全対策費", "保険料", "諸経費"}) {
        EXPECT_NE(text.find("\r\n" + std::string(row) + "\r\n"), std::string::npos) << row;
    }
    EXPECT_GT(g->Work_Mode_Flags.Jiki_Kikai_Costs[1], 0);
}

TEST_F(Jiki_Sample_Test, AMissingTableLeavesTheOtherEntriesAndIsNamed) {
    fs::remove(folder / "roro17" / "JIKIA-40.bug");
    std::string text;
    const calc::Calc_Run_Result r = Calculate(text);
    ASSERT_EQ(r.missing_tables.size(), 1u);
    EXPECT_NE(r.missing_tables[0].find("JIKIA-40.bug"), std::string::npos);
    Expect_Golden(text, "missing_table.dat");
}

TEST_F(Jiki_Sample_Test, APriceThatIsNotANumberIsPricedZeroAndNamed) {
    Replace_In(folder / "data" / "ZAITANKA17.ztn", "12000 ", "abc   ");
    std::string text;
    const calc::Calc_Run_Result r = Calculate(text);
    EXPECT_TRUE(r.missing_tables.empty());
    EXPECT_EQ(r.unpriced_codes, std::vector<std::string>{"K220（磁気探査機）: 「abc」"});
    Expect_Golden(text, "unpriced_code.dat");
}

TEST_F(Jiki_Sample_Test, AMissingMachineTableLeavesItsCostZeroAndTheRunGoesOn) {
    fs::remove(folder / "roro17" / "JIKIB-91.bug");
    std::string text;
    const calc::Calc_Run_Result r = Calculate(text);
    ASSERT_EQ(r.missing_tables.size(), 1u);
    EXPECT_NE(r.missing_tables[0].find("JIKIB-91.bug"), std::string::npos);
    EXPECT_EQ(g->Work_Mode_Flags.Jiki_Kikai_Costs[2], 0);
    EXPECT_NE(text.find("\r\n諸経費\r\n"), std::string::npos);
    Expect_Golden(text, "missing_machine_table.dat");
}
