// The shipped sewerage sample: its labour tables are in the program's own table form, and its project,
// calculated in the summary and in the detail type, gives result files equal to reviewed golden files, the
// same bytes on every run, which the editor reads with every entry in an item of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "common/file_io.h"
#include "editor/model/estimate_reader.h"
#include "estimator/calc/calc_run.h"
#include "estimator/domains/gesui/bukake_gesui_main.h"
#include "estimator/project/project_file.h"
#include "estimator/project/syoki.h"
#include "estimator/tables/labour_table_file.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"

using namespace valkaro;
namespace fs = std::filesystem;

namespace {

const fs::path Shipped = fs::path(VALKARO_SOURCE_DIR) / "data";
const fs::path Golden = fs::path(VALKARO_FIXTURES_DIR) / "domain_gesui_calc";

class Gesui_Sample_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::Copy_Shipped_Program_Folder(folder);
        g = std::make_unique<Global_Block>();
        Syoki_Read(*g);
        g->Project_Path = (folder / "data" / "サンプル下水道.ork").string();
        ASSERT_TRUE(Project_Read(*g, {}).ok());
        // Show every part of an entry: standard crews, reference texts, correction texts.
        g->Initial_Settings.Option(6) = 1;
        g->Initial_Settings.Option(15) = 1;
        g->Initial_Settings.Option(17) = 1;
        gesui::Register_Gesui_Generator(generators);
    }
    std::string Calculate() {
        const calc::Calc_Run_Result r = calc::Calc_Run(*g, generators);
        EXPECT_TRUE(r.result_written);
        EXPECT_TRUE(r.missing_tables.empty()) << r.missing_tables.front();
        EXPECT_TRUE(r.unpriced_entries.empty());
        const common::Read_Result text = common::Read_Cp932_File(folder / "data" / "orsen_calc.dat");
        EXPECT_TRUE(text.ok);
        return text.text;
    }
    // Compares with the golden file; VALKARO_UPDATE_GOLDEN=1 writes it instead, for review.
    void Expect_Golden(const std::string& text, const std::string& name) {
        if (std::getenv("VALKARO_UPDATE_GOLDEN")) {
            ASSERT_TRUE(common::Write_Cp932_File(Golden / name, text).ok);
            return;
        }
        const common::Read_Result golden = common::Read_Cp932_File(Golden / name);
        ASSERT_TRUE(golden.ok) << name;
        EXPECT_EQ(text, golden.text) << name;
    }
    // Every entry of the sewerage table is an item of the editor's model.
    void Expect_Read_By_The_Editor(const std::string& text) {
        editor::Estimate_Model model;
        const editor::Read_Report report =
            editor::Estimate_Text_Read(text, (folder / "data" / "orsen_calc.dat").string(), model);
        ASSERT_TRUE(report.ok) << report.detail;
        std::size_t entries = 0;
        for (std::size_t at = text.find("\r\n$K004\r\n"); at != std::string::npos;
             at = text.find("\r\n$K004\r\n", at + 1))
            ++entries;
        const editor::Estimate_Table* table = nullptr;
        for (const auto& t : model.Estimate_Tables)
            if (t.Domain_Code == "$K004") table = &t;
        ASSERT_TRUE(table);
        std::size_t items = 0;
        for (int r = 1; r <= table->Row_Count; ++r)
            items += table->Rows[static_cast<std::size_t>(r)].Items.Used_Count();
        EXPECT_GT(entries, 40u);
        EXPECT_EQ(items, entries);
    }

    test_support::Temp_Folder temp;
    const fs::path& folder = temp.Path();
    std::unique_ptr<Global_Block> g;
    calc::Generator_Table generators;
};

TEST_F(Gesui_Sample_Test, SummaryTypeEqualsItsGoldenFileEveryRun) {
    g->Initial_Settings.Option(10) = 0;
    const std::string first = Calculate();
    Expect_Golden(first, "sample_summary.dat");
    EXPECT_EQ(Calculate(), first);
    Expect_Read_By_The_Editor(first);
}

TEST_F(Gesui_Sample_Test, DetailTypeEqualsItsGoldenFileEveryRun) {
    g->Initial_Settings.Option(10) = 1;
    const std::string first = Calculate();
    Expect_Golden(first, "sample_detail.dat");
    EXPECT_EQ(Calculate(), first);
    Expect_Read_By_The_Editor(first);
}

TEST(Gesui_Sample_Tables, AreWrittenInTheProgramsOwnTableForm) {
    int tables = 0;
    for (const auto& entry : fs::directory_iterator(Shipped / "roro17")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("GESUI", 0) != 0) continue;
        Labour_Table_Buffer_Record t;
        ASSERT_TRUE(tables::Buka_Read(entry.path(), tables::Short_15_Format, t).ok) << name;
        EXPECT_EQ(tables::Compose_Labour_Table(t, tables::Short_15_Format),
                  common::Read_Cp932_File(entry.path()).text)
            << name;
        ++tables;
    }
    EXPECT_EQ(tables, 77);
}

}  // namespace
