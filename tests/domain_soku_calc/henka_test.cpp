// The surveying change rates: rates and labels of every function, fall-backs and the -1 rule.
#include <gtest/gtest.h>

#include "estimator/domains/soku/bukake_soku_henka.h"

using namespace valkaro::soku;

namespace {

// Calls the surveying change-rate functions directly and compares the rate and label they write
// through their reference arguments. One table covers ordinary choices and codes outside the
// lists, a second the curve-count steps, and the last test the rule that a missing choice leaves
// the rate alone but empties the label. Because of that rule, callers must set the rate themselves
// before a call.
struct Case {
    const char* name;
    double rate;
    std::string label;
    double expected_rate;
    std::string expected_label;
};

TEST(Soku_Henka, RatesAndLabels) {
    auto run = [](auto f) {
        // Rate and label start at 0 and empty, so a function that leaves the rate alone shows as 0
        // in the table.
        Case c{};
        f(c.rate, c.label);
        return c;
    };
    struct Row {
        Case got;
        double rate;
        const char* label;
    };
    // An unknown code can still give a result: Sokuten with 7 keeps the separator behind an empty
    // interval, and Heiban with scale 9 gives the same as scale 3. In Keijyou the second code
    // holds road and terrain together: 3 is 高山地 on the road, 6 is 低山地 off it.
    const Row rows[] = {
        {run([](double& r, std::string& l) { Soku_Henka_Sokuten(1, 2, r, l); }), 0.2, "20m : 75m～95m"},
        {run([](double& r, std::string& l) { Soku_Henka_Sokuten(7, 15, r, l); }), 0.1, " : 250m～300m"},
        {run([](double& r, std::string& l) { Soku_Henka_Sokuten(0, -1, r, l); }), 2.4, "10m : "},
        {run([](double& r, std::string& l) { Soku_Henka_Tiiki(6, r, l); }), -0.3, ""},
        {run([](double& r, std::string& l) { Soku_Henka_Tiiki(4, r, l); }), 0, "耕　地"},
        {run([](double& r, std::string& l) { Soku_Henka_Syuku2(3, r, l); }), -0.2, ""},
        {run([](double& r, std::string& l) { Soku_Henka_Syuku1(3, r, l); }), -0.1, ""},
        {run([](double& r, std::string& l) { Soku_Henka_Syuku1(0, r, l); }), 0.2, "1/250"},
        {run([](double& r, std::string& l) { Soku_Henka_Keijyou(5, 6, r, l); }), 0.7,
         "道路外 : 原　野 : 低山地"},
        {run([](double& r, std::string& l) { Soku_Henka_Keijyou(6, 3, r, l); }), 0.7,
         "道路上 : 森　林 : 高山地"},
        {run([](double& r, std::string& l) { Soku_Henka_Keijyou(5, 3, r, l); }), 0,
         "道路上 : 原　野 : 高山地"},
        {run([](double& r, std::string& l) { Soku_Henka_Heiban(2, 1, 3, r, l); }), 1.9,
         "1/1000 : 市街地乙 : 丘陸地"},
        {run([](double& r, std::string& l) { Soku_Henka_Heiban(2, 1, 9, r, l); }), 1.9,
         "1/1000 : 市街地乙 : 丘陸地"},
        {run([](double& r, std::string& l) { Soku_Henka_Heiban(0, 5, 0, r, l); }), 0,
         "1/200 : 大市街地 : 丘陸地"},
        {run([](double& r, std::string& l) { Soku_Henka_Kijyun(6, 3, r, l); }), 0.3, "森　林 : 高山地"},
        {run([](double& r, std::string& l) { Soku_Henka_Tikei(5, 3, r, l); }), 0.5, "原　野 : 高山地"},
        {run([](double& r, std::string& l) { Soku_Henka_Tikei(7, 5, r, l); }), 0, ""},
    };
    for (const Row& row : rows) {
        EXPECT_DOUBLE_EQ(row.got.rate, row.rate) << row.label;
        EXPECT_EQ(row.got.label, row.label);
    }
}

TEST(Soku_Henka, CurveCountSteps) {
    // The rate rises at 4 and again by 7, 9 and 10. Here -1 takes the top rate of 0.4 instead of
    // leaving the rate as it was.
    const std::pair<int, double> cases[] = {{0, -0.1}, {1, -0.1}, {3, 0},    {4, 0.1},
                                            {7, 0.2},  {9, 0.3},  {10, 0.4}, {-1, 0.4}};
    for (auto [n, expected] : cases) {
        // A start value no step returns, so the 0 expected for 3 curves must really have been
        // written.
        double rate = 99;
        Soku_Henka_Kotu(n, rate);
        EXPECT_DOUBLE_EQ(rate, expected) << n;
    }
}

TEST(Soku_Henka, NothingChosenLeavesTheRateAndEmptiesTheLabel) {
    double rate = 0.25;
    std::string label = "old";
    Soku_Henka_Tikei(-1, 2, rate, label);
    EXPECT_DOUBLE_EQ(rate, 0.25);
    EXPECT_EQ(label, "");
    // The unary plus turns the lambdas into plain function pointers of one type, which the braced
    // list needs.
    for (auto f : {+[](double&r, std::string&l) { Soku_Henka_Kijyun(1, -1, r, l); },
                   +[](double&r, std::string&l) { Soku_Henka_Keijyou(-1, 2, r, l); },
                   +[](double&r, std::string&l) { Soku_Henka_Heiban(2, -1, 0, r, l); }}) {
        // Set again for each function, so that none is judged by what the one before it left.
        rate = 0.25;
        label = "old";
        f(rate, label);
        EXPECT_DOUBLE_EQ(rate, 0.25);
        EXPECT_EQ(label, "");
    }
}

}  // namespace
