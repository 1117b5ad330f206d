// The shipped water-supply sample: its project uses every section and every water-supply table shipped;
// calculated in the summary and in the detail type it gives result files equal to reviewed golden files,
// the same bytes on every run and whatever engine switch an earlier run left; a table that cannot be read
// leaves the other entries as they were, drops out of its group's overhead block and is named.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "common/file_io.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_writer.h"
#include "estimator/calc/calc_run.h"
#include "estimator/domains/suido/bukake_suido_main.h"
#include "support/golden_file.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"

using namespace valkaro;
namespace fs = std::filesystem;

namespace {

const fs::path Golden = fs::path(VALKARO_FIXTURES_DIR) / "domain_suido_calc";
constexpr const char* Water_Sample = "サンプル水道.ork";

// The tables of the calculation, with what each call read and handed back.
class Watching_Engine : public suido::Suido_Table_Engine {
  public:
    std::map<std::string, double> item_totals;    // table -> item total (the last call of that table)
    std::map<std::int16_t, double> group_totals;  // group -> its amount when its block was written
    bool Buka_Calc(Global_Block& g) override {
        const std::string file = g.Engine_Args.Table_File_Name;
        const bool written = Suido_Table_Engine::Buka_Calc(g);
        item_totals[file] = g.Running_Totals.Item_Labour_Total;
        return written;
    }
    void Total_Write(Global_Block& g, std::int16_t& group) override {
        group_totals[group] = g.Domain_Totals[static_cast<std::size_t>(group)];
        Suido_Table_Engine::Total_Write(g, group);
    }
};

class Sample_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::Copy_Shipped_Program_Folder(folder);
        g = std::make_unique<Global_Block>();
        Syoki_Read(*g);
        g->Project_Path = (folder / "data" / Water_Sample).string();
        ASSERT_TRUE(Project_Read(*g, {}).ok());
        // Show every part of an entry: standard crews, reference texts, correction texts.
        g->Initial_Settings.Option(6) = 1;
        g->Initial_Settings.Option(15) = 1;
        g->Initial_Settings.Option(17) = 1;
        generators.Set(calc::Generator::Suido, [this](Global_Block& b) { suido::Suido_Generate(b, engine); });
    }

    std::string Calculate(bool complete = true) {
        engine = Watching_Engine();
        const calc::Calc_Run_Result r = calc::Calc_Run(*g, generators);
        EXPECT_TRUE(r.result_written);
        if (complete) {
            EXPECT_TRUE(r.missing_tables.empty()) << r.missing_tables.front();
        }
        missing = r.missing_tables;
        EXPECT_TRUE(r.price_problems.empty());
        EXPECT_TRUE(r.generator_failure.empty()) << r.generator_failure;
        const common::Read_Result text = common::Read_Cp932_File(folder / "data" / "orsen_calc.dat");
        EXPECT_TRUE(text.ok);
        return text.text;
    }
    test_support::Temp_Folder temp;
    const fs::path& folder = temp.Path();
    std::unique_ptr<Global_Block> g;
    calc::Generator_Table generators;
    Watching_Engine engine;
    std::vector<std::string> missing;
};

// The entries of the result file, each from its "$K008" line.
std::vector<std::string> Entries(const std::string& text) {
    std::vector<std::string> out;
    const std::string mark = "$K008\r\n";
    std::size_t pos = text.find(mark);
    while (pos != std::string::npos) {
        const std::size_t next = text.find(mark, pos + mark.size());
        out.push_back(text.substr(pos, next == std::string::npos ? std::string::npos : next - pos));
        pos = next;
    }
    return out;
}

TEST_F(Sample_Test, SummaryTypeEqualsItsGoldenFileEveryRun) {
    g->Initial_Settings.Option(10) = 0;
    const std::string first = Calculate();
    test_support::Expect_Golden(first, Golden / "sample_summary.dat");
    EXPECT_EQ(Calculate(), first);
    // A switch an earlier run left set shapes nothing of this one.
    g->Engine_Given_Flag = 1;
    EXPECT_EQ(Calculate(), first);
}

TEST_F(Sample_Test, DetailTypeEqualsItsGoldenFileEveryRun) {
    g->Initial_Settings.Option(10) = 1;
    const std::string first = Calculate();
    test_support::Expect_Golden(first, Golden / "sample_detail.dat");
    g->Engine_Given_Flag = 1;
    EXPECT_EQ(Calculate(), first);
}

TEST_F(Sample_Test, EverySectionAndEveryShippedTableIsPriced) {
    Calculate();
    std::set<std::string> shipped;
    for (const auto& entry : fs::directory_iterator(folder / "roro17")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("SUIDO", 0) == 0) shipped.insert(name);
    }
    std::set<std::string> read;
    for (const auto& [file, total] : engine.item_totals) {
        read.insert(file);
        EXPECT_GT(total, 0) << file;
    }
    EXPECT_EQ(read, shipped);
    EXPECT_EQ(shipped.size(), 50u);
    // Groups of 20, 30, 40 and 50 per cent each close with a block.
    EXPECT_EQ(engine.group_totals.size(), 4u);
}

TEST_F(Sample_Test, UnreadableTableLeavesTheOtherEntriesAndIsNamed) {
    g->Initial_Settings.Option(10) = 0;
    const std::string full = Calculate();
    const double jacking = engine.item_totals.at("SUIDOB-00.bug");
    const double group_2 = engine.group_totals.at(2);
    fs::remove(folder / "roro17" / "SUIDOB-00.bug");
    const std::string cut = Calculate(false);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("SUIDOB-00.bug"), std::string::npos);
    EXPECT_DOUBLE_EQ(engine.group_totals.at(2), group_2 - jacking);
    // Every entry but the pipe-jacking one and the 30 % block is as it was.
    auto others = [](const std::string& text) {
        std::vector<std::string> out;
        for (const std::string& e : Entries(text))
            if (e.find("SUIDOB") == std::string::npos && e.find("\r\n推進工法\r\n$T") == std::string::npos &&
                e.find("\r\n諸経費\r\n$T000") == std::string::npos)
                out.push_back(e);
        return out;
    };
    const auto a = others(cut), b = others(full);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
    EXPECT_EQ(Entries(full).size(), Entries(cut).size() + 1);
}

// The results read in the estimate editor, the water supply as its table 8, and write back to a file
// that reads the same.
TEST(Sample_Results, ReadInTheEditorAndWriteBack) {
    for (const char* name : {"sample_summary.dat", "sample_detail.dat"}) {
        SCOPED_TRACE(name);
        editor::Estimate_Model model;
        const editor::Read_Report report = editor::Estimate_File_Read(Golden / name, model);
        ASSERT_TRUE(report.ok) << report.detail;
        ASSERT_GE(model.Estimate_Tables.size(), 9u);
        EXPECT_EQ(model.Estimate_Tables[8].Domain_Code, "$K008");
        EXPECT_GT(model.Estimate_Tables[8].Row_Count, 20);
        const std::string written = editor::Estimate_File_Text(model);
        editor::Estimate_Model again;
        ASSERT_TRUE(editor::Estimate_Text_Read(written, "again.dat", again).ok);
        EXPECT_EQ(editor::Estimate_File_Text(again), written);
    }
}

}  // namespace
