// Texts and figures kept readable and whole: how wide a text is, where a line breaks it, and each case of the
// readable pass on a small sheet of pages of 20 rows.
#include "platform/workbook/readable_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/workbook/print_measure.h"
#include "platform/workbook/workbook.h"

namespace workbook {
namespace {

constexpr int Col_B = 2;

// A text's width in the fixed-pitch IPA fonts (and the fonts drawn by them) is half an em for a half-width
// character; in a proportional one each half-width character takes its own width, a digit 0.63 em.
TEST(Text_Ems, EachFontSetsItsOwnWidths) {
    struct Case {
        const char* text;
        const char* font;
        double ems;
    };
    const Case cases[] = {
        {"1,097,584,778", "IPA明朝", 6.5},
        {"1,097,584,778", "ＭＳ ゴシック", 6.5},
        {"1,097,584,778", "IPA P明朝", 10 * 0.63 + 3 * 0.265},
        {"1,097,584,778", "ＭＳ Ｐゴシック", 10 * 0.63 + 3 * 0.265},
        {"人・日", "IPA P明朝", 3},
        {"ｹｲｼﾞｮｳ", "IPA明朝", 3},
    };
    for (const Case& c : cases) EXPECT_NEAR(Text_Ems(c.text, c.font), c.ems, 1e-9) << c.text << " " << c.font;
}

// A Japanese text breaks between any two characters; a run of others (a number, "12×3") holds together but
// breaks after its operators; brackets and closing marks stay with what they enclose or follow.
TEST(Line_Pieces, ARemarkBreaksAfterItsOperators) {
    struct Case {
        const char* text;
        std::vector<std::string_view> pieces;
    };
    const Case cases[] = {
        {"1.66×0.16+1.66×0.18", {"1.66×", "0.16+", "1.66×", "0.18"}},
        {"直接調査費(2,968,770)×0.0215+45,451",
         {"直", "接", "調", "査", "費", "(2,968,770)×", "0.0215+", "45,451"}},
        {"28,236,210×2.95％", {"28,236,210×", "2.95％"}},
        {"2.4=12345m2/5000m2", {"2.4=", "12345m2/", "5000m2"}},
        {"技術経費率(%)=", {"技", "術", "経", "費", "率", "(%)="}},
        {"人・日", {"人・", "日"}},
        {"-1,234", {"-1,234"}},
        {"計上 する", {"計", "上", " ", "す", "る"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Line_Pieces(c.text), c.pieces) << c.text;
}

// A sheet of pages of 20 rows 15 points high, column B 10 characters wide (56.25 points, 52.25 for its
// text), every cell of B in a 10-point font of proportional widths that shrinks to fit; printed at 100 %.
Sheet& Form(Workbook& book) {
    Sheet* added = nullptr;
    EXPECT_TRUE(book.Add_Sheet("計算書", &added).ok);
    Sheet& sheet = *added;
    EXPECT_TRUE(sheet.Set_Column_Width(Col_B, 10).ok);
    for (int row = 1; row <= 40; ++row) EXPECT_TRUE(sheet.Set_Row_Height(row, 15).ok);
    Style style;
    style.font.size = 10;
    style.shrink_to_fit = true;
    EXPECT_TRUE(sheet.Set_Style(Range{1, Col_B, 40, Col_B}, style).ok);
    sheet.Page().print_area = Range{1, 1, 40, Col_B + 2};
    sheet.Page().row_breaks = {20};
    return sheet;
}

TEST(Keep_Readable, EachTextTakesTheSizeAndRoomItNeeds) {
    struct Case {
        const char* name;
        const char* text;  // a text, or none for `number`
        double number;
        const char* format;
        bool shrink_before;  // the form shrinks it to fit
        double size;         // the size it is set in after
        bool shrink, wrap;
        double row_height;  // of its row after
        bool fitted;
    };
    const Case cases[] = {
        {"fits as it is", "短い摘要", 0, "General", true, 10, true, false, 15, true},
        {"shrinks no further than 7 points", "あいうえおかき", 0, "General", true, 7, true, false, 15, true},
        {"wraps at 6 points, its row made taller", "合計×補正率（２）／（１．７）タイプ", 0, "General", true,
         6, false, true, 24.5, true},
        {"a remark breaks after its operators", "1.66×0.16+1.66×0.18", 0, "General", true, 6, false, true, 17,
         true},
        {"a figure set at the size that holds it", nullptr, 1234567890, "0", true, 8, true, false, 15, true},
        {"a figure the form does not shrink, too wide at its size", nullptr, 98765432, "#,##0", false, 9,
         true, false, 15, true},
        {"a figure no size of 6 points holds", nullptr, 12345678901234, "#,##0", true, 6, true, false, 15,
         false},
    };
    Workbook book;
    Sheet& sheet = Form(book);
    int row = 1;
    for (const Case& c : cases) {
        if (c.text)
            ASSERT_TRUE(sheet.Set_Text(row, Col_B, c.text).ok);
        else
            ASSERT_TRUE(sheet.Set_Number(row, Col_B, c.number).ok);
        ASSERT_TRUE(sheet.Set_Number_Format(Range{row, Col_B, row, Col_B}, c.format).ok);
        ASSERT_TRUE(sheet.Set_Shrink_To_Fit(Range{row, Col_B, row, Col_B}, c.shrink_before).ok);
        row += 2;
    }
    const std::vector<Cell_Pos> unfitted = Keep_Readable(sheet);
    row = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Style& style = sheet.Style_Of(row, Col_B);
        EXPECT_EQ(style.font.size, c.size);
        EXPECT_EQ(style.shrink_to_fit, c.shrink);
        EXPECT_EQ(style.wrap, c.wrap);
        EXPECT_EQ(sheet.Row_Height(row), c.row_height);
        EXPECT_EQ(std::find(unfitted.begin(), unfitted.end(), Cell_Pos{row, Col_B}) == unfitted.end(),
                  c.fitted);
        row += 2;
    }
}

// A text that neither shrinks nor wraps spills over the empty cells beside it; where the next one is filled
// it would be cut there, and shrinks to fit its own cell instead.
TEST(Keep_Readable, ATextItsNeighbourWouldCutShrinksToItsCell) {
    Workbook book;
    Sheet& sheet = Form(book);
    ASSERT_TRUE(sheet.Set_Column_Width(Col_B, 5).ok);  // 30 points, 26 for the text
    Style label;
    label.font.size = 11;
    ASSERT_TRUE(sheet.Set_Style(Range{1, Col_B, 3, Col_B}, label).ok);
    ASSERT_TRUE(sheet.Set_Text(1, Col_B, "人・日").ok);  // 33 points at 11
    ASSERT_TRUE(sheet.Set_Text(1, Col_B + 1, "3.0").ok);
    ASSERT_TRUE(sheet.Set_Text(3, Col_B, "人・日").ok);
    EXPECT_EQ(Keep_Readable(sheet), std::vector<Cell_Pos>{});
    EXPECT_EQ(sheet.Style_Of(1, Col_B).font.size, 8);
    EXPECT_TRUE(sheet.Style_Of(1, Col_B).shrink_to_fit);
    EXPECT_EQ(sheet.Style_Of(3, Col_B).font.size, 11);
    EXPECT_FALSE(sheet.Style_Of(3, Col_B).shrink_to_fit);
}

// A page already as tall as its paper gives no row more height: the text keeps shrinking from 6 points and
// is told among those that did not fit, and the page keeps its rows.
TEST(Keep_Readable, APageFullToItsPaperIsNotMadeLonger) {
    Workbook book;
    Sheet& sheet = Form(book);
    const double full = Printable_Of_Page(sheet.Page()).height / 20;
    for (int row = 21; row <= 40; ++row) ASSERT_TRUE(sheet.Set_Row_Height(row, full).ok);
    const std::string text = "直接人件費計の二パーセントに補正率を掛けて求めた額を一式として計上する";
    ASSERT_TRUE(sheet.Set_Text(30, Col_B, text + text + text).ok);
    EXPECT_EQ(Keep_Readable(sheet), (std::vector<Cell_Pos>{{30, Col_B}}));
    EXPECT_EQ(sheet.Row_Height(30), full);
    EXPECT_EQ(sheet.Style_Of(30, Col_B).font.size, 6);
    EXPECT_TRUE(sheet.Style_Of(30, Col_B).shrink_to_fit);
}

// On a sheet fitted to the width of its pages a figure too wide for its narrow column at 6 points on paper
// gets a wider column, which makes the page print smaller: the column holds the figure at the size that
// prints at 6 points at the new scale.
TEST(Keep_Readable, ANarrowColumnOfAFittedSheetIsWidenedForItsFigures) {
    Workbook book;
    Sheet& sheet = Form(book);
    ASSERT_TRUE(sheet.Set_Column_Width(1, 120).ok);  // wider than the paper: the page prints smaller
    ASSERT_TRUE(sheet.Set_Column_Width(Col_B, 5).ok);
    sheet.Page().fit_width = 1;
    ASSERT_TRUE(sheet.Set_Number(3, Col_B, 2595600).ok);
    ASSERT_TRUE(sheet.Set_Number_Format(Range{3, Col_B, 3, Col_B}, "#,##0 ").ok);
    const double before = Page_Scale(sheet);
    EXPECT_EQ(Keep_Readable(sheet), std::vector<Cell_Pos>{});
    EXPECT_LT(Page_Scale(sheet), before);
    const Style& style = sheet.Style_Of(3, Col_B);
    EXPECT_GE(style.font.size * Page_Scale(sheet), Least_Print_Size);
    EXPECT_LE(Text_Ems("2,595,600 ", style.font.name) * style.font.size, sheet.Column_Points(Col_B) - 4);
}

// A portrait page fitted to its width: a column of names 40 characters wide, and `columns` narrow columns
// of the largest amount the programs total, 999,999,999,999,999, in a 10-point font that does not shrink.
Sheet& Fifteen_Digits(Workbook& book, int columns) {
    Sheet* added = nullptr;
    EXPECT_TRUE(book.Add_Sheet("計算書", &added).ok);
    Sheet& sheet = *added;
    EXPECT_TRUE(sheet.Set_Column_Width(1, 40).ok);
    for (int col = 2; col <= columns + 1; ++col) EXPECT_TRUE(sheet.Set_Column_Width(col, 6).ok);
    Style figure;
    figure.font.size = 10;
    figure.number_format = "#,##0";
    EXPECT_TRUE(sheet.Set_Style(Range{1, 1, 25, columns + 1}, figure).ok);
    for (int row = 1; row <= 25; ++row) {
        EXPECT_TRUE(sheet.Set_Text(row, 1, "直接人件費").ok);
        for (int col = 2; col <= columns + 1; ++col)
            EXPECT_TRUE(sheet.Set_Number(row, col, 999999999999999).ok);
    }
    sheet.Page().print_area = Range{1, 1, 25, columns + 1};
    sheet.Page().fit_width = 1;
    sheet.Page().row_breaks = {25};
    return sheet;
}

// Five such columns are widened together, as far as the page needs to print every figure at 6 points or
// more at the smaller scale that makes it print at.
TEST(Keep_Readable, FifteenDigitsInNarrowColumnsPrintAtTheLeastSize) {
    Workbook book;
    Sheet& sheet = Fifteen_Digits(book, 5);
    const double before = Page_Scale(sheet);
    EXPECT_EQ(Keep_Readable(sheet), std::vector<Cell_Pos>{});
    const double scale = Page_Scale(sheet);
    EXPECT_LT(scale, before);
    for (int col = 2; col <= 6; ++col) {
        const Style& style = sheet.Style_Of(1, col);
        EXPECT_GE(style.font.size * scale, Least_Print_Size) << col;
        EXPECT_LE(Text_Ems("999,999,999,999,999", style.font.name) * style.font.size,
                  sheet.Column_Points(col) - 4)
            << col;
    }
    EXPECT_GE(sheet.Style_Of(1, 1).font.size * scale, Least_Print_Size);
}

// Seven would print the page at less than half its scale: the columns are widened as far as that, and the
// figures, which then still do not hold at 6 points, shrink to fit (never "###") and are told.
TEST(Keep_Readable, ThePageIsWidenedToHalfItsScaleAtTheMost) {
    Workbook book;
    Sheet& sheet = Fifteen_Digits(book, 7);
    const double before = Page_Scale(sheet);
    const std::vector<Cell_Pos> unfitted = Keep_Readable(sheet);
    EXPECT_EQ(unfitted.size(), 25u * 7);
    EXPECT_GE(Page_Scale(sheet), before / 2);
    EXPECT_LT(Page_Scale(sheet), before * 0.6);
    for (int col = 2; col <= 8; ++col) EXPECT_TRUE(sheet.Style_Of(1, col).shrink_to_fit) << col;
}

// The merged ranges of a sheet found by any of their cells, a page's alone where it is made for a page.
TEST(Merge_Index, FindsTheRangeOfACell) {
    Workbook book;
    Sheet* sheet = nullptr;
    ASSERT_TRUE(book.Add_Sheet("S", &sheet).ok);
    const Range title{2, 1, 2, 11}, name{9, 1, 12, 1}, cell{30, 3, 31, 4};
    for (const Range& merge : {title, name, cell}) ASSERT_TRUE(sheet->Merge(merge).ok);
    const Merge_Index all(*sheet);
    EXPECT_EQ(all.Box(2, 7), title);
    EXPECT_EQ(all.Box(11, 1), name);
    EXPECT_EQ(all.Box(31, 4), cell);
    EXPECT_EQ(all.Box(31, 5), (Range{31, 5, 31, 5}));
    EXPECT_EQ(all.Find(8, 1), nullptr);
    const Merge_Index page(*sheet, 10, 29);
    EXPECT_EQ(page.Box(10, 1), name);
    EXPECT_EQ(page.Find(2, 1), nullptr);
}

}  // namespace
}  // namespace workbook
