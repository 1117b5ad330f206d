#include "common/numbers.h"

#include <gtest/gtest.h>

#include <optional>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// Thousands of fractions, many of which share a slot of the texts kept on the thread, each written again
// after others: every text is the value's own, framed from its plain form.
TEST(NumberText, FractionsWrittenAgainAfterOthersKeepTheirOwnText) {
    std::vector<double> values;
    for (int k = 1; k <= 3000; ++k) {
        values.push_back(k / 7.0);
        values.push_back(-k / 3.0);
        values.push_back(k * 0.1);
        values.push_back(1 + k * 1e-9);  // fractions that differ only in their low bits
    }
    auto framed = [](double v) {
        std::string plain = Plain_Number_Text(v);
        if (plain.rfind("-0.", 0) == 0) return "-" + plain.substr(2) + " ";
        if (plain.rfind("-", 0) == 0) return plain + " ";
        if (plain.rfind("0.", 0) == 0) return " " + plain.substr(1) + " ";
        return " " + plain + " ";
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const double v = values[pass == 0 ? i : values.size() - 1 - i];
            ASSERT_EQ(Number_Text(v), framed(v)) << v;
            ASSERT_EQ(Number_Text(values[0]), framed(values[0]));
        }
    }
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
    // A Single shows its seven digits, as a form shows a length kept as a Single.
    EXPECT_EQ(Plain_Single_Text(12345.678f), "12345.68");
    EXPECT_EQ(Plain_Single_Text(0.5f), "0.5");
    EXPECT_EQ(Plain_Single_Text(-1.0f / 3), "-0.3333333");
    // 2.1f holds 2.0999999046..., which a Double's 15 digits would show.
    EXPECT_EQ(Plain_Single_Text(2.1f), "2.1");
    EXPECT_EQ(Plain_Single_Text(0), "0");
}

