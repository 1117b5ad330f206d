// The sheet 内訳書 of nimboEdit's workbook as it prints, on estimates calculated as an estimator would: the
// shipped surveying sample, that sample made a design of its own (of 58 items, and of a few), in either
// statement type, and the magnetic sample, which has no design work. Every text of its pages readable (6
// points at the least on paper) and whole, a long name wrapped over the rows it takes; an estimate without
// design work has no page of it, in the preview or in the saved workbook.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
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
    const QImage device(1, 1, QImage::Format_RGB32);
    const double scale = Print_Scale(sheet);
    std::vector<std::string> found;
    for (const Page_Cells& page : Paginate(sheet))
        for (const Placed_Text& text : Page_Texts(sheet, page, &device)) {
            const std::string where =
                sheet.Name() + "!" + workbook::Cell_Name(text.row, text.col) + " " + text.text.toStdString();
            // The page sets its fonts for a painter in points (Cell_Font): the size on paper is the font's
            // on the device, scaled as the page prints.
            const double size = text.font.pointSizeF() * device.logicalDpiY() / 72 * scale;
            if (size < least) found.push_back(where + " (" + std::to_string(size) + " pt)");
            if (!(text.flags & Qt::TextWordWrap)) continue;
            const QRectF needed =
                QFontMetricsF(text.font, &device).boundingRect(text.room, text.flags, text.text);
            if (needed.height() > text.room.height() + 0.01 || needed.width() > text.room.width() + 0.01)
                found.push_back(where);
        }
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
    {"測量サンプル", 0, {}, 4, "separate_sheet_summary_"},
    {"測量サンプル、明細タイプ", 1, {}, 4, "separate_sheet_detail_"},
    {"設計のみ 58 項目", 0, test_support::Design_Only, 4, ""},
    {"設計のみ 58 項目、明細タイプ", 1, test_support::Design_Only, 4, ""},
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

// The magnetic sample has no design work: with the design to go on 内訳書, the workbook still holds the
// sheet (the preview and the save keep 鑑, 内訳書 and 計算書) but no page of it prints, in the preview or
// from the saved workbook, which has no print area on it.
TEST(Separate_Sheet_Print, AnEstimateWithoutDesignWorkPrintsNoPageOfIt) {
    test_support::App();
    Separate_Build built("サンプル磁気探査.ork", 0);
    ASSERT_TRUE(built.workbook->built);
    editor_excel::Excel_Context& ctx = built.Ctx();
    const std::vector<std::string> sheets = editor_excel::Output_Sheets(ctx);
    ASSERT_EQ(sheets, (std::vector<std::string>{"鑑", "内訳書", "計算書"}));
    workbook::Sheet& sheet = ctx.Sheet_Named("内訳書");
    EXPECT_FALSE(sheet.Page().print_area);
    EXPECT_EQ(Paginate(sheet).size(), 0u);
    int statement_pages = 0;
    for (const Job_Page& page : Job_Pages(*ctx.book, sheets)) {
        EXPECT_NE(page.sheet, &sheet) << page.cells.first_row << "-" << page.cells.last_row;
        statement_pages += page.sheet->Name() == "計算書" ? 1 : 0;
    }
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
    workbook::Sheet* kept = read.book->Find_Sheet("内訳書");
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->Page().print_area);
    EXPECT_FALSE(kept->Used_Range());
    EXPECT_EQ(Paginate(*kept).size(), 0u);
}

}  // namespace
}  // namespace workbook_view
