// The sheet 内訳書 of nimboEdit's workbook as it prints, on estimates calculated as an estimator would: the
// shipped surveying sample, that sample made a design of its own (of 58 items, and of a few), in either
// statement type, and the magnetic sample, which has no design work. Every text of its pages readable (6
// points at the least on paper) and whole, a long name wrapped over the rows it takes; an estimate without
// design work has no page of it, in the preview or in the saved workbook; the statement 計算書 beside it
// prints no page without entries.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "editor/excel/output_file.h"
#include "platform/workbook/cell_ref.h"
#include "platform/workbook/xlsx.h"
#include "platform/workbook_view/print_preview.h"
#include "platform/workbook_view/sheet_view.h"
#include "statement_totals/read_and_build.h"
#include "support/cut_texts.h"
#include "support/own_estimates.h"
#include "support/program_folder_calc.h"
#include "support/separate_sheet.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace workbook_view {
namespace {

namespace fs = std::filesystem;

// A picture kept for a person to look at, in the tests folder of the build.
QString Picture_File(const std::string& name) {
    return QString::fromStdString((fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests" / name).string());
}

// A shipped sample, changed as `change` says, calculated in a copy of the program folder in the statement
// type `type` and built by nimboEdit with the design on 内訳書.
struct Separate_Build {
    test_support::Temp_Folder temp;
    editor::Estimate_Model model;
    std::unique_ptr<statement_totals::Editor_Build> workbook;
    Separate_Build(const std::string& project, int type,
                   const std::function<void(valkaro::Global_Block&)>& change = {}) {
        const fs::path result =
            test_support::Calculate_In_Program_Copy(temp.Path(), project, type, false, change);
        EXPECT_TRUE(statement_totals::Read_And_Recalculate(result, model));
        workbook = std::make_unique<statement_totals::Editor_Build>(temp.Path(), model, true);
        EXPECT_TRUE(workbook->built) << workbook->Told();
    }
    editor_excel::Excel_Context& Ctx() { return workbook->ctx; }
};

// "内訳書!A31 text (5.2 pt)" for each text of the sheet's pages set smaller than `least` points on paper, and
// "内訳書!A31 text" for each wrapped text its cell cannot hold.
std::vector<std::string> Unreadable_Texts(workbook::Sheet& sheet, double least) {
    std::vector<std::string> found;
    for (const Page_Cells& page : Paginate(sheet))
        test_support::Unreadable_Page_Texts(sheet, page, least, found);
    return found;
}

struct Print_Case {
    const char* name;
    int type;
    std::function<void(valkaro::Global_Block&)> change;
    int pages;
    const char* pictures;  // the pictures' names, with the page's number; none when empty
};

const Print_Case Print_Cases[] = {
    {"測量サンプル", 0, {}, 5, "separate_sheet_summary_"},
    {"測量サンプル、明細タイプ", 1, {}, 5, "separate_sheet_detail_"},
    {"設計のみ 58 項目", 0, test_support::Design_Only, 5, ""},
    {"設計のみ 58 項目、明細タイプ", 1, test_support::Design_Only, 5, ""},
    {"道路設計と交差点設計", 0, test_support::Road_Design, 1, ""},
    {"道路設計と交差点設計、明細タイプ", 1, test_support::Road_Design, 1, ""},
};

// Every page of the form prints on a page of its own; every text is 6 points at the least and whole, a name
// too long for its row over the rows it takes (the "(PC)単純プレテンションＴ桁橋(5～35m)" among
// them); every number whole. The pictures of the sample's pages, as the preview shows them, are kept beside
// the tests.
TEST(Separate_Sheet_Print, EveryTextOfEveryPageReadableAndWhole) {
    test_support::App();
    for (const Print_Case& c : Print_Cases) {
        SCOPED_TRACE(c.name);
        Separate_Build built("サンプル測量.ork", c.type, c.change);
        ASSERT_TRUE(built.workbook->built);
        workbook::Workbook& book = *built.Ctx().book;
        workbook::Sheet& sheet = built.Ctx().Sheet_Named("内訳書");

        const std::vector<Page_Cells> pages = Paginate(sheet);
        ASSERT_EQ(pages.size(), static_cast<std::size_t>(c.pages));
        for (std::size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(pages[p].first_row, static_cast<int>(p) * 60 + 1);
            EXPECT_EQ(pages[p].last_row, static_cast<int>(p + 1) * 60);
        }
        EXPECT_EQ(Unreadable_Texts(sheet, 6), std::vector<std::string>{});
        EXPECT_EQ(test_support::Cut_Texts(book, {"内訳書"}), std::vector<std::string>{});
        if (c.change == nullptr) {
            const std::optional<workbook::Cell_Pos> long_name =
                sheet.Find("(PC)単純プレテンションＴ桁橋(5～35m)");
            ASSERT_TRUE(long_name);
            EXPECT_GT(test_support::Cell_Box(sheet, long_name->row, 1).last_row, long_name->row);
        }

        if (!*c.pictures) continue;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<Print_Preview*>(QApplication::activeModalWidget());
            if (!preview) return;
            shown = true;
            if (auto* zoom = preview->findChild<QComboBox*>()) zoom->setCurrentText(QStringLiteral("100%"));
            for (int page = 0; page < c.pages; ++page) {
                preview->Show_Page(page);
                const QImage image = preview->Shown_Page();
                EXPECT_FALSE(image.isNull()) << page;
                image.save(Picture_File(c.pictures + std::to_string(page + 1) + ".png"));
            }
            preview->close();
        });
        Show_Print_Preview(book, {"内訳書"}, nullptr);
        EXPECT_TRUE(shown);
    }
}

// A name whose entry's upper row holds its row's heading, too long for its row, wraps below the heading over
// the rows it takes, at the size the long names beside it wrap at, rather than shrinking there: the
// agricultural sample's 「基本設計 Q＜2m3/S 概略路線の検討」, in either statement type.
TEST(Separate_Sheet_Print, ANameBelowItsRowsHeadingWraps) {
    test_support::App();
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        Separate_Build built("サンプル農林測量.ork", type);
        ASSERT_TRUE(built.workbook->built);
        workbook::Sheet& sheet = built.Ctx().Sheet_Named("内訳書");
        const std::optional<workbook::Cell_Pos> name = sheet.Find("基本設計 Q＜2m3/S 概略路線の検討");
        ASSERT_TRUE(name);
        const workbook::Range box = test_support::Cell_Box(sheet, name->row, 1);
        EXPECT_GT(box.last_row, name->row);
        const workbook::Style& style = sheet.Style_Of(name->row, 1);
        EXPECT_TRUE(style.wrap);
        EXPECT_FALSE(style.shrink_to_fit);
        EXPECT_EQ(style.font.size, 9);  // as every long name of the sheet wraps
        EXPECT_EQ(Unreadable_Texts(sheet, 6), std::vector<std::string>{});
    }
}

