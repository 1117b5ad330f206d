// Sheet drawing: pages cut by the page setup, a page rendered to PNG (offscreen) and PDF output.
#include "platform/workbook_view/sheet_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "common/dates.h"
#include "platform/workbook/number_format.h"
#include "platform/workbook/readable_text.h"
#include "support/test_app.h"

namespace workbook_view {
namespace {

using namespace workbook;

// Dark pixels of a page picture within `box`.
int Dark_Pixels(const QImage& image, const QRect& box) {
    int dark = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++dark;
    return dark;
}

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
    EXPECT_GT(Dark_Pixels(image, image.rect()), 500);
    ASSERT_TRUE(image.save("workbook_view_page1.png"));
    EXPECT_TRUE(Page_Image(*sheet, 5, 96).isNull());
}

// Dark pixels in the band below the bottom margin, where only the footer is drawn.
int Footer_Ink(Sheet& sheet) {
    const double dpi = 96;
    QImage image = Page_Image(sheet, 0, dpi);
    const int from = static_cast<int>(image.height() - sheet.Page().margin_bottom * dpi) + 1;
    return Dark_Pixels(image, QRect(QPoint(0, from), QPoint(image.width() - 1, image.height() - 1)));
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

// A sheet "表" of narrow columns, for the texts a page sets.
class Sheet_Texts : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::App();
        book.Add_Sheet("表", &sheet);
    }
    // The print area A1 to (last_row, last_col); the columns A to `columns` `width` characters wide.
    void Area(int last_row, int last_col, int columns, double width) {
        sheet->Page().print_area = Range{1, 1, last_row, last_col};
        for (int c = 1; c <= columns; ++c) sheet->Set_Column_Width(c, width);
    }
    std::vector<Placed_Text> Texts(const Page_Cells& page) { return Page_Texts(*sheet, page, &device); }

    Workbook book;
    Sheet* sheet = nullptr;
    const QImage device{1, 1, QImage::Format_RGB32};
};

// One row per case on a sheet of narrow columns A..F (the print area), each text far wider than its cell.
struct Spill_Case {
    const char* what;
    int col;  // of the text, in row = the case's place + 1
    const char* text;
    H_Align align;
    std::vector<int> filled;  // neighbours with a value
    int first, last;          // the columns the text may cover
    std::function<void(Sheet&, int row)> also;
};

const char* const Long_Text = "地域差による変化率＝";

std::vector<Spill_Case> Spill_Cases() {
    auto merge_cd = [](Sheet& sheet, int row) { sheet.Merge(Range{row, 3, row, 4}); };
    auto merge_bc = [](Sheet& sheet, int row) { sheet.Merge(Range{row, 2, row, 3}); };
    auto wrap = [](Sheet& sheet, int row) {
        Style style = sheet.Style_Of(row, 2);
        style.wrap = true;
        sheet.Set_Style(Range{row, 2, row, 2}, style);
    };
    auto shrink = [](Sheet& sheet, int row) { sheet.Set_Shrink_To_Fit(Range{row, 2, row, 2}, true); };
    auto formula_in_d = [](Sheet& sheet, int row) { sheet.Set_Formula(row, 4, "=\"\""); };
    return {
        {"left: over the empty cells to the print area's edge", 2, Long_Text, H_Align::Left, {}, 2, 6, {}},
        {"general alignment of a text: as left", 2, Long_Text, H_Align::General, {}, 2, 6, {}},
        {"left: up to the first filled cell", 2, Long_Text, H_Align::Left, {5}, 2, 4, {}},
        {"left: not over a formula, even one that shows nothing",
         2,
         Long_Text,
         H_Align::Left,
         {},
         2,
         3,
         formula_in_d},
        {"left: not over a merged range", 2, Long_Text, H_Align::Left, {}, 2, 2, merge_cd},
        {"right: to the print area's left edge", 5, Long_Text, H_Align::Right, {}, 1, 5, {}},
        {"right: up to the first filled cell", 5, Long_Text, H_Align::Right, {2}, 3, 5, {}},
        {"centre: both ways", 3, Long_Text, H_Align::Center, {}, 1, 6, {}},
        {"centre: cut on the side of a filled cell", 3, Long_Text, H_Align::Center, {2, 5}, 3, 4, {}},
        {"a text that fits stays in its cell", 2, "率", H_Align::Left, {}, 2, 2, {}},
        {"a merged range does not spill", 2, Long_Text, H_Align::Left, {}, 2, 3, merge_bc},
        {"a wrapped text does not spill", 2, Long_Text, H_Align::Left, {}, 2, 2, wrap},
        {"a shrunk text does not spill", 2, Long_Text, H_Align::Left, {}, 2, 2, shrink},
        {"the print area's last column does not spill out of it", 6, Long_Text, H_Align::Left, {}, 6, 6, {}},
    };
}

