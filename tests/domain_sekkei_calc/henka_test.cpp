// The design correction factors: every class of every table, the fall-back of an unlisted class (-1
// included) with its empty label.
#include <gtest/gtest.h>

#include <string>

#include "estimator/domains/sekkei/bukake_sekkei_henka.h"

using namespace valkaro::sekkei;

namespace {

// One expected result of a class table. All these functions take an int class and return a Henka,
// so a plain function pointer lets a single loop drive them. The name is carried as text because a
// pointer cannot print it when a row fails.
struct Row {
    const char* function;
    Henka (*f)(int);
    int c;
    double rate;
    // An empty string marks a class that the table is expected not to list.
    const char* label;
};

TEST(Sekkei_Henka, RatesAndLabelsByClass) {
    // An unlisted class is expected to take the highest rate shown for its table, so only the
    // empty label tells it from a listed one: Danmen gives 1.2 for both 3 and -1. Class numbers do
    // not carry over between tables: 2 is 市街地 at 0.10 in Tikei_Gairyaku but 山地 at 0.15 in
    // Tikei_Syousai.
    const Row rows[] = {
        {"Tikei_Gairyaku", Sekkei_Henka_Tikei_Gairyaku, 0, 0, "平地"},
        {"Tikei_Gairyaku", Sekkei_Henka_Tikei_Gairyaku, 2, 0.10, "市街地"},
        {"Tikei_Gairyaku", Sekkei_Henka_Tikei_Gairyaku, 4, 0.20, "急峻山地"},
        {"Tikei_Gairyaku", Sekkei_Henka_Tikei_Gairyaku, -1, 0.20, ""},
        {"Tikei_Yobi", Sekkei_Henka_Tikei_Yobi, 1, 0.05, "丘陵地"},
        {"Tikei_Yobi", Sekkei_Henka_Tikei_Yobi, 3, 0.15, "山地"},
        {"Tikei_Yobi", Sekkei_Henka_Tikei_Yobi, 5, 0.25, ""},
        // The detailed design follows the form's lists by position, labels included.
        {"Tikei_Syousai", Sekkei_Henka_Tikei_Syousai, 1, 0.10, "丘陵地"},
        {"Tikei_Syousai", Sekkei_Henka_Tikei_Syousai, 2, 0.15, "山地"},
        {"Tikei_Syousai", Sekkei_Henka_Tikei_Syousai, 3, 0.20, "市街地"},
        {"Tikei_Syousai", Sekkei_Henka_Tikei_Syousai, 4, 0.30, "急峻山地"},
        {"Tikei_Syousai", Sekkei_Henka_Tikei_Syousai, -1, 0.30, ""},
        {"Syasen_Yobi", Sekkei_Henka_Syasen_Yobi, 0, -0.05, "1～2"},
        {"Syasen_Yobi", Sekkei_Henka_Syasen_Yobi, 3, 0.10, "7～8"},
        {"Syasen_Yobi", Sekkei_Henka_Syasen_Yobi, 4, 0.10, ""},
        {"Syasen_Syousai", Sekkei_Henka_Syasen_Syousai, 2, 0.05, "5"},
        {"Syasen_Syousai", Sekkei_Henka_Syasen_Syousai, 3, 0.10, "6～7"},
        {"Syasen_Syousai", Sekkei_Henka_Syasen_Syousai, 4, 0.15, "8"},
        {"Syasen_Syousai", Sekkei_Henka_Syasen_Syousai, 5, 0.15, ""},
        {"Syasen_Syousai", Sekkei_Henka_Syasen_Syousai, -1, 0.15, ""},
        {"Danmen", Sekkei_Henka_Danmen, 0, 0, "1連1層"},
        {"Danmen", Sekkei_Henka_Danmen, 2, 0.6, "2連1層"},
        {"Danmen", Sekkei_Henka_Danmen, 3, 1.2, "2連2層"},
        {"Danmen", Sekkei_Henka_Danmen, -1, 1.2, ""},
        {"Syakaku", Sekkei_Henka_Syakaku, 1, 0.1, "70≦θ<90"},
        {"Syakaku", Sekkei_Henka_Syakaku, 2, 0.3, "θ<70"},
        {"Syakaku", Sekkei_Henka_Syakaku, 3, 0.3, ""},
        {"Syakaku", Sekkei_Henka_Syakaku, -1, 0.3, ""},
        {"Uingu", Sekkei_Henka_Uingu, 0, 0, "無し"},
        {"Uingu", Sekkei_Henka_Uingu, 2, 0.6, "両側"},
        {"Uingu", Sekkei_Henka_Uingu, 7, 0.6, ""},
    };
    for (const Row& row : rows) {
        // The class is passed as it stands, -1 included, so each function has to bound it before
        // using it as a position.
        const Henka h = row.f(row.c);
        EXPECT_DOUBLE_EQ(h.rate, row.rate) << row.function << " " << row.c;
        // With a std::string on one side the texts are compared; two char pointers would be
        // compared by address.
        EXPECT_EQ(std::string(h.label), row.label) << row.function << " " << row.c;
    }
}

TEST(Sekkei_Henka, KeijyouHasNoLabelAndHalfForAnyOtherShape) {
    // The fall-back here is a value of its own: 3, -1 and 9 give 0.5, not the 0.3 of shape 2.
    const std::pair<int, double> rows[] = {{0, 0}, {1, 0.3}, {2, 0.3}, {3, 0.5}, {-1, 0.5}, {9, 0.5}};
    for (const auto& [shape, rate] : rows) EXPECT_DOUBLE_EQ(Sekkei_Henka_Keijyou(shape), rate) << shape;
}

// Factors by a measured value: the bounds belong to the row below them; past the table 1.0.
TEST(Sekkei_Henka, LengthAndCountFactors) {
    // Hides the outer Row inside this test: these functions take a double and return a bare factor
    // without a label.
    struct Row {
        const char* function;
        double (*f)(double);
        double in, out;
    };
    // An upper bound is inclusive: Entyou1 gives 0.8 at 500 and 0.9 at 500.5. Past its last row
    // the factor drops, from 1.5 at 4000 to 1.0 at 4000.5. Dansuu differs, giving 0 for 5 and for
    // the fraction 2.5. Kisuu fits 0.2 + 0.8 × count, so 3 gives 2.6 and 0 still gives 0.2.
    const Row rows[] = {
        {"Entyou1", Sekkei_Henka_Entyou1, 0, 0.8},      {"Entyou1", Sekkei_Henka_Entyou1, 500, 0.8},
        {"Entyou1", Sekkei_Henka_Entyou1, 500.5, 0.9},  {"Entyou1", Sekkei_Henka_Entyou1, 1000, 1.0},
        {"Entyou1", Sekkei_Henka_Entyou1, 3200, 1.4},   {"Entyou1", Sekkei_Henka_Entyou1, 4000, 1.5},
        {"Entyou1", Sekkei_Henka_Entyou1, 4000.5, 1.0}, {"Entyou2", Sekkei_Henka_Entyou2, 400, 0.7},
        {"Entyou2", Sekkei_Henka_Entyou2, 1200, 1.2},   {"Entyou2", Sekkei_Henka_Entyou2, 3500, 1.9},
        {"Entyou2", Sekkei_Henka_Entyou2, 4000, 2.1},   {"Entyou2", Sekkei_Henka_Entyou2, 4000.5, 1.0},
        {"Ouryoku", Sekkei_Henka_Ouryoku, 3, 1.0},      {"Ouryoku", Sekkei_Henka_Ouryoku, 4, 1.1},
        {"Ouryoku", Sekkei_Henka_Ouryoku, 5, 1.2},      {"Ouryoku", Sekkei_Henka_Ouryoku, 10, 1.6},
        {"Ouryoku", Sekkei_Henka_Ouryoku, 12, 1.7},     {"Ouryoku", Sekkei_Henka_Ouryoku, 13, 1.0},
        {"Dansuu", Sekkei_Henka_Dansuu, 1, -0.15},      {"Dansuu", Sekkei_Henka_Dansuu, 3, 0.1},
        {"Dansuu", Sekkei_Henka_Dansuu, 4, 0.15},       {"Dansuu", Sekkei_Henka_Dansuu, 2.5, 0},
        {"Dansuu", Sekkei_Henka_Dansuu, 5, 0},          {"Kisuu", Sekkei_Henka_Kisuu, 1, 1.0},
        {"Kisuu", Sekkei_Henka_Kisuu, 2, 1.8},          {"Kisuu", Sekkei_Henka_Kisuu, 3, 2.6},
        {"Kisuu", Sekkei_Henka_Kisuu, 0, 0.2},
    };
    for (const Row& row : rows) EXPECT_DOUBLE_EQ(row.f(row.in), row.out) << row.function << " " << row.in;
}

// The discharge is rounded half to even to a table position; below 0.5 (or negative) there is none.
TEST(Sekkei_Henka, HaisuiTablesByRoundedDischarge) {
    // The kind selects the table, so one discharge can have several factors: 30 gives 1.97 for
    // kind 1 and 1.49 for kind 4.
    struct Row {
        int kind;
        double discharge, factor;
    };
    // The halves pin the rounding: 12.5 goes down to position 12 (1.1), 13.5 up to 14 (1.19), and
    // 0.5 down to 0, which has no entry. A factor of 0 means no entry, also above the table, as 31
    // shows.
    const Row rows[] = {{1, 12.5, 1.1}, {1, 13.5, 1.19}, {1, 1, 0.56},   {1, 30, 1.97},
                        {4, 30, 1.49},  {4, 10, 1.0},    {2, 14.4, 1.1}, {1, 0.4, 0},
                        {1, 0.5, 0},    {1, -3, 0},      {4, -0.4, 0},   {1, 31, 0}};
    for (const Row& row : rows) {
        EXPECT_DOUBLE_EQ(Sekkei_Henka_Haisui(row.kind, row.discharge), row.factor)
            << row.kind << " " << row.discharge;
    }
}

}  // namespace
