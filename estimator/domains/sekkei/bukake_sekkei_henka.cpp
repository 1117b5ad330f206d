// The design correction-factor tables and their look-ups.
#include "estimator/domains/sekkei/bukake_sekkei_henka.h"

#include <array>
#include <span>

#include "common/numbers.h"

namespace valkaro::sekkei {

namespace {

// Classes 0, 1, ... in order; the last row is the rate of any other class (its label is never shown).
Henka Look_Up(std::span<const Henka> table, int c) {
    // The last row is kept out of the range. Tikei_Yobi has six rows, so classes 0 to 4 are
    // listed: 2 gives 0.15 with 市街地, while 5 or -1 gives 0.25 with no label.
    if (c >= 0 && c < static_cast<int>(table.size()) - 1) return table[static_cast<std::size_t>(c)];
    return {table.back().rate, {}, false};
}

constexpr Henka Tikei_Gairyaku[] = {{0, "平地"},    {0.05, "丘陵地"},   {0.10, "市街地"},
                                    {0.10, "山地"}, {0.20, "急峻山地"}, {0.20, {}}};
constexpr Henka Tikei_Yobi[] = {{0, "平地"},    {0.05, "丘陵地"},   {0.15, "市街地"},
                                {0.15, "山地"}, {0.25, "急峻山地"}, {0.25, {}}};
// The detailed-design rates and labels follow the road form's lists by position: "平地=0%", "丘陵地=10%",
// "山地=15%", "市街地=20%", "急峻山地=30%" and "1～2=-5%", "3～4=0%", "5=5%", "6～7=10%", "8=15%".
constexpr Henka Tikei_Syousai[] = {{0, "平地"},      {0.10, "丘陵地"},   {0.15, "山地"},
                                   {0.20, "市街地"}, {0.30, "急峻山地"}, {0.30, {}}};
// Indexed by list position, not by the number of lanes: three lanes are class 1.
constexpr Henka Syasen_Yobi[] = {{-0.05, "1～2"}, {0, "3～4"}, {0.05, "5～6"}, {0.10, "7～8"}, {0.10, {}}};
constexpr Henka Syasen_Syousai[] = {{-0.05, "1～2"}, {0, "3～4"}, {0.05, "5"},
                                    {0.10, "6～7"},  {0.15, "8"}, {0.15, {}}};

constexpr Henka Danmen[] = {{0, "1連1層"}, {0.6, "1連2層"}, {0.6, "2連1層"}, {1.2, "2連2層"}, {1.2, {}}};
constexpr Henka Syakaku[] = {{0, "θ=90"}, {0.1, "70≦θ<90"}, {0.3, "θ<70"}, {0.3, {}}};
constexpr Henka Uingu[] = {{0, "無し"}, {0.3, "片側"}, {0.6, "両側"}, {0.6, {}}};

constexpr double Keijyou[] = {0, 0.3, 0.3};

// A factor by upper bounds: the first row whose bound the value does not exceed; past the last, `beyond`.
struct Step {
    // Inclusive bound; rows must stand in ascending order because the first match wins.
    double up_to;
    double factor;
};
// With Entyou1, 750 gives 0.9 and 751 gives 1.0.
double By_Steps(std::span<const Step> steps, double value, double beyond) {
    for (const Step& s : steps) {
        if (value <= s.up_to) return s.factor;
    }
    return beyond;
}

constexpr Step Entyou1[] = {{500, 0.8},  {750, 0.9},  {1000, 1.0}, {1500, 1.1}, {2000, 1.2},
                            {2500, 1.3}, {3000, 1.4}, {3500, 1.4}, {4000, 1.5}};
constexpr Step Entyou2[] = {{500, 0.7},  {750, 0.8},  {1000, 1.0}, {1500, 1.2}, {2000, 1.4},
                            {2500, 1.6}, {3000, 1.8}, {3500, 1.9}, {4000, 2.1}};
// Bounds 5 and 10 have no row of their own: 5 cases take the row of 6 (1.2) and 10 take the row of
// 11 (1.6).
constexpr Step Ouryoku[] = {{3, 1.0}, {4, 1.1}, {6, 1.2}, {7, 1.3}, {8, 1.4}, {9, 1.5}, {11, 1.6}, {12, 1.7}};

constexpr double Dansuu[] = {-0.15, 0, 0.1, 0.15};  // 1 to 4 levels

// Positions 0 to 30 of the discharge tables.
constexpr std::array<double, 31> Haisui_A = {0,    0.56, 0.61, 0.66, 0.71, 0.76, 0.81, 0.85, 0.9,  0.95, 1.0,
                                             1.05, 1.1,  1.15, 1.19, 1.24, 1.29, 1.34, 1.39, 1.44, 1.48, 1.53,
                                             1.58, 1.63, 1.68, 1.73, 1.77, 1.82, 1.87, 1.92, 1.97};
// Both tables are 1.0 at position 10. The size is fixed at 31, so a dropped entry would compile,
// shift the later ones and leave a 0 at the end.
constexpr std::array<double, 31> Haisui_B = {0,    0.78, 0.8,  0.83, 0.85, 0.88, 0.9,  0.93, 0.95, 0.98, 1.0,
                                             1.02, 1.05, 1.07, 1.1,  1.12, 1.15, 1.17, 1.2,  1.22, 1.25, 1.27,
                                             1.3,  1.32, 1.35, 1.37, 1.4,  1.42, 1.45, 1.47, 1.49};

}  // namespace

Henka Sekkei_Henka_Tikei_Gairyaku(int terrain) {
    return Look_Up(Tikei_Gairyaku, terrain);
}
Henka Sekkei_Henka_Tikei_Yobi(int terrain) {
    return Look_Up(Tikei_Yobi, terrain);
}
// Class 2 is 山地 here but 市街地 in the other two terrain tables, so a position from one list must not
// be used with another.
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

// Any other shape, -1 included, takes 0.5.
double Sekkei_Henka_Keijyou(int shape) {
    return shape >= 0 && shape < 3 ? Keijyou[shape] : 0.5;
}

double Sekkei_Henka_Entyou1(double length) {
    return By_Steps(Entyou1, length, 1.0);
}
double Sekkei_Henka_Entyou2(double length) {
    return By_Steps(Entyou2, length, 1.0);
}
double Sekkei_Henka_Ouryoku(double cases) {
    return By_Steps(Ouryoku, cases, 1.0);
}

// Only whole numbers match: 3 gives 0.1 and 2.5 gives 0. Level 2 also gives 0, but from the table.
double Sekkei_Henka_Dansuu(double levels) {
    for (int n = 1; n <= 4; ++n) {
        if (levels == n) return Dansuu[n - 1];
    }
    return 0;
}

double Sekkei_Henka_Haisui(int kind, double discharge) {
    // Halves go to the even neighbour: 2.5 becomes 2 (0.61 in table A), 3.5 becomes 4 (0.71), and
    // 30.5 becomes 30 and is still in range.
    const double position = common::Round_Half_Even(discharge);
    // Written as a negation so that NaN is turned away too, before the cast to an index.
    if (!(position >= 0 && position <= 30)) return 0;
    const auto& table = kind == 1 ? Haisui_A : Haisui_B;
    return table[static_cast<std::size_t>(position)];
}

// Each dam after the first adds 0.8, so three dams give 2.6. The fixed results for 1 and 2 agree
// with the formula.
double Sekkei_Henka_Kisuu(double dams) {
    if (dams == 1) return 1.0;
    if (dams == 2) return 1.8;
    return 1 + (dams - 1) * 0.8;
}

}  // namespace valkaro::sekkei
