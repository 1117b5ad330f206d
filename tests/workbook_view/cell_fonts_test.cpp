// The fonts of the drawn sheets: the fonts a workbook names drawn by the installed fonts with their widths,
// and the heading row of a detail breakdown block, each labour-class name and caption whole in its cell.
#include "platform/workbook_view/cell_fonts.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "editor/excel/breakdown_blocks.h"
#include "editor/excel/table_lines.h"
#include "editor/excel/template_sheet_list.h"
#include "editor/excel/workbook_build.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_recalc.h"
#include "editor/model/nimbo_calc.h"
#include "platform/workbook/number_format.h"
#include "platform/workbook/xlsx.h"
#include "platform/workbook_view/sheet_view.h"
#include "support/fixture_workbook.h"
#include "support/statement_fixture.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace workbook_view {
namespace {

namespace fs = std::filesystem;

TEST(Cell_Fonts, WorkbookFontsAreDrawnByTheInstalledFontsOfTheirWidths) {
    test_support::App();
    struct Case {
        const char* name;
        const char* family;
    };
    const Case cases[] = {
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"MS PGothic", "IPAPGothic"},
        {"MS Pゴシック", "IPAPGothic"},
        {"ＭＳ ゴシック", "IPAGothic"},
        {"ms gothic", "IPAGothic"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"},
        {"MS PMincho", "IPAPMincho"},
        {"ＭＳ 明朝", "IPAMincho"},
        {"MS Mincho", "IPAMincho"},
        {"IPA明朝", "IPAMincho"},
        {"IPA P明朝", "IPAPMincho"},
        {"IPAPGothic", "IPAPGothic"},
        {"IPAゴシック", "IPAGothic"},
        {"", "IPAPGothic"},
        {"ＨＧ丸ゴシックM-PRO", "IPAPGothic"},
        {"HGS明朝E", "IPAPMincho"},
        {"DejaVu Sans", "DejaVu Sans"},
    };
    for (const Case& c : cases) EXPECT_EQ(Installed_Family(c.name).toStdString(), c.family) << c.name;

    // Every font the shipped template and cover workbooks name (and the default of an unstyled cell) is drawn
    // by its IPA counterpart, which is installed.
    std::set<std::string> names{workbook::Font{}.name};
    std::vector<std::string> books{"brevak.org"};
    for (std::string_view cover : editor_excel::Cover_Book_Names) books.emplace_back(cover);
    for (const std::string& book : books) {
        const fs::path file =
            fs::path(VALKARO_PROGRAM_DIR) / fs::path(std::u8string(book.begin(), book.end()));
        workbook::Read_Result read = workbook::Read_Xlsx_File(file);
        ASSERT_TRUE(read.ok()) << book << ": " << read.message;
        for (const workbook::Style& style : read.book->Styles()) names.insert(style.font.name);
    }
    const QImage device(1, 1, QImage::Format_RGB32);
    for (const std::string& name : names) {
        const QFont font = Cell_Font(workbook::Font{name, 10, false, false, false}, &device);
        EXPECT_TRUE(font.family().startsWith("IPA")) << name << " → " << font.family().toStdString();
        EXPECT_EQ(QFontInfo(font).family().toStdString(), font.family().toStdString())
            << name << " is not installed";
    }
}

// A text that shrinks to fit is set no wider than its room, though the page draws its fonts at whole points,
// so that the size in proportion to the room may draw at the point above it; and not much smaller.
TEST(Cell_Fonts, AShrunkTextFitsItsRoom) {
    test_support::App();
    const QImage device(1, 1, QImage::Format_RGB32);
    struct Case {
        const char* text;
        double size, room;
    };
    const Case cases[] = {
        {"　　　河川定期縦断測量 直接水準", 10, 136.25},
        {"　　　河川定期横断測量 直接水準（平地）", 10, 136.25},
        {"28,902,990×2.95％", 10, 73.25},
        {"ボーリング・原位置試験・室内試験・解析（市場単価と標準歩掛）", 12, 278.25},
        {"技師（Ｃ）", 10, 43.25},
    };
    for (const Case& c : cases) {
        workbook::Style style;
        style.font = workbook::Font{"IPA明朝", c.size, false, false, false};
        style.shrink_to_fit = true;
        const Set_Text set = Text_In_Cell(style, QString::fromUtf8(c.text), c.room, &device);
        EXPECT_GT(set.natural_width, c.room) << c.text;
        EXPECT_LE(set.width, c.room) << c.text;
        EXPECT_GE(set.width, 0.8 * c.room) << c.text;
    }
}

// nimboEdit's workbook of the design sample: its first detail block names eight labour classes, the sixth,
// "技師（Ｃ）", in column G, the narrowest of them (6 characters). Each heading of the row, the captions of
// the amount and the remarks in J and K included, is drawn in its cell whole: no wider than the room the cell
// leaves it, and made smaller by no more than a fifth where it has to shrink. A picture of the page is kept
// beside the tests.
TEST(Breakdown_Headings, EveryHeadingIsDrawnWholeWithinItsCell) {
    test_support::App();
    statement_fixture::Fixture_Workbook built;
    ASSERT_NO_FATAL_FAILURE(
        built.Build(fs::path(VALKARO_FIXTURES_DIR) / "domain_sekkei_calc" / "design_sample_detail.dat"));
    workbook::Sheet& sheet = *built.ctx.book->Find_Sheet("計算書");
    const std::optional<workbook::Cell_Pos> heading = sheet.Find("技師（Ｃ）");
    ASSERT_TRUE(heading);
    ASSERT_EQ(heading->col, 7);
    const std::vector<Page_Cells> pages = Paginate(sheet);
    const auto page = std::find_if(pages.begin(), pages.end(), [&](const Page_Cells& p) {
        return p.first_row <= heading->row && heading->row <= p.last_row;
    });
    ASSERT_NE(page, pages.end());
    const QImage image = Page_Image(sheet, static_cast<int>(page - pages.begin()), 144);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QString::fromStdString(
        (fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests" / "breakdown_headings.png").string())));

    for (int col = 1; col <= 11; ++col) {
        const workbook::Style& style = sheet.Style_Of(heading->row, col);
        const QString text = QString::fromStdString(
            workbook::Format_Value(sheet.Get_Value(heading->row, col), style.number_format));
        const std::string where = std::string(1, static_cast<char>('A' + col - 1)) + " " + text.toStdString();
        EXPECT_FALSE(text.isEmpty()) << where << " is empty";
        // The page draws on the image as this measures it.
        const double room = Column_Points(sheet, col) - 2 * Cell_Text_Margin;
        const Set_Text set = Text_In_Cell(style, text, room, &image);
        EXPECT_LE(set.width, room) << where << " is cut";
        EXPECT_GE(set.width, 0.8 * set.natural_width) << where << " shrinks too far";
    }
}

}  // namespace
}  // namespace workbook_view
