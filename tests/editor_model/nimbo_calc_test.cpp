// nimboCalc: every example of the calculator's behaviour, with its results and messages byte for byte.
#include "editor/model/nimbo_calc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using editor::nimboCalc;

// A failing text can still have a result, so a row gives both and both are checked: 1/0+5 reports
// the division, counts it as 0 and goes on to 5, while (1+2 stops at its brackets and gives 0. An
// empty message means that the calculation must leave no error behind.
struct Calc_Case {
    const char* text;
    double result;
    const char* message;
};

// Each row is evaluated on a fresh calculator, except that x is 3 beforehand.
const Calc_Case Calc_Cases[] = {
    {"1+2*3", 7, ""},
    {"(1+2)*3", 9, ""},
    {"2^3^2", 64, ""},
    {"10-4-3", 3, ""},
    {"-2^2", 4, ""},
    {"-x^2", 9, ""},
    {"-(2+3)*4", -20, ""},
    {"7\\2", 3, ""},
    {"2.5\\1", 2, ""},
    {"3.5\\1", 4, ""},
    {"-7%3", -1, ""},
    {"1<<3", 8, ""},
    {"8>>2", 2, ""},
    {"3>=3", 1, ""},
    {"2<>3", 1, ""},
    {"3=<2", 0, ""},
    {"3==3", 1, ""},
    {"1|0&0", 0, ""},
    {"7 % 2 * 3", 1, ""},  // % binds looser than *: 7 % (2*3)
    {"y+1", 1, ""},
    {"3=4", 0, "代入式の形式が異常です"},
    {"1/0", 0, "０で除算しました"},
    {"1/0+5", 5, "０で除算しました"},
    {"1\\0", 0, "０で除算しました"},
    {"log(100)", 2, ""},
    {"log(0)", 0, "関数 Logにおける引数 0 は正ではありません"},
    {"ln(-0.5)", 0, "関数 Lnにおける引数 -0.5 は正ではありません"},
    {"s(16)", 4, ""},
    {"sqr(16)+abs(-2)", 6, ""},
    {"int(-2.5)", -3, ""},
    {"fix(2.5)", 3, ""},
    {"sgn(-7)", -1, ""},
    {"e(0)", 1, ""},
    {"foo(1)", 0, "関数 foo は定義されていません"},
    {"e", 2.718281828, ""},
    {"pi", 3.1415926535, ""},
    {"x1", 0, "変数か関数かが不明です－「 x 」"},
    {"a,b", 0, "解析不能な文字「 , 」が含まれています。"},
    {"2＋3", 0, "解析不能な文字「 ＋ 」が含まれています。"},
    {"(1+2", 0, "括弧の付け方が正しくありません"},
    {"1+2)", 0, "括弧の付け方が正しくありません"},
    {"", 0, "正しくキューの解釈ができませんでした"},
    {"2(3)", 0, "正しくキューの解釈ができませんでした"},
    {"2*-3", -3, "スタックの中身がありません"},
    {"+100+-5", 95, "スタックの中身がありません"},
    {"1.2.3", 0, "数値として解釈できない文字列「 1.2.3 」が含まれています。"},
    {".", 0, "数値として解釈できない文字列「 . 」が含まれています。"},
    {".5+5.", 5.5, ""},
};

TEST(NimboCalc, TableOfExpressions) {
    for (const Calc_Case& c : Calc_Cases) {
        nimboCalc calc;
        calc.Variable("x", 3);
        const double result = calc.Calculation(c.text);
        // Tolerates only a few units in the last place, so e and pi must be the shortened
        // constants of the table, not the full double values.
        EXPECT_DOUBLE_EQ(result, c.result) << c.text;
        EXPECT_EQ(calc.ErrorMessage(), c.message) << c.text;
    }
}

// Unlike 1/0+5 in the table, a failure of this kind abandons the whole expression: sqr(-1)+5 gives
// 0, not 5. The reason quoted inside the brackets is left unchecked; only the prefix and the name
// before it are.
TEST(NimboCalc, RunTimeFailuresNameTheFunctionOrOperator) {
    nimboCalc calc;
    EXPECT_EQ(calc.Calculation("sqr(-1)+5"), 0);
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(calc.ErrorMessage().rfind("Function Error ", 0), 0u);
    EXPECT_NE(calc.ErrorMessage().find("sqr でエラー「"), std::string::npos) << calc.ErrorMessage();
    EXPECT_NE(calc.ErrorMessage().find("」を返しました"), std::string::npos);

    EXPECT_EQ(calc.Calculation("exp(1000)"), 0);
    EXPECT_NE(calc.ErrorMessage().find("exp でエラー「"), std::string::npos) << calc.ErrorMessage();

    // 10^400 is past the range of a double (about 1.8e308), so the operator fails before 1 is
    // added.
    EXPECT_EQ(calc.Calculation("10^400+1"), 0);
    EXPECT_EQ(calc.ErrorMessage().rfind("Operation Error ", 0), 0u);
    EXPECT_NE(calc.ErrorMessage().find("^ でエラー「"), std::string::npos) << calc.ErrorMessage();

    // 5000000000 is above 2147483647, the largest signed 32-bit integer, and the integer division
    // reports this instead of wrapping round.
    EXPECT_EQ(calc.Calculation("5000000000\\2"), 0);
    EXPECT_NE(calc.ErrorMessage().find("\\ でエラー「"), std::string::npos) << calc.ErrorMessage();

    EXPECT_EQ(calc.Calculation("5\\0.4"), 0);  // 0.4 rounds to 0 after the zero test
    EXPECT_NE(calc.ErrorMessage().find("\\ でエラー「"), std::string::npos) << calc.ErrorMessage();
}

