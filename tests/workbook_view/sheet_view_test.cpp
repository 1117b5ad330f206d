// Sheet drawing: pages cut by the page setup, a page rendered to PNG (offscreen) and PDF output.
#include "platform/workbook_view/sheet_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <filesystem>

#include "common/dates.h"
#include "platform/workbook/number_format.h"
#include "support/test_app.h"

namespace workbook_view {
namespace {

using namespace workbook;

// A statement-like sheet of 60 rows with a heading, borders, merged title and formulas.
void Fill(Workbook& book, Sheet*& sheet) {
    book.Add_Sheet("計算書", &sheet);
    sheet->Page().orientation = Orientation::Landscape;
    sheet->Page().print_area = Range{1, 1, 50, 11};
    sheet->Page().row_breaks = {25};
    for (int c = 1; c <= 11; ++c) sheet->Set_Column_Width(c, c == 2 ? 24 : 9);
    Style title;
    title.font.size = 16;
    title.font.bold = true;
    title.h_align = H_Align::Center;
    sheet->Set_Style(Range{2, 2, 2, 8}, title);
    sheet->Merge(Range{2, 2, 2, 8});
    sheet->Set_Text(2, 2, "設 計 業 務 積 算 書");
    sheet->Set_Text(1, 11, "Page 1");
    Style line;
    line.bottom = Border_Line::Thin;
    line.top = Border_Line::Thin;
    sheet->Set_Style(Range{5, 1, 20, 11}, line);
    for (int r = 5; r <= 20; ++r) {
        sheet->Set_Text(r, 2, "測量作業 " + std::to_string(r - 4));
        sheet->Set_Number(r, 8, 1.5 * r);
        sheet->Set_Number(r, 9, 12345.678);
        sheet->Set_Formula(r, 10, "=ROUNDDOWN($H" + std::to_string(r) + "*I" + std::to_string(r) + ",0)");
    }
    sheet->Set_Number_Format(Range{5, 10, 21, 10}, "###,##0 ");
    sheet->Set_Number_Format(Range{5, 8, 20, 8}, "###,##0.0#### ");
    sheet->Set_Text(21, 5, "合　計");
    sheet->Set_Formula(21, 10, "=SUM(J5:J20)");
    sheet->Set_Formula(22, 10, "2019/05/01");
    sheet->Set_Number_Format(Range{22, 10, 22, 10}, Era_Date_Format);
    sheet->Set_Text(30, 1, "二ページ目");
}

TEST(Sheet_View, PagesFollowThePrintAreaAndBreaks) {
    test_support::App();
    Workbook book;
    Sheet* sheet = nullptr;
    Fill(book, sheet);
    auto pages = Paginate(*sheet);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[0].first_row, 1);
    EXPECT_EQ(pages[0].last_row, 25);
    EXPECT_EQ(pages[1].first_row, 26);
    Workbook empty;
    Sheet* blank = nullptr;
    empty.Add_Sheet("空", &blank);
    EXPECT_TRUE(Paginate(*blank).empty());
}

TEST(Sheet_View, RenderedPageIsSavedAsPng) {
    test_support::App();
    Workbook book;
    Sheet* sheet = nullptr;
    Fill(book, sheet);
    QImage image = Page_Image(*sheet, 0, 96);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), image.height());  // landscape
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 500);
    ASSERT_TRUE(image.save("workbook_view_page1.png"));
    EXPECT_TRUE(Page_Image(*sheet, 5, 96).isNull());
}

// Dark pixels in the band below the bottom margin, where only the footer is drawn.
int Footer_Ink(Sheet& sheet) {
    const double dpi = 96;
    QImage image = Page_Image(sheet, 0, dpi);
    int from = static_cast<int>(image.height() - sheet.Page().margin_bottom * dpi) + 1, dark = 0;
    for (int y = from; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++dark;
    return dark;
}

TEST(Sheet_View, FooterIsDrawnBelowTheCells) {
    test_support::App();
    Workbook book;
    Sheet* sheet = nullptr;
    book.Add_Sheet("計算書", &sheet);
    sheet->Set_Text(1, 1, "本文");
    EXPECT_EQ(Footer_Ink(*sheet), 0);
    sheet->Page().footer = "&C- &P / &N -";
    EXPECT_GT(Footer_Ink(*sheet), 20);
}

TEST(Sheet_View, SheetsPrintToPdf) {
    test_support::App();
    Workbook book;
    Sheet* sheet = nullptr;
    Fill(book, sheet);
    Sheet* cover = nullptr;
    book.Add_Sheet("鑑", &cover);
    cover->Set_Formula(3, 2, "=計算書!J21");
    cover->Set_Number_Format(Range{3, 2, 3, 2}, "\\\\#,##0;");
    auto path = (std::filesystem::temp_directory_path() / "workbook_view_test.pdf").string();
    ASSERT_TRUE(Print_To_Pdf(book, {"鑑", "計算書", "ない"}, path).ok);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    file.close();
    std::filesystem::remove(path);
    EXPECT_FALSE(Print_To_Pdf(book, {"ない"}, path).ok);
}

}  // namespace
}  // namespace workbook_view
