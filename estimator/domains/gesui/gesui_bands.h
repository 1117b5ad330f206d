// Step tables of the sewerage correction factors: bands searched from the first, each table with its own
// bound sense, and a value below the first bound (0 and negative values included) taking the first band.
#pragma once

#include <span>

namespace valkaro::gesui {

enum class Bound_Sense {
    Up_To,  // the band holds x <= bound
    Below,  // the band holds x < bound
};

struct Band {
    double bound;
    double factor;
};

struct Band_Table {
    Bound_Sense sense;
    std::span<const Band> bands;
    double beyond;  // the factor past the last bound
};

inline double Band_Factor(const Band_Table& t, double x) {
    for (const Band& b : t.bands) {
        if (t.sense == Bound_Sense::Up_To ? x <= b.bound : x < b.bound) return b.factor;
    }
    return t.beyond;
}

}  // namespace valkaro::gesui
