// The shipped water-supply sample: its project uses every section and every water-supply table shipped;
// calculated in the summary and in the detail type it gives result files equal to reviewed golden files,
// the same bytes on every run and whatever engine switch an earlier run left, read by the editor entry by
// entry; a table that cannot be read leaves the other entries as they were, drops out of its group's
// overhead block and is named.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "common/cp932_file.h"
#include "estimator/calc/calc_run.h"
#include "estimator/domains/suido/bukake_suido_main.h"
#include "support/sample_calc.h"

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
        s.generators.Set(calc::Generator::Suido,
                         [this](Global_Block& b) { suido::Suido_Generate(b, engine); });
    }
    // A run that may miss tables: the result and the tables it missed.
    std::string Calculate_Missing(std::vector<std::string>& missing) {
        engine = Watching_Engine();
        const calc::Calc_Run_Result r = calc::Calc_Run(*s.g, s.generators);
        EXPECT_TRUE(r.result_written);
        missing = r.missing_tables;
        return common::Read_Cp932_File(s.folder / "data" / "orsen_calc.dat").text;
    }

    test_support::Sample_Calc s{Water_Sample};
    Watching_Engine engine;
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
    const std::string first = s.Expect_Result(0, Golden / "sample_summary.dat", "$K008");
    // A switch an earlier run left set shapes nothing of this one.
    s.g->Engine_Given_Flag = 1;
    EXPECT_EQ(s.Calculate(), first);
}

TEST_F(Sample_Test, DetailTypeEqualsItsGoldenFileEveryRun) {
    const std::string first = s.Expect_Result(1, Golden / "sample_detail.dat", "$K008");
    s.g->Engine_Given_Flag = 1;
    EXPECT_EQ(s.Calculate(), first);
}

TEST_F(Sample_Test, EverySectionAndEveryShippedTableIsPriced) {
    s.Calculate();
    std::set<std::string> shipped;
    for (const auto& entry : fs::directory_iterator(s.folder / "roro17")) {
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
    std::vector<std::string> missing;
    const std::string full = Calculate_Missing(missing);
    EXPECT_TRUE(missing.empty());
    const double jacking = engine.item_totals.at("SUIDOB-00.bug");
    const double group_2 = engine.group_totals.at(2);
    fs::remove(s.folder / "roro17" / "SUIDOB-00.bug");
    const std::string cut = Calculate_Missing(missing);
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

}  // namespace
