// The shipped sewerage sample: its labour tables are in the program's own table form, and its project,
// calculated in the summary and in the detail type, gives result files equal to reviewed golden files, the
// same bytes on every run, which the editor reads with every entry in an item of its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "estimator/domains/gesui/bukake_gesui_main.h"
#include "estimator/tables/labour_table_file.h"
#include "support/sample_calc.h"

using namespace valkaro;
namespace fs = std::filesystem;

namespace {

const fs::path Golden = fs::path(VALKARO_FIXTURES_DIR) / "domain_gesui_calc";

TEST(GesuiSample, BothTypesEqualTheirGoldenFilesEveryRun) {
    for (int type : {0, 1}) {
        test_support::Sample_Calc s("サンプル下水道.ork");
        gesui::Register_Gesui_Generator(s.generators);
        const std::string text =
            s.Expect_Result(type, Golden / (type == 0 ? "sample_summary.dat" : "sample_detail.dat"), "$K004");
        for (const char* row : {"基本構想", "全体計画", "事業認可設計", "都市計画決定図書作成Ｃ", "管渠実施設計",
                                "直接人件費 資料収集整理", "直接経費 旅費交通費", "直接経費 電子成果品作成"})
            EXPECT_NE(text.find("\r\n" + std::string(row) + "\r\n"), std::string::npos) << row;
    }
}

TEST(GesuiSample, TablesAreWrittenInTheProgramsOwnTableForm) {
    int tables = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(VALKARO_SOURCE_DIR) / "data" / "roro17")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("GESUI", 0) != 0) continue;
        Labour_Table_Buffer_Record t;
        ASSERT_TRUE(tables::Buka_Read(entry.path(), tables::Short_15_Format, t).ok) << name;
        EXPECT_EQ(tables::Compose_Labour_Table(t, tables::Short_15_Format), common::Read_Cp932_File(entry.path()).text)
            << name;
        ++tables;
    }
    EXPECT_EQ(tables, 77);
}

}  // namespace
