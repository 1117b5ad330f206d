// The soil correction factors and the field days of the market-unit-price items.
#include "estimator/domains/dositu/bukake_dositu_henka.h"

#include <algorithm>
#include <array>
#include <span>

#include "common/numbers.h"
#include "estimator/calc/engine_support.h"
#include "estimator/domains/dositu/dositu_sijyou_tables.h"

namespace valkaro::dositu {

namespace {

// Factor of selection n from a list of the values for 1, 2, ...; `other` for anything else.
double Listed(std::int16_t n, std::span<const double> values, double other) {
    // Selections count from 1, the array from 0. Zero and negative selections get `other` just
    // like those past the end, so Plan_Kinds gives 1.7 for 0 as well as for 7.
    if (n >= 1 && n <= static_cast<int>(values.size())) return values[static_cast<std::size_t>(n - 1)];
    return other;
}

constexpr std::array<double, 6> Plan_Kinds = {1.0, 1.1, 1.2, 1.4, 1.5, 1.6};
constexpr std::array<double, 6> Report_Kinds = {1.0, 1.1, 1.2, 1.2, 1.3, 1.4};
constexpr std::array<double, 3> Survey_Sites = {1.0, 1.6, 2.1};
constexpr std::array<double, 2> Measure_Sites = {1.0, 1.5};
constexpr std::array<double, 4> Blocks = {1.0, 1.3, 1.6, 1.9};
constexpr std::array<double, 6> Sections = {1.0, 1.1, 1.2, 1.3, 1.4, 1.5};
constexpr std::array<double, 2> Directions = {1.15, 1.2};                // selections 1 and 2
constexpr std::array<double, 5> Diameters = {0.9, 1.0, 1.1, 1.15, 1.3};  // selections 1 to 5

// Contribution c rounded to three decimals, when above 0.
double Days(double c) {
    return c > 0 ? calc::Floor_Cut(c * 1000 + 0.5) / 1000 : 0;
}

// The daily output of market code n ("T001" = 1): the travel-cost form's table of the soil codes.
double Per_Day(int n) {
    // The first row whose range holds n wins; a code in no row gives 0.
    for (const Daily_Output_Row& row : Daily_Outputs)
        if (n >= row.first && n <= row.last) return common::Val(row.output);
    return 0;
}

// A selection stored as a Double equal to the whole number i (0 to count-1); -1 when none.
int Whole(double v, int count) {
    // Only exact equality counts, so 1.5 or a negative value gives -1 and the callers skip the
    // entry.
    for (int i = 0; i < count; ++i)
        if (v == i) return i;
    return -1;
}

}  // namespace

double Dositu_Henka_Plan_Kinds(std::int16_t n) {
    return Listed(n, Plan_Kinds, 1.7);
}
double Dositu_Henka_Report_Kinds(std::int16_t n) {
    return Listed(n, Report_Kinds, 1.5);
}
double Dositu_Henka_Survey_Sites(std::int16_t n) {
    return Listed(n, Survey_Sites, 2.7);
}
double Dositu_Henka_Measure_Sites(std::int16_t n) {
    return Listed(n, Measure_Sites, 2.0);
}
double Dositu_Henka_Blocks(std::int16_t n) {
    return Listed(n, Blocks, 2.2);
}
double Dositu_Henka_Sections(std::int16_t n) {
    return Listed(n, Sections, 1.6);
}

double Dositu_Henka_Depth(std::int16_t metres) {
    // Upper bounds are inclusive: 80 gives 1.15 and 81 gives 1.23. There is no lower bound, so 0
    // also gives 1.0.
    if (metres <= 50) return 1.0;
    if (metres <= 80) return 1.15;
    if (metres <= 120) return 1.23;
    return 1.3;
}

double Dositu_Henka_Direction(std::int16_t selection) {
    // 0 and -1 have to be caught first, because Listed would give them 1.4, the value for
    // selections above 2.
    if (selection == 0 || selection == -1) return 1.0;
    return Listed(selection, Directions, 1.4);
}

double Dositu_Henka_Diameter(std::int16_t selection) {
    if (selection == 0 || selection == -1) return 0.8;
    return Listed(selection, Diameters, 1.4);
}

// In each formula the two coefficients add up to 1, so n = 1 gives a factor of 1.0. An unlisted
// item gives 0, not a neutral 1.
double Dositu_Henka_Multi_Section(std::int16_t item, double n) {
    double raw;
    switch (item) {
        case 3:
        case 7:
            raw = 0.234 * n + 0.766;
            break;
        case 4:
        case 8:
            raw = 0.194 * n + 0.806;
            break;
        case 5:
        case 9:
            raw = 0.15 * n + 0.85;
            break;
        case 6:
        case 10:
            raw = 0.035 * n + 0.965;
            break;
        default:
            return 0;
    }
    // Rounds to one decimal. Item 5 with n = 2 gives 1.15, then 11.5 + 0.5001 = 12.0001, cut to
    // 12, so 1.2; the extra 0.0001 keeps a half that binary arithmetic leaves slightly low from
    // being cut down.
    return calc::Floor_Cut(raw * 10 + 0.5001) / 10;
}

// The result is not rounded: item 1 with n = 10 gives 1.657.
double Dositu_Henka_Borings(std::int16_t item, double n) {
    switch (item) {
        case 1:
            return 0.073 * n + 0.927;
        case 2:
            return 0.077 * n + 0.472;
        case 3:
            return 0.061 * n + 0.491;
        default:
            return 1.0;
    }
}

// Adds up quantity over daily output for the selected work, rounding each contribution before it
// is added. Market codes are worked out from position and selection, so the offsets below have to
// stay in step with Daily_Outputs.
double Dositu_Henka_Work_Days(const Global_Block& g) {
    const auto& r = g.DOSI_SIJYOU1_1;
    const auto& s2 = g.DOSI_SIJYOU2;
    auto at = [](const auto& a, int i) { return a[static_cast<std::size_t>(i)]; };
    // Contribution of a quantity done at the daily output of market code n.
    auto days = [](double qty, int n) { return Days(calc::Ratio(qty, Per_Day(n))); };
    double total = 0;
    if (r.I1[1] == 1) {
        for (int a = 1; a <= 9; ++a) {
            const double depth = at(r.D1, 4 * a);
            // Each entry spans four elements, with class first, diameter third and depth last.
            // Diameter 1 and class 2 give code 1 + 5 + 2 = 8; a -1 would shift to a wrong code,
            // hence the tests below.
            const int cls = Whole(at(r.D1, 4 * a - 3), 5), dia = Whole(at(r.D1, 4 * a - 1), 3);
            if (depth > 0 && cls >= 0 && dia >= 0) total += days(depth, 1 + 5 * dia + cls);
        }
    }
    if (r.I1[2] == 1) {
        for (int b = 1; b <= 9; ++b) {
            const double depth = at(r.D2, 4 * b);
            const int cls = Whole(at(r.D2, 4 * b - 3), 5);
            if (depth > 0 && cls >= 0) total += days(depth, 16 + cls);
        }
    }
    if (r.I1[3] + r.I1[4] + r.I1[5] > 0) {
        for (int i = 1; i <= 3; ++i)
            if (at(r.D3, i) > 0) total += days(at(r.D3, i), 27 + i);
    }
    if (r.I1[6] == 1) {
        for (int c = 1; c <= 5; ++c) {
            const double n = at(r.D4, 2 * c);
            const int cls = Whole(at(r.D4, 2 * c - 1), 6);
            if (n > 0 && cls >= 0) total += days(n, 31 + cls);
        }
    }
    // Flags 7 to 9 go with quantities 11 to 13 and codes 37 to 39; the next loop pairs flags 10 to
    // 14 with quantities 14 to 18 and codes 45 to 49.
    for (int i = 1; i <= 3; ++i)
        if (at(r.I1, i + 6) > 0 && at(r.D4, i + 10) > 0) total += days(at(r.D4, i + 10), 36 + i);
    for (int i = 1; i <= 5; ++i)
        if (at(r.I1, i + 9) > 0 && at(r.D4, i + 13) > 0) total += days(at(r.D4, i + 13), 44 + i);
    if (r.I1[15] == 1) {
        for (int e = 20; e <= 32; e += 3) {
            const double n = at(r.D4, e);
            const int method = Whole(at(r.D4, e - 1), 5);
            if (n > 0 && method >= 0) total += days(n, method > 1 ? 42 : 40);
        }
    }
    struct Kind {
        int qty, sel, first_code, last_step;
    };
    constexpr Kind kinds[] = {{3, 2, 50, 1}, {6, 5, 52, 2}, {9, 8, 55, 2}, {13, 12, 58, 2}};
    for (int o = 1; o <= 4; ++o) {
        if (at(r.I1, 15 + o) != 1) continue;
        const Kind& k = kinds[o - 1];
        const double s = at(r.D5, k.sel);
        // A selection other than 0 and 1 counts as step 2, and last_step keeps it within the
        // kind's codes: selection 2 gives 54 for the second kind but 51 for the first.
        total += days(at(r.D5, k.qty), k.first_code + std::min(s == 0 ? 0 : s == 1 ? 1 : 2, k.last_step));
    }
    for (int i = 1; i <= 9; ++i) {
        const double d = at(s2.D1, i);
        if (at(s2.I1, i) == 1 && d > 0) total += days(d, 66 + i);
    }
    // A flat day, whatever the quantities.
    if (s2.I1[10] == 1) total += 1.0;
    if (s2.I1[11] == 1) total += days(s2.D1[19], 77);
    return total;
}

}  // namespace valkaro::dositu