// What an estimator types into a number box: grouped digits read as the number they show, digits, point,
// comma and minus typed full-width as the half-width ones; anything that is not one number is nothing,
// never 0 or a prefix.
TEST(NumberText, TypedNumbersTakeGroupedDigitsAndRefuseTheRest) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1,200", 1200},       {"1200", 1200},       {" 1,234,567 ", 1234567}, {"-12,345.5", -12345.5},
        {"+7", 7},             {"0.5", 0.5},         {".5", 0.5},              {"1e3", 1000},
        {"788,632", 788632},   {"abc", std::nullopt}, {"1x", std::nullopt},   {"", std::nullopt},
        {" ", std::nullopt},   {"-", std::nullopt},   {"1,2", std::nullopt},  {"12,34", std::nullopt},
        {"1234,567", std::nullopt}, {",123", std::nullopt}, {"1,,200", std::nullopt}, {"1e300", 1e300},
        {"1e999", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x10", std::nullopt},
        {"1 200", std::nullopt},
        // Full-width, as the input method gives them; the minus also as the minus sign U+2212.
        {"１２００", 1200}, {"１９００００", 190000}, {"８．８８", 8.88}, {"１，２００", 1200},
        {"－１，２３４．５", -1234.5}, {"−５", -5}, {"１2.5", 12.5}, {" ７ ", 7}, {"１ｅ３", std::nullopt},
        {"７，７７", std::nullopt}, {"７．７７．", std::nullopt}, {"8.88ｍ", std::nullopt},
        {"ー５", std::nullopt}, {"＋５", std::nullopt}, {"１／２", std::nullopt}, {"　７", std::nullopt},
        {"7,77", std::nullopt}, {"7.77.", std::nullopt}, {"1e400", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(Typed_Number(text), value) << "「" << text << "」";
}

// The figures of a typed text put half-width, the rest as it stands: what a box shows of what it kept.
TEST(NumberText, FullWidthFiguresAreHalfWidth) {
    const std::pair<const char*, const char*> cases[] = {
        {"０１２３４５６７８９", "0123456789"}, {"１，２００円", "1,200円"}, {"－５", "-5"}, {"−５", "-5"},
        {"８．８８", "8.88"}, {"ー５＋／ｅ　", "ー5＋／ｅ　"}, {"１２m", "12m"}, {"", ""},
        {"\xEF\xBC", "\xEF\xBC"}, {"\xE2\x88", "\xE2\x88"},
    };
    for (const auto& [text, half] : cases) EXPECT_EQ(Half_Width_Figures(text), half) << "「" << text << "」";
}

// Numbers written into formulas: plain digits at any size, never an exponent a spreadsheet would have to
// read ("1e+06", "1E-05").
TEST(NumberText, FormulaNumbersArePlainDigits) {
    const std::pair<double, const char*> cases[] = {
        {1000000, "1000000"},     {1e15, "1000000000000000"}, {1.5e20, "150000000000000000000"},
        {0.00001, "0.00001"},     {-2.5e-7, "-0.00000025"},   {1.0 / 3, "0.333333333333333"},
        {123456.789, "123456.789"}, {-17, "-17"},             {0, "0"},
        {0.1 + 0.2, "0.3"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Formula_Number_Text(value), text) << value;
        EXPECT_EQ(Formula_Number_Text(value).find_first_of("eE"), std::string::npos) << value;
    }
}

TEST(NumberText, EveryWrittenValueReadsBack) {
    const double values[] = {1.0 / 3, -2.0 / 7, 1e-300, 9.87654321e200, 0.1, 1234.5678, -0.000123};
    for (double v : values) {
        double back = Val(Number_Text(v));
        EXPECT_DOUBLE_EQ(back, Cut_15(v)) << v;
    }
}

// The number text is printf's "%.Ng" reshaped (exponent "E", no zero before the point, framing blanks);
// the writers take shorter roads to it, so check them against printf itself over many kinds of value.
std::string Printf_Number_Text(double value, int significant) {
    if (!std::isfinite(value) || value == 0) return " 0 ";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", significant, value);
    std::string s = buf;
    if (auto e = s.find('e'); e != std::string::npos) s[e] = 'E';
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    if (s[0] != '-') s.insert(s.begin(), ' ');
    return s + ' ';
}

std::vector<double> Values_Of_Every_Kind() {
    std::vector<double> values = {0.1 + 0.2,
                                  0.30000000000000004,
                                  1.15,
                                  -1.15,
                                  0.0001,
                                  0.00009999999999999999,
                                  9.9999e-5,
                                  0.001,
                                  0.01,
                                  0.1,
                                  0.09999999999999999,
                                  999999999999999.0,
                                  999999999999999.4,
                                  999999999999999.6,
                                  99999999999999.95,
                                  99999999999999.94,
                                  123456789012345.6,
                                  1234567.0000000002,
                                  0.1234567890123449,
                                  0.1234567890123451,
                                  2.675,
                                  1.0000000000000002,
                                  0.9999999999999999,
                                  5e-324,
                                  1.7976931348623157e308,
                                  4503599627370495.5,
                                  9007199254740993.0,
                                  12345678.0,
                                  1234567.5,
                                  0.33333334};
    std::uint64_t seed = 20261212;
    auto next = [&] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return seed;
    };
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t r = next();
        // Short decimals, as files and prices hold them, also with a little binary noise.
        const double decimal =
            static_cast<double>(r % 100000000) / std::pow(10.0, static_cast<int>(r >> 60) % 9);
        values.push_back(decimal);
        values.push_back(-decimal * 3);
        values.push_back(decimal * 1.1);
        values.push_back(std::nextafter(decimal, 1e300));
        // Decimals of 15 and 16 digits, where the 15-digit rounding is closest to a tie.
        const double digits15 = static_cast<double>(next() % 1000000000000000ULL) + 0.5;
        values.push_back(digits15 / std::pow(10.0, static_cast<int>(r % 19)));
        // Any bit pattern that is a finite number.
        double any;
        const std::uint64_t bits = next();
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any)) values.push_back(any);
    }
    return values;
}

TEST(NumberText, SameTextAsPrintfForEveryKindOfValue) {
    for (double v : Values_Of_Every_Kind()) {
        ASSERT_EQ(Number_Text(v), Printf_Number_Text(v, 15)) << v;
        ASSERT_EQ(Single_Number_Text(static_cast<float>(v)),
                  Printf_Number_Text(static_cast<double>(static_cast<float>(v)), 7))
            << v;
        ASSERT_EQ(Str_Text(v) + " ", Number_Text(v)) << v;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15g", v);
        std::string plain = buf;
        if (auto e = plain.find('e'); e != std::string::npos) plain[e] = 'E';
        ASSERT_EQ(Plain_Number_Text(v), v == 0 ? "0" : plain) << v;
        ASSERT_EQ(Cut_15(v), v == 0 ? v : std::strtod(buf, nullptr)) << v;
    }
}

