// The design correction factors: every class of every table, the fall-back of an unlisted class (-1
// included) with its empty label.
#include <gtest/gtest.h>

#include <string>

#include "estimator/domains/sekkei/bukake_sekkei_henka.h"

using namespace valkaro::sekkei;

namespace {

struct Row {
    const char* function;
    Henka (*f)(int);
    int c;
    double rate;
    const char* label;
};

TEST(Sekkei_Henka, RatesAndLabelsByClass) {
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
        const Henka h = row.f(row.c);
        EXPECT_DOUBLE_EQ(h.rate, row.rate) << row.function << " " << row.c;
        EXPECT_EQ(std::string(h.label), row.label) << row.function << " " << row.c;
    }
}

TEST(Sekkei_Henka, KeijyouHasNoLabelAndHalfForAnyOtherShape) {
    const std::pair<int, double> rows[] = {{0, 0}, {1, 0.3}, {2, 0.3}, {3, 0.5}, {-1, 0.5}, {9, 0.5}};
    for (const auto& [shape, rate] : rows) EXPECT_DOUBLE_EQ(Sekkei_Henka_Keijyou(shape), rate) << shape;
}

}  // namespace