// The key is the text without blanks and in lower case, so "A + B" and "a+b" share one entry.
TEST(NimboCalc, NormalisationMakesOneCacheKey) {
    nimboCalc calc;
    calc.Variable("a", 2);
    calc.Variable("b", 5);
    EXPECT_EQ(calc.Calculation("A + B"), 7);
    EXPECT_EQ(calc.Cache_Count(), 1u);
    EXPECT_EQ(calc.Calculation("a+b"), 7);
    EXPECT_EQ(calc.Cache_Count(), 1u);
    // A cached queue reads the variables as they are now.
    calc.Variable("A", 10);
    // 10 + 5. A cache of results, or names that kept their case, would still give 7.
    EXPECT_EQ(calc.Calculation("a+b"), 15);
}

// MCalculation runs the statements between colons in order and returns the value of the last one.
TEST(NimboCalc, AssignmentStoresAndReturnsZero) {
    nimboCalc calc;
    EXPECT_EQ(calc.Calculation("x=5"), 0);
    // The empty message tells this 0 from the 0 of a refused assignment such as 3=4.
    EXPECT_EQ(calc.ErrorMessage(), "");
    EXPECT_EQ(calc.Variable("X"), 5);
    EXPECT_EQ(calc.MCalculation("a=2:b=3:a*b"), 6);
    EXPECT_EQ(calc.MCalculation(""), 0);
    EXPECT_EQ(calc.MCalculation("a=4:"), 0);
    // The 0 returned above would look the same had nothing run; the stored 4 shows that the
    // assignment before the trailing colon was carried out.
    EXPECT_EQ(calc.Variable("a"), 4);
}

// pi and e hold the first two numbers, and new names take the next free one whatever their case.
TEST(NimboCalc, VariablesKeepTheirNumbers) {
    nimboCalc calc;
    EXPECT_EQ(calc.GetVariableID("pi"), 1);
    EXPECT_EQ(calc.GetVariableID("E"), 2);
    EXPECT_EQ(calc.GetVariableID("Depth"), 3);
    EXPECT_EQ(calc.GetVariableID("depth"), 3);
    EXPECT_EQ(calc.Variable("unknown"), 0);
    EXPECT_EQ(calc.GetVariableID("unknown"), 4);
}

TEST(NimboCalc, CacheDropsTheOldestAndCanBeTurnedOff) {
    nimboCalc calc;
    EXPECT_EQ(calc.CacheSize(), 10);
    for (int k = 1; k <= 10; ++k) calc.Calculation(std::to_string(k) + " + 1");
    EXPECT_EQ(calc.Cache_Keys().front(), "1+1");
    // A text met again is a hit: nothing moves, nothing is inserted.
    EXPECT_EQ(calc.Calculation("1+1"), 2);
    // A hit does not renew an entry: 1+1 stays the oldest and is the next to go.
    EXPECT_EQ(calc.Cache_Keys().front(), "1+1");
    // The eleventh distinct text drops the first.
    EXPECT_EQ(calc.Calculation("11+1"), 12);
    std::vector<std::string> keys = calc.Cache_Keys();
    ASSERT_EQ(keys.size(), 10u);
    EXPECT_EQ(keys.front(), "2+1");
    EXPECT_EQ(keys.back(), "11+1");
    // The first text is parsed again and goes in as the newest.
    EXPECT_EQ(calc.Calculation("1+1"), 2);
    // Putting 1+1 back into the full cache pushed out 2+1, which leaves 3+1 as the oldest.
    EXPECT_EQ(calc.Cache_Keys().front(), "3+1");
    EXPECT_EQ(calc.Cache_Keys().back(), "1+1");

    calc.CacheSize(0);
    EXPECT_EQ(calc.Calculation("5*5"), 25);
    EXPECT_EQ(calc.Cache_Count(), 0u);
    EXPECT_EQ(calc.Calculation("5*5"), 25);
    EXPECT_EQ(calc.Cache_Count(), 0u);
}

// Texts refused while being parsed leave no entry; foo(1) and 1/0 parse well and fail only when
// evaluated, so their queues are kept.
TEST(NimboCalc, FailuresBeforeEvaluationAreNotCached) {
    nimboCalc calc;
    calc.Calculation("(1");
    calc.Calculation("a,b");
    calc.Calculation("x1");
    calc.Calculation("1.2.3");
    EXPECT_EQ(calc.Cache_Count(), 0u);
    calc.Calculation("foo(1)");
    calc.Calculation("1/0");
    EXPECT_EQ(calc.Cache_Count(), 2u);
    // A cached failing text gives the same message again.
    EXPECT_EQ(calc.Calculation("foo(1)"), 0);
    // 1/0 has set another message since, so this one must come from the cached run itself.
    EXPECT_EQ(calc.ErrorMessage(), "関数 foo は定義されていません");
}

TEST(NimboCalc, LongSumTextsOfTheEditor) {
    nimboCalc calc;
    std::string text;
    double expected = 0;
    for (int k = 1; k <= 200; ++k) {
        text += "+" + std::to_string(k * 1000 + 7);
        expected += k * 1000 + 7;
    }
    // The sum is complete although an error is reported: the missing left operand counts as 0. All
    // the numbers are whole and small enough for a double to hold exactly, so plain equality will
    // do.
    EXPECT_EQ(calc.Calculation(text), expected);
    EXPECT_EQ(calc.ErrorMessage(), "スタックの中身がありません");  // the leading sign has no left operand
    EXPECT_EQ(calc.Calculation(text), expected);
}

}  // namespace