// The cases' sheet: columns of 5 characters, one case a row from row 2, with a neighbour beyond the print
// area (G) empty.
class Spill_Texts : public Sheet_Texts {
  protected:
    void SetUp() override {
        Sheet_Texts::SetUp();
        Area(40, 6, 7, 5);
        for (std::size_t k = 0; k < cases.size(); ++k) {
            const Spill_Case& c = cases[k];
            const int row = static_cast<int>(k) + 2;
            sheet->Set_Text(row, c.col, c.text);
            sheet->Set_Horizontal_Alignment(Range{row, c.col, row, c.col}, c.align);
            for (int filled : c.filled) sheet->Set_Text(row, filled, "x");
            if (c.also) c.also(*sheet, row);
        }
    }
    const std::vector<Spill_Case> cases = Spill_Cases();
};

TEST_F(Spill_Texts, TextsSpillOverTheEmptyCellsInTheirDirection) {
    const std::vector<Page_Cells> pages = Paginate(*sheet);
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<Placed_Text> texts = Texts(pages[0]);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Spill_Case& c = cases[k];
        const int row = static_cast<int>(k) + 2;
        const auto it = std::find_if(texts.begin(), texts.end(),
                                     [&](const Placed_Text& t) { return t.row == row && t.col == c.col; });
        ASSERT_NE(it, texts.end()) << c.what;
        EXPECT_EQ(std::make_pair(it->first_col, it->last_col), std::make_pair(c.first, c.last)) << c.what;
        // What it may cover on the page is those columns.
        double left = 0, right = 0;
        for (int col = 1; col <= c.last; ++col) (col < c.first ? left : right) += Column_Points(*sheet, col);
        EXPECT_NEAR(it->clip.left(), left, 1e-9) << c.what;
        EXPECT_NEAR(it->clip.right(), left + right, 1e-9) << c.what;
    }
}

// Dark pixels of a page picture within a cell's box, its edges left out.
int Ink_In_Cell(const QImage& image, const Sheet& sheet, int row, int col, double dpi) {
    double x = sheet.Page().margin_left * 72, y = sheet.Page().margin_top * 72;
    for (int c = 1; c < col; ++c) x += Column_Points(sheet, c);
    for (int r = 1; r < row; ++r) y += Row_Points(sheet, r);
    const double k = dpi / 72;
    return Dark_Pixels(image, QRect(QPoint(static_cast<int>(x * k) + 2, static_cast<int>(y * k) + 2),
                                    QPoint(static_cast<int>((x + Column_Points(sheet, col)) * k) - 3,
                                           static_cast<int>((y + Row_Points(sheet, row)) * k) - 3)));
}

// The page draws the texts where they spill: ink in the neighbours a text spills over, left, right and both
// ways, and none past a filled or merged neighbour.
TEST_F(Spill_Texts, SpilledTextsAreDrawnOverTheirNeighbours) {
    const double dpi = 144;
    const QImage image = Page_Image(*sheet, 0, dpi);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Spill_Case& c = cases[k];
        const int row = static_cast<int>(k) + 2;
        for (int col = 1; col <= 7; ++col) {
            if (col == c.col || std::count(c.filled.begin(), c.filled.end(), col)) continue;
            // The text's first and last neighbours may be reached by a part of it or not at all.
            const bool inside = col > c.first && col < c.last && col != c.col;
            const bool beyond = col < c.first || col > c.last;
            const int ink = Ink_In_Cell(image, *sheet, row, col, dpi);
            if (inside) {
                EXPECT_GT(ink, 10) << c.what << ": column " << col;
            } else if (beyond) {
                EXPECT_EQ(ink, 0) << c.what << ": column " << col;
            }
        }
    }
}

