// The design correction-factor tables and their look-ups.
#include "estimator/domains/sekkei/bukake_sekkei_henka.h"

#include <span>

namespace valkaro::sekkei {

namespace {

// Classes 0, 1, ... in order; the last row is the rate of any other class (its label is never shown).
Henka Look_Up(std::span<const Henka> table, int c) {
    if (c >= 0 && c < static_cast<int>(table.size()) - 1) return table[static_cast<std::size_t>(c)];
    return {table.back().rate, {}};
}

constexpr Henka Tikei_Gairyaku[] = {{0, "平地"},    {0.05, "丘陵地"},   {0.10, "市街地"},
                                    {0.10, "山地"}, {0.20, "急峻山地"}, {0.20, {}}};
constexpr Henka Tikei_Yobi[] = {{0, "平地"},    {0.05, "丘陵地"},   {0.15, "市街地"},
                                {0.15, "山地"}, {0.25, "急峻山地"}, {0.25, {}}};
// The detailed-design rates and labels follow the road form's lists by position: "平地=0%", "丘陵地=10%",
// "山地=15%", "市街地=20%", "急峻山地=30%" and "1～2=-5%", "3～4=0%", "5=5%", "6～7=10%", "8=15%".
constexpr Henka Tikei_Syousai[] = {{0, "平地"},      {0.10, "丘陵地"},   {0.15, "山地"},
                                   {0.20, "市街地"}, {0.30, "急峻山地"}, {0.30, {}}};
constexpr Henka Syasen_Yobi[] = {{-0.05, "1～2"}, {0, "3～4"}, {0.05, "5～6"}, {0.10, "7～8"}, {0.10, {}}};
constexpr Henka Syasen_Syousai[] = {{-0.05, "1～2"}, {0, "3～4"}, {0.05, "5"},
                                    {0.10, "6～7"},  {0.15, "8"}, {0.15, {}}};

constexpr Henka Danmen[] = {{0, "1連1層"}, {0.6, "1連2層"}, {0.6, "2連1層"}, {1.2, "2連2層"}, {1.2, {}}};
constexpr Henka Syakaku[] = {{0, "θ=90"}, {0.1, "70≦θ<90"}, {0.3, "θ<70"}, {0.3, {}}};
constexpr Henka Uingu[] = {{0, "無し"}, {0.3, "片側"}, {0.6, "両側"}, {0.6, {}}};

constexpr double Keijyou[] = {0, 0.3, 0.3};

}  // namespace

Henka Sekkei_Henka_Tikei_Gairyaku(int terrain) {
    return Look_Up(Tikei_Gairyaku, terrain);
}
Henka Sekkei_Henka_Tikei_Yobi(int terrain) {
    return Look_Up(Tikei_Yobi, terrain);
}
Henka Sekkei_Henka_Tikei_Syousai(int terrain) {
    return Look_Up(Tikei_Syousai, terrain);
}
Henka Sekkei_Henka_Syasen_Yobi(int lanes) {
    return Look_Up(Syasen_Yobi, lanes);
}
Henka Sekkei_Henka_Syasen_Syousai(int lanes) {
    return Look_Up(Syasen_Syousai, lanes);
}
Henka Sekkei_Henka_Danmen(int shape) {
    return Look_Up(Danmen, shape);
}
Henka Sekkei_Henka_Syakaku(int skew) {
    return Look_Up(Syakaku, skew);
}
Henka Sekkei_Henka_Uingu(int wing) {
    return Look_Up(Uingu, wing);
}

double Sekkei_Henka_Keijyou(int shape) {
    return shape >= 0 && shape < 3 ? Keijyou[shape] : 0.5;
}

}  // namespace valkaro::sekkei
