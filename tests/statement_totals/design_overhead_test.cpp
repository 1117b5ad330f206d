// The design overhead block is one figure: the calculation's 直接人件費, 諸経費 and 技術経費 (as its result
// file gives them, which is what brevak's layouts take) are the ones nimboEdit works out again from the
// statement, the printed design rows less the direct expenses (直接経費) the items print; with the technical
// expenses posted by rank, each block's from the rows of its own rate. Checked over the shipped samples with
// design sections in every way of calculating them, and over estimates of our own: the road design lengths
// scaled, another contractor and rate, the direct expenses as lump lines (option 12), ranks posted, a rank
// that comes to nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "editor/model/estimate_recalc.h"
#include "editor/model/nimbo_calc.h"
#include "editor/view/result_file.h"
#include "support/own_estimates.h"
#include "support/program_folder_calc.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The lines of a design overhead block.
struct Overhead_Block {
    double labour = 0;     // 直接人件費: its unit price
    double base = 0;       // 諸経費: its unit price (the base the editor rates)
    double overhead = 0;   // 諸経費: its amount
    double technical = 0;  // 技術経費: its amount
};

// The overhead blocks (the rows 諸経費 with a line 直接人件費) of the design table, in order.
std::vector<Overhead_Block> Design_Overheads(const editor::Estimate_Model& model) {
    std::vector<Overhead_Block> blocks;
    for (const editor::Estimate_Table& table : model.Estimate_Tables) {
        if (table.Domain_Code != "$K002") continue;
        for (int r = 1; r <= table.Row_Count; ++r) {
            const editor::Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
            if (row.Row_Name != "諸経費" || row.Item_Count != 0) continue;
            for (const auto& [o, base] : row.Base_Items) {
                Overhead_Block block;
                bool labour = false;
                for (int q = 1; q <= base.Line_Count && q < static_cast<int>(base.Lines.size()); ++q) {
                    const editor::Estimate_Line& line = base.Lines[static_cast<std::size_t>(q)];
                    if (line.Name == "直接人件費") {
                        block.labour = line.Unit_Price;
                        labour = true;
                    } else if (line.Name == "諸経費") {
                        block.base = line.Unit_Price;
                        block.overhead = line.Amount;
                    } else if (line.Name == "技術経費") {
                        block.technical = line.Amount;
                    }
                }
                if (labour) blocks.push_back(block);
            }
        }
    }
    return blocks;
}

// A way of calculating an estimate: the statement type, and what the estimator changed in the sample.
struct Design_Variant {
    const char* name;
    int type;
    std::function<void(valkaro::Global_Block&)> change;
    std::size_t blocks = 1;  // the overhead blocks the calculation closes the design table with
    const char* project = nullptr;  // the one sample it is made of; otherwise every sample with a design
};