// Numbers never spill: one that does not fit its cell shows fewer digits in the General format, "#" in
// any other, within its cell.
TEST_F(Sheet_Texts, NumbersThatDoNotFitStayInTheirCell) {
    Area(5, 4, 4, 8);
    sheet->Set_Number(2, 2, 123456789012.0);
    sheet->Set_Number(3, 2, 123456789012.0);
    sheet->Set_Number_Format(Range{3, 2, 3, 2}, "#,##0");
    std::map<int, std::string> shown;
    for (const Placed_Text& text : Texts(Paginate(*sheet)[0])) {
        EXPECT_EQ(std::make_pair(text.first_col, text.last_col), std::make_pair(2, 2)) << text.row;
        shown[text.row] = text.text.toStdString();
    }
    EXPECT_NE(shown[2].find("E+11"), std::string::npos) << shown[2];
    EXPECT_EQ(shown[3].find_first_not_of('#'), std::string::npos) << shown[3];
}

// A text that spills over the edge of its page, where the print area goes on to the next page, is cut at
// the edge and goes on there: the left-aligned text of B covers B..F, on the page of A..C up to its right
// edge and on the page of D..F from its left edge.
TEST_F(Sheet_Texts, ATextSpillsAcrossThePageEdge) {
    Area(5, 6, 6, 5);
    sheet->Set_Text(2, 2, "基準点設置 地上埋設（普通）基準点設置 地上埋設（普通）");
    const double column = Column_Points(*sheet, 1);
    const std::vector<Placed_Text> first = Texts(Page_Cells{1, 5, 1, 3});
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(std::make_pair(first[0].first_col, first[0].last_col), std::make_pair(2, 6));
    EXPECT_NEAR(first[0].clip.left(), column, 1e-9);
    EXPECT_NEAR(first[0].clip.right(), 3 * column, 1e-9);
    const std::vector<Placed_Text> next = Texts(Page_Cells{1, 5, 4, 6});
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(std::make_pair(next[0].first_col, next[0].last_col), std::make_pair(2, 6));
    EXPECT_NEAR(next[0].room.left(), -2 * column + Cell_Text_Margin, 1e-9);
    EXPECT_EQ(next[0].clip.left(), 0);
    EXPECT_NEAR(next[0].clip.right(), 3 * column, 1e-9);
}

// A text that wraps breaks into lines where the workbook layer breaks it, after the operators of a worked-out
// figure too, each line within the cell and as far below the one before as the readable pass measures them.
TEST_F(Sheet_Texts, AWrappedTextBreaksWhereTheWorkbookBreaksIt) {
    Area(5, 2, 2, 12);
    Style style;
    style.font.size = 9;
    style.wrap = true;
    sheet->Set_Style(Range{2, 2, 2, 2}, style);
    sheet->Set_Row_Height(2, 40);
    sheet->Set_Text(2, 2, "1.66×0.16+1.66×0.18");
    const std::vector<Placed_Text> texts = Texts(Paginate(*sheet)[0]);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text.toStdString(), "1.66×0.16+\n1.66×0.18");
    EXPECT_DOUBLE_EQ(texts[0].line_height, Wrapped_Line_Height(9));
    const QFontMetricsF metrics(texts[0].font, &device);
    for (const QString& line : texts[0].text.split(QLatin1Char('\n')))
        EXPECT_LE(metrics.horizontalAdvance(line), texts[0].room.width()) << line.toStdString();
}

// A sheet fitted to the width of its page fills it to the rounding of its scale: its last column stays on the
// page.
TEST_F(Sheet_Texts, AFittedSheetKeepsItsColumnsOnOnePage) {
    Area(5, 11, 11, 9.75);
    sheet->Set_Column_Width(3, 23.3);
    sheet->Page().fit_width = 1;
    for (const Page_Cells& page : Paginate(*sheet)) EXPECT_EQ(page.last_col, 11) << page.first_col;
}

// A merged range that begins above or left of a page is drawn once on it, in the part that lies on it.
TEST_F(Sheet_Texts, AMergedRangeAcrossThePageEdgesIsDrawnOnce) {
    Area(10, 6, 0, 0);
    sheet->Set_Text(2, 2, "表題");
    sheet->Merge(Range{2, 2, 6, 5});
    for (const Page_Cells& page :
         {Page_Cells{4, 10, 1, 6}, Page_Cells{1, 10, 4, 6}, Page_Cells{4, 10, 4, 6}}) {
        const std::vector<Placed_Text> texts = Texts(page);
        ASSERT_EQ(texts.size(), 1u) << page.first_row << "," << page.first_col;
        EXPECT_EQ(std::make_pair(texts[0].row, texts[0].col), std::make_pair(2, 2));
    }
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
