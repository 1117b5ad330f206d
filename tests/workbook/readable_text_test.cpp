// Texts that shrink to fit their cells, kept readable: each case on a small sheet of pages of 20 rows.
#include "platform/workbook/readable_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/workbook/print_measure.h"
#include "platform/workbook/workbook.h"

namespace workbook {
namespace {

constexpr int Col_B = 2;

// A sheet of pages of 20 rows 15 points high, column B 10 characters wide (56.25 points, 52.25 for its
// text), every cell of B in a 10-point font that shrinks to fit.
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
    sheet.Page().print_area = Range{1, 1, 40, Col_B};
    sheet.Page().row_breaks = {20};
    return sheet;
}

TEST(Keep_Readable, EachTextTakesTheSizeAndRoomItNeeds) {
    struct Case {
        const char* name;
        const char* text;  // a text, or none for `number`
        double number;
        const char* format;
        double size;  // the size it is set in after
        bool shrink, wrap;
        double row_height;  // of its row after
        bool fitted;
    };
    const Case cases[] = {
        {"fits as it is", "短い摘要", 0, "General", 10, true, false, 15, true},
        {"shrinks no further than 7 points", "あいうえおかき", 0, "General", 7, true, false, 15, true},
        {"wraps at 6 points, its row made taller", "合計×補正率（２）／（１．７）タイプ", 0, "General", 6,
         false, true, 24.5, true},
        {"a figure set at the size that holds it", nullptr, 123456789012, "0", 8, true, false, 15, true},
        {"a figure no size of 6 points holds", nullptr, 12345678901234, "#,##0", 6, true, false, 15, false},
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
    const double size = sheet.Style_Of(3, Col_B).font.size;
    EXPECT_GE(size * Page_Scale(sheet), Least_Print_Size);
    EXPECT_LE(Text_Ems("2,595,600 ") * size, sheet.Column_Points(Col_B) - 4);
}

}  // namespace
}  // namespace workbook
