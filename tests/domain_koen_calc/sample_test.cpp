// The shipped parks sample: its labour tables are in the program's own table form, and its project,
// calculated in the summary and in the detail type, gives result files equal to reviewed golden files, the
// same bytes on every run, which the editor reads with every entry in an item of its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "estimator/domains/koen/bukake_koen_main.h"
#include "estimator/tables/labour_table_file.h"
#include "support/sample_calc.h"

using namespace valkaro;
namespace fs = std::filesystem;

namespace {

const fs::path Golden = fs::path(VALKARO_FIXTURES_DIR) / "domain_koen_calc";

TEST(KoenSample, BothTypesEqualTheirGoldenFilesEveryRun) {
    for (int type : {0, 1}) {
        test_support::Sample_Calc s("サンプル公園.ork");
        koen::Register_Koen_Generator(s.generators);
        const std::string text =
            s.Expect_Result(type, Golden / (type == 0 ? "sample_summary.dat" : "sample_detail.dat"), "$K005");
        for (const char* row : {"近隣公園 基本計画", "近隣公園 実施設計", "直接人件費 資料収集整理", "旅費交通費",
                                "直接経費 模型製作", "諸経費"})
            EXPECT_NE(text.find("\r\n" + std::string(row) + "\r\n"), std::string::npos) << row;
    }
}

TEST(KoenSample, TablesAreWrittenInTheProgramsOwnTableForm) {
    int tables = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(VALKARO_SOURCE_DIR) / "data" / "roro17")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("KOEN", 0) != 0) continue;
        Labour_Table_Buffer_Record t;
        ASSERT_TRUE(tables::Buka_Read(entry.path(), tables::Short_15_Format, t).ok) << name;
        EXPECT_EQ(tables::Compose_Labour_Table(t, tables::Short_15_Format), common::Read_Cp932_File(entry.path()).text)
            << name;
        ++tables;
    }
    EXPECT_EQ(tables, 82);
}

}  // namespace