TEST(NumberText, AppendedAfterWhatTheTextHolds) {
    std::string text = "x";
    Append_Number_Text(text, 0.25);
    Append_Integer_Text(text, -7);
    Append_Number_Text(text, -1.5e20);
    Append_Integer_Text(text, 0);
    EXPECT_EQ(text, "x .25 -7 -1.5E+20  0 ");
}

TEST(Val, TakesTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"1 500", 1500},
        {"1,500", 1},
        {"12m", 12},
        {"", 0},
        {"abc", 0},
        {" 17 ", 17},
        {"-.5", -0.5},
        {"- 3", -3},
        {"1.2.3", 1.2},
        {"1e3", 1000},
        {"2D2", 200},
        {"1E", 1},
        {"&H10", 16},
        {"&HFFFF", -1},
        {"&O17", 15},
        {".", 0},
        {"+4", 4},
        {"3.5E-2x", 0.035},
        {"１２", 0},
        {"\t\r\n8", 8},
        {"1e999", 0},
        // One optional sign, whichever road the text takes; a lone sign is no number.
        {"+", 0},
        {"-", 0},
        {"+-5", 0},
        {"+-5 ", 0},
        {"+-5x", 0},
        {"-+5", 0},
        {"--5", 0},
        {"+.5", 0.5},
        {"-5", -5},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}

// The plain decimals of the files are read exactly as strtod reads them, bit for bit: up to 15 significant
// digits and 22 places directly, longer ones, exponents and signs the general way.
TEST(Val, PlainDecimalsReadBitForBitAsStrtod) {
    const char* texts[] = {"0",
                           "-0",
                           "5.",
                           ".5",
                           "-.125",
                           "+2.5",
                           "0.1",
                           "0.3",
                           "123456.789",
                           "999999999999999",
                           "999999999999999.9",
                           "1234567890123456",
                           "0.1234567890123456789012",
                           "0.12345678901234567890123",
                           "0.0000000000000000000001",
                           "00000000000000000000012.5",
                           "4503599627370497",
                           "2147483647.5",
                           "-98765.4321"};
    for (const char* text : texts) {
        const double expected = std::strtod(text, nullptr);
        const double got = Val(text);
        EXPECT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << text << " " << got;
    }
}

// Rounding to even holds whatever rounding the caller's floating-point environment is set to, and leaves
// that setting as it found it; whole values and -0 come back as they are.
TEST(Rounding, HalfEvenUnderEveryRoundingModeAndLeavesTheModeAlone) {
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        EXPECT_EQ(Round_Half_Even(2.5), 2) << mode;
        EXPECT_EQ(Round_Half_Even(3.5), 4) << mode;
        EXPECT_EQ(Round_Half_Even(-2.5), -2) << mode;
        EXPECT_EQ(Round_Half_Even(2.4999), 2) << mode;
        EXPECT_EQ(Round_Half_Even(-7.6), -8) << mode;
        EXPECT_EQ(Round_Half_Even(41), 41) << mode;
        EXPECT_TRUE(std::signbit(Round_Half_Even(-0.0))) << mode;
        EXPECT_EQ(CInt(-32768.5), -32768) << mode;
        EXPECT_EQ(std::fegetround(), mode);
    }
    std::fesetround(FE_TONEAREST);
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

TEST(CommaText, AppendedIsThatOfFormatCommaZero) {
    // Whole amounts of every group size and sign, the edges of the shortcut, and values that are not whole,
    // either side of one half and of either sign.
    const double whole[] = {0.0, -0.0, 1.0, 12.0, 123.0, 999.0, 1000.0, 12345.0, 123456.0, 1234567.0};
    const double signed_and_edges[] = {
        -1.0, -999.0, -1000.0, -1234567.0, 999999999999999.0, -999999999999999.0, 1e15, 1.5e17};
    const double fractions[] = {0.5,     2.5,      -0.5,     1234.5,          999.5,           1234.49,
                                1e-9,    1234.51,  -1234.51, -1234.49,        12345.75,        -2.5,
                                999.875, -999.875, 0.75,     99999999999999.6, -99999999999999.6};
    std::vector<double> values(std::begin(whole), std::end(whole));
    values.insert(values.end(), std::begin(signed_and_edges), std::end(signed_and_edges));
    values.insert(values.end(), std::begin(fractions), std::end(fractions));
    for (double value : values) {
        std::string out = "x";
        Append_Comma_0(out, value);
        EXPECT_EQ(out, "x" + Format_Comma_0(value)) << value;
    }
}

}  // namespace
