// Statements whose workbook runs past row 32,767 (the original's 16-bit rows), built as nimboEdit builds
// them, and builds that fail for a reason of no message of their own: each is told in Japanese.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "editor/excel/breakdown_blocks.h"
#include "editor/excel/table_lines.h"
#include "editor/excel/workbook_build.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_recalc.h"
#include "support/repeated_sample.h"
#include "support/shipped_sample.h"
#include "support/statement_fixture.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace editor_excel;

using statement_fixture::Recording_Window;

// The shipped surveying sample calculated 16 times over in the detail type: about 6,000 statement lines,
// whose workbook runs to about row 33,500 (the sample ten times over stops short of row 32,767).
TEST(Large_Statement, TheRepeatedSamplePastRow32767Builds) {
    test_support::Temp_Folder folder;
    test_support::Copy_Shipped_Program_Folder(folder.Path());
    fs::copy_file(statement_fixture::Shipped(), folder.Path() / "brevak.org");
    auto g = std::make_unique<valkaro::Global_Block>();
    ASSERT_TRUE(test_support::Open_Shipped_Sample(*g, folder.Path()));
    g->Initial_Settings.Option(10) = 1;
    g->Initial_Settings.Option(16) = 1;
    ASSERT_TRUE(valkaro::calc::Calc_Run(*g, test_support::Repeated_Sample_Generators(16)).result_written);
    const fs::path result = folder.Path() / "data" / "orsen_calc.dat";

    editor::Estimate_Model model;
    const editor::Read_Report read = editor::Estimate_File_Read(result, model);
    ASSERT_TRUE(read.ok) << read.detail;
    editor::nimboCalc calc;
    const editor::Recalc_Report recalculated = editor::Estimate_Recalc(model, calc, 0, result.string());
    ASSERT_TRUE(recalculated.ok) << recalculated.message;

    Recording_Window window;
    Excel_Context ctx;
    ctx.window = &window;
    ctx.program_folder = folder.Path();
    editor::Output_Settings settings;
    ASSERT_TRUE(Workbook_Build(ctx, model, settings, Statement_Passes(Breakdown_Pass)))
        << (window.messages.empty() ? "" : window.messages.back());
    EXPECT_TRUE(window.messages.empty()) << window.messages.front();

    workbook::Sheet& statement = ctx.Statement();
    const int last = ctx.Page_No * 25;
    EXPECT_GT(last, 32767);
    ASSERT_TRUE(statement.Used_Range());
    EXPECT_EQ(statement.Used_Range()->last_row, last);
    // The last page is numbered on its first row, and the amount on the front page, which adds up lines on
    // every page, is worked out.
    EXPECT_EQ(statement.Get_Formula(last - 24, 11), "Page " + std::to_string(ctx.Page_No - 1));
    int amount_row = 0;  // the front page's 金　　額 line
    for (int row = 1; row <= 25 && amount_row == 0; ++row)
        if (workbook::Value_Text(statement.Get_Value(row, 1)) == "金　　額") amount_row = row;
    ASSERT_NE(amount_row, 0);
    const workbook::Value total = statement.Get_Value(amount_row, 2);
    ASSERT_TRUE(total.Is_Number()) << workbook::Value_Text(total);
    EXPECT_GT(total.number, 0);
}

// A failure that is not one of the build's own still ends the build with a message the estimator reads.
TEST(Large_Statement, EveryFailureIsToldInJapanese) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        std::string told;
    };
    const Case cases[] = {
        {"memory", [] { throw std::bad_alloc(); }, "メモリが足りないため、計算書を作成できませんでした。"},
        {"a library's exception", [] { throw std::out_of_range("vector::_M_range_check"); },
         "計算書の作成中に予期しないエラーがありました（vector::_M_range_check）。"},
        {"the file system's",
         [] {
             throw fs::filesystem_error("status", fs::path("/p/brevak.go"),
                                        std::make_error_code(std::errc::too_many_symbolic_link_levels));
         },
         "計算書の作成中に予期しないエラーがありました（/p/brevak.go：リンクが多すぎるか循環しています）。"},
        {"anything else", [] { throw 7; }, "計算書の作成中に予期しないエラーがありました。"},
        {"the build's own", [] { throw Build_Error("シート「新内訳横」がありません"); },
         "シート「新内訳横」がありません"},
    };
    for (const Case& c : cases) {
        test_support::Temp_Folder folder;
        Recording_Window window;
        Excel_Context ctx;
        ctx.window = &window;
        ctx.program_folder = folder.Path();
        editor::Estimate_Model model;
        editor::Output_Settings settings;
        bool built = true;
        EXPECT_NO_THROW(built = Workbook_Build(ctx, model, settings, {},
                                               [&](const fs::path&) -> Copy_Result {
                                                   c.fail();
                                                   return {};
                                               }))
            << c.what;
        EXPECT_FALSE(built) << c.what;
        ASSERT_EQ(window.messages.size(), 1u) << c.what;
        EXPECT_EQ(window.messages[0], "計算書作成|" + c.told) << c.what;
        EXPECT_EQ(ctx.book, nullptr) << c.what;
    }
}

}  // namespace