// The magnetic sample has no design work: with the design to go on 内訳書, the workbook has no such sheet,
// so no page of it prints, in the preview or from the saved workbook, which holds 鑑 and 計算書 alone (no
// blank tab of that name in a spreadsheet application).
TEST(Separate_Sheet_Print, AnEstimateWithoutDesignWorkHasNoSheetOfIt) {
    test_support::App();
    Separate_Build built("サンプル磁気探査.ork", 0);
    ASSERT_TRUE(built.workbook->built);
    editor_excel::Excel_Context& ctx = built.Ctx();
    const std::vector<std::string> sheets = editor_excel::Output_Sheets(ctx);
    ASSERT_EQ(sheets, (std::vector<std::string>{"鑑", "計算書"}));
    EXPECT_EQ(ctx.book->Find_Sheet("内訳書"), nullptr);
    int statement_pages = 0;
    for (const Job_Page& page : Job_Pages(*ctx.book, sheets))
        statement_pages += page.sheet->Name() == "計算書" ? 1 : 0;
    EXPECT_GT(statement_pages, 0);

    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<Print_Preview*>(QApplication::activeModalWidget());
        if (!preview) return;
        shown = true;
        EXPECT_EQ(preview->Page_Count(), static_cast<int>(Job_Pages(*ctx.book, sheets).size()));
        preview->close();
    });
    Show_Print_Preview(*ctx.book, sheets, nullptr);
    EXPECT_TRUE(shown);

    const fs::path saved = built.temp.Path() / "見積.xlsx";
    const workbook::Status status = editor_excel::Statement_Copy_Save(*ctx.book, saved);
    ASSERT_TRUE(status.ok) << status.message;
    workbook::Read_Result read = workbook::Read_Xlsx_File(saved);
    ASSERT_TRUE(read.ok()) << read.message;
    std::vector<std::string> kept = read.book->Sheet_Names();
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"計算書", "鑑"}));
}

