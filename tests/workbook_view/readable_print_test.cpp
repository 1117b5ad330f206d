// The printed workbooks of the shipped samples as nimboEdit and brevak build them, in either statement type:
// no text of a page is set smaller than 6 points on paper, in the preview or in the saved workbook read back,
// a text that shrinks to fit its cell is whole, and the pages of the forms keep their rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/excel/output_file.h"
#include "excel_output/output_commands.h"
#include "platform/workbook/cell_ref.h"
#include "platform/workbook/xlsx.h"
#include "platform/workbook_view/sheet_view.h"
#include "statement_totals/read_and_build.h"
#include "support/cut_texts.h"
#include "support/program_folder_calc.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace workbook_view {
namespace {

namespace fs = std::filesystem;

// "sheet!K31 text (4.1 pt)" for each text of the named sheets' pages under `least` points on paper, and
// "sheet!K31 text" for each wrapped text its cell does not hold.
std::vector<std::string> Small_Texts(workbook::Workbook& book, const std::vector<std::string>& sheets,
                                     double least) {
    std::vector<std::string> found;
    for (const Job_Page& page : Job_Pages(book, sheets))
        test_support::Unreadable_Page_Texts(*page.sheet, page.cells, least, found);
    return found;
}

// The pages of each sheet end where its form breaks them: at a manual break or the end of its print area.
std::vector<std::string> Broken_Pages(workbook::Workbook& book, const std::vector<std::string>& sheets) {
    std::vector<std::string> broken;
    for (const std::string& name : sheets) {
        workbook::Sheet* sheet = book.Find_Sheet(name);
        if (!sheet) continue;
        const std::vector<Page_Cells> pages = Paginate(*sheet);
        const auto& breaks = sheet->Page().row_breaks;
        for (std::size_t p = 0; p + 1 < pages.size(); ++p)
            if (pages[p].first_col == pages[p + 1].first_col && !breaks.count(pages[p].last_row))
                broken.push_back(name + " " + std::to_string(pages[p].first_row) + "-" +
                                 std::to_string(pages[p].last_row));
    }
    return broken;
}

// A build of a workbook: nimboEdit's (with the design on 内訳書 or not), or brevak's layout 1 or 3 (layouts 1
// and 2 read the summary type only).
struct Builder {
    const char* name;
    int brevak_layout;  // 0: nimboEdit's workbook
    bool separate;
};
constexpr Builder Editor{"nimboEdit", 0, false}, Editor_Separate{"nimboEdit 内訳書", 0, true},
    Brevak_1{"brevak 1", 1, false}, Brevak_3{"brevak 3", 3, false};

struct Built_Pages {
    Builder builder;
    std::size_t pages;          // printed pages, 鑑 and 内訳書 among them
    std::string unfitted = {};  // a remark with nowhere to break that its column does not hold at 6 points
};
struct Sample {
    const char* project;
    int type;  // 0 summary, 1 detail
    std::vector<Built_Pages> builds;
};
const Sample Samples[] = {
    {"サンプル測量.ork", 1, {{Editor, 156}, {Editor_Separate, 148, "28,236,210×2.95％"}, {Brevak_3, 156}}},
    {"サンプル磁気探査.ork", 0, {{Editor, 38}, {Brevak_1, 21}}},
};

TEST(Readable_Print, NoTextOfThePrintedSamplesUnderSixPoints) {
    test_support::App();
    for (const Sample& sample : Samples) {
        test_support::Temp_Folder temp;
        const fs::path result =
            test_support::Calculate_In_Program_Copy(temp.Path(), sample.project, sample.type);
        editor::Estimate_Model model;
        ASSERT_TRUE(statement_totals::Read_And_Recalculate(result, model));
        for (const auto& [builder, pages, unfitted] : sample.builds) {
            const std::string name =
                std::string(sample.project) + " type " + std::to_string(sample.type) + " " + builder.name;
            SCOPED_TRACE(name);
            std::unique_ptr<statement_totals::Editor_Build> editor;
            std::unique_ptr<statement_totals::Brevak_Build> brevak;
            editor_excel::Excel_Context* ctx = nullptr;
            std::vector<std::string> sheets;
            if (builder.brevak_layout == 0) {
                editor =
                    std::make_unique<statement_totals::Editor_Build>(temp.Path(), model, builder.separate);
                ASSERT_TRUE(editor->built) << editor->Told();
                ctx = &editor->ctx;
                sheets = editor_excel::Output_Sheets(*ctx);
            } else {
                brevak = std::make_unique<statement_totals::Brevak_Build>(temp.Path(), result,
                                                                          builder.brevak_layout);
                ASSERT_EQ(brevak->built.outcome, brevak::Build_Outcome::Built)
                    << brevak->Told() << brevak->built.read.message << brevak->built.read.detail;
                ctx = &brevak->ctx;
                sheets = brevak::Preview_Sheets(*ctx->book, builder.brevak_layout);
            }
            workbook::Workbook& book = *ctx->book;
            const std::string allowed = unfitted.empty() ? std::string() : " " + unfitted + " (";
            auto small_texts = [&](workbook::Workbook& printed) {
                std::vector<std::string> small = Small_Texts(printed, sheets, 6);
                std::erase_if(small, [&](const std::string& text) {
                    return !allowed.empty() && text.find(allowed) != std::string::npos;
                });
                return small;
            };
            EXPECT_EQ(small_texts(book), std::vector<std::string>{});
            EXPECT_EQ(Job_Pages(book, sheets).size(), pages);
            EXPECT_EQ(Broken_Pages(book, sheets), std::vector<std::string>{});

            // The saved workbook, read back, prints the same.
            const fs::path saved = temp.Path() / "見積.xlsx";
            ASSERT_TRUE(workbook::Write_Xlsx_File(book, saved).ok);
            workbook::Read_Result read = workbook::Read_Xlsx_File(saved);
            ASSERT_TRUE(read.ok()) << read.message;
            EXPECT_EQ(small_texts(*read.book), std::vector<std::string>{});
        }
    }
}

}  // namespace
}  // namespace workbook_view