const Design_Variant Design_Variants[] = {
    {"集計タイプ", 0, {}},
    {"明細タイプ", 1, {}},
    {"集計タイプ（代価表を標準数値で）", 0,
     [](valkaro::Global_Block& g) { g.Initial_Settings.Option(13) = 1; }},
    {"道路設計の延長 1.37 倍", 0,
     [](valkaro::Global_Block& g) { test_support::Scale_Road_Lengths(g, 1.37); }},
    {"道路設計の延長 0.45 倍、明細タイプ", 1,
     [](valkaro::Global_Block& g) { test_support::Scale_Road_Lengths(g, 0.45); }},
    {"財団法人、技術経費率 30", 0,
     [](valkaro::Global_Block& g) {
         g.SEKI_JYOKEN_1.D2[1] = 1;
         g.SEKI_JYOKEN_1.D2[2] = 30;
         test_support::Scale_Road_Lengths(g, 2.9);
     }},
    {"電子計算機使用料・労務費を代価表に合計しない", 0,
     [](valkaro::Global_Block& g) { g.Initial_Settings.Option(12) = 1; }},
    {"電子計算機使用料・労務費を代価表に合計しない、明細タイプ", 1,
     [](valkaro::Global_Block& g) {
         g.Initial_Settings.Option(12) = 1;
         test_support::Scale_Road_Lengths(g, 1.8);
     }},
    // Three blocks, of 20, 30 and 40 %; without option 12 the calculation folds them into one.
    {"ランク別計上", 0, test_support::Rank_Posting, 3},
    {"ランク別計上、明細タイプ", 1, test_support::Rank_Posting, 3},
    {"ランク別計上、道路設計の延長 0.6 倍", 0,
     [](valkaro::Global_Block& g) {
         test_support::Rank_Posting(g);
         test_support::Scale_Road_Lengths(g, 0.6);
     },
     3},
    {"ランク別計上（電子計算機使用料・労務費を代価表に合計する）", 0,
     [](valkaro::Global_Block& g) { g.SEKI_JYOKEN_1.D2[6] = 1; }},
    // The road design of the surveying sample with its 30 % rank priced at 0 yen: the calculation closes the
    // ranks of 20 and 40 % only, and the item of 30 % bears no overhead.
    {"ランク別計上、交差点設計が 0 円", 0, test_support::Ranked_Road_Design_Without_Its_Middle_Rank, 2,
     "サンプル測量.ork"},
    {"ランク別計上、交差点設計が 0 円、明細タイプ", 1,
     test_support::Ranked_Road_Design_Without_Its_Middle_Rank, 2, "サンプル測量.ork"},
};

void PrintTo(const Design_Variant& v, std::ostream* out) {
    *out << v.name;
}

class Design_Overhead_Test : public ::testing::TestWithParam<Design_Variant> {};

TEST_P(Design_Overhead_Test, CalculationAndEditorShowOneBlock) {
    const Design_Variant& v = GetParam();
    int checked = 0;
    for (const std::string& project : test_support::Shipped_Sample_Projects()) {
        if (v.project && project != v.project) continue;
        SCOPED_TRACE(project + " " + v.name);
        test_support::Temp_Folder temp;
        const fs::path result = test_support::Calculate_In_Program_Copy(temp.Path(), project, v.type, false,
                                                                        [&](valkaro::Global_Block& g) {
                                                                            if (v.change) v.change(g);
                                                                        });
        editor::Estimate_Model model;
        ASSERT_TRUE(editor::Read_Statement(result, model).report.ok);
        const std::vector<Overhead_Block> calculated = Design_Overheads(model);
        if (calculated.empty()) continue;
        EXPECT_EQ(calculated.size(), v.blocks);
        editor::nimboCalc calc;
        ASSERT_TRUE(editor::Estimate_Recalc(model, calc, 0, result.string()).ok);
        const std::vector<Overhead_Block> recalculated = Design_Overheads(model);
        ASSERT_EQ(recalculated.size(), calculated.size());
        auto yen = [](double amount) { return static_cast<long long>(amount); };
        for (std::size_t b = 0; b < calculated.size(); ++b) {
            SCOPED_TRACE("諸経費 " + std::to_string(b + 1));
            EXPECT_EQ(yen(calculated[b].labour), yen(recalculated[b].base)) << "直接人件費";
            EXPECT_EQ(yen(calculated[b].overhead), yen(recalculated[b].overhead)) << "諸経費";
            EXPECT_EQ(yen(calculated[b].technical), yen(recalculated[b].technical)) << "技術経費";
        }
        ++checked;
    }
    EXPECT_EQ(checked, v.project ? 1 : 2);  // the surveying sample's design and the agricultural sample's
}

INSTANTIATE_TEST_SUITE_P(EveryVariant, Design_Overhead_Test, ::testing::ValuesIn(Design_Variants),
                         [](const ::testing::TestParamInfo<Design_Variant>& info) {
                             return std::to_string(info.index);
                         });

}  // namespace
