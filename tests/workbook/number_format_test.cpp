// Number formats: the text a cell shows for a value under each format the builders set.
#include "platform/workbook/number_format.h"

#include <gtest/gtest.h>

#include "common/dates.h"

namespace workbook {
namespace {

struct Case {
    const char* format;
    double value;
    const char* shown;
};

TEST(Number_Format, FormatsOfTheBuilders) {
    // Ties round away from zero on the decimal value as written: 2.675 gives 2.68 although its
    // binary double lies just below, and -2.5 gives -3. An unused # leaves nothing but the decimal
    // point stays, so 0 under "###,###.#### " shows ". ". An empty section after the semicolon
    // hides negatives, while 0 still takes the first section.
    const Case cases[] = {
        {"###,##0.0#### ", 1234.5, "1,234.5 "},
        {"###,##0.0#### ", 0.123456, "0.12346 "},
        {"###,##0.0#### ", 12, "12.0 "},
        {"###,##0.0#### ", -0.5, "-0.5 "},
        {"###,###.#### ", 1234567.5, "1,234,567.5 "},
        {"###,###.#### ", 0, ". "},
        {"###,###.#### ", 12, "12. "},
        {"###,##0 ", 1234567.5, "1,234,568 "},
        {"###,##0 ", -2.5, "-3 "},
        {"###,##0 ", 0, "0 "},
        {"###,##0.00 ", 1234, "1,234.00 "},
        {"0000", 12, "0012"},
        {"#,##0", 999999999999999, "999,999,999,999,999"},
        {"###,##0.00 ", 2.675, "2.68 "},
        {"###,##0.000 ", 1.0005, "1.001 "},
        {"###,##0.0", 73.69, "73.7"},
        {"###,### ", 0, " "},
        {"###,### ", 1000, "1,000 "},
        {"技師Ａ( ###,##0 ) ", 12345, "技師Ａ( 12,345 ) "},
        {"\\\\#,##0;", 1234567, "¥1,234,567"},
        {"\\\\#,##0;", -5, ""},
        {"\\\\#,##0;", 0, "¥0"},
        {"#,##0", 999.5, "1,000"},
        {"0.00%", 0.1234, "12.34%"},
        {"\"計\"#,##0\"円\"", 1500, "計1,500円"},
        {"General", 1234.5, "1234.5"},
        {"General", 0.1 + 0.2, "0.3"},
        {"General", 123456789012.0, "1.23457E+11"},
        {"", -7, "-7"},
        {"0;(0);\"ゼロ\"", -3, "(3)"},
        {"0;(0);\"ゼロ\"", 0, "ゼロ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format_Value(Value::Of_Number(c.value), c.format), c.shown) << c.format << " " << c.value;
}

struct Date_Case {
    int y, m, d;
    const char* format;
    const char* shown;
};

TEST(Number_Format, DatesWithTheJapaneseEra) {
    // Eras change within a year, so days on both sides of a change are paired: 2019 is year 31
    // (2019 - 1988) up to 30 April and year 1 from 1 May. The count of g picks the full name, its
    // first character or a Latin letter.
    const Date_Case cases[] = {
        {2019, 4, 30, "ggge年m月d日", "平成31年4月30日"},
        {2019, 5, 1, "ggge年m月d日", "令和1年5月1日"},
        {1989, 1, 7, "ggge年m月d日", "昭和64年1月7日"},
        {1989, 1, 8, "ggge年m月d日", "平成1年1月8日"},
        {1926, 12, 24, "ggge年m月d日", "大正15年12月24日"},
        {1926, 12, 25, "ggge年m月d日", "昭和1年12月25日"},
        {1912, 7, 29, "ggge年m月d日", "明治45年7月29日"},
        {1912, 7, 30, "ggge年m月d日", "大正1年7月30日"},
        {2006, 7, 1, "ggge年m月d日", "平成18年7月1日"},
        // The covers' format names its locale; the text is the same.
        {2026, 4, 1, "[$-411]ggge年m月d日", "令和8年4月1日"},
        {2027, 3, 15, "[$-411]ggge年m月d日", "令和9年3月15日"},
        {2019, 4, 30, "[$-411]ggge年m月d日", "平成31年4月30日"},
        {2006, 7, 1, "gge/mm/dd", "平18/07/01"},
        {2006, 7, 1, "gee.m.d", "H18.7.1"},
        {2006, 7, 1, "yyyy/m/d", "2006/7/1"},
        {2006, 7, 1, "yyyy年mm月dd日(aaa)", "2006年07月01日(土)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format_Value(Value::Of_Number(common::Date_Serial(c.y, c.m, c.d)), c.format), c.shown)
            << c.y << "-" << c.m << "-" << c.d << " " << c.format;
    // The day is the whole part and the time the fraction: 0.5 is noon and 1/1440 one minute,
    // giving 12:01. After h, mm means minutes, not the month as in the formats above.
    EXPECT_EQ(Format_Value(Value::Of_Number(common::Date_Serial(2006, 7, 1) + 0.5 + 1.0 / 1440), "h:mm"),
              "12:01");
}

struct Narrow_Case {
    double value;
    std::size_t chars;
    // Empty when not even the shortest form fits the width.
    const char* shown;
};

// A number in the General format in a column narrower than its text, as a cell shows it.
TEST(Number_Format, GeneralShortensToTheColumn) {
    // Decimals are rounded away first, and the sign and point count as characters: 1234.5678 fits
    // 6 as 1234.6, but 5 leaves only 1235. 99999.99 rounds to 100000, too long for 5, so it turns
    // to 1E+05.
    const Narrow_Case cases[] = {
        {1234.5678, 11, "1234.5678"},
        {1234.5678, 6, "1234.6"},
        {1234.5678, 5, "1235"},
        {1234.5678, 4, "1235"},
        {1234.5678, 3, ""},
        {-1234.5678, 5, "-1235"},
        {-1234.5678, 7, "-1234.6"},
        {99999.99, 5, "1E+05"},
        {123456789, 7, "1.2E+08"},
        {123456789, 9, "123456789"},
        {0.000123456, 7, "0.00012"},
        {0.0000001, 5, "1E-07"},
        {1234.5, 2, ""},
        {0, 1, "0"},
        {2.5, 1, "3"},
        {123456789012.0, 11, "1.23457E+11"},
        {123456789012.0, 6, "1E+11"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(General_Number_Text(c.value, c.chars), c.shown) << c.value << " in " << c.chars;
    EXPECT_TRUE(Is_General_Format("general"));
    EXPECT_TRUE(Is_General_Format(""));
    EXPECT_FALSE(Is_General_Format("###,##0 "));
}

TEST(Number_Format, TextsErrorsAndEmpty) {
    EXPECT_EQ(Format_Value(Value::Of_Text("第 1 表"), "###,##0 "), "第 1 表");
    // The fourth section is for texts, with @ standing for the text itself; a format without one,
    // as above, leaves a text unchanged.
    EXPECT_EQ(Format_Value(Value::Of_Text("abc"), "0;0;0;\"[\"@\"]\""), "[abc]");
    EXPECT_EQ(Format_Value(Value::Of_Error(Error_Code::Ref), "###,##0 "), "#REF!");
    // An empty cell shows nothing, where the number 0 would show "0 ".
    EXPECT_EQ(Format_Value(Value{}, "###,##0 "), "");
}

}  // namespace
}  // namespace workbook
