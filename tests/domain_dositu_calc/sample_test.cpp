// The shipped soil sample: its tables are in the program's own table form; its project, calculated in the
// summary and the detail type, gives result files equal to reviewed golden files, the same bytes on every
// run whatever switch an earlier domain left, which the editor reads with every entry in an item of its own;
// a missing table leaves the rest of the domain and is named at the end of the run.
#include <gtest/gtest.h>

#include <filesystem>

#include "estimator/domains/dositu/bukake_dositu_main.h"
#include "estimator/tables/labour_table_file.h"
#include "support/sample_calc.h"

using namespace valkaro;
namespace fs = std::filesystem;

namespace {

const fs::path Golden = fs::path(VALKARO_FIXTURES_DIR) / "domain_dositu_calc";
constexpr const char* Project = "サンプル地質.ork";

struct Dositu_Sample : test_support::Sample_Calc {
    Dositu_Sample() : Sample_Calc(Project) { dositu::Register_Dositu_Generator(generators); }
};

TEST(DosituSample, BothTypesEqualTheirGoldenFilesEveryRun) {
    for (int type : {0, 1}) {
        Dositu_Sample s;
        s.g->Engine_Given_Flag = 1;  // left by an earlier domain
        s.g->Engine_Row_Options.Excluded_Row_Count = 3;
        const std::string text =
            s.Expect_Result(type, Golden / (type == 0 ? "sample_summary.dat" : "sample_detail.dat"), "$K003");
        for (const char* row :
             {"土質ボーリング", "岩盤ボーリング", "機械ボーリング", "解析等調査業務", "弾性波探査業務",
              "軟弱地盤技術解析業務", "地すべり調査", "旅費交通費", "安全対策費", "材料費", "諸経費"})
            EXPECT_NE(text.find("\r\n" + std::string(row) + "\r\n"), std::string::npos) << row;
    }
}

TEST(DosituSample, AMissingTableLeavesTheOtherEntriesAndIsNamed) {
    Dositu_Sample s;
    fs::remove(s.folder / "roro17" / "DOSIT-03.bug");
    const calc::Calc_Run_Result r = calc::Calc_Run(*s.g, s.generators);
    ASSERT_EQ(r.missing_tables.size(), 1u);
    EXPECT_NE(r.missing_tables[0].find("DOSIT-03.bug"), std::string::npos);
    const std::string text = common::Read_Cp932_File(s.folder / "data" / "orsen_calc.dat").text;
    EXPECT_EQ(text.find("\r\n総合解析とりまとめ\r\n直接作業費"), std::string::npos);
    EXPECT_NE(text.find("\r\n打合せ協議\r\n"), std::string::npos);
}

TEST(DosituSample, TablesAreWrittenInTheProgramsOwnTableForm) {
    int tables = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(VALKARO_SOURCE_DIR) / "data" / "roro17")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("DOSI", 0) != 0) continue;
        Labour_Table_Buffer_Record t;
        ASSERT_TRUE(tables::Buka_Read(entry.path(), tables::Full_Format, t).ok) << name;
        EXPECT_EQ(tables::Compose_Labour_Table(t, tables::Full_Format),
                  common::Read_Cp932_File(entry.path()).text)
            << name;
        ++tables;
    }
    EXPECT_EQ(tables, 96);
}

}  // namespace
