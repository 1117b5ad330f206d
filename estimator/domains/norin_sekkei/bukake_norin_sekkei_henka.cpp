// The correction factors of the agricultural design estimate.
#include "estimator/domains/norin_sekkei/bukake_norin_sekkei_henka.h"

#include <array>
#include <limits>

#include "common/numbers.h"

namespace valkaro::norin_sekkei {

namespace {

// Turns a quantity, a slope or a stored list choice into the correction factor that the sections
// apply to an entry. Area and length factors go through Piecewise over a table of straight pieces;
// the farm-road length factor is picked by step number, terrain and lanes by comparison. No state
// is kept between calls. In the breakpoint tables each piece starts at the value where the one
// before it ends, so changing one row means adjusting its neighbours, or the factor jumps.
constexpr double Above_All = std::numeric_limits<double>::infinity();

// The fifth piece is measured from 2 but begins at 1: there it gives (1 − 2) × 0.45 + 1.6 = 1.15,
// just where the fourth piece ends.
constexpr std::array<Piece, 7> Upland_Area = {{
    {0.1, 0, 1, 0.1},
    {0.2, 0.1, 1.4, 0.2},
    {0.5, 0.2, 1.2, 0.34},
    {1, 0.5, 0.9, 0.7},
    {5, 2, 0.45, 1.6},
    {10, 5, 0.22, 2.95},
    {Above_All, 10, 0.075, 4.05},
}};

constexpr std::array<Piece, 4> Upland_Older_Area = {{
    {0.1, 0, 1, 0.1},
    {0.2, 0.1, 1.4, 0.2},
    {0.5, 0.2, 1.2, 0.34},
    {Above_All, 0.5, 0.9, 0.7},
}};

constexpr std::array<Piece, 7> Length = {{
    {1, 0, 0.2, 0.8},
    {2, 1, 0.91, 1},
    {5, 2, 0.78, 1.91},
    {10, 5, 0.75, 4.25},
    {20, 10, 0.7, 8},
    {30, 20, 0.6, 15},
    {Above_All, 30, 0.5, 21},
}};

constexpr std::array<Piece, 7> Consolidation_Area = {{
    {0.1, 0, 1, 0.05},
    {0.5, 0.1, 1.2, 0.15},
    {1, 0.5, 1.04, 0.63},
    {2, 1, 0.95, 1.15},
    {5, 2, 0.8, 2.1},
    {10, 5, 0.7, 4.5},
    {Above_All, 10, 0.65, 8},
}};

// A farm-road length factor a × L + b, for the detailed stage and for the other stages.
struct Road_Length {
    double detailed_a, detailed_b, other_a, other_b;
};

// In every row a + b is 1 for both pairs, so a 1 km road gets the factor 1 at each step.
constexpr std::array<Road_Length, 19> Road_Lengths = {{
    {0.5, 0.5, 0.5, 0.5},  // 1
    {0.6, 0.4, 0.5, 0.5},  // 2
    {0.4, 0.6, 0.5, 0.5},  // 3
    {0.7, 0.3, 0.5, 0.5},  // 4
    {0.7, 0.3, 0.5, 0.5},  // 5
    {0.6, 0.4, 0.5, 0.5},  // 6
    {0.6, 0.4, 1, 0},      // 7
    {0.9, 0.1, 1, 0},      // 8
    {0.9, 0.1, 1, 0},      // 9
    {0.9, 0.1, 1, 0},      // 10
    {0.2, 0.8, 0.2, 0.8},  // 11
    {0.7, 0.3, 0.2, 0.8},  // 12
    {0.5, 0.5, 0.5, 0.5},  // 13
    {0.6, 0.4, 0.5, 0.5},  // 14
    {0.5, 0.5, 0.5, 0.5},  // 15
    {0.2, 0.8, 0.2, 0.8},  // 16
    {0.2, 0.8, 0.2, 0.8},  // 17
    {0.1, 0.9, 0.1, 0.9},  // 18
    {0.1, 0.9, 0.1, 0.9},  // 19
}};

}  // namespace

double Piecewise(std::span<const Piece> pieces, double x) {
    for (const Piece& p : pieces) {
        // The comparison is strict, so a value on a breakpoint takes the next piece. The table
        // must be in ascending order of `below`.
        if (x < p.below) return (x - p.from) * p.slope + p.at;
    }
    const Piece& last = pieces.back();
    return (x - last.from) * last.slope + last.at;
}

double Upland_Area_Factor(double u) {
    return Piecewise(Upland_Area, u);
}

double Upland_Older_Area_Factor(double u) {
    return Piecewise(Upland_Older_Area, u);
}

double Length_Factor(double a) {
    return Piecewise(Length, a);
}

double Consolidation_Area_Factor(double v) {
    return Piecewise(Consolidation_Area, v);
}

double Consolidation_Terrain_Factor(double x) {
    if (x > 100) return 1.0;
    // Rounds to one decimal: x = 65 gives 1.051 and so 1.1, x = 66 gives 1.0496 and so 1.0.
    return common::Int(((x - 30) * (-0.0014) + 1.1) * 10 + 0.50001) / 10;
}

Named_Rate Farm_Road_Terrain(double terrain) {
    if (terrain == 0) return {0.7, "平坦地"};
    if (terrain == 1) return {1.2, "山地等"};
    return {1.0, "丘陵地"};
}

Named_Rate Farm_Road_Lanes(double lanes) {
    if (lanes == 0) return {1.0, "２車線以上"};
    return {0.9, "１車線"};
}

double Farm_Road_Length_Factor(int step, bool detailed, double length) {
    if (step < 1 || step > static_cast<int>(Road_Lengths.size())) return 1.0;
    const Road_Length& r = Road_Lengths[static_cast<std::size_t>(step - 1)];
    return detailed ? r.detailed_a * length + r.detailed_b : r.other_a * length + r.other_b;
}

}  // namespace valkaro::norin_sekkei
