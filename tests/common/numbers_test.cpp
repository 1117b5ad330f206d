#include "common/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using namespace common;

TEST(NumberText, FramesEveryKindOfValue) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {17, " 17 "},
        {-1, "-1 "},
        {0, " 0 "},
        {0.5, " .5 "},
        {-0.5, "-.5 "},
        {-3.5, "-3.5 "},
        {0.25, " .25 "},
        {1.0 / 3, " .333333333333333 "},
        {2.0 / 3, " .666666666666667 "},
        {123456789012345, " 123456789012345 "},
        {1e15, " 1E+15 "},
        {1.5e20, " 1.5E+20 "},
        {0.0001, " .0001 "},
        {0.00001, " 1E-05 "},
        {-1.25e-7, "-1.25E-07 "},
        {1e100, " 1E+100 "},
        {-0.0, " 0 "},
    };
    for (const Case& c : cases) EXPECT_EQ(Number_Text(c.value), c.text) << c.value;
}

TEST(NumberText, SingleKeepsSevenDigitsIntegersNone) {
    EXPECT_EQ(Single_Number_Text(1.0f / 3), " .3333333 ");
    EXPECT_EQ(Single_Number_Text(2.5f), " 2.5 ");
    EXPECT_EQ(Single_Number_Text(12345678.0f), " 1.234568E+07 ");
    EXPECT_EQ(Integer_Text(0), " 0 ");
    EXPECT_EQ(Integer_Text(-32768), "-32768 ");
    EXPECT_EQ(Str_Text(0.5), " .5");
}

TEST(NumberText, PlainFormKeepsTheZeroBeforeThePoint) {
    EXPECT_EQ(Plain_Number_Text(0.05), "0.05");
    EXPECT_EQ(Plain_Number_Text(-0.5), "-0.5");
    EXPECT_EQ(Plain_Number_Text(17), "17");
    EXPECT_EQ(Plain_Number_Text(0.00001), "1E-05");
    EXPECT_EQ(Plain_Number_Text(1.0 / 3), "0.333333333333333");
}

TEST(NumberText, EveryWrittenValueReadsBack) {
    const double values[] = {1.0 / 3, -2.0 / 7, 1e-300, 9.87654321e200, 0.1, 1234.5678, -0.000123};
    for (double v : values) {
        double back = Val(Number_Text(v));
        EXPECT_DOUBLE_EQ(back, Cut_15(v)) << v;
    }
}

TEST(Val, TakesTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"1 500", 1500}, {"1,500", 1},   {"12m", 12},     {"", 0},       {"abc", 0},     {" 17 ", 17},
        {"-.5", -0.5},   {"- 3", -3},    {"1.2.3", 1.2},  {"1e3", 1000}, {"2D2", 200},   {"1E", 1},
        {"&H10", 16},    {"&HFFFF", -1}, {"&O17", 15},    {".", 0},      {"+4", 4},      {"3.5E-2x", 0.035},
        {"１２", 0},     {"\t\r\n8", 8}, {"1e999", 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}

TEST(Rounding, BankersIntFixHalfAway) {
    EXPECT_EQ(CInt(2.5), 2);
    EXPECT_EQ(CInt(3.5), 4);
    EXPECT_EQ(CInt(-2.5), -2);
    EXPECT_EQ(CInt(-3.5), -4);
    EXPECT_EQ(CInt(1e9), 32767);
    EXPECT_EQ(CLng(2147483647.4), 2147483647);
    EXPECT_EQ(CLng(0.5), 0);
    EXPECT_EQ(CLng(1.5), 2);
    EXPECT_EQ(Int(-1.5), -2);
    EXPECT_EQ(Fix(-1.5), -1);
    EXPECT_EQ(Int(2.9), 2);
    EXPECT_DOUBLE_EQ(Round_Half_Away(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(Round_Half_Away(-2.5, 0), -3);
    EXPECT_DOUBLE_EQ(Round_Half_Away(0.045, 2), 0.05);
    EXPECT_DOUBLE_EQ(Round_Half_Away(1234.5, -2), 1200);
}

TEST(Rounding, RoundDigitsWorksOnTheDecimalValue) {
    struct Case {
        double value;
        int decimals;
        int adder;
        double result;
    };
    const Case cases[] = {
        {0.29 * 100, 0, 0, 29},
        {2.9999999999999996, 0, 0, 3},
        {12.35, 1, 5, 12.4},
        {12.34, 1, 5, 12.3},
        {12.349, 1, 0, 12.3},
        {-12.35, 1, 5, -12.3},
        {-12.31, 1, 0, -12.4},
        {1.005, 2, 5, 1.01},
        {0, 2, 5, 0},
        {123456789.125, 2, 5, 123456789.13},
        {1e300, 0, 0, 1e300},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Round_Digits(c.value, c.decimals, c.adder), c.result)
            << c.value << " " << c.decimals << " " << c.adder;
}

TEST(Format, PatternsInUse) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {1234567, "##,##0", "1,234,567"},
        {0, "##,##0", "0"},
        {-1234.5, "##,##0", "-1,235"},
        {999.5, "##,##0", "1,000"},
        {2.5, "##,##0", "3"},
        {0, "#0.0", "0.0"},
        {12.25, "#0.0", "12.3"},
        {-0.04, "#0.0", "0.0"},
        {12.5, "##0.0###", "12.5"},
        {3, "##0.0###", "3.0"},
        {0.123456, "##0.0###", "0.1235"},
        {0, "###,###,###", ""},
        {1234567, "###,###,###", "1,234,567"},
        {12.6, "###,###,###", "13"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format_Number(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

}  // namespace