// The page of 計算書 that says 設計業務 … 別紙　内訳書 is the last of the statement: the lines the design's
// rows leave empty there begin no page of ruled rows after it, and the statement's pages, in the preview and
// in the saved workbook, each show entries under their label "Page N", numbered on without a gap. What the
// statement carries is unchanged: its amount B10 is the workbook's without 内訳書 (the summary's and the
// cover's), and every reference from one sheet to another lands where it should: 内訳書's entry of 第 n 表
// on the per-unit line (and the 補正合計 line) of the block of 第 n 表, the design's title line on 内訳書's
// 合　　計, the cover on B10.
TEST(Separate_Sheet_Print, TheStatementBesideItPrintsNoPageWithoutEntries) {
    test_support::App();
    for (int type : {0, 1}) {
        SCOPED_TRACE(type == 1 ? "明細タイプ" : "集計タイプ");
        Separate_Build built("サンプル測量.ork", type);
        ASSERT_TRUE(built.workbook->built);
        editor_excel::Excel_Context& ctx = built.Ctx();
        workbook::Sheet& statement = ctx.Sheet_Named("計算書");
        workbook::Sheet& detail = ctx.Sheet_Named("内訳書");
        auto text = [](workbook::Sheet& sheet, int row, int col) {
            return workbook::Value_Text(sheet.Get_Value(row, col));
        };

        // Every page under its label shows an entry; "Page N" from the first body page on.
        auto pages_checked = [&](workbook::Sheet& sheet, const std::string& which) {
            SCOPED_TRACE(which);
            const std::vector<Page_Cells> pages = Paginate(sheet);
            ASSERT_GT(pages.size(), 2u);
            for (std::size_t p = 0; p < pages.size(); ++p) {
                const Page_Cells& page = pages[p];
                EXPECT_EQ(page.first_row % 50, 1) << page.first_row;
                if (p > 0) {
                    EXPECT_EQ(text(sheet, page.first_row, 11), "Page " + std::to_string(p));
                }
                bool entries = false;
                for (int row = page.first_row + 4; row <= page.last_row && !entries; ++row)
                    for (int col = page.first_col; col <= page.last_col && !entries; ++col)
                        entries = !sheet.Get_Formula(row, col).empty();
                EXPECT_TRUE(entries) << "page " << p + 1 << " of " << pages.size() << ", rows "
                                     << page.first_row << "-" << page.last_row << " has no entry";
            }
        };
        pages_checked(statement, "preview");
        const fs::path saved = built.temp.Path() / "見積.xlsx";
        const workbook::Status status = editor_excel::Statement_Copy_Save(*ctx.book, saved);
        ASSERT_TRUE(status.ok) << status.message;
        workbook::Read_Result read = workbook::Read_Xlsx_File(saved);
        ASSERT_TRUE(read.ok()) << read.message;
        ASSERT_NE(read.book->Find_Sheet("計算書"), nullptr);
        pages_checked(*read.book->Find_Sheet("計算書"), "saved");

        // The amount of the workbook without 内訳書, carried to the cover.
        editor::Estimate_Model whole;
        ASSERT_TRUE(
            statement_totals::Read_And_Recalculate(built.temp.Path() / "data" / "orsen_calc.dat", whole));
        statement_totals::Editor_Build without(built.temp.Path(), whole, false);
        ASSERT_TRUE(without.built) << without.Told();
        const double amount = statement.Get_Value(10, 2).number;
        EXPECT_EQ(amount, without.ctx.Sheet_Named("計算書").Get_Value(10, 2).number);
        EXPECT_GT(amount, 0);

        // The block of 第 n 表 that holds a row of the statement: n, or 0 above the first.
        auto block_of = [&](int row) {
            for (int at = row; at > 0; --at) {
                const std::string a = text(statement, at, 1);
                if (a.rfind("第 ", 0) == 0 && a.size() > 6 && a.compare(a.size() - 4, 4, " 表") == 0)
                    return std::stoi(a.substr(4));
            }
            return 0;
        };
        const std::regex reference("(計算書|内訳書)!\\$?([A-Z]+)\\$?([0-9]+)");
        int to_blocks = 0, to_total = 0, to_amount = 0;
        for (const std::string& name : editor_excel::Output_Sheets(ctx)) {
            workbook::Sheet& sheet = ctx.Sheet_Named(name);
            for (const auto& [row, line] : sheet.Rows())
                for (const auto& [col, cell] : line.cells) {
                    const std::string formula = sheet.Get_Formula(row, col);
                    for (std::sregex_iterator it(formula.begin(), formula.end(), reference), end; it != end;
                         ++it) {
                        const std::string where = name + "!" + workbook::Cell_Name(row, col) + " " + formula;
                        const int to_col = *workbook::Column_Number((*it)[2].str());
                        const int to_row = std::stoi((*it)[3].str());
                        if (name == "内訳書" && (*it)[1] == "計算書") {
                            // An entry: its reference 第 n 表参照 on its lower row.
                            const int lower = col == 10 ? row : row + 1;
                            const std::string ref = text(detail, lower, 11);
                            ASSERT_EQ(ref.rfind("第 ", 0), 0u) << where;
                            EXPECT_EQ(block_of(to_row), std::stoi(ref.substr(4))) << where;
                            // The per-unit line (named in A in a detail block, in B in the others) or
                            // the 補正合計 line.
                            const std::string line = text(statement, to_row, 1) + text(statement, to_row, 2);
                            if (col == 10)
                                EXPECT_NE(line.find("当たり"), std::string::npos) << where << ": " << line;
                            else
                                EXPECT_EQ(text(statement, to_row, 1), "補正合計") << where;
                            ++to_blocks;
                        } else if (name == "計算書" && (*it)[1] == "内訳書") {
                            EXPECT_EQ(text(statement, row, 11), "別紙　内訳書") << where;
                            EXPECT_EQ(text(detail, to_row, 1), "合　　計") << where;
                            EXPECT_EQ(to_col, 11) << where;
                            EXPECT_EQ(statement.Get_Value(row, col).number,
                                      detail.Get_Value(to_row, to_col).number)
                                << where;
                            ++to_total;
                        } else if (name == "鑑" && (*it)[1] == "計算書") {
                            // The job title B8, or the amount B10.
                            const std::string to = workbook::Cell_Name(to_row, to_col);
                            EXPECT_TRUE(to == "B8" || to == "B10") << where;
                            if (formula == "=計算書!B10") {
                                EXPECT_EQ(sheet.Get_Value(row, col).number, amount);
                                ++to_amount;
                            }
                        } else {
                            ADD_FAILURE() << "a reference of no known kind: " << where;
                        }
                    }
                }
        }
        EXPECT_GE(to_blocks, 58);
        EXPECT_EQ(to_total, 1);
        EXPECT_EQ(to_amount, 1);
    }
}

}  // namespace
}  // namespace workbook_view
